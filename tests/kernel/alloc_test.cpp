/*
 * Checks the kernel's block allocator, its heap wrappers, byte buffers and the out-of-memory
 * exits. A counting heap is installed beneath them and records the calls in gHeap, which shows
 * whether a block came from a free list or from the heap, and can be told to fail. The free lists
 * and the direct mode are shared by the whole process, so the AllocTest fixture sets them up
 * before each test. Cases that end the process run in a child.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "comm/sbclient.h"
#include "kernel/alloc.h"
#include "monitor/output.h"
#include "tests/kernel/heapcount.h"
#include "tests/support/forkrun.h"

namespace {

class AllocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests such as SmallRecycledBlocksHoldANativeLink count on empty free lists at the start:
        // a listed block would save the calloc they look for. The counting heap goes in last, so
        // that nothing done by these two calls is counted.
        xInitAllocator();
        xSetAllocatorDirect(0);
        InstallCountingHeap();
    }
    void TearDown() override { RemoveCountingHeap(); }
};

bool AllZero(const void *block, size_t size)
{
    auto *p = static_cast<const unsigned char *>(block);
    for (size_t i = 0; i < size; i++)
        if (p[i])
            return false;
    return true;
}

TEST_F(AllocTest, ZeroSizeGivesNullAndNullReleaseIsHarmless)
{
    EXPECT_EQ(xAllocBlock(0), nullptr);
    void *none = nullptr;
    xFreeBlock(&none, 40);
    xFreeBlock(nullptr, 40);
    // Neither count can be negative, so a zero sum means that both are zero.
    EXPECT_EQ(gHeap.callocs + gHeap.frees, 0);
}

// A block size and whether a released block of it is kept on a free list.
struct SizeCase {
    uint32_t size;
    bool recycled;
};

// GoogleTest finds this by its name and prints the size instead of the raw bytes of the parameter.
void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.size; }

class AllocSizeTest : public AllocTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AllocSizeTest, RecycledOrReturnedToHeap)
{
    const SizeCase c = GetParam();
    void *block = xAllocBlock(c.size);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AllZero(block, c.size));
    // Dirties the block, so that the zero check after the second allocation fails if old contents
    // come back.
    std::memset(block, 0xAB, c.size);
    // xFreeBlock sets the caller's pointer to null, so the address is kept for comparison.
    void *first = block;
    xFreeBlock(&block, c.size);
    EXPECT_EQ(block, nullptr);
    int callocsBefore = gHeap.callocs;
    void *again = xAllocBlock(c.size);
    if (c.recycled) {
        EXPECT_EQ(gHeap.frees, 0);
        EXPECT_EQ(again, first);
        EXPECT_EQ(gHeap.callocs, callocsBefore);
    } else {
        EXPECT_EQ(gHeap.frees, 1);
        EXPECT_EQ(gHeap.freed.back(), first);
        EXPECT_EQ(gHeap.callocs, callocsBefore + 1);
    }
    EXPECT_TRUE(AllZero(again, c.size));
    xFreeBlock(&again, c.size);
}

// The pairs 3 and 4, and 199 and 200, stand on both sides of the limits: sizes 4 to 199 are
// recycled, smaller and larger ones go back to the heap.
INSTANTIATE_TEST_SUITE_P(Sizes, AllocSizeTest,
                         ::testing::Values(SizeCase{1, false}, SizeCase{3, false},
                                           SizeCase{4, true}, SizeCase{7, true},
                                           SizeCase{40, true}, SizeCase{199, true},
                                           SizeCase{200, false}, SizeCase{1000, false}),
                         [](const auto &info) { return "Size" + std::to_string(info.param.size); });

// A listed block holds the link to the next one in its own bytes, so the heap is asked for at
// least a pointer's size: 8 bytes for a request of 4 on a 64-bit machine. A request of 12 has room
// for the link and is passed on unchanged.
TEST_F(AllocTest, SmallRecycledBlocksHoldANativeLink)
{
    void *block = xAllocBlock(4);
    ASSERT_EQ(gHeap.callocSizes.size(), 1u);
    EXPECT_EQ(gHeap.callocSizes[0], sizeof(void *));
    xFreeBlock(&block, 4);
    void *big = xAllocBlock(12);
    EXPECT_EQ(gHeap.callocSizes.back(), 12u);
    xFreeBlock(&big, 12);
}

// The free list works as a stack: b is released last and comes back first.
TEST_F(AllocTest, LastReleasedFirstReused)
{
    void *a = xAllocBlock(40);
    void *b = xAllocBlock(40);
    void *keepA = a, *keepB = b;
    xFreeBlock(&a, 40);
    xFreeBlock(&b, 40);
    void *first = xAllocBlock(40);
    void *second = xAllocBlock(40);
    EXPECT_EQ(first, keepB);
    EXPECT_EQ(second, keepA);
    EXPECT_TRUE(AllZero(first, 40));
    EXPECT_TRUE(AllZero(second, 40));
    xFreeBlock(&first, 40);
    xFreeBlock(&second, 40);
}

// In direct mode every block comes from the heap and goes back to it, even
// of a size whose list holds blocks; the lists are used again after it.
TEST_F(AllocTest, DirectModeBypassesListsThatHoldBlocks)
{
    for (uint32_t size : {4u, 40u, 199u}) {
        SCOPED_TRACE(size);
        void *listed = xAllocBlock(size);
        void *keep = listed;
        // Puts a block on the list first; otherwise direct mode would have nothing to pass over.
        xFreeBlock(&listed, size);
        int callocs = gHeap.callocs, frees = gHeap.frees;
        xSetAllocatorDirect(1);
        void *direct = xAllocBlock(size);
        // The copying call must obey direct mode too. The local size serves merely as four bytes
        // to copy.
        void *copied = xAllocBlockCopy(&size, sizeof size);
        EXPECT_NE(direct, keep);
        EXPECT_EQ(gHeap.callocs, callocs + 2);
        xFreeBlock(&direct, size);
        xFreeBlock(&copied, sizeof size);
        EXPECT_EQ(gHeap.frees, frees + 2);
        xSetAllocatorDirect(0);
        void *again = xAllocBlock(size);
        // The listed block was left alone during direct mode and is handed out now.
        EXPECT_EQ(again, keep);
        xFreeBlock(&again, size);
    }
}

// A copied block is a block like any other: recycled, counted, and holding
// exactly the bytes copied, whether it comes from a free list or the heap.
TEST_F(AllocTest, CopiedBlockHoldsTheBytesAndIsCounted)
{
    unsigned char from[40];
    // Gives 40 different bytes, from 1 up to 274 - 256 = 18 for the last. None is 0 or 0xAB, so
    // neither a cleared nor an uncopied byte can pass for a copied one.
    for (int i = 0; i < 40; i++) from[i] = (unsigned char)(i * 7 + 1);
    void *used = xAllocBlock(40);
    memset(used, 0xAB, 40);
    void *keep = used;
    xFreeBlock(&used, 40);
    // Read after the release, so the differences below count the two copies alone.
    int64_t outstanding = xOutstandingKernelBlocks(), allocated = xAllocatedKernelBlocks();
    void *recycled = xAllocBlockCopy(from, 40);
    void *fresh = xAllocBlockCopy(from, 40);
    EXPECT_EQ(recycled, keep);
    EXPECT_EQ(memcmp(recycled, from, 40), 0);
    EXPECT_EQ(memcmp(fresh, from, 40), 0);
    EXPECT_EQ(xOutstandingKernelBlocks(), outstanding + 2);
    EXPECT_EQ(xAllocatedKernelBlocks(), allocated + 2);
    xFreeBlock(&recycled, 40);
    xFreeBlock(&fresh, 40);
    EXPECT_EQ(xOutstandingKernelBlocks(), outstanding);
}

// Zero-size requests share one cell that never reaches the heap: xFree ignores it, and xRealloc on
// it makes a new block with malloc. Resizing a real block to zero does release that block.
TEST_F(AllocTest, ZeroSizeHeapRequestsGiveTheSharedCell)
{
    void *cell = xEmptyHeapCell();
    EXPECT_EQ(xMalloc(0), cell);
    EXPECT_EQ(xCalloc(0, 8), cell);
    EXPECT_EQ(xCalloc(8, 0), cell);
    void *block = xMalloc(24);
    EXPECT_EQ(xRealloc(block, 0), cell);
    EXPECT_EQ(gHeap.frees, 1);
    xFree(cell);
    EXPECT_EQ(gHeap.frees, 1);
    EXPECT_EQ(gHeap.mallocs, 1);

    void *fresh = xRealloc(cell, 16);
    EXPECT_NE(fresh, cell);
    EXPECT_EQ(gHeap.mallocs, 2);
    EXPECT_EQ(gHeap.reallocs, 0);
    std::memset(fresh, 1, 16);
    xFree(fresh);
    xFree(nullptr);
    // The real blocks account for both frees: one by xRealloc to zero, one by xFree. The null
    // release adds none.
    EXPECT_EQ(gHeap.frees, 2);
}

TEST_F(AllocTest, ByteBufferGrowsWithZeroTailAndShrinksKeepingHead)
{
    ByteBuffer *buffer = xNewByteBuffer(10);
    EXPECT_EQ(buffer->size, 10u);
    EXPECT_TRUE(AllZero(buffer->data, 10));
    std::memset(buffer->data, 'x', 10);
    // The structure stays where it is, while its data may move; read buffer->data again after
    // growing.
    EXPECT_EQ(xGrowByteBuffer(buffer, 20), buffer);
    EXPECT_EQ(buffer->size, 20u);
    EXPECT_EQ(std::memcmp(buffer->data, "xxxxxxxxxx", 10), 0);
    EXPECT_TRUE(AllZero(buffer->data + 10, 10));
    std::memset(buffer->data + 10, 'y', 10);
    // The same call also shrinks; the first ten bytes must survive.
    xGrowByteBuffer(buffer, 10);
    EXPECT_EQ(buffer->size, 10u);
    EXPECT_EQ(std::memcmp(buffer->data, "xxxxxxxxxx", 10), 0);
    xFreeByteBuffer(buffer);

    ByteBuffer *empty = xNewByteBuffer(0);
    // An empty buffer points at the shared cell, so the growth below has to begin with a new
    // block.
    EXPECT_EQ(empty->data, xEmptyHeapCell());
    xGrowByteBuffer(empty, 4);
    EXPECT_TRUE(AllZero(empty->data, 4));
    xFreeByteBuffer(empty);
}

// The out-of-memory path answers a waiting requester; the child reports on
// stderr what it sent.
int ReportSend(int tool, int message, const char *text)
{
    std::fprintf(stderr, "sent %d %d \"%s\"\n", tool, message, text ? text : "");
    return 0;
}
int NoRead(int, int *, int *, char **, int *) { return -1; }
int NoError() { return 0; }
int NoClose() { return 0; }
// Sending is the one operation that does something here; the others are fillers.
const SBClient kReporting = {ReportSend, NoRead, NoError, NoClose};

// The source of the running command decides who is answered: source 3 the requester in
// xValComReplyTo, source 2 the tool in xGuiToolId, sources 0 and 1 nobody.
struct OomCase {
    int32_t source;
    int32_t partner;
    const char *answer;   // last message sent: the answer to the requester
};

void PrintTo(const OomCase &c, std::ostream *os) { *os << "source " << c.source; }

class KernelOomTest : public ::testing::TestWithParam<OomCase> {};

TEST_P(KernelOomTest, PrintsAnswersAndExitsOne)
{
    const OomCase c = GetParam();
    ForkResult r = RunInChild([&c] {
        xInitAllocator();
        xSBSetClient(&kReporting);
        CommandSource = c.source;
        xValComReplyTo = 12;
        xGuiToolId = c.partner;
        InstallCountingHeap();
        // Set after the preparations, so that the allocation below is the one that fails.
        gHeap.fail = true;
        // 300 is above the recycled sizes, so the request has to go to the heap.
        xAllocBlock(300);
    });
    if (!*c.answer) {
        EXPECT_EQ(r.out, "#Out of memory. Exiting program.\n");
        EXPECT_EQ(r.err, "");
    } else {
        // The message is routed by source (to a partner, here on stderr); the
        // answer comes last.
        EXPECT_NE((r.out + r.err).find("#Out of memory. Exiting program.\n"), std::string::npos);
        std::string answer = c.answer;
        // Guards the subtraction below, which would wrap around on a shorter output.
        ASSERT_GE(r.err.size(), answer.size());
        EXPECT_EQ(r.err.substr(r.err.size() - answer.size()), answer);
    }
    EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Sources, KernelOomTest,
                         ::testing::Values(OomCase{1, 0, ""}, OomCase{0, 0, ""},
                                           OomCase{3, 0, "sent 12 25201 \"0\"\n"},
                                           OomCase{2, 7, "sent 7 18201 \"0\"\n"}),
                         [](const auto &info) { return "Source" + std::to_string(info.param.source); });

// The plain heap wrappers fail differently from xAllocBlock: the message goes to stderr after the
// program path, the status is 255, and no requester is answered. "pending" has no newline, so it
// shows that buffered output still gets out.
TEST(AllocDeathTest, HeapOutOfMemoryWritesStderrAndExits255)
{
    for (int which = 0; which < 3; which++) {
        ForkResult r = RunInChild([which] {
            xHostSetProgramPath("/opt/bin/irurizove");
            InstallCountingHeap();
            std::fputs("pending", stdout);
            gHeap.fail = true;
            // The block to resize comes from std::malloc, as xMalloc would already fail here.
            if (which == 0)
                xMalloc(10);
            else if (which == 1)
                xCalloc(2, 10);
            else
                xRealloc(std::malloc(4), 100);
        });
        EXPECT_EQ(r.out, "pending") << which;
        EXPECT_EQ(r.err, "/opt/bin/irurizove: Out of memory, exiting\n") << which;
        EXPECT_EQ(r.status, 255) << which;
    }
}

#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
// Both sizes are recycled ones, so without the check a 40-byte block could later be handed out as
// one of 48. The -1 is the status of a child that did not exit normally.
TEST(AllocDeathTest, ReleaseWithWrongSizeAborts)
{
    ForkResult r = RunInChild([] {
        void *block = xAllocBlock(40);
        xFreeBlock(&block, 48);
    });
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(r.err.find("allocated with 40 bytes released with 48"), std::string::npos);
}
#endif

#if defined(__SANITIZE_ADDRESS__)
TEST(AllocDeathTest, UseOfAReleasedBlockIsReported)
{
    ForkResult r = RunInChild([] {
        // Direct mode would give the block back to the heap; here it must land on a free list,
        // where the allocator itself has to mark it as unusable.
        xSetAllocatorDirect(0);
        auto *block = static_cast<volatile char *>(xAllocBlock(40));
        // xFreeBlock clears this copy, and block keeps the old address for the write below. The
        // volatile type stops the compiler from dropping that write.
        void *held = const_cast<char *>(block);
        xFreeBlock(&held, 40);
        block[20] = 1;
    });
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("use-after-poison"), std::string::npos);
}
#endif

} // namespace
