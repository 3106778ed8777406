// Process Memory: keeps the time, the alarm time and the alarm settings, and
// starts the alarm when the time reaches the alarm time.
#include <cstddef>

#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "model/gen.h"
#include "model/nodes.h"

namespace {

// Highest symbol number; yKinds and yCoverage need one entry more, 32, because symbol 0 is the
// start.
constexpr int32_t yHighestSymbol = 31;
constexpr int32_t yIdle = 1;

IdNode *ySignalSet[] = {&Sig_alarmType,   &Sig_increaseIntensity, &Sig_snooze,
                        &Sig_alarmStatus, &Sig_storeAlarm,        &Sig_storeTime, nullptr};
constexpr int32_t ySignalSetLength = 6;
IdNode *yToRoutes[] = {&BToM_ToButtons, &MToAndFromC_ToControl, &MToD_ToDisplay, nullptr};
xStateIdNode *yStates[] = {&xStartStateId, &Memory_idle, nullptr};
int32_t yCoverage[yHighestSymbol + 1];

unsigned char yIdleActions[ySignalSetLength] = {1, 1, 1, 1, 1, 1};
// Matched by position with ySignalSet: Sig_alarmType at index 0 starts at L5, and Sig_storeTime at
// index 5 starts at L1. Both arrays have to be reordered together.
int32_t yIdleStart[ySignalSetLength + 1] = {5, 3, 6, 4, 2, 1, 0};
int32_t yIdleCounters[ySignalSetLength + 1];

// Indexed by symbol number, so each entry must agree with what MemoryTransition does at that
// label: 8 and 9 are decisions, 11 is the output that starts the alarm, and 16 and 17 are the two
// assignments to alarmIntensity.
const int32_t yKinds[yHighestSymbol + 1] = {
    ySymStart,     ySymInput,     ySymInput,     ySymInput,     ySymInput,     ySymInput,
    ySymInput,     ySymNextstate, ySymDecision,  ySymDecision,  ySymNextstate, ySymOutput,
    ySymNextstate, ySymNextstate, ySymNextstate, ySymDecision,  ySymTask,      ySymTask,
    ySymOutput,    ySymNextstate, ySymDecision,  ySymTask,      ySymTask,      ySymOutput,
    ySymNextstate, ySymDecision,  ySymTask,      ySymTask,      ySymOutput,    ySymNextstate,
    ySymOutput,    ySymNextstate,
};

constexpr xVarIdNode yVar(const char *name, int32_t offsetInVars)
{
    return yMakeVar(xVariableEC, name, &MemoryProcess, &xIntegerSortNode, &xIntegerTypeInfo,
                    yVarOffset(offsetInVars));
}

} // namespace

// The variable size includes the instance header as well as MemoryVars, in line with the offsets
// from yVar, which also count from the start of the instance.
constinit xPrsIdNode MemoryProcess =
    yMakeProcess("Memory", &AlarmBlock, yStates, ySignalSet, ySignalSetLength, yToRoutes,
                 xInstanceHeaderSize + (int32_t)sizeof(MemoryVars), MemorySymbolRef,
                 yKinds, yHighestSymbol, yCoverage, MemoryTransition, MemoryFreeVars, &MemoryProcess);
constinit xSignalIdNode MemoryStartUp =
    yMakeSignal(xStartUpSignalEC, "-", &AlarmBlock, xSignalHeaderSize);
constinit xStateIdNode Memory_idle =
    yMakeState("idle", &MemoryProcess, yIdle, yIdleActions, yIdleStart, yIdleCounters);

constinit xVarIdNode Memory_TimeHour = yVar("TimeHour", offsetof(MemoryVars, TimeHour));
constinit xVarIdNode Memory_TimeMinute = yVar("TimeMinute", offsetof(MemoryVars, TimeMinute));
constinit xVarIdNode Memory_AlarmHour = yVar("AlarmHour", offsetof(MemoryVars, AlarmHour));
constinit xVarIdNode Memory_AlarmMinute = yVar("AlarmMinute", offsetof(MemoryVars, AlarmMinute));
constinit xVarIdNode Memory_alarmIntensity =
    yVar("alarmIntensity", offsetof(MemoryVars, alarmIntensity));
constinit xVarIdNode Memory_alarmStatus = yVar("alarmStatus", offsetof(MemoryVars, alarmStatus));
constinit xVarIdNode Memory_alarmType = yVar("alarmType", offsetof(MemoryVars, alarmType));

void MemoryRegisterLocals()
{
    xInsertIdNode(&Memory_idle);
    xInsertIdNode(&Memory_TimeHour);
    xInsertIdNode(&Memory_TimeMinute);
    xInsertIdNode(&Memory_AlarmHour);
    xInsertIdNode(&Memory_AlarmMinute);
    xInsertIdNode(&Memory_alarmIntensity);
    xInsertIdNode(&Memory_alarmStatus);
    xInsertIdNode(&Memory_alarmType);
}

// Symbol 32 is already out of range and gives kind 36.
const char *MemorySymbolRef(int32_t symbol, int32_t *kind)
{
    return ySymbolRef(yKinds, yHighestSymbol, symbol, kind);
}

void MemoryFreeVars(void *) {}

// Each input runs from its trigger label to a nextstate symbol, and idle is the only state it goes
// to. Every step may return early; the next call then resumes at the label behind that step, so a
// decision already taken is not repeated and its result survives only as the chosen branch. Both
// locals are set before the switch because a resumed call skips everything between it and the
// label.
void MemoryTransition(ProcessInstance *instance)
{
    MemoryVars *v = yVarsOf<MemoryVars>(instance);
    SortTypeInfo *integer = &xIntegerTypeInfo;

    switch (instance->restartSymbol) {
    case 0: goto L0;
    case 1: goto L1;
    case 2: goto L2;
    case 3: goto L3;
    case 4: goto L4;
    case 5: goto L5;
    case 6: goto L6;
    Y_RESUME(7);
    Y_RESUME(8);
    Y_RESUME(9);
    Y_RESUME(10);
    Y_RESUME(11);
    Y_RESUME(12);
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
    default: return;
    }

// Starting values: intensity 1, status 0 and type 0. They are stored directly, so unlike the
// yAssign calls below they leave no assignment trace.
L0:
    xSymbolHook(0);
    v->alarmIntensity = 1;
    v->alarmStatus = 0;
    v->alarmType = 0;
    Y_STEP(7)
    yNextState(instance, yIdle);
    return;

// The alarm is sent to Control only when both hour and minute match and alarmStatus is 1. With
// time and alarm both 7:30, status 1 runs symbols 8, 9, 11, 12 and status 0 runs 8, 9, 10; at 7:31
// it runs 8, 13. The test has no memory of an earlier match, so storing 7:30 twice sends the alarm
// twice.
L1:   // storeTime (h, m)
    v->TimeHour = yParam(instance->signal, 0);
    v->TimeMinute = yParam(instance->signal, 1);
    Y_INPUT_STEP(1, 8)
    if (!yDecide(instance, v->TimeHour == v->AlarmHour && v->TimeMinute == v->AlarmMinute))
        goto J13;
    Y_STEP(9)
    if (!yDecide(instance, v->alarmStatus == 1))
        goto J10;
    Y_STEP(11)
    Y_OUTPUT(&Sig_alarmOn, &ControlProcess, 2, v->alarmIntensity, v->alarmType);
    Y_STEP(12)
    yNextState(instance, yIdle);
    return;
J10:
    Y_STEP(10)
    yNextState(instance, yIdle);
    return;
J13:
    Y_STEP(13)
    yNextState(instance, yIdle);
    return;

// Only stores the new alarm time. It is not compared with the current time here, so a match has to
// wait for the next storeTime.
L2:   // storeAlarm (h, m)
    v->AlarmHour = yParam(instance->signal, 0);
    v->AlarmMinute = yParam(instance->signal, 1);
    Y_INPUT_STEP(2, 14)
    yNextState(instance, yIdle);
    return;

// Cycles the intensity 1, 2, 3 and back to 1: at 3 symbol 17 resets it, otherwise symbol 16 adds
// one. Starting from 1, it therefore stays within 1 to 3.
L3:   // increaseIntensity
    Y_INPUT_STEP(3, 15)
    if (!yDecide(instance, v->alarmIntensity == 3))
        goto J16;
    Y_STEP(17)
    yAssign(instance, "alarmIntensity := ", &v->alarmIntensity, 1, integer);
    goto J18;
J16:
    Y_STEP(16)
    yAssign(instance, "alarmIntensity := ", &v->alarmIntensity, v->alarmIntensity + 1, integer);
// Both branches meet here, after the assignment, so Display is sent the new value. Jumping to J18
// rather than L18 keeps the step check before the output.
J18:
    Y_STEP(18)
    Y_OUTPUT(&Sig_displayAlarmIntensity, &DisplayProcess, 1, v->alarmIntensity);
    Y_STEP(19)
    yNextState(instance, yIdle);
    return;

// Toggles the status: 1 becomes 0 through symbol 22, and 0 becomes 1 through symbol 21. The value
// stored here decides whether a later storeTime can start the alarm.
L4:   // alarmStatus
    Y_INPUT_STEP(4, 20)
    if (!yDecide(instance, v->alarmStatus == 1))
        goto J21;
    Y_STEP(22)
    yAssign(instance, "alarmStatus := ", &v->alarmStatus, 0, integer);
    goto J23;
J21:
    Y_STEP(21)
    yAssign(instance, "alarmStatus := ", &v->alarmStatus, 1, integer);
J23:
    Y_STEP(23)
    Y_OUTPUT(&Sig_displayAlarmStatus, &DisplayProcess, 1, v->alarmStatus);
    Y_STEP(24)
    yNextState(instance, yIdle);
    return;

// Toggles the type between 0 and 1 in the same way, then reports the new value to Display. It is
// also the second parameter of alarmOn.
L5:   // alarmType
    Y_INPUT_STEP(5, 25)
    if (!yDecide(instance, v->alarmType == 1))
        goto J26;
    Y_STEP(27)
    yAssign(instance, "alarmType := ", &v->alarmType, 0, integer);
    goto J28;
J26:
    Y_STEP(26)
    yAssign(instance, "alarmType := ", &v->alarmType, 1, integer);
J28:
    Y_STEP(28)
    Y_OUTPUT(&Sig_displayAlarmType, &DisplayProcess, 1, v->alarmType);
    Y_STEP(29)
    yNextState(instance, yIdle);
    return;

// Passes the current alarmStatus to Control and changes no variable here.
L6:   // snooze
    Y_INPUT_STEP(6, 30)
    Y_OUTPUT(&Sig_alarmSnoozing, &ControlProcess, 1, v->alarmStatus);
    Y_STEP(31)
    yNextState(instance, yIdle);
}
