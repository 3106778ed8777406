/*
 * Feeds SBStreamRead through a socket pair in awkward pieces and checks that whole frames come
 * out. StreamPair writes on a thread of its own with a pause before each piece, while the test
 * reads and measures time. Bytes that do not yet make a frame stay in the SBStream, so one stream
 * object has to serve all reads from a socket.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "comm/sbframe.h"
#include "tests/comm/socketpair.h"

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// 13 counts the twelve characters and their zero.
const std::string kFrame = SBPackFrame(25101, 2, 3, 0, "nolog Next 1", 13);

TEST(StreamReader, HeaderByteByByteIsOneMessage)
{
    StreamPair pair;
    std::vector<Delivery> pieces;
    // At 5 ms a byte the frame takes longer than the 100 ms given to the read, so that limit
    // cannot apply to the whole message.
    for (char c : kFrame)
        pieces.push_back({5, std::string(1, c)});
    pair.Feed(pieces);
    SBStream s{pair.reader, {}};
    SBFrame f;
    ASSERT_EQ(SBStreamRead(&s, 100, &f), 0);
    EXPECT_EQ(f.number, 25101);
    EXPECT_EQ(f.body, std::string("nolog Next 1", 13));
}

TEST(StreamReader, SecondPieceWaitsWithTheRestTimeOut)
{
    StreamPair pair;
    // The first piece meets the 100 ms limit and the rest comes 1500 ms later. Once a frame has
    // begun, the reader grants a longer wait for its remainder.
    pair.Feed({{0, kFrame.substr(0, 7)}, {1500, kFrame.substr(7)}});
    SBStream s{pair.reader, {}};
    SBFrame f;
    auto start = Clock::now();
    ASSERT_EQ(SBStreamRead(&s, 100, &f), 0);
    EXPECT_GE(ElapsedMs(start), 1400);
    EXPECT_EQ(f.sender, 2);
    EXPECT_EQ(f.receiver, 3);
}

TEST(StreamReader, TwoFramesInOneWriteAreTwoReads)
{
    StreamPair pair;
    pair.Feed({{0, kFrame + SBPackFrame(3003, 5, 0, 0, nullptr, 0)}});
    // Both frames are in the socket before the first read, which may then take in more than it
    // returns.
    pair.Wait();
    SBStream s{pair.reader, {}};
    SBFrame f;
    ASSERT_EQ(SBStreamRead(&s, 100, &f), 0);
    EXPECT_EQ(f.number, 25101);
    ASSERT_EQ(SBStreamRead(&s, 0, &f), 0);   // already buffered: no wait
    EXPECT_EQ(f.number, 3003);
    EXPECT_EQ(SBStreamRead(&s, 0, &f), SB_ERR_NO_MESSAGE);
}

TEST(StreamReader, TimeOutMidFrameKeepsWhatCame)
{
    StreamPair pair;
    // The rest comes after 2500 ms, beyond the roughly two seconds the reader waits for it, so the
    // first read gives up with nine bytes in hand.
    pair.Feed({{0, kFrame.substr(0, 9)}, {2500, kFrame.substr(9)}});
    SBStream s{pair.reader, {}};
    SBFrame f;
    auto start = Clock::now();
    EXPECT_EQ(SBStreamRead(&s, 100, &f), SB_ERR_NO_MESSAGE);
    long waited = ElapsedMs(start);
    EXPECT_GE(waited, 1900);
    EXPECT_LE(waited, 2400);
    // Succeeds only if those nine bytes were kept; the feeder sends just the remainder.
    ASSERT_EQ(SBStreamRead(&s, -1, &f), 0);
    EXPECT_EQ(f.number, 25101);
    EXPECT_EQ(f.body, std::string("nolog Next 1", 13));
}

TEST(StreamReader, TimeOutZeroDoesNotWait)
{
    StreamPair pair;
    SBStream s{pair.reader, {}};
    SBFrame f;
    auto start = Clock::now();
    EXPECT_EQ(SBStreamRead(&s, 0, &f), SB_ERR_NO_MESSAGE);
    EXPECT_LE(ElapsedMs(start), 5);
}

TEST(StreamReader, TimeOutZeroDoesNotWaitForTheRestEither)
{
    StreamPair pair;
    pair.Feed({{0, kFrame.substr(0, 9)}});
    // Makes sure the bytes are there before a read that does not wait. It also joins the feeder,
    // which must be done before the next Feed, as assigning to a thread that is still joinable
    // ends the program.
    pair.Wait();
    SBStream s{pair.reader, {}};
    SBFrame f;
    auto start = Clock::now();
    EXPECT_EQ(SBStreamRead(&s, 0, &f), SB_ERR_NO_MESSAGE);
    EXPECT_LE(ElapsedMs(start), 5);
    pair.Feed({{0, kFrame.substr(9)}});
    pair.Wait();
    ASSERT_EQ(SBStreamRead(&s, 0, &f), 0);
    EXPECT_EQ(f.number, 25101);
}

TEST(StreamReader, LengthOutOfRangeIsAFramingError)
{
    // A negative length, the largest int32_t, and the first value above the limit.
    for (int32_t bad : {-1, 0x7fffffff, SBMaxBody + 1}) {
        StreamPair pair;
        unsigned char header[SBHeaderSize];
        SBPackHeader(header, 25101, bad, 2, 3, 0);
        pair.Feed({{0, std::string(reinterpret_cast<char *>(header), sizeof header)}});
        SBStream s{pair.reader, {}};
        SBFrame f;
        EXPECT_EQ(SBStreamRead(&s, 1000, &f), SB_ERR_NO_CHANNEL) << bad;
        // The buffer must not grow to the announced length; the header has to be judged before
        // memory is set aside for the body.
        EXPECT_LE(s.pending.capacity(), 65536u + SBHeaderSize) << bad;
    }
}

TEST(StreamReader, PeerClosingMidBody)
{
    StreamPair pair;
    // The end of the stream inside a frame is a lost channel, not a time-out, so the read must not
    // report that there is no message.
    pair.Feed({{0, kFrame.substr(0, 25)}}, true);
    SBStream s{pair.reader, {}};
    SBFrame f;
    EXPECT_EQ(SBStreamRead(&s, 1000, &f), SB_ERR_NO_CHANNEL);
}

TEST(StreamReader, RandomSplitsOfAStreamComeBackWhole)
{
    // The fixed seed gives the same bodies and splits in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string stream;
    std::vector<SBFrame> sent;
    for (int i = 0; i < 50; i++) {
        // Bodies run from 0 to 299 bytes of any value, zeros included, so neither an empty body
        // nor a zero inside one may confuse the framing.
        std::string body(random() % 300, '\0');
        for (char &c : body)
            c = static_cast<char>(random());
        SBFrame f;
        f.number = 1000 + i;
        f.length = static_cast<int32_t>(body.size());
        f.sender = i;
        // Sender and receiver agree only at i = 25, so mixing up the two fields would show.
        f.receiver = 50 - i;
        f.timeStamp = i * 1000;
        f.body = body;
        stream += SBPackFrame(f.number, f.sender, f.receiver, f.timeStamp, body.data(), f.length);
        sent.push_back(f);
    }
    std::vector<Delivery> pieces;
    for (size_t at = 0; at < stream.size();) {
        // Pieces of 1 to 97 bytes cut through headers and bodies and may span several short
        // frames; substr shortens the last one.
        size_t size = 1 + random() % 97;
        pieces.push_back({static_cast<int>(random() % 2), stream.substr(at, size)});
        at += size;
    }
    StreamPair pair;
    pair.Feed(pieces);
    SBStream s{pair.reader, {}};
    for (const SBFrame &want : sent) {
        SBFrame got;
        ASSERT_EQ(SBStreamRead(&s, 2000, &got), 0);
        EXPECT_EQ(got.number, want.number);
        EXPECT_EQ(got.sender, want.sender);
        EXPECT_EQ(got.receiver, want.receiver);
        EXPECT_EQ(got.timeStamp, want.timeStamp);
        EXPECT_EQ(got.body, want.body);
    }
}

} // namespace
