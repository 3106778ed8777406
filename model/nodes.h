// Symbol-table nodes of the alarm clock: the system, its block, the four
// processes with their states, timers and variables, the channels, signal
// routes and signals. All static; linked by xInitGeneratedSystem.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"

struct ProcessInstance;

extern IdNode AlarmClockSystem;
extern xBlockIdNode AlarmBlock;

// Processes, each followed in the tree by its start-up signal "-".
extern xPrsIdNode ButtonsProcess;
extern xPrsIdNode MemoryProcess;
extern xPrsIdNode ControlProcess;
extern xPrsIdNode DisplayProcess;
extern xSignalIdNode ButtonsStartUp;
extern xSignalIdNode MemoryStartUp;
extern xSignalIdNode ControlStartUp;
extern xSignalIdNode DisplayStartUp;

// States.
extern xStateIdNode Buttons_idle;
extern xStateIdNode Memory_idle;
extern xStateIdNode Control_idle;
extern xStateIdNode Control_SettingTime;
extern xStateIdNode Control_SettingAlarm;
extern xStateIdNode Display_idle;

// Timers of Control.
extern xSignalIdNode Control_timer_timeout;
extern xSignalIdNode Control_timer_timeout2;

// Variables, in registration order.
extern xVarIdNode Memory_TimeHour, Memory_TimeMinute, Memory_AlarmHour, Memory_AlarmMinute,
    Memory_alarmIntensity, Memory_alarmStatus, Memory_alarmType;
extern xVarIdNode Control_alarmOnNow, Control_TimeHour, Control_TimeMinute, Control_AlarmHour,
    Control_AlarmMinute, Control_alarmIntensity, Control_alarmType, Control_alarmStatus;
extern xVarIdNode Display_TimeHour, Display_TimeMinute, Display_AlarmHour, Display_AlarmMinute,
    Display_alarmType, Display_alarmStatus, Display_alarmIntensity;

// Variable slots of the instances, right after the ProcessInstance header.
struct MemoryVars {
    int32_t TimeHour, TimeMinute, AlarmHour, AlarmMinute, alarmIntensity, alarmStatus, alarmType;
};
struct ControlVars {
    int32_t alarmOnNow;   // Boolean
    int32_t TimeHour, TimeMinute, AlarmHour, AlarmMinute, alarmIntensity, alarmType, alarmStatus;
};
struct DisplayVars {
    int32_t TimeHour, TimeMinute, AlarmHour, AlarmMinute, alarmType, alarmStatus, alarmIntensity;
};

// Signal routes, one node per direction, named by route and destination.
extern xChannelIdNode UToB_ToButtons, UToB_ToCh;
extern xChannelIdNode BToM_ToMemory, BToM_ToButtons;
extern xChannelIdNode BToC_ToControl, BToC_ToButtons;
extern xChannelIdNode MToAndFromC_ToMemory, MToAndFromC_ToControl;
extern xChannelIdNode MToD_ToDisplay, MToD_ToMemory;
extern xChannelIdNode CToD_ToDisplay, CToD_ToControl;
extern xChannelIdNode DToU_ToCh, DToU_ToDisplay;

// The channel "ch": toward the environment, and from it into the block.
extern xChannelIdNode ChToEnv;
extern xChannelIdNode ChFromEnv;

// Signals, in registration order.
extern xSignalIdNode Sig_hourButton, Sig_mintueButton, Sig_intensityButton, Sig_alarmOnButton,
    Sig_setTimeButton, Sig_setAlarmButton, Sig_alarmTypeButton, Sig_snoozeButton;
extern xSignalIdNode Sig_displayAlarmIntensity, Sig_displayTime, Sig_displayAlarm,
    Sig_displayAlarmStatus, Sig_displayAlarmType;
extern xSignalIdNode Sig_alarmStatus, Sig_storeAlarm, Sig_storeTime, Sig_increaseHour,
    Sig_increaseMinute, Sig_setAlarm, Sig_setTime, Sig_snooze, Sig_alarmSnoozing, Sig_alarmType,
    Sig_increaseIntensity, Sig_displayAlarmOn, Sig_alarmOn;
extern xSignalIdNode Sig_showTime, Sig_showAlarm, Sig_showAlarmStatus, Sig_showAlarmIntensity,
    Sig_showAlarmType, Sig_showAlarmOn;

// Generated functions of the processes.
void ButtonsTransition(ProcessInstance *instance);
const char *ButtonsSymbolRef(int32_t symbol, int32_t *kind);
void ButtonsFreeVars(void *instance);
void MemoryTransition(ProcessInstance *instance);
const char *MemorySymbolRef(int32_t symbol, int32_t *kind);
void MemoryFreeVars(void *instance);
void ControlTransition(ProcessInstance *instance);
const char *ControlSymbolRef(int32_t symbol, int32_t *kind);
void ControlFreeVars(void *instance);
void DisplayTransition(ProcessInstance *instance);
const char *DisplaySymbolRef(int32_t symbol, int32_t *kind);
void DisplayFreeVars(void *instance);

// Registration of each process's own subtree (states, timers, variables).
void ButtonsRegisterLocals();
void MemoryRegisterLocals();
void ControlRegisterLocals();
void DisplayRegisterLocals();
