// Values made of several parts: struct and array test values and signal
// definitions, combined as explore/combine.h does.
#include <string>
#include <vector>

#include "explore/combine.h"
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

void warn(const std::string &text) { xAddDeferredWarning(text.c_str()); }

// Own values win over computed ones. Either way the caller gets a list of its own, to be freed
// with xFreeTestValueList, or null when there are no candidates.
PtrList candidatesOf(void *own, IdNode *sort)
{
    if (!xListIsEmpty(static_cast<PtrList>(own))) return xCopyTestValueList(own, sort);
    return xComputeTestValues(sort);
}

// The composite values of a struct or an array, as new blocks.
PtrList composeValues(IdNode *sortNode, std::vector<xValuePart> &parts, int64_t cap)
{
    auto *s = static_cast<xSortIdNode *>(sortNode);
    uint32_t size = static_cast<uint32_t>(s->sortSize > 0 ? s->sortSize : 1);
    // One working value that the combinations are written into. Each is copied to a block of its
    // own, because the next one overwrites the scratch.
    char *scratch = static_cast<char *>(xAllocBlock(size));
    PtrList values = nullptr;
    xCombineValueParts(scratch, parts, cap, xMaxTestValues, xMaxTestValues, [&] {
        void *value = xAllocBlock(size);
        xCopyValue(scratch, value, sortNode);
        xListAppend(&values, value);
    });
    xReleaseValue(scratch, sortNode);
    xFreeBlock(reinterpret_cast<void **>(&scratch), size);
    // The parts are used up here, on behalf of the callers: after composeValues they must neither
    // free nor read the candidate lists.
    xFreeValueParts(parts);
    return values;
}

}  // namespace

// Each part owns its list. xFreeTestValueList nulls the pointer, so a second call on the same
// parts finds nothing to free.
void xFreeValueParts(std::vector<xValuePart> &parts)
{
    for (xValuePart &p : parts)
        if (p.candidates) xFreeTestValueList(&p.candidates, p.sort);
}

// The product of the list lengths, 1 for no parts and 0 once a list is empty. It stops as soon as
// the cap is passed, so a result above the cap means only "too many": lengths 3, 4 and 5 with cap
// 10 return 12, not 60. Stopping early also keeps the product from growing without bound.
int64_t xCountCombinations(const std::vector<xValuePart> &parts, int64_t cap)
{
    int64_t n = 1;
    for (const xValuePart &p : parts) {
        n *= xListLength(p.candidates);
        if (n > cap) return n;
    }
    return n;
}

PtrList xParameterCandidates(xVarIdNode *parameter)
{
    IdNode *sort = parameter->typeNode;
    if (!xListIsEmpty(static_cast<PtrList>(parameter->testValues)))
        return xCopyTestValueList(parameter->testValues, sort);
    // A parameter without a sort yields null, which xComputeSignalDefinitions treats as having no
    // candidates.
    return sort ? candidatesOf(static_cast<xSortIdNode *>(sort)->testValues, sort) : nullptr;
}

int xWarnsWithoutTestValues(IdNode *sort) { return !sort || sort->parent != &xPredefinedPackage; }

PtrList xComputeStructTestValues(IdNode *sortNode)
{
    auto *s = static_cast<xSortIdNode *>(sortNode);
    if (s->sortClass != xStruct_Sort || !s->typeInfo) return nullptr;
    auto *type = static_cast<xStructTypeInfo *>(s->typeInfo);
    std::vector<xValuePart> parts;
    for (int i = 0; i < type->noOfComponents; i++) {
        const xStructComponent &c = type->components[i];
        // A bit field carries this marker in place of an offset at which a candidate could be
        // written, so the whole struct is given up.
        if (c.offset == xBitFieldOffset) {
            warn(std::string("Unable to compute test values for struct ") + sortNode->name + " field " + c.name +
                 " since bitfield.");
            xFreeValueParts(parts);
            return nullptr;
        }
        IdNode *sort = c.compType ? c.compType->sortNode : nullptr;
        PtrList candidates = sort ? candidatesOf(static_cast<xSortIdNode *>(sort)->testValues, sort) : nullptr;
        // A struct value needs every component, so one component without candidates leaves the
        // struct with none. The lists gathered so far must be freed on this way out.
        if (!candidates) {
            warn(std::string("Unable to compute test values for struct ") + sortNode->name + " field " + c.name +
                 ".");
            xFreeValueParts(parts);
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
    std::vector<xValuePart> parts;
    // elementType cannot be null here, since candidates are only found through it.
    int32_t step = type->elementType->sortSize;
    // Each element is a part of its own at i * step: length 3 and step 4 give offsets 0, 4 and 8,
    // and two candidates per element make 2 * 2 * 2 = 8 combinations. Element 0 takes the original
    // list and the others take copies, because xFreeValueParts frees the list of each part
    // separately.
    for (int32_t i = 0; i < type->length; i++)
        parts.push_back({element, i * step, i == 0 ? candidates : xCopyTestValueList(candidates, element)});
    return composeValues(sortNode, parts, 100000);
}

void xComputeSignalDefinitions(xSignalIdNode *signal)
{
    // Existing definitions are kept, so a rebuild has to clear them first. This also makes a
    // second visit to a signal found on two routes harmless.
    if (!signal || !xListIsEmpty(reinterpret_cast<PtrList>(signal->signalDefs))) return;
    signal->modified = 0;
    std::vector<xValuePart> parts;
    int number = 0;
    for (IdNode *c = signal->first; c; c = c->suc) {
        if (c->kind != xSignalParEC) continue;
        // Counts parameters from 1, leaving out other children, for use in the warning.
        number++;
        auto *par = static_cast<xVarIdNode *>(c);
        IdNode *sort = par->typeNode;
        PtrList candidates = xParameterCandidates(par);
        // One parameter without candidates leaves the signal with no definitions, even when the
        // gap is not warned of here.
        if (!candidates) {
            if (xWarnsWithoutTestValues(sort))
                warn(std::string("Unable to compute test values for signal ") + signal->name + " parameter " +
                     std::to_string(number) + ".");
            xFreeValueParts(parts);
            return;
        }
        parts.push_back({sort, par->offset, candidates});
    }
    SignalRecord *templ = xGetSignal(signal, xNullPId, xEnvPId);
    // A signal without parameters has exactly one definition, the template itself. The list takes
    // it over, so it must not be released here.
    if (parts.empty()) {
        xListAppend(xAsList(&signal->signalDefs), templ);
        return;
    }
    // Parameter offsets count from the start of the signal record, so the template serves as the
    // scratch value. The list receives copies, which is why the template is released afterwards.
    xCombineValueParts(reinterpret_cast<char *>(templ), parts, 10000, xMaxSignalDefinitions, xMaxSignalDefinitions,
                       [&] { xListAppend(xAsList(&signal->signalDefs), xCopySignal(templ)); });
    xReleaseSignal(&templ);
    xFreeValueParts(parts);
}
