#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "explore/options.h"
#include "explore/serial.h"
#include "explore/serial_writer.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

std::vector<uint32_t> words(SystemState *s)
{
    xSerializeSystemState(s);
    auto *begin = reinterpret_cast<uint32_t *>(xStateBuffer);
    return std::vector<uint32_t>(begin, reinterpret_cast<uint32_t *>(xStateBufferPos));
}

uint32_t num(IdNode &n) { return (uint32_t)n.nodeNumber; }

}  // namespace

TEST(StateHash, WordVectors)
{
    struct Row {
        std::vector<uint32_t> words;
        uint32_t h1, h2;
    } rows[] = {
        {{}, 0xFFFFFFFF, 0xFFFFFFFF},
        {{0}, 0xEEEEE220, 0xEEEEE220},
        {{1, 2, 3}, 0x8888AEEB, 0x8888AEE1},
        {{0xAAAA}, 0xEEEE488A, 0xEEEE488A},
        {{1, 2, 3, 4, 5}, 0x0000804D, 0x00008035},
    };
    for (const Row &row : rows) {
        uint32_t h1, h2;
        xHashWords(row.words.data(), (int)row.words.size(), &h1, &h2);
        EXPECT_EQ(h1, row.h1);
        EXPECT_EQ(h2, row.h2);
        // The wide pass gives the same two hashes, odd and even lengths alike.
        uint64_t wide;
        xHashWordsWide(row.words.data(), (int)row.words.size(), &h1, &h2, &wide);
        EXPECT_EQ(h1, row.h1);
        EXPECT_EQ(h2, row.h2);
        EXPECT_EQ(xWideHashWords(row.words.data(), (int)row.words.size()), wide);
    }
}

// The wide hash written out plainly: the words padded with zeros to at
// least eight; four lanes of two values; a lane's first pair times a
// constant; then four words to each lane in turn, the two pairs each plus
// one of its values and the product added to the first, the second kept;
// the last one to three words, padded, to the last lane; the lanes end in
// pairs, and the pairs in one with the length.
uint64_t wideByRounds(std::vector<uint32_t> w)
{
    auto mix = [](uint64_t a, uint64_t b) {
        unsigned __int128 p = (unsigned __int128)a * b;
        return (uint64_t)p ^ (uint64_t)(p >> 64);
    };
    auto swap = [](uint64_t x) { return x << 32 | x >> 32; };
    const uint64_t seed = 0x5555AAAA3333CCCCULL, step = 0xE7037ED1A0B428DBULL, end = 0x8EBC6AF09C88C6E3ULL;
    const uint64_t times = 0x9E3779B97F4A7C15ULL;
    const uint64_t keys[4] = {0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL, 0xD6E8FEB86659FD93ULL,
                              0xA0761D6478BD642FULL};
    const uint64_t n = w.size();
    if (w.size() < 8) w.resize(8);
    auto pair = [&](size_t i) { return w[i] | (uint64_t)w[i + 1] << 32; };
    uint64_t v[4], t[4];
    for (int k = 0; k < 4; k++) {
        uint64_t m = mix(pair(2 * (size_t)k) ^ keys[k], times);
        v[k] = m + 0x6A09E667;
        t[k] = m + 0x3C6EF372;
    }
    auto take = [&](int k, uint64_t a, uint64_t b) {
        uint64_t f = a + v[k];
        t[k] += b;
        v[k] = f + mix(f, t[k]);
    };
    size_t i = 8;
    for (int k = 0; i + 4 <= w.size(); i += 4, k = (k + 1) % 4) take(k, pair(i), pair(i + 2));
    if (i < w.size()) {
        w.resize(i + 4);
        take(3, pair(i), pair(i + 2));
    }
    uint64_t low = mix((v[0] ^ swap(t[0])) + (t[1] ^ swap(v[1])), step);
    uint64_t high = mix((v[2] ^ swap(t[2])) + (t[3] ^ swap(v[3])), end);
    return mix(low ^ swap(high) ^ (seed + n), step);
}

// The two state hashes as first defined: one shift-and-XOR fold per word,
// h2 forwards, h1 backwards.
void foldByWords(const std::vector<uint32_t> &w, uint32_t *h1, uint32_t *h2)
{
    auto fold = [](uint32_t h, uint32_t x) { return (h & 0x80000000u ? (h ^ 0x88888EEFu) << 1 : h << 1) ^ x; };
    *h1 = *h2 = 0xFFFFFFFFu;
    for (size_t i = 0; i < w.size(); i++) {
        *h2 = fold(*h2, w[i]);
        *h1 = fold(*h1, w[w.size() - 1 - i]);
    }
}

TEST(StateHash, HashesOfLongVectorsAreTheirFirstDefinitions)
{
    std::vector<uint32_t> w;
    uint32_t x = 12345;
    for (int n = 0; n <= 70; n++) {
        uint32_t h1, h2, a1, a2;
        uint64_t wide;
        xHashWordsWide(w.data(), (int)w.size(), &h1, &h2, &wide);
        xHashWords(w.data(), (int)w.size(), &a1, &a2);
        EXPECT_EQ(wide, wideByRounds(w)) << n << " words";
        EXPECT_EQ(xWideHashWords(w.data(), (int)w.size()), wide) << n << " words";
        EXPECT_EQ(h1, a1) << n << " words";
        EXPECT_EQ(h2, a2) << n << " words";
        uint32_t r1, r2;
        foldByWords(w, &r1, &r2);
        EXPECT_EQ(a1, r1) << n << " words";
        EXPECT_EQ(a2, r2) << n << " words";
        x = x * 1103515245u + 12345u;
        w.push_back(x);
    }
}

// Every word and every length counts: vectors of small numbers that differ
// in one bit of one word or in their length, or trade low bits between
// neighbours (as two fields of a time do), never share a wide hash.
TEST(StateHash, WideHashesOfNearVectorsDiffer)
{
    std::set<std::vector<uint32_t>> vectors;
    for (size_t n = 0; n <= 20; n++) {
        std::vector<uint32_t> base(n);
        for (size_t i = 0; i < n; i++) base[i] = (uint32_t)(i % 3);
        vectors.insert(base);
        for (size_t i = 0; i < n; i++)
            for (int bit = 0; bit < 32; bit++) {
                std::vector<uint32_t> v = base;
                v[i] ^= 1u << bit;
                vectors.insert(v);
            }
        for (size_t i = 0; i + 1 < n; i++) {
            std::vector<uint32_t> v = base;
            v[i] ^= 1;
            v[i + 1] ^= 1;
            vectors.insert(v);
            v[i + 1] ^= 3;
            vectors.insert(v);
        }
    }
    // Words that equal the hash's own constants, at every place of a round:
    // the words around them still count.
    const uint32_t constants[] = {0x3333CCCC, 0x5555AAAA, 0xA0B428DB, 0xE7037ED1, 0x9C88C6E3, 0x8EBC6AF0,
                                  0x27D4EB4F, 0xC2B2AE3D, 0x9E3779F9, 0x165667B1, 0x6659FD93, 0xD6E8FEB8,
                                  0x78BD642F, 0xA0761D64};
    for (size_t place = 0; place + 1 < 16; place++)
        for (size_t c = 0; c + 1 < std::size(constants); c += 2)
            for (uint32_t other = 0; other < 8; other++) {
                std::vector<uint32_t> v(16, 0);
                v[place] = constants[c];
                v[place + 1] = constants[c + 1];
                v[(place + 2) % 16] ^= other;
                v[(place + 14) % 16] ^= other << 8;
                vectors.insert(v);
            }
    std::set<uint64_t> hashes;
    for (const std::vector<uint32_t> &v : vectors) hashes.insert(xWideHashWords(v.data(), (int)v.size()));
    EXPECT_GT(vectors.size(), 6000u);
    EXPECT_EQ(hashes.size(), vectors.size());
}

// A value moved from one word to another, anywhere in the state (two
// fields of one record, or the same field of two records), changes the
// wide hash: also in zero states, and after a pair of words that zeroes a
// lane's first product (a zero product must not leave the lane taking
// later words in a sum).
TEST(StateHash, WideHashesOfStatesThatMoveAValueDiffer)
{
    const uint64_t keys[] = {0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL, 0xD6E8FEB86659FD93ULL,
                             0xA0761D6478BD642FULL};
    std::set<std::vector<uint32_t>> vectors;
    for (size_t n : {40, 57}) {
        for (int lane = -1; lane < 4; lane++) {
            std::vector<uint32_t> base(n, 0);
            if (lane >= 0) {
                base[2 * (size_t)lane] = (uint32_t)keys[lane];
                base[2 * (size_t)lane + 1] = (uint32_t)(keys[lane] >> 32);
            }
            vectors.insert(base);
            for (size_t i = 8; i < n; i++)
                for (size_t j = i + 1; j < n; j++)
                    for (uint32_t d : {1u, 0x10000u, 0x80000000u}) {
                        std::vector<uint32_t> v = base;
                        v[i] += d;
                        v[j] -= d;
                        vectors.insert(v);
                    }
        }
    }
    std::set<uint64_t> hashes;
    for (const std::vector<uint32_t> &v : vectors) hashes.insert(xWideHashWords(v.data(), (int)v.size()));
    EXPECT_GT(vectors.size(), 20000u);
    EXPECT_EQ(hashes.size(), vectors.size());
}

TEST(StateHash, HashOfTheSerialisedStateReturnsTheBackwardHashFirst)
{
    fxBuild();
    uint32_t h1, h2, w1, w2;
    xHashSystemState(xCurrentSystemState, &h1, &h2);
    std::vector<uint32_t> w = words(xCurrentSystemState);
    xHashWords(w.data(), (int)w.size(), &w1, &w2);
    EXPECT_EQ(h1, w1);
    EXPECT_EQ(h2, w2);
    EXPECT_NE(h1, h2);
}

TEST(StateSerial, RootStateWords)
{
    fxBuild();
    std::vector<uint32_t> expected;
    auto instance = [&](xPrsIdNode &process, xSignalIdNode &startUp, uint32_t self, int vars) {
        for (uint32_t w : {num(process), 0u, 0u, 0u, 0u, 0u}) expected.push_back(w);
        for (int i = 0; i < 2; i++)
            for (uint32_t w : {self, 0u, num(startUp)}) expected.push_back(w);
        for (int i = 0; i < vars; i++) expected.push_back(0);
    };
    instance(fx.P, fx.startP, 1, 2);
    instance(fx.Q, fx.startQ, 2, 1);
    instance(fx.Q, fx.startQ, 3, 1);
    for (uint32_t w : {1u, 2u, 3u, 0xAAAAu}) expected.push_back(w);
    EXPECT_EQ(words(xCurrentSystemState), expected);
    EXPECT_EQ(xLargestStateSize, (int32_t)(expected.size() * 4));

    // Under All the ready list is left out; Skip variables and fields too.
    xSchedulingAll = 1;
    fx.Q.skipSender = 1;
    fx.Q_v.skip = 1;
    xVariableModesChanged();
    EXPECT_EQ(words(xCurrentSystemState).size(), expected.size() - 3 - 4);
}

// A process's values follow the order its variables are visited in,
// whatever their places in the instance, and a skipped one is left out.
TEST(StateSerial, VariablesInVisitingOrder)
{
    fxBuild();
    ProcessInstance *p = xCurrentSystemState->instances[1];
    ASSERT_EQ(p->processNode, &fx.P);
    const int32_t h = fx.P_v.offset;
    *reinterpret_cast<int32_t *>(xDataAt(p, h)) = 0x11;
    *reinterpret_cast<int32_t *>(xDataAt(p, h + 4)) = 0x22;
    struct Row {
        int32_t vAt, xAt, vSkip;
        std::vector<uint32_t> values;
    } rows[] = {
        {h, h + 4, 0, {0x11, 0x22}},
        {h + 4, h, 0, {0x22, 0x11}},
        {h, h + 4, 1, {0x22}},
    };
    for (const Row &row : rows) {
        fx.P_v.offset = row.vAt;
        fx.P_x.offset = row.xAt;
        fx.P_v.skip = row.vSkip;
        xVariableModesChanged();
        xClearSerialPlans();   // the layout is worked out once per node
        std::vector<uint32_t> w = words(xCurrentSystemState);
        // After P's six header words and its two start-up signals.
        std::vector<uint32_t> values(w.begin() + 12, w.begin() + 12 + (long)row.values.size());
        EXPECT_EQ(values, row.values) << "v at " << row.vAt << ", skip " << row.vSkip;
    }
    fx.P_v.offset = h;
    fx.P_x.offset = h + 4;
    fx.P_v.skip = 0;
    xVariableModesChanged();
    xClearSerialPlans();
}

TEST(StateSerial, TimersAndQueuedChannels)
{
    fxBuild();
    SystemState *s = xCurrentSystemState;
    SignalRecord *t = xGetSignal(&fx.T, 1, 1);
    *xTimerExpiry(t) = TimeValue{60, 5};
    xListAppend(reinterpret_cast<PtrList *>(&s->timers), t);
    size_t plain = words(s).size();
    s->channelQueues = static_cast<ChannelQueue **>(xAllocBlock(2 * sizeof(ChannelQueue *)));
    EXPECT_EQ(words(s).size(), plain);  // no queue switched on: no marker
    fx.chOut.queueFlag = 1;
    auto *q = static_cast<ChannelQueue *>(xAllocBlock(sizeof(ChannelQueue)));
    q->shareCount = 1;
    xListAppend(reinterpret_cast<PtrList *>(&q->signals), fxSignal(&fx.b, -2, 1, 7));
    s->channelQueues[1] = q;
    std::vector<uint32_t> w = words(s);
    std::vector<uint32_t> tail(w.end() - 11, w.end());
    std::vector<uint32_t> expected = {0xAAAA, 1, 1, num(fx.T), 60, 5, (uint32_t)-2, 1, num(fx.b), 7, 0xBBBB};
    EXPECT_EQ(tail, expected);
}

// The flags of the first two channels are read apart from the others: a
// third channel that queues is written all the same.
TEST(StateSerial, ThirdChannelThatQueuesIsWritten)
{
    fxBuild();
    SystemState *s = xCurrentSystemState;
    ASSERT_EQ(s->channelQueues, nullptr);   // a channel that queues writes its end mark alone
    std::vector<uint32_t> plain = words(s);
    xChannelIdNode third{};
    third.kind = xChannelEC;
    third.name = "third";
    third.channelNumber = 2;
    third.suc = fx.chOut.suc;   // where the channel table's walk finds it
    fx.chOut.suc = &third;
    xChannelCount = 3;
    third.queueFlag = 1;
    std::vector<uint32_t> queued = words(s);
    third.queueFlag = 0;
    std::vector<uint32_t> idle = words(s);
    fx.chOut.suc = third.suc;
    xChannelCount = 2;
    words(s);   // the tables forget the third channel
    ASSERT_EQ(queued.size(), plain.size() + 1);
    EXPECT_EQ(queued.back(), 0xBBBBu);
    EXPECT_EQ(idle, plain);
}

TEST(StateSerial, StatesThatCompareEqualHashEqual)
{
    fxBuild();
    SystemState *root = xCurrentSystemState;
    SystemState *copy = xCopySystemState(root, 2, -1, -1);
    uint32_t a1, a2, b1, b2;
    xHashSystemState(root, &a1, &a2);
    xHashSystemState(copy, &b1, &b2);
    EXPECT_TRUE(xEqSystemState(root, copy));
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);
    *fxIntVar(copy->instances[2], &fx.Q_v) = 1;
    xHashSystemState(copy, &b1, &b2);
    EXPECT_NE(a1, b1);
    xFreeSystemState(copy);
}

TEST(StateSerial, TooBigStateEndsTheRunWithStatus1)
{
    fxBuild();
    std::vector<uint32_t> w = words(xCurrentSystemState);
    int32_t size = (int32_t)(w.size() * 4);
    xSetMaxStateSize(size + 4);
    EXPECT_EQ(words(xCurrentSystemState), w);
    xSetMaxStateSize(size + 3);
    EXPECT_EXIT(words(xCurrentSystemState), testing::ExitedWithCode(1),
                "");
    for (int32_t tiny : {0, 3}) {
        xSetMaxStateSize(tiny);
        EXPECT_EXIT(words(xCurrentSystemState), testing::ExitedWithCode(1), "");
    }
}
