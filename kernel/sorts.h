// Sort type information, the in-memory form of values of every type class and
// the generic operations that free, compare, assign and build values by
// walking the type information.
//
// Every xGeneric* operation takes the address of a value, also for sorts whose
// value is a single pointer (Charstring family, Own, Oref, Ref).
#pragma once
#include <cstdint>

struct IdNode;

// Type classes of SortTypeInfo (not the sort class of a sort node).
enum TypeClass : int32_t {
    xInteger_Type = 128,
    xReal_Type = 129,
    xNatural_Type = 130,
    xBoolean_Type = 131,
    xCharacter_Type = 132,
    xTime_Type = 133,
    xDuration_Type = 134,
    xPid_Type = 135,
    xCharstring_Type = 136,
    xBit_Type = 137,
    xBit_string_Type = 138,
    xOctet_Type = 139,
    xOctet_string_Type = 140,
    xIA5String_Type = 141,
    xNumericString_Type = 142,
    xPrintableString_Type = 143,
    xVisibleString_Type = 144,
    xNULL_Type = 145,
    xObject_identifier_Type = 146,
    xShortInt_Type = 150,
    xLongInt_Type = 151,
    xUnsignedShortInt_Type = 152,
    xUnsignedInt_Type = 153,
    xUnsignedLongInt_Type = 154,
    xFloat_Type = 155,
    xCharStar_Type = 156,
    xVoidStar_Type = 157,
    xVoidStarStar_Type = 158,
    xSyntype_Type = 170,
    xInherits_Type = 171,
    xEnum_Type = 172,
    xStruct_Type = 173,
    xUnion_Type = 174,
    xUnionC_Type = 175,
    xChoice_Type = 176,
    xChoicePresent_Type = 177,
    xPowerSet_Type = 178,
    xGPowerSet_Type = 179,
    xBag_Type = 180,
    xString_Type = 181,
    xLString_Type = 182,
    xArray_Type = 183,
    xCarray_Type = 184,
    xGArray_Type = 185,
    xOwn_Type = 186,
    xORef_Type = 187,
    xRef_Type = 188,
    xUserdef_Type = 189,
    xEmptyType_Type = 190,
    xComBuf_Type = 191,
};

// Type information flags.
enum : int32_t {
    xFreeFlag = 1,     // values own dynamic data and must be freed
    xEqualFlag = 2,    // equality walks the value (else bytes)
    xAssignFlag = 4,   // assignment walks the value (else a byte copy)
};

// Assignment flags.
enum : int32_t {
    xAssCopy = 1,            // target gets its own copy of the dynamic data
    xAssCopyIfAssigned = 2,  // copy an assigned source, take a temporary's data over
    xAssPassOn = 4,          // passed on to components
    xAssMarkAssigned = 8,    // target marked assigned, else temporary
    xAssReleaseFirst = 16,   // free the target's old value first
    xAssBytesInPlace = 32,   // the value's own bytes are already in place
};

// A sort's optional operations; an empty slot means the generic one applies.
// The text returned by write belongs to the function.
struct SortUserFunctions {
    void *(*assign)(void *target, void *source, int flags);
    int (*equal)(void *a, void *b);
    void (*free)(void *value);
    const char *(*write)(void *value);
    int (*read)(void *value);
};

struct SortTypeInfo {
    int32_t typeClass;
    int32_t flags;
    int32_t sortSize;             // bytes of a value
    SortUserFunctions *userFuncs;
    const char *name;
    IdNode *scope;                // defining scope
    IdNode *sortNode;
};

// Syntype, Inherits (170, 171).
struct xSyntypeTypeInfo : SortTypeInfo {
    SortTypeInfo *parent;
};

struct xLiteralEntry {
    int32_t value;
    const char *name;
};

// Enum, ChoicePresent (172, 177): an integer of sortSize bytes.
struct xEnumTypeInfo : SortTypeInfo {
    SortTypeInfo *parent;         // or null
    int32_t noOfLiterals;
    const xLiteralEntry *literals;
};

// Optional-component descriptor of a struct component. An ordinary component
// uses presentOffset (0: no Present flag) and defaultValue (or null); a
// bit-field component uses getBits and setBits.
struct xComponentDescr {
    int32_t presentOffset;
    void *defaultValue;
    int32_t (*getBits)(void *structValue);
    void (*setBits)(void *structValue, int32_t value);
};

constexpr int32_t xBitFieldOffset = -1;

struct xStructComponent {
    SortTypeInfo *compType;
    const char *name;
    int32_t offset;               // xBitFieldOffset for a bit field
    const xComponentDescr *descr; // or null
};

struct xStructTypeInfo : SortTypeInfo {
    const xStructComponent *components;
    int32_t noOfComponents;
};

struct xUnionComponent {
    SortTypeInfo *compType;
    const char *name;
};

// Union, Choice (174, 176): the tag at offset 0, the component at componentOffset.
struct xUnionTypeInfo : SortTypeInfo {
    const xUnionComponent *components;
    int32_t noOfComponents;
    int32_t componentOffset;
    int32_t tagSize;              // 1, 2 or 4
    SortTypeInfo *tagType;
};

// Bounded PowerSet (178): bits in 32-bit words, least significant first.
struct xPowersetTypeInfo : SortTypeInfo {
    SortTypeInfo *elementType;
    int32_t length;               // number of possible elements
    int32_t lowestValue;
};

// List values: Object_identifier, PowerSet (list), Bag, String (146, 179-181).
struct xListTypeInfo : SortTypeInfo {
    SortTypeInfo *elementType;
    int32_t elementSize;          // element record size
    int32_t valueOffset;          // offset of the value in an element record
};

// LString (182): int32 length, then the elements at firstOffset.
struct xLStringTypeInfo : SortTypeInfo {
    SortTypeInfo *elementType;
    int32_t maxLength;
    int32_t firstOffset;
};

// Array, Carray, ComBuf (183, 184, 191).
struct xArrayTypeInfo : SortTypeInfo {
    SortTypeInfo *elementType;
    int32_t length;               // number of elements
    SortTypeInfo *indexType;
    int32_t lowestValue;
};

// GArray (185).
struct xGArrayTypeInfo : SortTypeInfo {
    SortTypeInfo *indexType;
    SortTypeInfo *valueType;
    int32_t elementSize;
    int32_t indexOffset;
    int32_t valueOffset;
    int32_t defaultOffset;        // of the default value in the GArray value
};

// Own, Oref, Ref (186-188).
struct xRefTypeInfo : SortTypeInfo {
    SortTypeInfo *refType;
};

// ---- Value representations ----

// Charstring family: pointer to a kernel block "marker, text, NUL"; null is
// the empty string. Marker 'V' assigned, 'T' temporary.
using xCharstring = char *;
constexpr char xAssignedMarker = 'V';
constexpr char xTemporaryMarker = 'T';

// Bit_string and Octet_string: one byte per bit / octet.
struct xBit_String {
    int32_t length;
    int32_t isAssigned;
    unsigned char *bits;
};
using xOctet_String = xBit_String;

struct xListElement {
    xListElement *next;
};
// Element record of a Bag: the count of equal elements follows the link.
struct xBagElement {
    xListElement *next;
    int32_t count;
};
inline xBagElement *xBagOf(xListElement *e)
{
    return reinterpret_cast<xBagElement *>(e);
}

// Object_identifier, PowerSet (list), Bag, String.
struct xListValue {
    xListElement *first;
    xListElement *last;
    int32_t length;               // for a Bag the sum of the counts
    int32_t isAssigned;
};

struct xOIDElement {
    xListElement *next;
    int32_t value;
};

// GArray: the default value follows at the type's defaultOffset.
struct xGArrayValue {
    xListElement *first;
    xListElement *last;
    int32_t isAssigned;
};

// ComBuf: the elements start after the block's first word.
constexpr int32_t xComBufDataOffset = 8;

// ---- Predefined type information ----
extern SortTypeInfo xIntegerTypeInfo;
extern SortTypeInfo xRealTypeInfo;
extern SortTypeInfo xNaturalTypeInfo;
extern SortTypeInfo xBooleanTypeInfo;
extern SortTypeInfo xCharacterTypeInfo;
extern SortTypeInfo xTimeTypeInfo;
extern SortTypeInfo xDurationTypeInfo;
extern SortTypeInfo xPidTypeInfo;
extern SortTypeInfo xCharstringTypeInfo;
extern SortTypeInfo xBitTypeInfo;
extern SortTypeInfo xBit_stringTypeInfo;
extern SortTypeInfo xOctetTypeInfo;
extern SortTypeInfo xOctet_stringTypeInfo;
extern SortTypeInfo xIA5StringTypeInfo;
extern SortTypeInfo xNumericStringTypeInfo;
extern SortTypeInfo xPrintableStringTypeInfo;
extern SortTypeInfo xVisibleStringTypeInfo;
extern SortTypeInfo xNULLTypeInfo;
extern xListTypeInfo xObject_identifierTypeInfo;

// ---- Operations ----
void xGenericFree(void *value, SortTypeInfo *type);
int xGenericEqual(void *a, void *b, SortTypeInfo *type);
void *xGenericAssign(void *target, void *source, int flags, SortTypeInfo *type);
int xValueIsAssigned(void *value, SortTypeInfo *type);
int xSortIsPointerValued(SortTypeInfo *type);
void *xGenericMake(void *target, SortTypeInfo *type, void *value);
xListElement *xGenericFindElement(void *value, void *list, SortTypeInfo *type);
void xGenericInclElement(void *value, void *list, SortTypeInfo *type);
void *xGenericGArrayExtract(void *garray, void *index, SortTypeInfo *type);
void *xGenericGArrayModify(void *garray, void *index, SortTypeInfo *type);
void xGenericAppendElement(void *list, void *value, SortTypeInfo *type);
int32_t xGetTag(int32_t tagSize, const void *address);
void xSetTag(int32_t tagSize, void *address, int32_t value);

// Follows Syntype and Inherits to the root type information.
SortTypeInfo *xRootTypeInfo(SortTypeInfo *type);
// 1 for the classes whose value is a Charstring block (136, 141-144).
int xIsCharstringClass(int32_t typeClass);
// A new Charstring block holding the marker and the text.
xCharstring xMakeCharstring(const char *text, char marker);
