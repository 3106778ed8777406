// Process Control: the clock itself. It sets the time and the alarm time
// from the buttons, counts minutes with a periodic timer and handles the
// alarm and snoozing.
#include <cstddef>

#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "model/gen.h"
#include "model/nodes.h"

namespace {

constexpr int32_t yHighestSymbol = 63;
// The state numbers are also the positions in yStates, where 0 is the start state.
constexpr int32_t yIdle = 1;
constexpr int32_t ySettingTime = 2;
constexpr int32_t ySettingAlarm = 3;
constexpr int32_t yMinute = 60;
// In the unit of yMinute, so a snooze lasts five minutes.
constexpr int32_t ySnoozeTime = 300;

// The order fixes the column of each signal in the action and start tables of all three states. A
// signal inserted in the middle shifts every one of those tables.
IdNode *ySignalSet[] = {&Sig_increaseHour,  &Sig_increaseMinute, &Sig_setAlarm,
                        &Sig_setTime,       &Sig_alarmSnoozing,  &Sig_alarmOn,
                        &Control_timer_timeout, &Control_timer_timeout2, nullptr};
constexpr int32_t ySignalSetLength = 8;
IdNode *yToRoutes[] = {&BToC_ToButtons, &MToAndFromC_ToMemory, &CToD_ToDisplay, nullptr};
xStateIdNode *yStates[] = {&xStartStateId, &Control_idle, &Control_SettingTime,
                           &Control_SettingAlarm, nullptr};
int32_t yCoverage[yHighestSymbol + 1];

// Signal indices: increaseHour, increaseMinute, setAlarm, setTime,
// alarmSnoozing, alarmOn, timer_timeout, timer_timeout2.
unsigned char yIdleActions[ySignalSetLength] = {0, 0, 1, 1, 1, 1, 1, 1};
// The start symbol for each signal index: alarmSnoozing has index 4 and starts at L11. The two
// increase signals have 0 in both tables, as idle has no transition for them.
int32_t yIdleStart[ySignalSetLength + 1] = {0, 0, 1, 2, 11, 10, 9, 12, 0};
int32_t yIdleCounters[ySignalSetLength + 1];
unsigned char ySettingTimeActions[ySignalSetLength] = {1, 1, 0, 1, 0, 0, 0, 0};
// Only the increase signals and setTime have transitions here. The timer has none, so the time
// changes by the buttons alone while it is being set.
int32_t ySettingTimeStart[ySignalSetLength + 1] = {4, 5, 0, 3, 0, 0, 0, 0, 0};
int32_t ySettingTimeCounters[ySignalSetLength + 1];
unsigned char ySettingAlarmActions[ySignalSetLength] = {1, 1, 1, 0, 0, 0, 0, 0};
// The increase signals start at 6 and 7 here but at 4 and 5 in SettingTime; the state decides
// which pair of variables they change.
int32_t ySettingAlarmStart[ySignalSetLength + 1] = {6, 7, 8, 0, 0, 0, 0, 0, 0};
int32_t ySettingAlarmCounters[ySignalSetLength + 1];

// Entry n must be the kind of the step numbered n in ControlTransition, since ControlSymbolRef
// reports kinds from this table.
const int32_t yKinds[yHighestSymbol + 1] = {
    // 0-12: start and inputs
    ySymStart, ySymInput, ySymInput, ySymInput, ySymInput, ySymInput, ySymInput, ySymInput,
    ySymInput, ySymInput, ySymInput, ySymInput, ySymInput,
    // 13-19
    ySymNextstate, ySymOutput, ySymNextstate, ySymOutput, ySymNextstate, ySymOutput, ySymOutput,
    // 20-29
    ySymSet, ySymNextstate, ySymDecision, ySymTask, ySymTask, ySymOutput, ySymNextstate,
    ySymDecision, ySymTask, ySymTask,
    // 30-39
    ySymDecision, ySymTask, ySymTask, ySymOutput, ySymNextstate, ySymDecision, ySymTask, ySymTask,
    ySymOutput, ySymNextstate,
    // 40-49
    ySymDecision, ySymTask, ySymTask, ySymDecision, ySymTask, ySymTask, ySymSet, ySymOutput,
    ySymOutput, ySymNextstate,
    // 50-59
    ySymTask, ySymOutput, ySymNextstate, ySymDecision, ySymSet, ySymTask, ySymTask, ySymOutput,
    ySymNextstate, ySymNextstate,
    // 60-63
    ySymTask, ySymTask, ySymOutput, ySymNextstate,
};

// For integer variables only; alarmOnNow is Boolean and is built separately below.
constexpr xVarIdNode yVar(const char *name, int32_t offsetInVars)
{
    return yMakeVar(xVariableEC, name, &ControlProcess, &xIntegerSortNode, &xIntegerTypeInfo,
                    yVarOffset(offsetInVars));
}

// A timer is a signal node with its own class and a larger header size, xTimerHeaderSize. Both
// timers are in ySignalSet as well, since their expiry is consumed as an input.
constexpr xSignalIdNode yTimer(const char *name)
{
    return yMakeSignal(xTimerEC, name, &ControlProcess, xTimerHeaderSize);
}

} // namespace

// The instance size includes ControlVars behind the header, which is where yVarsOf finds the
// variables.
constinit xPrsIdNode ControlProcess =
    yMakeProcess("Control", &AlarmBlock, yStates, ySignalSet, ySignalSetLength, yToRoutes,
                 xInstanceHeaderSize + (int32_t)sizeof(ControlVars), ControlSymbolRef,
                 yKinds, yHighestSymbol, yCoverage, ControlTransition, ControlFreeVars, &ControlProcess);
constinit xSignalIdNode ControlStartUp =
    yMakeSignal(xStartUpSignalEC, "-", &AlarmBlock, xSignalHeaderSize);
constinit xStateIdNode Control_idle =
    yMakeState("idle", &ControlProcess, yIdle, yIdleActions, yIdleStart, yIdleCounters);
constinit xStateIdNode Control_SettingTime =
    yMakeState("SettingTime", &ControlProcess, ySettingTime, ySettingTimeActions,
               ySettingTimeStart, ySettingTimeCounters);
constinit xStateIdNode Control_SettingAlarm =
    yMakeState("SettingAlarm", &ControlProcess, ySettingAlarm, ySettingAlarmActions,
               ySettingAlarmStart, ySettingAlarmCounters);
constinit xSignalIdNode Control_timer_timeout = yTimer("timer_timeout");
constinit xSignalIdNode Control_timer_timeout2 = yTimer("timer_timeout2");

constinit xVarIdNode Control_alarmOnNow =
    yMakeVar(xVariableEC, "alarmOnNow", &ControlProcess, &xBooleanSortNode, &xBooleanTypeInfo,
             yVarOffset(offsetof(ControlVars, alarmOnNow)));
constinit xVarIdNode Control_TimeHour = yVar("TimeHour", offsetof(ControlVars, TimeHour));
constinit xVarIdNode Control_TimeMinute = yVar("TimeMinute", offsetof(ControlVars, TimeMinute));
constinit xVarIdNode Control_AlarmHour = yVar("AlarmHour", offsetof(ControlVars, AlarmHour));
constinit xVarIdNode Control_AlarmMinute =
    yVar("AlarmMinute", offsetof(ControlVars, AlarmMinute));
constinit xVarIdNode Control_alarmIntensity =
    yVar("alarmIntensity", offsetof(ControlVars, alarmIntensity));
constinit xVarIdNode Control_alarmType = yVar("alarmType", offsetof(ControlVars, alarmType));
constinit xVarIdNode Control_alarmStatus = yVar("alarmStatus", offsetof(ControlVars, alarmStatus));

void ControlRegisterLocals()
{
    xInsertIdNode(&Control_idle);
    xInsertIdNode(&Control_SettingTime);
    xInsertIdNode(&Control_SettingAlarm);
    xInsertIdNode(&Control_timer_timeout);
    xInsertIdNode(&Control_timer_timeout2);
    xInsertIdNode(&Control_alarmOnNow);
    xInsertIdNode(&Control_TimeHour);
    xInsertIdNode(&Control_TimeMinute);
    xInsertIdNode(&Control_AlarmHour);
    xInsertIdNode(&Control_AlarmMinute);
    xInsertIdNode(&Control_alarmIntensity);
    xInsertIdNode(&Control_alarmType);
    xInsertIdNode(&Control_alarmStatus);
}

const char *ControlSymbolRef(int32_t symbol, int32_t *kind)
{
    return ySymbolRef(yKinds, yHighestSymbol, symbol, kind);
}

// The variables registered above are integers and a Boolean, which own no memory.
void ControlFreeVars(void *) {}

void ControlTransition(ProcessInstance *instance)
{
    // Set before the switch, so that a transition entered in the middle has them too; C++ also
    // forbids a jump past their initialisation. The process's lasting data is in v, as nothing
    // local survives a return.
    ControlVars *v = yVarsOf<ControlVars>(instance);
    SortTypeInfo *integer = &xIntegerTypeInfo;
    SortTypeInfo *boolean = &xBooleanTypeInfo;

    // 0 to 12 begin a transition and 13 to 63 continue one at that step. An unknown number returns
    // without effect.
    switch (instance->restartSymbol) {
    case 0: goto L0;
    case 1: goto L1;
    case 2: goto L2;
    case 3: goto L3;
    case 4: goto L4;
    case 5: goto L5;
    case 6: goto L6;
    case 7: goto L7;
    case 8: goto L8;
    case 9: goto L9;
    case 10: goto L10;
    case 11: goto L11;
    case 12: goto L12;
    Y_RESUME(13);
    Y_RESUME(14);
    Y_RESUME(15);
    Y_RESUME(16);
    Y_RESUME(17);
    Y_RESUME(18);
    Y_RESUME(19);
    Y_RESUME(20);
    Y_RESUME(21);
    Y_RESUME(22);
    Y_RESUME(23);
    Y_RESUME(24);
    Y_RESUME(25);
    Y_RESUME(26);
    Y_RESUME(27);
    Y_RESUME(28);
    Y_RESUME(29);
    Y_RESUME(30);
    Y_RESUME(31);
    Y_RESUME(32);
    Y_RESUME(33);
    Y_RESUME(34);
    Y_RESUME(35);
    Y_RESUME(36);
    Y_RESUME(37);
    Y_RESUME(38);
    Y_RESUME(39);
    Y_RESUME(40);
    Y_RESUME(41);
    Y_RESUME(42);
    Y_RESUME(43);
    Y_RESUME(44);
    Y_RESUME(45);
    Y_RESUME(46);
    Y_RESUME(47);
    Y_RESUME(48);
    Y_RESUME(49);
    Y_RESUME(50);
    Y_RESUME(51);
    Y_RESUME(52);
    Y_RESUME(53);
    Y_RESUME(54);
    Y_RESUME(55);
    Y_RESUME(56);
    Y_RESUME(57);
    Y_RESUME(58);
    Y_RESUME(59);
    Y_RESUME(60);
    Y_RESUME(61);
    Y_RESUME(62);
    Y_RESUME(63);
    default: return;
    }

// The clock starts at 00:00 but stands still: no timer is set here. Counting begins when a setting
// of the time is completed at L3.
L0:
    xSymbolHook(0);
    v->TimeHour = 0;
    v->TimeMinute = 0;
    v->AlarmHour = 0;
    v->AlarmMinute = 0;
    Y_STEP(13)
    yNextState(instance, yIdle);
    return;

// The current alarm time is shown before any change, so the user starts from the stored value.
L1:   // idle, setAlarm
    Y_INPUT_STEP(1, 14)
    Y_OUTPUT(&Sig_displayAlarm, &DisplayProcess, 2, v->AlarmHour, v->AlarmMinute);
    Y_STEP(15)
    yNextState(instance, ySettingAlarm);
    return;

L2:   // idle, setTime
    Y_INPUT_STEP(2, 16)
    Y_OUTPUT(&Sig_displayTime, &DisplayProcess, 2, v->TimeHour, v->TimeMinute);
    Y_STEP(17)
    yNextState(instance, ySettingTime);
    return;

// Ends the setting of the time. Memory and Display both get the new time, and the timer is set
// afresh, so the first minute counts in full from this moment.
L3:   // SettingTime, setTime
    Y_INPUT_STEP(3, 18)
    Y_OUTPUT(&Sig_storeTime, &MemoryProcess, 2, v->TimeHour, v->TimeMinute);
    Y_STEP(19)
    Y_OUTPUT(&Sig_displayTime, &DisplayProcess, 2, v->TimeHour, v->TimeMinute);
    Y_STEP(20)
    ySetTimer(instance, &Control_timer_timeout, yMinute);
    Y_STEP(21)
    yNextState(instance, yIdle);
    return;

// The hour wraps within 0 to 23: 22 becomes 23, and 23 becomes 0.
L4:   // SettingTime, increaseHour
    Y_INPUT_STEP(4, 22)
    if (!yDecide(instance, v->TimeHour == 23))
        goto J24;
    Y_STEP(23)
    yAssign(instance, "TimeHour := ", &v->TimeHour, 0, integer);
    goto J25;
J24:
    Y_STEP(24)
    yAssign(instance, "TimeHour := ", &v->TimeHour, v->TimeHour + 1, integer);
    goto J25;

// The minute wraps without touching the hour, so 10:59 becomes 10:00. The carry into the hour
// belongs to the running clock at L9.
L5:   // SettingTime, increaseMinute
    Y_INPUT_STEP(5, 27)
    if (!yDecide(instance, v->TimeMinute == 59))
        goto J29;
    Y_STEP(28)
    yAssign(instance, "TimeMinute := ", &v->TimeMinute, 0, integer);
    goto J25;
J29:
    Y_STEP(29)
    yAssign(instance, "TimeMinute := ", &v->TimeMinute, v->TimeMinute + 1, integer);
// The common end of L4 and L5, reached by falling through from J29. The state stays SettingTime,
// so further presses keep adding one.
J25:
    Y_STEP(25)
    Y_OUTPUT(&Sig_displayTime, &DisplayProcess, 2, v->TimeHour, v->TimeMinute);
    Y_STEP(26)
    yNextState(instance, ySettingTime);
    return;

// The same steps as at L4, on the alarm hour; the running time is not touched.
L6:   // SettingAlarm, increaseHour
    Y_INPUT_STEP(6, 30)
    if (!yDecide(instance, v->AlarmHour == 23))
        goto J32;
    Y_STEP(31)
    yAssign(instance, "AlarmHour := ", &v->AlarmHour, 0, integer);
    goto J33;
J32:
    Y_STEP(32)
    yAssign(instance, "AlarmHour := ", &v->AlarmHour, v->AlarmHour + 1, integer);
    goto J33;

// As with the time, the minute wraps from 59 to 0 without a carry into AlarmHour.
L7:   // SettingAlarm, increaseMinute
    Y_INPUT_STEP(7, 35)
    if (!yDecide(instance, v->AlarmMinute == 59))
        goto J37;
    Y_STEP(36)
    yAssign(instance, "AlarmMinute := ", &v->AlarmMinute, 0, integer);
    goto J33;
J37:
    Y_STEP(37)
    yAssign(instance, "AlarmMinute := ", &v->AlarmMinute, v->AlarmMinute + 1, integer);
// The common end of L6 and L7. The alarm time is only displayed here; Memory gets it when setAlarm
// ends the setting at L8.
J33:
    Y_STEP(33)
    Y_OUTPUT(&Sig_displayAlarm, &DisplayProcess, 2, v->AlarmHour, v->AlarmMinute);
    Y_STEP(34)
    yNextState(instance, ySettingAlarm);
    return;

// Hands the finished alarm time to Memory. This process does not compare it with the time itself;
// it learns of the alarm through the alarmOn signal at L10.
L8:   // SettingAlarm, setAlarm
    Y_INPUT_STEP(8, 38)
    Y_OUTPUT(&Sig_storeAlarm, &MemoryProcess, 2, v->AlarmHour, v->AlarmMinute);
    Y_STEP(39)
    yNextState(instance, yIdle);
    return;

// Adds one minute with carry: 10:58 becomes 10:59, 10:59 becomes 11:00 and 23:59 becomes 00:00.
// The decision at 40 jumps when it is true, the opposite of those at L4 to L7.
L9:   // idle, timer_timeout: one minute has passed
    Y_INPUT_STEP(9, 40)
    if (yDecide(instance, v->TimeMinute == 59))
        goto J42;
    Y_STEP(41)
    yAssign(instance, "TimeMinute := ", &v->TimeMinute, v->TimeMinute + 1, integer);
    goto J46;
J42:
    Y_STEP(42)
    yAssign(instance, "TimeMinute := ", &v->TimeMinute, 0, integer);
    // The hour is looked at only after the minute has wrapped to 0.
    Y_STEP(43)
    if (!yDecide(instance, v->TimeHour == 23))
        goto J45;
    Y_STEP(44)
    yAssign(instance, "TimeHour := ", &v->TimeHour, 0, integer);
    goto J46;
J45:
    Y_STEP(45)
    yAssign(instance, "TimeHour := ", &v->TimeHour, v->TimeHour + 1, integer);
// All three paths meet here once hour and minute are both final, so Memory and Display never get a
// half-carried time such as 10:00 for 11:00.
J46:
    // The timer runs once per setting. Without this line the clock would stop after one minute.
    Y_STEP(46)
    ySetTimer(instance, &Control_timer_timeout, yMinute);
    Y_STEP(47)
    Y_OUTPUT(&Sig_storeTime, &MemoryProcess, 2, v->TimeHour, v->TimeMinute);
    Y_STEP(48)
    Y_OUTPUT(&Sig_displayTime, &DisplayProcess, 2, v->TimeHour, v->TimeMinute);
    Y_STEP(49)
    yNextState(instance, yIdle);
    return;

L10:   // idle, alarmOn (i, t)
    // The parameters go into the instance's variables before the first step, so step 51 reads them
    // from v even when the transition is continued there.
    v->alarmIntensity = yParam(instance->signal, 0);
    v->alarmType = yParam(instance->signal, 1);
    // alarmOnNow is what lets a later alarmSnoozing take effect at L11.
    Y_INPUT_STEP(10, 50)
    yAssign(instance, "alarmOnNow := ", &v->alarmOnNow, 1, boolean);
    Y_STEP(51)
    Y_OUTPUT(&Sig_displayAlarmOn, &DisplayProcess, 2, v->alarmIntensity, v->alarmType);
    Y_STEP(52)
    yNextState(instance, yIdle);
    return;

// Snoozing works only while alarmOnNow is 1. A second alarmSnoozing during the snooze finds it 0
// and goes to J59, so the snooze time is not started again.
L11:   // idle, alarmSnoozing (s)
    v->alarmStatus = yParam(instance->signal, 0);
    Y_INPUT_STEP(11, 53)
    if (!yDecide(instance, v->alarmOnNow == 1))
        goto J59;
    Y_STEP(54)
    ySetTimer(instance, &Control_timer_timeout2, ySnoozeTime);
    // Replaces the value just received, so the status displayed below is 0 whatever the signal
    // carried.
    Y_STEP(55)
    yAssign(instance, "alarmStatus := ", &v->alarmStatus, 0, integer);
    // Stays 0 until the snooze timer expires at L12 or a new alarmOn arrives.
    Y_STEP(56)
    yAssign(instance, "alarmOnNow := ", &v->alarmOnNow, 0, boolean);
    Y_STEP(57)
    Y_OUTPUT(&Sig_displayAlarmStatus, nullptr, 1, v->alarmStatus);
    Y_STEP(58)
    yNextState(instance, yIdle);
    return;
// The received value remains in alarmStatus, but no timer is set and nothing is displayed.
J59:
    Y_STEP(59)
    yNextState(instance, yIdle);
    return;

// Turns the alarm back on after ySnoozeTime. As alarmOnNow is 1 again, the next alarmSnoozing
// starts another snooze, and this can repeat without limit.
L12:   // idle, timer_timeout2: the snooze time is over
    Y_INPUT_STEP(12, 60)
    yAssign(instance, "alarmStatus := ", &v->alarmStatus, 1, integer);
    Y_STEP(61)
    yAssign(instance, "alarmOnNow := ", &v->alarmOnNow, 1, boolean);
    // Sends the status 1 set at step 60, the counterpart of the 0 sent when the snooze began.
    Y_STEP(62)
    Y_OUTPUT(&Sig_displayAlarmStatus, nullptr, 1, v->alarmStatus);
    Y_STEP(63)
    yNextState(instance, yIdle);
}
