// The alarm clock's start state in the dump layout, the process list and
// the levels of an instance, after the real start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "explore/rootstate.h"
#include "explore/tree.h"
#include "explore/state.h"
#include "model/nodes.h"
#include "monitor/output.h"
#include "monitor/printstate.h"
#include "monitor/scope.h"
#include "monitor/startup.h"

namespace {

// Starts the real alarm clock model and checks its dump, process list and instance levels, first
// in the start state and then after a path of transitions. StartModel initialises the kernel,
// gives the root of the tree a copy of the root state and makes that copy current, which the other
// steps work on. Printed collects the monitor output of one action in ResultBuffer, and the tests
// compare it whole or search it for the parts that matter.
void StartModel()
{
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
    xTreeRoot->state = xCopyRootState();
    xCurrentSystemState = xTreeRoot->state;
}

// Each number is stored in the list's data pointer itself, so there is nothing to free behind an
// entry. The list belongs to the caller, who hands it to xFreeTreePath.
TreePath Path(std::initializer_list<int> numbers)
{
    TreePath path = nullptr;
    for (int n : numbers) xListAppend(&path, reinterpret_cast<void *>(static_cast<intptr_t>(n)));
    return path;
}

template <class F>
std::string Printed(F action)
{
    // Emptied before capturing starts, so the returned text holds just what the action printed.
    xResetResult();
    xCaptureOutputOn();
    action();
    xCaptureOutputOff();
    return ResultBuffer;
}

template <class... Args>
std::string Fmt(const char *format, Args... args)
{
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

// The variables of each process stand between the sender and the input port. Buttons has none, so
// its line goes straight on to the port.
TEST(PrintStateModel, StartStateLines)
{
    StartModel();
    EXPECT_EQ(Printed([] { xPrintSystemState(xCurrentSystemState, nullptr); }),
              "Buttons:1 State:start state(0) Parent:null Offspring:null Sender:null "
              "Input port:[ ] Timers:{ }\n"
              "Memory:1 State:start state(0) Parent:null Offspring:null Sender:null "
              "TimeHour:0 TimeMinute:0 AlarmHour:0 AlarmMinute:0 alarmIntensity:0 "
              "alarmStatus:0 alarmType:0 Input port:[ ] Timers:{ }\n"
              "Control:1 State:start state(0) Parent:null Offspring:null Sender:null "
              "alarmOnNow:false TimeHour:0 TimeMinute:0 AlarmHour:0 AlarmMinute:0 "
              "alarmIntensity:0 alarmType:0 alarmStatus:0 Input port:[ ] Timers:{ }\n"
              "Display:1 State:start state(0) Parent:null Offspring:null Sender:null "
              "TimeHour:0 TimeMinute:0 AlarmHour:0 AlarmMinute:0 alarmType:0 alarmStatus:0 "
              "alarmIntensity:0 Input port:[ ] Timers:{ }\n");
}

TEST(PrintStateModel, ProcessListAtTheRoot)
{
    StartModel();
    std::string expected = Fmt("%-27s%-21s%-9sSignal instance\n", "PId", "State", "Signals");
    for (const char *pid : {"Buttons:1", "Memory:1", "Control:1", "Display:1"})
        expected += Fmt("%-27s%-21s%-9d%s\n", pid, "start state", 0, "-");
    EXPECT_EQ(Printed([] {
                  xPrintProcessListHeader();
                  xListAllInstances();
              }),
              expected);
}

TEST(PrintStateModel, LevelsOfControl)
{
    StartModel();
    // The levels and the scope are printed for this instance, so it must be set after the start-up
    // has created it.
    xScopeInstance = xFirstInstance(&ControlProcess);
    EXPECT_EQ(Printed([] { xPrintInstanceState(); }),
              "Parent    : null\nOffspring : null\nSender    : null\n\n" +
                  Fmt("PId       %-27s in state %s%c\n", "Control:1", "start state", ' '));
    EXPECT_EQ(Printed([] { xPrintScope(1); }), "Process scope : Control:1\n");
}

TEST(PrintStateModel, AfterSettingTheTime)
{
    StartModel();
    // setTimeButton, then Control runs setTime and sets its timer.
    TreePath path = Path({1, 1, 1, 1, 5, 1, 1, 1, 5, 1, 1});
    // The result equals the number of steps in the path, so 11 means that the whole path could be
    // followed; the checks below need that final state.
    ASSERT_EQ(xGotoPath(path), 11);
    xFreeTreePath(&path);
    std::string dashes(47, '-');
    std::string text = Printed([] { xExamineState(nullptr); });
    // 47 dashes and the newline make 48 characters, which is the length cut from either end.
    EXPECT_EQ(text.substr(0, 48), dashes + "\n");
    EXPECT_EQ(text.substr(text.size() - 48), dashes + "\n");
    EXPECT_NE(text.find("\nMemory:1 State:idle("), std::string::npos) << text;
    EXPECT_NE(text.find("Input port:[ storeTime(0,0) ] "), std::string::npos) << text;
    // The leading newline ties the match to the start of a line, so a mention of Control:1 as a
    // sender or parent is not taken for its own line.
    size_t control = text.find("\nControl:1 ");
    ASSERT_NE(control, std::string::npos);
    // The line is cut from after that newline up to and including its own, because the timer check
    // below expects the newline at its end.
    std::string line = text.substr(control + 1, text.find('\n', control + 1) - control);
    EXPECT_NE(line.find(" Sender:Buttons:1 "), std::string::npos) << line;
    EXPECT_NE(line.find(" Timers:{ timer_timeout 60.0000 }\n"), std::string::npos) << line;
}
