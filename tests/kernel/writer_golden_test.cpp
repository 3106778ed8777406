// The text of values of every type class in SDL and ASN.1 notation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/writer.h"
#include "values_sorts.h"

using namespace vt;

namespace {

// A value of any sort lives in this buffer; builders fill it.
struct Value {
    // Sixteen-byte alignment and 64 bytes must cover each C++ type that a builder stores through
    // as<T>. A sort with a larger representation needs this array enlarged first, because nothing
    // checks the size.
    alignas(16) unsigned char bytes[64];
};

// The last three members have defaults, so most rows stop after asn1. Initialisation is
// positional: a row that sets structDefaults must also spell out the two members before it, as
// StructDefault does with xIntegerModeDec, 0, 1.
struct GoldenCase {
    const char *name;
    // Null in the four rows for plain C integers. Their descriptors are defined below the table,
    // and typeOf finds them by the row's name.
    SortTypeInfo *type;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*build)(Value &v);
    const char *sdl;
    const char *asn1;   // null: the same as sdl
    int integerMode = xIntegerModeDec;
    int refWithoutNew = 0;
    int structDefaults = 0;
};

// Nothing ties T to the row's type descriptor. The builder must pick the representation that the
// writer will read, such as int32_t for a Boolean or char * for a Charstring.
template <class T>
T &as(Value &v)
{
    return *reinterpret_cast<T *>(v.bytes);
}

// Sets the four global writer modes from the case, appends the value to a fresh text buffer and
// puts the modes back. The value is only read, so the same one can be written in both notations.
std::string write(SortTypeInfo *type, Value &v, int asn1, const GoldenCase &c)
{
    xSetValueNotationAsn1(asn1);
    xSetIntegerOutputMode(c.integerMode);
    xSetRefWithoutNew(c.refWithoutNew);
    xSetStructDefaultComponents(c.structDefaults);
    TextBuffer h = xTextBufferNew(0);
    xAppendValueText(h, v.bytes, type);
    // The std::string takes its own copy of the characters, so the result outlives the buffer that
    // is freed next.
    std::string text = xTextBufferText(h);
    xTextBufferFree(&h);
    // The modes are shared by the whole program. The Writer tests below set none of them and
    // expect SDL notation with decimal integers, so a mode left on here would change their
    // results.
    xSetValueNotationAsn1(0);
    xSetIntegerOutputMode(xIntegerModeDec);
    xSetRefWithoutNew(0);
    xSetStructDefaultComponents(0);
    return text;
}

// The Ref rows store this address in the value, and it is read after the builder has returned. A
// local variable of the builder would be gone by then.
int32_t gFive = 5;

// Several rows sit on an edge. Times are rounded to four decimals with carry: {0, 999950000} is
// 0.99995 and becomes 1.0000, and the largest time rounds up to 2147483648.0000, one more than an
// int32_t holds. A negative NaN is written without its sign. Characters 128 and 159 have names,
// while 200 is written as itself in quotes. A quote is doubled only when it is also the delimiter
// of the notation, so ' doubles in SDL and " in ASN.1.
const GoldenCase kCases[] = {
    {"IntegerHex", &xIntegerTypeInfo, [](Value &v) { as<int32_t>(v) = 10; }, "0xa", nullptr,
     xIntegerModeHex},
    {"MinusOneHex", &xIntegerTypeInfo, [](Value &v) { as<int32_t>(v) = -1; }, "0xffffffff",
     nullptr, xIntegerModeHex},
    {"NaturalZeroOct", &xNaturalTypeInfo, [](Value &v) { as<int32_t>(v) = 0; }, "0", nullptr,
     xIntegerModeOct},
    {"NaturalOct", &xNaturalTypeInfo, [](Value &v) { as<int32_t>(v) = 8; }, "010", nullptr,
     xIntegerModeOct},
    {"IntegerDec", &xIntegerTypeInfo, [](Value &v) { as<int32_t>(v) = -42; }, "-42", nullptr},
    {"Real1_5", &xRealTypeInfo, [](Value &v) { as<double>(v) = 1.5; }, "1.5000",
     "{mantissa 15, base 10, exponent -1}"},
    {"Real100", &xRealTypeInfo, [](Value &v) { as<double>(v) = 100.0; }, "100.0000",
     "{mantissa 1, base 10, exponent 2}"},
    {"RealMinus2_5", &xRealTypeInfo, [](Value &v) { as<double>(v) = -2.5; }, "-2.5000",
     "{mantissa -25, base 10, exponent -1}"},
    {"RealZero", &xRealTypeInfo, [](Value &v) { as<double>(v) = 0.0; }, "0.0000", "0"},
    {"RealInf", &xRealTypeInfo,
     [](Value &v) { as<double>(v) = std::numeric_limits<double>::infinity(); }, "inf", nullptr},
    {"RealMinusInf", &xRealTypeInfo,
     [](Value &v) { as<double>(v) = -std::numeric_limits<double>::infinity(); }, "-inf", nullptr},
    {"RealNaN", &xRealTypeInfo,
     [](Value &v) { as<double>(v) = -std::numeric_limits<double>::quiet_NaN(); }, "nan", nullptr},
    {"BooleanTrue", &xBooleanTypeInfo, [](Value &v) { as<int32_t>(v) = 1; }, "true", "TRUE"},
    {"BooleanFalse", &xBooleanTypeInfo, [](Value &v) { as<int32_t>(v) = 0; }, "false", "FALSE"},
    {"CharQuote", &xCharacterTypeInfo, [](Value &v) { as<char>(v) = '\''; }, "''''", "\"'\""},
    {"CharDoubleQuote", &xCharacterTypeInfo, [](Value &v) { as<char>(v) = '"'; }, "'\"'",
     "\"\"\"\""},
    {"CharLF", &xCharacterTypeInfo, [](Value &v) { as<char>(v) = '\n'; }, "LF", nullptr},
    {"Char127", &xCharacterTypeInfo, [](Value &v) { as<char>(v) = 127; }, "DEL", nullptr},
    {"Char128", &xCharacterTypeInfo, [](Value &v) { as<unsigned char>(v) = 128; }, "E_NUL",
     nullptr},
    {"Char159", &xCharacterTypeInfo, [](Value &v) { as<unsigned char>(v) = 159; }, "E_IS1",
     nullptr},
    {"Char200", &xCharacterTypeInfo, [](Value &v) { as<unsigned char>(v) = 200; }, "'\xC8'",
     "\"\xC8\""},
    {"DurationRounds", &xDurationTypeInfo, [](Value &v) { as<TimeValue>(v) = {1, 123456789}; },
     "1.1235", nullptr},
    {"DurationCarries", &xDurationTypeInfo, [](Value &v) { as<TimeValue>(v) = {0, 999950000}; },
     "1.0000", nullptr},
    {"DurationNegative", &xDurationTypeInfo,
     [](Value &v) { as<TimeValue>(v) = {-1, -500000000}; }, "-1.5000", nullptr},
    {"TimeLargest", &xTimeTypeInfo, [](Value &v) { as<TimeValue>(v) = {INT32_MAX, 999999999}; },
     "2147483648.0000", nullptr},
    {"TimeSmallest", &xTimeTypeInfo, [](Value &v) { as<TimeValue>(v) = {INT32_MIN, -999999999}; },
     "-2147483649.0000", nullptr},
    {"PidEnv", &xPidTypeInfo, [](Value &v) { as<int32_t>(v) = xEnvPId; }, "env", nullptr},
    {"PidNull", &xPidTypeInfo, [](Value &v) { as<int32_t>(v) = xNullPId; }, "null", nullptr},
    {"CharstringQuote", &xCharstringTypeInfo, [](Value &v) { as<char *>(v) = str("it's"); },
     "'it''s'", "\"it's\""},
    {"CharstringLF", &xCharstringTypeInfo, [](Value &v) { as<char *>(v) = str("a\nb"); },
     "'a'LF'b'", "\"a\"LF\"b\""},
    {"CharstringNull", &xCharstringTypeInfo, [](Value &v) { as<char *>(v) = nullptr; }, "''",
     "\"\""},
    {"CharstringLatin1", &xIA5StringTypeInfo, [](Value &v) { as<char *>(v) = str("\xE9\x85"); },
     "'\xE9" "'E_ENQ''", "\"\xE9" "\"E_ENQ\"\""},
    {"Bit", &xBitTypeInfo, [](Value &v) { as<unsigned char>(v) = 1; }, "1", "'1'B"},
    {"Bit_string", &xBit_stringTypeInfo,
     [](Value &v) {
         // One byte holds one bit, so three bytes give the three digits of '101'B.
         const unsigned char b[] = {1, 0, 1};
         as<xBit_String>(v) = bits(b, 3);
     },
     "'101'B", nullptr},
    {"Octet", &xOctetTypeInfo, [](Value &v) { as<unsigned char>(v) = 0xAB; }, "AB", "'AB'H"},
    {"Octet_string", &xOctet_stringTypeInfo,
     [](Value &v) {
         // The same C++ type as for Bit_string, but here each byte is a whole octet written as two
         // hex digits, and the length 2 counts octets.
         const unsigned char b[] = {0xAB, 0xCD};
         as<xBit_String>(v) = bits(b, 2);
     },
     "'ABCD'H", nullptr},
    {"NullLegal", &xNULLTypeInfo, [](Value &v) { as<int32_t>(v) = 0; }, "Null", "NULL"},
    {"NullIllegal", &xNULLTypeInfo, [](Value &v) { as<int32_t>(v) = 1; }, "Illegal Null value",
     "Illegal NULL value"},
    {"ObjectIdentifier", &xObject_identifierTypeInfo,
     [](Value &v) {
         // The list starts out empty because the test zeroes the buffer. Elements are passed by
         // address and come out in the order they were appended.
         for (int32_t n : {1, 2, 3})
             xGenericAppendElement(&as<xListValue>(v), &n, &xObject_identifierTypeInfo);
     },
     "(. 1, 2, 3 .)", "{ 1 2 3 }"},
    {"ObjectIdentifierHex", &xObject_identifierTypeInfo,
     [](Value &v) {
         // The integer mode reaches the elements inside a composite value too: 16 is written as
         // 0x10.
         for (int32_t n : {1, 16})
             xGenericAppendElement(&as<xListValue>(v), &n, &xObject_identifierTypeInfo);
     },
     "(. 0x1, 0x10 .)", "{ 0x1 0x10 }", xIntegerModeHex},
    {"Struct", &OptStruct, [](Value &v) { as<Opt>(v) = {1, 2, 3, 0}; }, "(. 1, , 3 .)",
     "{ a 1, c 3 }"},
    {"StructPresent", &OptStruct, [](Value &v) { as<Opt>(v) = {1, 2, 3, 1}; }, "(. 1, 2, 3 .)",
     "{ a 1, b 2, c 3 }"},
    {"StructDefault", &OptDefStruct, [](Value &v) { as<Opt>(v) = {1, 2, 3, 0}; },
     "(. 1, 42, 3 .)", "{ a 1, b 42, c 3 }", xIntegerModeDec, 0, 1},
    {"StructDefaultOff", &OptDefStruct, [](Value &v) { as<Opt>(v) = {1, 2, 3, 0}; },
     "(. 1, , 3 .)", "{ a 1, c 3 }"},
    {"StructBitFields", &BitsStruct,
     [](Value &v) {
         // f2 is left alone and is 0 from the zeroed buffer. It is still written, since a bit
         // field holding zero is not an absent component.
         as<Bits>(v).a = 1;
         as<Bits>(v).f1 = 3;
         as<Bits>(v).c = 2;
     },
     "(. 1, 3, 0, 2 .)", "{ a 1, f1 3, f2 0, c 2 }"},
    {"Union", &IntIntUnion,
     [](Value &v) {
         // The tag selects the member that is written, and it appears in the text as a number.
         as<Uni>(v).tag = 1;
         as<Uni>(v).u.i = 5;
     },
     "(. 1, 5 .)", "1 : 5"},
    {"UnionBadTag", &IntIntUnion,
     [](Value &v) {
         // Tag 7 matches no member, so the text is the number followed by BADTAG, and the stored 5
         // does not appear.
         as<Uni>(v).tag = 7;
         as<Uni>(v).u.i = 5;
     },
     "(. 7BADTAG .)", "7BADTAG"},
    {"Choice", &IntIntChoice,
     [](Value &v) {
         // The same layout as the union rows, but a choice writes the name of the selected member,
         // b, where a union writes the tag number.
         as<Uni>(v).tag = 1;
         as<Uni>(v).u.i = 5;
     },
     "b : 5", nullptr},
    {"ChoiceBadTag", &IntStrChoice, [](Value &v) { as<Uni>(v).tag = -1; }, "-1BADTAG", nullptr},
    {"Bag", &IntBag,
     [](Value &v) {
         // Including 4 twice raises its count instead of adding a separate entry. SDL shows the
         // count as 4:2, while ASN.1 repeats the element.
         for (int32_t n : {4, 7, 4})
             xGenericInclElement(&n, &as<xListValue>(v), &IntBag);
     },
     "{ 4:2, 7 }", "{ 4, 4, 7 }"},
    {"EmptyBag", &IntBag, [](Value &) {}, "{  }", nullptr},
    {"BoundedPowerSet", &SmallSet, [](Value &v) { as<uint32_t>(v) = 0x5; }, "[ 1, 3 ]", nullptr},
    {"ListPowerSet", &IntPowerSet,
     [](Value &v) {
         // Gives the same text as BoundedPowerSet, which keeps its elements as bits: 0x5 has bits
         // 0 and 2 set and reads as 1 and 3.
         for (int32_t n : {1, 3})
             xGenericInclElement(&n, &as<xListValue>(v), &IntPowerSet);
     },
     "[ 1, 3 ]", nullptr},
    {"EmptyPowerSet", &SmallSet, [](Value &) {}, "[  ]", nullptr},
    {"EmptyString", &IntString, [](Value &) {}, "(.  .)", "{  }"},
    {"StringOfText", &StrString,
     [](Value &v) {
         // The builder frees its own string once the element is appended, yet the list must still
         // read 'x' when it is written later.
         char *s = str("x");
         xGenericAppendElement(&as<xListValue>(v), &s, &StrString);
         xGenericFree(&s, &xCharstringTypeInfo);
     },
     "(. 'x' .)", "{ \"x\" }"},
    {"LString", &StrLString,
     [](Value &v) {
         // Only the first two items are in use, as length says. The null string counts as an
         // element and is written as an empty one.
         as<LStr>(v).length = 2;
         as<LStr>(v).items[0] = str("p");
         as<LStr>(v).items[1] = nullptr;
     },
     "(. 'p', '' .)", "{ \"p\", \"\" }"},
    {"Array", &IntArray3,
     [](Value &v) {
         // The components lie end to end and the value carries no length.
         int32_t *a = &as<int32_t>(v);
         a[0] = 1, a[1] = 2, a[2] = 3;
     },
     "(: 1, 2, 3 :)", "{ 1, 2, 3 }"},
    {"ComBufNull", &IntComBuf, [](Value &v) { as<void *>(v) = nullptr; }, "NULL", nullptr},
    {"GArray", &IntGArray,
     [](Value &v) {
         // The call returns the address of the component for index 1, and 5 is stored through it.
         // Indexes without a component of their own are covered by the others entry, which is 0.
         int32_t one = 1;
         *static_cast<int32_t *>(xGenericGArrayModify(v.bytes, &one, &IntGArray)) = 5;
     },
     "(: (others:0), (1:5) :)", "{ (others:0), (1:5) }"},
    {"RefNull", &RefInt, [](Value &v) { as<void *>(v) = nullptr; }, "Null", nullptr},
    {"RefToFive", &RefInt, [](Value &v) { as<void *>(v) = &gFive; }, "new ( 5 )", nullptr},
    {"RefWithoutNew", &RefInt, [](Value &v) { as<void *>(v) = &gFive; }, "5", nullptr,
     xIntegerModeDec, 1},
    {"EmptyType", &Empty, [](Value &) {}, "(. .)", "{ }"},
    {"Userdef", &Userdef2, [](Value &v) { memcpy(v.bytes, "\x01\xab", 2); }, "HEX(01ab)",
     nullptr},
    {"EnumName", &Colour, [](Value &v) { as<int32_t>(v) = 2; }, "blue", nullptr},
    {"EnumOutOfRange", &Colour, [](Value &v) { as<int32_t>(v) = 9; },
     "Enumeration type out of range", nullptr},
    {"Syntype", &IntSyntype, [](Value &v) { as<int32_t>(v) = 3; }, "3", nullptr},
    {"LongInt", nullptr, [](Value &v) { as<int32_t>(v) = INT32_MIN; }, "-2147483648", nullptr},
    {"UnsignedLongInt", nullptr, [](Value &v) { as<uint32_t>(v) = 4294967295u; }, "4294967295",
     nullptr},
    {"ShortInt", nullptr, [](Value &v) { as<int16_t>(v) = -1; }, "-1", nullptr},
    {"UnsignedShortInt", nullptr, [](Value &v) { as<uint16_t>(v) = 65535; }, "65535", nullptr},
};

// The number 4 or 2 in these descriptors matches the width in bytes of what the builders store:
// int32_t and uint32_t take 4, int16_t and uint16_t take 2.
SortTypeInfo LongIntType = {xLongInt_Type, 0, 4, nullptr, "LongInt", nullptr, nullptr};
SortTypeInfo ULongIntType = {xUnsignedLongInt_Type, 0, 4, nullptr, "ULong", nullptr, nullptr};
SortTypeInfo ShortIntType = {xShortInt_Type, 0, 2, nullptr, "ShortInt", nullptr, nullptr};
SortTypeInfo UShortIntType = {xUnsignedShortInt_Type, 0, 2, nullptr, "UShort", nullptr, nullptr};

// A row's own type wins; the name counts only when the type is null. Renaming one of those four
// rows therefore changes which descriptor it gets.
SortTypeInfo *typeOf(const GoldenCase &c)
{
    if (c.type)
        return c.type;
    std::string n = c.name;
    if (n == "LongInt")
        return &LongIntType;
    if (n == "UnsignedLongInt")
        return &ULongIntType;
    if (n == "ShortInt")
        return &ShortIntType;
    // Any other name with a null type also ends here, so a new row of that kind needs its own test
    // above.
    return &UShortIntType;
}

class WriterGolden : public ::testing::TestWithParam<GoldenCase> {};

// Builds the value once and writes it twice, first in SDL and then in ASN.1 notation.
TEST_P(WriterGolden, BothNotations)
{
    const GoldenCase &c = GetParam();
    SortTypeInfo *t = typeOf(c);
    // The braces zero the buffer. The rows for empty bags, sets and strings have builders that do
    // nothing and rely on this.
    Value v{};
    c.build(v);
    EXPECT_EQ(write(t, v, 0, c), c.sdl);
    EXPECT_EQ(write(t, v, 1, c), c.asn1 ? c.asn1 : c.sdl);
    // Releases what the value refers to, such as strings and list elements. The buffer itself is
    // on the stack.
    xGenericFree(v.bytes, t);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, or the framework rejects it.
INSTANTIATE_TEST_SUITE_P(EveryTypeClass, WriterGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase> &info) {
                             return std::string(info.param.name);
                         });

// The value is passed by address, so a Charstring goes in as char **. Each text is compared before
// the next call is made.
TEST(Writer, ValueToTextOfAPredefinedSortNode)
{
    int32_t n = 12;
    EXPECT_STREQ(xValueToText(&n, &xIntegerSortNode), "12");
    char *s = str("hi");
    EXPECT_STREQ(xValueToText(&s, &xCharstringSortNode), "'hi'");
    xGenericFree(&s, &xCharstringTypeInfo);
    TimeValue t{3, 0};
    EXPECT_STREQ(xValueToText(&t, &xTimeSortNode), "3.0000");
}

// The number 3 is the length of the literal table. The value -1 has no entry there, so the
// caller's fallback text comes back.
TEST(Writer, LiteralLookupGivesTheDefaultForAnUnknownValue)
{
    EXPECT_STREQ(xLookupLiteralName(1, ColourLiterals, 3, "none"), "green");
    EXPECT_STREQ(xLookupLiteralName(-1, ColourLiterals, 3, "none"), "none");
}

}  // namespace
