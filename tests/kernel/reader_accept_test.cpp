// Texts the value reader accepts, read through the real scanner.
#include <gtest/gtest.h>

#include <cstddef>

#include "kernel/dynmem.h"
#include "kernel/instance.h"
#include "kernel/predefined.h"
#include "tests/kernel/heapcount.h"
#include "tests/kernel/reader_input.h"
#include "tests/kernel/values_sorts.h"

namespace {

using rd::Read;
using rd::Value;

// A Bag of the enumeration { a, b }.
xLiteralEntry ABLiterals[] = {{0, "a"}, {1, "b"}};
xEnumTypeInfo AB = {{xEnum_Type, 0, 4, nullptr, "AB", nullptr, nullptr}, nullptr, 2, ABLiterals};
// Gives the list code the size of one element and the place of the value inside it; the count of
// equal items is kept beside the value.
xListTypeInfo ABBag = {{xBag_Type, vt::kDyn, sizeof(xListValue), nullptr, "ABBag", nullptr, nullptr},
                       &AB, sizeof(vt::BagIntElem), offsetof(vt::BagIntElem, value)};

// Two Refs to Integer.
struct TwoRefs {
    int32_t *r1;
    int32_t *r2;
};
xStructComponent TwoRefsComps[] = {
    {&vt::RefInt, "r1", offsetof(TwoRefs, r1), nullptr},
    {&vt::RefInt, "r2", offsetof(TwoRefs, r2), nullptr},
};
// The flags are 0, so the destructor of Value does not release what the two pointers refer to, and
// a test that makes an area through this type must free it.
xStructTypeInfo TwoRefsStruct = {{xStruct_Type, 0, sizeof(TwoRefs), nullptr, "TwoRefs", nullptr, nullptr},
                                 TwoRefsComps, 2};

TEST(ReaderAccepts, IntegersInHexModeBothForms)
{
    // The mode stays set until it is changed, so the test goes back to decimal further down. A
    // plain 26 is still read as decimal while hex mode is on.
    xSetIntegerOutputMode(xIntegerModeHex);
    Value v(&xIntegerTypeInfo);
    ASSERT_TRUE(Read(&xIntegerTypeInfo, v.p, "0x1A\n"));
    EXPECT_EQ(v.as<int32_t>(), 26);
    ASSERT_TRUE(Read(&xIntegerTypeInfo, v.p, "26\n"));
    EXPECT_EQ(v.as<int32_t>(), 26);
    // The writer's text of a negative number reads back.
    ASSERT_TRUE(Read(&xIntegerTypeInfo, v.p, "0xffffffff\n"));
    // All 32 bits set is the two's complement form of -1, so the full unsigned range has to be
    // accepted here and not just values up to 0x7fffffff.
    EXPECT_EQ(v.as<int32_t>(), -1);
    // The sign may stand apart from the digits and also applies to a hex number.
    ASSERT_TRUE(Read(&xIntegerTypeInfo, v.p, "- 0x5\n"));
    EXPECT_EQ(v.as<int32_t>(), -5);
    xSetIntegerOutputMode(xIntegerModeDec);
    // Reading stops after the number, and what follows on the line is no error. In the same way
    // 12abc gives 12.
    ASSERT_TRUE(Read(&xIntegerTypeInfo, v.p, "-5 and more\n"));
    EXPECT_EQ(v.as<int32_t>(), -5);
    ASSERT_TRUE(Read(&xIntegerTypeInfo, v.p, "12abc\n"));
    EXPECT_EQ(v.as<int32_t>(), 12);
    EXPECT_EQ(rd::Output(), "");
}

TEST(ReaderAccepts, BooleansCharactersAndTimes)
{
    Value b(&xBooleanTypeInfo);
    ASSERT_TRUE(Read(&xBooleanTypeInfo, b.p, "t\n"));
    EXPECT_EQ(b.as<int32_t>(), 1);
    ASSERT_TRUE(Read(&xBooleanTypeInfo, b.p, "False\n"));
    EXPECT_EQ(b.as<int32_t>(), 0);

    Value c(&xCharacterTypeInfo);
    struct {
        const char *text;
        // A quote inside quotes of its own kind is written twice, so four in a row mean one quote
        // character. A single character such as q or + needs no quotes at all.
        int code;
    } chars[] = {{"LF", 10}, {"E_NUL", 128}, {"DEL", 127}, {"'x'", 'x'}, {"''''", '\''},
                 {"\"\"\"\"", '"'}, {"q", 'q'}, {"+", '+'}, {"}", '}'}};
    for (const auto &ch : chars) {
        ASSERT_TRUE(Read(&xCharacterTypeInfo, c.p, std::string(ch.text) + "\n")) << ch.text;
        EXPECT_EQ(c.as<unsigned char>(), ch.code) << ch.text;
    }

    Value d(&xDurationTypeInfo);
    ASSERT_TRUE(Read(&xDurationTypeInfo, d.p, "1.5\n"));
    EXPECT_EQ(d.as<TimeValue>().s, 1);
    EXPECT_EQ(d.as<TimeValue>().ns, 500000000);
    // A leading + makes the time relative to now. The comparison below is exact, so xNow has to
    // give the same time here as it did during the read.
    ASSERT_TRUE(Read(&xTimeTypeInfo, d.p, "+10\n"));
    TimeValue expected = xTimeAdd(xNow(), xMakeTime(10, 0));
    EXPECT_TRUE(xTimeEqual(d.as<TimeValue>(), expected));
}

TEST(ReaderAccepts, BitAndOctetStrings)
{
    Value bits(&xBit_stringTypeInfo);
    // The hex digit A is 1010, and each bit takes a byte of its own, hence length 4. The expected
    // string is built with an explicit length because it contains zero bytes.
    ASSERT_TRUE(Read(&xBit_stringTypeInfo, bits.p, "'A'H\n"));
    auto &b = bits.as<xBit_String>();
    ASSERT_EQ(b.length, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(b.bits), 4), std::string("\1\0\1\0", 4));

    Value octets(&xOctet_stringTypeInfo);
    // Three hex digits fill one and a half octets. The missing last digit counts as 0, so C
    // becomes 0xC0.
    ASSERT_TRUE(Read(&xOctet_stringTypeInfo, octets.p, "'ABC'H\n"));
    auto &o = octets.as<xOctet_String>();
    ASSERT_EQ(o.length, 2);
    EXPECT_EQ(o.bits[0], 0xAB);
    EXPECT_EQ(o.bits[1], 0xC0);
    // Read again in place: the old octets are released, nothing leaks.
    int64_t before = xOutstandingKernelBlocks();
    ASSERT_TRUE(Read(&xOctet_stringTypeInfo, octets.p, "'01'O\n"));
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    EXPECT_EQ(o.length, 1);
}

TEST(ReaderAccepts, StructPositionalKeepsTheDefaultOfAnEmptyPlace)
{
    // The type gives b a default of 42. An empty place keeps that value and leaves bPresent at 0,
    // while a value that is read sets it to 1.
    Value s(&vt::OptDefStruct);
    ASSERT_TRUE(Read(&vt::OptDefStruct, s.p, "(. 1, , 3 .)\n"));
    auto &o = s.as<vt::Opt>();
    EXPECT_EQ(o.a, 1);
    EXPECT_EQ(o.b, 42);
    EXPECT_EQ(o.c, 3);
    EXPECT_EQ(o.bPresent, 0);
    // A leading "," leaves the first component empty.
    ASSERT_TRUE(Read(&vt::OptDefStruct, s.p, "(. , 2 .)\n"));
    EXPECT_EQ(o.a, 1);
    EXPECT_EQ(o.b, 2);
    EXPECT_EQ(o.bPresent, 1);
    EXPECT_EQ(rd::Output(), "");
}

TEST(ReaderAccepts, StructNamedInAnyOrder)
{
    Value s(&vt::OptStruct);
    // The names decide where the values go, so c may come before a. The optional b is left out and
    // stays marked as absent.
    ASSERT_TRUE(Read(&vt::OptStruct, s.p, "{ c 3, a 1 }\n"));
    auto &o = s.as<vt::Opt>();
    EXPECT_EQ(o.a, 1);
    EXPECT_EQ(o.c, 3);
    EXPECT_EQ(o.bPresent, 0);
    // Bit fields go through their write function.
    Value bits(&vt::BitsStruct);
    ASSERT_TRUE(Read(&vt::BitsStruct, bits.p, "(. 1, 2, 3, 4 .)\n"));
    EXPECT_EQ(bits.as<vt::Bits>().f1, 2);
    EXPECT_EQ(bits.as<vt::Bits>().f2, 3);
    EXPECT_EQ(bits.as<vt::Bits>().c, 4);
}

TEST(ReaderAccepts, BagCounts)
{
    Value bag(&ABBag);
    // The length counts items, not list elements: a twice and b once make 3, held in two elements.
    // An item without a number counts once.
    ASSERT_TRUE(Read(&ABBag, bag.p, "{ a:2, b }\n"));
    auto &l = bag.as<xListValue>();
    EXPECT_EQ(l.length, 3);
    ASSERT_NE(l.first, nullptr);
    EXPECT_EQ(reinterpret_cast<vt::BagIntElem *>(l.first)->value, 0);
    EXPECT_EQ(reinterpret_cast<vt::BagIntElem *>(l.first)->count, 2);
    EXPECT_EQ(reinterpret_cast<vt::BagIntElem *>(l.last)->value, 1);
    EXPECT_EQ(reinterpret_cast<vt::BagIntElem *>(l.last)->count, 1);
}

TEST(ReaderAccepts, ArrayWithFewerElementsClearsTheRest)
{
    Value a(&vt::IntArray3);
    // Set beforehand so that the test can tell a cleared element from one that was left alone.
    a.as<int32_t[3]>()[2] = 9;
    ASSERT_TRUE(Read(&vt::IntArray3, a.p, "(: 1, 2 :)\n"));
    EXPECT_EQ(rd::Output(), "Rest of array is set to NULL\n");
    EXPECT_EQ(a.as<int32_t[3]>()[0], 1);
    EXPECT_EQ(a.as<int32_t[3]>()[1], 2);
    EXPECT_EQ(a.as<int32_t[3]>()[2], 0);
}

TEST(ReaderAccepts, ArrayOthersForm)
{
    Value a(&vt::IntArray3);
    // The others value first fills all three elements with 0, then the pair puts 5 at index 2.
    // With 1 as the lowest index that is position 2 - 1 = 1 in memory.
    ASSERT_TRUE(Read(&vt::IntArray3, a.p, "(: (others: 0), (2: 5) :)\n"));
    EXPECT_EQ(a.as<int32_t[3]>()[0], 0);
    EXPECT_EQ(a.as<int32_t[3]>()[1], 5);   // index 2, the lowest index is 1
    EXPECT_EQ(a.as<int32_t[3]>()[2], 0);
    // A "(" that does not start "others" stays part of the first element.
    Value s(&vt::StrArray2);
    ASSERT_TRUE(Read(&vt::StrArray2, s.p, "(: 'x', 'y' :)\n"));
    EXPECT_STREQ(s.as<char *[2]>()[1] + 1, "y");
    EXPECT_EQ(rd::Output(), "");
}

TEST(ReaderAccepts, GArrayDefaultIsTheValuesOwnAndCopiedWithIt)
{
    Value g(&vt::StrGArray);
    ASSERT_TRUE(Read(&vt::StrGArray, g.p, "(: (others: 'x') :)\n"));
    char *def = g.as<vt::GStrArr>().def;
    ASSERT_NE(def, nullptr);
    EXPECT_STREQ(def, "Vx");
    // A copy (as a committed assignment makes) must not share the default:
    // the value read is released right after.
    Value copy(&vt::StrGArray);
    // Both values are released at the end of the test. If the copy kept the same default pointer,
    // the one text would be freed twice.
    xGenericAssign(copy.p, g.p, xAssCopy | xAssMarkAssigned | xAssReleaseFirst, &vt::StrGArray);
    EXPECT_NE(copy.as<vt::GStrArr>().def, def);
    EXPECT_STREQ(copy.as<vt::GStrArr>().def, "Vx");
}

TEST(ReaderAccepts, NewAndOldInOneReadShareTheArea)
{
    Value v(&TwoRefsStruct);
    // The word old takes a number that counts the areas made by new within the same read, starting
    // from 1. Both pointers thus name one area, which is freed once, through r1.
    ASSERT_TRUE(Read(&TwoRefsStruct, v.p, "(. new ( 1 ), old 1 .)\n"));
    auto &r = v.as<TwoRefs>();
    ASSERT_NE(r.r1, nullptr);
    EXPECT_EQ(r.r1, r.r2);
    EXPECT_EQ(*r.r1, 1);
    xFreeDynamicArea(reinterpret_cast<void **>(&r.r1), sizeof(int32_t));
}

TEST(ReaderAccepts, ControlCharactersInBothQuoteKinds)
{
    Value s(&xCharstringTypeInfo);
    ASSERT_TRUE(Read(&xCharstringTypeInfo, s.p, "\"a\"LF\"b\"\n"));
    EXPECT_STREQ(s.as<char *>(), "Va\nb");
    ASSERT_TRUE(Read(&xCharstringTypeInfo, s.p, "'a'LF'b'\n"));
    EXPECT_STREQ(s.as<char *>(), "Va\nb");
    ASSERT_TRUE(Read(&xCharstringTypeInfo, s.p, "'it''s'\n"));
    EXPECT_STREQ(s.as<char *>(), "Vit's");
    ASSERT_TRUE(Read(&xCharstringTypeInfo, s.p, "\"it's\"\n"));
    EXPECT_STREQ(s.as<char *>(), "Vit's");
}

TEST(ReaderAccepts, TextEndsAtANulControlCharacter)
{
    Value s(&xCharstringTypeInfo);
    // Runs the one-time set-up of the monitor output before the counting heap goes in, so that the
    // heap does not record it.
    rd::Input("");
    xSetAllocatorDirect(1);
    InstallCountingHeap();
    int ok = Read(&xCharstringTypeInfo, s.p, "'a'NUL'b'\n");
    // Taken out before the assertion, because a failing ASSERT leaves the function and the
    // counting heap would stay installed for later tests.
    RemoveCountingHeap();
    ASSERT_TRUE(ok);
    EXPECT_STREQ(s.as<char *>(), "Va");
    // The block is as long as the text its release measures.
    ASSERT_FALSE(gHeap.callocSizes.empty());
    // Three bytes are the kind character, the a and the closing zero; b is dropped because it
    // comes after the NUL.
    EXPECT_EQ(gHeap.callocSizes.back(), 3u);
}

TEST(ReaderAccepts, ChoicePresentLiteralAndHex)
{
    xLiteralEntry lits[] = {{0, "none"}, {1, "some"}};
    // Declared before the value that uses it, so that it is still there when the destructor of
    // that value looks at its type.
    xEnumTypeInfo present = {{xChoicePresent_Type, 0, 4, nullptr, "Pres", nullptr, nullptr}, nullptr, 2,
                             lits};
    Value v(&present);
    ASSERT_TRUE(Read(&present, v.p, "some\n"));
    EXPECT_EQ(v.as<int32_t>(), 1);
    // HEX gives the bytes of the value directly, so eight digits are needed for the four bytes of
    // this type.
    ASSERT_TRUE(Read(&present, v.p, "HEX(00000000)\n"));
    EXPECT_EQ(v.as<int32_t>(), 0);
}

}  // namespace
