#include "explore/serial.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "explore/instcopy.h"
#include "explore/options.h"
#include "explore/state.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/exitprog.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/upcalls.h"
#include "kernel/writer.h"
#include "mscinput/msc.h"

int32_t xMaxStateSize = 100000;
unsigned char *xStateBuffer = nullptr;
unsigned char *xStateBufferPos = nullptr;
int32_t xLargestStateSize = 0;
int32_t xSmallestStateSize = 999999;
int32_t xInsidePointerValue = 0;

namespace {

struct StateBuffNode {
    StateBuffNode *next;
    unsigned char *buffer;
};
StateBuffNode *xStateBuffStackBottom = nullptr;
StateBuffNode *currentstatebuffstack = nullptr;

// The buffer being written: the main buffer or an auxiliary one.
unsigned char *wBase = nullptr;
unsigned char *wPos = nullptr;

[[noreturn]] void tooBig()
{
    char text[120];
    snprintf(text, sizeof text, "TOO BIG SYSTEM STATE:\nState size exceeded %d\n", xMaxStateSize);
    xPrintString(text);
    xPrintString("Use define-max-state-size command to change the allowed max system state size.\n");
    xExitProgram(1);
}

// Every write is checked before it is made: the position never passes the
// maximum size less the final word.
inline void reserve(size_t n)
{
    if ((long)(wPos - wBase) + (long)n > (long)xMaxStateSize - 4) tooBig();
}

inline void putWord(uint32_t w)
{
    reserve(4);
    memcpy(wPos, &w, 4);
    wPos += 4;
}

inline void putBytes(const void *p, size_t n)
{
    reserve(n);
    memcpy(wPos, p, n);
    wPos += n;
}

inline void pad4()
{
    size_t fill = (size_t)(-(wPos - wBase)) & 3;
    if (fill) {
        reserve(fill);
        memset(wPos, 0, fill);
        wPos += fill;
    }
}

xSortIdNode *rootSort(IdNode *sortNode)
{
    IdNode *n = xSkipInherits(sortNode);
    while (n && (n->kind == xSortEC || n->kind == xSyntypeEC)) {
        auto *s = static_cast<xSortIdNode *>(n);
        if ((n->kind == xSyntypeEC || s->sortClass == xInherits_Sort) && s->parentSort)
            n = s->parentSort;
        else
            break;
    }
    return static_cast<xSortIdNode *>(n);
}

int isPIdSort(IdNode *sortNode) { return rootSort(sortNode) == &xPidSortNode; }

std::unordered_map<IdNode *, char> &pointerCache(int ignored)
{
    static std::unordered_map<IdNode *, char> caches[2];
    return caches[ignored ? 1 : 0];
}

int32_t sizeOf(IdNode *sortNode) { return static_cast<xSortIdNode *>(sortNode)->sortSize; }

void writeComponent(void *value, IdNode *sortNode)
{
    if ((xPIdsIgnored() && isPIdSort(sortNode)) || xContainPointers(sortNode))
        xHashCopyValue(value, sortNode);
    else
        putBytes(value, (size_t)sizeOf(sortNode));
}

struct ParamWrite {
    SignalRecord *signal;
};

void writeParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<ParamWrite *>(context);
    writeComponent(xDataAt(c->signal, param->offset), param->typeNode);
}

void writeSignalItem(SignalRecord *signal)
{
    putWord((uint32_t)signal->receiver);
    putWord((uint32_t)signal->sender);
    xSignalIdNode *node = signal->signalNode;
    putWord((uint32_t)node->nodeNumber);
    int32_t header = node->kind == xTimerEC ? xTimerHeaderSize : xSignalHeaderSize;
    if (node->varSize <= header) return;
    if (xNodeHoldsPointers(node)) {
        ParamWrite c{signal};
        xForEachSignalParam(node, writeParam, &c);
    } else {
        putBytes(xDataAt(signal, header), (size_t)(node->varSize - header));
    }
    pad4();
}

struct VarWrite {
    char *data;
    int honourSkip;
    int frame;
};

void writeVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<VarWrite *>(context);
    if (var->kind == xSyntVariableEC) return;
    if (c->frame && var->kind == xFormalParEC && var->isINOUT) return;
    if (!(c->honourSkip && var->skip)) writeComponent(c->data + var->offset, var->typeNode);
    if (var->offsetExp) writeComponent(c->data + var->offsetExp, var->typeNode);
}

void writeFrames(ProcedureFrame *frame)
{
    for (; frame; frame = frame->callingFrame) {
        xPrdIdNode *node = frame->procedureNode;
        putWord((uint32_t)node->nodeNumber);
        putWord((uint32_t)frame->restartSymbol);
        putWord((uint32_t)frame->state);
        if (frame->heldSignal) writeSignalItem(frame->heldSignal);
        if (node->varSize > xFrameHeaderSize) {
            if (xNodeHoldsPointers(node)) {
                VarWrite c{reinterpret_cast<char *>(frame), 0, 1};
                xForEachProcedureVar(node, writeVar, &c);
            } else {
                putBytes(xDataAt(frame, xFrameHeaderSize), (size_t)(node->varSize - xFrameHeaderSize));
            }
        }
        pad4();
    }
}

void writeServices(ProcessInstance *inst)
{
    for (ServiceInstance *srv = inst->services; srv; srv = srv->next) {
        xSrvIdNode *node = srv->serviceNode;
        putWord((uint32_t)node->nodeNumber);
        putWord((uint32_t)srv->restartSymbol);
        putWord((uint32_t)srv->state);
        if (srv->heldSignal) writeSignalItem(srv->heldSignal);
        if (node->varSize > xServiceHeaderSize) {
            if (xNodeHoldsPointers(node)) {
                VarWrite c{reinterpret_cast<char *>(srv), 0, 0};
                xForEachServiceVar(node, writeVar, &c);
            } else {
                putBytes(xDataAt(srv, xServiceHeaderSize), (size_t)(node->varSize - xServiceHeaderSize));
            }
        }
        pad4();
        writeFrames(srv->activePrd);
    }
}

void writeInstance(ProcessInstance *inst)
{
    xPrsIdNode *node = inst->processNode;
    putWord((uint32_t)node->nodeNumber);
    putWord((uint32_t)inst->restartSymbol);
    putWord((uint32_t)inst->state);
    if (!node->skipParent) putWord((uint32_t)inst->parent);
    if (!node->skipOffspring) putWord((uint32_t)inst->offspring);
    if (!node->skipSender) putWord((uint32_t)inst->sender);
    for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) writeSignalItem(s);
    if (inst->signal) writeSignalItem(inst->signal);
    if (inst->heldSignal) writeSignalItem(inst->heldSignal);
    if (node->varSize > xInstanceHeaderSize) {
        VarWrite c{reinterpret_cast<char *>(inst), 1, 0};
        xForEachProcessVar(node, writeVar, &c);
        pad4();
    }
    writeFrames(inst->activePrd);
    if (inst->activeSrv) writeServices(inst);
}

// XOR combination of the elements of an unordered collection.
struct Combined {
    unsigned char *start;
};

Combined beginCombined()
{
    pad4();
    return {wPos};
}

template <class WriteElement>
void combineElement(Combined &area, WriteElement write)
{
    unsigned char *savedBase = wBase, *savedPos = wPos;
    unsigned char *aux = GetStateBuff();
    wBase = wPos = aux;
    write();
    size_t length = (size_t)(wPos - aux);
    wBase = savedBase;
    wPos = savedPos;
    size_t have = (size_t)(wPos - area.start);
    size_t common = length < have ? length : have;
    for (size_t i = 0; i + 4 <= common; i += 4) {
        uint32_t a, b;
        memcpy(&a, area.start + i, 4);
        memcpy(&b, aux + i, 4);
        a ^= b;
        memcpy(area.start + i, &a, 4);
    }
    if (length > have) putBytes(aux + have, length - have);
    ReleaseStateBuff();
}

void writeElementOfType(void *value, SortTypeInfo *type)
{
    if (type->sortNode)
        xHashCopyValue(value, type->sortNode);
    else
        putBytes(value, (size_t)type->sortSize);
    pad4();
}

void writeListCollection(void *value, xListTypeInfo *type, int bag)
{
    auto *list = static_cast<xListValue *>(value);
    if (!list->first) return;
    Combined area = beginCombined();
    int32_t sum = 0;
    int first = 1;
    for (xListElement *e = list->first; e; e = e->next) {
        void *element = reinterpret_cast<char *>(e) + type->valueOffset;
        int32_t count = bag ? xBagOf(e)->count : 0;
        sum += count;
        if (first) {
            if (bag) putWord((uint32_t)count);
            writeElementOfType(element, type->elementType);
            first = 0;
        } else {
            combineElement(area, [&] {
                if (bag) putWord((uint32_t)count);
                writeElementOfType(element, type->elementType);
            });
        }
    }
    if (bag) putWord((uint32_t)sum);
}

}  // namespace

unsigned char *GetStateBuff()
{
    StateBuffNode *node;
    if (!currentstatebuffstack) {
        if (!xStateBuffStackBottom) {
            xStateBuffStackBottom = static_cast<StateBuffNode *>(xCalloc(1, sizeof(StateBuffNode)));
            xStateBuffStackBottom->buffer = static_cast<unsigned char *>(xMalloc((size_t)xMaxStateSize));
        }
        node = xStateBuffStackBottom;
    } else {
        if (!currentstatebuffstack->next) {
            StateBuffNode *fresh = static_cast<StateBuffNode *>(xCalloc(1, sizeof(StateBuffNode)));
            fresh->buffer = static_cast<unsigned char *>(xMalloc((size_t)xMaxStateSize));
            currentstatebuffstack->next = fresh;
        }
        node = currentstatebuffstack->next;
    }
    currentstatebuffstack = node;
    return node->buffer;
}

void ReleaseStateBuff()
{
    if (currentstatebuffstack == xStateBuffStackBottom) {
        currentstatebuffstack = nullptr;
        return;
    }
    for (StateBuffNode *n = xStateBuffStackBottom; n; n = n->next)
        if (n->next == currentstatebuffstack) {
            currentstatebuffstack = n;
            return;
        }
    xInternalError("ReleaseStateBuff: currentstatebuffstack not in stack");
}

void ReleaseAllStateBuffs()
{
    if (currentstatebuffstack) xInternalError("ReleaseAllStateBuffs: currentstatebuffstack != NULL");
    while (xStateBuffStackBottom) {
        StateBuffNode *next = xStateBuffStackBottom->next;
        xFree(xStateBuffStackBottom->buffer);
        xFree(xStateBuffStackBottom);
        xStateBuffStackBottom = next;
    }
    currentstatebuffstack = nullptr;
}

void xInitStateBuffer()
{
    if (!xStateBuffer) xStateBuffer = static_cast<unsigned char *>(xMalloc((size_t)xMaxStateSize));
    xStateBufferPos = xStateBuffer;
}

void xSetMaxStateSize(int32_t size)
{
    xFree(xStateBuffer);
    xStateBuffer = nullptr;
    ReleaseAllStateBuffs();
    xMaxStateSize = size;
    xInitStateBuffer();
}

int xContainPointers(IdNode *sortNode)
{
    if (!sortNode) return 0;
    auto &cache = pointerCache(xPIdsIgnored());
    auto it = cache.find(sortNode);
    if (it != cache.end()) return it->second;
    xSortIdNode *root = rootSort(sortNode);
    int result = 0;
    if (root == &xPidSortNode) {
        result = xPIdsIgnored();
    } else if (root && root->typeInfo) {
        SortTypeInfo *type = xRootTypeInfo(root->typeInfo);
        switch (type->typeClass) {
        case xCharstring_Type: case xIA5String_Type: case xNumericString_Type:
        case xPrintableString_Type: case xVisibleString_Type: case xBit_string_Type:
        case xOctet_string_Type: case xObject_identifier_Type: case xGArray_Type:
        case xString_Type: case xGPowerSet_Type: case xBag_Type: case xRef_Type:
        case xOwn_Type: case xORef_Type:
            result = 1;
            break;
        case xArray_Type: case xCarray_Type: {
            auto *a = static_cast<xArrayTypeInfo *>(type);
            result = a->elementType && a->elementType->sortNode && xContainPointers(a->elementType->sortNode);
            break;
        }
        case xStruct_Type: case xUnion_Type: case xChoice_Type:
            for (IdNode *n = root->first; n && !result; n = n->suc)
                if ((n->kind == xVariableEC || n->kind == xSyntVariableEC) &&
                    xContainPointers(static_cast<xVarIdNode *>(n)->typeNode))
                    result = 1;
            break;
        case xUserdef_Type:
            result = (type->flags & xFreeFlag) != 0;
            break;
        default:
            break;
        }
    }
    cache[sortNode] = (char)result;
    return result;
}

namespace {

struct PtrScan {
    int found;
    int frame;
};

void scanVarPointers(xVarIdNode *var, void *context)
{
    auto *c = static_cast<PtrScan *>(context);
    if (c->frame && var->kind == xFormalParEC && var->isINOUT) return;
    if (var->kind == xFormalParEC && var->isINOUT) {
        c->found = 1;  // an address: never copied raw
        return;
    }
    if (xContainPointers(var->typeNode)) c->found = 1;
}

void scanParamPointers(xVarIdNode *param, void *context)
{
    if (xContainPointers(param->typeNode)) static_cast<PtrScan *>(context)->found = 1;
}

}  // namespace

int xNodeHoldsPointers(IdNode *node)
{
    auto &cache = pointerCache(xPIdsIgnored());
    auto it = cache.find(node);
    if (it != cache.end()) return it->second;
    PtrScan c{0, 0};
    switch (node->kind) {
    case xSignalEC: case xTimerEC: case xStartUpSignalEC: case xRPCSignalEC:
        xForEachSignalParam(static_cast<xSignalIdNode *>(node), scanParamPointers, &c);
        break;
    case xProcessEC: case xProcessTypeEC:
        xForEachProcessVar(static_cast<xPrsIdNode *>(node), scanVarPointers, &c);
        break;
    case xProcedureEC: case xOperatorEC:
        xForEachProcedureVar(static_cast<xPrdIdNode *>(node), scanVarPointers, &c);
        break;
    case xServiceEC: case xServiceTypeEC:
        xForEachServiceVar(static_cast<xSrvIdNode *>(node), scanVarPointers, &c);
        break;
    default:
        return xContainPointers(node);
    }
    cache[node] = (char)c.found;
    return c.found;
}

void xComputeHoldsPointers()
{
    pointerCache(0).clear();
    pointerCache(1).clear();
}

void xHashCopyValue(void *value, IdNode *sortNode)
{
    xSortIdNode *root = rootSort(sortNode);
    if (root && (root->sortClass == xRef_Sort || root->sortClass == xOwn_Sort || root->sortClass == xORef_Sort)) {
        void *target = *static_cast<void **>(value);
        if (!xInsidePointerValue && target) {
            xInsidePointerValue = 1;
            xHashCopyValue(target, root->parentSort);
            xInsidePointerValue = 0;
        }
        return;
    }
    int pidIgnored = root == &xPidSortNode && xPIdsIgnored();
    if (!pidIgnored && !xContainPointers(root)) {
        putBytes(value, (size_t)sizeOf(sortNode));
        pad4();
        return;
    }
    SortTypeInfo *type = root->typeInfo ? xRootTypeInfo(root->typeInfo) : nullptr;
    int typeClass = type ? type->typeClass : 0;
    if (type && xIsCharstringClass(typeClass)) {
        const char *text = *static_cast<char **>(value);
        putBytes("a", 1);
        if (text && text[0]) putBytes(text + 1, strlen(text + 1));
        pad4();
        return;
    }
    switch (typeClass) {
    case xStruct_Type:
        for (IdNode *n = root->first; n; n = n->suc)
            if (n->kind == xVariableEC || n->kind == xSyntVariableEC) {
                auto *field = static_cast<xVarIdNode *>(n);
                xHashCopyValue(static_cast<char *>(value) + field->offset, field->typeNode);
            }
        return;
    case xGPowerSet_Type:
    case xBag_Type:
        writeListCollection(value, static_cast<xListTypeInfo *>(type), typeClass == xBag_Type);
        return;
    case xString_Type: {
        auto *t = static_cast<xListTypeInfo *>(type);
        for (xListElement *e = static_cast<xListValue *>(value)->first; e; e = e->next)
            writeElementOfType(reinterpret_cast<char *>(e) + t->valueOffset, t->elementType);
        return;
    }
    default:
        break;
    }
    const char *text = xValueToText(value, sortNode);
    putBytes(text, strlen(text));
    pad4();
}

void xHashCopyUserAreas(SystemState *state)
{
    int n = xListLength(reinterpret_cast<PtrList>(state->areas));
    if (n == 0) return;
    Combined area = beginCombined();
    int first = 1;
    for (int i = 0; i < n; i++) {
        UserArea *entry = state->areas[i];
        IdNode *ref = entry->sort ? static_cast<xSortIdNode *>(entry->sort)->parentSort : nullptr;
        if (!ref) continue;
        if (first) {
            xHashCopyValue(entry->area, ref);
            pad4();
            first = 0;
        } else {
            combineElement(area, [&] {
                xHashCopyValue(entry->area, ref);
                pad4();
            });
        }
    }
    putWord((uint32_t)n);
}

void xSerializeSystemState(SystemState *state)
{
    if (!xStateBuffer) xInitStateBuffer();
    wBase = wPos = xStateBuffer;
    if (state->msc) xMSCSerializeState(state->msc);
    int n = xInstanceCount(state);
    for (int i = 1; i < n; i++) writeInstance(state->instances[i]);
    if (!xSchedulingAll)
        for (PId *p = state->readyList; p && *p; p++) putWord((uint32_t)*p);
    putWord(0xAAAA);
    int t = xListLength(reinterpret_cast<PtrList>(state->timers));
    for (int i = 0; i < t; i++) {
        SignalRecord *timer = state->timers[i];
        writeSignalItem(timer);
        xHashCopyValue(xTimerExpiry(timer), &xTimeSortNode);
    }
    for (int c = 0; c < xChannelCount; c++) {
        if (!xChannelQueueOn(c)) continue;
        ChannelQueue *q = state->channelQueues ? state->channelQueues[c] : nullptr;
        for (SignalRecord **s = q ? q->signals : nullptr; s && *s; s++) writeSignalItem(*s);
        putWord(0xBBBB);
    }
    if (state->areas) xHashCopyUserAreas(state);
    memset(wPos, 0, 4);
    xStateBufferPos = wPos;
    int32_t size = (int32_t)(wPos - xStateBuffer);
    if (size > xLargestStateSize) xLargestStateSize = size;
    if (size < xSmallestStateSize) xSmallestStateSize = size;
}

void xStatePutWord(uint32_t word) { putWord(word); }

void xHashWords(const uint32_t *words, int count, uint32_t *hash1, uint32_t *hash2)
{
    uint32_t h1 = 0xFFFFFFFFu, h2 = 0xFFFFFFFFu;
    for (int i = 0, j = count - 1; i < count; i++, j--) {
        h2 = ((h2 & 0x80000000u) ? (h2 ^ 0x88888EEFu) : h2) << 1 ^ words[i];
        h1 = ((h1 & 0x80000000u) ? (h1 ^ 0x88888EEFu) : h1) << 1 ^ words[j];
    }
    *hash1 = h1;
    *hash2 = h2;
}

void xHashStateWords(uint32_t *hash1, uint32_t *hash2)
{
    int count = (int)((xStateBufferPos - xStateBuffer) / 4);
    xHashWords(reinterpret_cast<const uint32_t *>(xStateBuffer), count, hash1, hash2);
}

void xHashSystemState(SystemState *state, uint32_t *hash1, uint32_t *hash2)
{
    xSerializeSystemState(state);
    xHashStateWords(hash1, hash2);
}
