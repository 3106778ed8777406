// Text buffer growth, appends and formatted appends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/alloc.h"
#include "kernel/textbuf.h"

namespace {

// Uses the stored length and not a terminating zero, because the text is not kept terminated.
std::string textOf(TextBuffer h)
{
    return std::string(xTextBufferText(h), xTextBufferLength(h));
}

struct GrowthCase {
    uint32_t request;
    uint32_t capacity;
};

class TextBufferGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(TextBufferGrowth, NewGivesTheRuleCapacity)
{
    TextBuffer h = xTextBufferNew(GetParam().request);
    EXPECT_EQ(xTextBufferCapacity(h), GetParam().capacity);
    EXPECT_EQ(xTextBufferLength(h), 0u);
    xTextBufferFree(&h);
    // Freeing also clears the caller's handle.
    EXPECT_EQ(h, nullptr);
}

// Each capacity is a multiple of 16 and at least the request. Requests below 16 get 48, more than
// a request for 16 itself; above that, the jumps grow with the size, as from 113 to 176 and from
// 241 to 368.
INSTANTIATE_TEST_SUITE_P(Table, TextBufferGrowth,
                         ::testing::Values(GrowthCase{0, 48}, GrowthCase{15, 48}, GrowthCase{16, 16},
                                           GrowthCase{17, 32}, GrowthCase{48, 48},
                                           GrowthCase{49, 80}, GrowthCase{80, 112},
                                           GrowthCase{113, 176}, GrowthCase{241, 368},
                                           GrowthCase{1000, 1008}, GrowthCase{2000, 2032}));

TEST(TextBuffer, SingleCharactersRegrowOnceAtThe49th)
{
    TextBuffer h = xTextBufferNew(0);
    int grown = 0;
    uint32_t capacity = xTextBufferCapacity(h);
    std::string expected;
    for (int i = 0; i < 64; i++) {
        char c = static_cast<char>('a' + i % 26);
        xTextBufferAppendChar(h, c);
        expected += c;
        if (xTextBufferCapacity(h) != capacity) {
            grown++;
            // The first 48 characters, 0 to 47, fill the initial capacity. The next one forces the
            // growth, to 112 and not to the 80 that a new buffer for 49 gets, so all 64 characters
            // fit after one regrowth.
            EXPECT_EQ(i, 48);
            capacity = xTextBufferCapacity(h);
        }
    }
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(capacity, 112u);
    EXPECT_EQ(textOf(h), expected);
    xTextBufferFree(&h);
}

TEST(TextBuffer, AppendWholeOrFirstCharacters)
{
    TextBuffer h = xTextBufferNew(0);
    // A count of 0 means the whole text up to its terminating zero; any other count here takes
    // that many characters from the front.
    xTextBufferAppend(h, "abcdef", 0);
    xTextBufferAppend(h, "xyz123", 3);
    EXPECT_EQ(textOf(h), "abcdefxyz");
    TextBuffer other = xTextBufferNew(0);
    xTextBufferAppend(other, "!!", 0);
    xTextBufferAppendBuffer(h, other);
    // A buffer may be appended to itself: its 11 characters become 22. They fit within the initial
    // 48 bytes, so the block does not have to move here.
    xTextBufferAppendBuffer(h, h);
    EXPECT_EQ(textOf(h), "abcdefxyz!!abcdefxyz!!");
    xTextBufferFree(&other);
    xTextBufferFree(&h);
}

TEST(TextBuffer, TextIsTerminatedOnlyOnRequest)
{
    TextBuffer h = xTextBufferNew(0);
    xTextBufferAppend(h, "abc", 0);
    // The unused bytes are filled so that a zero found after the text can only come from the
    // terminate call, not from fresh memory.
    memset(xTextBufferText(h) + 3, 'Z', xTextBufferCapacity(h) - 3);
    EXPECT_EQ(xTextBufferText(h)[3], 'Z');
    xTextBufferTerminate(h);
    EXPECT_EQ(xTextBufferText(h)[3], '\0');
    // The terminating zero is not part of the length.
    EXPECT_EQ(xTextBufferLength(h), 3u);
    xTextBufferFree(&h);
}

TEST(TextBuffer, ReserveBelowTheCapacityKeepsTheBlock)
{
    TextBuffer h = xTextBufferNew(100);
    // The handle points to a pointer to the block. Comparing *h shows whether the block was
    // replaced, while h itself stays valid.
    xTextBlock *block = *h;
    uint32_t capacity = xTextBufferCapacity(h);
    // A smaller request succeeds with 0 and does not shrink the buffer.
    EXPECT_EQ(xTextBufferReserve(h, 10), 0);
    EXPECT_EQ(*h, block);
    EXPECT_EQ(xTextBufferReserve(h, capacity), 0);   // the rule gives the same capacity
    EXPECT_EQ(*h, block);
    xTextBufferAppend(h, "keep", 0);
    // One byte more than the capacity moves the text to a new block. Pointers taken from the
    // buffer earlier have to be fetched again after such a call.
    EXPECT_EQ(xTextBufferReserve(h, capacity + 1), 0);
    EXPECT_NE(*h, block);
    EXPECT_EQ(textOf(h), "keep");
    xTextBufferFree(&h);
}

TEST(TextBuffer, FreeReleasesEveryBlock)
{
    int64_t start = xOutstandingKernelBlocks();
    TextBuffer h = xTextBufferNew(10);
    for (int i = 0; i < 500; i++)
        xTextBufferAppendChar(h, 'x');
    // The buffer has regrown several times by now, and the long formatted text makes it grow
    // again. An equal block count after the free shows that no replaced block is left over.
    xTextBufferPrintf(h, "%s", std::string(3000, 'y').c_str());
    xTextBufferFree(&h);
    EXPECT_EQ(xOutstandingKernelBlocks(), start);
}

TEST(TextBuffer, PrintfAppendsLongResultsWhole)
{
    TextBuffer h = xTextBufferNew(0);
    xTextBufferAppend(h, "<", 0);
    xTextBufferPrintf(h, "%f", 1e300);
    char expected[400];
    int n = snprintf(expected, sizeof expected, "%f", 1e300);
    // 1e300 has 301 digits before the point; with the point and six decimals that makes 308
    // characters, far more than the initial capacity.
    EXPECT_EQ(n, 308);
    EXPECT_EQ(textOf(h), std::string("<") + expected);
    // The formatted append leaves a zero after the text, at the index equal to the length.
    EXPECT_EQ(xTextBufferText(h)[xTextBufferLength(h)], '\0');

    std::string big(10000, 'q');
    xTextBufferClear(h);
    xTextBufferPrintf(h, "[%s]", big.c_str());
    EXPECT_EQ(textOf(h), "[" + big + "]");

    xTextBufferClear(h);
    xTextBufferPrintf(h, "%lld %zu %p", -1234567890123LL, static_cast<size_t>(42),
                      reinterpret_cast<void *>(0x1234));
    EXPECT_EQ(textOf(h), "-1234567890123 42 0x1234");
    xTextBufferFree(&h);
}

TEST(TextBuffer, PrintfOfANullStringDoesNotCrash)
{
    TextBuffer h = xTextBufferNew(0);
    // Volatile keeps the compiler from working out that the argument is null, so the call is made
    // as written.
    const char *volatile none = nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-overflow"
    xTextBufferPrintf(h, "a%sb", none);
#pragma GCC diagnostic pop
    // The C standard leaves a null string for %s undefined; the text (null) is what glibc prints.
    EXPECT_EQ(textOf(h), "a(null)b");
    xTextBufferFree(&h);
}

TEST(TextBuffer, AppendFormatKeepsItsBound)
{
    TextBuffer h = xTextBufferNew(0);
    EXPECT_EQ(xTextBufferAppendFormat(h, 10, "%d-%s", 7, "ok"), 0);
    EXPECT_EQ(textOf(h), "7-ok");
    // The bound of 5 is too small for the eight characters of "too long". The call returns 1 and
    // appends nothing, not even the part that would fit.
    EXPECT_EQ(xTextBufferAppendFormat(h, 5, "%s", "too long"), 1);
    EXPECT_EQ(textOf(h), "7-ok");
    xTextBufferFree(&h);
}

}  // namespace
