/*
 * Turns semantic error codes into reported messages. A constant table holds the text, severity and
 * kind of extra information for each code, and a report finds its row by subtracting ERR_NONE, so
 * the rows must have no gaps and stay in code order. That order is proved at compile time for the
 * built-in table and can be tested at run time for any table given to the row check.
 */
#include "msc/sema/masemerr.h"

#include <cstdio>
#include <cstdlib>

#include "msc/utils/internal.h"
#include "msc/utils/maerrors.h"

namespace {

// Short names that keep the rows readable: the first group is the severity, the second says what
// the info argument of a report is.
constexpr int E = Error, W = Warning, I = Information;
constexpr int N = kInfoNone, S = kInfoString, M = kInfoName;

// To add a message, append a row and raise ERR_MAX_CODE with it. The first row stands for ERR_NONE
// and only keeps the indexes aligned. Equal texts may differ in severity, as codes 23 and 24 do,
// so the choice of code decides between error and warning.
constexpr SemErrorRow kRows[] = {
    {7, "", 0, N},
    {8, "Instance already declared", E, M},
    {9, "Msc contains no instances", E, M},
    {10, "Msc already defined", E, M},
    {11, "Previous definition location", I, N},
    {12, "Conflicting definition location", I, N},
    {13, "Duplicate gate", E, M},
    {14, "Instance not in MSC/event interface", E, M},
    {15, "Duplicate instance name", E, M},
    {16, "Instance kind not identical", E, M},
    {17, "Instance decomposition not identical", E, M},
    {18, "Missing 'concurrent' for 'endconcurrent'", E, N},
    {19, "Missing 'endconcurrent' for 'concurrent'", E, N},
    {20, "Orderable event required in coregion", E, N},
    {21, "Event before head of instance", E, M},
    {22, "Duplicate instance head", E, M},
    {23, "Missing end of instance", E, M},
    {24, "Missing end of instance", W, M},
    {25, "Misplaced end of instance", E, M},
    {26, "Event after end of instance", E, M},
    {27, "Instance is created twice", E, M},
    {28, "No created instance head", E, M},
    {29, "Multi instance event required", E, N},
    {30, "Event list expected in shared inline expression", E, N},
    {31, "Instance list expected in inline expression", E, N},
    {32, "Cannot associate shared event to", E, N},
    {33, "Conflicting event location", I, N},
    {34, "Condition name list is not identical", E, N},
    {35, "MSC reference name is not identical", E, N},
    {36, "MSC reference expression is not identical", E, N},
    {37, "Inline expression name is not identical", E, N},
    {38, "Loop boundary is not identical", E, N},
    {39, "Inline expression branch number is not identical", E, N},
    {40, "Gate type is not identical", E, M},
    {41, "Gate message is not identical", E, M},
    {42, "Gate destination is not identical", E, M},
    {43, "Gate external is not identical", E, M},
    {44, "Ambiguous message source", E, M},
    {45, "Ambiguous message target", E, M},
    {46, "Message source not defined", E, M},
    {47, "Message source not defined, making it found", W, M},
    {48, "Message target not defined", E, M},
    {49, "Message target not defined, making it lost", W, M},
    {50, "Inline expression brunch gate interfaces are not identical", E, M},
    {51, "Wrong incomplete message destination", E, N},
    {52, "Par-expression gate must has external part", E, M},
    {53, "Not all internal gates has external part in inline", E, M},
    {54, "Internal and external gates must have the same message identifier", E, M},
    {55, "Duplicate event label", E, M},
    {56, "Order destination not defined", E, N},
    {57, "Must be order in gate", E, M},
    {58, "Duplicate MSC expression label", E, M},
    {59, "Undefined MSC expression label", E, M},
    {60, "Not reachable label", W, M},
    {61, "Label has no effect", W, M},
    {62, "Not supported", E, S},
    {63, "Duplicate implicit gate", E, M},
    {64, "There is a loop containing this event", E, N},
    {65, "There is a loop containing this gate", E, N},
    {66, "MSC is used recursively", E, M},
    {67, "MSC references HMSC", E, M},
    {68, "Undefined MSC", E, M},
    {69, "Reference not defined", E, M},
    {70, "Inline expression not defined", E, M},
    {71, "Empty parameter list in message", W, M},
};

constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

// Checks both the order and the count, since a table cut short would still pass the order test.
// The codes run from 7 to 71, which makes 65 rows, so ERR_MAX_CODE has to be 72.
constexpr bool RowsInPlace() {
    for (int i = 0; i < kRowCount; ++i)
        if (kRows[i].code != i + ERR_NONE) return false;
    return kRowCount == ERR_MAX_CODE - ERR_NONE;
}
static_assert(RowsInPlace(), "one row per code, in code order");

int gChecked;

} // namespace

const SemErrorRow *const msc_SemErrorTable = kRows;
const int msc_SemErrorCount = kRowCount;

// Stops at the first row whose code differs from its index plus ERR_NONE, names it by its text and
// ends the program with status 1. An empty table passes.
void msc_CheckSemErrorRows(const SemErrorRow *rows, int count) {
    for (int i = 0; i < count; ++i) {
        if (rows[i].code != i + ERR_NONE) {
            fprintf(stderr, "Error code diverges at: %s\n", rows[i].text);
            fflush(stderr);
            exit(1);
        }
    }
}

// The counter is tested before it is raised, so only the first call does the check and later ones
// return at once.
void msc_CheckSemErrorTable() {
    if (gChecked++ > 0) return;
    msc_CheckSemErrorRows(kRows, kRowCount);
}

// The code must lie strictly between ERR_NONE and ERR_MAX_CODE, which keeps the placeholder row
// from being reported. The number passed on is the row index, not the code: code 13, "Duplicate
// gate", goes out as 6. The result is 0 for every code.
int msc_ReportSemError(int code, const MscPosition *pos, const void *info) {
    msc_Assert(code > ERR_NONE && code < ERR_MAX_CODE, "code > ERR_NONE && code < ERR_MAX_CODE",
               "sema/masemerr");
    const SemErrorRow &row = kRows[code - ERR_NONE];
    // For rows marked kInfoNone the info argument is ignored. Otherwise it must point to what the
    // row's infoClass says, because a void pointer lets the compiler check nothing.
    if (row.infoClass == kInfoNone) msc_Message(row.text, code - ERR_NONE, row.cls, pos);
    else msc_MessageI(row.text, code - ERR_NONE, row.cls, pos, row.infoClass, info);
    return 0;
}
