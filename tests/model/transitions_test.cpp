// The alarm clock's transitions, one input at a time from the state where
// every instance is idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "model/gen.h"
#include "model/nodes.h"
#include "monitor/trace_events.h"

namespace {

// Runs the transitions of the four processes one at a time and compares what each leaves behind.
// The table from rows() drives the main test: a row's state and variables are set in a copy of the
// idle state, its input is selected in a second copy, and one step is run on a third. The
// resulting instance and timers are read from the returned state, whereas coverage, trace events
// and reports are globals that must be read before the next step. The remaining tests look at
// delivered signals, the channel used and the paths between processes, which the table does not
// cover.
constexpr PId kButtons = 1, kMemory = 2, kControl = 3, kDisplay = 4;
constexpr int32_t kOutputEvent = 0, kEnvReceivedEvent = 6;

// Used in both directions: as a value to write before the step and as a value to expect after it.
struct Preset {
    xVarIdNode *variable;
    int32_t value;
};

// A timer expected to be running after the step, where seconds is compared with the seconds part
// of its expiry.
struct Timer {
    xSignalIdNode *node;
    int32_t seconds;
};

struct Row {
    const char *name;
    PId pid;
    // Written straight into the instance, so Control can be tested in its setting states without
    // first running the transitions that lead there.
    int32_t state;
    std::vector<Preset> preset;
    xSignalIdNode *input;
    PId sender;
    // Positional, in the order the signal declares them: {7, 30} for storeTime is hour 7, minute
    // 30.
    std::vector<int32_t> params;
    // Listed in the order they run, which helps when reading a row; the test sorts them, so the
    // order itself is not verified.
    std::vector<int> symbols;
    // Only the variables named here are checked; a change to another variable goes unnoticed
    // unless an output shows it.
    std::vector<Preset> after;
    // Complete trace texts in sending order. An empty list demands that the step sends nothing.
    std::vector<std::string> outputs;
    // An empty list demands that the step reports nothing.
    std::vector<std::string> reports;
    int32_t stateAfter;
    // Left out in rows where no timer may be running after the step; the test compares the number
    // of timers, so an unexpected one fails.
    std::vector<Timer> timers = {};
};

// Builds the trace text of one output, which must match to the character. With "8, 9" as params a
// second line "*     Parameter(s) : 8, 9" follows; a signal without parameters passes null and
// gets the first line only.
std::string out(const char *signal, const char *receiver, const char *params = nullptr)
{
    std::string text = std::string("*   OUTPUT of ") + signal + ". Receiver: " + receiver + "\n";
    if (params)
        text += std::string("*     Parameter(s) : ") + params + "\n";
    return text;
}

// Sender and receiver are fixed because the rows expect this warning only when Buttons sends
// increaseHour or increaseMinute to Control while it is idle, a state in which Control has no
// input for them. The leading "1:" is the report kind that yReports puts before the text.
std::string implicit(const char *signal)
{
    return std::string("1:Warning: Implicit signal consumption of signal ") + signal +
           "\nSender: Buttons:1\nReceiver: Control:1\n";
}

// State numbers as the instances hold them. State 0 is the one before the start transition; 2 and
// 3 are used for Control only.
const int32_t kIdle = 1, kSettingTime = 2, kSettingAlarm = 3;

// Each row stands alone, because the test begins every one from the same idle state. A variable
// that a row does not preset keeps its idle value: "SettingTime increaseHour at 5" sets no minute
// and expects "6, 0".
std::vector<Row> rows()
{
    // Setting the time does not carry from minute to hour, but the running clock does. At 4:59
    // increaseMinute runs 5, 27, 28, 25, 26 and leaves 4:00, with 28 clearing the minute. At 12:59
    // the timer runs 9, 40, 42, 43, 45, 46 to 49: 42 clears the minute, 43 tests the hour, 45
    // raises it to 13, and 46 sets the timer again. For Memory, 8 compares the stored time with
    // the alarm time and 9 asks whether the alarm is on, so alarmOn goes out through 11 only if
    // both hold.
    return {
        // Buttons: one signal per button.
        {"hourButton", kButtons, kIdle, {}, &Sig_hourButton, xEnvPId, {}, {1, 10, 11}, {},
         {out("increaseHour", "Control:1")}, {implicit("increaseHour")}, kIdle},
        {"mintueButton", kButtons, kIdle, {}, &Sig_mintueButton, xEnvPId, {}, {5, 15, 11}, {},
         {out("increaseMinute", "Control:1")}, {implicit("increaseMinute")}, kIdle},
        {"intensityButton", kButtons, kIdle, {}, &Sig_intensityButton, xEnvPId, {}, {2, 12, 11},
         {}, {out("increaseIntensity", "Memory:1")}, {}, kIdle},
        {"alarmOnButton", kButtons, kIdle, {}, &Sig_alarmOnButton, xEnvPId, {}, {6, 16, 11}, {},
         {out("alarmStatus", "Memory:1")}, {}, kIdle},
        {"setTimeButton", kButtons, kIdle, {}, &Sig_setTimeButton, xEnvPId, {}, {3, 13, 11}, {},
         {out("setTime", "Control:1")}, {}, kIdle},
        {"setAlarmButton", kButtons, kIdle, {}, &Sig_setAlarmButton, xEnvPId, {}, {7, 17, 11},
         {}, {out("setAlarm", "Control:1")}, {}, kIdle},
        {"alarmTypeButton", kButtons, kIdle, {}, &Sig_alarmTypeButton, xEnvPId, {}, {4, 14, 11},
         {}, {out("alarmType", "Memory:1")}, {}, kIdle},
        {"snoozeButton", kButtons, kIdle, {}, &Sig_snoozeButton, xEnvPId, {}, {8, 18, 11}, {},
         {out("snooze", "Memory:1")}, {}, kIdle},

        // Memory.
        {"storeTime at the alarm time, alarm on", kMemory, kIdle,
         {{&Memory_AlarmHour, 7}, {&Memory_AlarmMinute, 30}, {&Memory_alarmStatus, 1},
          {&Memory_alarmIntensity, 2}, {&Memory_alarmType, 1}},
         &Sig_storeTime, kControl, {7, 30}, {1, 8, 9, 11, 12},
         {{&Memory_TimeHour, 7}, {&Memory_TimeMinute, 30}},
         {out("alarmOn", "Control:1", "2, 1")}, {}, kIdle},
        {"storeTime at the alarm time, alarm off", kMemory, kIdle,
         {{&Memory_AlarmHour, 7}, {&Memory_AlarmMinute, 30}, {&Memory_alarmStatus, 0}},
         &Sig_storeTime, kControl, {7, 30}, {1, 8, 9, 10},
         {{&Memory_TimeHour, 7}, {&Memory_TimeMinute, 30}}, {}, {}, kIdle},
        {"storeTime before the alarm time", kMemory, kIdle,
         {{&Memory_AlarmHour, 7}, {&Memory_AlarmMinute, 30}, {&Memory_alarmStatus, 1}},
         &Sig_storeTime, kControl, {7, 29}, {1, 8, 13},
         {{&Memory_TimeHour, 7}, {&Memory_TimeMinute, 29}}, {}, {}, kIdle},
        {"storeAlarm", kMemory, kIdle, {}, &Sig_storeAlarm, kControl, {6, 45}, {2, 14},
         {{&Memory_AlarmHour, 6}, {&Memory_AlarmMinute, 45}}, {}, {}, kIdle},
        {"increaseIntensity at 3", kMemory, kIdle, {{&Memory_alarmIntensity, 3}},
         &Sig_increaseIntensity, kButtons, {}, {3, 15, 17, 18, 19},
         {{&Memory_alarmIntensity, 1}}, {out("displayAlarmIntensity", "Display:1", "1")}, {},
         kIdle},
        {"increaseIntensity at 1", kMemory, kIdle, {{&Memory_alarmIntensity, 1}},
         &Sig_increaseIntensity, kButtons, {}, {3, 15, 16, 18, 19},
         {{&Memory_alarmIntensity, 2}}, {out("displayAlarmIntensity", "Display:1", "2")}, {},
         kIdle},
        {"alarmStatus on to off", kMemory, kIdle, {{&Memory_alarmStatus, 1}}, &Sig_alarmStatus,
         kButtons, {}, {4, 20, 22, 23, 24}, {{&Memory_alarmStatus, 0}},
         {out("displayAlarmStatus", "Display:1", "0")}, {}, kIdle},
        {"alarmStatus off to on", kMemory, kIdle, {{&Memory_alarmStatus, 0}}, &Sig_alarmStatus,
         kButtons, {}, {4, 20, 21, 23, 24}, {{&Memory_alarmStatus, 1}},
         {out("displayAlarmStatus", "Display:1", "1")}, {}, kIdle},
        {"alarmType 1 to 0", kMemory, kIdle, {{&Memory_alarmType, 1}}, &Sig_alarmType, kButtons,
         {}, {5, 25, 27, 28, 29}, {{&Memory_alarmType, 0}},
         {out("displayAlarmType", "Display:1", "0")}, {}, kIdle},
        {"alarmType 0 to 1", kMemory, kIdle, {{&Memory_alarmType, 0}}, &Sig_alarmType, kButtons,
         {}, {5, 25, 26, 28, 29}, {{&Memory_alarmType, 1}},
         {out("displayAlarmType", "Display:1", "1")}, {}, kIdle},
        {"snooze", kMemory, kIdle, {{&Memory_alarmStatus, 1}}, &Sig_snooze, kButtons, {},
         {6, 30, 31}, {}, {out("alarmSnoozing", "Control:1", "1")}, {}, kIdle},

        // Control.
        {"idle setTime", kControl, kIdle, {{&Control_TimeHour, 8}, {&Control_TimeMinute, 9}},
         &Sig_setTime, kButtons, {}, {2, 16, 17}, {}, {out("displayTime", "Display:1", "8, 9")},
         {}, kSettingTime},
        {"idle setAlarm", kControl, kIdle, {{&Control_AlarmHour, 6}, {&Control_AlarmMinute, 5}},
         &Sig_setAlarm, kButtons, {}, {1, 14, 15}, {},
         {out("displayAlarm", "Display:1", "6, 5")}, {}, kSettingAlarm},
        {"SettingTime increaseHour at 23", kControl, kSettingTime,
         {{&Control_TimeHour, 23}, {&Control_TimeMinute, 7}}, &Sig_increaseHour, kButtons, {},
         {4, 22, 23, 25, 26}, {{&Control_TimeHour, 0}},
         {out("displayTime", "Display:1", "0, 7")}, {}, kSettingTime},
        {"SettingTime increaseHour at 5", kControl, kSettingTime, {{&Control_TimeHour, 5}},
         &Sig_increaseHour, kButtons, {}, {4, 22, 24, 25, 26}, {{&Control_TimeHour, 6}},
         {out("displayTime", "Display:1", "6, 0")}, {}, kSettingTime},
        {"SettingTime increaseMinute at 59", kControl, kSettingTime,
         {{&Control_TimeHour, 4}, {&Control_TimeMinute, 59}}, &Sig_increaseMinute, kButtons, {},
         {5, 27, 28, 25, 26}, {{&Control_TimeMinute, 0}, {&Control_TimeHour, 4}},
         {out("displayTime", "Display:1", "4, 0")}, {}, kSettingTime},
        {"SettingTime increaseMinute at 10", kControl, kSettingTime,
         {{&Control_TimeMinute, 10}}, &Sig_increaseMinute, kButtons, {}, {5, 27, 29, 25, 26},
         {{&Control_TimeMinute, 11}}, {out("displayTime", "Display:1", "0, 11")}, {},
         kSettingTime},
        {"SettingTime setTime", kControl, kSettingTime,
         {{&Control_TimeHour, 3}, {&Control_TimeMinute, 4}}, &Sig_setTime, kButtons, {},
         {3, 18, 19, 20, 21}, {},
         {out("storeTime", "Memory:1", "3, 4"), out("displayTime", "Display:1", "3, 4")}, {},
         kIdle, {{&Control_timer_timeout, 60}}},
        {"SettingAlarm increaseHour at 23", kControl, kSettingAlarm,
         {{&Control_AlarmHour, 23}, {&Control_AlarmMinute, 15}}, &Sig_increaseHour, kButtons,
         {}, {6, 30, 31, 33, 34}, {{&Control_AlarmHour, 0}},
         {out("displayAlarm", "Display:1", "0, 15")}, {}, kSettingAlarm},
        {"SettingAlarm increaseHour at 9", kControl, kSettingAlarm, {{&Control_AlarmHour, 9}},
         &Sig_increaseHour, kButtons, {}, {6, 30, 32, 33, 34}, {{&Control_AlarmHour, 10}},
         {out("displayAlarm", "Display:1", "10, 0")}, {}, kSettingAlarm},
        {"SettingAlarm increaseMinute at 59", kControl, kSettingAlarm,
         {{&Control_AlarmMinute, 59}}, &Sig_increaseMinute, kButtons, {}, {7, 35, 36, 33, 34},
         {{&Control_AlarmMinute, 0}}, {out("displayAlarm", "Display:1", "0, 0")}, {},
         kSettingAlarm},
        {"SettingAlarm increaseMinute at 10", kControl, kSettingAlarm,
         {{&Control_AlarmMinute, 10}}, &Sig_increaseMinute, kButtons, {}, {7, 35, 37, 33, 34},
         {{&Control_AlarmMinute, 11}}, {out("displayAlarm", "Display:1", "0, 11")}, {},
         kSettingAlarm},
        {"SettingAlarm setAlarm", kControl, kSettingAlarm,
         {{&Control_AlarmHour, 6}, {&Control_AlarmMinute, 30}}, &Sig_setAlarm, kButtons, {},
         {8, 38, 39}, {}, {out("storeAlarm", "Memory:1", "6, 30")}, {}, kIdle},
        {"timer_timeout at 23:59", kControl, kIdle,
         {{&Control_TimeHour, 23}, {&Control_TimeMinute, 59}}, &Control_timer_timeout, kControl,
         {}, {9, 40, 42, 43, 44, 46, 47, 48, 49},
         {{&Control_TimeHour, 0}, {&Control_TimeMinute, 0}},
         {out("storeTime", "Memory:1", "0, 0"), out("displayTime", "Display:1", "0, 0")}, {},
         kIdle, {{&Control_timer_timeout, 60}}},
        {"timer_timeout at 12:59", kControl, kIdle,
         {{&Control_TimeHour, 12}, {&Control_TimeMinute, 59}}, &Control_timer_timeout, kControl,
         {}, {9, 40, 42, 43, 45, 46, 47, 48, 49},
         {{&Control_TimeHour, 13}, {&Control_TimeMinute, 0}},
         {out("storeTime", "Memory:1", "13, 0"), out("displayTime", "Display:1", "13, 0")}, {},
         kIdle, {{&Control_timer_timeout, 60}}},
        {"timer_timeout at 12:30", kControl, kIdle,
         {{&Control_TimeHour, 12}, {&Control_TimeMinute, 30}}, &Control_timer_timeout, kControl,
         {}, {9, 40, 41, 46, 47, 48, 49}, {{&Control_TimeHour, 12}, {&Control_TimeMinute, 31}},
         {out("storeTime", "Memory:1", "12, 31"), out("displayTime", "Display:1", "12, 31")},
         {}, kIdle, {{&Control_timer_timeout, 60}}},
        {"alarmOn", kControl, kIdle, {}, &Sig_alarmOn, kMemory, {3, 1}, {10, 50, 51, 52},
         {{&Control_alarmIntensity, 3}, {&Control_alarmType, 1}, {&Control_alarmOnNow, 1}},
         {out("displayAlarmOn", "Display:1", "3, 1")}, {}, kIdle},
        {"alarmSnoozing while the alarm is on", kControl, kIdle, {{&Control_alarmOnNow, 1}},
         &Sig_alarmSnoozing, kMemory, {1}, {11, 53, 54, 55, 56, 57, 58},
         {{&Control_alarmStatus, 0}, {&Control_alarmOnNow, 0}},
         {out("displayAlarmStatus", "Display:1", "0")}, {}, kIdle,
         {{&Control_timer_timeout2, 300}}},
        {"alarmSnoozing while the alarm is off", kControl, kIdle, {{&Control_alarmOnNow, 0}},
         &Sig_alarmSnoozing, kMemory, {1}, {11, 53, 59},
         {{&Control_alarmStatus, 1}, {&Control_alarmOnNow, 0}}, {}, {}, kIdle},
        {"timer_timeout2", kControl, kIdle, {{&Control_alarmStatus, 0}}, &Control_timer_timeout2,
         kControl, {}, {12, 60, 61, 62, 63},
         {{&Control_alarmStatus, 1}, {&Control_alarmOnNow, 1}},
         {out("displayAlarmStatus", "Display:1", "1")}, {}, kIdle},

        // Display: everything goes on to the environment.
        {"displayAlarmOn", kDisplay, kIdle, {}, &Sig_displayAlarmOn, kControl, {2, 1}, {1, 8, 9},
         {{&Display_alarmIntensity, 2}, {&Display_alarmType, 1}},
         {out("showAlarmOn", "env", "2, 1")}, {}, kIdle},
        {"displayAlarmStatus", kDisplay, kIdle, {}, &Sig_displayAlarmStatus, kMemory, {1},
         {2, 10, 9}, {{&Display_alarmStatus, 1}}, {out("showAlarmStatus", "env", "1")}, {},
         kIdle},
        {"displayTime", kDisplay, kIdle, {}, &Sig_displayTime, kControl, {12, 5}, {3, 11, 9},
         {{&Display_TimeHour, 12}, {&Display_TimeMinute, 5}},
         {out("showTime", "env", "12, 5")}, {}, kIdle},
        {"displayAlarm", kDisplay, kIdle, {}, &Sig_displayAlarm, kControl, {6, 0}, {4, 12, 9},
         {{&Display_AlarmHour, 6}, {&Display_AlarmMinute, 0}},
         {out("showAlarm", "env", "6, 0")}, {}, kIdle},
        {"displayAlarmIntensity", kDisplay, kIdle, {}, &Sig_displayAlarmIntensity, kMemory, {3},
         {5, 13, 9}, {{&Display_alarmIntensity, 3}}, {out("showAlarmIntensity", "env", "3")},
         {}, kIdle},
        {"displayAlarmType", kDisplay, kIdle, {}, &Sig_displayAlarmType, kMemory, {1},
         {6, 14, 9}, {{&Display_alarmType, 1}}, {out("showAlarmType", "env", "1")}, {}, kIdle},
    };
}

// Starts the model afresh for each test and keeps the idle state as the common starting point. The
// order in SetUp matters, since the idle state is reached by running the start transitions from
// the root state that yStartModel creates.
class ModelTransitions : public ::testing::Test {
protected:
    void SetUp() override
    {
        yStartModel();
        idle = yIdleState();
    }
    void TearDown() override { yFreeStates(); }
    SystemState *idle = nullptr;
};

TEST_F(ModelTransitions, EveryInputRunsItsSymbolsAndOutputs)
{
    for (const Row &row : rows()) {
        SCOPED_TRACE(row.name);
        // The copy makes this instance private, so the state and variables written below do not
        // reach idle, which the next row starts from.
        SystemState *given = yCopy(idle, row.pid);
        ProcessInstance *instance = yInstance(given, row.pid);
        instance->state = row.state;
        for (const Preset &p : row.preset)
            yVar(instance, p.variable) = p.value;

        // Must follow the presets: it copies the given state, and later writes to `instance` would
        // not show in that copy.
        SystemState *ready = yWithInput(given, row.pid, row.input, row.sender, row.params);
        // No other instance may be ready, or the expected effects could not be put down to this
        // input alone. A failed ASSERT ends the whole test, so the rows after it are not run.
        ASSERT_EQ(yReadyList(ready), (std::vector<PId>{row.pid}));

        xPrsIdNode *process = yInstance(ready, row.pid)->processNode;
        // The counters are shared by all states and keep growing from row to row, so only the
        // difference over this step says which symbols ran.
        std::vector<int32_t> before = yCoverage(process);
        SystemState *after = yRunInstance(ready, row.pid);
        std::vector<int> expected = row.symbols;
        // yCounted lists symbols by number, while a row lists them as they run: {5, 27, 28, 25,
        // 26} has to become {5, 25, 26, 27, 28}.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(yCounted(before, yCoverage(process)), expected);

        // Fetched anew from the returned state, because the step worked on a copy and `instance`
        // still holds the values from before it.
        ProcessInstance *ran = yInstance(after, row.pid);
        EXPECT_EQ(ran->state, row.stateAfter);
        // Together with inTransition 0 this shows that the transition reached its nextstate and
        // left nothing to resume.
        EXPECT_EQ(ran->restartSymbol, 0);
        EXPECT_EQ(ran->inTransition, 0);
        // Sender stays set after the transition has ended. For a timer input it is Control's own
        // PId.
        EXPECT_EQ(ran->sender, row.sender);
        for (const Preset &p : row.after)
            EXPECT_EQ(yVar(ran, p.variable), p.value) << p.variable->name;
        // Texts and reports belong to the latest step, so no other step may run between
        // yRunInstance and these checks.
        EXPECT_EQ(yEventTexts(kOutputEvent), row.outputs);
        EXPECT_EQ(yReports(), row.reports);

        std::vector<Timer> timers;
        // The timer list ends with a null pointer, and the list itself may be null when no timer
        // is running.
        for (int i = 0; after->timers && after->timers[i]; i++)
            timers.push_back({after->timers[i]->signalNode, xTimerExpiry(after->timers[i])->s});
        // Has to be an ASSERT: the loop below indexes row.timers with the positions of the timers
        // found.
        ASSERT_EQ(timers.size(), row.timers.size());
        for (size_t i = 0; i < timers.size(); i++) {
            EXPECT_EQ(timers[i].node, row.timers[i].node);
            EXPECT_EQ(timers[i].seconds, row.timers[i].seconds);
            // A timer signal goes back to the instance that set it.
            EXPECT_EQ(after->timers[i]->receiver, row.pid);
        }
    }
}

// Follows the alarm one stage further than the table, which compares only the text of the output:
// here the signal must have arrived in Control with its parameters.
TEST_F(ModelTransitions, StoreTimeAtTheAlarmStartsTheAlarmInControl)
{
    SystemState *given = yCopy(idle, kMemory);
    ProcessInstance *memory = yInstance(given, kMemory);
    yVar(memory, &Memory_AlarmHour) = 6;
    yVar(memory, &Memory_AlarmMinute) = 0;
    yVar(memory, &Memory_alarmStatus) = 1;
    yVar(memory, &Memory_alarmIntensity) = 3;
    yVar(memory, &Memory_alarmType) = 1;
    // 6:00 equals the alarm time set above and the alarm is on, so Memory takes the branch that
    // sends alarmOn.
    SystemState *ready = yWithInput(given, kMemory, &Sig_storeTime, kControl, {6, 0});
    SystemState *after = yRunInstance(ready, kMemory);

    ProcessInstance *control = yInstance(after, kControl);
    // Stops here if nothing was delivered, as the lines below read through this pointer.
    ASSERT_NE(control->signal, nullptr);
    EXPECT_EQ(control->signal->signalNode, &Sig_alarmOn);
    EXPECT_EQ(control->signal->sender, kMemory);
    // Intensity comes first, then type; the values 3 and 1 differ so that a swap would be noticed.
    EXPECT_EQ(yParam(control->signal, 0), 3);
    EXPECT_EQ(yParam(control->signal, 1), 1);
    // Memory has used up its only signal and left the list, while the delivery has made Control
    // ready.
    EXPECT_EQ(yReadyList(after), (std::vector<PId>{kControl}));
}

TEST_F(ModelTransitions, ShowSignalsLeaveThroughTheChannelTowardTheEnvironment)
{
    SystemState *ready = yWithInput(idle, kDisplay, &Sig_displayTime, kControl, {1, 2});
    // The returned state is not needed, because the events of the step are kept in a global list.
    yRunInstance(ready, kDisplay);
    int received = 0;
    // The list ends with a null pointer and is null itself if there are no events.
    for (int i = 0; xTransitionEvents && xTransitionEvents[i]; i++)
        if (xTransitionEvents[i]->kind == kEnvReceivedEvent) {
            EXPECT_EQ(xTransitionEvents[i]->channel, &ChToEnv);
            received++;
        }
    // Needed besides the channel check: if no such event occurred, the loop would check nothing
    // and still pass.
    EXPECT_EQ(received, 1);
}

TEST_F(ModelTransitions, SnoozeStatusWithoutReceiverReachesDisplayOverCToD)
{
    SystemState *given = yCopy(idle, kControl);
    // The alarm has to be sounding for Control to send the status. With 0 the transition goes from
    // decision 53 straight to nextstate 59 and sends nothing.
    yVar(yInstance(given, kControl), &Control_alarmOnNow) = 1;
    SystemState *ready = yWithInput(given, kControl, &Sig_alarmSnoozing, kMemory, {1});
    SystemState *after = yRunInstance(ready, kControl);
    ProcessInstance *display = yInstance(after, kDisplay);
    ASSERT_NE(display->signal, nullptr);
    EXPECT_EQ(display->signal->signalNode, &Sig_displayAlarmStatus);
    EXPECT_EQ(display->signal->receiver, kDisplay);
    // The input brings status 1, but on this branch Control clears its alarmStatus before the
    // output, so Display is given 0.
    EXPECT_EQ(yParam(display->signal, 0), 0);
}

// Calls the path search directly, without running a step. The first part looks for a path to a
// known receiver; the second leaves the receiver open and lets the search find it.
TEST_F(ModelTransitions, PathsBetweenTheEnvironmentAndTheProcesses)
{
    // The length counts the links, not the nodes: a path of length 3 has four nodes, hence the +
    // 1.
    auto pathOf = [](IdNode **path, int32_t length) {
        return std::vector<IdNode *>(path, path + length + 1);
    };
    // One buffer serves all searches, so entries beyond the current length may be left from an
    // earlier one and must not be compared.
    xPath path = {};
    int32_t length = 0;
    for (xSignalIdNode *button : {&Sig_hourButton, &Sig_snoozeButton}) {
        // The receiver comes before the sender in this call. The record is never sent, so the test
        // itself has to release it.
        SignalRecord *signal = xGetSignal(button, kButtons, xEnvPId);
        EXPECT_EQ(xFindPath(signal, nullptr, path, &length), 1);
        EXPECT_EQ(pathOf(path, length),
                  (std::vector<IdNode *>{&xEnvId, &ChFromEnv, &UToB_ToButtons, &ButtonsProcess}));
        // Nothing enters the block toward Display.
        signal->receiver = kDisplay;
        // -1 means that no path exists; the contents of the path are not looked at in this case.
        EXPECT_EQ(xFindPath(signal, nullptr, path, &length), -1);
        xReleaseSignal(&signal);
    }

    SignalRecord *show = xGetSignal(&Sig_showTime, xUndefinedPId, kDisplay);
    // Besides the path, a successful search writes the receiver it found into the signal, which
    // began as xUndefinedPId.
    EXPECT_EQ(xFindReceiverByPath(show, nullptr, path, &length), 1);
    EXPECT_EQ(show->receiver, xEnvPId);
    EXPECT_EQ(pathOf(path, length),
              (std::vector<IdNode *>{&DisplayProcess, &DToU_ToCh, &ChToEnv, &xEnvId}));
    xReleaseSignal(&show);

    SignalRecord *status = xGetSignal(&Sig_displayAlarmStatus, xUndefinedPId, kControl);
    // Control and Display are joined by a route without a channel between them, so this path has
    // three nodes where the way to the environment has four.
    EXPECT_EQ(xFindReceiverByPath(status, nullptr, path, &length), 1);
    EXPECT_EQ(status->receiver, kDisplay);
    EXPECT_EQ(pathOf(path, length),
              (std::vector<IdNode *>{&ControlProcess, &CToD_ToDisplay, &DisplayProcess}));
    xReleaseSignal(&status);
}

} // namespace
