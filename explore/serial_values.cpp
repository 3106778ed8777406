/*
 * Turns single values into the words of a state, so that values equal in content give equal words
 * wherever their heap parts lie. xHashCopyValue picks the route: data without pointers is copied
 * raw, the rest is walked by type in hashCopyTyped. Collections whose order carries no meaning are
 * folded together with XOR through the state buffers. Which route applies is remembered per node
 * in caches that depend on whether PIds are ignored, and xComputeHoldsPointers must empty them
 * when their answers may have changed. All routines write at the shared cursor xSerialPos.
 */
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "explore/instcopy.h"
#include "explore/serial.h"
#include "explore/serial_writer.h"
#include "explore/state.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/writer.h"

// A small table in front of the maps. Nodes with the same index evict each other, so a slot counts
// only when its node matches the one asked for.
xPointerSlot xPointerSlots[2][xPointerSlotCount];

namespace {

// One map for each PId mode: a sort containing a PId is plain data in one mode and needs the value
// writer in the other, so the answers cannot share a map.
std::unordered_map<IdNode *, char> &pointerCache(int ignored)
{
    static std::unordered_map<IdNode *, char> caches[2];
    return caches[ignored ? 1 : 0];
}

inline xPointerSlot &fastSlot(int ignored, IdNode *node)
{
    return xPointerSlots[ignored ? 1 : 0][xPointerSlotIndex(node)];
}

int32_t sizeOf(IdNode *sortNode) { return static_cast<xSortIdNode *>(sortNode)->sortSize; }

// Start of a region where element images are XORed over each other. Its end is the current write
// position, so nothing else may be written until the last element is in.
struct Combined {
    unsigned char *start;
};

Combined beginCombined()
{
    // Padding first makes the region begin on a word boundary, as the XOR goes word by word.
    xSerialPad();
    return {xSerialPos};
}

// Writes one element into a spare buffer, then XORs it over the region; the part beyond the
// region's end is appended, as if the region went on with zeros. With 5, 9 in the region and an
// element 3, 4, 7 the result is 6, 13, 7. The result is the same in whatever order elements come.
template <class WriteElement>
void combineElement(Combined &area, WriteElement write)
{
    // The writer has one global cursor, so it is saved and redirected. Elements may hold
    // collections themselves; each level restores its own cursor and gives its buffer back, so
    // these calls nest.
    unsigned char *savedBase = xSerialBase, *savedPos = xSerialPos, *savedLimit = xSerialLimit;
    unsigned char *aux = GetStateBuff();
    xSerialStart(aux);
    write();
    size_t length = (size_t)(xSerialPos - aux);
    xSerialBase = savedBase;
    xSerialPos = savedPos;
    xSerialLimit = savedLimit;
    size_t have = (size_t)(xSerialPos - area.start);
    size_t common = length < have ? length : have;
    for (size_t i = 0; i + 4 <= common; i += 4) {
        uint32_t a, b;
        memcpy(&a, area.start + i, 4);
        memcpy(&b, aux + i, 4);
        a ^= b;
        memcpy(area.start + i, &a, 4);
    }
    if (length > have) xSerialBytes(aux + have, length - have);
    ReleaseStateBuff();
}

void hashCopyTyped(void *value, SortTypeInfo *type);

void writeElementOfType(void *value, SortTypeInfo *type)
{
    hashCopyTyped(value, type);
    xSerialPad();
}

// An empty collection writes nothing. The first element goes straight into the region, the later
// ones are folded over it.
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
            if (bag) xSerialWord((uint32_t)count);
            writeElementOfType(element, type->elementType);
            first = 0;
        } else {
            combineElement(area, [&] {
                if (bag) xSerialWord((uint32_t)count);
                writeElementOfType(element, type->elementType);
            });
        }
    }
    // XOR alone loses the size of a bag: counts 2 and 3 give 1, and so do 4 and 5. The sums 5 and
    // 9 tell them apart.
    if (bag) xSerialWord((uint32_t)sum);
}


// Nonzero means that the bytes of a value must not be copied raw. Reference classes answer at once
// without looking at what they refer to, which also ends the recursion for types that refer to
// themselves.
int typeHoldsPointers(SortTypeInfo *type)
{
    if (!type) return 0;
    type = xRootTypeInfo(type);
    switch (type->typeClass) {
    case xCharstring_Type: case xIA5String_Type: case xNumericString_Type:
    case xPrintableString_Type: case xVisibleString_Type: case xBit_string_Type:
    case xOctet_string_Type: case xObject_identifier_Type: case xGArray_Type:
    case xString_Type: case xGPowerSet_Type: case xBag_Type: case xRef_Type:
    case xOwn_Type: case xORef_Type:
        return 1;
    case xPid_Type:
        // A PId is compared as plain bytes, except while PIds are ignored; then it has to go
        // through the value writer.
        return xPIdsIgnored();
    case xArray_Type: case xCarray_Type:
        return typeHoldsPointers(static_cast<xArrayTypeInfo *>(type)->elementType);
    case xLString_Type:
        return typeHoldsPointers(static_cast<xLStringTypeInfo *>(type)->elementType);
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset && typeHoldsPointers(t->components[i].compType))
                return 1;
        return 0;
    }
    case xUnion_Type: case xUnionC_Type: case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (typeHoldsPointers(t->components[i].compType)) return 1;
        return 0;
    }
    case xUserdef_Type:
        return (type->flags & xFreeFlag) != 0;
    default:
        return 0;
    }
}

void hashCopyTyped(void *value, SortTypeInfo *type);

void writeGArray(void *value, xGArrayTypeInfo *type)
{
    auto *garray = static_cast<xGArrayValue *>(value);
    char *defaultValue = static_cast<char *>(value) + type->defaultOffset;
    if (!garray->first && !type->valueType) return;
    Combined area = beginCombined();
    hashCopyTyped(defaultValue, type->valueType);
    for (xListElement *e = garray->first; e; e = e->next) {
        char *entry = reinterpret_cast<char *>(e);
        // An entry that holds the default value means the same as no entry. With default 0, the
        // entries 1:0 and 2:7 write the same words as 2:7 alone.
        if (xGenericEqual(entry + type->valueOffset, defaultValue, type->valueType)) continue;
        combineElement(area, [&] {
            hashCopyTyped(entry + type->indexOffset, type->indexType);
            hashCopyTyped(entry + type->valueOffset, type->valueType);
            xSerialPad();
        });
    }
}

void hashCopyTyped(void *value, SortTypeInfo *given)
{
    if (!given) return;
    SortTypeInfo *type = xRootTypeInfo(given);
    int typeClass = type->typeClass;
    if (typeClass == xRef_Type || typeClass == xOwn_Type || typeClass == xORef_Type) {
        void *target = *static_cast<void **>(value);
        // Only the outermost pointer is followed: a pointer met inside its target writes nothing,
        // so cyclic structures end. A null pointer writes nothing either.
        if (!xInsidePointerValue && target) {
            xInsidePointerValue = 1;
            hashCopyTyped(target, static_cast<xRefTypeInfo *>(type)->refType);
            xInsidePointerValue = 0;
        }
        return;
    }
    if (!typeHoldsPointers(type)) {
        xSerialBytes(value, (size_t)given->sortSize);
        xSerialPad();
        return;
    }
    if (xIsCharstringClass(typeClass)) {
        const char *text = *static_cast<char **>(value);
        // The first character of the stored string is replaced by a fixed "a", so strings
        // differing only there write the same words. A null pointer and an empty string both give
        // just "a" and padding.
        xSerialBytes("a", 1);
        if (text && text[0]) xSerialBytes(text + 1, strlen(text + 1));
        xSerialPad();
        return;
    }
    switch (typeClass) {
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        int32_t size = t->elementType->sortSize;
        for (int32_t i = 0; i < t->length; i++) hashCopyTyped(static_cast<char *>(value) + i * size, t->elementType);
        return;
    }
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset)
                hashCopyTyped(static_cast<char *>(value) + t->components[i].offset, t->components[i].compType);
        return;
    }
    case xUnion_Type:
    case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        // The tag is written before the component, and only the component it selects follows, so
        // leftovers of another one do not count. A tag out of range writes the tag alone.
        int32_t tag = xGetTag(t->tagSize, value);
        if (t->tagType)
            hashCopyTyped(value, t->tagType);
        else {
            xSerialBytes(value, (size_t)t->tagSize);
            xSerialPad();
        }
        if (tag >= 0 && tag < t->noOfComponents)
            hashCopyTyped(static_cast<char *>(value) + t->componentOffset, t->components[tag].compType);
        return;
    }
    case xGPowerSet_Type:
    case xBag_Type:
        writeListCollection(value, static_cast<xListTypeInfo *>(type), typeClass == xBag_Type);
        return;
    case xString_Type: {
        auto *t = static_cast<xListTypeInfo *>(type);
        // Unlike the sets and bags above, a string keeps its element order, so elements are
        // written one after another.
        for (xListElement *e = static_cast<xListValue *>(value)->first; e; e = e->next)
            hashCopyTyped(reinterpret_cast<char *>(e) + t->valueOffset, t->elementType);
        return;
    }
    case xGArray_Type:
        writeGArray(value, static_cast<xGArrayTypeInfo *>(type));
        return;
    default: {
        // Classes without a case of their own are written as their text, without the terminating
        // zero. A PId gets here only while PIds are ignored.
        const char *text = xValueToTextOfType(value, given);
        xSerialBytes(text, strlen(text));
        xSerialPad();
        return;
    }
    }
}


}  // namespace

// Looks in the fast slot, then in the map, and only then walks the type. A null sort holds no
// pointers.
int xContainPointers(IdNode *sortNode)
{
    if (!sortNode) return 0;
    int ignored = xPIdsIgnored();
    xPointerSlot &slot = fastSlot(ignored, sortNode);
    if (slot.node == sortNode) return slot.value;
    auto &cache = pointerCache(ignored);
    auto it = cache.find(sortNode);
    if (it != cache.end()) {
        slot = {sortNode, it->second};
        return it->second;
    }
    xSortIdNode *root = xSerialRootSort(sortNode);
    int result;
    if (root == &xPidSortNode)
        result = xPIdsIgnored();
    else
        result = root ? typeHoldsPointers(root->typeInfo) : 0;
    cache[sortNode] = (char)result;
    slot = {sortNode, result};
    return result;
}

namespace {

struct PtrScan {
    int found;
    int frame;
};

// Called for each variable; found is only ever set, so one variable that needs the value writer
// decides for the whole node.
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

// Shares slots and maps with xContainPointers, which is possible because both are keyed by node
// address. Kinds not listed are taken as sorts and passed on to it.
int xNodeHoldsPointers(IdNode *node)
{
    int ignored = xPIdsIgnored();
    xPointerSlot &slot = fastSlot(ignored, node);
    if (slot.node == node) return slot.value;
    auto &cache = pointerCache(ignored);
    auto it = cache.find(node);
    if (it != cache.end()) {
        slot = {node, it->second};
        return it->second;
    }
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
    // The scan asks about the sorts of the variables and may have put one of them in this slot, so
    // the slot is filled after it.
    fastSlot(ignored, node) = {node, c.found};
    return c.found;
}

// Only drops the answers; each is worked out again when next asked for. A zeroed slot has a null
// node and so matches no real one.
void xComputeHoldsPointers()
{
    pointerCache(0).clear();
    pointerCache(1).clear();
    memset(xPointerSlots, 0, sizeof xPointerSlots);
    xClearSerialPlans();
}

void xHashCopyValue(void *value, IdNode *sortNode)
{
    xSerialValueWrites++;
    xSortIdNode *root = xSerialRootSort(sortNode);
    // Both raw cases copy as many bytes as the sort given says, not its root sort.
    if (root == &xPidSortNode && !xPIdsIgnored()) {
        xSerialBytes(value, (size_t)sizeOf(sortNode));
        xSerialPad();
        return;
    }
    if (!root || !root->typeInfo) {
        xSerialBytes(value, (size_t)sizeOf(sortNode));
        xSerialPad();
        return;
    }
    hashCopyTyped(value, static_cast<xSortIdNode *>(sortNode)->typeInfo ? static_cast<xSortIdNode *>(sortNode)->typeInfo
                                                                        : root->typeInfo);
}

// Folds the areas together so that their order in the list does not matter. No areas write
// nothing.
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
            xSerialPad();
            first = 0;
        } else {
            combineElement(area, [&] {
                xHashCopyValue(entry->area, ref);
                xSerialPad();
            });
        }
    }
    // The count includes areas skipped for want of a sort, so they still leave a trace in the
    // words.
    xSerialWord((uint32_t)n);
}
