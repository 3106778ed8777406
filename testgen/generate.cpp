// Generate-Test-Case and the life of a started generation.
#include "testgen/generate.h"

#include <string>

#include "explore/bitstate_upcalls.h"
#include "explore/tree.h"
#include "kernel/options.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"
#include "monitor/mscload.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "mscinput/records.h"
#include "testgen/expand.h"
#include "testgen/gensearch.h"
#include "testgen/mscfiles.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"

// Drives the generation command over a list of MSC files. Each file is loaded, its load events
// become the first events of a tree, the search grows that tree, and a finished tree is handed on
// to be cut into test cases. The flag, file list, index and tree pointers below outlive a call, so
// a run broken by the user can be continued or aborted by a later command. Settings are switched
// before the file loop and put back after it, and a break leaves the loop without skipping that
// second half.
int xTestGenerationRunning = 0;

namespace {

// Set when the last search was broken. While it is 1, the tree and the loaded MSC are kept for a
// continuation.
int started = 0;
std::vector<std::string> fileList;
// Stays on the broken file after a break, since only a pass through the loop header moves it on.
size_t fileIndex = 0;
TestEvent *generatedTree = nullptr;
TestEvent *currentEvent = nullptr;

void print(const std::string &text) { xPrintString(text.c_str()); }

int globalTimerOn() { return xGetCasewrightChoice(xcwGlobalTimer) == 0; }
int stateSpaceOptionsOn() { return xGetCasewrightChoice(xcwStateSpaceOptions) == 0; }

const char *mscName() { return xLoadedMsc && xLoadedMsc->name ? xLoadedMsc->name : ""; }

// The MSC events that loading recorded, below the current event.
void takeLoadEvents()
{
    // Each event goes below the one before, so the load events form a chain. One that gives no
    // test event is reported and left out, and the chain goes on from the last good event.
    for (int i = 0; xTransitionEvents && xTransitionEvents[i]; i++) {
        TestEvent *x = xAddMscTraceEvent(currentEvent, xTransitionEvents[i], 1);
        if (x)
            currentEvent = x;
        else
            print("Error in function xGenerateTestCases.\n");
    }
    xFreeTraceEvents(&xTransitionEvents);
}

// An unsupported MSC is unloaded: 1 when it can be generated from.
int supported()
{
    const char *error = nullptr;
    if (xMSCParUsed)
        error = "\nError: Command 'Generate-Test-Case' does not support\nthe MSC parallel operator.\n";
    else if (xMSCInlineUsed)
        error = "\nError: Command 'Generate-Test-Case' does not support\nMSC inline expressions.\n";
    else if (xMSCHmscUsed)
        error = "\nError: Command 'Generate-Test-Case' does not support HMSC diagrams.\n";
    if (!error) return 1;
    print(error);
    xUnloadMsc();
    return 0;
}

int search()
{
    // The run mode is 2 only while the search runs, and 0 again before the tree is expanded or
    // anything is unloaded.
    xRunMode = 2;
    int ended = xExploreForTestCases(currentEvent);
    xRunMode = 0;
    // This must be settled before the unload below, which asks for the flag.
    started = !ended;
    if (!ended) return 0;
    xFreeGenerationSearch();
    xUnloadMsc();
    // The expansion frees the tree, so both kept pointers are cleared first and a later stop or
    // start finds nothing to free.
    TestEvent *tree = generatedTree;
    generatedTree = currentEvent = nullptr;
    xExpandTestCase(tree);
    xClearShownWarnings();
    return 1;
}

}  // namespace

int xTestGenerationStarted() { return started; }

void xStopTestGeneration()
{
    // The unload below asks again: the flag goes first.
    started = 0;
    xFreeGenerationSearch();
    if (xMscActive) xUnloadMsc();
    xClearShownWarnings();
    xFreeEvent(&generatedTree);
    currentEvent = nullptr;
}

int xGenerateForLoadedMsc()
{
    // Serials restart with each tree. The search mixes an event's serial into its state hash, so
    // they have to differ within one tree only.
    xFreeEvent(&generatedTree);
    xTestEventSerial = 1;
    generatedTree = currentEvent = xNewRootEvent(mscName(), 0, xteEnter);
    // The global timer starts directly below the root, ahead of the load events. The search adds
    // the matching cancels where a path gets its verdict.
    if (globalTimerOn()) {
        xDeclareTimer("T_Global", "PIX_T_Global", "s", "", 0);
        currentEvent = xAddTimer(currentEvent, 1, xteTimerStart, nullptr, "T_Global", "PIX_T_Global", 0, 0);
    }
    takeLoadEvents();
    return search();
}

int xContinueGeneration() { return search(); }

void xGenerateTestCases(const std::vector<std::string> &paths, int continued)
{
    xBeginTestGeneratorRun();
    // Read once, so that the restore at the end matches what was done here even if the choice
    // changes during the run.
    int options = stateSpaceOptionsOn();
    if (options) xSetGenerationOptions(0);
    xSwitchMscSettings(0, 1);
    if (!continued) {
        fileIndex = 0;
        xStartTestGeneratorAtRoot();
    }
    // With three files and a break at index 1, a continued run first resumes the search for index
    // 1 without loading it, then steps to index 2 and loads that one as usual.
    for (int first = 1; fileIndex < paths.size(); fileIndex++, first = 0) {
        if (continued && first) {
            if (!xContinueGeneration()) break;
            continue;
        }
        const char *error = nullptr;
        const std::string &path = paths[fileIndex];
        if (!xLoadMscForTest(path.c_str(), &error)) {
            print("\nError loading MSC '" + path + "'.\n" + (error ? error : ""));
            xFreeTraceEvents(&xTransitionEvents);
            continue;
        }
        print(std::string("\nMSC '") + mscName() + "' loaded.\n");
        if (xGetCasewrightChoice(xcwGenerationMode) == 1)
            print("\nWarning: Command 'Generate-Test-Case' does not\nsupport the total ordering interpretation of "
                  "MSCs.\nGeneration mode 'Partial-Ordering' is used instead.\n");
        if (!supported()) {
            xFreeTraceEvents(&xTransitionEvents);
            continue;
        }
        // A break leaves the loop before the index moves, while a file that fails to load or is
        // unsupported is only skipped.
        if (!xGenerateForLoadedMsc()) break;
    }
    xSetInitialTraceFlags();
    // A completed search has freed its path: the walk ends at the root.
    xGotoPath(xGetGenerationStartPath());
    if (options) xSetGenerationOptions(1);
    xSwitchMscSettings(1, 1);
    xEndTestGeneratorRun();
}

void xCmdGenerateTestCase()
{
    // A started generation with an empty file list is not offered for continuation. An invalid
    // answer returns with the kept run untouched.
    if (started && !fileList.empty()) {
        int choice = xReadChoice("Test case generation already started : ", "Continue", "Abort");
        if (choice == 0) {
            print("Invalid parameter value.\n");
            return;
        }
        if (choice == 1) {
            xGenerateTestCases(fileList, 1);
            return;
        }
        print("Test case generation is aborted.\n");
        xStopTestGeneration();
    }
    // Cleared before the choice, so a cancelled choice leaves no old list behind.
    fileList.clear();
    std::vector<std::string> paths;
    if (!xChooseMSCFiles(0, paths)) return;
    fileList = paths;
    xGenerateTestCases(fileList, 0);
}
