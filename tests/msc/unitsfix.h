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
std::vector<MscNode *> Axes(MscNode *mscUnit);
std::vector<MscNode *> Events(MscNode *axisOrList);
// Kind names of the event units, separated by blanks.
std::string EventKinds(MscNode *axisOrList);
