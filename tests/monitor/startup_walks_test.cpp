// The start-up walks on synthetic symbol tables and instance tables.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "explore/pidmap.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/runtime.h"
#include "monitor/output.h"
#include "monitor/startup.h"

namespace {

template <class T>
T node(int32_t kind, const char *name)
{
    T n{};
    n.kind = kind;
    n.name = name;
    return n;
}

// Links the children in order under the parent.
void link(IdNode *parent, std::vector<IdNode *> children)
{
    IdNode **slot = &parent->first;
    for (IdNode *c : children) {
        c->parent = parent;
        *slot = c;
        slot = &c->suc;
    }
}

class StartupWalks : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        xCaptureOutputOn();
        xResetResult();
    }
    std::string output()
    {
        // The walks format warnings through the ResultBuffer; capture shows the printing.
        return ResultBuffer;
    }
};

TEST_F(StartupWalks, NodesArePreOrderAndChannelPairsConsecutive)
{
    IdNode root = node<IdNode>(xSystemEC, "S");
    IdNode block = node<IdNode>(xBlockEC, "B");
    auto c1 = node<xChannelIdNode>(xChannelEC, "c1");
    auto c1r = node<xChannelIdNode>(xChannelEC, "c1");
    auto c2 = node<xChannelIdNode>(xChannelEC, "c2");
    auto c2r = node<xChannelIdNode>(xChannelEC, "c2");
    auto p = node<xPrsIdNode>(xProcessEC, "P");
    IdNode state = node<IdNode>(xStateEC, "s");
    auto sig = node<xSignalIdNode>(xSignalEC, "sig");
    c1.reverse = &c1r;
    c1r.reverse = &c1;
    c2.reverse = &c2r;
    c2r.reverse = &c2;
    link(&root, {&c1, &c1r, &block, &c2, &c2r, &sig});
    link(&block, {&p});
    link(&p, {&state});

    xResetNodeNumbering();
    xNumberIdNodes(&root);

    EXPECT_EQ(root.nodeNumber, 0);
    EXPECT_EQ(c1.nodeNumber, 1);
    EXPECT_EQ(c1r.nodeNumber, 2);
    EXPECT_EQ(block.nodeNumber, 3);
    EXPECT_EQ(p.nodeNumber, 4);
    EXPECT_EQ(state.nodeNumber, 5);
    EXPECT_EQ(c2.nodeNumber, 6);
    EXPECT_EQ(c2r.nodeNumber, 7);
    EXPECT_EQ(sig.nodeNumber, 8);
    EXPECT_EQ(c1.channelNumber, 0);
    EXPECT_EQ(c1r.channelNumber, 1);
    EXPECT_EQ(c2.channelNumber, 2);
    EXPECT_EQ(c2r.channelNumber, 3);
    EXPECT_EQ(xChannelCount, 4);
    ASSERT_EQ(xListLength(xChannelNodes), 4);
    EXPECT_EQ(xChannelNodes[0], &c1);
    EXPECT_EQ(xChannelNodes[3], &c2r);
    EXPECT_EQ(xListLength(xChannelNodes), 4);

    // A null subtree does nothing; a second walk continues the counters.
    xNumberIdNodes(nullptr);
    EXPECT_EQ(xChannelCount, 4);
}

TEST_F(StartupWalks, ProcessesThatCannotGrowAreOrderedFirst)
{
    IdNode system = node<IdNode>(xSystemEC, "S");
    IdNode block = node<IdNode>(xBlockEC, "B");
    auto p = node<xPrsIdNode>(xProcessEC, "P");
    auto q = node<xPrsIdNode>(xProcessEC, "Q");
    auto r = node<xPrsIdNode>(xProcessEC, "R");
    auto inner = node<xPrsIdNode>(xProcessEC, "inner");   // below a process: never reached
    p.maxNoOfInst = 1;
    p.noOfInitialInst = 1;
    q.maxNoOfInst = -1;
    q.noOfInitialInst = 1;
    r.maxNoOfInst = 2;
    r.noOfInitialInst = 2;
    inner.orderNumber = 77;
    link(&system, {&block});
    link(&block, {&p, &q, &r});
    link(&q, {&inner});

    xOrderProcesses(&system);
    EXPECT_EQ(p.orderNumber, 0);
    EXPECT_EQ(r.orderNumber, 1);
    EXPECT_EQ(q.orderNumber, 2);
    EXPECT_EQ(inner.orderNumber, 77);

    // The counter starts at 0 on every call; a null system does nothing.
    xOrderProcesses(&system);
    EXPECT_EQ(q.orderNumber, 2);
    xOrderProcesses(nullptr);
}

struct Maps {
    std::vector<std::vector<int32_t>> seen;
};
Maps maps;

void recordMap(const int32_t *map, int32_t length, SystemState *)
{
    maps.seen.emplace_back(map, map + length);
}

TEST_F(StartupWalks, InitialInstancesSortedStablyAndMapsCompose)
{
    const int32_t orders[] = {0, 2, 1, 1, 0};
    xPrsIdNode processes[5];
    ProcessInstance instances[5];
    SystemState state{};
    for (int i = 0; i < 5; i++) {
        processes[i] = node<xPrsIdNode>(xProcessEC, "p");
        processes[i].orderNumber = orders[i];
        instances[i] = ProcessInstance{};
        instances[i].processNode = &processes[i];
        instances[i].self = i;
        xListAppend(xAsList(&state.instances), &instances[i]);
    }
    xCurrentSystemState = &state;
    maps.seen.clear();
    xSubstPIdObserver = recordMap;
    xSortInitialInstances();
    xSubstPIdObserver = nullptr;

    const int expectedOrder[] = {0, 4, 2, 3, 1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(state.instances[i], &instances[expectedOrder[i]]) << i;

    // Follow each old PId through the maps in the order they were applied.
    ASSERT_FALSE(maps.seen.empty());
    const int32_t expectedNew[] = {0, 4, 2, 3, 1};
    for (int32_t old = 0; old < 5; old++) {
        int32_t pid = old;
        for (const auto &m : maps.seen) {
            ASSERT_EQ(m.size(), 5u);
            pid = m[static_cast<size_t>(pid)];
        }
        EXPECT_EQ(pid, expectedNew[old]) << "old PId " << old;
    }
    xListFree(xAsList(&state.instances));
    xCurrentSystemState = nullptr;
}

TEST_F(StartupWalks, OrderedInstancesLeavePIdsAlone)
{
    xPrsIdNode a = node<xPrsIdNode>(xProcessEC, "a");
    xPrsIdNode b = node<xPrsIdNode>(xProcessEC, "b");
    a.orderNumber = 0;
    b.orderNumber = 1;
    ProcessInstance i0{}, i1{}, i2{};
    i0.processNode = &a;
    i1.processNode = &a;
    i2.processNode = &b;
    SystemState state{};
    for (ProcessInstance *i : {&i0, &i1, &i2})
        xListAppend(xAsList(&state.instances), i);
    xCurrentSystemState = &state;
    maps.seen.clear();
    xSubstPIdObserver = recordMap;
    xSortInitialInstances();
    xSubstPIdObserver = nullptr;
    EXPECT_TRUE(maps.seen.empty());
    EXPECT_EQ(state.instances[1], &i1);
    xListFree(xAsList(&state.instances));
    xCurrentSystemState = nullptr;
}

TEST_F(StartupWalks, ChoiceTagOfTwoBytesWarnsOnce)
{
    IdNode root = node<IdNode>(xSystemEC, "S");
    auto shortInt = node<xSortIdNode>(xSortEC, "ShortInt");
    shortInt.sortSize = 2;
    auto choice1 = node<xSortIdNode>(xSortEC, "C1");
    auto choice2 = node<xSortIdNode>(xSortEC, "C2");
    choice1.sortClass = xChoice_Sort;
    choice2.sortClass = xChoice_Sort;
    auto tag1 = node<xVarIdNode>(xVariableEC, "present");
    auto tag2 = node<xVarIdNode>(xVariableEC, "present");
    tag1.typeNode = &shortInt;
    tag2.typeNode = &shortInt;
    link(&root, {&shortInt, &choice1, &choice2});
    link(&choice1, {&tag1});
    link(&choice2, {&tag2});

    xCheckSortFeatures(&root);
    ASSERT_EQ(xListLength(xDeferredWarnings), 1);
    EXPECT_STREQ(static_cast<const char *>(xDeferredWarnings[0]),
                 "Problem detected: Choice type tag with size different from sizeof(int). "
                 "Please report to support at Quillmark.");
    xFreeDeferredWarnings();

    // A four-byte tag gives no warning.
    shortInt.sortSize = 4;
    xCheckSortFeatures(&root);
    EXPECT_EQ(xListLength(xDeferredWarnings), 0);
}

TEST_F(StartupWalks, ReferenceSortsSetTheirFlags)
{
    IdNode root = node<IdNode>(xSystemEC, "S");
    auto ref = node<xSortIdNode>(xSortEC, "R");
    auto own = node<xSortIdNode>(xSortEC, "O");
    auto oref = node<xSortIdNode>(xSortEC, "OR");
    ref.sortClass = xRef_Sort;
    own.sortClass = xOwn_Sort;
    oref.sortClass = xORef_Sort;
    link(&root, {&ref});
    xCheckSortFeatures(&root);
    EXPECT_EQ(xContainsRef, 1);
    EXPECT_EQ(xContainsOwn, 0);
    EXPECT_EQ(xContainsORef, 0);
    link(&ref, {&own, &oref});
    xCheckSortFeatures(&root);
    EXPECT_EQ(xContainsOwn, 1);
    EXPECT_EQ(xContainsORef, 1);
    EXPECT_EQ(xListLength(xDeferredWarnings), 0);
}

TEST_F(StartupWalks, NoOfInst)
{
    xPrsIdNode a = node<xPrsIdNode>(xProcessEC, "a");
    xPrsIdNode b = node<xPrsIdNode>(xProcessEC, "b");
    ProcessInstance env{}, i1{}, i2{}, i3{};
    env.processNode = &a;   // slot 0 never counts
    i1.processNode = &a;
    i2.processNode = &b;
    i3.processNode = &a;
    SystemState state{};
    xCurrentSystemState = &state;
    EXPECT_EQ(xGetNoOfInst(nullptr), 0);   // no instance table
    xListAppend(xAsList(&state.instances), &env);
    EXPECT_EQ(xGetNoOfInst(&a), 0);        // nothing after slot 0
    for (ProcessInstance *i : {&i1, &i2, &i3})
        xListAppend(xAsList(&state.instances), i);
    EXPECT_EQ(xGetNoOfInst(nullptr), 3);
    EXPECT_EQ(xGetNoOfInst(&a), 2);
    EXPECT_EQ(xGetNoOfInst(&b), 1);

    IdNode stateNode = node<IdNode>(xStateEC, "s");
    xResetResult();
    EXPECT_EQ(xGetNoOfInst(&stateNode), 0);
    EXPECT_EQ(output(), "\nINTERNAL ERROR: xGetNoOfInst: Wrong node type.\n\n");
    xListFree(xAsList(&state.instances));
    xCurrentSystemState = nullptr;
}

} // namespace

namespace {

TEST_F(StartupWalks, SystemFeaturesPrintWarningsAndEchoTheOverride)
{
    auto ref = node<xSortIdNode>(xSortEC, "R");
    ref.sortClass = xRef_Sort;
    auto tagSort = node<xSortIdNode>(xSortEC, "Octet");
    tagSort.sortSize = 1;
    auto choice = node<xSortIdNode>(xSortEC, "C");
    choice.sortClass = xChoice_Sort;
    auto tag = node<xVarIdNode>(xVariableEC, "present");
    tag.typeNode = &tagSort;
    link(&SymbolTableRoot, {&ref, &tagSort, &choice});
    link(&choice, {&tag});
    xAddDeferredWarning("left over");   // freed before the checks

    xCaptureOutputOff();
    CommandSource = xConsoleCS;
    setenv("xSystemContainsRef", "0", 1);
    ::testing::internal::CaptureStdout();
    xCheckSystemFeatures();
    std::string out = ::testing::internal::GetCapturedStdout();
    unsetenv("xSystemContainsRef");
    SymbolTableRoot.first = nullptr;

    EXPECT_EQ(xContainsRef, 0);   // the environment wins over the Ref sort
    EXPECT_EQ(out, "xSystemContainsRef = 0\n"
                   "\nProblem detected: Choice type tag with size different from sizeof(int). "
                   "Please report to support at Quillmark.\n");
    EXPECT_EQ(xListLength(xDeferredWarnings), 0);
}

TEST_F(StartupWalks, SystemFeaturesWithoutProblemsPrintNothing)
{
    auto ref = node<xSortIdNode>(xSortEC, "R");
    ref.sortClass = xRef_Sort;
    link(&SymbolTableRoot, {&ref});
    xCaptureOutputOff();
    CommandSource = xConsoleCS;
    unsetenv("xSystemContainsRef");
    ::testing::internal::CaptureStdout();
    xCheckSystemFeatures();
    std::string out = ::testing::internal::GetCapturedStdout();
    SymbolTableRoot.first = nullptr;
    EXPECT_EQ(out, "");
    EXPECT_EQ(xContainsRef, 1);
}

} // namespace

namespace {

// Only IN/OUT parameters make dynamic data while no sort holds pointers.
TEST_F(StartupWalks, DynamicDataFlagsAreRecomputed)
{
    IdNode root = node<IdNode>(xSystemEC, "S");
    auto proc = node<xPrdIdNode>(xProcedureEC, "Pr");
    auto inherited = node<xPrdIdNode>(xProcedureEC, "Base");
    auto inout = node<xVarIdNode>(xFormalParEC, "x");
    inout.isINOUT = 1;
    auto process = node<xPrsIdNode>(xProcessEC, "P");
    auto sort = node<xSortIdNode>(xSortEC, "T");
    process.hasDynamicData = 1;   // cleared first
    sort.hasDynamicData = 1;
    proc.super = &inherited;      // the IN/OUT parameter is inherited
    link(&root, {&proc, &process, &sort});
    link(&inherited, {&inout});

    xResetNodeNumbering();
    xNumberIdNodes(&root);
    EXPECT_EQ(proc.hasDynamicData, 1);
    EXPECT_EQ(process.hasDynamicData, 0);
    EXPECT_EQ(sort.hasDynamicData, 0);
}

} // namespace
