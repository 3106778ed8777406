// Process Buttons: turns each button signal from the environment into one
// signal to Memory or Control.
#include "model/gen.h"
#include "model/nodes.h"

namespace {

// Symbols are numbered 0 to 18. The same numbers index yKinds and yCoverage and select the places
// in ButtonsTransition, so all of them must change together.
constexpr int32_t yHighestSymbol = 18;
constexpr int32_t yIdle = 1;

// The order fixes the signal index used by the idle tables below.
IdNode *ySignalSet[] = {&Sig_hourButton, &Sig_mintueButton, &Sig_intensityButton,
                        &Sig_alarmOnButton, &Sig_setTimeButton, &Sig_setAlarmButton,
                        &Sig_alarmTypeButton, &Sig_snoozeButton, nullptr};
constexpr int32_t ySignalSetLength = 8;
IdNode *yToRoutes[] = {&UToB_ToCh, &BToM_ToMemory, &BToC_ToControl, nullptr};
xStateIdNode *yStates[] = {&xStartStateId, &Buttons_idle, nullptr};
int32_t yCoverage[yHighestSymbol + 1];

unsigned char yIdleActions[ySignalSetLength] = {1, 1, 1, 1, 1, 1, 1, 1};
// The start symbol for each signal index: mintueButton has index 1, entry 5, and so starts at L5.
int32_t yIdleStart[ySignalSetLength + 1] = {1, 5, 2, 6, 3, 7, 4, 8, 0};
int32_t yIdleCounters[ySignalSetLength + 1];

const int32_t yKinds[yHighestSymbol + 1] = {
    ySymStart,     ySymInput,  ySymInput,     ySymInput,  ySymInput,  ySymInput,  ySymInput,
    ySymInput,     ySymInput,  ySymNextstate, ySymOutput, ySymNextstate, ySymOutput, ySymOutput,
    ySymOutput,    ySymOutput, ySymOutput,    ySymOutput, ySymOutput,
};

} // namespace

constinit xPrsIdNode ButtonsProcess =
    yMakeProcess("Buttons", &AlarmBlock, yStates, ySignalSet, ySignalSetLength, yToRoutes,
                 xInstanceHeaderSize, ButtonsSymbolRef, yKinds, yHighestSymbol, yCoverage,
                 ButtonsTransition, ButtonsFreeVars, &ButtonsProcess);
constinit xSignalIdNode ButtonsStartUp =
    yMakeSignal(xStartUpSignalEC, "-", &AlarmBlock, xSignalHeaderSize);
constinit xStateIdNode Buttons_idle =
    yMakeState("idle", &ButtonsProcess, yIdle, yIdleActions, yIdleStart, yIdleCounters);

void ButtonsRegisterLocals()
{
    xInsertIdNode(&Buttons_idle);
}

const char *ButtonsSymbolRef(int32_t symbol, int32_t *kind)
{
    return ySymbolRef(yKinds, yHighestSymbol, symbol, kind);
}

// The instance is just its header, without variables, so there is nothing to release.
void ButtonsFreeVars(void *) {}

void ButtonsTransition(ProcessInstance *instance)
{
    // Symbols 0 to 8 begin a transition; 9 to 18 are the steps within one, and each needs its
    // Y_STEP or Y_INPUT_STEP below. Other numbers return without effect.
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
    default: return;
    }

L0:
    xSymbolHook(0);
    Y_STEP(9)
    yNextState(instance, yIdle);
    return;

// The signals that concern the time and the setting of the alarm go to Control; intensity, type,
// alarm status and snooze go to Memory. Each branch sends one signal without parameters.
L1:   // hourButton
    Y_INPUT_STEP(1, 10)
    Y_OUTPUT(&Sig_increaseHour, &ControlProcess);
    goto J11;
L2:   // intensityButton
    Y_INPUT_STEP(2, 12)
    Y_OUTPUT(&Sig_increaseIntensity, &MemoryProcess);
    goto J11;
L3:   // setTimeButton
    Y_INPUT_STEP(3, 13)
    Y_OUTPUT(&Sig_setTime, &ControlProcess);
    goto J11;
L4:   // alarmTypeButton
    Y_INPUT_STEP(4, 14)
    Y_OUTPUT(&Sig_alarmType, &MemoryProcess);
    goto J11;
L5:   // mintueButton
    Y_INPUT_STEP(5, 15)
    Y_OUTPUT(&Sig_increaseMinute, &ControlProcess);
    goto J11;
L6:   // alarmOnButton
    Y_INPUT_STEP(6, 16)
    Y_OUTPUT(&Sig_alarmStatus, &MemoryProcess);
    goto J11;
L7:   // setAlarmButton
    Y_INPUT_STEP(7, 17)
    Y_OUTPUT(&Sig_setAlarm, &ControlProcess);
    goto J11;
L8:   // snoozeButton
    Y_INPUT_STEP(8, 18)
    Y_OUTPUT(&Sig_snooze, &MemoryProcess);

// The common end of all eight inputs, which L8 reaches by falling through. Symbol 11 is therefore
// shared, and the outputs continue at 12 after 10.
J11:
    Y_STEP(11)
    yNextState(instance, yIdle);
}
