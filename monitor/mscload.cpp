// The MSC loaded for verification and test generation, as the monitor takes
// it on and lets go of it.
#include "monitor/mscload.h"

#include <string>

#include "explore/bitstate.h"
#include "explore/bitstate_upcalls.h"
#include "explore/exhaustive.h"
#include "explore/msc_upcalls.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "explore/upcalls.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/upcalls.h"

namespace {

// The error text of a load that made no start state; kept until the next.
std::string internalError;

void print(const std::string &text) { xPrintString(text.c_str()); }

const char *mscName() { return xLoadedMsc && xLoadedMsc->name ? xLoadedMsc->name : ""; }

// A new tree without reports: what the old one found was found without the
// MSC, or with another one.
void resetTreeAndReports()
{
    xResetBehaviourTree();
    xNavClearReports();
}

void freeMscState(SystemState *state)
{
    if (state) xMSCFreeState(&state->msc);
}

}  // namespace

int xLoadMscForTest(const char *path, const char **errorText)
{
    *errorText = nullptr;
    if (!xMSCLoadForVerification(path, errorText)) return 0;
    xTreeCurrent = xTreeRoot;
    xCurrentSystemState = xTreeRoot->state;
    xMSCAddStartState(xTreeRoot->state);
    resetTreeAndReports();
    if (xTreeRoot->state->msc) {
        xMscActive = 1;
        return 1;
    }
    xMSCRelease();
    xClearCheckConditions();
    internalError = std::string("Internal error in MSC file ") + path + "\n";
    *errorText = internalError.c_str();
    return 0;
}

namespace {

// The MSC part of every state from node on: its siblings and all below them.
void freeTreeMscStates(BehaviourTreeNode *node)
{
    for (; node; node = node->next) {
        freeMscState(node->state);
        freeTreeMscStates(node->first);
    }
}

}  // namespace

void xReleaseLoadedMsc()
{
    freeTreeMscStates(xTreeRoot);
    freeMscState(xCurrentSystemState);
    xMSCRelease();
    xClearCheckConditions();
    xMscActive = 0;
}

int xUnloadMsc()
{
    if (xExhaustiveStarted()) xClearExhaustiveExploration();
    if (xBitStateStarted()) xClearBitStateExploration();
    if (xTestGenerationStarted()) xStopTestGeneration();
    xMscActive = 0;
    // Every state below the root points into the MSC's records: the tree
    // goes first, from the root made current, and the records after it.
    xResetBehaviourTree();
    xReleaseLoadedMsc();
    xNavClearReports();
    return xRefreshNavigator();
}

void xCmdLoadMsc()
{
    if (xMscActive) {
        print(std::string("MSC ") + mscName() + " already loaded.\n");
        return;
    }
    if (xTestGenerationStarted()) xStopTestGeneration();
    std::string file;
    if (!xReadPlainFileName(" Name of existing file (*.m?" "?) : ", file)) return;
    const char *error = nullptr;
    if (!xLoadMscForTest(file.c_str(), &error)) {
        print("Error loading MSC " + file + "\n" + (error ? error : ""));
        return;
    }
    print(std::string("MSC ") + mscName() + " loaded.\n");
}

void xCmdPrintMsc()
{
    if (!xMscActive) {
        print("MSC not loaded.\n");
        return;
    }
    xMSCPrintPhrase(nullptr);
}

void xCmdClearMsc()
{
    if (!xMscActive) {
        print("MSC not loaded.\n");
        return;
    }
    print(std::string("MSC ") + mscName() + " cleared.\n");
    xUnloadMsc();
}
