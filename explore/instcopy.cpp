#include "explore/instcopy.h"

#include <cstring>
#include <strings.h>
#include <vector>

#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/upcalls.h"

namespace {

int isVarKind(int32_t kind)
{
    return kind == xVariableEC || kind == xFormalParEC || kind == xSyntVariableEC;
}

void visitChildren(IdNode *node, xVarVisitor visit, void *context)
{
    for (IdNode *n = node->first; n; n = n->suc)
        if (isVarKind(n->kind)) visit(static_cast<xVarIdNode *>(n), context);
}

struct DataPair {
    char *from;
    char *to;
};

void copyVar(xVarIdNode *var, void *context)
{
    auto *d = static_cast<DataPair *>(context);
    if (var->kind == xFormalParEC && var->isINOUT) return;  // a bare address, copied with the record
    xCopyValue(d->from + var->offset, d->to + var->offset, var->typeNode);
    if (var->offsetExp) xCopyValue(d->from + var->offsetExp, d->to + var->offsetExp, var->typeNode);
}

int isOwnSort(IdNode *sort)
{
    IdNode *root = xSkipInherits(sort);
    return root && (root->kind == xSortEC || root->kind == xSyntypeEC) &&
           static_cast<xSortIdNode *>(root)->sortClass == xOwn_Sort;
}

struct ReleaseContext {
    char *data;
    int keepOwnParams;   // the parameter of an operator named "copy"
};

void releaseInstanceVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<ReleaseContext *>(context);
    if (var->kind == xSyntVariableEC && isOwnSort(var->typeNode)) return;
    xReleaseValue(c->data + var->offset, var->typeNode);
    if (var->offsetExp) xReleaseValue(c->data + var->offsetExp, var->typeNode);
}

void releaseFrameVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<ReleaseContext *>(context);
    if (var->kind == xFormalParEC) {
        if (var->isINOUT) return;
        if (c->keepOwnParams && isOwnSort(var->typeNode)) return;
    }
    xReleaseValue(c->data + var->offset, var->typeNode);
}

SignalRecord *copyHeld(SignalRecord *signal) { return signal ? xCopySignal(signal) : nullptr; }

// A port signal's copy, as xCopySignal makes it, and its release, as
// xReleaseSignal does it: inline for plain parameters, since every instance
// copied on write and freed again copies and releases its port.
SignalRecord *copyPortSignal(SignalRecord *signal)
{
    xSignalIdNode *node = signal->signalNode;
    if (node->hasDynamicData) return xCopySignal(signal);
    auto *copy = static_cast<SignalRecord *>(xAllocBlockCopy(signal, (uint32_t)node->varSize));
    copy->shareCount = 1;
    return copy;
}

void releasePortSignal(SignalRecord *signal)
{
    xSignalIdNode *node = signal->signalNode;
    if (xPortSignalFreedAtOnce(signal))
        xFreeBlock(reinterpret_cast<void **>(&signal), (uint32_t)node->varSize);
    else
        xReleaseSignal(&signal);
}

void appendBack(SignalLinks *head, SignalRecord *signal)
{
    SignalLinks *l = &signal->links;
    l->next = head->next;
    l->prev = head;
    head->next->prev = l;
    head->next = l;
}

int32_t frameSize(ProcedureFrame *frame) { return frame->procedureNode->varSize; }

// Where an IN/OUT address may point: outer frames, their held signals, the
// owner record and the owner's held signal.
struct Area {
    char *oldBase;
    char *newBase;
    int32_t size;
};

char *redirect(char *address, const Area *areas, int count)
{
    for (int i = 0; i < count; i++)
        if (areas[i].oldBase && address >= areas[i].oldBase && address < areas[i].oldBase + areas[i].size)
            return areas[i].newBase + (address - areas[i].oldBase);
    return nullptr;
}

struct InOutContext {
    char *frameData;
    const Area *areas;
    int count;
};

void redirectInOut(xVarIdNode *var, void *context)
{
    if (var->kind != xFormalParEC || !var->isINOUT) return;
    auto *c = static_cast<InOutContext *>(context);
    char **slot = reinterpret_cast<char **>(c->frameData + var->offset);
    char *target = redirect(*slot, c->areas, c->count);
    if (target)
        *slot = target;
    else
        xInternalError("xCopyPrd: IN/OUT parameter without matching referenced data area\n");
}

void addSignalArea(Area *area, SignalRecord *oldSignal, SignalRecord *newSignal)
{
    area->oldBase = reinterpret_cast<char *>(oldSignal);
    area->newBase = reinterpret_cast<char *>(newSignal);
    area->size = oldSignal ? oldSignal->signalNode->varSize : 0;
}

// Copies the frame chain starting at first; owner* describe the record that
// holds it (instance or service) in its old and new form.
ProcedureFrame *copyChain(ProcedureFrame *first, char *ownerOld, char *ownerNew, int32_t ownerSize,
                          SignalRecord *heldOld, SignalRecord *heldNew)
{
    int n = 0;
    for (ProcedureFrame *f = first; f; f = f->callingFrame) n++;
    if (n == 0) return nullptr;
    std::vector<ProcedureFrame *> oldFrames((size_t)n), newFrames((size_t)n);
    int k = 0;
    for (ProcedureFrame *f = first; f; f = f->callingFrame) {
        oldFrames[k] = f;
        newFrames[k] = xCopyProcedureFrame(f);
        if (k > 0) newFrames[k - 1]->callingFrame = newFrames[k];
        k++;
    }
    newFrames[n - 1]->callingFrame = nullptr;
    for (k = 0; k < n; k++) {
        ProcedureFrame *target = oldFrames[k]->staticLink;
        if (!oldFrames[k]->callingFrame || !target) continue;
        for (int j = k + 1; j < n; j++)
            if (oldFrames[j] == target) { newFrames[k]->staticLink = newFrames[j]; break; }
    }
    std::vector<Area> storage((size_t)(2 * n + 2));
    Area *areas = storage.data();
    for (k = 0; k < n; k++) {
        int count = 0;
        for (int j = k + 1; j < n; j++) {
            areas[count++] = {reinterpret_cast<char *>(oldFrames[j]), reinterpret_cast<char *>(newFrames[j]),
                              frameSize(oldFrames[j])};
            addSignalArea(&areas[count++], oldFrames[j]->heldSignal, newFrames[j]->heldSignal);
        }
        areas[count++] = {ownerOld, ownerNew, ownerSize};
        addSignalArea(&areas[count++], heldOld, heldNew);
        InOutContext c{reinterpret_cast<char *>(newFrames[k]), areas, count};
        for (xPrdIdNode *p = oldFrames[k]->procedureNode; p; p = p->super) visitChildren(p, redirectInOut, &c);
    }
    return newFrames[0];
}

void freeFrames(ProcedureFrame *frame)
{
    while (frame) {
        ProcedureFrame *caller = frame->callingFrame;
        xReleaseSignal(&frame->heldSignal);
        xPrdIdNode *node = frame->procedureNode;
        ReleaseContext c{reinterpret_cast<char *>(frame),
                         node->kind == xOperatorEC && node->name && strcasecmp(node->name, "copy") == 0};
        for (xPrdIdNode *p = node; p; p = p->super) visitChildren(p, releaseFrameVar, &c);
        xFreeBlock(reinterpret_cast<void **>(&frame), (uint32_t)node->varSize);
        frame = caller;
    }
}

void freeService(ServiceInstance *service)
{
    ProcessInstance *owner = service->owner;
    if (owner) {
        ServiceInstance **p = &owner->services;
        while (*p && *p != service) p = &(*p)->next;
        if (*p) *p = service->next;
    }
    xReleaseSignal(&service->heldSignal);
    ReleaseContext c{reinterpret_cast<char *>(service), 0};
    for (xSrvIdNode *s = service->serviceNode; s; s = s->super) visitChildren(s, releaseInstanceVar, &c);
    freeFrames(service->activePrd);
    uint32_t size = (uint32_t)service->serviceNode->varSize;
    xFreeBlock(reinterpret_cast<void **>(&service), size);
}

}  // namespace

void xForEachProcessVar(xPrsIdNode *processNode, xVarVisitor visit, void *context)
{
    for (xPrsIdNode *p = processNode; p; p = p->super) visitChildren(p, visit, context);
}

void xForEachProcedureVar(xPrdIdNode *procedureNode, xVarVisitor visit, void *context)
{
    for (xPrdIdNode *p = procedureNode; p; p = p->super) visitChildren(p, visit, context);
}

void xForEachServiceVar(xSrvIdNode *serviceNode, xVarVisitor visit, void *context)
{
    for (xSrvIdNode *s = serviceNode; s; s = s->super) visitChildren(s, visit, context);
}

// Always inline in the instance copy.
[[gnu::always_inline]] inline void copyPort(ProcessInstance *oldInstance, ProcessInstance *newInstance)
{
    SignalLinks *head = &newInstance->inputPort;
    head->next = head->prev = head;
    SignalRecord *selected = oldInstance->signal;
    // An internal step borrows the signal that it consumes at once.
    SignalRecord *selectedCopy = xLendNextSelected ? xLendSelected(oldInstance, newInstance) : nullptr;
    for (SignalRecord *s = xPortFirst(oldInstance); s; s = xPortNext(oldInstance, s)) {
        SignalRecord *c = copyPortSignal(s);
        appendBack(&newInstance->inputPort, c);
        if (s == selected) selectedCopy = c;
    }
    if (selected && !selectedCopy) selectedCopy = xCopySignal(selected);
    newInstance->signal = selectedCopy;
}

void xCopyInputPort(ProcessInstance *oldInstance, ProcessInstance *newInstance) { copyPort(oldInstance, newInstance); }

ProcedureFrame *xCopyProcedureFrame(ProcedureFrame *frame)
{
    xPrdIdNode *node = frame->procedureNode;
    auto *copy = static_cast<ProcedureFrame *>(xAllocBlock((uint32_t)node->varSize));
    memcpy(copy, frame, (size_t)node->varSize);
    copy->heldSignal = copyHeld(frame->heldSignal);
    if (node->hasDynamicData) {
        DataPair d{reinterpret_cast<char *>(frame), reinterpret_cast<char *>(copy)};
        xForEachProcedureVar(node, copyVar, &d);
    }
    return copy;
}

void xCopyPrd(ProcessInstance *oldInstance, ProcessInstance *newInstance)
{
    newInstance->activePrd =
        copyChain(oldInstance->activePrd, reinterpret_cast<char *>(oldInstance), reinterpret_cast<char *>(newInstance),
                  oldInstance->processNode->varSize, oldInstance->heldSignal, newInstance->heldSignal);
}

void xCopySrvPrd(ServiceInstance *oldService, ServiceInstance *newService)
{
    newService->activePrd =
        copyChain(oldService->activePrd, reinterpret_cast<char *>(oldService), reinterpret_cast<char *>(newService),
                  oldService->serviceNode->varSize, oldService->heldSignal, newService->heldSignal);
}

ServiceInstance *xCopyService(ServiceInstance *service)
{
    xSrvIdNode *node = service->serviceNode;
    auto *copy = static_cast<ServiceInstance *>(xAllocBlockCopy(service, (uint32_t)node->varSize));
    copy->heldSignal = copyHeld(service->heldSignal);
    xCopySrvPrd(service, copy);
    if (node->hasDynamicData) {
        DataPair d{reinterpret_cast<char *>(service), reinterpret_cast<char *>(copy)};
        xForEachServiceVar(node, copyVar, &d);
    }
    return copy;
}

void xCopyServiceList(ProcessInstance *oldInstance, ProcessInstance *newInstance)
{
    ServiceInstance **tail = &newInstance->services;
    newInstance->activeSrv = nullptr;
    for (ServiceInstance *s = oldInstance->services; s; s = s->next) {
        ServiceInstance *c = xCopyService(s);
        c->owner = newInstance;
        c->next = nullptr;
        *tail = c;
        tail = &c->next;
        if (s == oldInstance->activeSrv) newInstance->activeSrv = c;
    }
    *tail = nullptr;
}

namespace {

// What few records hold: a held signal, frames, services and variables with
// dynamic data. Out of line, so that the common copy saves no registers.
[[gnu::noinline]] void copyOwnedParts(ProcessInstance *instance, ProcessInstance *copy)
{
    copy->heldSignal = copyHeld(instance->heldSignal);
    if (instance->activePrd) xCopyPrd(instance, copy);
    if (instance->services || instance->activeSrv) xCopyServiceList(instance, copy);
    xPrsIdNode *node = instance->processNode;
    if (node->hasDynamicData) {
        DataPair d{reinterpret_cast<char *>(instance), reinterpret_cast<char *>(copy)};
        xForEachProcessVar(node, copyVar, &d);
    }
}

// Whether a record holds parts of its own besides its port, which its copy
// copies as well.
inline bool holdsOwnedParts(const ProcessInstance *instance)
{
    return xHoldsAny(instance->heldSignal, instance->activePrd, instance->services, instance->activeSrv) ||
           instance->processNode->hasDynamicData;
}

// What the record holds, copied into copy, which holds its bytes already.
[[gnu::always_inline]] inline void copyContents(ProcessInstance *instance, ProcessInstance *copy)
{
    copyPort(instance, copy);
    if (holdsOwnedParts(instance)) copyOwnedParts(instance, copy);
}

}  // namespace

ProcessInstance *xCopyInstance(ProcessInstance *instance)
{
    auto *copy =
        static_cast<ProcessInstance *>(xAllocBlockCopy(instance, (uint32_t)instance->processNode->varSize));
    copyContents(instance, copy);
    return copy;
}

namespace {

[[gnu::noinline]] ProcessInstance *ownContents(ProcessInstance *old, ProcessInstance *copy)
{
    copyContents(old, copy);
    return copy;
}

}  // namespace

ProcessInstance *xOwnInstance(ProcessInstance **slot)
{
    ProcessInstance *old = *slot;
    auto *copy = static_cast<ProcessInstance *>(xAllocBlockCopy(old, (uint32_t)old->processNode->varSize));
    // The shares first, so that the slot is not kept through the copy of
    // the rest; the old record keeps other holders.
    copy->shareCount = 1;
    old->shareCount--;
    *slot = copy;
    // Mostly a record with nothing else to copy and a port that is empty
    // (one that a signal is about to be delivered to) or holds the selected
    // signal alone (one that an internal step runs, and that borrows the
    // signal). The rest is out of line, so that these save few registers.
    SignalRecord *s = old->signal;
    if (!xPortHoldsAtMostSelected(old) || holdsOwnedParts(old)) return ownContents(old, copy);
    if (s) {
        s = xLendNextSelected ? xLendSelected(old, copy) : nullptr;
        if (!s) return ownContents(old, copy);
        copy->signal = s;
    } else if (xLendNextSelected) {
        xLendSelected(old, copy);
    }
    SignalLinks *head = &copy->inputPort;
    head->next = head->prev = head;
    return copy;
}

namespace {

// What few records hold: a held signal, variables with dynamic data,
// services and frames. Out of line, so that the common free saves no
// registers.
[[gnu::noinline]] void freeOwnedParts(ProcessInstance *inst)
{
    xPrsIdNode *node = inst->processNode;
    if (inst->heldSignal) xReleaseSignal(&inst->heldSignal);
    if (node->hasDynamicData) {
        ReleaseContext c{reinterpret_cast<char *>(inst), 0};
        xForEachProcessVar(node, releaseInstanceVar, &c);
    }
    while (inst->services) freeService(inst->services);
    if (inst->activePrd) {
        freeFrames(inst->activePrd);
        inst->activePrd = nullptr;
    }
}

}  // namespace

void xFreeInstance(ProcessInstance **instance)
{
    ProcessInstance *inst = *instance;
    if (!inst) return;
    *instance = nullptr;
    xFreeInstanceRecord(inst);
}

void xFreeInstanceRecord(ProcessInstance *inst)
{
    xPrsIdNode *node = inst->processNode;
    if (xFreesOwnedParts(inst)) freeOwnedParts(inst);
    if (SignalRecord *selected = inst->signal) {
        inst->signal = nullptr;
        releasePortSignal(xUnlinkSignal(selected));
    }
    // The port goes with the record, so its signals need not be relinked
    // one by one: each only loses its links, as a share kept elsewhere
    // must not point into the freed record.
    for (SignalRecord *s = xPortFirst(inst); s;) {
        SignalRecord *next = xPortNext(inst, s);
        s->links.next = s->links.prev = nullptr;
        releasePortSignal(s);
        s = next;
    }
    xFreeBlock(reinterpret_cast<void **>(&inst), (uint32_t)node->varSize);
}
