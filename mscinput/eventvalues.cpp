/*
 * Turns one signal output of an MSC into the list of concrete signals to try. collect gathers one
 * candidate list per parameter into a shared Candidates, and xMSCComputeEventTestValues then
 * combines those lists and stores the resulting records in the event. A parameter without
 * candidates ends the work with the event's list still unset.
 */
#include "mscinput/eventvalues.h"

#include <algorithm>
#include <string>
#include <vector>

#include "explore/combine.h"
#include "explore/options.h"
#include "explore/testvalues.h"
#include "kernel/deferred.h"
#include "kernel/instance.h"
#include "kernel/signal.h"

namespace {

// The candidates of each parameter in order; failed when one has none.
struct Candidates {
    MSCEvent *event;
    std::vector<xValuePart> parts;
    int open = 0;     // once a parameter is open, every later one is
    int failed = 0;
};

void collect(xVarIdNode *parameter, void *context)
{
    auto *c = static_cast<Candidates *>(context);
    if (c->failed)
        return;
    MSCEvent *e = c->event;
    // Each success adds one part, so the size of parts is the index of the current parameter.
    int j = static_cast<int>(c->parts.size());
    if (!e->presence || j >= xListLength(e->presence))
        c->open = 1;
    IdNode *sort = parameter->typeNode;
    PtrList candidates = nullptr;
    if (!c->open && reinterpret_cast<intptr_t>(e->presence[j]) == 1) {
        // The value written in the MSC becomes a null-ended list of one, copied because the parts
        // are freed afterwards.
        void *given[2] = {xDataAt(e->signal, parameter->offset), nullptr};
        candidates = xCopyTestValueList(given, sort);
    } else {
        candidates = xParameterCandidates(parameter);
    }
    if (!candidates) {
        if (xWarnsWithoutTestValues(sort))
            xAddDeferredWarning((std::string("Unable to compute test values for signal ") + e->signal->signalNode->name +
                                 " parameter " + std::to_string(j + 1) + ".")
                                    .c_str());
        c->failed = 1;
        return;
    }
    c->parts.push_back({sort, parameter->offset, candidates});
}

}  // namespace

void xMSCComputeEventTestValues(MSCEvent *e)
{
    if (e->testValues)
        return;
    xSignalIdNode *signal = e->signal->signalNode;
    Candidates c = {e, {}};
    xForEachSignalParam(signal, collect, &c);
    if (c.failed) {
        xFreeValueParts(c.parts);
        return;
    }
    SignalRecord *work = xGetSignal(signal, xNullPId, xNullPId);
    // Without parameters the record itself becomes the list entry, so it must not be released
    // here.
    if (c.parts.empty()) {
        xListAppend(xAsList(&e->testValues), work);
        return;
    }
    // Above the limit a sample of half the limit is sent, repeats and all.
    int32_t limit = xMaxSignalDefinitions;
    // A limit of 100 gives a sample of 50, and std::max keeps a limit of 1 from giving 0.
    xCombineValueParts(reinterpret_cast<char *>(work), c.parts, 10000, limit, std::max(1, limit / 2),
                       [&] { xListAppend(xAsList(&e->testValues), xCopySignal(work)); });
    xReleaseSignal(&work);
    xFreeValueParts(c.parts);
}
