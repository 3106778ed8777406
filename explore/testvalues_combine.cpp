// Values made of several parts: struct and array test values and signal
// definitions, every combination of the parts' candidates in odometer
// order, or a random draw when there are more than the limit.
#include <string>
#include <vector>

#include "explore/options.h"
#include "explore/testvalues.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/lists.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"
#include "kernel/upcalls.h"

namespace {

// One part of a composite value: where it goes and what it may hold.
struct Part {
    IdNode *sort;
    int32_t offset;
    PtrList candidates;
};

void warn(const std::string &text) { xAddDeferredWarning(text.c_str()); }

void freeParts(std::vector<Part> &parts)
{
    for (Part &p : parts)
        if (p.candidates) xFreeTestValueList(&p.candidates, p.sort);
}

void setPart(char *whole, const Part &p, int index)
{
    void *at = whole + p.offset;
    xReleaseValue(at, p.sort);
    xCopyValue(p.candidates[index], at, p.sort);
}

// The product of the counts, stopping once it passes the cap.
int64_t combinations(const std::vector<Part> &parts, int64_t cap)
{
    int64_t n = 1;
    for (const Part &p : parts) {
        n *= xListLength(p.candidates);
        if (n > cap) return n;
    }
    return n;
}

int randomIndex(int count)
{
    int r = xRandom();
    return (r ^ (r >> 8)) % count;
}

// Calls emit with the scratch whole filled for every combination (or for
// limit random ones); the last part changes fastest, and only the parts
// from the lowest changed one on are set again.
template <class Emit>
void combine(char *whole, std::vector<Part> &parts, int64_t cap, int32_t limit, Emit emit)
{
    if (combinations(parts, cap) > limit) {
        for (int32_t n = 0; n < limit; n++) {
            for (const Part &p : parts) setPart(whole, p, randomIndex(xListLength(p.candidates)));
            emit();
        }
        return;
    }
    std::vector<int> index(parts.size(), 0);
    size_t from = 0;
    for (;;) {
        for (size_t i = from; i < parts.size(); i++) setPart(whole, parts[i], index[i]);
        emit();
        size_t i = parts.size();
        while (i > 0) {
            i--;
            if (++index[i] < xListLength(parts[i].candidates)) break;
            index[i] = 0;
            if (i == 0) return;
        }
        if (parts.empty()) return;
        from = i;
    }
}

PtrList candidatesOf(void *own, IdNode *sort)
{
    if (!xListIsEmpty(static_cast<PtrList>(own))) return xCopyTestValueList(own, sort);
    return xComputeTestValues(sort);
}

// The composite values of a struct or an array, as new blocks.
PtrList composeValues(IdNode *sortNode, std::vector<Part> &parts, int64_t cap)
{
    auto *s = static_cast<xSortIdNode *>(sortNode);
    uint32_t size = static_cast<uint32_t>(s->sortSize > 0 ? s->sortSize : 1);
    char *scratch = static_cast<char *>(xAllocBlock(size));
    PtrList values = nullptr;
    combine(scratch, parts, cap, xMaxTestValues, [&] {
        void *value = xAllocBlock(size);
        xCopyValue(scratch, value, sortNode);
        xListAppend(&values, value);
    });
    xReleaseValue(scratch, sortNode);
    xFreeBlock(reinterpret_cast<void **>(&scratch), size);
    freeParts(parts);
    return values;
}

}  // namespace

PtrList xComputeStructTestValues(IdNode *sortNode)
{
    auto *s = static_cast<xSortIdNode *>(sortNode);
    if (s->sortClass != xStruct_Sort || !s->typeInfo) return nullptr;
    auto *type = static_cast<xStructTypeInfo *>(s->typeInfo);
    std::vector<Part> parts;
    for (int i = 0; i < type->noOfComponents; i++) {
        const xStructComponent &c = type->components[i];
        if (c.offset == xBitFieldOffset) {
            warn(std::string("Unable to compute test values for struct ") + sortNode->name + " field " + c.name +
                 " since bitfield.");
            freeParts(parts);
            return nullptr;
        }
        IdNode *sort = c.compType ? c.compType->sortNode : nullptr;
        PtrList candidates = sort ? candidatesOf(static_cast<xSortIdNode *>(sort)->testValues, sort) : nullptr;
        if (!candidates) {
            warn(std::string("Unable to compute test values for struct ") + sortNode->name + " field " + c.name +
                 ".");
            freeParts(parts);
            return nullptr;
        }
        parts.push_back({sort, c.offset, candidates});
    }
    return composeValues(sortNode, parts, 10000);
}

PtrList xComputeArrayTestValues(IdNode *sortNode)
{
    auto *s = static_cast<xSortIdNode *>(sortNode);
    if ((s->sortClass != xArray_Sort && s->sortClass != xCarray_Sort) || !s->typeInfo) {
        xInternalError("xComputeArrayTestValues: Non array parameter.\n");
        return nullptr;
    }
    auto *type = static_cast<xArrayTypeInfo *>(s->typeInfo);
    if (type->length <= 0) {
        xInternalError("xComputeArrayTestValues: Unknown index type.\n");
        return nullptr;
    }
    IdNode *element = type->elementType ? type->elementType->sortNode : nullptr;
    PtrList candidates = element ? candidatesOf(static_cast<xSortIdNode *>(element)->testValues, element) : nullptr;
    if (!candidates) {
        warn(std::string("Unable to compute test values for array ") + sortNode->name + ".");
        return nullptr;
    }
    std::vector<Part> parts;
    int32_t step = type->elementType->sortSize;
    for (int32_t i = 0; i < type->length; i++)
        parts.push_back({element, i * step, i == 0 ? candidates : xCopyTestValueList(candidates, element)});
    return composeValues(sortNode, parts, 100000);
}

void xComputeSignalDefinitions(xSignalIdNode *signal)
{
    if (!signal || !xListIsEmpty(reinterpret_cast<PtrList>(signal->signalDefs))) return;
    signal->modified = 0;
    std::vector<Part> parts;
    int number = 0;
    for (IdNode *c = signal->first; c; c = c->suc) {
        if (c->kind != xSignalParEC) continue;
        number++;
        auto *par = static_cast<xVarIdNode *>(c);
        IdNode *sort = par->typeNode;
        PtrList candidates = nullptr;
        if (!xListIsEmpty(static_cast<PtrList>(par->testValues)))
            candidates = xCopyTestValueList(par->testValues, sort);
        else if (sort)
            candidates = candidatesOf(static_cast<xSortIdNode *>(sort)->testValues, sort);
        if (!candidates) {
            if (!sort || sort->parent != &xPredefinedPackage)
                warn(std::string("Unable to compute test values for signal ") + signal->name + " parameter " +
                     std::to_string(number) + ".");
            freeParts(parts);
            return;
        }
        parts.push_back({sort, par->offset, candidates});
    }
    SignalRecord *templ = xGetSignal(signal, xNullPId, xEnvPId);
    if (parts.empty()) {
        xListAppend(xAsList(&signal->signalDefs), templ);
        return;
    }
    combine(reinterpret_cast<char *>(templ), parts, 10000, xMaxSignalDefinitions,
            [&] { xListAppend(xAsList(&signal->signalDefs), xCopySignal(templ)); });
    xReleaseSignal(&templ);
    freeParts(parts);
}
