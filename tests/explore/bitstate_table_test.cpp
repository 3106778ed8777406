// The layout of the bit table: both bits of a state in one memory line of
// an aligned array, every position inside the table and the table's whole
// range reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "explore/bitstate.h"
#include "host/hugepages.h"
#include "monitor/userbreak.h"
#include "succ_fixture.h"

namespace {

struct TableCase {
    int32_t bytes;
    uintptr_t alignment;   // of the array
};

}  // namespace

TEST(BitStateTable, BothBitsOfAStateShareOneLine)
{
    const TableCase cases[] = {
        {100, 64},                  // less than two lines: steps around the whole table
        {1000, 64},                 // 8,000 bits: the last line is a part one
        {1000000, 64},              // the default
        {8000000, xHugePageBytes},  // large: on a huge-page boundary
    };
    for (const TableCase &c : cases) {
        sgStart();
        xUserBreakTerminal = 0;
        xSetBitStateDepth(3);
        xSetBitStateHashTableSize(c.bytes);
        sgOutput([] { xBitStateExploration(0); });
        ASSERT_TRUE(xBitStateFinished()) << c.bytes;
        ASSERT_NE(xBitStateArray, nullptr);
        EXPECT_EQ((uintptr_t)xBitStateArray % c.alignment, 0u) << c.bytes;

        const uint64_t bits = 8ULL * (uint64_t)c.bytes;
        std::mt19937_64 random(c.bytes);
        uint64_t lowest = bits, highest = 0, farthest = 0;
        for (int i = 0; i < 200000; i++) {
            uint64_t b1, b2;
            xBitStatePositions(random(), &b1, &b2);
            ASSERT_LT(b1, bits);
            ASSERT_LT(b2, bits);
            ASSERT_NE(b1, b2);
            lowest = std::min({lowest, b1, b2});
            highest = std::max({highest, b1, b2});
            uint64_t apart = b1 > b2 ? b1 - b2 : b2 - b1;
            farthest = std::max(farthest, apart);
            if (bits >= 1024) {
                // The same line of the array, or at the table's end the last
                // line's worth of bits.
                uint64_t line = b1 & ~(uint64_t)511;
                if (line + 512 <= bits) {
                    ASSERT_EQ(b1 / 512, b2 / 512) << b1 << " " << b2;
                } else {
                    ASSERT_TRUE(b2 >= bits - 512) << b1 << " " << b2 << " of " << bits;
                }
            }
        }
        // Both ends of the table are reached.
        EXPECT_LT(lowest, bits / 1000 + 1) << c.bytes;
        EXPECT_GT(highest, bits - bits / 1000 - 2) << c.bytes;
        if (bits >= 1024) {
            EXPECT_GT(farthest, 500u) << c.bytes;
        }
        xClearBitStateExploration();
        EXPECT_EQ(xBitStateArray, nullptr);
    }
    xDefaultBitStateOptions();
}
