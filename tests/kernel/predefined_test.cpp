// The predefined package, its range checks and time arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/idnode.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"

namespace {

// Follows suc from the first child, so the names come out in the order in which the children are
// linked.
std::vector<std::string> childNames(IdNode *parent)
{
    std::vector<std::string> names;
    for (IdNode *n = parent->first; n; n = n->suc)
        names.push_back(n->name);
    return names;
}

TEST(Predefined, RegistersThePackageItsSortsAndTheBooleanLiterals)
{
    xInitPredefined();
    IdNode *package = SymbolTableRoot.first;
    ASSERT_NE(package, nullptr);
    EXPECT_STREQ(package->name, "Predefined");
    EXPECT_EQ(package->kind, xPackageEC);
    EXPECT_EQ(package->parent, &SymbolTableRoot);
    const std::vector<std::string> sorts = {
        "boolean", "bit", "bit_string", "character", "charstring", "duration", "IA5String",
        "integer", "natural", "null", "NumericString", "object_identifier", "octet",
        "octet_string", "pid", "PrintableString", "real", "time", "VisibleString"};
    EXPECT_EQ(childNames(package), sorts);
    // Sort node and type info describe the same sort from two sides. The type info must point back
    // to its node, and both must give the same size, or code that starts from one would disagree
    // with code that starts from the other.
    for (IdNode *n = package->first; n; n = n->suc) {
        EXPECT_EQ(n->kind, xSortEC) << n->name;
        auto *s = static_cast<xSortIdNode *>(n);
        ASSERT_NE(s->typeInfo, nullptr) << n->name;
        EXPECT_EQ(s->typeInfo->sortNode, n) << n->name;
        EXPECT_EQ(s->typeInfo->sortSize, s->sortSize) << n->name;
        EXPECT_EQ(s->typeInfo->scope, package) << n->name;
    }
    EXPECT_EQ(childNames(&xBooleanSortNode), (std::vector<std::string>{"false", "true"}));
    // The casts rely on the children of the boolean sort being literal nodes. The order matters as
    // well: false is linked first with value 0, then true with value 1.
    auto *f = static_cast<xLiteralIdNode *>(xBooleanSortNode.first);
    auto *t = static_cast<xLiteralIdNode *>(f->suc);
    EXPECT_EQ(f->kind, xLiteralEC);
    EXPECT_EQ(f->literalValue, 0);
    EXPECT_EQ(t->literalValue, 1);
    EXPECT_EQ(xBooleanSortNode.high, 1);
    EXPECT_EQ(xCharacterSortNode.high, 255);
    EXPECT_EQ(xOctetSortNode.high, 255);
}

TEST(Predefined, SortClassesAndTypeClasses)
{
    // One row ties a sort node to its class, the sort it is based on and the class in its type
    // info. A null basedOn stands for a sort that is not derived from another.
    struct Row {
        xSortIdNode *node;
        int32_t sortClass;
        IdNode *basedOn;
        int32_t typeClass;
    } rows[] = {
        {&xBooleanSortNode, xPredef_Sort, nullptr, xBoolean_Type},
        {&xIA5StringSortNode, xInherits_Sort, &xCharstringSortNode, xIA5String_Type},
        {&xNaturalSortNode, xInherits_Sort, &xIntegerSortNode, xNatural_Type},
        {&xNumericStringSortNode, xInherits_Sort, &xCharstringSortNode, xNumericString_Type},
        {&xObject_identifierSortNode, xString_Sort, &xNaturalSortNode, xObject_identifier_Type},
        {&xPrintableStringSortNode, xInherits_Sort, &xCharstringSortNode, xPrintableString_Type},
        {&xVisibleStringSortNode, xInherits_Sort, &xCharstringSortNode, xVisibleString_Type},
        {&xRealSortNode, xPredef_Sort, nullptr, xReal_Type},
        {&xPidSortNode, xPredef_Sort, nullptr, xPid_Type},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.node->sortClass, r.sortClass) << r.node->name;
        EXPECT_EQ(r.node->parentSort, r.basedOn) << r.node->name;
        EXPECT_EQ(r.node->typeInfo->typeClass, r.typeClass) << r.node->name;
    }
    // An inheriting sort leads to the sort it is based on, while one that does not inherit, such
    // as integer, gives itself back.
    EXPECT_EQ(xSkipInherits(&xNaturalSortNode), &xIntegerSortNode);
    EXPECT_EQ(xSkipInherits(&xIA5StringSortNode), &xCharstringSortNode);
    EXPECT_EQ(xSkipInherits(&xIntegerSortNode), &xIntegerSortNode);
    // The elements of an object identifier are naturals, so the type info must name the same
    // element type as the sort node's parentSort does.
    EXPECT_EQ(xObject_identifierTypeInfo.elementType, &xNaturalTypeInfo);
}

struct TimeCase {
    TimeValue a, b, sum;
};

class TimeAdd : public ::testing::TestWithParam<TimeCase> {};

// In a normalised time the nanoseconds stay below one second in size and have the same sign as the
// seconds. Adding {-1, 0} and {0, 500000000} first gives -1 s and +500000000 ns, which becomes {0,
// -500000000}.
TEST_P(TimeAdd, NormalisedSum)
{
    const TimeCase &c = GetParam();
    TimeValue r = xTimeAdd(c.a, c.b);
    EXPECT_EQ(r.s, c.sum.s);
    EXPECT_EQ(r.ns, c.sum.ns);
}

// The rows cover a carry upwards, mixed signs, a carry downwards and both limits. For two times of
// -600000000 ns the raw sum is -1200000000 ns, so one whole second moves over and {-1, -200000000}
// remains. At a limit the nanoseconds are set to 999999999 with the sign of the seconds.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeAdd,
    ::testing::Values(TimeCase{{1, 500000000}, {0, 700000000}, {2, 200000000}},
                      TimeCase{{-1, 0}, {0, 500000000}, {0, -500000000}},
                      TimeCase{{0, -600000000}, {0, -600000000}, {-1, -200000000}},
                      TimeCase{{2, 0}, {0, -500000000}, {1, 500000000}},
                      TimeCase{{3, 250}, {4, 250}, {7, 500}},
                      // Beyond the 32-bit seconds the sum clamps instead of wrapping.
                      TimeCase{{2147483647, 0}, {1, 0}, {2147483647, 999999999}},
                      TimeCase{{2147483647, 999999999}, {0, 1}, {2147483647, 999999999}},
                      TimeCase{{-2147483647 - 1, 0}, {-1, 0}, {-2147483647 - 1, -999999999}}));

TEST(Time, NegateLessEqualAndMake)
{
    TimeValue n = xTimeNegate({3, 5});
    EXPECT_EQ(n.s, -3);
    EXPECT_EQ(n.ns, -5);
    // The lowest 32-bit second count has no positive counterpart: 2147483648 is one too many. The
    // result is therefore the largest time, nanoseconds included.
    TimeValue m = xTimeNegate({-2147483647 - 1, 0});
    EXPECT_EQ(m.s, 2147483647);
    EXPECT_EQ(m.ns, 999999999);
    EXPECT_EQ(xTimeLess({1, 5}, {1, 5}), 0);
    EXPECT_EQ(xTimeLess({1, 5}, {1, 6}), 1);
    EXPECT_EQ(xTimeLess({1, 6}, {1, 5}), 0);
    // Seconds decide before nanoseconds, so a large nanosecond part does not outweigh a smaller
    // second count.
    EXPECT_EQ(xTimeLess({0, 999999999}, {1, 0}), 1);
    EXPECT_EQ(xTimeEqual({1, 5}, {1, 5}), 1);
    EXPECT_EQ(xTimeEqual({1, 5}, {1, 6}), 0);
    // xMakeTime stores its two arguments as given. The 2000000000 ns are not turned into two
    // seconds, unlike in the result of xTimeAdd.
    TimeValue raw = xMakeTime(1, 2000000000);
    EXPECT_EQ(raw.s, 1);
    EXPECT_EQ(raw.ns, 2000000000);
}

TEST(RangeCheck, Natural)
{
    // The check takes the address of the value and returns 1 when it is in range; 0 is the lowest
    // natural.
    int32_t v = -1;
    EXPECT_EQ(xTestNatural(&v), 0);
    v = 0;
    EXPECT_EQ(xTestNatural(&v), 1);
    EXPECT_EQ(xNaturalSortNode.testFunc, &xTestNatural);
}

// One text with the result expected from each of the three range checks, 1 for accepted and 0 for
// refused.
struct TextCase {
    const char *text;
    int ia5, numeric, printable;
};

class RangeCheckText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RangeCheckText, ThreeTextTests)
{
    const TextCase &c = GetParam();
    // The text is held behind a leading kind character, here 'V', which the checks must not count
    // as part of the text. The checks leave the value in place, so the test releases it itself.
    char *value = xMakeCharstring(c.text, 'V');
    EXPECT_EQ(xTestIA5String(&value), c.ia5);
    EXPECT_EQ(xTestNumericString(&value), c.numeric);
    EXPECT_EQ(xTestPrintableString(&value), c.printable);
    xGenericFree(&value, &xCharstringTypeInfo);
}

// Code 127 is the last one that IA5String takes, so \x7f passes there and \x80 fails, although
// neither is printable. Numeric text allows digits and spaces, which is why "12 34" passes and
// "1.5" does not.
INSTANTIATE_TEST_SUITE_P(Table, RangeCheckText,
                         ::testing::Values(TextCase{"Ab 9,?=", 1, 0, 1},
                                           TextCase{"'()+,-./:=?", 1, 0, 1},
                                           TextCase{"a!b", 1, 0, 0},
                                           TextCase{"a_b", 1, 0, 0},
                                           TextCase{"1.5", 1, 0, 1},
                                           TextCase{"12 34", 1, 1, 1},
                                           TextCase{"\x7f", 1, 0, 0},
                                           TextCase{"x\x80", 0, 0, 0},
                                           TextCase{"\xff", 0, 0, 0},
                                           TextCase{"", 1, 1, 1}));

TEST(RangeCheck, NullValuesPassTheTextTests)
{
    char *null = nullptr;
    // Both ways of having no text are tried: no address of a value at all, and an address that
    // holds a null pointer.
    for (auto test : {xTestIA5String, xTestNumericString, xTestPrintableString}) {
        EXPECT_EQ(test(nullptr), 1);
        EXPECT_EQ(test(&null), 1);
    }
    EXPECT_EQ(xIA5StringSortNode.testFunc, &xTestIA5String);
    EXPECT_EQ(xNumericStringSortNode.testFunc, &xTestNumericString);
    EXPECT_EQ(xPrintableStringSortNode.testFunc, &xTestPrintableString);
    // VisibleString has no check function of its own and shares the one of PrintableString.
    EXPECT_EQ(xVisibleStringSortNode.testFunc, &xTestPrintableString);
}

TEST(Predefined, EqCharstringReleasesTemporaries)
{
    // The kind character tells who owns a text. The comparison releases the 'T' operand and sets
    // its pointer to null, while the 'V' operand stays with the caller, who frees it below. The
    // two still compare as equal, so the kind character is not part of the comparison.
    char *a = xMakeCharstring("x", 'T');
    char *b = xMakeCharstring("x", 'V');
    EXPECT_EQ(xEqCharstring(&a, &b), 1);
    EXPECT_EQ(a, nullptr);
    EXPECT_NE(b, nullptr);
    xGenericFree(&b, &xCharstringTypeInfo);
}

}  // namespace
