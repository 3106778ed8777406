// The predefined package: static nodes of its sorts and literals, their
// registration, and the range checks of the restricted sorts.
#include "kernel/predefined.h"

#include "kernel/sorts.h"

namespace {

// Being constexpr and given only constants and addresses, this lets the nodes below be initialised
// at compile time, before any dynamic initialiser can look at them. Taking the address of a node
// defined further down is fine, since its contents are not read.
constexpr xSortIdNode makeSort(const char *name, int32_t size, int32_t sortClass,
                               IdNode *parentSort, int32_t high, xRangeCheckFunc test,
                               SortTypeInfo *typeInfo)
{
    xSortIdNode n{};
    n.kind = xSortEC;
    n.parent = &xPredefinedPackage;
    n.name = name;
    // A null test means the sort has no range check of its own.
    n.testFunc = test;
    n.sortSize = size;
    n.sortClass = sortClass;
    n.parentSort = parentSort;
    n.high = high;
    n.typeInfo = typeInfo;
    return n;
}

// The parent is fixed to the boolean sort, so this builds boolean literals only; literals of
// another sort would need the parent as a parameter.
constexpr xLiteralIdNode makeLiteral(const char *name, int32_t value)
{
    xLiteralIdNode n{};
    n.kind = xLiteralEC;
    n.parent = &xBooleanSortNode;
    n.name = name;
    n.literalValue = value;
    return n;
}

constexpr xPackageIdNode makePackage()
{
    xPackageIdNode n{};
    n.kind = xPackageEC;
    n.parent = &SymbolTableRoot;
    n.name = "Predefined";
    return n;
}

// Charstring and the sorts that inherit from it share this size and representation, which is why
// charstringText can serve all their range checks.
constexpr int32_t kCharstringSize = sizeof(xCharstring);

}  // namespace

xPackageIdNode xPredefinedPackage = makePackage();
// The upper bound 1 matches the two literals below, false as 0 and true as 1.
xSortIdNode xBooleanSortNode =
    makeSort("boolean", sizeof(int32_t), xPredef_Sort, nullptr, 1, nullptr, &xBooleanTypeInfo);
xLiteralIdNode xFalseLiteralNode = makeLiteral("false", 0);
xLiteralIdNode xTrueLiteralNode = makeLiteral("true", 1);
xSortIdNode xBitSortNode = makeSort("bit", 1, xPredef_Sort, nullptr, 0, nullptr, &xBitTypeInfo);
xSortIdNode xBit_stringSortNode = makeSort("bit_string", sizeof(xBit_String), xPredef_Sort,
                                           nullptr, 0, nullptr, &xBit_stringTypeInfo);
xSortIdNode xCharacterSortNode =
    makeSort("character", 1, xPredef_Sort, nullptr, 255, nullptr, &xCharacterTypeInfo);
xSortIdNode xCharstringSortNode = makeSort("charstring", kCharstringSize, xPredef_Sort,
                                           nullptr, 0, nullptr, &xCharstringTypeInfo);
xSortIdNode xDurationSortNode = makeSort("duration", sizeof(TimeValue), xPredef_Sort,
                                         nullptr, 0, nullptr, &xDurationTypeInfo);
xSortIdNode xIA5StringSortNode =
    makeSort("IA5String", kCharstringSize, xInherits_Sort, &xCharstringSortNode, 0,
             xTestIA5String, &xIA5StringTypeInfo);
xSortIdNode xIntegerSortNode = makeSort("integer", sizeof(int32_t), xPredef_Sort, nullptr,
                                        0, nullptr, &xIntegerTypeInfo);
xSortIdNode xNaturalSortNode = makeSort("natural", sizeof(int32_t), xInherits_Sort,
                                        &xIntegerSortNode, 0, xTestNatural, &xNaturalTypeInfo);
xSortIdNode xNullSortNode =
    makeSort("null", sizeof(int32_t), xPredef_Sort, nullptr, 0, nullptr, &xNULLTypeInfo);
xSortIdNode xNumericStringSortNode =
    makeSort("NumericString", kCharstringSize, xInherits_Sort, &xCharstringSortNode, 0,
             xTestNumericString, &xNumericStringTypeInfo);
// Unlike the inheriting sorts, this one does not share its parent sort's representation: its value
// is an xListValue, while a natural is an int32_t.
xSortIdNode xObject_identifierSortNode =
    makeSort("object_identifier", sizeof(xListValue), xString_Sort, &xNaturalSortNode, 0,
             nullptr, &xObject_identifierTypeInfo);
xSortIdNode xOctetSortNode =
    makeSort("octet", 1, xPredef_Sort, nullptr, 255, nullptr, &xOctetTypeInfo);
xSortIdNode xOctet_stringSortNode = makeSort("octet_string", sizeof(xOctet_String),
                                             xPredef_Sort, nullptr, 0, nullptr,
                                             &xOctet_stringTypeInfo);
xSortIdNode xPidSortNode =
    makeSort("pid", sizeof(int32_t), xPredef_Sort, nullptr, 0, nullptr, &xPidTypeInfo);
xSortIdNode xPrintableStringSortNode =
    makeSort("PrintableString", kCharstringSize, xInherits_Sort, &xCharstringSortNode, 0,
             xTestPrintableString, &xPrintableStringTypeInfo);
xSortIdNode xRealSortNode =
    makeSort("real", sizeof(double), xPredef_Sort, nullptr, 0, nullptr, &xRealTypeInfo);
xSortIdNode xTimeSortNode = makeSort("time", sizeof(TimeValue), xPredef_Sort, nullptr, 0,
                                     nullptr, &xTimeTypeInfo);
xSortIdNode xVisibleStringSortNode =
    makeSort("VisibleString", kCharstringSize, xInherits_Sort, &xCharstringSortNode, 0,
             xTestPrintableString, &xVisibleStringTypeInfo);

void xInitPredefined()
{
    // Each node comes after its parent, and after its parent sort if it has one: the package, then
    // boolean, then its literals; integer before natural. Keep that order when adding a node, and
    // list it here, since defining it above does not insert it.
    static IdNode *const order[] = {
        &xPredefinedPackage,
        &xBooleanSortNode, &xFalseLiteralNode, &xTrueLiteralNode,
        &xBitSortNode, &xBit_stringSortNode, &xCharacterSortNode, &xCharstringSortNode,
        &xDurationSortNode, &xIA5StringSortNode, &xIntegerSortNode, &xNaturalSortNode,
        &xNullSortNode, &xNumericStringSortNode, &xObject_identifierSortNode, &xOctetSortNode,
        &xOctet_stringSortNode, &xPidSortNode, &xPrintableStringSortNode, &xRealSortNode,
        &xTimeSortNode, &xVisibleStringSortNode,
    };
    for (IdNode *node : order)
        xInsertIdNode(node);
}

// The value must point to an int32_t and may not be null. Zero passes, -1 fails.
int32_t xTestNatural(void *value)
{
    return *static_cast<int32_t *>(value) >= 0;
}

// The text of a Charstring value after its marker, or null when empty.
static const unsigned char *charstringText(void *value)
{
    if (!value)
        return nullptr;
    // The value is the address of the string pointer, not of the text. For a marker followed by
    // "12", the result points at the 1.
    const char *p = *static_cast<char **>(value);
    if (!p || !p[0])
        return nullptr;
    // The unsigned type matters where char is signed: a byte of 200 would otherwise read as -56
    // and slip past the test for 128 and above.
    return reinterpret_cast<const unsigned char *>(p + 1);
}

int32_t xTestIA5String(void *value)
{
    // A null or empty string skips the loop and passes, as in the other string checks.
    const unsigned char *s = charstringText(value);
    for (; s && *s; s++)
        if (*s >= 128)
            return 0;
    return 1;
}

int32_t xTestNumericString(void *value)
{
    const unsigned char *s = charstringText(value);
    // Spaces count as valid beside digits: "12 34" passes, "12a" fails at the a.
    for (; s && *s; s++)
        if (*s != ' ' && !(*s >= '0' && *s <= '9'))
            return 0;
    return 1;
}

static int isPrintableChar(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ')
        return 1;
    // Punctuation is accepted only if listed here. An underscore matches no range above and none
    // of these characters, so it gives 0, and one such character makes the whole string fail.
    for (const char *p = "'()+,-./:=?"; *p; p++)
        if (c == static_cast<unsigned char>(*p))
            return 1;
    return 0;
}

int32_t xTestPrintableString(void *value)
{
    const unsigned char *s = charstringText(value);
    for (; s && *s; s++)
        if (!isPrintableChar(*s))
            return 0;
    return 1;
}

// Takes the addresses of the two string pointers, as the range checks do, and leaves the
// comparison to the generic routine, which the charstring type information tells what kind of
// value it has.
int xEqCharstring(char **a, char **b)
{
    return xGenericEqual(a, b, &xCharstringTypeInfo);
}
