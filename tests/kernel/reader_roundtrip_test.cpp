// The writer's text of a value reads back as the same value, in both
// notations and in the three integer modes, through a borrowed text.
#include <gtest/gtest.h>

#include <set>

#include "kernel/dynmem.h"
#include "kernel/predefined.h"
#include "tests/kernel/reader_input.h"
#include "tests/kernel/values_sorts.h"

namespace {

xLiteralEntry PresLiterals[] = {{0, "none"}, {1, "some"}};
xEnumTypeInfo Pres = {{xChoicePresent_Type, 0, 4, nullptr, "Pres", nullptr, nullptr}, nullptr, 2,
                      PresLiterals};

struct RoundTrip {
    const char *name;
    SortTypeInfo *type;
    const char *text;   // read first, in SDL notation
    int mode;           // integer mode
};

// Frees the areas of a chain of nodes (each once, cycles included).
void FreeNodes(vt::Node *n)
{
    std::set<vt::Node *> seen;
    while (n && !seen.count(n)) {
        seen.insert(n);
        n = n->next;
    }
    for (vt::Node *p : seen) {
        void *area = p;
        xFreeDynamicArea(&area, sizeof(vt::Node));
    }
}

class ReaderRoundTrip : public ::testing::TestWithParam<RoundTrip> {
protected:
    void TearDown() override
    {
        xSetIntegerOutputMode(xIntegerModeDec);
        xSetValueNotationAsn1(0);
        rd::EndBorrow();
    }
};

TEST_P(ReaderRoundTrip, WrittenTextReadsBack)
{
    const RoundTrip &c = GetParam();
    xSetIntegerOutputMode(c.mode);
    for (int asn1 = 0; asn1 <= 1; asn1++) {
        SCOPED_TRACE(asn1 ? "ASN.1" : "SDL");
        rd::Value first(c.type), second(c.type);
        xSetValueNotationAsn1(0);
        ASSERT_TRUE(rd::Read(c.type, first.p, std::string(c.text) + "\n")) << rd::Output();
        xSetValueNotationAsn1(asn1);
        std::string text = xValueToTextOfType(first.p, c.type);
        rd::Borrow(text);
        ASSERT_TRUE(xReadValueTop(second.p, c.type)) << text << ": " << rd::Output();
        rd::EndBorrow();
        EXPECT_EQ(xValueToTextOfType(second.p, c.type), text);
        if (c.type == &vt::RefNode) {
            FreeNodes(first.as<vt::Node *>());
            FreeNodes(second.as<vt::Node *>());
        } else {
            EXPECT_TRUE(xGenericEqual(first.p, second.p, c.type)) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReaderRoundTrip, ::testing::Values(
    RoundTrip{"Integer", &xIntegerTypeInfo, "-5", xIntegerModeDec},
    RoundTrip{"IntegerHexNegative", &xIntegerTypeInfo, "-1", xIntegerModeHex},
    RoundTrip{"IntegerOctNegative", &xIntegerTypeInfo, "-8", xIntegerModeOct},
    RoundTrip{"NaturalHex", &xNaturalTypeInfo, "0", xIntegerModeHex},
    RoundTrip{"Real", &xRealTypeInfo, "-2.5", xIntegerModeDec},
    RoundTrip{"RealFraction", &xRealTypeInfo, "1.5", xIntegerModeDec},
    RoundTrip{"RealAsn1Form", &xRealTypeInfo, "{mantissa 15, base 10, exponent -1}", xIntegerModeDec},
    RoundTrip{"RealZero", &xRealTypeInfo, "0", xIntegerModeDec},
    RoundTrip{"Boolean", &xBooleanTypeInfo, "true", xIntegerModeDec},
    RoundTrip{"CharacterQuote", &xCharacterTypeInfo, "''''", xIntegerModeDec},
    RoundTrip{"CharacterControl", &xCharacterTypeInfo, "LF", xIntegerModeDec},
    RoundTrip{"Duration", &xDurationTypeInfo, "3.25", xIntegerModeDec},
    RoundTrip{"Charstring", &xCharstringTypeInfo, "'it''s'LF'\"x'", xIntegerModeDec},
    RoundTrip{"CharstringEmpty", &xCharstringTypeInfo, "''", xIntegerModeDec},
    RoundTrip{"Bit", &xBitTypeInfo, "1", xIntegerModeDec},
    RoundTrip{"BitString", &xBit_stringTypeInfo, "'101'B", xIntegerModeDec},
    RoundTrip{"Octet", &xOctetTypeInfo, "AB", xIntegerModeDec},
    RoundTrip{"OctetString", &xOctet_stringTypeInfo, "'0102'H", xIntegerModeDec},
    RoundTrip{"Null", &xNULLTypeInfo, "null", xIntegerModeDec},
    RoundTrip{"ObjectIdentifier", &xObject_identifierTypeInfo, "(. 1, 2, 3 .)", xIntegerModeDec},
    RoundTrip{"Enum", &vt::Colour, "green", xIntegerModeDec},
    RoundTrip{"StructAbsent", &vt::OptStruct, "(. 1, , 3 .)", xIntegerModeDec},
    RoundTrip{"StructBitFields", &vt::BitsStruct, "(. 1, 2, 3, 4 .)", xIntegerModeDec},
    RoundTrip{"StructDynamic", &vt::RecStruct, "(. 1, 'n', (. 4, 5 .) .)", xIntegerModeHex},
    RoundTrip{"Union", &vt::IntStrUnion, "(. 1, 'x' .)", xIntegerModeDec},
    RoundTrip{"Choice", &vt::IntStrChoice, "b : 'x'", xIntegerModeDec},
    RoundTrip{"ChoicePresent", &Pres, "some", xIntegerModeDec},
    RoundTrip{"BoundedPowerSet", &vt::SmallSet, "[ 1, 3 ]", xIntegerModeDec},
    RoundTrip{"PowerSet", &vt::StrPowerSet, "[ 'a', 'b' ]", xIntegerModeDec},
    RoundTrip{"Bag", &vt::IntBag, "{ 5:2, 7 }", xIntegerModeDec},
    RoundTrip{"String", &vt::IntString, "(. 1, 2 .)", xIntegerModeDec},
    RoundTrip{"LString", &vt::StrLString, "(. 'a', 'b' .)", xIntegerModeDec},
    RoundTrip{"Array", &vt::IntArray3, "(: 1, 2, 3 :)", xIntegerModeOct},
    RoundTrip{"Carray", &vt::StrArray2, "(: 'a', 'b' :)", xIntegerModeDec},
    RoundTrip{"GArray", &vt::IntGArray, "(: (others:0), (3:-7) :)", xIntegerModeHex},
    RoundTrip{"GArrayOfText", &vt::StrGArray, "(: (others:''), ('k':'v') :)", xIntegerModeDec},
    RoundTrip{"RefCycle", &vt::RefNode, "new ( (. 1, new ( (. 2, old 1 .) ) .) )", xIntegerModeDec},
    RoundTrip{"Userdef", &vt::Userdef2, "HEX(0a0b)", xIntegerModeDec},
    RoundTrip{"EmptyType", &vt::Empty, "(. .)", xIntegerModeDec}),
    [](const ::testing::TestParamInfo<RoundTrip> &info) { return std::string(info.param.name); });

}  // namespace
