// The readers of command parameters. An answer may already stand on the
// command line; only when the line is used up is a prompt printed (never in a
// command file) and a new line read. "?" shows the valid answers, "-" takes
// the default where there is one, ";" ends the command's parameters as a
// used-up line would (without asking), and a reader that fails prints one
// message and gives its failure result.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "kernel/lists.h"
#include "kernel/pid.h"

struct IdNode;
struct SignalRecord;

// Names of files and directories: a quoted text, or one raw word up to a
// blank, tab, end of line or ";". "[" cancels (0).
int xReadDirectoryName(const char *help, std::string &name, int *isDefault);
int xReadPlainFileName(const char *help, std::string &name);
// 1 with the file open ("stdout" for writing is standard output, never to
// be closed), 0 after a message.
int xReadFileName(FILE **file, int mustExist, std::string &name, const char *extension);

int xReadPositiveInt(const char *prompt, int32_t *number, int *isDefault);
int xReadEntryNumber(const char *prompt, int32_t *number, int32_t largest);
int xReadIntInRange(const char *prompt, int32_t *number, int32_t lowest, int32_t highest);
// As xReadIntInRange; "-" gives lowest - 1 (1), an empty answer -1.
int xReadIntInRangeOrDefault(const char *prompt, int32_t *number, int32_t lowest,
                             int32_t highest);
int xReadIntAtLeast(const char *prompt, int32_t lowest, int32_t *number, int *isDefault);

int xReadYesNo(const char *prompt);
int xAskYesDefault(const char *prompt);
// 1 first word, 2 second word, 0 neither or default.
int xReadChoice(const char *prompt, const char *first, const char *second);
// Report kind 0 to 24, -1 default, -2 no match.
int xReadReportType();

IdNode *xReadProcessName();
// A signal, timer or RPC signal and its parameters, sender and receiver null.
int xReadSignal(IdNode **signal, SignalRecord **record, IdNode *restriction);
int xReadSignal(SignalRecord **record);
// The parameters of a new record of the signal, sender and receiver pid;
// on failure the record is released and *record is null.
int xReadSignalParameters(IdNode *signal, SignalRecord **record, PId pid);

// An allocated copy (xFreeText) of a name word, or null.
char *xReadNameParameter(const char *prompt, const char *help, const char *error, int retry);
// Chooses from a null-terminated list of words: the count chosen with their
// 1-based numbers in *numbers, -1 all ("-"), -2 none, -3 cancelled ("[").
int xSelectFromList(const char *prompt, const char *const *words, int exact, PtrList *numbers);
// 0-based index, -1 default, -2 none or several, -3 cancelled.
int xSelectOneFromList(const char *prompt, const char *const *words, int exact);
