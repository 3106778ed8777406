/*
 * Runs one MSC verification from the prompt for the file to the report viewer. Earlier exploration
 * data and the previous MSC are released, the new MSC is attached to the current state, and that
 * state becomes the root of the behaviour tree. A tree search or a bit state exploration then
 * fills the report table, which is the only result read afterwards. Violation reports may be
 * pruned from the table before the verification reports in it decide the verdict and where the
 * user ends up.
 */
#include "monitor/verifymsc.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "explore/bitstate.h"
#include "explore/bitstate_upcalls.h"
#include "explore/exhaustive.h"
#include "explore/msc_upcalls.h"
#include "explore/randomwalk.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/options.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "monitor/msc_options.h"
#include "monitor/mscload.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/scope.h"
#include "monitor/trace.h"
#include "monitor/upcalls.h"

namespace {

void print(const std::string &text) { xPrintString(text.c_str()); }

const char *mscName() { return xLoadedMsc && xLoadedMsc->name ? xLoadedMsc->name : ""; }

const char *sequenceOf(const ReportRecord *r) { return r->text ? strstr(r->text, "MSC sequence:") : nullptr; }

// The violation's sequence without its last character begins the other one.
bool extends(const char *shorter, const char *longer)
{
    // The last character is left out because it closes the shorter text. With "a b." and "a b c.",
    // n is 4 and the first three characters, "a b", match. Two equal texts match as well.
    size_t n = strlen(shorter);
    return n > 0 && strncmp(shorter, longer, n - 1) == 0;
}

std::vector<ReportRecord *> tableReports()
{
    std::vector<ReportRecord *> all;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) all.push_back(r);
    return all;
}

bool contains(const std::vector<ReportRecord *> &list, const ReportRecord *r)
{
    for (const ReportRecord *x : list)
        if (x == r) return true;
    return false;
}

// The table lets go of the record; a tree node that still lists it keeps it
// as it is.
void removeFromTable(ReportRecord *r)
{
    // Walking the links instead of the records lets the first record of a bucket be unlinked like
    // a later one. The next pointer is cleared before the table's hold is dropped, so a record
    // kept by a tree node does not lead back into the bucket.
    for (ReportRecord **link = xReportBucket(r->code); *link; link = &(*link)->next)
        if (*link == r) {
            *link = r->next;
            r->next = nullptr;
            xDropReport(&r);
            return;
        }
}

void printCoverage()
{
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(xSystemNode, &covered, &total);
    char text[80];
    snprintf(text, sizeof text, "Symbol coverage : %6.2f\n", total > 0 ? covered * 100.0 / total : 0.0);
    print(text);
}

void releaseLoadedMsc()
{
    // Printed before the release, because the name is read from the loaded MSC.
    print(std::string("MSC ") + mscName() + " cleared.\n");
    // The tree stays, as the next verification starts at its current node,
    // but none of its states may go on pointing into the records.
    xReleaseLoadedMsc();
}

void explore()
{
    // Algorithm 1 is the tree search, and other values run the bit state exploration. Either way
    // the verification depth replaces the user's depth only for the run.
    if (xMscVerificationAlgorithm == 1) {
        int32_t saved = xGetTreeSearchDepth();
        xSetTreeSearchDepth(xMscVerificationDepth);
        print("Tree search started.\n");
        xTreeSearch();
        printCoverage();
        xSetTreeSearchDepth(saved);
        return;
    }
    int32_t saved = xGetBitStateDepth();
    xSetBitStateDepth(xMscVerificationDepth);
    // The run mode stays 2 after this function; xVerifyMsc sets it back to 0.
    xRunMode = 2;
    print("Bit state exploration started.\n");
    xBitStateExploration(0);
    xClearBitStateExploration();
    xSetBitStateDepth(saved);
}

}  // namespace

void xVerifyMsc()
{
    std::string file;
    // The string is split because two question marks followed by a closing parenthesis form a
    // trigraph, which a compiler honouring trigraphs turns into a bracket.
    if (!xReadPlainFileName(" Name of existing file (*.m?" "?) : ", file)) return;
    xClearExhaustiveExploration();
    xClearBitStateExploration();
    if (xTestGenerationStarted()) xStopTestGeneration();
    if (xMscActive) releaseLoadedMsc();
    const char *error = nullptr;
    // When loading fails, the earlier MSC and exploration data are already gone, but the root has
    // not been redefined and the reports have not been cleared.
    if (!xMSCLoadForVerification(file.c_str(), &error)) {
        print("Error loading MSC " + file + "\n" + (error ? error : ""));
        return;
    }
    xMscActive = 1;
    print(std::string("\nMSC ") + mscName() + " loaded.\n");
    // The MSC start state must be in the current state before that state becomes the root, as the
    // search starts there.
    xMSCAddStartState(xTreeCurrent->state);
    if (!xTreeCurrent->state->msc) print("Internal error in MSC file " + file + "\n");
    xDefineRootCurrent();
    print("Root of behaviour tree set to current system state\n");
    xNavClearReports();
    print("Reports cleared\n");

    explore();
    xSetInitialTraceFlags();
    xRunMode = 0;
    if (xMscSearchMode == 1 && xCountReportsOfKind(xMSCViolationReport) > 0) xPruneMscReports();

    std::vector<ReportRecord *> verified;
    for (ReportRecord *r : tableReports())
        if (r->kind == xMSCVerificationReport) verified.push_back(r);
    if (!verified.empty()) {
        print(std::string("\n** MSC ") + mscName() + " verified **\n");
        // With several verification reports there is no single state to go to, so no path is
        // chosen here.
        if (verified.size() == 1) {
            print("\nCurrent state is MSC verification state.\n");
            xGotoPath(verified[0]->path);
            xSetScopeFromNode();
        }
    } else {
        print(std::string("\n** MSC ") + mscName() + " NOT VERIFIED **\n");
        // The root made above: where the verification began.
        xGotoPath(nullptr);
    }
    xPopupReportViewer();
}

void xPruneMscReports()
{
    // Works on a copy of the table in three steps: mark violations that a verification extends,
    // mark those that a longer violation extends, then unlink the marked ones. Nothing is removed
    // while the records are still being compared.
    std::vector<ReportRecord *> all = tableReports(), marked;
    for (ReportRecord *v : all) {
        const char *s = v->kind == xMSCViolationReport ? sequenceOf(v) : nullptr;
        if (!s) continue;
        for (ReportRecord *w : all) {
            const char *t = w->kind == xMSCVerificationReport ? sequenceOf(w) : nullptr;
            if (t && extends(s, t)) {
                marked.push_back(v);
                break;
            }
        }
    }
    for (ReportRecord *v : all) {
        const char *s = v->kind == xMSCViolationReport && !contains(marked, v) ? sequenceOf(v) : nullptr;
        if (!s) continue;
        for (ReportRecord *w : all) {
            if (w == v || w->kind != xMSCViolationReport || contains(marked, w)) continue;
            const char *t = sequenceOf(w);
            // The longer length is required so that two violations with equal sequences both stay.
            // Given "a.", "a b." and "a b c.", the first two are marked and the last remains.
            if (t && strlen(t) > strlen(s) && extends(s, t)) {
                marked.push_back(v);
                break;
            }
        }
    }
    if (marked.empty()) return;
    for (ReportRecord *r : marked) removeFromTable(r);
    print("\n" + std::to_string(marked.size()) + " violation reports were removed\n");
    print("No of reports now: " + std::to_string(xCountReports()) + ".\n");
    xWriteReportFile();
}
