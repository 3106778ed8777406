// The bit-state search against an exact search of the same subtree that
// keeps every state in full: with a table far larger than the state space
// the two count alike; with 100 bits a state only a few states are lost.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "explore/bitstate.h"
#include "explore/options.h"
#include "explore/serial.h"
#include "explore/tree.h"
#include "kernel/reports.h"
#include "model/nodes.h"
#include "monitor/userbreak.h"
#include "succ_fixture.h"

namespace {

struct Counts {
    int64_t generated, unique, truncated;
    bool operator==(const Counts &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Counts &c)
{
    return os << "G" << c.generated << " U" << c.unique << " T" << c.truncated;
}

// The canonical words stand for the state in full.
std::vector<uint32_t> words(SystemState *state)
{
    xSerializeSystemState(state);
    auto *begin = reinterpret_cast<uint32_t *>(xStateBuffer);
    return std::vector<uint32_t>(begin, reinterpret_cast<uint32_t *>(xStateBufferPos));
}

// Depth first in successor order, as the bit-state search goes, with a set
// of states in place of the bits.
void exactSearch(SystemState *state, int32_t depth, int32_t limit, std::set<std::vector<uint32_t>> &seen,
                 Counts &c)
{
    if (depth >= limit) {
        c.truncated++;
        return;
    }
    std::vector<SgStep> steps = sgAll(state);
    for (SgStep &step : steps) {
        c.generated++;
        EXPECT_NE(step.worst, xReportAbort);
        if (step.worst == xReportPrune) continue;
        if (seen.insert(words(step.state)).second) {
            c.unique++;
            exactSearch(step.state, depth + 1, limit, seen, c);
        }
    }
    sgFree(steps);
}

Counts exactCounts(SystemState *start, int32_t limit)
{
    std::set<std::vector<uint32_t>> seen{words(start)};
    Counts c{1, 1, 0};
    exactSearch(start, 0, limit, seen, c);
    return c;
}

void gotoPath(const std::vector<int> &numbers)
{
    TreePath path = sgPath(numbers);
    ASSERT_EQ(xGotoPath(path), (int)numbers.size());
    xFreeTreePath(&path);
}

// A bit-state search from the node at the path; its output.
std::string bitStateRun(const std::vector<int> &numbers, int32_t depth, int64_t tableBytes, Counts *c)
{
    gotoPath(numbers);
    xSetBitStateDepth(depth);
    xSetBitStateHashTableSize((int32_t)tableBytes);
    std::string out = sgOutput([] { xBitStateExploration(0); });
    EXPECT_TRUE(xBitStateFinished());
    *c = {xBitStateGenerated, xBitStateUnique, xBitStateTruncated};
    xClearBitStateExploration();
    return out;
}

struct Subtree {
    std::vector<int> path;
    int32_t depth;
};

const Subtree subtrees[] = {
    {{}, 26},
    {{1, 1, 1, 1, 3}, 18},
    {{1, 1, 1, 1, 5, 1, 1, 1}, 18},
};

}  // namespace

TEST(BitStateExact, DeepSubtreeCountsAsTheExactSearch)
{
    sgStart();
    xUserBreakTerminal = 0;
    Counts bits;
    std::string out = bitStateRun({1, 1, 1, 1, 5, 1, 1, 1}, 13, 100000000, &bits);
    EXPECT_NE(out.find("Generated states: 1183.\nTruncated paths: 418.\nUnique system states: 1078.\n"),
              std::string::npos)
        << out;
    gotoPath({1, 1, 1, 1, 5, 1, 1, 1});
    EXPECT_EQ(exactCounts(xTreeCurrent->state, 13), (Counts{1183, 1078, 418}));
}

TEST(BitStateExact, TableSizeAgainstTheExactCounts)
{
    sgStart();
    xUserBreakTerminal = 0;
    for (const Subtree &s : subtrees) {
        SCOPED_TRACE(testing::PrintToString(s.path) + " depth " + std::to_string(s.depth));
        gotoPath(s.path);
        Counts exact = exactCounts(xTreeCurrent->state, s.depth);
        ASSERT_LE(exact.unique, 20000);
        ASSERT_GT(exact.unique, 1000);

        Counts roomy, tight;
        bitStateRun(s.path, s.depth, (exact.unique * 10000 + 7) / 8, &roomy);
        EXPECT_EQ(roomy, exact);
        bitStateRun(s.path, s.depth, (exact.unique * 100 + 7) / 8, &tight);
        EXPECT_GE(tight.unique * 100, exact.unique * 99) << tight << " against " << exact;
        EXPECT_LE(tight.unique, exact.unique);
    }
}

// Options that put other events on the level of the internal ones, and an
// observer. The search may end an enumeration without asking for more once
// the rest of the level is known to be empty, and skips the observers while
// no process is one, so it must look at what each row changes.
TEST(BitStateExact, EventOptionsCountAsTheExactSearch)
{
    sgStart();
    xUserBreakTerminal = 0;
    struct Row {
        const char *name;
        void (*set)();
        int32_t depth;
    } rows[] = {
        {"signals to the environment wait in the channel", [] { ChToEnv.queueFlag = 1; }, 24},
        {"timeouts beside internal events, at once",
         [] {
             xSetPriorities(1, 2, 1, 1, 2);
             xSymbolTimeZero = 0;
         },
         20},
        {"inputs beside internal events", [] { xSetPriorities(1, 1, 2, 1, 2); }, 15},
        {"every ready instance runs", [] { xSchedulingAll = 1; }, 20},
        {"an observer runs with every step",
         [] {
             DisplayProcess.isObserver = 1;
             xReportActions[xObserverReport] = xReportContinue;
         },
         20},
    };
    const int32_t observerAction = xReportActions[xObserverReport];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.set();
        gotoPath({});
        Counts exact = exactCounts(xTreeCurrent->state, row.depth);
        ASSERT_LE(exact.unique, 20000);
        ASSERT_GT(exact.truncated, 0);
        Counts bits;
        bitStateRun({}, row.depth, (exact.unique * 10000 + 7) / 8, &bits);
        EXPECT_EQ(bits, exact);
        ChToEnv.queueFlag = 0;
        xDefaultPriorities();
        xSymbolTimeZero = 1;
        xSchedulingAll = 0;
        DisplayProcess.isObserver = 0;
        xReportActions[xObserverReport] = observerAction;
    }
}
