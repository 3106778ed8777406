// Values of an instance that end off a word: the record after them starts
// on a word, and the bytes up to it are zero whatever the instance holds
// beyond its values.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "explore/serial.h"
#include "explore/serial_writer.h"
#include "explore/state.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

// The words of a state written into a buffer full of other bytes: a pad
// that is skipped over, not written, then shows.
std::vector<uint32_t> wordsOf(SystemState *s)
{
    if (!xStateBuffer) xInitStateBuffer();
    memset(xStateBuffer, 0x5A, (size_t)xMaxStateSize);
    xSerializeSystemState(s);
    size_t bytes = (size_t)(xStateBufferPos - xStateBuffer);
    EXPECT_EQ(bytes % 4, 0u);
    auto *begin = reinterpret_cast<uint32_t *>(xStateBuffer);
    return std::vector<uint32_t>(begin, begin + bytes / 4);
}

// P's x a Character (one byte) for the test, its layout as a row gives it.
struct CharacterX {
    CharacterX()
    {
        fx.P_x.typeNode = &xCharacterSortNode;
        fx.P_x.typeInfo = xCharacterSortNode.typeInfo;
    }
    ~CharacterX()
    {
        fx.P_x.typeNode = &xIntegerSortNode;
        fx.P_x.typeInfo = xIntegerSortNode.typeInfo;
        fx.P_v.offset = xInstanceHeaderSize;
        fx.P_x.offset = xInstanceHeaderSize + 4;
        xClearSerialPlans();
    }
};

void fill(ProcessInstance *p, int32_t vAt, int32_t xAt, unsigned char beyond)
{
    memset(xDataAt(p, xInstanceHeaderSize), beyond, 8);
    *reinterpret_cast<int32_t *>(xDataAt(p, vAt)) = 0x11;
    *xDataAt(p, xAt) = 'c';
}

}  // namespace

// v (PId) then x (Character) back to back are written as one run of five
// bytes; x before v is written value by value. Both give v's word, x's
// byte with three zero bytes, then Q's record on the next word.
TEST(StateSerial, ValuesEndingOffAWordArePaddedWithZeros)
{
    fxBuild();
    CharacterX character;
    const int32_t h = xInstanceHeaderSize;
    ProcessInstance *p = xCurrentSystemState->instances[1];
    ASSERT_EQ(p->processNode, &fx.P);
    struct Row {
        int32_t vAt, xAt;
        unsigned char beyond;   // the bytes of the instance no value holds
    } rows[] = {
        {h, h + 4, 0x00},
        {h, h + 4, 0xEE},
        {h + 4, h, 0x00},
        {h + 4, h, 0xEE},
    };
    std::vector<uint32_t> first;
    for (const Row &row : rows) {
        fx.P_v.offset = row.vAt;
        fx.P_x.offset = row.xAt;
        xClearSerialPlans();   // the layout is worked out once per node
        fill(p, row.vAt, row.xAt, row.beyond);
        std::vector<uint32_t> w = wordsOf(xCurrentSystemState);
        // After P's six header words and its two start-up signals.
        ASSERT_GT(w.size(), 15u);
        std::vector<uint32_t> tail(w.begin() + 12, w.begin() + 15);
        std::vector<uint32_t> expected = {0x11, 'c', (uint32_t)fx.Q.nodeNumber};
        EXPECT_EQ(tail, expected) << "v at " << row.vAt << ", beyond " << (int)row.beyond;
        if (first.empty())
            first = w;
        else
            EXPECT_EQ(w, first) << "v at " << row.vAt << ", beyond " << (int)row.beyond;
    }

    // States that compare equal, apart only in the bytes beyond x, hash
    // equal.
    fx.P_v.offset = h;
    fx.P_x.offset = h + 4;
    xClearSerialPlans();
    fill(p, h, h + 4, 0x00);
    SystemState *copy = xCopySystemState(xCurrentSystemState, 1, -1, -1);
    ASSERT_NE(copy->instances[1], p);
    fill(copy->instances[1], h, h + 4, 0xEE);
    EXPECT_TRUE(xEqSystemState(xCurrentSystemState, copy));
    EXPECT_EQ(wordsOf(copy), wordsOf(xCurrentSystemState));
    EXPECT_EQ(xWideHashSystemState(copy), xWideHashSystemState(xCurrentSystemState));
    xFreeSystemState(copy);
}
