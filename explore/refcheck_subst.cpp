/*
 * Redirects pointers held in a copied state from the old state's areas and records to their
 * counterparts in the new one. The shared walks find the pointer slots, substValue picks those to
 * rewrite, and substPointer looks for the target first among the areas, then among instances,
 * frames, services and held signals. Old and new are paired by position, so both states must keep
 * these lists in the same order. A match in an area also sets its referenced flag, which
 * xCopyStateReferences reads at the end to report areas left unreferenced.
 */
#include <cstdint>
#include <cstdio>

#include "explore/refcheck.h"
#include "explore/refcheck_internal.h"
#include "kernel/reports.h"
#include "kernel/textbuf.h"
#include "kernel/trace_upcalls.h"

int32_t xRewriteRefValues = 1;

namespace {

// The range is half open: base 1000 with size 8 takes 1000 to 1007. A null base or size 0 matches
// nothing, which covers absent signals.
int inside(uintptr_t p, const void *base, int32_t size)
{
    auto b = reinterpret_cast<uintptr_t>(base);
    return base && p >= b && p < b + (uintptr_t)size;
}

// Maps p from a range of the old record to the same offset of the new one.
int mapRange(void **slot, const void *oldBase, void *newBase, int32_t size)
{
    auto p = reinterpret_cast<uintptr_t>(*slot);
    if (!newBase || !inside(p, oldBase, size)) return 0;
    *slot = static_cast<char *>(newBase) + (p - reinterpret_cast<uintptr_t>(oldBase));
    return 1;
}

int32_t signalSize(SignalRecord *s) { return s ? s->signalNode->varSize : 0; }

// Steps down both call chains together and stops at the shorter, so a frame is paired with the one
// at the same depth.
int mapFrames(void **slot, ProcedureFrame *from, ProcedureFrame *to)
{
    for (; from && to; from = from->callingFrame, to = to->callingFrame) {
        if (mapRange(slot, from, to, from->procedureNode->varSize)) return 1;
        if (mapRange(slot, from->heldSignal, to->heldSignal, signalSize(from->heldSignal))) return 1;
    }
    return 0;
}

int mapAreas(void **slot, SystemState *from, SystemState *to)
{
    int n = xListLength(reinterpret_cast<PtrList>(from->areas));
    int m = xListLength(reinterpret_cast<PtrList>(to->areas));
    auto p = reinterpret_cast<uintptr_t>(*slot);
    for (int i = 0; i < n; i++) {
        UserArea *e = from->areas[i];
        if (!e->area) continue;   // an emptied entry matches nothing
        IdNode *ref = xReferencedSortOf(e->sort);
        // Without a known referenced sort there is no size to test against, so only a pointer to
        // the very start of the area matches.
        int exact = *slot == e->area;
        if (!exact && !(ref && inside(p, e->area, static_cast<xSortIdNode *>(ref)->sortSize))) continue;
        UserArea *mine = i < m ? to->areas[i] : nullptr;
        if (mine && mine->area) {
            *slot = static_cast<char *>(mine->area) + (p - reinterpret_cast<uintptr_t>(e->area));
            // Set even when both states list the same area and the pointer does not change, since
            // the flag records use, not movement.
            mine->referenced = 1;
        }
        return 1;
    }
    return 0;
}

int mapInstances(void **slot, SystemState *from, SystemState *to)
{
    int n = xInstanceCount(from);
    if (xInstanceCount(to) < n) n = xInstanceCount(to);
    for (int i = 1; i < n; i++) {
        ProcessInstance *a = from->instances[i], *b = to->instances[i];
        if (mapFrames(slot, a->activePrd, b->activePrd)) return 1;
        if (mapRange(slot, a, b, a->processNode->varSize)) return 1;
        if (mapRange(slot, a->heldSignal, b->heldSignal, signalSize(a->heldSignal))) return 1;
        for (ServiceInstance *s = a->services, *t = b->services; s && t; s = s->next, t = t->next) {
            if (mapFrames(slot, s->activePrd, t->activePrd)) return 1;
            if (mapRange(slot, s, t, s->serviceNode->varSize)) return 1;
            if (mapRange(slot, s->heldSignal, t->heldSignal, signalSize(s->heldSignal))) return 1;
        }
    }
    return 0;
}

void substPointer(SystemState *oldState, SystemState *newState, void **slot)
{
    if (!*slot) return;
    // The old state is tried first. The second try maps the new state onto itself: it moves
    // nothing, but it accepts a pointer already rewritten and marks its area as referenced.
    if (mapAreas(slot, oldState, newState) || mapInstances(slot, oldState, newState)) return;
    // Rewritten already (a touch rewrote its ORef values before this pass).
    if (mapAreas(slot, newState, newState) || mapInstances(slot, newState, newState)) return;
    TextBuffer text = xTextBufferNew(200);
    xTextBufferPrintf(text, "%s", "Referenced data area not found:\n");
    IdNode *holder = xDescribeRefHolder(oldState, *slot, text);
    xTextBufferPrintf(text, "\n");
    xTextBufferTerminate(text);
    // A pointer held by a variable of kind xSyntVariableEC is passed over silently; one with no
    // holding variable, where the holder is null, is reported.
    if (!holder || holder->kind != xSyntVariableEC) xReportRefError(xTextBufferText(text));
    xTextBufferFree(&text);
}

struct SubstContext {
    SystemState *oldState;
    SystemState *newState;
};

void substValue(SubstContext *c, void *value, SortTypeInfo *type)
{
    // Own pointers are left alone here, and so are Ref pointers while xRewriteRefValues is 0. The
    // answer 0 keeps the walk going to the next slot.
    auto slot = [c](void **p, xRefTypeInfo *pointerType) {
        int32_t k = pointerType->typeClass;
        if (k == xORef_Type || (k == xRef_Type && xRewriteRefValues)) substPointer(c->oldState, c->newState, p);
        return 0;
    };
    xForEachPointerSlot(value, type, slot, "xSubstRefInValue");
}

int substVisitor(const xRefHolder &, void *value, SortTypeInfo *type, void *context)
{
    substValue(static_cast<SubstContext *>(context), value, type);
    return 0;
}

void substSignals(SubstContext *c, SignalRecord **list)
{
    int n = xListLength(reinterpret_cast<PtrList>(list));
    for (int i = 0; i < n; i++) xSubstRefInSignal(c->oldState, c->newState, list[i]);
}

}  // namespace

void xSubstRefInValue(SystemState *oldState, SystemState *newState, void *value, IdNode *sortNode)
{
    SubstContext c{oldState, newState};
    substValue(&c, value, xValueTypeOfSort(sortNode));
}

void xSubstRefInSignal(SystemState *oldState, SystemState *newState, SignalRecord *signal)
{
    SubstContext c{oldState, newState};
    xWalkSignalValues(signal, xRefHolder{}, substVisitor, &c);
}

void xSubstRefInFrames(SystemState *oldState, SystemState *newState, ProcedureFrame *frame)
{
    SubstContext c{oldState, newState};
    xWalkFrameValues(frame, xRefHolder{}, substVisitor, &c);
}

void xSubstRefInInstance(SystemState *oldState, SystemState *newState, ProcessInstance *instance)
{
    SubstContext c{oldState, newState};
    xWalkInstanceValues(instance, substVisitor, &c);
}

void xCopyStateReferences(SystemState *oldState, SystemState *newState)
{
    // All touching is finished before the rewriting pass, because that pass writes in place and
    // must reach the new state's own copies, not records shared with the old state. Each call
    // picks one target: an instance, a timer or a channel.
    int n = xInstanceCount(newState);
    for (int i = 1; i < n; i++) xTouchSystemState(newState, i, -1, -1);
    int t = xListLength(reinterpret_cast<PtrList>(newState->timers));
    for (int i = 0; i < t; i++) xTouchSystemState(newState, xUndefinedPId, i, -1);
    if (newState->channelQueues)
        for (int ch = 0; ch < xChannelCount; ch++) {
            ChannelQueue *q = newState->channelQueues[ch];
            if (q && !xListIsEmpty(reinterpret_cast<PtrList>(q->signals)))
                xTouchSystemState(newState, xUndefinedPId, -1, ch);
        }

    SubstContext c{oldState, newState};
    for (int i = 1; i < n; i++) xSubstRefInInstance(oldState, newState, newState->instances[i]);
    substSignals(&c, newState->timers);
    if (newState->channelQueues)
        for (int ch = 0; ch < xChannelCount; ch++)
            if (newState->channelQueues[ch]) substSignals(&c, newState->channelQueues[ch]->signals);
    // Signals with a share count of 2 or more are skipped, since a rewrite in place would also
    // show to the other holders.
    for (TraceEvent **e = xTransitionEvents; e && *e; e++)
        if ((*e)->signalShare && (*e)->signalShare->shareCount < 2)
            xSubstRefInSignal(oldState, newState, (*e)->signalShare);
    // A pointer inside one area can be the only reference to another, so this walk has to precede
    // the check below.
    xWalkAreaValues(newState, substVisitor, &c);

    int a = xListLength(reinterpret_cast<PtrList>(newState->areas));
    for (int i = 0; i < a; i++) {
        UserArea *entry = newState->areas[i];
        IdNode *ref = xReferencedSortOf(entry->sort);
        if (!entry->area || !ref || entry->referenced) continue;
        char text[300];
        snprintf(text, sizeof text, "No reference to dynamically allocated memory of sort: %s\n",
                 ref->name ? ref->name : "");
        xReportRefError(text);
    }
}
