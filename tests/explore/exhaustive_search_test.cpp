// The exhaustive search on the alarm clock: the counts of closed
// environments against a reference search over full state equality,
// continued runs after breaks and aborts, the dump against the table, and
// the release of everything by the clear.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "explore/bitstate.h"
#include "explore/exhaustive.h"
#include "explore/reports.h"
#include "explore/serial.h"
#include "kernel/alloc.h"
#include "monitor/printstate.h"
#include "monitor/userbreak.h"
#include "succ_fixture.h"

namespace {

struct Counts {
    int64_t generated, unique, truncated;
    int32_t maxDepth;
    int reports;
    // Compares all five figures, so one EXPECT_EQ checks a whole run.
    bool operator==(const Counts &) const = default;
};

// Lets a failed comparison print the figures in readable form instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const Counts &c)
{
    return os << "G" << c.generated << " U" << c.unique << " T" << c.truncated << " D" << c.maxDepth << " R"
              << c.reports;
}

// Reads the global counters of the last search, so it must be called before they are cleared.
// Unique states are the generated ones less the duplicates: 905 generated with 220 duplicates
// gives 685.
Counts counts()
{
    return {xExhaustiveGenerated, xExhaustiveGenerated - xExhaustiveDuplicates, xExhaustiveTruncated,
            xExhaustiveMaxDepth, xCountReports()};
}

xSignalIdNode *button(const char *name)
{
    for (xSignalIdNode *b : sgButtons())
        if (std::string(b->name) == name) return b;
    ADD_FAILURE() << name;
    return nullptr;
}

// The environment sends no setTimeButton and no setAlarmButton.
void start(int32_t depth, bool closed = true)
{
    sgStart();
    xUserBreakTerminal = 0;
    xSetExhaustiveDepth(depth);
    // With these two buttons disabled the environment has fewer signals to send, and the state
    // space is small enough to be searched to its end.
    if (closed) {
        button("setTimeButton")->disabled = 1;
        button("setAlarmButton")->disabled = 1;
    }
}

// Sets the other report kinds to continue, so that the search goes on past the states where they
// are found. Deadlock and decision reports keep their actions.
void continueAll()
{
    for (int32_t k = 0; k < xReportKindCount; k++)
        if (k != xDeadlockReport && k != xDecisionReport) xReportActions[k] = xReportContinue;
}

Counts run()
{
    // The argument 0 starts a new search; continueToTheEnd() passes 1 to go on with an interrupted
    // one.
    sgOutput([] { xExUpdStateSpace(0); });
    EXPECT_TRUE(xExhaustiveFinished());
    return counts();
}

// Returns how many continued runs were needed. The bound keeps a search that makes no progress
// from hanging the test.
int continueToTheEnd()
{
    int runs = 0;
    while (!xExhaustiveFinished() && runs < 100000) {
        runs++;
        sgOutput([] { xExUpdStateSpace(1); });
    }
    return runs;
}

// Breadth first over the successors, states told apart by full equality:
// the states and the number of transitions between them.
struct Reference {
    std::vector<SystemState *> states;
    int64_t edges = 0;
};

// The states vector is also the queue: the loop walks it by index while lookup() appends to it.
// The caller owns the states in the result and must free them.
Reference referenceSearch(SystemState *root)
{
    Reference ref;
    // The hash pair only narrows the candidates. Several states may have the same pair, hence the
    // multimap, and full equality decides among them.
    std::multimap<std::pair<uint32_t, uint32_t>, size_t> index;
    auto lookup = [&](SystemState *s, bool *isNew) {
        uint32_t h1, h2;
        xHashSystemState(s, &h1, &h2);
        auto range = index.equal_range({h1, h2});
        for (auto it = range.first; it != range.second; ++it)
            if (xEqSystemState(ref.states[it->second], s)) {
                *isNew = false;
                return it->second;
            }
        index.insert({{h1, h2}, ref.states.size()});
        ref.states.push_back(s);
        *isNew = true;
        return ref.states.size() - 1;
    };
    bool isNew;
    // A copy of the root goes in, so that the reference owns all its states and the root itself
    // stays untouched.
    lookup(xCopySystemState(root, xUndefinedPId, -1, -1), &isNew);
    for (size_t i = 0; i < ref.states.size(); i++) {
        std::vector<SgStep> steps = sgAll(ref.states[i]);
        for (SgStep &step : steps) {
            // Counted before the lookup, so transitions to states already known are included.
            ref.edges++;
            lookup(step.state, &isNew);
            if (!isNew) xFreeSystemState(step.state);
            // The state is now either kept in the reference or already freed. Clearing the pointer
            // stops sgFreeStep() from freeing it as well.
            step.state = nullptr;
            sgFreeStep(step);
        }
    }
    return ref;
}

// The printer writes to a FILE, so the text goes through a temporary one and is read back from its
// start.
std::string printed(SystemState *state)
{
    FILE *file = tmpfile();
    xPrintSystemState(state, file);
    rewind(file);
    std::string text;
    for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
    fclose(file);
    return text;
}

}  // namespace

TEST(ExhaustiveSearch, ClosedEnvironmentCounts)
{
    start(100);
    Counts c = run();
    // Five paths are cut off at depth 100, so this search misses states. The next one with depth
    // 200 cuts none: its deepest path has length 139, and its figures describe the space as far as
    // pruning lets it be seen.
    EXPECT_EQ(c, (Counts{905, 685, 5, 100, 2}));
    xClearExhaustiveExploration();
    xClearReports();

    xSetExhaustiveDepth(200);
    c = run();
    EXPECT_EQ(c, (Counts{1005, 755, 0, 139, 2}));
    EXPECT_EQ(xSmallestStateSize, 188);
    EXPECT_EQ(xLargestStateSize, 300);
    // Each unique state has one record in the table.
    EXPECT_EQ(xExhaustiveRecords, c.unique);
    xClearExhaustiveExploration();
}

TEST(ExhaustiveSearch, AgreesWithAReferenceSearchWhenNothingIsPruned)
{
    start(200);
    continueAll();
    Counts c = run();
    // Going on past the reports adds 12 generated states and 6 unique ones to the 1005 and 755 of
    // the pruned search.
    EXPECT_EQ(c.generated, 1017);
    EXPECT_EQ(c.unique, 761);
    EXPECT_EQ(c.truncated, 0);

    SystemState *root = xTreeRoot->state;
    Reference ref = referenceSearch(root);
    EXPECT_EQ((int64_t)ref.states.size(), c.unique);
    // The search counts the root as generated although no transition leads to it: 1017 generated
    // states stand for 1016 transitions.
    EXPECT_EQ(ref.edges, c.generated - 1);

    // Every stored record is one reference state, each met once, and prints
    // as it does although stored states share their instance records.
    std::set<size_t> met;
    std::set<void *> records;
    int64_t slots = 0;
    for (int32_t b = 0; b < xExhaustiveTableSize; b++)
        for (ExhaustiveStateRecord *r = xExhaustiveTable[b]; r; r = r->next) {
            size_t i = 0;
            while (i < ref.states.size() && !xEqSystemState(ref.states[i], r->state)) i++;
            ASSERT_LT(i, ref.states.size());
            // Fails if two records equal the same reference state. With the check of the sizes
            // below, records and reference states match one to one.
            EXPECT_TRUE(met.insert(i).second);
            EXPECT_EQ(printed(r->state), printed(ref.states[i]));
            // Collects the distinct instance records and counts the places that point to them,
            // leaving out index 0.
            for (int k = 1; k < xInstanceCount(r->state); k++, slots++) records.insert(r->state->instances[k]);
        }
    EXPECT_EQ(met.size(), ref.states.size());
    // Sharing must be real: fewer than a quarter as many instance records as places that refer to
    // them.
    EXPECT_LT((int64_t)records.size() * 4, slots);
    for (SystemState *s : ref.states) xFreeSystemState(s);
    xClearExhaustiveExploration();

    // The bit-state search with a large table finds the same.
    xSetBitStateHashTableSize(268435456);
    xSetBitStateDepth(200);
    sgOutput([] { xBitStateExploration(0); });
    // A bit-state search can take a new state for one already met when their bits coincide. The
    // large table makes that unlikely enough for the same figures to be expected.
    EXPECT_EQ(xBitStateGenerated, 1017);
    EXPECT_EQ(xBitStateUnique, 761);
    xClearBitStateExploration();
}

TEST(ExhaustiveSearch, AbortContinuedToTheEndCountsLikePrune)
{
    start(200);
    // Each such report now ends the run, where the stored stack lets the next call go on.
    xReportActions[xImplSigConsReport] = xReportAbort;
    sgOutput([] { xExUpdStateSpace(0); });
    EXPECT_FALSE(xExhaustiveFinished());
    EXPECT_GE(xExhaustiveDepth, 0);
    EXPECT_GT(continueToTheEnd(), 1);
    Counts c = counts();
    // The same 1005 and 755 as the uninterrupted pruning search to depth 200 in the first test.
    EXPECT_EQ(c.generated, 1005);
    EXPECT_EQ(c.unique, 755);
    xClearExhaustiveExploration();
}

namespace {

int64_t fakeNow = 0;
std::vector<int64_t> breakAt;
// Each reading moves the time on by a fixed step, so time passes between polls without any waiting
// and the outcome does not depend on the machine.
int64_t clockTicks() { return fakeNow += 2001; }
// Raises the break flag at the first poll that finds the next count reached. The entry is removed,
// so each count breaks once; breakAt must be in ascending order because only its front is looked
// at.
void raiseAtChosenCounts()
{
    if (!breakAt.empty() && xExhaustiveGenerated >= breakAt.front()) {
        breakAt.erase(breakAt.begin());
        xExhaustiveBreakFlag = 1;
    }
}

}  // namespace

TEST(ExhaustiveSearch, BreaksAndContinuesEndWithTheSameCounts)
{
    // The environment is left open here, so depth 30 already gives over 15000 states and room for
    // two breaks.
    start(30, false);
    Counts whole = run();
    EXPECT_EQ(whole, (Counts{15012, 13491, 4365, 30, 6}));
    xClearExhaustiveExploration();
    // The reports are part of the compared figures. Left in place, those of the first search would
    // mix with those of the second.
    xClearReports();

    xExhaustiveClock = clockTicks;
    xExhaustivePollHook = raiseAtChosenCounts;
    breakAt = {2000, 6000};
    std::string out = sgOutput([] { xExUpdStateSpace(0); });
    // The break takes effect at the very count asked for, with no further state generated.
    EXPECT_EQ(xExhaustiveGenerated, 2000);
    EXPECT_NE(out.find("*** Break at user signal ***\n\n** Exhaustive exploration statistics **\n"),
              std::string::npos);
    // One continued run goes from 2000 to the break at 6000, and the second from there to the end
    // at 15012.
    EXPECT_EQ(continueToTheEnd(), 2);
    EXPECT_EQ(counts(), whole);
    // Both hooks are global and would otherwise drive the searches of later tests too.
    xExhaustiveClock = nullptr;
    xExhaustivePollHook = nullptr;
    xClearExhaustiveExploration();
}

TEST(ExhaustiveSearch, DumpMatchesTheTable)
{
    start(200);
    run();
    FILE *file = tmpfile();
    xSaveStateSpace(file);
    rewind(file);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    fclose(file);

    ASSERT_EQ(text.rfind("START:0\nLTS:\n", 0), 0u);
    size_t states = text.find("STATES:\n");
    ASSERT_NE(states, std::string::npos);
    // The two header lines checked above are 13 characters long, so the transitions start there
    // and end before the STATES line.
    std::istringstream lts(text.substr(13, states - 13));
    std::string line;
    std::set<int> sources;
    std::vector<int> targets;
    while (std::getline(lts, line)) {
        ASSERT_GE(line.size(), 2u);
        ASSERT_EQ(line.back(), ';');
        size_t colon = line.find(':');
        sources.insert(std::stoi(line.substr(0, colon)));
        // Drops the source with its colon and the closing semicolon. From "12:a-3,b-4;" it keeps
        // "a-3,b-4".
        std::string rest = line.substr(colon + 1, line.size() - colon - 2);
        // Each transition ends in "-target"; labels hold no "-" followed by a
        // digit and a "," or the end.
        size_t at = 0;
        while (at < rest.size()) {
            size_t dash = rest.find('-', at);
            ASSERT_NE(dash, std::string::npos);
            size_t end = dash + 1;
            while (end < rest.size() && isdigit((unsigned char)rest[end])) end++;
            // A dash without digits behind it, or with digits that run on into other text, belongs
            // to the label. The scan goes on just after it.
            if (end == dash + 1 || (end < rest.size() && rest[end] != ',')) {
                at = dash + 1;
                continue;
            }
            targets.push_back(std::stoi(rest.substr(dash + 1, end - dash - 1)));
            // Steps over the comma. After the last transition this lies beyond the end, which
            // stops the loop.
            at = end + 1;
        }
    }
    // Each stored state has its own line, even one that no transition leaves.
    EXPECT_EQ((int64_t)sources.size(), xExhaustiveRecords);
    EXPECT_EQ((int64_t)targets.size(), xExhaustiveGenerated - 1);
    // A transition must not lead to a state that the dump does not list.
    for (int t : targets) EXPECT_TRUE(sources.count(t)) << t;
    int stars = 0;
    // Counts the state headings, starting from the STATES line so that labels cannot add to them.
    for (size_t at = text.find("***** ", states); at != std::string::npos; at = text.find("***** ", at + 1)) stars++;
    EXPECT_EQ(stars, xExhaustiveRecords);
    xClearExhaustiveExploration();
}

TEST(ExhaustiveSearch, ClearReleasesEverything)
{
    start(200);
    run();   // the tables made on first use stay
    xClearExhaustiveExploration();
    // Taken after a first search and its clear, so that blocks made once and kept are already in
    // the figure and do not look like a leak.
    int64_t before = xOutstandingKernelBlocks();
    sgOutput([] { xExUpdStateSpace(0); });
    xClearExhaustiveExploration();
    EXPECT_EQ(xOutstandingKernelBlocks(), before);

    // An interrupted run too, its stack holding iterators.
    xReportActions[xImplSigConsReport] = xReportAbort;
    sgOutput([] { xExUpdStateSpace(0); });
    ASSERT_FALSE(xExhaustiveFinished());
    xClearExhaustiveExploration();
    // The clear must also release the stack and iterators of a search that stopped halfway, down
    // to the same number of blocks.
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
    EXPECT_FALSE(xExhaustiveStarted());
    EXPECT_EQ(xExhaustiveStartPath, nullptr);
}

// A report met again is left as it is only when its stored path is no
// longer; at level All one met along another path is filed apart. The
// figures are those of filing every report met, one by one.
TEST(ExhaustiveSearch, ReportsMetAgainKeepTheirShortestPaths)
{
    struct Case {
        int32_t depth, level, action;
        int reports, pathEntries;
    };
    const Case cases[] = {
        {18, xLogOne, xReportPrune, 6, 61},
        {16, xLogOne, xReportContinue, 5, 49},
        {14, xLogAll, xReportPrune, 50, 638},
        {10, xLogAll, xReportContinue, 3, 20},
    };
    for (const Case &c : cases) {
        // Names the row in the output of a failure, since the checks are the same for all of them.
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " level " << c.level << " action " << c.action);
        start(c.depth, false);
        // Starts each row with no reports, so that those of the row before are not counted again.
        xClearReports();
        xReportLogLevels[xImplSigConsReport] = c.level;
        xReportActions[xImplSigConsReport] = c.action;
        run();
        // Read before the search is cleared. It gives the number of reports and the summed length
        // of their paths.
        SgReportPaths filed = sgReportPaths();
        EXPECT_EQ(filed.reports, c.reports);
        EXPECT_EQ(filed.entries, c.pathEntries);
        xClearExhaustiveExploration();
    }
}

TEST(ExhaustiveSearch, DeadlockIsFiledWithTheStatesOwnPath)
{
    start(10, false);
    // With no button left to press, the system runs through its own few steps and then stands
    // still.
    for (xSignalIdNode *b : sgButtons()) b->disabled = 1;
    sgOutput([] { xExUpdStateSpace(0); });
    // The root and four steps make five states, none met twice, and the last at depth 4 is the
    // deadlock.
    EXPECT_EQ(counts(), (Counts{5, 5, 0, 4, 1}));
    // The path has an entry for each of the four steps and ends in 0.
    EXPECT_EQ(sgReadFile("reports.rep"),
              "\n---------------------------------------------\n#Type: Deadlock\n#Id:\nDeadlock\n"
              "#HashVal: -252645136\n#Path: 1 1 1 1 0\n");
    xClearExhaustiveExploration();
}
