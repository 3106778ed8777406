#include "explore/reports.h"

#include <cstring>

const char *const xReportKindNames[xReportKindNameCount] = {
    "Deadlock",     "ImplSigCons",   "MaxQueueLength", "ChannelOutput", "Output",
    "Operator",     "Subrange",      "Index",          "Decision",      "Create",
    "Import",       "View",          "MaxTransLen",    "UserRule",      "MSCViolation",
    "MSCVerification", "Assertion",  "UserSpecified",  "Loop",          "Observer",
    "Optional",     "UnionTag",      "RefError",       "Choice",        "TreeWalk",
    "Dummy",        "MSCParse",
};

#define X25(v) v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v
const int32_t xDefaultReportActions[xReportKindCount] = {X25(xReportPrune)};
const int32_t xDefaultReportLogLevels[xReportKindCount] = {X25(xLogOne)};
int32_t xReportActions[xReportKindCount] = {X25(xReportPrune)};
int32_t xReportLogLevels[xReportKindCount] = {X25(xLogOne)};
#undef X25

void xDefaultReportOptions()
{
    memcpy(xReportActions, xDefaultReportActions, sizeof xReportActions);
    memcpy(xReportLogLevels, xDefaultReportLogLevels, sizeof xReportLogLevels);
}

char xReportFileName[xReportFileNameSize] = "";

void xInitReports()
{
    xDefaultReportOptions();
}
