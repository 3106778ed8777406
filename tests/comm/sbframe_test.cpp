/*
 * Pins the frame format down to its bytes: a header of five big-endian 32-bit words, 20 bytes in
 * all, and then the body. Packing is compared with bytes written out by hand, and the unpacking
 * side is fed with what packing made. Only the time stamp depends on the clock, so that test puts
 * in a fixed one.
 */
#include <gtest/gtest.h>

#include <string>

#include "comm/sbframe.h"

namespace {

std::string Hex(const std::string &bytes)
{
    std::string out;
    char piece[4];
    // Unsigned, because a plain char may be negative: 0xd9 would then print as ffffffd9 and be cut
    // off in piece.
    for (unsigned char b : bytes) {
        std::snprintf(piece, sizeof piece, "%s%02x", out.empty() ? "" : " ", b);
        out += piece;
    }
    return out;
}

TEST(FrameCodec, HeaderWordsAreBigEndianInWireOrder)
{
    unsigned char header[SBHeaderSize];
    SBPackHeader(header, 1111, 19, 4242, 0, 134512345);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<char *>(header), sizeof header)),
              "00 00 04 57 00 00 00 13 00 00 10 92 00 00 00 00 08 04 7e d9");
    int32_t number, length, sender, receiver, stamp;
    SBUnpackHeader(header, &number, &length, &sender, &receiver, &stamp);
    EXPECT_EQ(number, 1111);
    EXPECT_EQ(length, 19);
    EXPECT_EQ(sender, 4242);
    EXPECT_EQ(receiver, 0);
    EXPECT_EQ(stamp, 134512345);
    // The words are signed, so -1 must survive the round trip.
    SBPackHeader(header, -1, -1, -1, -1, -1);
    SBUnpackHeader(header, &number, &length, &sender, &receiver, &stamp);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(stamp, -1);
}

TEST(FrameCodec, ExampleFrames)
{
    // An empty string with length 1 sends just its NUL, the 21st byte; null with length 0 sends
    // the header alone.
    EXPECT_EQ(Hex(SBPackFrame(3201, 3, 2, 0, "", 1)),
              "00 00 0c 81 00 00 00 01 00 00 00 03 00 00 00 02 00 00 00 00 00");
    EXPECT_EQ(Hex(SBPackFrame(1003, 3, 0, 0, nullptr, 0)),
              "00 00 03 eb 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00");
    std::string joined = SBPackFrame(1211, 0, 4242, 0, "0 2 joined", 11);
    EXPECT_EQ(Hex(joined.substr(0, 16)), "00 00 04 bb 00 00 00 0b 00 00 00 00 00 00 10 92");
    // The explicit 11 keeps the NUL, which a string made from the literal alone would drop.
    EXPECT_EQ(joined.substr(20), std::string("0 2 joined\0", 11));
}

int gHour, gMinute, gSecond, gMilli;
void FixedClock(int *h, int *m, int *s, int *ms)
{
    *h = gHour;
    *m = gMinute;
    *s = gSecond;
    *ms = gMilli;
}

TEST(FrameCodec, TimeStampFromTheClock)
{
    // The stamp reads as the digits of hour, minute, second and millisecond: 13:45:12.345 becomes
    // 134512345.
    struct {
        int h, m, s, ms;
        int32_t stamp;
    } cases[] = {{0, 0, 0, 0, 0}, {13, 45, 12, 345, 134512345}, {23, 59, 59, 999, 235959999}};
    SBSetClock(FixedClock);
    for (const auto &c : cases) {
        gHour = c.h, gMinute = c.m, gSecond = c.s, gMilli = c.ms;
        EXPECT_EQ(SBTimeStamp(), c.stamp);
    }
    SBSetClock(nullptr);
    // The time is no longer fixed here, so only its range can be checked.
    EXPECT_GE(SBTimeStamp(), 0);
    EXPECT_LE(SBTimeStamp(), 235959999);
}

TEST(FrameCodec, TakeNeedsTheWholeFrameAndAGoodLength)
{
    std::string two = SBPackFrame(25101, 2, 3, 7, "abc", 4) + SBPackFrame(3003, 2, 0, 7, nullptr, 0);
    SBFrame f;
    // The first frame has 20 + 4 = 24 bytes. Any shorter piece gives 0, which asks for more input;
    // a whole frame gives its size, which is where the next one starts.
    for (size_t cut = 0; cut < 24; cut++)
        EXPECT_EQ(SBFrameTake(two.data(), cut, &f), 0) << cut;
    ASSERT_EQ(SBFrameTake(two.data(), two.size(), &f), 24);
    EXPECT_EQ(f.number, 25101);
    EXPECT_EQ(f.body, std::string("abc", 4));
    ASSERT_EQ(SBFrameTake(two.data() + 24, two.size() - 24, &f), 20);
    EXPECT_EQ(f.number, 3003);
    EXPECT_TRUE(f.body.empty());

    // A bad length gives -1 from the header alone, with no wait for a body, and f.length still
    // shows the value.
    for (int32_t bad : {-1, 0x7fffffff, SBMaxBody + 1}) {
        unsigned char header[SBHeaderSize];
        SBPackHeader(header, 25101, bad, 2, 3, 0);
        EXPECT_EQ(SBFrameTake(reinterpret_cast<char *>(header), sizeof header, &f), -1) << bad;
        EXPECT_EQ(f.length, bad);
    }
    // The limit is inclusive: a body of exactly SBMaxBody passes, one byte more was refused above.
    std::string largest = SBPackFrame(14101, 2, 3, 0, std::string(SBMaxBody, 'x').data(), SBMaxBody);
    EXPECT_EQ(SBFrameTake(largest.data(), largest.size(), &f), SBHeaderSize + SBMaxBody);
}

} // namespace
