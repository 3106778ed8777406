// Test values defined by the value reader, listed, and saved as the command
// lines that define them again.
#include <string>

#include "explore/testvalues.h"
#include "explore/upcalls.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/reader.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"
#include "kernel/upcalls.h"
#include "kernel/writer.h"

namespace {

// Reads test values for sorts and signal parameters, keeps them in null-terminated pointer lists
// on their nodes, and prints or saves those lists. Both define functions share one reading helper
// and set a modified flag on success; the save functions look at that flag unless asked for
// everything. Sorts are found by walking the symbol table, signals through the environment signal
// iterator or below the system node. Text goes out through one helper, which writes to the given
// file or, when that is null, through xPrintString.
void out(FILE *file, const std::string &text)
{
    if (file)
        fputs(text.c_str(), file);
    else
        xPrintString(text.c_str());
}

// A size of zero or less becomes 1, so the allocation and the matching free in readInto agree on a
// positive size.
uint32_t sizeOf(IdNode *sort)
{
    int32_t n = static_cast<xSortIdNode *>(sort)->sortSize;
    return static_cast<uint32_t>(n > 0 ? n : 1);
}

// The value joins the list after it was read successfully, so a failed read returns null and
// leaves the list as it was. The returned pointer is the one the list holds.
void *readInto(void **list, IdNode *sort)
{
    SortTypeInfo *type = static_cast<xSortIdNode *>(sort)->typeInfo;
    void *value = xAllocBlock(sizeOf(sort));
    if (!type || !xReadValueTop(value, type)) {
        // What the value refers to is released before its block, because the release still needs
        // the block's contents.
        xReleaseValue(value, sort);
        xFreeBlock(&value, sizeOf(sort));
        return nullptr;
    }
    xListAppend(reinterpret_cast<PtrList *>(list), value);
    return value;
}

// Tests the node before its children and descends through sorts as well, so nested sorts are found
// too. A null start node is accepted.
template <class Visit>
void eachSort(IdNode *node, Visit visit)
{
    if (!node) return;
    if (node->kind == xSortEC || node->kind == xSyntypeEC) visit(static_cast<xSortIdNode *>(node));
    for (IdNode *c = node->first; c; c = c->suc) eachSort(c, visit);
}

// Unlike eachSort, this does not test the start node itself and needs it to be non-null.
template <class Visit>
void eachSignalBelow(IdNode *node, Visit visit)
{
    for (IdNode *c = node->first; c; c = c->suc) {
        if (c->kind == xSignalEC || c->kind == xRPCSignalEC) visit(static_cast<xSignalIdNode *>(c));
        eachSignalBelow(c, visit);
    }
}

// Numbers count signal parameters from 1 and pass over other children: parameter, other node,
// parameter gives 1 and 2.
template <class Visit>
void eachParameter(IdNode *signal, Visit visit)
{
    int n = 0;
    for (IdNode *c = signal->first; c; c = c->suc)
        if (c->kind == xSignalParEC) visit(static_cast<xVarIdNode *>(c), ++n);
}

int count(void *list) { return xListLength(static_cast<PtrList>(list)); }

}  // namespace

void *xDefineTestValue(IdNode *sort)
{
    void *value = readInto(&static_cast<xSortIdNode *>(sort)->testValues, sort);
    if (value) static_cast<xSortIdNode *>(sort)->testValuesModified = 1;
    return value;
}

void *xDefineParameterTestValue(xVarIdNode *parameter)
{
    void *value = readInto(&parameter->testValues, parameter->typeNode);
    if (value) parameter->testValuesModified = 1;
    return value;
}

void xListTestValues(IdNode *node)
{
    eachSort(node, [](xSortIdNode *sort) {
        // Leaving here on an empty list lets the loop below index the list without a null test.
        if (count(sort->testValues) == 0) return;
        out(nullptr, std::string("\nSort ") + xIdNodeText(sort) + ":\n");
        auto list = static_cast<PtrList>(sort->testValues);
        for (int i = 0; list[i]; i++) out(nullptr, std::string(xValueToText(list[i], sort)) + "\n");
    });
}

void xListParameterTestValues()
{
    xForEachEnvSignal(
        [](xSignalIdNode *signal, void *) {
            bool any = false;
            // A first pass looks for a parameter with values. If there is one, the second pass
            // prints a heading for each parameter, including those without values.
            eachParameter(signal, [&](xVarIdNode *p, int) { any |= count(p->testValues) > 0; });
            if (!any) return;
            eachParameter(signal, [&](xVarIdNode *p, int n) {
                out(nullptr, std::string("\nSignal ") + signal->name + ", parameter " + std::to_string(n) + ":\n");
                auto list = static_cast<PtrList>(p->testValues);
                for (int i = 0; list && list[i]; i++)
                    out(nullptr, std::string(xValueToText(list[i], p->typeNode)) + "\n");
            });
        },
        nullptr);
}

void xSaveTestValues(FILE *file, int all)
{
    eachSort(&SymbolTableRoot, [&](xSortIdNode *sort) {
        // A selected sort with an empty list still gets its clear command, so replaying the file
        // empties that sort's list.
        if (!all && !sort->testValuesModified) return;
        std::string name = xIdNodeText(sort);
        out(file, "clear-test-values " + name + " -\n");
        auto list = static_cast<PtrList>(sort->testValues);
        for (int i = 0; list && list[i]; i++)
            out(file, "define-test-value " + name + " " + xValueToText(list[i], sort) + "\n");
    });
}

void xSaveParameterTestValues(FILE *file, int all)
{
    if (!xSystemNode) return;
    eachSignalBelow(xSystemNode, [&](xSignalIdNode *signal) {
        eachParameter(signal, [&](xVarIdNode *p, int n) {
            // Here, unlike in xSaveTestValues, a parameter without values writes nothing, not even
            // a clear command.
            if (count(p->testValues) == 0 || (!all && !p->testValuesModified)) return;
            std::string head = std::string(signal->name) + " " + std::to_string(n);
            out(file, "clear-parameter-test-values " + head + " -\n");
            auto list = static_cast<PtrList>(p->testValues);
            for (int i = 0; list[i]; i++)
                out(file, "define-parameter-test-value " + head + " " + xValueToText(list[i], p->typeNode) + "\n");
        });
    });
}

namespace {

// Carries the arguments through the iterator's void pointer, since its callback captures nothing.
struct SaveContext {
    FILE *file;
    int all;
};

}  // namespace

void xSaveSignalDefinitions(FILE *file, int all)
{
    SaveContext context{file, all};
    xForEachEnvSignal(
        [](xSignalIdNode *signal, void *data) {
            auto *c = static_cast<SaveContext *>(data);
            if (!c->all && !signal->modified) return;
            out(c->file, std::string("clear-signal-definitions ") + signal->name + "\n");
            for (int i = 0; signal->signalDefs && signal->signalDefs[i]; i++) {
                // The values in the command layout: each after a blank.
                std::string line = std::string("define-signal ") + signal->name + " ";
                eachParameter(signal, [&](xVarIdNode *p, int) {
                    // The value is read at the parameter's offset inside the stored signal. For
                    // signal S with values 1 and 2 the line is "define-signal S 1 2 ", with a
                    // blank after the last value too.
                    line += std::string(xValueToText(xDataAt(signal->signalDefs[i], p->offset), p->typeNode)) + " ";
                });
                out(c->file, line + "\n");
            }
        },
        &context);
}
