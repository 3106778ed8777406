/*
 * Runs the monitor commands that define, list and save test values and set their two limits. A
 * define command reads a sort or signal name, prompts for the value and hands the first token
 * back, so that the value reader meets the whole value. A successful definition, or an answered
 * limit prompt, ends by recomputing the signal definitions, which keeps them in step with the new
 * settings. When a read or definition fails, the command returns before that step.
 */
#include "monitor/testvaluecmds.h"

#include <cstdio>
#include <string>

#include "explore/options.h"
#include "explore/testvalues.h"
#include "kernel/writer.h"
#include "kernel/idnode.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"
#include "monitor/sigcommands.h"
#include "monitor/sigdefcmds.h"

namespace {

void print(const std::string &text) { xPrintString(text.c_str()); }

// The first token of the value is asked for with the sort's name, then
// given back to the value reader.
void promptForValue(const char *sortName)
{
    char token[xTokenTextSize];
    std::string prompt = std::string(" Value (") + sortName + ") : ";
    int code = xScanTokenPrompt(prompt.c_str(), nullptr, token);
    // The code and text go back together, so the define call that follows scans this token again
    // as the start of the value.
    xUnscanToken(code, token);
}

// Numbers start at 1. The loop runs on after a match so that count ends as the total: with three
// parameters, number 2 returns the second and sets count to 3. Number 0 matches nothing and only
// counts.
xVarIdNode *parameterAt(IdNode *signal, int number, int *count)
{
    xVarIdNode *found = nullptr;
    *count = 0;
    for (IdNode *c = signal->first; c; c = c->suc)
        if (c->kind == xSignalParEC && ++*count == number) found = static_cast<xVarIdNode *>(c);
    return found;
}

// A failed read changes nothing. A default answer keeps the current limit but still prints it and
// recomputes.
void defineLimit(const char *prompt, const char *message, int32_t *limit)
{
    int32_t number = 0;
    int isDefault = 0;
    if (!xReadPositiveInt(prompt, &number, &isDefault)) return;
    if (!isDefault) *limit = number;
    print(message + std::to_string(*limit) + "\n\n");
    xRecomputeSignalDefinitions();
}

}  // namespace

void xCmdDefineTestValue()
{
    int defaulted = 0;
    IdNode *node = xReadName("Sort name : ", xSortMask, &SymbolTableRoot, &defaulted, 0, nullptr);
    if (!node) {
        print("No test value added.\n");
        return;
    }
    promptForValue(node->name);
    void *value = xDefineTestValue(node);
    if (!value) {
        print("No test value added.\n");
        return;
    }
    print(std::string("Added test value for ") + node->name + ": " + xValueToText(value, node) + "\n");
    xRecomputeSignalDefinitions();
}

void xCmdListTestValues() { xListTestValues(&SymbolTableRoot); }

void xCmdDefineParameterTestValue()
{
    int defaulted = 0;
    IdNode *signal = xReadName("Signal type : ", xKindBit(xSignalEC) | xKindBit(xRPCSignalEC), &SymbolTableRoot,
                               &defaulted, 1, xEnvProcessNode);
    if (!signal) {
        print("No parameter test value added.\n");
        return;
    }
    int count = 0;
    // Counting pass only; the total becomes the upper bound for the number prompt.
    parameterAt(signal, 0, &count);
    if (count == 0) {
        print("The signal has no parameters.\n");
        return;
    }
    int32_t number = 0;
    if (!xReadIntInRange("Parameter number: ", &number, 1, count)) {
        print("No parameter test value added\n");
        return;
    }
    // The number was read within 1 to count, so a match exists and the result is used without a
    // null test.
    xVarIdNode *parameter = parameterAt(signal, number, &count);
    promptForValue(parameter->typeNode->name);
    void *value = xDefineParameterTestValue(parameter);
    if (!value) {
        print("No parameter test value added.\n");
        return;
    }
    print(std::string("Added test value for ") + signal->name + " parameter " + std::to_string(number) + ": " +
          xValueToText(value, parameter->typeNode) + "\n");
    xRecomputeSignalDefinitions();
}

void xCmdListParameterTestValues() { xListParameterTestValues(); }

void xCmdDefineMaxTestValues()
{
    defineLimit("Max number of test values : ", "Max number of test values: ", &xMaxTestValues);
}

void xCmdDefineMaxSignalDefinitions()
{
    defineLimit("Max number of signal definitions : ", "Max number of signal definitions: ",
                &xMaxSignalDefinitions);
}

void xCmdSaveTestValues()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 0, name, "com")) return;
    // The three parts go one after another into the single file opened above.
    xSaveTestValues(file, 1);
    xSaveParameterTestValues(file, 1);
    xSaveSignalDefinitions(file, 1);
    xCloseSavedFile(file, name, "Signal definitions saved on ");
}
