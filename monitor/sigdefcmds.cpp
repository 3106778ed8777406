#include "monitor/sigdefcmds.h"

#include <cstdio>
#include <string>

#include "explore/testvalues.h"
#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/pid.h"
#include "kernel/signal.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/print.h"
#include "monitor/prompts.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"

namespace {

void print(const std::string &text) { xPrintString(text.c_str()); }

// "define-signal NAME " and the default values, each after a blank: the
// blank layout of the printed parameters, built apart from the ResultBuffer
// that a remote request's output collects in.
std::string prototypeLine(xSignalIdNode *signal)
{
    SignalRecord *record = xGetSignal(signal, xNullPId, xNullPId);
    std::string line = std::string("define-signal ") + signal->name + " ";
    for (int n = 1;; n++) {
        char *text = xSignalParamText(0, record, n);
        if (!text) break;
        if (n > 1) line += " ";
        line += text;
        xFreeString(&text);
    }
    xReleaseSignal(&record);
    return line + "\n";
}

}  // namespace

void xCloseSavedFile(FILE *file, const std::string &name, const char *saved)
{
    // A write that failed on the way counts as a failed close.
    bool failed = std::ferror(file) != 0;
    if (file == stdout)
        std::fflush(stdout);
    else if (std::fclose(file) != 0)
        failed = true;
    print(failed ? "Error closing file " + name + "\n" : saved + name + "\n");
}

void xCmdDefineSignal()
{
    IdNode *node = nullptr;
    SignalRecord *record = nullptr;
    if (!xReadSignal(&node, &record, xEnvProcessNode) || !record) return;
    auto *signal = static_cast<xSignalIdNode *>(node);
    record->sender = xEnvPId;
    xListAppend(xAsList(&signal->signalDefs), record);
    signal->modified = 1;
    xStateSpaceOptionsChanged();
}

void xCmdClearSignalDefinitions()
{
    int defaulted = 0;
    IdNode *node = xReadName("Signal name  : ", xSignalMask, &SymbolTableRoot, &defaulted, 1,
                             xEnvProcessNode);
    if (defaulted) {
        xClearAllSignalDefinitions(1);
        print("All signal definitions cleared.\n");
    } else if (node) {
        xClearSignalDefinitions(static_cast<xSignalIdNode *>(node));
        print("Signal definitions cleared.\n");
    } else {
        return;
    }
    xStateSpaceOptionsChanged();
}

void xCmdSaveSignalPrototypes()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 0, name, "sig")) return;
    xForEachEnvSignal(
        [](xSignalIdNode *signal, void *out) {
            std::fputs(prototypeLine(signal).c_str(), static_cast<FILE *>(out));
        },
        file);
    xCloseSavedFile(file, name, "Signal definition prototypes saved on ");
}

void xCmdLoadSignalDefinitions()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 1, name, "sig")) return;
    // Asked before the file is pushed: below the root the question would
    // otherwise take the file's lines as its answers. The tree is reset
    // before the definitions run either way.
    xStateSpaceOptionsChanged();
    if (xPushIncludeFile(file)) xSkipLine();
}
