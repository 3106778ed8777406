// Helpers for the units tests: build a text's units and walk the model.
#pragma once
#include <string>
#include <vector>

#include "msc/gen_files/msctree.h"

struct Built {
    bool ok;
    std::string messages; // "L,C Class text" joined by " | "
    MscNode *doc;         // the MscDocumentUnit
    MscNode *msc;         // its first MSC unit
};
Built BuildUnits(const std::string &text, const char *name = "t.mpr");
// The head and the tail of the two-instance MSCs (a, b) of the tables.
extern const std::string kTwoHeads, kTwoEnds;
// One semantic row: the file's name, its text and its messages.
struct SemRow {
    const char *file;
    std::string text;
    const char *messages;
};
// Builds each row as <file>.mpr: exactly its messages, and true exactly
// when none of them is an Error.
void ExpectSemRows(const SemRow *rows, size_t count);
template <size_t N> void ExpectSemRows(const SemRow (&rows)[N]) { ExpectSemRows(rows, N); }
std::vector<MscNode *> Axes(MscNode *mscUnit);
std::vector<MscNode *> Events(MscNode *axisOrList);
// Kind names of the event units, separated by blanks.
std::string EventKinds(MscNode *axisOrList);
