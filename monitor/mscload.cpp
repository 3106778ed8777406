// The MSC loaded for verification and test generation, as the monitor takes
// it up and lets go of it.
#include "monitor/mscload.h"

#include <string>

#include "explore/bitstate.h"
#include "explore/bitstate_upcalls.h"
#include "explore/exhaustive.h"
#include "explore/msc_upcalls.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "explore/treewalk_upcalls.h"
#include "explore/upcalls.h"
#include "monitor/upcalls.h"

namespace {

void clearAllReports()
{
    if (xTreeRoot) xClearTreeReports(xTreeRoot);
    xClearReports();
    xUpdateReportViewer();
}

}  // namespace

int xLoadMscForTest(const char *path, const char **errorText)
{
    static std::string internalError;
    if (!xMSCLoadForVerification(path, errorText)) return 0;
    xTreeCurrent = xTreeRoot;
    xMSCAddStartState(xTreeRoot->state);
    xResetBehaviourTree();
    clearAllReports();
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

void xUnloadMsc()
{
    xClearExhaustiveExploration();
    xClearBitStateExploration();
    if (xTestGenerationStarted()) xStopTestGeneration();
    xMscActive = 0;
    if (xTreeRoot && xTreeRoot->state) xMSCFreeState(&xTreeRoot->state->msc);
    if (xTreeCurrent && xTreeCurrent->state) xMSCFreeState(&xTreeCurrent->state->msc);
    xMSCRelease();
    xClearCheckConditions();
    if (xTreeRoot) xResetBehaviourTree();
    clearAllReports();
    xRefreshNavigator();
}
