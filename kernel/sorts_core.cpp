// Predefined type information and the small helpers of the value operations.
#include <cstddef>
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/sorts_internal.h"

// The values fill SortTypeInfo by position, so this order must match the order of its fields.
#define PREDEF(cls, flags, size, name, node) \
    {cls, flags, static_cast<int32_t>(size), nullptr, name, &xPredefinedPackage, &node}

// Sorts that own data need all three flags together. Without them xGenericEqual and xGenericAssign
// treat the value as plain bytes, which for a string would compare and share pointers, and
// containers would skip it when freeing.
constexpr int32_t xDynamic = xFreeFlag | xEqualFlag | xAssignFlag;

SortTypeInfo xIntegerTypeInfo = PREDEF(xInteger_Type, 0, sizeof(int32_t), "Integer", xIntegerSortNode);
SortTypeInfo xRealTypeInfo = PREDEF(xReal_Type, 0, sizeof(double), "Real", xRealSortNode);
SortTypeInfo xNaturalTypeInfo = PREDEF(xNatural_Type, 0, sizeof(int32_t), "Natural", xNaturalSortNode);
SortTypeInfo xBooleanTypeInfo = PREDEF(xBoolean_Type, 0, sizeof(int32_t), "Boolean", xBooleanSortNode);
SortTypeInfo xCharacterTypeInfo = PREDEF(xCharacter_Type, 0, 1, "Character", xCharacterSortNode);
SortTypeInfo xTimeTypeInfo = PREDEF(xTime_Type, 0, sizeof(TimeValue), "Time", xTimeSortNode);
SortTypeInfo xDurationTypeInfo =
    PREDEF(xDuration_Type, 0, sizeof(TimeValue), "Duration", xDurationSortNode);
SortTypeInfo xPidTypeInfo = PREDEF(xPid_Type, 0, sizeof(int32_t), "Pid", xPidSortNode);
SortTypeInfo xCharstringTypeInfo =
    PREDEF(xCharstring_Type, xDynamic, sizeof(xCharstring), "Charstring", xCharstringSortNode);
SortTypeInfo xBitTypeInfo = PREDEF(xBit_Type, 0, 1, "Bit", xBitSortNode);
SortTypeInfo xBit_stringTypeInfo =
    PREDEF(xBit_string_Type, xDynamic, sizeof(xBit_String), "Bit_string", xBit_stringSortNode);
SortTypeInfo xOctetTypeInfo = PREDEF(xOctet_Type, 0, 1, "Octet", xOctetSortNode);
SortTypeInfo xOctet_stringTypeInfo = PREDEF(xOctet_string_Type, xDynamic, sizeof(xOctet_String),
                                            "Octet_string", xOctet_stringSortNode);
SortTypeInfo xIA5StringTypeInfo =
    PREDEF(xIA5String_Type, xDynamic, sizeof(xCharstring), "IA5String", xIA5StringSortNode);
SortTypeInfo xNumericStringTypeInfo = PREDEF(xNumericString_Type, xDynamic, sizeof(xCharstring),
                                             "NumericString", xNumericStringSortNode);
SortTypeInfo xPrintableStringTypeInfo = PREDEF(xPrintableString_Type, xDynamic, sizeof(xCharstring),
                                               "PrintableString", xPrintableStringSortNode);
SortTypeInfo xVisibleStringTypeInfo = PREDEF(xVisibleString_Type, xDynamic, sizeof(xCharstring),
                                             "VisibleString", xVisibleStringSortNode);
SortTypeInfo xNULLTypeInfo = PREDEF(xNULL_Type, 0, sizeof(int32_t), "NULL", xNullSortNode);
// Described as a list so that the generic list code can walk it. The record size and the value's
// offset come from xOIDElement itself and follow any change to that struct.
xListTypeInfo xObject_identifierTypeInfo = {
    PREDEF(xObject_identifier_Type, xDynamic | 8, sizeof(xListValue), "Object_identifier",
           xObject_identifierSortNode),
    &xNaturalTypeInfo, static_cast<int32_t>(sizeof(xOIDElement)),
    static_cast<int32_t>(offsetof(xOIDElement, value))};

#undef PREDEF

// Strips syntypes and inherited types down to the type that defines the layout. A null type, or a
// chain ending in null, gives null. User functions met on the way are not considered, unlike in
// xGenericAssign, xGenericEqual and xGenericFree.
SortTypeInfo *xRootTypeInfo(SortTypeInfo *type)
{
    while (type && (type->typeClass == xSyntype_Type || type->typeClass == xInherits_Type))
        type = static_cast<xSyntypeTypeInfo *>(type)->parent;
    return type;
}

int xIsCharstringClass(int32_t c)
{
    // The range test depends on the order of the class numbers: any class numbered between these
    // two is treated as a character string.
    return c == xCharstring_Type || (c >= xIA5String_Type && c <= xVisibleString_Type);
}

// Builds a block of marker, text and terminating zero, so "abc" takes 3 + 2 = 5 bytes. A null text
// gives an empty string of two bytes, not a null pointer.
xCharstring xMakeCharstring(const char *text, char marker)
{
    size_t n = text ? strlen(text) : 0;
    char *block = static_cast<char *>(xAllocBlock(static_cast<uint32_t>(n + 2)));
    block[0] = marker;
    // The terminator is not written here, so the string relies on xAllocBlock handing out cleared
    // memory.
    if (n)
        memcpy(block + 1, text, n);
    return block;
}

// Tells whether the value slot holds just a pointer. The type must have a non-null root, as the
// result of xRootTypeInfo is used unchecked.
int xSortIsPointerValued(SortTypeInfo *type)
{
    type = xRootTypeInfo(type);
    return xIsCharstringClass(type->typeClass) || xIsRefClass(type->typeClass);
}

// One-byte tags are read as unsigned and two-byte tags as signed: a byte 0xFF gives 255, while two
// bytes 0xFFFF give -1. Any other tagSize is read as four bytes. The wider reads use memcpy, so
// the address needs no alignment.
int32_t xGetTag(int32_t tagSize, const void *address)
{
    if (tagSize == 1)
        return *static_cast<const uint8_t *>(address);
    if (tagSize == 2) {
        int16_t v;
        memcpy(&v, address, sizeof v);
        return v;
    }
    int32_t v;
    memcpy(&v, address, sizeof v);
    return v;
}

// The value is narrowed to the tag's width without a check, so 300 stored in one byte reads back
// as 44.
void xSetTag(int32_t tagSize, void *address, int32_t value)
{
    if (tagSize == 1) {
        *static_cast<uint8_t *>(address) = static_cast<uint8_t>(value);
    } else if (tagSize == 2) {
        int16_t v = static_cast<int16_t>(value);
        memcpy(address, &v, sizeof v);
    } else {
        memcpy(address, &value, sizeof value);
    }
}

// Returns 0 for a temporary, whose data the receiver may take over or must release. Composite
// sorts keep no mark of their own and are judged by one component, which is why xGenericAssign
// gives all components of a value the same mark. Sorts without any mark count as assigned.
int xValueIsAssigned(void *value, SortTypeInfo *type)
{
    type = xRootTypeInfo(type);
    int32_t c = type->typeClass;
    if (xIsCharstringClass(c)) {
        char *p = *static_cast<char **>(value);
        // A null string counts as assigned, as there is no block to take over or release.
        return !(p && p[0] == xTemporaryMarker);
    }
    if (c == xBit_string_Type || c == xOctet_string_Type)
        return static_cast<xBit_String *>(value)->isAssigned != 0;
    if (xIsListClass(c))
        return static_cast<xListValue *>(value)->isAssigned != 0;
    if (c == xGArray_Type)
        return static_cast<xGArrayValue *>(value)->isAssigned != 0;
    if (c == xStruct_Type) {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++) {
            const xStructComponent &comp = t->components[i];
            // The first component that owns data decides for the whole struct, and later ones are
            // not looked at. A struct of an Integer and a temporary Charstring is therefore
            // temporary.
            if (comp.offset != xBitFieldOffset && (comp.compType->flags & xFreeFlag))
                return xValueIsAssigned(xAt(value, comp.offset), comp.compType);
        }
        return 1;
    }
    if (xIsUnionClass(c)) {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xUnionTag(value, t);
        if (!xTagInRange(tag, t))
            return 1;
        SortTypeInfo *ct = t->components[tag].compType;
        if (ct->flags & xFreeFlag)
            return xValueIsAssigned(xAt(value, t->componentOffset), ct);
        return 1;
    }
    if (c == xLString_Type) {
        auto *t = static_cast<xLStringTypeInfo *>(type);
        // With no element to ask, an empty value is reported as temporary; it has no elements to
        // release.
        if (*static_cast<int32_t *>(value) == 0)
            return 0;
        return xValueIsAssigned(xAt(value, t->firstOffset), t->elementType);
    }
    if (xIsArrayClass(c))
        return xValueIsAssigned(value, static_cast<xArrayTypeInfo *>(type)->elementType);
    return 1;
}

// Returns raw memory for one value, at least one byte even for a size of 0. It must be filled
// without xAssReleaseFirst, as it holds no value yet.
void *xNewScratchValue(SortTypeInfo *type)
{
    uint32_t size = type->sortSize > 0 ? static_cast<uint32_t>(type->sortSize) : 1;
    return xAllocBlock(size);
}

void xFreeScratchValue(void **scratch, SortTypeInfo *type)
{
    // Must give the same size as in xNewScratchValue, including the minimum of 1. Data owned by
    // the value is not freed here.
    uint32_t size = type->sortSize > 0 ? static_cast<uint32_t>(type->sortSize) : 1;
    xFreeBlock(scratch, size);
}

// Appends a record to the chain; size is that of the whole record, not of the value in it. When
// *first is set, *last must point at the final record. The new record's next is not set, so the
// end of the chain relies on cleared memory from xAllocBlock.
xListElement *xNewListElement(xListElement **first, xListElement **last, int32_t size)
{
    auto *e = static_cast<xListElement *>(xAllocBlock(static_cast<uint32_t>(size)));
    if (*first == nullptr)
        *first = e;
    else
        (*last)->next = e;
    *last = e;
    return e;
}

void xReleaseIfTemporary(void *value, SortTypeInfo *type)
{
    // The flag test spares sorts that own nothing, and an assigned value still belongs to its
    // holder.
    if ((xRootTypeInfo(type)->flags & xFreeFlag) && !xValueIsAssigned(value, type))
        xGenericFree(value, type);
}
