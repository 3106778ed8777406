// Process Display: shows what Memory and Control report by passing it on to
// the environment.
#include <cstddef>

#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "model/gen.h"
#include "model/nodes.h"

namespace {

// Symbols run from 0 to 14, and the same numbers index yKinds and yCoverage, name the labels in
// DisplayTransition and serve as its restart points, so a new symbol has to be added in all of
// these together.
constexpr int32_t yHighestSymbol = 14;
constexpr int32_t yIdle = 1;

// The order here sets the order of yIdleActions and yIdleStart. The closing nullptr is not counted
// in ySignalSetLength.
IdNode *ySignalSet[] = {&Sig_displayAlarmStatus, &Sig_displayAlarmIntensity,
                        &Sig_displayAlarmType,   &Sig_displayTime,
                        &Sig_displayAlarmOn,     &Sig_displayAlarm, nullptr};
constexpr int32_t ySignalSetLength = 6;
IdNode *yToRoutes[] = {&MToD_ToMemory, &CToD_ToControl, &DToU_ToCh, nullptr};
xStateIdNode *yStates[] = {&xStartStateId, &Display_idle, nullptr};
int32_t yCoverage[yHighestSymbol + 1];

unsigned char yIdleActions[ySignalSetLength] = {1, 1, 1, 1, 1, 1};
// Start symbol for each entry of ySignalSet, matched by position: Sig_displayAlarmOn sits at index
// 4, which holds 1, so it starts at L1, while Sig_displayAlarmStatus at index 0 starts at L2.
// Reordering one array without the other would pair a signal with another input's code.
int32_t yIdleStart[ySignalSetLength + 1] = {2, 5, 6, 3, 1, 4, 0};
int32_t yIdleCounters[ySignalSetLength + 1];

const int32_t yKinds[yHighestSymbol + 1] = {
    ySymStart,  ySymInput,     ySymInput,  ySymInput,  ySymInput,  ySymInput,
    ySymInput,  ySymNextstate, ySymOutput, ySymNextstate, ySymOutput, ySymOutput,
    ySymOutput, ySymOutput,    ySymOutput,
};

// The offset passed in counts from the start of DisplayVars; yVarOffset adds the instance header,
// so the node points at the same slot that yVarsOf reaches.
constexpr xVarIdNode yVar(const char *name, int32_t offsetInVars)
{
    return yMakeVar(xVariableEC, name, &DisplayProcess, &xIntegerSortNode, &xIntegerTypeInfo,
                    yVarOffset(offsetInVars));
}

} // namespace

constinit xPrsIdNode DisplayProcess =
    yMakeProcess("Display", &AlarmBlock, yStates, ySignalSet, ySignalSetLength, yToRoutes,
                 xInstanceHeaderSize + (int32_t)sizeof(DisplayVars), DisplaySymbolRef,
                 yKinds, yHighestSymbol, yCoverage, DisplayTransition, DisplayFreeVars, &DisplayProcess);
constinit xSignalIdNode DisplayStartUp =
    yMakeSignal(xStartUpSignalEC, "-", &AlarmBlock, xSignalHeaderSize);
constinit xStateIdNode Display_idle =
    yMakeState("idle", &DisplayProcess, yIdle, yIdleActions, yIdleStart, yIdleCounters);

constinit xVarIdNode Display_TimeHour = yVar("TimeHour", offsetof(DisplayVars, TimeHour));
constinit xVarIdNode Display_TimeMinute = yVar("TimeMinute", offsetof(DisplayVars, TimeMinute));
constinit xVarIdNode Display_AlarmHour = yVar("AlarmHour", offsetof(DisplayVars, AlarmHour));
constinit xVarIdNode Display_AlarmMinute =
    yVar("AlarmMinute", offsetof(DisplayVars, AlarmMinute));
constinit xVarIdNode Display_alarmType = yVar("alarmType", offsetof(DisplayVars, alarmType));
constinit xVarIdNode Display_alarmStatus = yVar("alarmStatus", offsetof(DisplayVars, alarmStatus));
constinit xVarIdNode Display_alarmIntensity =
    yVar("alarmIntensity", offsetof(DisplayVars, alarmIntensity));

void DisplayRegisterLocals()
{
    xInsertIdNode(&Display_idle);
    xInsertIdNode(&Display_TimeHour);
    xInsertIdNode(&Display_TimeMinute);
    xInsertIdNode(&Display_AlarmHour);
    xInsertIdNode(&Display_AlarmMinute);
    xInsertIdNode(&Display_alarmType);
    xInsertIdNode(&Display_alarmStatus);
    xInsertIdNode(&Display_alarmIntensity);
}

// A number outside 0 to 14, such as 15, gives kind 36; a null kind pointer is accepted and skips
// the lookup.
const char *DisplaySymbolRef(int32_t symbol, int32_t *kind)
{
    return ySymbolRef(yKinds, yHighestSymbol, symbol, kind);
}

// Nothing to release: the variables registered above are plain integers.
void DisplayFreeVars(void *) {}

// Enters at the label for restartSymbol, either a trigger or a symbol where an earlier call
// stopped. Since a step may return midway, values needed later must live in the instance, not in
// locals; v is computed before the switch so that it is valid at every label.
void DisplayTransition(ProcessInstance *instance)
{
    DisplayVars *v = yVarsOf<DisplayVars>(instance);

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
    default: return;
    }

L0:
    xSymbolHook(0);
    Y_STEP(7)
    yNextState(instance, yIdle);
    return;

// The parameters go into the instance before the step, so a call resumed at L8 finds them there
// without reading the signal again. The nullptr destination makes yOutput send by path.
L1:   // displayAlarmOn (i, t)
    v->alarmIntensity = yParam(instance->signal, 0);
    v->alarmType = yParam(instance->signal, 1);
    Y_INPUT_STEP(1, 8)
    Y_OUTPUT(&Sig_showAlarmOn, nullptr, 2, v->alarmIntensity, v->alarmType);
    goto J9;
L2:   // displayAlarmStatus (s)
    v->alarmStatus = yParam(instance->signal, 0);
    Y_INPUT_STEP(2, 10)
    Y_OUTPUT(&Sig_showAlarmStatus, nullptr, 1, v->alarmStatus);
    goto J9;
L3:   // displayTime (h, m)
    v->TimeHour = yParam(instance->signal, 0);
    v->TimeMinute = yParam(instance->signal, 1);
    Y_INPUT_STEP(3, 11)
    Y_OUTPUT(&Sig_showTime, nullptr, 2, v->TimeHour, v->TimeMinute);
    goto J9;
L4:   // displayAlarm (h, m)
    v->AlarmHour = yParam(instance->signal, 0);
    v->AlarmMinute = yParam(instance->signal, 1);
    Y_INPUT_STEP(4, 12)
    Y_OUTPUT(&Sig_showAlarm, nullptr, 2, v->AlarmHour, v->AlarmMinute);
    goto J9;
L5:   // displayAlarmIntensity (i)
    v->alarmIntensity = yParam(instance->signal, 0);
    Y_INPUT_STEP(5, 13)
    Y_OUTPUT(&Sig_showAlarmIntensity, nullptr, 1, v->alarmIntensity);
    goto J9;
L6:   // displayAlarmType (t)
    v->alarmType = yParam(instance->signal, 0);
    Y_INPUT_STEP(6, 14)
    Y_OUTPUT(&Sig_showAlarmType, nullptr, 1, v->alarmType);

// The shared ending of all six inputs; L6 falls into it. Jumps aim at J9, not L9, because L9 lies
// past the check inside Y_STEP.
J9:
    Y_STEP(9)
    yNextState(instance, yIdle);
}
