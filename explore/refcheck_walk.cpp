/*
 * Searches the stored state for pointers to a given memory area and can put into words who holds
 * one. The walkers go through instances, signals, procedure frames, services and allocated areas
 * and hand a visitor the values whose type can hold references. A visitor that returns nonzero
 * ends the whole walk, and each level passes that result up. The holder record travels by value,
 * so what one level fills in reaches the levels below it but not its siblings. Two visitors use
 * the walkers: one notes the sort of the first match, the other writes a description.
 */
#include <cstring>
#include <vector>

#include "explore/instcopy.h"
#include "explore/refcheck.h"
#include "explore/refcheck_internal.h"
#include "kernel/trace_upcalls.h"

namespace {

// The value type of the sort comes first and the variable's own typeInfo is the fallback. Both can
// be null, so callers test the result.
SortTypeInfo *typeOfVar(xVarIdNode *var)
{
    SortTypeInfo *t = xValueTypeOfSort(var->typeNode);
    return t ? t : var->typeInfo;
}

// The iteration callback returns nothing and so cannot stop early. Gathering the variables in a
// vector first lets the loops over it end at the first hit.
void collectVar(xVarIdNode *var, void *context) { static_cast<std::vector<xVarIdNode *> *>(context)->push_back(var); }

// One variable can give two visits with the same type: its value at offset, then the exported
// value at offsetExp. An offsetExp of 0 means there is no second place to look.
int visitVar(xVarIdNode *var, char *record, xRefHolder holder, xRefValueVisitor visit, void *context)
{
    SortTypeInfo *type = typeOfVar(var);
    if (!type || !xTypeHoldsRefs(type)) return 0;
    holder.var = var;
    holder.kind = xHolderVariable;
    if (visit(holder, record + var->offset, type, context)) return 1;
    if (!var->offsetExp) return 0;
    holder.kind = xHolderExported;
    return visit(holder, record + var->offsetExp, type, context);
}

// The offsets count from the start of record, so record must be the block that the variable list
// describes. With frame 0 the IN/OUT test is off and the whole list is visited.
int visitVars(const std::vector<xVarIdNode *> &vars, void *record, int frame, xRefHolder holder,
              xRefValueVisitor visit, void *context)
{
    for (xVarIdNode *var : vars) {
        // IN/OUT parameters of a frame are addresses into the caller.
        if (frame && var->kind == xFormalParEC && var->isINOUT) continue;
        if (visitVar(var, static_cast<char *>(record), holder, visit, context)) return 1;
    }
    return 0;
}

// For signals held by an instance, a service or a frame. Timer, channel and trace signals bypass
// this function, since it would overwrite the kind that tells them apart.
int walkHeld(SignalRecord *signal, xRefHolder holder, xRefValueVisitor visit, void *context)
{
    holder.kind = xHolderSignal;
    return signal && xWalkSignalValues(signal, holder, visit, context);
}

int walkService(ServiceInstance *service, xRefHolder holder, xRefValueVisitor visit, void *context)
{
    holder.service = service->serviceNode;
    if (walkHeld(service->heldSignal, holder, visit, context)) return 1;
    std::vector<xVarIdNode *> vars;
    xForEachServiceVar(service->serviceNode, collectVar, &vars);
    if (visitVars(vars, service, 0, holder, visit, context)) return 1;
    return xWalkFrameValues(service->activePrd, holder, visit, context);
}

// The holder starts empty for each signal and gets only the kind, as these signals are not reached
// through an instance.
int visitSignalList(SignalRecord **list, int32_t kind, xRefValueVisitor visit, void *context)
{
    int n = xListLength(reinterpret_cast<PtrList>(list));
    for (int i = 0; i < n; i++) {
        xRefHolder holder{};
        holder.kind = kind;
        if (xWalkSignalValues(list[i], holder, visit, context)) return 1;
    }
    return 0;
}

}  // namespace

IdNode *xEntrySortOfType(xRefTypeInfo *type) { return xPointerRootSort(type->sortNode); }

// Leaves holder.kind as the caller set it, which lets one walk serve held, queued and traced
// signals. A null signal, or one without a signalNode, counts as holding nothing and gives 0.
int xWalkSignalValues(SignalRecord *signal, xRefHolder holder, xRefValueVisitor visit, void *context)
{
    if (!signal || !signal->signalNode) return 0;
    std::vector<xVarIdNode *> params;
    xForEachSignalParam(signal->signalNode, collectVar, &params);
    holder.signal = signal->signalNode;
    for (xVarIdNode *param : params) {
        SortTypeInfo *type = typeOfVar(param);
        if (!type || !xTypeHoldsRefs(type)) continue;
        holder.var = param;
        if (visit(holder, reinterpret_cast<char *>(signal) + param->offset, type, context)) return 1;
    }
    return 0;
}

// Starts at the given frame and follows callingFrame outwards until null, so the innermost holder
// is met first. A null frame gives 0.
int xWalkFrameValues(ProcedureFrame *frame, xRefHolder holder, xRefValueVisitor visit, void *context)
{
    for (ProcedureFrame *f = frame; f; f = f->callingFrame) {
        holder.procedure = f->procedureNode;
        if (walkHeld(f->heldSignal, holder, visit, context)) return 1;
        std::vector<xVarIdNode *> vars;
        xForEachProcedureVar(f->procedureNode, collectVar, &vars);
        if (visitVars(vars, f, 1, holder, visit, context)) return 1;
    }
    return 0;
}

// The order of the steps decides which holder is met first when several refer to the same area:
// signals, then variables, then procedure frames, then services.
int xWalkInstanceValues(ProcessInstance *instance, xRefValueVisitor visit, void *context)
{
    xRefHolder holder{};
    holder.instance = instance;
    SignalRecord *consumed = instance->signal;
    // A current signal whose links.next is set is passed over here; the port loop below visits it
    // if it is in the port, which avoids a second visit.
    if (consumed && !consumed->links.next && walkHeld(consumed, holder, visit, context)) return 1;
    for (SignalRecord *s = xPortFirst(instance); s; s = xPortNext(instance, s))
        if (walkHeld(s, holder, visit, context)) return 1;
    if (walkHeld(instance->heldSignal, holder, visit, context)) return 1;
    std::vector<xVarIdNode *> vars;
    xForEachProcessVar(instance->processNode, collectVar, &vars);
    if (visitVars(vars, instance, 0, holder, visit, context)) return 1;
    if (xWalkFrameValues(instance->activePrd, holder, visit, context)) return 1;
    for (ServiceInstance *s = instance->services; s; s = s->next)
        if (walkService(s, holder, visit, context)) return 1;
    return 0;
}

// Entries without a block or without a known value type are skipped.
int xWalkAreaValues(SystemState *state, xRefValueVisitor visit, void *context)
{
    int n = xListLength(reinterpret_cast<PtrList>(state->areas));
    for (int i = 0; i < n; i++) {
        UserArea *entry = state->areas[i];
        // The entry's sort is that of the reference. The block must be read with the type of the
        // sort referred to, and that sort is also the one a description names.
        IdNode *ref = xReferencedSortOf(entry->sort);
        SortTypeInfo *type = ref ? xValueTypeOfSort(ref) : nullptr;
        if (!entry->area || !type) continue;
        xRefHolder holder{};
        holder.kind = xHolderArea;
        holder.areaSort = ref;
        if (visit(holder, entry->area, type, context)) return 1;
    }
    return 0;
}

// Allocated areas come last, so a variable or signal that refers to an area is met before a
// reference from inside another area.
int xWalkStateValues(SystemState *state, xRefValueVisitor visit, void *context)
{
    int n = xInstanceCount(state);
    // Index 0 is not visited: with n = 3 the walk covers instances 1 and 2.
    for (int i = 1; i < n; i++)
        if (xWalkInstanceValues(state->instances[i], visit, context)) return 1;
    if (visitSignalList(state->timers, xHolderTimer, visit, context)) return 1;
    if (state->channelQueues)
        for (int c = 0; c < xChannelCount; c++) {
            ChannelQueue *q = state->channelQueues[c];
            if (q && visitSignalList(q->signals, xHolderChannel, visit, context)) return 1;
        }
    for (TraceEvent **e = xTransitionEvents; e && *e; e++) {
        SignalRecord *s = (*e)->signalShare;
        // A signal with a share count of 2 or more is passed over, so the trace is named as holder
        // only for a signal with a lower count.
        if (!s || s->shareCount >= 2) continue;
        xRefHolder holder{};
        holder.kind = xHolderTrace;
        if (xWalkSignalValues(s, holder, visit, context)) return 1;
    }
    return xWalkAreaValues(state, visit, context);
}

// ---- finding ----

namespace {

struct FindContext {
    void *area;
    IdNode *sort;
    int found;
};

int findInValue(void *value, SortTypeInfo *type, FindContext *c)
{
    auto slot = [c](void **p, xRefTypeInfo *pointerType) {
        // A null area must not match, or the first null pointer slot would count as a hit. The
        // comparison is exact: a pointer into the middle of the area is no match.
        if (!c->area || *p != c->area) return 0;
        c->sort = xEntrySortOfType(pointerType);
        c->found = 1;
        return 1;
    };
    return xForEachPointerSlot(value, type, slot, "xFindRefInValue");
}

int findVisitor(const xRefHolder &, void *value, SortTypeInfo *type, void *context)
{
    return findInValue(value, type, static_cast<FindContext *>(context));
}

}  // namespace

// Looks at this one value only, without a walk. Null means that no slot matched, which is also the
// result for a null area.
IdNode *xFindRefInValue(SystemState *, void *value, IdNode *sortNode, void *area)
{
    FindContext c{area, nullptr, 0};
    findInValue(value, xValueTypeOfSort(sortNode), &c);
    return c.sort;
}

// Gives the sort for the first match in walk order, or null when there is none.
IdNode *xFindRefInState(SystemState *state, void *area)
{
    FindContext c{area, nullptr, 0};
    if (state && area) xWalkStateValues(state, findVisitor, &c);
    return c.sort;
}

IdNode *xFindRefInInstance(SystemState *, ProcessInstance *instance, void *area)
{
    FindContext c{area, nullptr, 0};
    if (instance && area) xWalkInstanceValues(instance, findVisitor, &c);
    return c.sort;
}

// Only area is tested here, because the signal walk itself accepts a null signal.
IdNode *xFindRefInSignal(SystemState *, SignalRecord *signal, void *area)
{
    FindContext c{area, nullptr, 0};
    if (area) xWalkSignalValues(signal, xRefHolder{}, findVisitor, &c);
    return c.sort;
}

IdNode *xFindRefInFrames(SystemState *, ProcedureFrame *frame, void *area)
{
    FindContext c{area, nullptr, 0};
    if (area) xWalkFrameValues(frame, xRefHolder{}, findVisitor, &c);
    return c.sort;
}

// Finds references stored inside allocated areas only; variables and signals do not count.
IdNode *xFindRefInAreas(SystemState *state, void *area)
{
    FindContext c{area, nullptr, 0};
    if (state && area) xWalkAreaValues(state, findVisitor, &c);
    return c.sort;
}

// ---- describing ----

namespace {

// start is the length of the text on entry. Everything before it belongs to the caller and is kept
// when a description is replaced.
struct DescribeContext {
    void *area;
    TextBuffer text;
    uint32_t start;
    IdNode *holder;
    int synthesized;   // the text names a synthesized variable, and the search goes on
};

const char *nameOf(const IdNode *n) { return n && n->name ? n->name : ""; }

// Cuts the text back to start before writing. With start 10 and an earlier description that
// brought the length to 40, the next one begins at 10 again instead of being appended.
void describe(const xRefHolder &h, DescribeContext *c)
{
    TextBuffer t = c->text;
    (*t)->length = c->start;
    const char *process = h.instance ? nameOf(h.instance->processNode) : "";
    switch (h.kind) {
    case xHolderTimer:
        xTextBufferPrintf(t, "Signal %s in timer queue", nameOf(h.signal));
        return;
    case xHolderChannel:
        xTextBufferPrintf(t, "Signal %s in channel queue", nameOf(h.signal));
        return;
    case xHolderTrace:
        xTextBufferPrintf(t, "Signal %s in xTraceList", nameOf(h.signal));
        return;
    case xHolderArea:
        xTextBufferPrintf(t, "Reference from %s in dynamically allocated memory", nameOf(h.areaSort));
        return;
    default:
        break;
    }
    const char *what = h.kind == xHolderSignal ? "Signal" : h.kind == xHolderExported ? "Exported variable" : "Variable";
    const char *name = h.kind == xHolderSignal ? nameOf(h.signal) : nameOf(h.var);
    xTextBufferPrintf(t, "%s %s in process %s", what, name, process);
    if (h.service) xTextBufferPrintf(t, " in service %s", nameOf(h.service));
    if (h.procedure) xTextBufferPrintf(t, " in procedure %s", nameOf(h.procedure));
}

// Returning 0 after a match on a synthesized variable keeps the walk going. Any later match
// replaces text and holder; without one, the last synthesized variable stays named.
int describeVisitor(const xRefHolder &h, void *value, SortTypeInfo *type, void *context)
{
    auto *c = static_cast<DescribeContext *>(context);
    FindContext f{c->area, nullptr, 0};
    if (!findInValue(value, type, &f)) return 0;
    describe(h, c);
    int variable = h.kind == xHolderVariable || h.kind == xHolderExported;
    c->holder = variable ? h.var : nullptr;
    // A synthesized variable is named only when nothing else holds the area.
    c->synthesized = variable && h.var->kind == xSyntVariableEC;
    return !c->synthesized;
}

}  // namespace

// Returns the variable, or null when a signal or an area holds the reference. Null therefore does
// not mean that nothing was found; in that case the text is left as it was.
IdNode *xDescribeRefHolder(SystemState *state, void *area, TextBuffer text)
{
    DescribeContext c{area, text, xTextBufferLength(text), nullptr, 0};
    if (state && area) xWalkStateValues(state, describeVisitor, &c);
    return c.holder;
}
