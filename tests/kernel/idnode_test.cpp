/*
 * Checks the symbol table: how xInsertIdNode links a node under its parent and clears counters
 * according to its kind, what the predefined kernel nodes hold, and how sorts and node lists are
 * searched. Most nodes are locals that a test fills in completely before inserting them, because
 * insertion reads the kind, parent, super and lengths. SymbolTableRoot and xSystemNode are globals
 * that are not reset here, so the checks on them hold only when a test starts with a fresh symbol
 * table.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/idnode.h"

namespace {

IdNode Node(int32_t kind, const char *name, IdNode *parent)
{
    IdNode n{};
    n.kind = kind;
    n.name = name;
    n.parent = parent;
    return n;
}

// Follows suc from the first child and puts a space after each name, so an expected text also ends
// in a space.
std::string Children(IdNode *parent)
{
    std::string s;
    for (IdNode *n = parent->first; n; n = n->suc)
        s += std::string(n->name) + " ";
    return s;
}

TEST(IdNodeTest, ChildrenInRegistrationOrder)
{
    IdNode block = Node(xBlockEC, "B", &SymbolTableRoot);
    xPrsIdNode p1{}, p2{}, p3{};
    const char *names[] = {"P1", "P2", "P3"};
    xPrsIdNode *ps[] = {&p1, &p2, &p3};
    xInsertIdNode(&block);
    for (int i = 0; i < 3; i++) {
        ps[i]->kind = xProcessEC;
        ps[i]->name = names[i];
        ps[i]->parent = &block;
        EXPECT_EQ(xInsertIdNode(ps[i]), ps[i]);
    }
    EXPECT_EQ(Children(&block), "P1 P2 P3 ");
    EXPECT_EQ(SymbolTableRoot.first, &block);
}

TEST(IdNodeTest, NodeWithoutParentStaysUnlinked)
{
    IdNode stray = Node(xSignalEC, "S", nullptr);
    // Both links start non-null, so the checks below show that insertion resets them even for a
    // node it links nowhere.
    stray.first = stray.suc = &SymbolTableRoot;
    xInsertIdNode(&stray);
    EXPECT_EQ(stray.first, nullptr);
    EXPECT_EQ(stray.suc, nullptr);
    EXPECT_EQ(SymbolTableRoot.first, nullptr);
}

TEST(IdNodeTest, KernelNodesUnderTheRootInOrder)
{
    EXPECT_EQ(SymbolTableRoot.kind, xSystemEC);
    EXPECT_EQ(SymbolTableRoot.parent, nullptr);
    xInsertIdNode(&xEnvId);
    xInsertIdNode(&xEnvStartUpId);
    // The start-up signal is named "-", which gives the second entry of this text.
    EXPECT_EQ(Children(&SymbolTableRoot), "env - ");
    // The root is not a registered system node.
    EXPECT_EQ(xSystemNode, nullptr);

    EXPECT_EQ(xEnvId.kind, xProcessEC);
    EXPECT_EQ(xEnvId.maxNoOfInst, 1);
    EXPECT_EQ(xEnvId.prio, 100);
    EXPECT_EQ(xEnvId.varSize, xProcessInstanceHeaderSize);
    EXPECT_EQ(xEnvStartUpId.kind, xStartUpSignalEC);
    EXPECT_EQ(xEnvStartUpId.varSize, xSignalRecordHeaderSize);
    EXPECT_EQ(xEnvStartUpId.prio, 100);
    EXPECT_EQ(xUtilitySignalId.varSize, xSignalRecordHeaderSize + 24);
    EXPECT_EQ(xContSignalId.varSize, xSignalRecordHeaderSize + 24);
    EXPECT_EQ(xNoneSignalId.varSize, xSignalRecordHeaderSize);
    EXPECT_STREQ(xNoneSignalId.name, "NONE");
    EXPECT_EQ(xStartStateId.stateNumber, 0);
    EXPECT_EQ(xWaitRpcStateId.stateNumber, -3);
    EXPECT_STREQ(xWaitRpcStateId.name, "pWAIT_rpc");
    EXPECT_EQ(xDecisionErrorStateId.stateNumber, -2);
    EXPECT_EQ(xNullId.kind, xProcessEC);
    EXPECT_EQ(xNullId.parent, nullptr);
    EXPECT_EQ(xEnvProcessNode, &xEnvId);
    EXPECT_EQ(xStartStateNode, &xStartStateId);
    EXPECT_EQ(xDecisionErrorStateNode, &xDecisionErrorStateId);
}

TEST(IdNodeTest, KindTexts)
{
    EXPECT_STREQ(xEntityString[xRemoteVarEC], "Remote variable");
    EXPECT_STREQ(xEntityString[xSignalrouteEC], "Signalroute");
    EXPECT_STREQ(xEntityString[xSortEC], "Type");
    EXPECT_STREQ(xEntityString[xSyntypeEC], "Type");
    EXPECT_STREQ(xEntityString[xCompoundStmtEC], "Compound stmt");
    EXPECT_STREQ(xEntityString[xSyntVariableEC], "Synthesized variable");
    // A kind without a text has an empty string in the table; a null pointer would fail this
    // comparison.
    EXPECT_STREQ(xEntityString[xMonitorCommandEC], "");
    EXPECT_STREQ(xEntityString[xSynonymEC], "");
}

TEST(IdNodeTest, RegistrationClearsCountersByKind)
{
    // Counters start at 5. Apart from typedCov, each array in this test is one element longer than
    // the part to be cleared, so the 5 left at its end shows that clearing stopped in time.
    int32_t prsCov[4] = {5, 5, 5, 5};
    xPrsIdNode prs{};
    prs.kind = xProcessEC;
    prs.name = "P";
    prs.noOfSymbols = 3;
    prs.coverageArray = prsCov;
    prs.signalSetLength = 2;
    prs.noOfStartTransitions = 7;
    prs.maxQueueLength = 8;
    xInsertIdNode(&prs);
    EXPECT_EQ(prsCov[0] + prsCov[1] + prsCov[2], 0);
    EXPECT_EQ(prsCov[3], 5);   // symbol count entries only
    EXPECT_EQ(prs.noOfStartTransitions, 0);
    EXPECT_EQ(prs.maxQueueLength, 0);

    // A state is sized by its owner's signal set: 2 + 1 counters.
    int32_t stateCov[4] = {5, 5, 5, 5};
    xStateIdNode state{};
    state.kind = xStateEC;
    state.name = "S";
    state.parent = &prs;
    state.coverageArray = stateCov;
    xInsertIdNode(&state);
    EXPECT_EQ(stateCov[0] + stateCov[1] + stateCov[2], 0);
    EXPECT_EQ(stateCov[3], 5);

    // A process of a type keeps its own coverage counters.
    int32_t typedCov[2] = {5, 5};
    xPrsIdNode typed{};
    typed.kind = xProcessEC;
    typed.name = "T";
    // With super set the coverage counters stay at 5, yet noOfStartTransitions still drops from 3
    // to 0. A service with super set, further down, keeps both.
    typed.super = &prs;
    typed.noOfSymbols = 2;
    typed.coverageArray = typedCov;
    typed.noOfStartTransitions = 3;
    xInsertIdNode(&typed);
    EXPECT_EQ(typedCov[0], 5);
    EXPECT_EQ(typed.noOfStartTransitions, 0);

    // A procedure owns the state counters below it.
    int32_t prdCov[3] = {5, 5, 5};
    xPrdIdNode prd{};
    prd.kind = xProcedureEC;
    prd.name = "Q";
    prd.parent = &prs;
    prd.noOfSymbols = 2;
    prd.coverageArray = prdCov;
    // Even an empty signal set gives a state one counter, 0 + 1, so below prdStateCov[0] is
    // cleared and prdStateCov[1] keeps its 5.
    prd.signalSetLength = 0;
    xInsertIdNode(&prd);
    EXPECT_EQ(prdCov[0] + prdCov[1], 0);
    EXPECT_EQ(prdCov[2], 5);
    int32_t prdStateCov[2] = {5, 5};
    xStateIdNode prdState{};
    prdState.kind = xStateEC;
    prdState.name = "S";
    prdState.parent = &prd;
    prdState.coverageArray = prdStateCov;
    xInsertIdNode(&prdState);
    EXPECT_EQ(prdStateCov[0], 0);
    EXPECT_EQ(prdStateCov[1], 5);

    // Services: with a type nothing, without one symbol count + 1 counters.
    int32_t srvCov[3] = {5, 5, 5};
    xSrvIdNode srv{};
    srv.kind = xServiceEC;
    srv.name = "V";
    srv.noOfSymbols = 1;
    srv.coverageArray = srvCov;
    srv.noOfStartTransitions = 4;
    // The copy points at the same srvCov. It must be inserted before srv: only then can the 5 in
    // srvCov[0] show that a service with a type clears nothing. Inserting srv afterwards clears 1
    // + 1 counters, one more than its symbol count, whereas a process clears exactly its symbol
    // count.
    xSrvIdNode typedSrv = srv;
    typedSrv.super = &srv;
    xInsertIdNode(&typedSrv);
    EXPECT_EQ(srvCov[0], 5);
    EXPECT_EQ(typedSrv.noOfStartTransitions, 4);
    xInsertIdNode(&srv);
    EXPECT_EQ(srvCov[0] + srvCov[1], 0);
    EXPECT_EQ(srvCov[2], 5);
    EXPECT_EQ(srv.noOfStartTransitions, 0);
}

TEST(IdNodeTest, SystemNodeIsRemembered)
{
    // SymbolTableRoot has the same kind, but xSystemNode is set by inserting a node, not by the
    // kind alone.
    IdNode system = Node(xSystemEC, "AlarmClock", &SymbolTableRoot);
    xInsertIdNode(&system);
    EXPECT_EQ(xSystemNode, &system);
}

xSortIdNode Sort(const char *name, int32_t kind, int32_t sortClass, IdNode *parentSort)
{
    xSortIdNode n{};
    n.kind = kind;
    n.name = name;
    n.sortClass = sortClass;
    n.parentSort = parentSort;
    return n;
}

TEST(IdNodeTest, SkipInheritsFollowsInheritingSorts)
{
    xSortIdNode integer = Sort("Integer", xSortEC, xPredef_Sort, nullptr);
    xSortIdNode natural = Sort("Natural", xSortEC, xInherits_Sort, &integer);
    // Two levels deep: Small leads to Natural and Natural to Integer, so the search has to repeat
    // until it meets a sort that does not inherit.
    xSortIdNode small = Sort("Small", xSortEC, xInherits_Sort, &natural);
    // Has the same class and parent sort as Natural and differs in kind only, which is enough for
    // xSkipInherits to return the syntype itself.
    xSortIdNode syntype = Sort("Digit", xSyntypeEC, xInherits_Sort, &integer);
    EXPECT_EQ(xSkipInherits(&natural), &integer);
    EXPECT_EQ(xSkipInherits(&small), &integer);
    EXPECT_EQ(xSkipInherits(&integer), &integer);
    EXPECT_EQ(xSkipInherits(&syntype), &syntype);
    EXPECT_EQ(xSkipInherits(nullptr), nullptr);
}

TEST(IdNodeTest, ListContains)
{
    IdNode a = Node(xSignalEC, "a", nullptr);
    IdNode b = Node(xSignalEC, "b", nullptr);
    // A list ends at its null element, so this one holds no node. A null list pointer must give
    // the same answer, 0.
    IdNode *empty[] = {nullptr};
    IdNode *one[] = {&a, nullptr};
    EXPECT_EQ(xListContains(&a, empty), 0);
    EXPECT_EQ(xListContains(&a, nullptr), 0);
    EXPECT_EQ(xListContains(&a, one), 1);
    EXPECT_EQ(xListContains(&b, one), 0);
}

} // namespace
