// Option files and listings: every option group writes, prints and resets
// its own options; this fixes their order and adds the monitor's own.
#include "monitor/optionfiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "explore/bitstate.h"
#include "explore/msc_upcalls.h"
#include "explore/exhaustive.h"
#include "explore/optionlists.h"
#include "explore/options.h"
#include "explore/randomwalk.h"
#include "explore/reports.h"
#include "explore/serial.h"
#include "explore/state.h"
#include "explore/tree.h"
#include "host/host.h"
#include "host/tempfile.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "monitor/control.h"
#include "monitor/dirlist.h"
#include "monitor/msc_options.h"
#include "monitor/msc_trace.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/reportpopup.h"
#include "monitor/sbservices.h"
#include "monitor/sigdefcmds.h"
#include "monitor/upcalls.h"

namespace {

// Saves, lists, resets and compares the verification options. Each option group has its own write,
// print and default routines; the functions here call them group by group and then handle the
// options kept by the monitor. xWriteOptions serves two callers: saving asks it for every option,
// while xOptionsChanged asks for the differing ones and compares that text with the start-up file.
// The monitor's default values therefore appear both in the writer and in xDefaultOptions, and the
// two must agree.
void writeOnOff(FILE *file, const char *command, int32_t value)
{
    fprintf(file, "%s %s\n", command, value ? "on" : "off");
}

void writeMonitorOptions(FILE *file, int all)
{
    // Each default tested here must equal the value xDefaultOptions sets. If they part, a freshly
    // reset option is written as if it had been changed, and xOptionsChanged can report a
    // difference nobody made. With all 0, a depth of 1000 gives no line, while 500 gives
    // "define-msc-verification-depth 500".
    if (all || xMscVerificationDepth != 1000) fprintf(file, "define-msc-verification-depth %d\n", xMscVerificationDepth);
    if (all || xMscVerificationAlgorithm != 0)
        fprintf(file, "define-msc-verification-algorithm %s\n",
                xMscVerificationAlgorithm == 1 ? "TreeSearch" : "BitState");
    if (all || xMSCIgnoreParameters != 0)
        fprintf(file, "Define-MSC-Ignore-Parameters %s\n", xMSCIgnoreParameters ? "On" : "Off");
    if (all || xMaxStateSize != 100000) fprintf(file, "define-max-state-size %d\n", xMaxStateSize);
    if (all || xReportViewerAutopopup != 1) writeOnOff(file, "define-report-viewer-autopopup", xReportViewerAutopopup);
    if (all || xMscTraceAutopopup != 1) writeOnOff(file, "define-msc-trace-autopopup", xMscTraceAutopopup);
    if (all || xMscTraceStates != 1) writeOnOff(file, "define-msc-trace-states", xMscTraceStates);
    if (all || xMscTraceActions != 0) writeOnOff(file, "define-msc-trace-actions", xMscTraceActions);
    if (all || xGetMscTraceChannels() != xDefaultMscTraceChannels())
        writeOnOff(file, "define-msc-trace-channels", xGetMscTraceChannels());
}

int onlyBlanks(FILE *file)
{
    // Reading starts at the current position, so the caller has to rewind first. An empty file
    // counts as blank.
    for (int c; (c = fgetc(file)) != EOF;)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return 0;
    return 1;
}

// The format must take exactly one long, written %ld; the parameter type widens the int32_t
// options passed in. Text beyond 199 characters is cut.
void printf1(const char *format, long value)
{
    char text[200];
    snprintf(text, sizeof text, format, value);
    xPrintString(text);
}

}  // namespace

void xWriteOptions(FILE *file, int all)
{
    // The groups called next leave their lines in ResultBuffer, so text remaining from earlier
    // output would land in the file if the buffer were not emptied first.
    xResetResult();
    xWriteBitStateOptions(all);
    xWriteExhaustiveOptions(all);
    xWriteRandomWalkOptions(all);
    xWriteCasewrightOptions(all);
    xWriteStateSpaceOptions(all);
    xWriteReportOptions(all);
    // The buffer has to go out before the model and monitor options, which are written straight to
    // the file. Any later, the groups would come out of order.
    fputs(ResultBuffer, file);
    xResetResult();
    xWriteModelOptions(file, all);
    writeMonitorOptions(file, all);
}

int xOptionsChanged()
{
    FILE *temp = tmpfile();
    char *tempName = nullptr;
    if (!temp) {
        // A name of our own making in the start directory, never a fixed one
        // that may already exist or be a link.
        char *dir = xGetStartDirectory();
        const char *error = nullptr;
        tempName = xTempFileName(dir ? dir : ".", &error);
        if (dir) xFreeText(dir);
        temp = tempName ? fopen(tempName, "w+") : nullptr;
        if (!temp) {
            std::string line = std::string("File ") + (tempName ? tempName : "valtmp.tmp") + " could not be created\n";
            xPrintString(line.c_str());
            if (tempName) xRemoveTempFile(tempName);
            // Without a temporary file nothing can be compared, and the result is the same 0 as
            // for unchanged options.
            return 0;
        }
    }
    xWriteOptions(temp, 0);
    fflush(temp);
    // The stream turns from writing to reading here. Without the rewind, the comparison would
    // start behind the lines just written and see no text.
    rewind(temp);
    int changed = 0;
    const char *error = nullptr;
    // A regular start-up file is the reference when there is one. Otherwise the defaults are, and
    // since only differing options were written, one non-blank character is enough to mean a
    // change.
    if (xStartupFileName && xIsRegularFile(xStartupFileName, &error)) {
        FILE *startup = fopen(xStartupFileName, "r");
        if (startup) {
            changed = !xCompareTextFiles(temp, startup);
            fclose(startup);
        }
    } else {
        changed = !onlyBlanks(temp);
    }
    // The stream is closed before the file is removed by name. A file from tmpfile has no name
    // here and disappears on closing.
    fclose(temp);
    if (tempName) xRemoveTempFile(tempName);
    return changed;
}

// Only values are set in this body; dropping the tree and the reports made under the old options
// is left to the caller, as in xCmdDefaultOptions.
void xDefaultOptions()
{
    xDefaultBitStateOptions();
    xDefaultExhaustiveOptions();
    xDefaultRandomWalkOptions();
    xDefaultCasewrightOptions();
    xDefaultStateSpaceOptions();
    xDefaultReportOptions();
    xDefaultModelOptions();
    xMscVerificationDepth = 1000;
    xMscVerificationAlgorithm = 0;
    xMSCIgnoreParameters = 0;
    // The state buffers are as large as the size: they are made anew with it.
    if (xMaxStateSize != 100000) xSetMaxStateSize(100000);
    xReportViewerAutopopup = 1;
    xMscTraceAutopopup = 1;
    xMscTraceStates = 1;
    xMscTraceActions = 0;
    xSetMscTraceChannels(xDefaultMscTraceChannels());
}

void xPrintReportActions()
{
    for (int k = 0; k < xReportKindCount; k++) {
        char text[80];
        // An action other than 0 or 1 prints as Abort, and a log level other than 1 or 2 as off.
        // The action words are padded to 8 characters so that the log column lines up.
        const char *action = xReportActions[k] == 0 ? "Continue" : xReportActions[k] == 1 ? "Prune   " : "Abort   ";
        const char *log = xReportLogLevels[k] == 2 ? "Log all.\n" : xReportLogLevels[k] == 1 ? "Log one.\n" : "Log off.\n";
        snprintf(text, sizeof text, "%-20s: %s - %s", xReportKindNames[k], action, log);
        xPrintString(text);
    }
}

void xCmdShowOptions()
{
    xPrintBitStateOptions();
    xPrintExhaustiveOptions();
    xPrintRandomWalkOptions();
    xPrintCasewrightOptions();
    xPrintStateSpaceOptions();
    printf1("Max state size            : %ld\n", xMaxStateSize);
    xPrintString("\nReport actions:\n");
    xPrintReportActions();
    xPrintString("\nMSC verification options\n");
    printf1("Search depth : %ld\n", xMscVerificationDepth);
    xPrintString(xMscSearchMode ? "Search mode  : Verification\n" : "Search mode  : Violation\n");
    xPrintString(xMscVerificationAlgorithm == 1 ? "Algorithm    : TreeSearch\n" : "Algorithm    : BitState\n");
    xPrintString(xMSCIgnoreParameters ? "Ignore parameters : On\n" : "Ignore parameters : Off\n");
    xPrintString(xReportViewerAutopopup ? "\nReport viewer autopopup : On\n" : "\nReport viewer autopopup : Off\n");
    xPrintString(xMscTraceAutopopup ? "\nMSC trace autopopup : On\n" : "\nMSC trace autopopup : Off\n");
    xPrintString(xMscTraceStates ? "MSC trace states    : On\n" : "MSC trace states    : Off\n");
    xPrintString(xMscTraceActions ? "MSC trace actions   : On\n" : "MSC trace actions   : Off\n");
    xPrintString(xGetMscTraceChannels() ? "MSC trace channels  : On\n" : "MSC trace channels  : Off\n");
}

void xCmdSaveOptions()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 0, name, "com")) return;
    // Passing 1 writes the default values too, so the file also names options that may have been
    // changed again by the time it is used.
    xWriteOptions(file, 1);
    xCloseSavedFile(file, name, "Options saved on ");
}

void xCmdDefaultOptions()
{
    xDefaultOptions();
    xNavClearReports();
    xResetBehaviourTree();
}

void xCmdShowMode()
{
    static const char *const classes[5] = {"Internal events         : ", "Input from ENV          : ",
                                           "Timeout events          : ", "Channel output          : ",
                                           "Spontaneous transition  : "};
    xPrintString("\n\nEvent priorities:\n                          1 2 3 4 5\n");
    for (int c = 0; c < 5; c++) {
        char text[96];
        // The first index is the column and the second the event class, so each printed row runs
        // through the table with its class held fixed: EventPriorities[2][1] appears under 3 in
        // the row for input from ENV.
        snprintf(text, sizeof text, "%s%d %d %d %d %d\n", classes[c], EventPriorities[0][c], EventPriorities[1][c],
                 EventPriorities[2][c], EventPriorities[3][c], EventPriorities[4][c]);
        xPrintString(text);
    }
    xPrintString(xSchedulingAll ? "\nScheduling: All process instances in ready queue.\n"
                                : "\nScheduling: Only the first process instance in ready queue.\n");
    xPrintString(xTransitionMode == xSymbolSequenceMode ? "\nTransition length: Sequence of SDL symbols.\n"
                                                        : "\nTransition length: Complete SDL transition.\n");
    xPrintString("\nChannels with delay queues:\n");
    for (int c = 0; c < xChannelCount; c++) {
        xChannelIdNode *channel = xChannelOfNumber(c);
        if (!channel || !channel->queueFlag) continue;
        // A pair is named by its first direction.
        if (channel->reverse && channel->reverse->channelNumber < channel->channelNumber) continue;
        // A pair numbered 4 and 5 gives one line, with the name of channel 4; a channel without a
        // reverse gets a line of its own.
        std::string line = std::string("  ") + channel->name + "\n";
        xPrintString(line.c_str());
    }
    printf1("\nMax input port length : %ld\n", xMaxInputPortLength);
    printf1("Max transition length : %ld\n", xMaxTransitionLength);
    printf1("Max no of instances of one process type : %ld\n", xMaxInstances);
    std::string file = std::string("Current report file   : ") + xReportFileName + "\n";
    xPrintString(file.c_str());
    printf1("Max state size        : %ld.\n", xMaxStateSize);
    // No MSC and an MSC without a name both show as "Not loaded", which also keeps a null pointer
    // out of the string.
    std::string msc = std::string("Current MSC           : ") +
                      (xLoadedMsc && xLoadedMsc->name ? xLoadedMsc->name : "Not loaded") + "\n";
    xPrintString(msc.c_str());
    printf1("MSC timer check level : %ld\n", xTimerCheckLevel);
    xPrintString(xMscConditionCheck ? "MSC condition check   : On\n" : "MSC condition check   : Off\n");
    xPrintString(xTimerProgress ? "Timer progress        : On\n" : "Timer progress        : Off\n");
    xPrintString("\n\nReport actions:\n");
    xPrintReportActions();
}
