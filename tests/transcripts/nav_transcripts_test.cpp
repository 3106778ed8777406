// Stepping through the alarm clock by hand: the real program stand-alone,
// commands on standard input one per line, its output without the command
// prompts. A command without its parameter asks for it and takes the next
// line as the answer; an empty answer line takes the default.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/childprocess.h"

namespace {

const std::string kStart = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
// The leading newline is part of the prompt, so erasing the prompt joins the output of one command
// directly to that of the next.
const std::string kPrompt = "\nCommand : ";
const std::string kDashes = "-----------------------------------------------\n";
// Follows every Assign-Value in these tests, a refused one included: the state the command was
// given in becomes the root of the tree.
const std::string kRootLines = "Root of behaviour tree set to current system state\nReports cleared\n";

// Formats as printf does and returns the text as a string. The compiler does not check the
// arguments here, so their types must match the format by hand. Text beyond 511 characters is cut
// off without notice.
std::string f(const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string processHeader()
{
    return f("%-27s%-21s%-9sSignal instance\n", "PId", "State", "Signals");
}

// The row of a process that has not yet made its start transition: no signals waiting, and a dash
// where the first signal's name would stand.
std::string startLine(const char *pid)
{
    return f("%-27s%-21s%-9d%s\n", pid, "start state", 0, "-");
}

// Output with the command prompts taken out.
std::string run(const std::vector<std::string> &lines)
{
    ChildRun child;
    child.args = {"-nokrv"};
    // No command to leave the program is added, so the status of 0 expected below also covers an
    // input that simply ends.
    for (const std::string &line : lines)
        child.input += line + "\n";
    ChildResult r = runChild(child);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string out = r.out;
    // The search resumes at the place of the erasure and not behind it, because the next prompt
    // may have moved up to exactly there when a command printed nothing.
    for (size_t at = out.find(kPrompt); at != std::string::npos; at = out.find(kPrompt, at))
        out.erase(at, kPrompt.size());
    EXPECT_EQ(out.rfind(kStart, 0), 0u);
    // The expectation above does not stop the test. Without the start text the whole output is
    // returned, so that the caller's comparison shows what really came.
    return out.substr(out.rfind(kStart, 0) == 0 ? kStart.size() : 0);
}

TEST(NavTranscript, Movement)
{
    // The empty strings answer the "Steps : " question with its default of 1.
    // Continue-Until-Branch goes down 4 steps to a state with several next nodes. There Next 9 is
    // refused and leaves the path alone, and Up 5 stops at the root after 4 steps.
    std::string out = run({"Up", "", "Left", "", "Down", "", "Next 0", "Continue-Until-Branch",
                           "Print-Path", "Next 9", "Print-Path", "Up 5", "Down", "", "Down x",
                           "Bottom", "Next 3", "Right 100"});
    // Bottom and Next 3 print nothing. Right 100 then starts at entry 3 and stops after 5 steps at
    // entry 8, the last one, which agrees with the refusal of Next 9. The process list shows the
    // state reached there, with snoozeButton waiting at Buttons:1.
    EXPECT_EQ(out, "Steps : No up node\n"
                   "Steps : No left node\n"
                   "Steps : No down node after 0 steps\n"
                   "Entry number may not be less than 1\n"
                   "Down 4 steps\n"
                   "1 1 1 1 0\n"
                   "Entry number too large\n"
                   "1 1 1 1 0\n"
                   "Reached start state node after 4 steps\n"
                   "Steps : Down 1 steps\n"
                   "Illegal input for instance number\n"
                   "Reached rightmost state node after 5 steps\n" +
                       processHeader() + f("%-27s%-21s%-9d%s\n", "Buttons:1", "idle", 1, "snoozeButton") +
                       f("%-27s%-21s%-9d%s\n", "Memory:1", "idle", 0, "-") +
                       f("%-27s%-21s%-9d%s\n", "Control:1", "idle", 0, "-") +
                       f("%-27s%-21s%-9d%s\n", "Display:1", "idle", 0, "-"));
}

TEST(NavTranscript, SeveralCommandsOnALine)
{
    // A semicolon ends a command as a line end does, but a missing parameter then takes its
    // default without a question, so no "Steps : " appears. Up keeps the branch it came from:
    // after 1 1 0 it gives 1 0, and the next Down returns to 1 1 0.
    EXPECT_EQ(run({"Next; Next; Print-Path", "Down; Up; Print-Path", "Down;Print-Path"}),
              "1 1 0\nNo down node after 0 steps\n1 0\nDown 1 steps\n1 1 0\n");
}

TEST(NavTranscript, PathsAndRoot)
{
    // The parameter number counts the path's entries from 1. The fifth entry, 99, is out of range,
    // so the walk stays at the state reached by the four before it, and Print-Path gives 1 1 1 1 0
    // and not the position before the command.
    std::string failed = "Failed during goto-path command.\n"
                         "Parameter 5 (value 99) > number of next nodes\n"
                         "Followed the path to step 4 only.\n";
    // Goto-Path counts from the root wherever the current state is: repeated after Up 3 it gives
    // the same path again. The closing 0 ends a path and is no step. Define-Root Current makes the
    // state reached the new root, so the path shrinks to 0 and there is nothing above it.
    EXPECT_EQ(run({"Goto-Path 1 1 1 1 3 0", "Print-Path", "Up 3", "Goto-Path 1 1 1 1 3 0",
                   "Print-Path", "Goto-Path 1 1 1 1 99 0", "Print-Path", "Define-Root x",
                   "Define-Root Current", "Print-Path", "Up", ""}),
              "1 1 1 1 3 0\n1 1 1 1 3 0\n" + failed +
                  "1 1 1 1 0\n"
                  "Illegal parameter value\n"
                  "Root of behaviour tree set to current system state\n"
                  "0\n"
                  "Steps : No up node\n");
}

TEST(NavTranscript, ListsAtTheRoot)
{
    std::string all = processHeader() + startLine("Buttons:1") + startLine("Memory:1") +
                      startLine("Control:1") + startLine("Display:1");
    // The ready queue has the process table's columns behind an entry column six characters wide,
    // the length of "Entry " and of the padded number in the loop.
    std::string ready = "Entry " + processHeader();
    const char *pids[] = {"Buttons:1", "Memory:1", "Control:1", "Display:1"};
    // Ready queue entries are numbered from 0, while the timer and input port lists in
    // QueuesAndTimers begin at 1.
    for (int i = 0; i < 4; i++)
        ready += f("%-6d", i) + startLine(pids[i]);
    // A dash selects all processes, and Con is enough to name Control. Define-Observer answers an
    // unknown name with two lines, List-Process with one.
    EXPECT_EQ(run({"List-Process -", "List-Process Con", "List-Process Foo", "List-Ready-Queue",
                   "List-Timer", "Examine-Timer-Instance", "List-Channel-Queue ch", "List-Observers",
                   "Define-Observer Foo"}),
              all + processHeader() + startLine("Control:1") + "Name was not found: Foo\n" + ready +
                  "The timer queue is empty\n"
                  "The timer queue is empty\n"
                  "No delay queue for this channel.\n"
                  "No observer process defined\n"
                  "Name was not found: Foo\n"
                  "Unknown process name.\n");
}

TEST(NavTranscript, WholeStateAtTheRoot)
{
    // No start transition has run yet, so all variables still hold 0 or false. Memory and Control
    // list the same alarm variables in different orders, so their lines cannot be built from one
    // shared string.
    EXPECT_EQ(run({"Examine-State"}),
              kDashes +
                  "Buttons:1 State:start state(0) Parent:null Offspring:null Sender:null Input port:[ ] "
                  "Timers:{ }\n"
                  "Memory:1 State:start state(0) Parent:null Offspring:null Sender:null TimeHour:0 "
                  "TimeMinute:0 AlarmHour:0 AlarmMinute:0 alarmIntensity:0 alarmStatus:0 alarmType:0 "
                  "Input port:[ ] Timers:{ }\n"
                  "Control:1 State:start state(0) Parent:null Offspring:null Sender:null "
                  "alarmOnNow:false TimeHour:0 TimeMinute:0 AlarmHour:0 AlarmMinute:0 "
                  "alarmIntensity:0 alarmType:0 alarmStatus:0 Input port:[ ] Timers:{ }\n"
                  "Display:1 State:start state(0) Parent:null Offspring:null Sender:null TimeHour:0 "
                  "TimeMinute:0 AlarmHour:0 AlarmMinute:0 alarmType:0 alarmStatus:0 alarmIntensity:0 "
                  "Input port:[ ] Timers:{ }\n" +
                  kDashes);
}

TEST(NavTranscript, ScopeAtTheRoot)
{
    std::string scope = "Process scope : Control:1\n";
    // The %c puts a blank behind the state name, which is part of the expected line.
    std::string pidLine = f("PId       %-27s in state %s%c\n", "Control:1", "start state", ' ');
    // Commands that need a scope say so when there is none. Each of the four refused Set-Scope
    // commands at the end prints its reason and then the old scope, which stays in force.
    EXPECT_EQ(run({"Scope", "Examine-Variable TimeHour", "Set-Scope Control", "Stack", "Scope-Up",
                   "Scope-Down", "Examine-PId", "Examine-Signal-Instance", "Set-Scope -",
                   "Set-Scope Control:2", "Set-Scope Control:x", "Set-Scope Foo"}),
              "No scope is set\nNo scope is set\n" + scope + pidLine + scope +
                  "At top of stack\nAt bottom of stack\n"
                  "Parent    : null\nOffspring : null\nSender    : null\n\n" +
                  pidLine + "The input port is empty\n" + "More than one active process\n" + scope +
                  "Instance with specified number is not active\n" + scope +
                  "Illegal instance number\n" + scope + "Name was not found: Foo\n" + scope);
}

TEST(NavTranscript, Variables)
{
    // All variables of Control in the order they are printed, used twice below: for the dash and
    // for the empty answer to the question.
    std::string all = "alarmOnNow (Boolean) = false\n"
                      "TimeHour (Integer) = 0\n"
                      "TimeMinute (Integer) = 0\n"
                      "AlarmHour (Integer) = 0\n"
                      "AlarmMinute (Integer) = 0\n"
                      "alarmIntensity (Integer) = 0\n"
                      "alarmType (Integer) = 0\n"
                      "alarmStatus (Integer) = 0\n";
    // Time fits both TimeHour and TimeMinute and is refused with the candidates, while sender
    // finds Sender in spite of its case. A process in parentheses is used for that one command
    // only: Memory's alarmIntensity is 1, Control's is 0 in the full list, and Scope still names
    // Control.
    EXPECT_EQ(run({"Goto-Path 1 1 1 1 0", "Set-Scope Control", "Examine-Variable TimeHour",
                   "Examine-Variable -", "Examine-Variable Time", "Examine-Variable xyz",
                   "Examine-Variable sender", "Examine-Variable (Memory) alarmIntensity", "Scope",
                   "Examine-Variable", ""}),
              "Process scope : Control:1\n"
              "TimeHour (Integer) = 0\n" +
                  all +
                  "Name was ambiguous: Time, it might be an abbreviation of :\nTimeHour TimeMinute \n"
                  "Name was not found: xyz\n"
                  "Sender (pid) = null\n"
                  "alarmIntensity (Integer) = 1\n"
                  "Process scope : Control:1\n"
                  "Variable name (type ? after name to select component) : " +
                  all);
}

TEST(NavTranscript, Assignment)
{
    // A refused value leaves the variable as it was but still moves the root, hence the root lines
    // here.
    std::string refused = "Illegal Integer value\nValue not assigned\n" + kRootLines;
    EXPECT_EQ(run({"Goto-Path 1 1 1 1 0", "Set-Scope Control", "Assign-Value TimeHour 7",
                   "Print-Path", "Assign-Value TimeHour abc", "Assign-Value TimeHour 99999999999",
                   "Examine-Variable TimeHour", "Assign-Value TimeHour -5",
                   "Assign-Value alarmOnNow t", "Assign-Value sender env", "Assign-Value self Memory",
                   "Assign-Value TimeHour ?? 5", "Examine-Variable sender", "Assign-Value TimeHour 7",
                   "Assign-Value TimeHour 7", "Print-Path"}),
              "Process scope : Control:1\n"
              "Value assigned\nTimeHour (Integer) = 7\n" +
                  kRootLines + "0\n" + refused + refused + "TimeHour (Integer) = 7\n" +
                  "Value assigned\nTimeHour (Integer) = -5\n" + kRootLines +
                  "Value assigned\nalarmOnNow (Boolean) = true\n" + kRootLines +
                  "Value assigned\nSender (pid) = env\n" + kRootLines + "Illegal variable name\n" +
                  kRootLines + " (Integer) = -5 : Value assigned\nTimeHour (Integer) = 5\n" +
                  kRootLines + "Sender (pid) = env\n" + "Value assigned\nTimeHour (Integer) = 7\n" +
                  kRootLines + "Value assigned\nTimeHour (Integer) = 7\n" + kRootLines + "0\n");
}

TEST(NavTranscript, QueuesAndTimers)
{
    // At the end of this path Control has a timer running and has sent storeTime, which Memory has
    // not yet consumed, so each list has exactly one entry.
    std::string out = run({"Goto-Path 1 1 1 1 5 1 1 1 5 1 1 0", "List-Timer", "List-Input-Port (Memory)",
                           "Set-Scope Memory", "Examine-Signal-Instance", "Examine-Timer-Instance",
                           "Examine-State"});
    // The star takes the first of the eight columns of the entry field, so the number behind it is
    // padded to seven.
    std::string expected =
        f("%-8s%-21s%-26sTime\n", "Entry", "Timer name", "PId") +
        f("%-8d%-21s%-26s", 1, "timer_timeout", "Control:1") + "60.0000\n" +
        "Input port of Memory:1\n" + f("%-8s%-21s%-27sPriority\n", "Entry", "Signal name", "Sender") +
        f("%c%-7d%-21s%-27s%d\n", '*', 1, "storeTime", "Control:1", 100) +
        "Process scope : Memory:1\n"
        "Signal name : storeTime\nParameter(s) : 0, 0\n"
        "Timer name : timer_timeout\n";
    // This has to stop the test: the next line cuts off as many characters as expected has, and
    // substr throws when the output is shorter than that.
    ASSERT_EQ(out.substr(0, expected.size()), expected);
    std::string state = out.substr(expected.size());
    // The newline in front ties the name to the start of a line. Control:1 can also stand inside
    // another process's line, as its sender.
    size_t memory = state.find("\nMemory:1 ");
    size_t control = state.find("\nControl:1 ");
    ASSERT_NE(memory, std::string::npos);
    ASSERT_NE(control, std::string::npos);
    // The length runs from the newline before the line to the one that ends it. With these at 10
    // and 30, it takes 20 characters from 11, the closing newline included.
    std::string memoryLine = state.substr(memory + 1, state.find('\n', memory + 1) - memory);
    std::string controlLine = state.substr(control + 1, state.find('\n', control + 1) - control);
    EXPECT_NE(memoryLine.find("Input port:[ storeTime(0,0) ] "), std::string::npos) << memoryLine;
    EXPECT_NE(controlLine.find("Sender:Buttons:1"), std::string::npos) << controlLine;
    EXPECT_NE(controlLine.find("Timers:{ timer_timeout 60.0000 }"), std::string::npos) << controlLine;
}

// An assignment at the root does not reach the original start state, and a
// scope into a replaced state is given up.
TEST(NavTranscript, CopyOnWriteAndStaleScope)
{
    // The 5 is gone after the return to the original start state, where alarmIntensity reads 0.
    // The last three commands show that Define-Root Original drops the scope even when that state
    // is already the root.
    EXPECT_EQ(run({"Set-Scope Memory", "Assign-Value alarmIntensity 5", "Define-Root Original",
                   "Scope", "Set-Scope Memory", "Examine-Variable alarmIntensity", "Set-Scope Memory",
                   "Define-Root Original", "Examine-Variable alarmIntensity"}),
              "Process scope : Memory:1\n"
              "Value assigned\nalarmIntensity (Integer) = 5\n" +
                  kRootLines +
                  "Root of behaviour tree set to original start state\n"
                  "No scope is set\n"
                  "Process scope : Memory:1\n"
                  "alarmIntensity (Integer) = 0\n"
                  "Process scope : Memory:1\n"
                  "Root of behaviour tree set to original start state\n"
                  "No scope is set\n");
}

} // namespace

namespace {

TEST(NavTranscript, IntegerModes)
{
    // 0xffffffff is accepted as a 32-bit pattern and reads as -1 once the mode is dec. The mode
    // changes only how a value is printed, not the value. An unknown mode is an error, whereas a
    // dash just reports the mode kept.
    std::string out = run({"Goto-Path 1 1 1 1 0", "Set-Scope Control", "Define-Integer-Output-Mode hex",
                           "Assign-Value TimeHour 0x1A", "Assign-Value TimeHour 0xffffffff",
                           "Define-Integer-Output-Mode dec", "Examine-Variable TimeHour",
                           "Define-Integer-Output-Mode xyz", "Define-Integer-Output-Mode -"});
    EXPECT_EQ(out, "Process scope : Control:1\n"
                   "Integer-Output-Mode is now hex\n"
                   "Value assigned\nTimeHour (Integer) = 0x1a\n" + kRootLines +
                       "Value assigned\nTimeHour (Integer) = 0xffffffff\n" + kRootLines +
                       "Integer-Output-Mode is now dec\n"
                       "TimeHour (Integer) = -1\n"
                       "Invalid input\nInteger-Output-Mode not changed (dec).\n"
                       "Integer-Output-Mode not changed (dec).\n");
}

}  // namespace
