// Name resolution on the alarm clock after the real start-up.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "explore/state.h"
#include "model/nodes.h"
#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"
#include "monitor/startup.h"
#include "kernel/predefined.h"

namespace {

// Runs the whole start-up and not a hand-built symbol table, so the tests below see the nodes as
// the monitor does. The arguments are writable static arrays because argv holds plain char
// pointers, and the count of 2 leaves out the closing null.
void StartModel()
{
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
}

// Copies the line with its terminating zero, so it must fit in xLineBuffer with one byte to spare.
// Capture is switched on and the result emptied each time, so messages from an earlier line never
// show up in a later Out().
void Load(const std::string &line)
{
    CommandSource = xCommandFileCS;
    std::memcpy(xLineBuffer, line.c_str(), line.size() + 1);
    xScanPointer = xLineBuffer;
    xLineIsEndOfInput = 0;
    xCaptureOutputOn();
    xResetResult();
}

// Ends the capture but leaves ResultBuffer as it is; the next Load empties it.
std::string Out()
{
    xCaptureOutputOff();
    return ResultBuffer;
}

// Adds the newline that ends a typed line. The scope is passed on as the address of the local
// parameter, so a scope changed by xReadName is lost on return and the caller's pointer stays as
// it was.
IdNode *Read(const std::string &line, uint32_t mask, IdNode *scope = &SymbolTableRoot,
             IdNode *restriction = nullptr)
{
    Load(line + "\n");
    int defaulted = 0;
    return xReadName("Name : ", mask, scope, &defaulted, 0, restriction);
}

// A mask has one bit per node kind, so a search with this one accepts channels and signal routes
// alike.
constexpr uint32_t kRoutes = (1u << xChannelEC) | (1u << xSignalrouteEC);

}  // namespace

TEST(ResolveModel, AbbreviationsAndAmbiguity)
{
    StartModel();
    EXPECT_EQ(Read("Con", xProcessMask, xSystemNode), &ControlProcess);
    EXPECT_EQ(Read("control", xProcessMask, xSystemNode), &ControlProcess);
    // Covers the "control" read alone, since each Read starts with an empty result.
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(Read("Memory", xProcessMask), &MemoryProcess);
    EXPECT_EQ(Read("Foo", xProcessMask), nullptr);
    EXPECT_EQ(Out(), "Name was not found: Foo\n");
    // "TimeH" fits a single variable of the process, while the shorter "Time" fits several and is
    // refused, with a message and a null result.
    EXPECT_EQ(Read("TimeH", xVariableMask, &ControlProcess), &Control_TimeHour);
    EXPECT_EQ(Read("Time", xVariableMask, &ControlProcess), nullptr);
    EXPECT_EQ(Out(), "Name was ambiguous: Time\n");
    EXPECT_EQ(Read("timer_timeout", xSignalMask), &Control_timer_timeout);
    EXPECT_EQ(Read("SettingT", 1u << xStateEC, &ControlProcess), &Control_SettingTime);
    EXPECT_EQ(Read("integer", xSortMask), &xIntegerSortNode);
    // A sort named like a keyword is still a sort.
    EXPECT_EQ(Read("null", xSortMask), &xNullSortNode);
}

TEST(ResolveModel, EveryNodeResolvesFromItsText)
{
    StartModel();
    int checked = 0;
    // Held in a std::function so that the lambda can call itself through the captured reference.
    std::function<void(IdNode *)> walk = [&](IdNode *scope) {
        for (IdNode *n = scope->first; n; n = n->suc) {
            walk(n);
            // Names with a blank or a hyphen are left out, as are empty ones. The recursive call
            // stands before this test, so the children of a skipped node are still visited.
            if (!n->name || !n->name[0] || std::strpbrk(n->name, " -")) continue;
            IdNode *expected = n;
            if (n->kind == xChannelEC || n->kind == xSignalrouteEC) {
                // A two-way connection is a pair of nodes linked by reverse. When the partner
                // stands directly before this node, both texts must resolve to that earlier node;
                // otherwise the node itself is expected.
                auto *reverse = static_cast<xChannelIdNode *>(n)->reverse;
                if (reverse && reverse->suc == n) expected = reverse;
            }
            // Nodes of these kinds are looked up from their parent, the others from the root of
            // the symbol table.
            bool plain = n->kind == xStateEC || n->kind == xTimerEC || n->kind == xFormalParEC ||
                         n->kind == xLiteralEC || n->kind == xVariableEC;
            std::string text = xIdNodeText(n);
            Load(text + "\n");
            char token[xTokenTextSize];
            int code = xScanToken(token);
            // Set anew for each node because xResolveName gets its address and may change it.
            IdNode *scopeNode = plain ? n->parent : &SymbolTableRoot;
            IdNode *found = xResolveName(code, token, xKindBit(n->kind), &scopeNode, nullptr);
            EXPECT_EQ(found, expected) << text << " " << Out();
            // The Out() in the failure message runs only when the check fails, so this call ends
            // the capture when it passes.
            Out();
            checked++;
        }
    };
    walk(&SymbolTableRoot);
    // Keeps the test from passing on a walk that found next to nothing to check.
    EXPECT_GT(checked, 80);
}

TEST(ResolveModel, ChannelIsOfferedOnce)
{
    StartModel();
    EXPECT_EQ(Read("?", xChannelMask), nullptr);
    EXPECT_EQ(Out(), "ch : ");
    Load("?\n");
    // With both kinds in the mask the channel and the routes come out in one list, each name a
    // single time.
    xListNames(kRoutes, xSystemNode, nullptr, 0);
    EXPECT_EQ(Out(), "ch UToB BToM BToC MToAndFromC MToD CToD DToU ");
}

TEST(ResolveModel, WhatTheEnvironmentReaches)
{
    StartModel();
    // Only the channel reaches the environment; the routes do not.
    EXPECT_EQ(Read("ch", kRoutes, &SymbolTableRoot, xEnvProcessNode), &ChToEnv);
    EXPECT_EQ(Read("UToB", kRoutes, &SymbolTableRoot, xEnvProcessNode), nullptr);
    EXPECT_EQ(Out(), "Name was not found: UToB\n");
    // With a signal as the restriction the same channel is found for one signal and refused for
    // another, so the restriction decides here and not the name.
    EXPECT_EQ(Read("ch", xChannelMask, &SymbolTableRoot, &Sig_setTimeButton), &ChToEnv);
    EXPECT_EQ(Read("ch", xChannelMask, &SymbolTableRoot, &Sig_showTime), nullptr);
    // The signals the environment can send: the buttons.
    EXPECT_EQ(Read("setT", xSignalMask, &SymbolTableRoot, xEnvProcessNode),
              &Sig_setTimeButton);
    EXPECT_EQ(Read("storeTime", xSignalMask, &SymbolTableRoot, xEnvProcessNode), nullptr);
    // Nothing is scanned from this empty line; the call is there to start capture with an empty
    // result.
    Load("");
    xListNames(xSignalMask, &SymbolTableRoot, xEnvProcessNode, 0);
    EXPECT_EQ(Out(), "hourButton mintueButton intensityButton alarmOnButton setTimeButton "
                     "setAlarmButton alarmTypeButton snoozeButton ");
}

TEST(ResolveModel, InstancesOfTheModel)
{
    StartModel();
    Load("Con\n");
    IdNode *process = nullptr;
    ProcessInstance *instance = xReadInstance("Process : ", &process, nullptr);
    // An ASSERT, since the next check reads through the pointer.
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->processNode, &ControlProcess);
    EXPECT_EQ(Out(), "");
    Load("Control:2\n");
    EXPECT_EQ(xReadInstance("Process : ", &process, nullptr), nullptr);
    EXPECT_EQ(Out(), "Instance with specified number is not active\n");
    // "-" names no process, so with several active there is no single instance to choose, and null
    // comes back with a message.
    Load("-\n");
    EXPECT_EQ(xReadInstance("Process : ", &process, nullptr), nullptr);
    EXPECT_EQ(Out(), "More than one active process\n");
}

TEST(ResolveModel, ExactSearchesReachThePackages)
{
    StartModel();
    EXPECT_EQ(xFindByNameInScope("Integer", &ControlProcess, xSortMask), &xIntegerSortNode);
    EXPECT_EQ(xFindByNameInScope("TIMEHOUR", &ControlProcess, xVariableMask), &Control_TimeHour);
    EXPECT_EQ(xFindByNameInScope("Display", &Memory_TimeHour, xProcessMask), &DisplayProcess);
    EXPECT_EQ(xFindByName("storetime", &AlarmClockSystem, xSignalMask), &Sig_storeTime);
    // These searches ignore case but want the whole name: "storetime" finds the signal, while its
    // beginning "store" finds nothing.
    EXPECT_EQ(xFindByName("store", &AlarmClockSystem, xSignalMask), nullptr);
}

TEST(ResolveModel, ViewdeckQueries)
{
    StartModel();
    // The digit after the bracket selects the query, and the length counts the terminating zero:
    // "[1storeTime" has 11 characters, so 12 is passed.
    EXPECT_STREQ(xHandleViewdeckQuery("[1storeTime", 12), "0 1.(integer)\n2.(integer)\n");
    EXPECT_STREQ(xHandleViewdeckQuery("[2integer", 10), "0 0");
    EXPECT_STREQ(xHandleViewdeckQuery("[3boolean", 10), "0 false true ");
    EXPECT_STREQ(xHandleViewdeckQuery("[3natural", 10), "0 ");
}
