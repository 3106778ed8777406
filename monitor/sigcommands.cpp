/*
 * Carries out console commands that act on the environment: switching its channels on and off,
 * listing the signal definitions behind them and clearing test values. Names, numbers and values
 * come from the command scanner, and a default answer to a name prompt stands for everything of
 * that kind. The clearing functions return 1 only after something was cleared, and the command
 * wrappers then rebuild the signal definitions, which are computed from the test values. Disabling
 * a channel deletes no definitions; it sets flags that the listing reads.
 */
#include "monitor/sigcommands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "explore/sortwalk.h"
#include "explore/testvalues.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/lists.h"
#include "kernel/msc_upcalls.h"
#include "kernel/reader.h"
#include "kernel/signal.h"
#include "kernel/writer.h"
#include "monitor/names.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/print.h"
#include "monitor/prompts.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"
#include "monitor/upcalls.h"

namespace {

void print(const std::string &text) { xPrintString(text.c_str()); }

// Used to filter the environment's route list, so the casts to xChannelIdNode in envChannels rest
// on this test.
bool isChannel(IdNode *node) { return node->kind == xChannelEC || node->kind == xSignalrouteEC; }

// The channels and routes of the environment, each as the environment's
// list holds it.
std::vector<xChannelIdNode *> envChannels()
{
    std::vector<xChannelIdNode *> list;
    // Without an environment node or a route list the result is empty, so callers loop zero times
    // and need no null check of their own.
    if (!xEnvProcessNode || !xEnvProcessNode->toRoutes) return list;
    // The route array has no count; a null entry ends it.
    for (IdNode **r = xEnvProcessNode->toRoutes; *r; r++)
        if (isChannel(*r)) list.push_back(static_cast<xChannelIdNode *>(*r));
    return list;
}

// Sets the flag of a channel pair; 1 when it changed.
int setChannelPair(xChannelIdNode *channel, int disable)
{
    // Compared before either flag is written, since afterwards both would match. With the channel
    // at 1, its reverse at 0 and disable 1, the result is 1 although only the reverse changes.
    int changed = channel->disabled != disable || (channel->reverse && channel->reverse->disabled != disable);
    channel->disabled = disable;
    if (channel->reverse) channel->reverse->disabled = disable;
    return changed;
}

// One line per definition: the name, then "(a,b)" when it has parameters.
// Built apart from the ResultBuffer, which holds what a remote request has
// been given so far.
void printDefinitions(xSignalIdNode *signal)
{
    // signalDefs may be null for a signal without definitions; otherwise a null entry ends it.
    for (int i = 0; signal->signalDefs && signal->signalDefs[i]; i++) {
        std::string line = signal->name;
        // Parameters are numbered from 1 and the first null text ends them. Texts "1" and "true"
        // give "Name(1,true)"; a null at n = 1 leaves the bare name without brackets.
        for (int n = 1;; n++) {
            char *text = xSignalParamText(0, signal->signalDefs[i], n);
            if (!text) {
                if (n > 1) line += ")";
                break;
            }
            line += (n == 1 ? "(" : ",") + std::string(text);
            // Each text belongs to this loop and is freed once it has been copied into the line.
            xFreeString(&text);
        }
        print(line + "\n");
    }
}

// The nodes keep their value lists as plain void pointers, hence the cast before counting.
int valueCount(void *list) { return xListLength(static_cast<PtrList>(list)); }

// Reads a value of the sort and removes the equal one from the list: 1 when
// found, 0 when not, -1 when no value could be read.
int removeValue(void **list, IdNode *sort, std::string *text)
{
    auto *node = static_cast<xSortIdNode *>(sort);
    SortTypeInfo *type = xValueTypeOfSort(sort);
    // The block must hold one value of the sort; a sort with no positive size recorded gets 8
    // bytes.
    uint32_t size = static_cast<uint32_t>(node->sortSize > 0 ? node->sortSize : 8);
    void *value = xAllocBlock(size);
    // A sort without type information cannot be read, so it takes the same way out as a failed
    // read. On this path *text is left untouched.
    if (!type || !xReadValueTop(value, type)) {
        xFreeBlock(&value, size);
        return -1;
    }
    // Works on the caller's own list pointer, so removing or freeing below is seen in the node.
    auto *values = reinterpret_cast<PtrList *>(list);
    int found = -1;
    for (int i = 0; *values && (*values)[i]; i++)
        if (xEqValue((*values)[i], value, sort)) {
            found = i;
            break;
        }
    *text = xValueToText(value, sort);
    // The typed value has served for both the comparison and the text by now. It is released on
    // the found and the not found path alike; only the stored value is still needed after this.
    xReleaseValue(value, sort);
    xFreeBlock(&value, size);
    if (found < 0) return 0;
    // Fetched before the removal, because the index no longer leads to the value afterwards.
    void *old = (*values)[found];
    xListRemoveAt(values, found);
    // The flag is 0 only while the stored value is released, and is set to 1 afterwards whatever
    // it was before.
    xReleaseOwnValues = 0;
    xReleaseValue(old, sort);
    xReleaseOwnValues = 1;
    // Freed with the size worked out for the typed value, so the entries of the list must be
    // blocks of that same size.
    xFreeBlock(&old, size);
    // An emptied list is freed as well, not kept as a list of length 0.
    if (xListIsEmpty(*values)) xListFree(values);
    return 1;
}

// "-" not followed by a word beginning with a digit: all values. Otherwise
// the token is given back for the value reader.
bool allValuesAnswer(const std::string &sortName)
{
    char token[xTokenTextSize];
    std::string prompt = "Value (" + sortName + ") : ";
    int code = xScanTokenPrompt(prompt.c_str(), nullptr, token);
    // A minus may also start a negative number, so one more token is read to decide. For "-5" the
    // word "5" goes back first and then "-", and the value reader gets both. For a lone "-" only
    // the following token goes back and the minus is used up.
    if (code == xxMinus) {
        char next[xTokenTextSize];
        int after = xScanToken(next);
        xUnscanToken(after, next);
        if (!(after == xxId && next[0] >= '0' && next[0] <= '9')) return true;
    }
    xUnscanToken(code, token);
    return false;
}

// Counts just the signal parameters among the children. The result is the upper limit of the
// parameter number prompt, so it must count the same children as parameterAt.
int parameterCount(IdNode *signal)
{
    int n = 0;
    for (IdNode *c = signal->first; c; c = c->suc)
        if (c->kind == xSignalParEC) n++;
    return n;
}

// Numbers start at 1, and number is counted down at each parameter: for 2 the first parameter
// lowers it to 1, the second to 0 and is returned. A number outside 1 to parameterCount gives
// null.
xVarIdNode *parameterAt(IdNode *signal, int number)
{
    for (IdNode *c = signal->first; c; c = c->suc)
        if (c->kind == xSignalParEC && --number == 0) return static_cast<xVarIdNode *>(c);
    return nullptr;
}

}  // namespace

// The result tells whether a flag really changed; asking for a state that already holds prints
// "already" and returns 0.
int xChannelEnableDisable(int disable)
{
    int defaulted = 0;
    IdNode *node = xReadName("Channel name : ", xChannelMask, xSystemNode, &defaulted, 1, xEnvProcessNode);
    if (defaulted) {
        int changed = 0;
        // Every pair is set, with no early stop. When a reverse channel is listed too, its partner
        // has already set it and it reports 0; the |= keeps the earlier 1.
        for (xChannelIdNode *c : envChannels()) changed |= setChannelPair(c, disable);
        if (changed)
            print(disable ? "All channels disabled.\n" : "All channels enabled.\n");
        else
            print(disable ? "All channels already disabled.\n" : "All channels already enabled.\n");
        return changed;
    }
    if (!node) return 0;
    if (!setChannelPair(static_cast<xChannelIdNode *>(node), disable)) {
        print(disable ? "Channel already disabled.\n" : "Channel already enabled.\n");
        return 0;
    }
    print(disable ? "Channel disabled.\n" : "Channel enabled.\n");
    return 1;
}

void xListSignalDefinitions()
{
    bool disabledSignal = false, disabledChannel = false;
    // Fetched once, so all three passes below run over the same channels in the same order.
    std::vector<xChannelIdNode *> channels = envChannels();
    for (xChannelIdNode *c : channels) {
        // Signals of a disabled channel are left out here and printed by the second pass. A signal
        // is handled once per channel that carries it, so one on both an enabled and a disabled
        // channel appears in both lists.
        if (c->disabled) {
            disabledChannel = true;
            continue;
        }
        for (IdNode **s = c->signalSet; s && *s; s++) {
            auto *signal = static_cast<xSignalIdNode *>(*s);
            if (signal->disabled)
                disabledSignal = true;
            else
                printDefinitions(signal);
        }
    }
    // A disabled channel alone is enough for this heading, since its signals count as disabled
    // even when their own flags are 0.
    if (disabledSignal || disabledChannel) {
        print("\nDisabled signals:\n");
        for (xChannelIdNode *c : channels)
            for (IdNode **s = c->signalSet; s && *s; s++) {
                auto *signal = static_cast<xSignalIdNode *>(*s);
                if (c->disabled || signal->disabled) printDefinitions(signal);
            }
    }
    if (disabledChannel) {
        print("\nDisabled channels:\n");
        for (xChannelIdNode *c : channels)
            if (c->disabled) print(std::string(c->name) + "\n");
    }
}

int xClearTestValue()
{
    int defaulted = 0;
    IdNode *node = xReadName("Sort name : ", xSortMask, &SymbolTableRoot, &defaulted, 1, nullptr);
    // The default answer means all sorts, so no value is asked for.
    if (defaulted) {
        print("All test values cleared.\n");
        xClearAllTestValues(&SymbolTableRoot);
        return 1;
    }
    if (!node) {
        print("No test value cleared.\n");
        return 0;
    }
    auto *sort = static_cast<xSortIdNode *>(node);
    // Checked before the value prompt, so that the user is not asked for a value when there is
    // nothing to remove.
    if (valueCount(sort->testValues) == 0) {
        print("No test value defined for sort.\n");
        return 0;
    }
    if (allValuesAnswer(sort->name)) {
        xClearTestValues(sort);
        print(std::string("Test values for ") + sort->name + " cleared\n");
        return 1;
    }
    std::string text;
    switch (removeValue(&sort->testValues, sort, &text)) {
    case 1:
        // Marks the list as changed by hand. Only the removal of a single value sets it here; the
        // clearing calls above are left to deal with the mark themselves.
        sort->testValuesModified = 1;
        print(std::string("Cleared test value for ") + sort->name + ": " + text + "\n");
        return 1;
    case 0:
        print("Value not defined for sort. No test value cleared.\n");
        return 0;
    default:
        print("No test value cleared.\n");
        return 0;
    }
}

int xClearParameterTestValue()
{
    int defaulted = 0;
    IdNode *node = xReadName("Signal type : ", xKindBit(xSignalEC) | xKindBit(xRPCSignalEC), xSystemNode,
                             &defaulted, 1, xEnvProcessNode);
    if (defaulted) {
        xClearAllParameterTestValues();
        print("All parameter test values cleared.\n");
        return 1;
    }
    if (!node) {
        print("No parameter test value cleared.\n");
        return 0;
    }
    // Taken before the number prompt because it sets the allowed range 1 to count.
    int count = parameterCount(node);
    if (count == 0) {
        print("The signal has no parameters.\n");
        return 0;
    }
    int32_t number = 0;
    if (!xReadIntInRangeOrDefault("Parameter number: ", &number, 1, count)) {
        print("No parameter test value cleared\n");
        return 0;
    }
    // "-" and an empty answer both mean every parameter.
    if (number < 1) {
        for (IdNode *c = node->first; c; c = c->suc)
            if (c->kind == xSignalParEC) xClearParameterTestValues(static_cast<xVarIdNode *>(c));
        print(std::string("All parameter test values for signal ") + node->name + " cleared\n");
        return 1;
    }
    // Not null here: number is at least 1 after the test above, and the prompt keeps it at or
    // below count.
    xVarIdNode *par = parameterAt(node, number);
    if (valueCount(par->testValues) == 0) {
        print("No test value defined for parameter.\n");
        return 0;
    }
    std::string numberText = std::to_string(number);
    if (allValuesAnswer(par->typeNode->name)) {
        xClearParameterTestValues(par);
        print(std::string("All parameter test values for ") + node->name + " parameter " + numberText +
              " cleared\n");
        return 1;
    }
    std::string text;
    // The value is read and compared by the parameter's sort, but removed from the parameter's own
    // list; the test values of the sort stay as they are.
    switch (removeValue(&par->testValues, par->typeNode, &text)) {
    case 1:
        par->testValuesModified = 1;
        print(std::string("Cleared test value for ") + node->name + " parameter " + numberText + ": " + text +
              "\n");
        return 1;
    case 0:
        print("Value not defined for parameter. No test value cleared.\n");
        return 0;
    default:
        print("No parameter test value cleared.\n");
        return 0;
    }
}

void xRecomputeSignalDefinitions()
{
    print("Deleting old signal definitions ...");
    xClearAllSignalDefinitions(0);
    print(" finished.\n");
    print("Computing new signal definitions ...");
    xUpdateAllSignalDefinitions();
    // The warnings come up in the middle of the "Computing" line, so a newline ends that line
    // first. They are freed after printing so that they are not shown again later.
    if (xDeferredWarningsPending()) {
        print("\n");
        xPrintDeferredWarnings();
        xFreeDeferredWarnings();
    }
    print(" finished.\n");
    print("No of signal defs: " + std::to_string(xCountSignalDefinitions()) + "\n");
    // The MSC test values are rebuilt only while MSC is active, and after the signal definitions
    // are complete.
    if (xMscActive) {
        print("Deleting old MSC test value definitions ...");
        xMSCFreeTestValues();
        print(" finished.\n");
        print("Computing new MSC test value definitions ...");
        xMSCComputeTestValues();
        print(" finished.\n");
    }
    // Comes last, when the new definitions are in place.
    xStateSpaceOptionsChanged();
}

void xCmdListSignalDefinitions() { xListSignalDefinitions(); }

void xCmdClearTestValues()
{
    // With a result of 0 nothing was cleared, and both the definitions and the explored state
    // space are kept.
    if (xClearTestValue()) xRecomputeSignalDefinitions();
}

void xCmdClearParameterTestValues()
{
    if (xClearParameterTestValue()) xRecomputeSignalDefinitions();
}
