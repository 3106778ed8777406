// Parameter readers for processes, signals and signal parameter values.
#include <cctype>
#include <cstring>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/reader.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"
#include "kernel/writer.h"
#include "monitor/resolve.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/prompts_scan.h"

namespace {

void print(const std::string &text)
{
    xPrintString(text.c_str());
}

// The type stored in the parameter itself wins over the one of its sort node. Null when the
// parameter has neither.
SortTypeInfo *typeOf(xVarIdNode *param)
{
    if (param->typeInfo)
        return param->typeInfo;
    return param->typeNode ? static_cast<xSortIdNode *>(param->typeNode)->typeInfo : nullptr;
}

const char *sortName(xVarIdNode *param)
{
    return typeOf(param)->name;
}

// The offset counts bytes from the start of the record, hence the cast to char.
void *paramAddress(SignalRecord *record, xVarIdNode *param)
{
    return reinterpret_cast<char *>(record) + param->offset;
}

// Frees what the value owns when its root type carries xFreeFlag, then zeroes the value, so that
// no pointer to freed data stays in the record.
void release(SignalRecord *record, xVarIdNode *param)
{
    SortTypeInfo *type = typeOf(param);
    void *value = paramAddress(record, param);
    if (xRootTypeInfo(type)->flags & xFreeFlag)
        xGenericFree(value, type);
    std::memset(value, 0, static_cast<size_t>(type->sortSize));
}

// Clears the caller's pointer too, so a reader that returns 0 never leaves a released record
// behind.
void fail(SignalRecord **record)
{
    xReleaseSignal(record);
    *record = nullptr;
}

// The formal parameters of the process a start-up signal starts, those of
// the types it inherits from first.
std::vector<xVarIdNode *> startUpParams(xSignalIdNode *signal)
{
    std::vector<xPrsIdNode *> chain;
    for (xPrsIdNode *p = xStartUpProcess(signal); p; p = p->super)
        chain.push_back(p);
    std::vector<xVarIdNode *> params;
    // The chain runs from the process up to its furthest ancestor and is walked backwards: for P
    // inheriting from Q it holds P, Q, and the parameters of Q come first.
    for (size_t i = chain.size(); i-- > 0;)
        for (IdNode *n = chain[i]->first; n; n = n->suc)
            if (n->kind == xFormalParEC)
                params.push_back(static_cast<xVarIdNode *>(n));
    return params;
}

std::vector<xVarIdNode *> signalParams(xSignalIdNode *signal)
{
    std::vector<xVarIdNode *> params;
    for (IdNode *n = signal->first; n; n = n->suc)
        if (n->kind == xSignalParEC)
            params.push_back(static_cast<xVarIdNode *>(n));
    return params;
}

// Expects the caller to have taken an opening parenthesis already. On failure the record is
// released and nulled here, so the caller just returns 0.
int readStartUpParams(xSignalIdNode *signal, SignalRecord **record, xAnswerScanner &in)
{
    std::string text;
    int code = in.next(text);
    if (code == xxRPar)
        return 1;   // "(" and ")": no values
    in.back(code, text);
    for (xVarIdNode *param : startUpParams(signal)) {
        char prompt[512];
        std::snprintf(prompt, sizeof prompt, " Parameter %s (%s) : ", param->name, sortName(param));
        // Only xElementFailed stops the reading; after another result the loop goes on with the
        // next parameter.
        if (xReadValueElement(typeOf(param), prompt, paramAddress(*record, param)) ==
            xElementFailed) {
            std::snprintf(prompt, sizeof prompt, "Error in parameter %s\n", param->name);
            print(prompt);
            fail(record);
            return 0;
        }
    }
    return 1;
}

}  // namespace

IdNode *xReadProcessName()
{
    int defaulted = 0;
    // Until a system node is set, the search starts at the root of the symbol table.
    return xReadName("Process name : ", xProcessMask, xSystemNode ? xSystemNode : &SymbolTableRoot,
                     &defaulted, 0, nullptr);
}

int xReadSignal(IdNode **signal, SignalRecord **record, IdNode *restriction)
{
    *record = nullptr;
    int defaulted = 0;
    IdNode *node = xReadName("Signal name : ", xSignalMask, &SymbolTableRoot, &defaulted, 0,
                             restriction);
    *signal = node;
    if (!node)
        return 0;
    // The signal node has been handed out by now, so it stays set for the caller even when the
    // parameters fail and the record comes back null.
    return xReadSignalParameters(node, record, xNullPId);
}

int xReadSignal(SignalRecord **record)
{
    IdNode *signal = nullptr;
    return xReadSignal(&signal, record, nullptr);
}

// Fills a new record from the command line. With 1 the caller gets the record, with 0 a null
// pointer. Both parentheses are optional: each is taken if present, and another token found in its
// place is pushed back.
int xReadSignalParameters(IdNode *signalNode, SignalRecord **record, PId pid)
{
    auto *signal = static_cast<xSignalIdNode *>(signalNode);
    *record = xGetSignal(signal, pid, pid);
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    if (code != xxLPar)
        in.back(code, text);
    if (signal->kind == xStartUpSignalEC) {
        if (!readStartUpParams(signal, record, in))
            return 0;
    } else {
        int defaulted = 0;
        int number = 0;
        for (xVarIdNode *param : signalParams(signal)) {
            number++;
            // Done before the test of defaulted, so that the parameters after an early end are
            // zeroed too.
            release(*record, param);
            if (defaulted)
                continue;
            if (number > 1) {
                // The comma is optional because an empty parameter may have used it up. In
                // "(1,,3)" the first comma is taken here for parameter 2, the second one makes
                // that parameter empty, and parameter 3 then finds its value directly.
                code = in.next(text);
                if (code != xxComma)
                    in.back(code, text);
            }
            SortTypeInfo *type = typeOf(param);
            char prompt[512];
            std::snprintf(prompt, sizeof prompt, " Parameter %d (%s) : ", number, sortName(param));
            code = in.prompted(prompt, nullptr, text);
            void *value = paramAddress(*record, param);
            if (code == xxQuaQuestionMark) {
                // The text of a zero value of the sort, then the value.
                uint32_t size = type->sortSize > 0 ? static_cast<uint32_t>(type->sortSize) : 1;
                void *zero = xAllocBlock(size);
                print(std::string(" (") + sortName(param) + ") = " + xValueToTextOfType(zero, type) +
                      " : ");
                // Freed with the size it was allocated with, which is 1 for a sort without a
                // positive size.
                xFreeBlock(&zero, size);
            } else if (code == xxComma || code == xxEoln) {
                continue;   // an empty parameter
            } else if (code == xxMinus) {
                // "-" alone is an empty parameter; before a number it is its sign.
                char *sign = xScanPointer - 1;
                int next = in.next(text);
                int digit = next == xxId && !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
                if (!digit) {
                    // The token read ahead is not part of the empty parameter: in "(-,2)" it is
                    // the comma that the next round takes.
                    in.back(next, text);
                    continue;
                }
                // Scanning resumes at the minus, so for "-5" the value reader sees sign and digits
                // together. Moving the pointer back also returns the digits, so nothing is pushed
                // back.
                xScanPointer = sign;
            } else if (code == xxRPar || code == xxSemicolon || code == xxEoF) {
                // This and every further parameter stay zero; ";" ends the
                // command's parameters and stays in the line.
                if (code != xxRPar)
                    in.back(code, text);
                defaulted = 1;
                continue;
            } else {
                in.back(code, text);
            }
            // One bad value gives up the whole signal, including the parameters already read.
            if (!xReadValueTop(value, type)) {
                std::snprintf(prompt, sizeof prompt, "Error in parameter %d\n", number);
                print(prompt);
                fail(record);
                return 0;
            }
        }
    }
    code = in.next(text);
    if (code != xxRPar)
        in.back(code, text);
    return 1;
}
