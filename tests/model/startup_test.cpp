// The alarm clock as the real start-up leaves it: numbered, ordered, with
// its channel queues and initial instances.
#include <gtest/gtest.h>

#include <vector>

#include "explore/rootstate.h"
#include "explore/state.h"
#include "fixture.h"
#include "kernel/runtime.h"
#include "kernel/step.h"
#include "model/nodes.h"
#include "monitor/startup.h"

namespace {

// Runs the real start-up before each test and inspects what it leaves in the symbol table, the
// channel tables and the root state, without executing a transition. The checks depend on
// positions: node numbers follow the tree walk of preOrder, channel numbers index the channel
// tables, and the place of an initial instance in the root state equals its PId.
class ModelStartUp : public ::testing::Test {
protected:
    void SetUp() override { yStartModel(); }
};

// Appends a node before its children and takes siblings in suc order, so an entry's index in the
// list is the number the node should have.
void preOrder(IdNode *node, std::vector<IdNode *> &out)
{
    out.push_back(node);
    for (IdNode *child = node->first; child; child = child->suc)
        preOrder(child, out);
}

TEST_F(ModelStartUp, NodesAreNumberedInPreOrderWithTheSystemLast)
{
    std::vector<IdNode *> nodes;
    preOrder(&SymbolTableRoot, nodes);
    for (size_t i = 0; i < nodes.size(); i++)
        ASSERT_EQ(nodes[i]->nodeNumber, (int32_t)i) << nodes[i]->name;
    std::vector<IdNode *> system;
    preOrder(&AlarmClockSystem, system);
    ASSERT_EQ(system.size(), 113u);
    EXPECT_EQ(system.back(), nodes.back());
    // The system's 113 nodes form the last block of the walk; in a table of 200 nodes the system
    // itself would be number 87.
    EXPECT_EQ(AlarmClockSystem.nodeNumber, (int32_t)(nodes.size() - 113));
    for (IdNode *node : system) {
        if (node->kind == xProcessEC) {
            EXPECT_EQ(static_cast<xPrsIdNode *>(node)->hasDynamicData, 0) << node->name;
        }
        if (node->kind == xSignalEC || node->kind == xTimerEC || node->kind == xStartUpSignalEC) {
            EXPECT_EQ(static_cast<xSignalIdNode *>(node)->hasDynamicData, 0) << node->name;
        }
    }
}

TEST_F(ModelStartUp, TheTwoChannelDirectionsAreNumberedZeroAndOne)
{
    EXPECT_EQ(xChannelCount, 2);
    EXPECT_EQ(ChToEnv.channelNumber, 0);
    EXPECT_EQ(ChFromEnv.channelNumber, 1);
    ASSERT_NE(xChannelNodes, nullptr);
    EXPECT_EQ(xChannelNodes[0], &ChToEnv);
    EXPECT_EQ(xChannelNodes[1], &ChFromEnv);
    ASSERT_NE(xRootState->channelQueues, nullptr);
    // A null queue is an empty one: no signal is under way at start-up.
    EXPECT_EQ(xRootState->channelQueues[0], nullptr);
    EXPECT_EQ(xRootState->channelQueues[1], nullptr);
}

TEST_F(ModelStartUp, InitialInstancesKeepTheirPIdsInProcessOrder)
{
    EXPECT_EQ(ButtonsProcess.orderNumber, 0);
    EXPECT_EQ(MemoryProcess.orderNumber, 1);
    EXPECT_EQ(ControlProcess.orderNumber, 2);
    EXPECT_EQ(DisplayProcess.orderNumber, 3);
    SystemState *root = xRootState;
    // The environment takes index 0 and the four processes follow.
    ASSERT_EQ(xInstanceCount(root), 5);
    EXPECT_EQ(root->instances[0]->processNode, xEnvProcessNode);
    EXPECT_EQ(root->instances[0]->self, xEnvPId);
    xPrsIdNode *processes[] = {&ButtonsProcess, &MemoryProcess, &ControlProcess, &DisplayProcess};
    for (int i = 0; i < 4; i++) {
        ProcessInstance *instance = root->instances[i + 1];
        EXPECT_EQ(instance->processNode, processes[i]);
        EXPECT_EQ(instance->self, i + 1);
        EXPECT_EQ(instance->state, 0);
        ASSERT_NE(instance->signal, nullptr);
        EXPECT_EQ(instance->signal->signalNode, xStartUpSignalOf(processes[i]));
        EXPECT_EQ(instance->signal->receiver, i + 1);
    }
    std::vector<PId> ready(root->readyList, root->readyList + xPIdListLength(root->readyList));
    EXPECT_EQ(ready, (std::vector<PId>{1, 2, 3, 4}));
    EXPECT_EQ(xRunMode, 0);
    EXPECT_EQ(xBreakTransition, 0);
    // The environment's instance is left out of this count, hence 4 here against 5 in the root
    // state.
    EXPECT_EQ(xGetNoOfInst(nullptr), 4);
    EXPECT_EQ(xGetNoOfInst(&ControlProcess), 1);
    EXPECT_EQ(xEnvProcessNode->toRoutes[0], &ChFromEnv);
    EXPECT_EQ(xEnvProcessNode->toRoutes[1], nullptr);
}

} // namespace
