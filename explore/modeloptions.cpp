// Model options: limits of test values and signal definitions, observers,
// variable comparison modes and channel queues.
#include <cstdio>

#include "explore/optionlists.h"
#include "explore/options.h"
#include "explore/serial.h"
#include "explore/state.h"
#include "explore/testvalues.h"
#include "explore/upcalls.h"
#include "kernel/deferred.h"
#include "kernel/output.h"
#include "kernel/upcalls.h"

namespace {

int isProcess(IdNode *node) { return node->kind == xProcessEC; }

// A channel pair is named by its first direction.
int isFirstOfPair(xChannelIdNode *channel)
{
    return !channel->reverse || channel->reverse->channelNumber > channel->channelNumber;
}

void writeMode(FILE *file, const char *process, const char *what, int skip, int all)
{
    if (skip)
        fprintf(file, "define-variable-mode %s %s Skip\n", process, what);
    else if (all)
        fprintf(file, "define-variable-mode %s %s Compare\n", process, what);
}

}  // namespace

void xDefaultModelOptions()
{
    xMaxTestValues = 10;
    xMaxSignalDefinitions = 10;
    xClearAllTestValues(&SymbolTableRoot);
    xClearAllSignalDefinitions(0);
    xClearAllParameterTestValues();
    xAddDefaultTestValues();
    xUpdateAllSignalDefinitions();
    if (xDeferredWarningsPending()) {
        xPrintString("\n");
        xPrintDeferredWarnings();
        xFreeDeferredWarnings();
        xPrintString("\nUse commands 'define-test-value', 'define-parameter-test-value'\n");
        xPrintString("or 'define-signal' to define test values.\n");
    }
    xClearObservers(&SymbolTableRoot);
    xClearVariableModes(&SymbolTableRoot);
    for (int c = 0; c < xChannelCount; c++)
        if (xChannelIdNode *channel = xChannelOfNumber(c))
            channel->queueFlag = 0;
}

void xWriteModelOptions(FILE *file, int all)
{
    if (all || xMaxTestValues != 10)
        fprintf(file, "define-max-test-values %d\n", static_cast<int>(xMaxTestValues));
    if (all || xMaxSignalDefinitions != 10)
        fprintf(file, "define-max-signal-definitions %d\n", static_cast<int>(xMaxSignalDefinitions));
    int32_t saving = xSavingValues;
    xSavingValues = 1;
    xSaveTestValues(file, all);
    xSaveParameterTestValues(file, all);
    xSaveSignalDefinitions(file, all);
    xSavingValues = saving;
    xWriteObservers(&SymbolTableRoot, file, all);
    for (int c = 0; c < xChannelCount; c++) {
        xChannelIdNode *channel = xChannelOfNumber(c);
        if (!channel || !isFirstOfPair(channel))
            continue;
        if (channel->queueFlag)
            fprintf(file, "define-channel-queue %s on\n", channel->name);
        else if (all)
            fprintf(file, "define-channel-queue %s off\n", channel->name);
    }
    xWriteVariableModes(&SymbolTableRoot, file, all);
}

void xClearObservers(IdNode *node)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        if (isProcess(n))
            static_cast<xPrsIdNode *>(n)->isObserver = 0;
        xClearObservers(n);
    }
}

void xWriteObservers(IdNode *node, FILE *file, int all)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        if (isProcess(n)) {
            auto *process = static_cast<xPrsIdNode *>(n);
            if (process->isObserver)
                fprintf(file, "define-observer %s\n", xIdNodeText(n));
            else if (all)
                fprintf(file, "clear-observer %s\n", xIdNodeText(n));
        }
        xWriteObservers(n, file, all);
    }
}

void xClearVariableModes(IdNode *node)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        if (isProcess(n)) {
            auto *process = static_cast<xPrsIdNode *>(n);
            process->skipParent = process->skipOffspring = process->skipSender = 0;
        }
        if (n->kind == xVariableEC && n->parent &&
            (n->parent->kind == xProcessEC || n->parent->kind == xProcessTypeEC)) {
            static_cast<xVarIdNode *>(n)->skip = 0;
            xVariableModesChanged();
        }
        xClearVariableModes(n);
    }
}

void xWriteVariableModes(IdNode *node, FILE *file, int all)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        if (isProcess(n) && n != xEnvProcessNode) {
            auto *process = static_cast<xPrsIdNode *>(n);
            // The process name is reused below: keep a copy of the text.
            char name[512];
            snprintf(name, sizeof name, "%s", xIdNodeText(n));
            writeMode(file, name, "Parent", process->skipParent, all);
            writeMode(file, name, "Offspring", process->skipOffspring, all);
            writeMode(file, name, "Sender", process->skipSender, all);
            for (IdNode *v = n->first; v; v = v->suc)
                if (v->kind == xVariableEC)
                    writeMode(file, name, v->name, static_cast<xVarIdNode *>(v)->skip, all);
        }
        xWriteVariableModes(n, file, all);
    }
}
