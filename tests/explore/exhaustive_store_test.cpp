// The state table of the exhaustive search: states that share both hashes
// stay apart, the debug text for such a pair, the hash-conflict dump and its
// closing counts; the option lines and defaults; the current depth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "explore/bitstate.h"
#include "explore/exhaustive.h"
#include "explore/serial.h"
#include "model/nodes.h"
#include "monitor/output.h"
#include "monitor/sbservices.h"
#include "succ_fixture.h"

namespace {

// A copy of the state with Memory's TimeHour word replaced by value.
SystemState *withTimeHour(SystemState *state, int32_t value)
{
    ProcessInstance *memory = sgInstance(state, &MemoryProcess);
    int32_t slot = 0;
    while (state->instances[slot] != memory) slot++;
    SystemState *copy = xCopySystemState(state, slot, -1, -1);
    memcpy(xDataAt(copy->instances[slot], Memory_TimeHour.offset), &value, sizeof value);
    return copy;
}

size_t countOf(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

std::string fileText(void (*write)(FILE *))
{
    FILE *file = tmpfile();
    write(file);
    rewind(file);
    std::string text;
    for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
    fclose(file);
    return text;
}

struct Fixture {
    SystemState *a, *b, *c;
    uint32_t a1, a2, b1, b2, c1, c2;
};

// A one-bucket table (from a depth-1 run at the root), and three states: b
// differs from a by the polynomial in one interior word, so both hashes of
// the linear hash agree; c differs from a in that word otherwise.
Fixture makeFixture()
{
    sgStart();
    xSetExhaustiveHashTableSize(1);
    xSetExhaustiveDepth(1);
    sgOutput([] { xExUpdStateSpace(0); });
    SystemState *idle = sgIdleState();
    Fixture f;
    f.a = withTimeHour(idle, 7);
    f.b = withTimeHour(idle, (int32_t)(7u ^ 0x88888EEFu));
    f.c = withTimeHour(idle, 8);
    xFreeSystemState(idle);
    xHashSystemState(f.a, &f.a1, &f.a2);
    xHashSystemState(f.b, &f.b1, &f.b2);
    xHashSystemState(f.c, &f.c1, &f.c2);
    return f;
}

}  // namespace

TEST(ExhaustiveStore, EqualHashesOfUnequalStatesAreTwoRecords)
{
    Fixture f = makeFixture();
    ASSERT_EQ(f.a1, f.b1);
    ASSERT_EQ(f.a2, f.b2);
    ASSERT_FALSE(xEqSystemState(f.a, f.b));   // an identity by the hashes alone would merge them
    ASSERT_TRUE(f.a1 != f.c1 || f.a2 != f.c2);

    int64_t before = xExhaustiveRecords;
    int found = 1;
    ExhaustiveStateRecord *ra = xExhaustiveStore(f.a, f.a1, f.a2, &found);
    EXPECT_EQ(found, 0);
    ExhaustiveStateRecord *rb = xExhaustiveStore(f.b, f.b1, f.b2, &found);
    EXPECT_EQ(found, 0);
    EXPECT_NE(ra, rb);
    ExhaustiveStateRecord *rc = xExhaustiveStore(f.c, f.c1, f.c2, &found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(xExhaustiveRecords, before + 3);
    EXPECT_EQ(rc->identity, ra->identity + 2);

    // Met again, each is its own record.
    SystemState *again = xCopySystemState(f.b, xUndefinedPId, -1, -1);
    EXPECT_EQ(xExhaustiveStore(again, f.b1, f.b2, &found), rb);
    EXPECT_EQ(found, 1);
    xFreeSystemState(again);
    xClearExhaustiveExploration();
}

TEST(ExhaustiveStore, DebugShowsEachEqualHashPairOnce)
{
    Fixture f = makeFixture();
    xExhaustiveDebug = 1;
    int found;
    std::string quiet = sgOutput([&] { xExhaustiveStore(f.a, f.a1, f.a2, &found); });
    EXPECT_EQ(quiet, "");
    std::string out = sgOutput([&] { xExhaustiveStore(f.b, f.b1, f.b2, &found); });
    const std::string error = "\nINTERNAL ERROR: xExUpdStateSpace: xEqSystemState returns 0 when hash values equal\n";
    EXPECT_EQ(out.rfind(error, 0), 0u) << out;
    EXPECT_EQ(countOf(out, "INTERNAL ERROR"), 1u);
    EXPECT_EQ(countOf(out, "Memory:1 "), 2u) << out;   // both states
    EXPECT_NE(out.find("TimeHour:7 "), std::string::npos);
    EXPECT_EQ(sgOutput([&] { xExhaustiveStore(f.c, f.c1, f.c2, &found); }), "");
    xExhaustiveDebug = 0;

    std::string dump = fileText(xSaveHashConflicts);
    char line[200];
    int64_t bits = 8000000;
    snprintf(line, sizeof line, "ExIndex:0 Value 1: %d Value 2: %d Index 1: %lld Index 2: %lld\n", (int32_t)f.a1,
             (int32_t)f.a2, (long long)(f.a1 % bits), (long long)(f.a2 % bits));
    EXPECT_EQ(countOf(dump, line), 2u) << dump;
    EXPECT_EQ(dump.rfind("States with hash conflicts:\n***** 4 *****\n", 0), 0u) << dump.substr(0, 80);
    EXPECT_NE(dump.find("\n#########################################################\nNo of states: 5\n"),
              std::string::npos);
    xClearExhaustiveExploration();
}

TEST(ExhaustiveStore, ConflictCountsFollowTheSixListRule)
{
    // The second hash of a record may be another record's first, or its own.
    ExhaustiveStateRecord r[4] = {};
    const uint32_t pairs[4][2] = {{1, 2}, {2, 3}, {1, 2}, {5, 5}};
    ExhaustiveStateRecord *list[4];
    for (int i = 0; i < 4; i++) {
        r[i].hash1 = pairs[i][0];
        r[i].hash2 = pairs[i][1];
        list[i] = &r[i];
    }
    int64_t counts[7];
    xHashConflictCounts(list, 4, 4, counts);
    // Indexes mod 4: (1,2) (2,3) (1,2) (1,1).
    EXPECT_EQ(std::vector<int64_t>(counts, counts + 7), (std::vector<int64_t>{4, 4, 2, 3, 3, 1, 2}));
}

TEST(ExhaustiveStore, OptionLinesAndDefaults)
{
    sgStart();
    auto written = [](int all) {
        xResetResult();
        xWriteExhaustiveOptions(all);
        return std::string(ResultBuffer);
    };
    EXPECT_EQ(written(0), "");
    EXPECT_EQ(written(1), "define-exhaustive-depth 100 \ndefine-exhaustive-hash-table-size 100000 \n");
    xSetExhaustiveDepth(30);
    xExhaustiveDebug = 1;
    EXPECT_EQ(written(0), "define-exhaustive-depth 30 \nset-exhaustive-debug\n");
    EXPECT_EQ(sgOutput(xPrintExhaustiveOptions), "\nExhaustive search options\nSearch depth : 30\n");

    sgOutput([] { xExUpdStateSpace(0); });
    ASSERT_TRUE(xExhaustiveStarted());
    xSetExhaustiveHashTableSize(7);
    xDefaultExhaustiveOptions();
    EXPECT_FALSE(xExhaustiveStarted());
    EXPECT_EQ(xGetExhaustiveDepth(), 100);
    EXPECT_EQ(xGetExhaustiveHashTableSize(), 100000);
    EXPECT_EQ(xExhaustiveDebug, 0);
}

TEST(ExhaustiveStore, CurrentDepthByRunMode)
{
    sgStart();
    EXPECT_EQ(xGetCurrentDepth(), 1);   // the root
    TreePath path = sgPath({1, 1});
    ASSERT_EQ(xGotoPath(path), 2);
    xFreeTreePath(&path);
    EXPECT_EQ(xGetCurrentDepth(), 3);

    // In the searches, the depth of the new state below the top entry.
    xExhaustiveStartPathLength = 2;
    xExhaustiveDepth = 4;
    xBitStateStartPathLength = 1;
    xBitStateDepth = 6;
    xRunMode = 1;
    EXPECT_EQ(xGetCurrentDepth(), 7);
    xRunMode = 2;
    EXPECT_EQ(xGetCurrentDepth(), 8);
    xRunMode = 3;
    int32_t depth = 0;
    EXPECT_EQ(sgOutput([&] { depth = xGetCurrentDepth(); }),
              "INTERNAL ERROR: Unknown exploration mode in UREval/Depth\n");
    EXPECT_EQ(depth, -1);
    xRunMode = 0;
    xExhaustiveStartPathLength = 0;
    xExhaustiveDepth = -1;
    xBitStateStartPathLength = 0;
    xBitStateDepth = -1;
}
