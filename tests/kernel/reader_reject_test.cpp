// Texts the value reader refuses: the exact message, no block left behind,
// and no pointer to an area that the failed read made.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

#include "kernel/dynmem.h"
#include "kernel/predefined.h"
#include "tests/kernel/reader_input.h"
#include "tests/kernel/values_sorts.h"

namespace {

struct TwoRefs {
    int32_t *r1;
    int32_t *r2;
};
xStructComponent TwoRefsComps[] = {
    {&vt::RefInt, "r1", offsetof(TwoRefs, r1), nullptr},
    {&vt::RefInt, "r2", offsetof(TwoRefs, r2), nullptr},
};
// With flags of 0, the destructor of Value frees nothing behind the pointers. An area left over
// from a failed read would therefore show up in the block count.
xStructTypeInfo TwoRefs_ = {{xStruct_Type, 0, sizeof(TwoRefs), nullptr, "TwoRefs", nullptr, nullptr},
                            TwoRefsComps, 2};
struct TwoOwns {
    int32_t *o1;
    int32_t *o2;
};
xStructComponent TwoOwnsComps[] = {
    {&vt::OwnInt, "o1", offsetof(TwoOwns, o1), nullptr},
    {&vt::OwnInt, "o2", offsetof(TwoOwns, o2), nullptr},
};
// Unlike the two references above, these pointers own their areas, and the dynamic flag marks
// that. Two owners of one area would each release it, which is why the table expects old to be
// refused here.
xStructTypeInfo TwoOwns_ = {{xStruct_Type, vt::kDyn, sizeof(TwoOwns), nullptr, "TwoOwns", nullptr,
                             nullptr},
                            TwoOwnsComps, 2};
// The reference is read first and the text second, so a bad text makes the read fail after an area
// has already been made.
struct RefAndText {
    int32_t *r;
    char *s;
};
xStructComponent RefAndTextComps[] = {
    {&vt::RefInt, "r", offsetof(RefAndText, r), nullptr},
    {&xCharstringTypeInfo, "s", offsetof(RefAndText, s), nullptr},
};
xStructTypeInfo RefAndText_ = {{xStruct_Type, vt::kDyn, sizeof(RefAndText), nullptr, "RefAndText",
                                nullptr, nullptr},
                               RefAndTextComps, 2};

xLiteralEntry ABLiterals[] = {{0, "a"}, {1, "b"}};
xEnumTypeInfo AB = {{xEnum_Type, 0, 4, nullptr, "AB", nullptr, nullptr}, nullptr, 2, ABLiterals};
xListTypeInfo ABBag = {{xBag_Type, vt::kDyn, sizeof(xListValue), nullptr, "ABBag", nullptr, nullptr},
                       &AB, sizeof(vt::BagIntElem), offsetof(vt::BagIntElem, value)};

// One refused text: the name becomes part of the test name, and the message is all the output that
// the read may produce.
struct RejectCase {
    const char *name;
    SortTypeInfo *type;
    const char *input;
    const char *message;
};

class ReaderRejects : public ::testing::TestWithParam<RejectCase> {};

// The blocks in use are counted before the value exists and again after it is destroyed. A failed
// read has to give back what it allocated on the way, and the destructor must still be able to
// release what is left in the value.
TEST_P(ReaderRejects, PrintsTheMessageAndLeavesNothingBehind)
{
    const RejectCase &c = GetParam();
    // Makes sure the one-time set-up of the input has run before the blocks are counted.
    rd::Input("");
    int64_t before = xOutstandingKernelBlocks();
    {
        rd::Value v(c.type);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(rd::Read(c.type, v.p, std::string(c.input) + "\n"), 0);
        // Bounds the time a refusal may take. An exponent of 2000000000 has to be turned down
        // without multiplying that many times.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_EQ(rd::Output(), c.message);
        // No pointer of the value names an area the failed read made.
        if (c.type == &TwoRefs_) {
            // The area made by new is gone once the read has failed, so a pointer still holding
            // its address would dangle.
            EXPECT_EQ(v.as<TwoRefs>().r1, nullptr);
            EXPECT_EQ(v.as<TwoRefs>().r2, nullptr);
        }
        if (c.type == &TwoOwns_) {
            EXPECT_EQ(v.as<TwoOwns>().o1, nullptr);
        }
    }
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
}

// Many rows sit just outside a limit. 99999999999 is too big for 32 bits, and the longer number
// for 64 bits as well. "old 2" follows a single new, so there is no second area. Index 4 lies one
// past an array that runs from 1 to 3. Other rows fail late, after good elements or a new area, so
// that there is something to clean up. The function at the end supplies the test names, which must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReaderRejects, ::testing::Values(
    RejectCase{"NaturalNegative", &xNaturalTypeInfo, "-1", "Illegal Natural value\n"},
    RejectCase{"IntegerTooBig", &xIntegerTypeInfo, "99999999999", "Illegal Integer value\n"},
    RejectCase{"IntegerHuge", &xIntegerTypeInfo, "99999999999999999999999", "Illegal Integer value\n"},
    RejectCase{"IntegerWord", &xIntegerTypeInfo, "abc", "Illegal Integer value\n"},
    RejectCase{"IntegerSignOnly", &xIntegerTypeInfo, "-", "Illegal Integer value\n"},
    RejectCase{"CharacterTwo", &xCharacterTypeInfo, "'ab'", "Illegal character value\n"},
    RejectCase{"GArrayWithoutOthers", &vt::IntGArray, "(: (1:5) :)", "others expected\n"},
    RejectCase{"OldBeyondTheNewAreas", &TwoRefs_, "(. new ( 1 ), old 2 .)", "Illegal value\n"},
    RejectCase{"OldForOwn", &TwoOwns_, "(. new ( 1 ), old 1 .)", "Illegal value\n"},
    RejectCase{"NewAreaThenBadText", &RefAndText_, "(. new ( 5 ), abc .)",
               "Charstring value should start with ' or \"\n"},
    RejectCase{"BagCountZero", &ABBag, "{ a:0 }", "Illegal syntax for number of items"},
    RejectCase{"RawAddress", &vt::RefInt, "0x7ffe00001234", "Illegal value\n"},
    RejectCase{"HexAddress", &vt::RefInt, "HEX(3412000000000000)", "Illegal value\n"},
    RejectCase{"HexAddressTooShort", &vt::RefInt, "HEX(3412)", "HEX string too short\n"},
    RejectCase{"RealHugeExponent", &xRealTypeInfo, "{mantissa 1, base 2, exponent 2000000000}",
               "Illegal Real value\n"},
    RejectCase{"RealBadBase", &xRealTypeInfo, "{mantissa 1, base 3, exponent 2}",
               "Illegal syntax, word base or 2 or 10 expected.\n"},
    RejectCase{"UnknownControlName", &xCharstringTypeInfo, "'a'XY'b'",
               "Illegal unprintable character in charstring\n"},
    RejectCase{"EnumAtEndOfInput", &vt::Colour, "", " (Colour) : "},
    RejectCase{"EnumUnknown", &vt::Colour, "yellow", "Name was not found\n"},
    RejectCase{"EnumDefault", &vt::Colour, "-", "Default name not allowed\n"},
    RejectCase{"UnionTagOutOfRange", &vt::IntStrUnion, "(. 2, 5 .)", "Error: tag value out of range!\n"},
    RejectCase{"ChoiceUnknown", &vt::IntStrChoice, "c : 5", "Name was not found\n"},
    RejectCase{"PowersetTooLarge", &vt::SmallSet, "[ 9 ]", "Powerset value too large.\n"},
    RejectCase{"ArrayIndexOutOfRange", &vt::IntArray3, "(: (others: 0), (4: 5) :)",
               "Array index out of range\n"},
    RejectCase{"HexTooLong", &vt::Userdef2, "HEX(010203)", "HEX string too long\n"},
    RejectCase{"HexBadDigit", &vt::Userdef2, "HEX(01zz)", "Illegal character (z) in HEX string\n"},
    RejectCase{"BitStringUnquoted", &xBit_stringTypeInfo, "101", "Bit_String value should be enclosed in '\n"},
    RejectCase{"BitStringBadBit", &xBit_stringTypeInfo, "'102'B",
               "Only 0 and 1 allowed in Bit_String value with ''B format\n"},
    RejectCase{"NullOther", &xNULLTypeInfo, "0", "Illegal Null value. Null is the only legal value.\n"},
    RejectCase{"LStringBadElementAfterGoodOnes", &vt::StrLString, "(. 'a', 'b', 'c' c",
               "Charstring value should start with ' or \"\n"},
    RejectCase{"LStringElementWithUnknownControl", &vt::StrLString, "(. 'a', 'b'XY'c' .)",
               "Illegal unprintable character in charstring\n"}),
    [](const ::testing::TestParamInfo<RejectCase> &info) { return std::string(info.param.name); });

// A chain of linked nodes written out in one text, levels deep.
std::string NodeChain(int levels)
{
    std::string text;
    // Each level opens a node and leaves its second component to the next level. Two levels give
    // "new ( (. 1, new ( (. 1, null .) ) .) )", with null ending the chain and one closing part
    // for each opening one.
    for (int i = 0; i < levels; i++)
        text += "new ( (. 1, ";
    text += "null";
    for (int i = 0; i < levels; i++)
        text += " .) )";
    return text + "\n";
}

TEST(ReaderRejectsNesting, TooDeepIsRefusedWithoutRunningTheStackOut)
{
    rd::Input("");
    int64_t before = xOutstandingKernelBlocks();
    {
        // The inner block destroys the value before the count is taken, so the value's own block
        // is not mistaken for a leak.
        rd::Value v(&vt::RefNode);
        EXPECT_EQ(rd::Read(&vt::RefNode, v.p, NodeChain(2500)), 0);
        // Searches for the message instead of comparing the whole output, so other text around it
        // does not matter.
        EXPECT_NE(rd::Output().find("Value nested too deeply\n"), std::string::npos);
        EXPECT_EQ(v.as<vt::Node *>(), nullptr);
    }
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    // A deep chain below the limit is read whole.
    rd::Value v(&vt::RefNode);
    ASSERT_NE(rd::Read(&vt::RefNode, v.p, NodeChain(400)), 0) << rd::Output();
    int length = 0;
    // The nodes are released by hand. The link is saved first because the node's memory may not be
    // read once it has been freed; n then moves on to the saved node.
    for (vt::Node *n = v.as<vt::Node *>(); n;) {
        vt::Node *next = n->next;
        xFreeDynamicArea(reinterpret_cast<void **>(&n), sizeof(vt::Node));
        n = next;
        length++;
    }
    // Shows that no level was lost or cut off on the way: 400 levels in the text give 400 nodes.
    EXPECT_EQ(length, 400);
}

TEST(ReaderRejectsUnsigned, MinusAndRange)
{
    // Both types are built here with nothing but a class, a size and a name. The name matters
    // because the refusal message contains it.
    SortTypeInfo unsignedInt = {xUnsignedInt_Type, 0, 4, nullptr, "UnsignedInt", nullptr, nullptr};
    SortTypeInfo shortInt = {xShortInt_Type, 0, 2, nullptr, "ShortInt", nullptr, nullptr};
    rd::Value u(&unsignedInt), s(&shortInt);
    // A minus is refused outright; -1 must not wrap round to 4294967295, which is itself the
    // largest legal value and is read below.
    EXPECT_FALSE(rd::Read(&unsignedInt, u.p, "-1\n"));
    EXPECT_EQ(rd::Output(), "Illegal UnsignedInt value\n");
    EXPECT_TRUE(rd::Read(&unsignedInt, u.p, "4294967295\n"));
    EXPECT_EQ(u.as<uint32_t>(), 4294967295u);
    // 40000 would fit an unsigned 16-bit number but lies above 32767, the largest signed one, so
    // it is refused instead of being cut down to two bytes.
    EXPECT_FALSE(rd::Read(&shortInt, s.p, "40000\n"));
    EXPECT_EQ(rd::Output(), "Illegal ShortInt value\n");
    // The range test has to take the sign into account: 32768 alone is too large for a ShortInt,
    // while -32768 is its lowest value.
    EXPECT_TRUE(rd::Read(&shortInt, s.p, "- 32768\n"));
    EXPECT_EQ(s.as<int16_t>(), -32768);
}

}  // namespace
