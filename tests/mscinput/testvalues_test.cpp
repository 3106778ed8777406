// The signal records prepared for the outputs of the environment and of
// channels in a loaded MSC: written parameters kept, the others ranging over
// their test values. The alarm clock's environment sends no signal with
// parameters, so the outputs here send showTime (two integers) and fixture
// signals of chosen sorts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "explore/options.h"
#include "explore/testvalues.h"
#include "kernel/deferred.h"
#include "kernel/instance.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/signal.h"
#include "kernel/writer.h"
#include "model/nodes.h"
#include "monitor/output.h"
#include "mscinput/checkcond.h"
#include "mscinput/msc.h"
#include "mscinput/records.h"
#include "tests/support/fx_signal.h"
#include "tests/support/model_start.h"

namespace {

// Collects the parameters in the order in which xForEachSignalParam visits them, so index 1 here
// is the second parameter. The lambda captures nothing, which lets it pass as a plain function
// pointer; the vector travels through the void pointer instead.
std::vector<xVarIdNode *> paramsOf(xSignalIdNode *signal)
{
    std::vector<xVarIdNode *> params;
    xForEachSignalParam(
        signal, [](xVarIdNode *p, void *c) { static_cast<std::vector<xVarIdNode *> *>(c)->push_back(p); }, &params);
    return params;
}

// Integer test values of a parameter, replacing its own.
void setParameterValues(xVarIdNode *parameter, std::vector<int32_t> values)
{
    xClearParameterTestValues(parameter);
    std::vector<void *> list;
    // The loop variable must be a reference: the list takes the address of each element of values,
    // and a copy would give the address of a passing variable. These addresses end with this
    // function, hence the copy made below.
    for (int32_t &v : values) list.push_back(&v);
    list.push_back(nullptr);
    parameter->testValues = xCopyTestValueList(list.data(), parameter->typeNode);
}

// The parameters of each record as "a, b".
std::vector<std::string> texts(MSCEvent *e)
{
    std::vector<std::string> all;
    // The record array ends with a null entry. A missing array gives an empty vector, so a test
    // that expects records fails on the comparison instead of reading through null.
    for (int i = 0; e->testValues && e->testValues[i]; i++) {
        std::string t;
        for (xVarIdNode *p : paramsOf(e->testValues[i]->signalNode)) {
            if (!t.empty()) t += ", ";
            t += xValueToText(xDataAt(e->testValues[i], p->offset), p->typeNode);
        }
        all.push_back(t);
    }
    return all;
}

// Holds a loaded MSC with one instance of the environment, one of a channel and one of a process.
// Tests add output events with out(), run xMSCComputeTestValues and compare the texts of the
// records. Signals made by signal() live until the fixture is destroyed, after TearDown has
// released the MSC whose records refer to them.
struct TestValuesTest : testing::Test {
    MSCInstance *env = nullptr, *channel = nullptr, *internal = nullptr;
    xChannelIdNode channelNode{};
    // Fixture signals and sorts outlive the records released in TearDown.
    std::vector<std::unique_ptr<FxSignal>> fx;
    xSortIdNode noValues{};

    FxSignal *signal(const char *name, std::vector<xSortIdNode *> sorts)
    {
        // Held by unique_ptr so that the returned address stays valid when the vector grows.
        fx.push_back(std::make_unique<FxSignal>(name, sorts));
        return fx.back().get();
    }

    void SetUp() override
    {
        StartModelInScratchDir();
        xAddDefaultSortValues(&xIntegerSortNode);   // 0, -55, 55
        // Dropped here so that a test counting warnings starts from none.
        xFreeDeferredWarnings();
        fresh();
    }
    // A new loaded MSC of three instances without events.
    void fresh()
    {
        // Releases the previous MSC, including the events a test has added to it. Event pointers
        // from before the call must not be used afterwards; env, channel and internal are set
        // anew.
        xMSCRelease();
        xLoadedMsc = xMSCNewDiagram(0, "M", "f.mpr");
        env = xMSCNewInstance(xLoadedMsc, 0, "env_0");
        env->entity = xEnvProcessNode;
        channelNode.kind = xChannelEC;
        channelNode.name = "fx";
        channel = xMSCNewInstance(xLoadedMsc, 1, "fx");
        channel->entity = &channelNode;
        internal = xMSCNewInstance(xLoadedMsc, 2, "Display");
        internal->entity = &DisplayProcess;
    }
    void TearDown() override
    {
        xMSCRelease();
        xClearCheckConditions();
        xFreeDeferredWarnings();
        // Sig_showTime is shared by all tests, so values set on its parameters would otherwise
        // carry over into the next one.
        for (xVarIdNode *p : paramsOf(&Sig_showTime)) xClearParameterTestValues(p);
        for (auto &s : fx)
            for (auto &p : s->params) xClearParameterTestValues(p.get());
        // AboveTheLimitRandomRecords leaves the limit at 125; the next test starts from 10 again.
        xMaxSignalDefinitions = 10;
    }
    // An output of signal; presence 1 takes the value given, 2 is omitted;
    // without a presence list every parameter is open.
    MSCEvent *out(MSCInstance *instance, xSignalIdNode *signal, std::vector<int> presence = {},
                  std::vector<int32_t> values = {}, bool list = true)
    {
        MSCEvent *e = xMSCNewEvent(instance, xMscEvOut);
        e->signal = xGetSignal(signal, xNullPId, xNullPId);
        std::vector<xVarIdNode *> params = paramsOf(signal);
        // Fills the leading parameters only, as 4-byte integers. Where a row omits a parameter
        // before a written one, as in S(,7), its value is a 0 that just holds the place.
        for (size_t j = 0; j < values.size(); j++)
            *reinterpret_cast<int32_t *>(xDataAt(e->signal, params[j]->offset)) = values[j];
        // The presence codes are stored as integers in pointer slots. With an empty presence
        // nothing is appended, so out(env, &three.node) builds the same event as one with list
        // false.
        if (list)
            for (int p : presence) xListAppend(&e->presence, reinterpret_cast<void *>(static_cast<intptr_t>(p)));
        return e;
    }
};

}  // namespace

TEST_F(TestValuesTest, WrittenParametersKeptTheOthersRange)
{
    struct Row {
        const char *what;
        std::vector<int> presence;
        std::vector<int32_t> values;
        bool list;
        std::vector<std::string> records;
    };
    // An omitted parameter runs through the sort's values in their order 0, -55, 55. The last row
    // has 3 * 3 = 9 combinations, so it needs a limit of at least 9 to be listed in full.
    std::vector<Row> rows = {
        {"all given", {1, 1}, {1, 2}, true, {"1, 2"}},
        {"S(1,)", {1, 2}, {1, 0}, true, {"1, 0", "1, -55", "1, 55"}},
        {"S(,7)", {2, 1}, {0, 7}, true, {"0, 7", "-55, 7", "55, 7"}},
        {"list ends after the first", {1}, {4}, true, {"4, 0", "4, -55", "4, 55"}},
        {"no list: open, last fastest",
         {},
         {},
         false,
         {"0, 0", "0, -55", "0, 55", "-55, 0", "-55, -55", "-55, 55", "55, 0", "55, -55", "55, 55"}},
    };
    for (const Row &row : rows) {
        MSCEvent *e = out(env, &Sig_showTime, row.presence, row.values, row.list);
        xMSCComputeTestValues();
        EXPECT_EQ(texts(e), row.records) << row.what;
        for (int i = 0; e->testValues && e->testValues[i]; i++)
            EXPECT_NE(e->testValues[i], e->signal) << row.what;
        fresh();
    }
    MSCEvent *plain = out(env, &Sig_setTimeButton);
    xMSCComputeTestValues();
    // A signal without parameters has exactly one combination, the empty one, and so still gets
    // one record.
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(plain->testValues)), 1);
    EXPECT_EQ(plain->testValues[0]->signalNode, &Sig_setTimeButton);
}

// Own parameter values come before the sort's.
TEST_F(TestValuesTest, ParameterValuesBeforeSortValues)
{
    // Only the second parameter gets values of its own; the first falls back to those of its sort.
    // That makes 3 * 2 = 6 records, with the second parameter changing fastest.
    setParameterValues(paramsOf(&Sig_showTime)[1], {7, 8});
    MSCEvent *e = out(env, &Sig_showTime, {2, 2});
    xMSCComputeTestValues();
    EXPECT_EQ(texts(e), (std::vector<std::string>{"0, 7", "0, 8", "-55, 7", "-55, 8", "55, 7", "55, 8"}));
}

// Above the limit M: max(1, M / 2) records drawn from the generator, one
// draw per parameter; up to it every combination.
TEST_F(TestValuesTest, AboveTheLimitRandomRecords)
{
    FxSignal &three = *signal("S", {&xIntegerSortNode, &xIntegerSortNode, &xIntegerSortNode});
    const std::vector<int32_t> five = {10, 20, 30, 40, 50};
    for (auto &p : three.params) setParameterValues(p.get(), five);
    struct Row {
        int32_t limit;
        size_t records;
        bool drawn;
    };
    // Three parameters of five values give 125 combinations. Limit 10 gives 10 / 2 = 5 records,
    // limit 3 gives 1, and limits 1 and 0 are raised from 0 to 1. Limit 124 is just exceeded and
    // gives 62, while 125 is not exceeded and gives all.
    for (Row row : {Row{10, 5, true}, Row{3, 1, true}, Row{1, 1, true}, Row{0, 1, true}, Row{124, 62, true},
                    Row{125, 125, false}}) {
        xMaxSignalDefinitions = row.limit;
        MSCEvent *e = out(env, &three.node);
        // The same seed is set before the computation and again before the expected texts are
        // built, so both see the same sequence. An extra draw on either side would shift every
        // later index.
        xSeedRandom(1);
        xMSCComputeTestValues();
        std::vector<std::string> expected;
        xSeedRandom(1);
        for (size_t n = 0; n < row.records; n++) {
            std::string t;
            for (int p = 0; p < 3; p++) {
                int r = xRandom();
                // A drawn r is folded and reduced: r = 1000 gives 1000 ^ 3 = 1003, and 1003 % 5 =
                // 3 picks 40. Without drawing, n is read as three base-5 digits: n = 38 gives 1,
                // 2, 3 and so "20, 30, 40".
                int index = row.drawn ? (r ^ (r >> 8)) % 5 : static_cast<int>(n / (p == 0 ? 25 : p == 1 ? 5 : 1) % 5);
                t += (p ? ", " : "") + std::to_string(five[index]);
            }
            expected.push_back(t);
        }
        EXPECT_EQ(texts(e), expected) << "limit " << row.limit;
        fresh();
    }
}

TEST_F(TestValuesTest, ParameterWithoutValuesLeavesNoRecords)
{
    noValues.kind = xSortEC;
    noValues.name = "Empty";
    noValues.sortClass = xEnum_Sort;
    noValues.sortSize = 4;
    // The outer parameters can be filled, but one parameter without values leaves no complete
    // combination, so no record is made at all. The warning counts parameters from 1, hence 2 for
    // the middle one.
    FxSignal *s = signal("S", {&xIntegerSortNode, &noValues, &xIntegerSortNode});
    MSCEvent *e = out(env, &s->node, {1, 2, 2}, {3});
    xMSCComputeTestValues();
    EXPECT_EQ(e->testValues, nullptr);
    ASSERT_EQ(xListLength(xDeferredWarnings), 1);
    EXPECT_STREQ(static_cast<const char *>(xDeferredWarnings[0]),
                 "Unable to compute test values for signal S parameter 2.");
    // Emptied so that the count of 0 further down speaks for the second signal alone.
    xFreeDeferredWarnings();

    fresh();
    // A predefined sort's gap is warned of as a sort, not per signal.
    MSCEvent *n = out(env, &signal("N", {&xIntegerSortNode, &xNullSortNode})->node);
    xMSCComputeTestValues();
    EXPECT_EQ(n->testValues, nullptr);
    EXPECT_EQ(xListLength(xDeferredWarnings), 0);
}

TEST_F(TestValuesTest, FreeAndComputeReplaceEnvAndChannelLists)
{
    MSCEvent *fromEnv = out(env, &Sig_showTime, {1, 2}, {1});
    MSCEvent *fromChannel = out(channel, &Sig_showTime, {1, 2}, {1});
    // The same output from a process instance gets no records; only those of the environment and
    // of channels do.
    MSCEvent *fromDisplay = out(internal, &Sig_showTime, {1, 2}, {1});
    xMSCComputeTestValues();
    const std::vector<std::string> before = {"1, 0", "1, -55", "1, 55"};
    EXPECT_EQ(texts(fromEnv), before);
    EXPECT_EQ(texts(fromChannel), before);
    EXPECT_EQ(fromDisplay->testValues, nullptr);
    // A list once made stays until it is freed.
    setParameterValues(paramsOf(&Sig_showTime)[1], {9});
    xMSCComputeTestValues();
    EXPECT_EQ(texts(fromChannel), before);
    xMSCFreeTestValues();
    EXPECT_EQ(fromEnv->testValues, nullptr);
    EXPECT_EQ(fromChannel->testValues, nullptr);
    xMSCComputeTestValues();
    EXPECT_EQ(texts(fromEnv), std::vector<std::string>{"1, 9"});
    EXPECT_EQ(texts(fromChannel), std::vector<std::string>{"1, 9"});
}

// A load prepares the records of the MSC's environment outputs.
TEST_F(TestValuesTest, LoadPreparesOmittedParameters)
{
    xMSCRelease();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream("f.mpr", std::ios::binary)
        << "msc M;\nenv_0 : instance;\nDisplay : instance process Display;\n"
           "env_0 : out showTime,1(1, ) to Display;\nDisplay : in showTime,1(1, ) from env_0;\nendmsc;\n";
    // Captured so that whatever the load prints ends up in ResultBuffer, which the assertion shows
    // on failure.
    xCaptureOutputOn();
    xResetResult();
    const char *message = "";
    int ok = xMSCLoadForVerification("f.mpr", &message);
    xCaptureOutputOff();
    ASSERT_EQ(ok, 1) << message << ResultBuffer;
    // Finds the environment by its entity, so the test does not depend on the order in which the
    // load links the instances.
    MSCInstance *i = xLoadedMsc->instances;
    while (i && i->entity != xEnvProcessNode) i = i->next;
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(texts(i->firstEvent), (std::vector<std::string>{"1, 0", "1, -55", "1, 55"}));
}
