// The coverage tables: over the alarm clock after a fixed walk, and over a
// small hand-made tree with a process made of services and a procedure
// without start transition. Also the saturation of the counters.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <unistd.h>

#include "explore/rootstate.h"
#include "explore/tree.h"
#include "kernel/lists.h"
#include "model/nodes.h"
#include "monitor/startup.h"
#include "monitor/symtable.h"
#include "tests/support/model_start.h"

namespace {

// Returns the printed table as a string; mode 1 gives the summary and mode 2 the details. The 1
// passed on is the level of the given node: starting at the root the system is printed as level 2,
// starting at the system itself as level 1.
std::string table(IdNode *node, int mode)
{
    char *text = nullptr;
    size_t size = 0;
    xCoverageTableFile = open_memstream(&text, &size);
    xPrintCoverageTable(node, 1, mode);
    // The stream has to be closed before text and size are read, since open_memstream brings them
    // up to date only on a flush or close. The buffer then belongs to the caller, hence the free
    // after the copy.
    std::fclose(xCoverageTableFile);
    xCoverageTableFile = nullptr;
    std::string out(text, size);
    std::free(text);
    return out;
}

void startModel() { StartModelInScratchDir(); }

// Down the tree to the state with Control in SettingTime, making every
// node's successors on the way.
void walk()
{
    TreePath path = nullptr;
    // The list stores pointers, so a step number is kept in the pointer value itself; nothing is
    // allocated for it and nothing may dereference it.
    for (int n : {1, 1, 1, 1, 5, 1, 1})
        xListAppend(xAsList(&path), reinterpret_cast<void *>(static_cast<intptr_t>(n)));
    // Whatever the walk prints to stdout is caught and dropped, so it does not mix with the test
    // report.
    testing::internal::CaptureStdout();
    xGotoPath(path);
    testing::internal::GetCapturedStdout();
    xFreeTreePath(&path);
}

// Reads the number that follows the first occurrence of a text, or gives -1 if the text is absent,
// which no count can be. The conversion stops at the first character that is not a digit: from
// "11, Symbols" it gets 11.
long number(const std::string &text, const std::string &before)
{
    size_t at = text.find(before);
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + before.size());
}

TEST(CoverageTable, SummaryOfTheModel)
{
    startModel();
    walk();
    std::string summary = table(&SymbolTableRoot, 1);
    EXPECT_EQ(summary.rfind("******************* PROFILING INFORMATION ******************\n", 0), 0u);
    long transitions = number(summary, "\n2  System AlarmClock : Transitions = ");
    // The system's line comes before those of its processes, so the first match is the system's
    // total.
    long symbols = number(summary, ", Symbols = ");
    EXPECT_GT(transitions, 0);
    EXPECT_GT(symbols, 0);
    EXPECT_NE(summary.find("\n3  Block AlarmBlock\n"), std::string::npos);
    // Every process with both percentages; together they make the system.
    long sumT = 0, sumS = 0;
    for (const char *name : {"Buttons", "Memory", "Control", "Display"}) {
        std::regex line(std::string("\n4  Process ") + name +
                        " : Transitions = (\\d+) \\((\\d+)%\\), Symbols = (\\d+) \\((\\d+)%\\), MaxQ = \\d+\n");
        std::smatch m;
        // Asserted because the groups of m are read next, and they are empty without a match.
        ASSERT_TRUE(std::regex_search(summary, m, line)) << name << summary;
        long t = std::stol(m[1]), s = std::stol(m[3]);
        // A percentage is the process's share of the system total, not of its own symbols, and is
        // cut off, not rounded: 7 of 11 gives 63.
        EXPECT_EQ(std::stol(m[2]), t * 100 / transitions);
        EXPECT_EQ(std::stol(m[4]), s * 100 / symbols);
        sumT += t;
        sumS += s;
    }
    // No transition or symbol may be counted twice or outside these four processes.
    EXPECT_EQ(sumT, transitions);
    EXPECT_EQ(sumS, symbols);
    EXPECT_EQ(summary.find("env"), std::string::npos);
    EXPECT_EQ(summary.find("Predefined"), std::string::npos);
}

TEST(CoverageTable, DetailsOfTheModel)
{
    startModel();
    walk();
    std::string details = table(&SymbolTableRoot, 2);
    EXPECT_EQ(details.rfind("\n\n****************** COVERAGE TABLE DETAILS ******************\n"
                            "\n2  System AlarmClock\n\n3  Block AlarmBlock\n\n4  Process Buttons\n"
                            "    1 : Start  ",
                            0),
              0u)
        << details;
    EXPECT_NE(details.find("\n4  Process Control\n    1 : Start  "), std::string::npos);
    EXPECT_NE(details.find("    --------------------\n"), std::string::npos);
    EXPECT_EQ(details.find("env"), std::string::npos);
    EXPECT_EQ(details.find("Predefined"), std::string::npos);
}

TEST(CoverageTable, ClearedCountersKeepMaxQ)
{
    startModel();
    walk();
    // Taken after the walk and before the clearing, so it is the value that has to survive.
    int32_t maxQ = ButtonsProcess.maxQueueLength;
    xClearCoverageTable(&SymbolTableRoot);
    std::string summary = table(&SymbolTableRoot, 1);
    // With totals of 0 there is no share to compute, so the lines carry no percentages.
    EXPECT_NE(summary.find("\n2  System AlarmClock : Transitions = 0, Symbols = 0\n"), std::string::npos);
    for (const char *name : {"Buttons", "Memory", "Control", "Display"})
        EXPECT_NE(summary.find(std::string("\n4  Process ") + name + " : Transitions = 0, Symbols = 0, MaxQ = "),
                  std::string::npos)
            << name;
    EXPECT_EQ(ButtonsProcess.maxQueueLength, maxQ);
    EXPECT_EQ(number(summary, "\n4  Process Buttons : Transitions = 0, Symbols = 0, MaxQ = "), maxQ);
}

// Counters at their largest stay there: a long run must not turn them
// negative.
TEST(CoverageTable, CountersSaturate)
{
    startModel();
    for (xPrsIdNode *p : {&ButtonsProcess, &MemoryProcess, &ControlProcess, &DisplayProcess}) {
        // The upper bound is included: noOfSymbols is the highest symbol number, so the array has
        // one counter more than that. Starting at the maximum, a single plain increment would
        // overflow.
        for (int32_t i = 0; i <= p->noOfSymbols; i++) p->coverageArray[i] = INT32_MAX;
        p->noOfStartTransitions = INT32_MAX;
        for (IdNode *child = p->first; child; child = child->suc) {
            auto *s = static_cast<xStateIdNode *>(child);
            // The kind is tested first: children of a process need not be states, and
            // coverageArray may be read only once the node is known to be one. A state may also
            // have no counters.
            if (child->kind == xStateEC && s->coverageArray)
                for (int32_t i = 0; i <= p->signalSetLength; i++) s->coverageArray[i] = INT32_MAX;
        }
    }
    walk();
    for (xPrsIdNode *p : {&ButtonsProcess, &MemoryProcess, &ControlProcess, &DisplayProcess}) {
        // The same bounds as in the filling loop, so a counter that was set is also checked.
        for (int32_t i = 0; i <= p->noOfSymbols; i++) EXPECT_EQ(p->coverageArray[i], INT32_MAX);
        EXPECT_EQ(p->noOfStartTransitions, INT32_MAX);
        for (IdNode *child = p->first; child; child = child->suc) {
            auto *s = static_cast<xStateIdNode *>(child);
            if (child->kind == xStateEC && s->coverageArray) {
                for (int32_t i = 0; i <= p->signalSetLength; i++) EXPECT_EQ(s->coverageArray[i], INT32_MAX);
            }
        }
    }
}

// Symbols 0 to 5: START, TASK, TASK (6: no coverage symbol), OUTPUT,
// LOOPTEST (22: none), NEXTSTATE.
const int32_t kKinds[] = {0, 4, 6, 7, 22, 26};
const char *const kTexts[] = {"s0", "s1", "s2", "s3", "s4", "s5"};

// Gives the text of a symbol as its result and its kind through the pointer. There is no range
// check: symbol must be 0 to 5.
const char *symbolRef(int32_t symbol, int32_t *kind)
{
    *kind = kKinds[symbol];
    return kTexts[symbol];
}

// A small tree with known counts: a system with one block, in it a process made of a service and a
// process with a procedure. The nodes point to members of the same object, so a Fixture must stay
// where it was built; a copy would still point into the first one.
struct Fixture {
    IdNode top{}, system{}, block{};
    xPrsIdNode made{}, plain{};
    xSrvIdNode service{};
    xPrdIdNode procedure{};
    xStateIdNode serviceIdle{}, procWait{};
    xSignalIdNode go{};
    IdNode *signals[2] = {&go, nullptr};
    IdNode *services[2] = {&service, nullptr};
    xStateIdNode *serviceStates[2] = {&xStartStateId, &serviceIdle};
    xStateIdNode *procStates[2] = {&procWait, nullptr};   // no start state
    unsigned char actions[1] = {1};
    // Signal 0, go, starts its transition at symbol 3, which is why the details show s3 beside
    // idle and wait.
    int32_t starts[1] = {3};
    // The two 9s belong to symbols 2 and 4, which are no coverage symbols. They must not reach the
    // sum: 2 + 1 + 0 + 1 = 4.
    int32_t serviceCounters[6] = {2, 1, 9, 0, 9, 1};
    // Here the coverage symbols give 0 + 4 + 4 + 0 = 8, again without the 9s.
    int32_t procCounters[6] = {0, 4, 9, 4, 9, 0};
    int32_t plainCounters[6] = {0, 0, 0, 0, 0, 0};
    int32_t idleCounts[2] = {5, 0};
    int32_t waitCounts[2] = {4, 0};

    Fixture()
    {
        // Sets kind, name and parent only. The first and suc links are made separately below, and
        // a node without them would not be reached from the system.
        auto link = [](IdNode *node, int32_t kind, const char *name, IdNode *parent) {
            node->kind = kind;
            node->name = name;
            node->parent = parent;
        };
        link(&top, xSystemEC, "", nullptr);
        link(&system, xSystemEC, "S", &top);
        top.first = &system;
        link(&block, xBlockEC, "B", &system);
        link(&made, xProcessEC, "Made", &block);
        link(&service, xServiceEC, "Srv", &made);
        link(&serviceIdle, xStateEC, "idle", &service);
        link(&plain, xProcessEC, "Plain", &block);
        link(&procedure, xProcedureEC, "Prc", &plain);
        link(&procWait, xStateEC, "wait", &procedure);
        link(&go, xSignalEC, "go", &system);
        system.first = &block;
        block.first = &made;
        made.suc = &plain;
        made.first = &service;
        made.serviceList = services;
        service.first = &serviceIdle;
        plain.first = &procedure;
        procedure.first = &procWait;

        made.symbolRef = symbolRef;
        // As noOfSymbols is the highest number, -1 means no symbols at all. The process has only
        // its service's, so its summary line shows just MaxQ.
        made.noOfSymbols = -1;
        service.stateList = serviceStates;
        service.signalSet = signals;
        service.signalSetLength = 1;
        service.symbolRef = symbolRef;
        service.noOfSymbols = 5;
        service.coverageArray = serviceCounters;
        // Agrees with the service's counter for symbol 0, START: both say that the start
        // transition ran twice.
        service.noOfStartTransitions = 2;
        serviceIdle.signalHandlArray = actions;
        serviceIdle.inputRef = starts;
        serviceIdle.coverageArray = idleCounts;

        plain.signalSet = signals;
        plain.signalSetLength = 1;
        plain.symbolRef = symbolRef;
        plain.noOfSymbols = 5;
        plain.coverageArray = plainCounters;
        // The procedure gets no signalSet of its own; the name go in its details has to come from
        // Plain, the process around it.
        procedure.stateList = procStates;
        procedure.symbolRef = symbolRef;
        procedure.noOfSymbols = 5;
        procedure.coverageArray = procCounters;
        procWait.signalHandlArray = actions;
        procWait.inputRef = starts;
        procWait.coverageArray = waitCounts;
    }
};

TEST(CoverageTable, ServicesAndProcedures)
{
    Fixture f;
    // Transitions: the service's start (2) and its idle state (5), the
    // procedure's wait state (4). Symbols: coverage symbols 0, 1, 3, 5.
    std::string summary = table(&f.system, 1);
    // The totals are 2 + 5 + 4 = 11 transitions and 4 + 8 = 12 symbols. Cut off, the shares are 63
    // and 36 percent, and 33 and 66, so they need not add up to 100. The procedure has no line
    // here: its counts are added to Plain.
    EXPECT_EQ(summary,
              "******************* PROFILING INFORMATION ******************\n"
              "\n1  System S : Transitions = 11, Symbols = 12\n"
              "\n2  Block B\n"
              "\n3  Process Made : MaxQ = 0\n"
              "\n4  Service Srv : Transitions = 7 (63%), Symbols = 4 (33%)\n"
              "\n3  Process Plain : Transitions = 4 (36%), Symbols = 8 (66%), MaxQ = 0\n");
    std::string details = table(&f.system, 2);
    // In the details the procedure does get its own heading. Symbols that never ran are listed
    // with 0, except START, which is missing for Plain and Prc.
    EXPECT_EQ(details,
              "\n\n****************** COVERAGE TABLE DETAILS ******************\n"
              "\n1  System S\n"
              "\n2  Block B\n"
              "\n3  Process Made\n"
              "\n4  Service Srv\n"
              "    2 : Start  s0\n"
              "    5 : idle  go  s3\n"
              "    --------------------\n"
              "    2 START : s0\n    1 TASK : s1\n    0 OUTPUT : s3\n    1 NEXTSTATE : s5\n"
              "\n3  Process Plain\n"
              "    --------------------\n"
              "    0 TASK : s1\n    0 OUTPUT : s3\n    0 NEXTSTATE : s5\n"
              "\n4  Procedure Prc\n"
              "    4 : wait  go  s3\n"
              "    --------------------\n"
              "    4 TASK : s1\n    4 OUTPUT : s3\n    0 NEXTSTATE : s5\n");
}

}  // namespace
