// The alarm clock's start state in the dump layout, the process list and
// the levels of an instance, after the real start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "explore/rootstate.h"
#include "explore/state.h"
#include "model/nodes.h"
#include "monitor/output.h"
#include "monitor/printstate.h"
#include "monitor/scope.h"
#include "monitor/startup.h"

namespace {

void StartModel()
{
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
}

template <class F>
std::string Printed(F action)
{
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
    xScopeInstance = xFirstInstance(&ControlProcess);
    EXPECT_EQ(Printed([] { xPrintInstanceState(); }),
              "Parent    : null\nOffspring : null\nSender    : null\n\n" +
                  Fmt("PId       %-27s in state %s%c\n", "Control:1", "start state", ' '));
    EXPECT_EQ(Printed([] { xPrintScope(1); }), "Process scope : Control:1\n");
}
