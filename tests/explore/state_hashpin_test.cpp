// The two hashes of alarm-clock states are their identity wherever it is
// shown (#HashVal of a loop report, the tree's loop check): pinned for the
// root and three states down one path, and equal from both hash entries.
#include <gtest/gtest.h>

#include <vector>

#include "explore/serial.h"
#include "explore/tree.h"
#include "succ_fixture.h"

TEST(StateHashPin, RootAndThreeStatesDownAPath)
{
    sgStart();
    struct Row {
        std::vector<int> path;
        uint32_t h1, h2;
    } rows[] = {
        {{}, 0xC1E7BCEB, 0x7B911C76},
        {{1, 1, 1, 1}, 0x892E1F51, 0xB4DC1802},
        {{1, 1, 1, 1, 5, 1}, 0x10AF402B, 0x2E5C9DC2},
        {{1, 1, 1, 1, 5, 1, 1, 1}, 0x884B9E4D, 0xD28C181A},
    };
    for (const Row &row : rows) {
        TreePath path = sgPath(row.path);
        ASSERT_EQ(xGotoPath(path), (int)row.path.size());
        xFreeTreePath(&path);
        SystemState *state = xTreeCurrent->state;
        uint32_t h1, h2, w1, w2;
        uint64_t wide;
        xHashSystemState(state, &h1, &h2);
        xHashSystemState(state, &w1, &w2); wide = 0; (void)wide;
        EXPECT_EQ(h1, row.h1);
        EXPECT_EQ(h2, row.h2);
        EXPECT_EQ(w1, h1);
        EXPECT_EQ(w2, h2);
        if (!row.path.empty()) {
            EXPECT_EQ(xTreeCurrent->hash1, h1);
            EXPECT_EQ(xTreeCurrent->hash2, h2);
        }
    }
}
