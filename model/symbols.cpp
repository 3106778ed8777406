// The system, its block, the channels, signal routes and signals, and the
// initialisation that links them and creates the initial instances.
#include "kernel/instance.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "model/gen.h"
#include "model/model.h"
#include "model/nodes.h"

// Stays null until xInitGeneratedSystem runs, so code that reads it earlier must cope with a null
// pointer.
const char *xModelBanner = nullptr;

// The nodes in this file are constinit, so they are complete before any dynamic initialisation
// runs. They can therefore hold each other's addresses across source files without depending on
// the order in which those files are initialised.
constinit IdNode AlarmClockSystem = {xSystemEC, nullptr, nullptr, &SymbolTableRoot, "AlarmClock",
                                     0, nullptr};

namespace {

// The empty braces zero the whole node first, so every field not set here starts as null or zero.
constexpr xBlockIdNode yMakeBlock(const char *name, IdNode *parent)
{
    xBlockIdNode n{};
    n.kind = xBlockEC;
    n.parent = parent;
    n.name = name;
    n.numberOfInst = 1;
    return n;
}

// The size of a signal is the offset that one more parameter would get. With two parameters, they
// sit at yParamOffset(0) and yParamOffset(1), and the record ends at yParamOffset(2).
constexpr int32_t ySignalSize(int parameters) { return yParamOffset(parameters); }

constexpr xSignalIdNode ySignal(const char *name, int parameters)
{
    return yMakeSignal(xSignalEC, name, &AlarmClockSystem, ySignalSize(parameters));
}

// Builds one direction of a route inside AlarmBlock. The two directions of a route share one name
// and point at each other through reverse, so they have to be defined as a pair with matching
// reverse arguments.
constexpr xChannelIdNode yRoute(const char *name, IdNode **signals, IdNode **destinations,
                                xChannelIdNode *reverse)
{
    return yMakeChannel(xSignalrouteEC, name, &AlarmBlock, signals, destinations, reverse);
}

} // namespace

constinit xBlockIdNode AlarmBlock = yMakeBlock("AlarmBlock", &AlarmClockSystem);

// Signals.
constinit xSignalIdNode Sig_hourButton = ySignal("hourButton", 0);
constinit xSignalIdNode Sig_mintueButton = ySignal("mintueButton", 0);
constinit xSignalIdNode Sig_intensityButton = ySignal("intensityButton", 0);
constinit xSignalIdNode Sig_alarmOnButton = ySignal("alarmOnButton", 0);
constinit xSignalIdNode Sig_setTimeButton = ySignal("setTimeButton", 0);
constinit xSignalIdNode Sig_setAlarmButton = ySignal("setAlarmButton", 0);
constinit xSignalIdNode Sig_alarmTypeButton = ySignal("alarmTypeButton", 0);
constinit xSignalIdNode Sig_snoozeButton = ySignal("snoozeButton", 0);
// The parameter count given here must agree with the Y_PARAMS line and the ySignals entry of the
// same signal. For displayTime that is 2, Y_PARAMS2 and 2. A smaller number here would size the
// signal so that its last parameter node lies beyond the end.
constinit xSignalIdNode Sig_displayAlarmIntensity = ySignal("displayAlarmIntensity", 1);
constinit xSignalIdNode Sig_displayTime = ySignal("displayTime", 2);
constinit xSignalIdNode Sig_displayAlarm = ySignal("displayAlarm", 2);
constinit xSignalIdNode Sig_displayAlarmStatus = ySignal("displayAlarmStatus", 1);
constinit xSignalIdNode Sig_displayAlarmType = ySignal("displayAlarmType", 1);
constinit xSignalIdNode Sig_alarmStatus = ySignal("alarmStatus", 0);
constinit xSignalIdNode Sig_storeAlarm = ySignal("storeAlarm", 2);
constinit xSignalIdNode Sig_storeTime = ySignal("storeTime", 2);
constinit xSignalIdNode Sig_increaseHour = ySignal("increaseHour", 0);
constinit xSignalIdNode Sig_increaseMinute = ySignal("increaseMinute", 0);
constinit xSignalIdNode Sig_setAlarm = ySignal("setAlarm", 0);
constinit xSignalIdNode Sig_setTime = ySignal("setTime", 0);
constinit xSignalIdNode Sig_snooze = ySignal("snooze", 0);
constinit xSignalIdNode Sig_alarmSnoozing = ySignal("alarmSnoozing", 1);
constinit xSignalIdNode Sig_alarmType = ySignal("alarmType", 0);
constinit xSignalIdNode Sig_increaseIntensity = ySignal("increaseIntensity", 0);
constinit xSignalIdNode Sig_displayAlarmOn = ySignal("displayAlarmOn", 2);
constinit xSignalIdNode Sig_alarmOn = ySignal("alarmOn", 2);
constinit xSignalIdNode Sig_showTime = ySignal("showTime", 2);
constinit xSignalIdNode Sig_showAlarm = ySignal("showAlarm", 2);
constinit xSignalIdNode Sig_showAlarmStatus = ySignal("showAlarmStatus", 1);
constinit xSignalIdNode Sig_showAlarmIntensity = ySignal("showAlarmIntensity", 1);
constinit xSignalIdNode Sig_showAlarmType = ySignal("showAlarmType", 1);
constinit xSignalIdNode Sig_showAlarmOn = ySignal("showAlarmOn", 2);

namespace {

// Every signal parameter is an Integer named " ".
constexpr xVarIdNode yParamNode(xSignalIdNode *signal, int i)
{
    // The offset comes from the same function that sizes the signal, which keeps parameter nodes
    // and signal size in step. The signal itself becomes the parent of the node.
    return yMakeVar(xSignalParEC, " ", signal, &xIntegerSortNode, &xIntegerTypeInfo,
                    yParamOffset(i));
}

// Token pasting ties the array to its signal: Y_PARAMS1(alarmSnoozing) defines Par_alarmSnoozing
// with Sig_alarmSnoozing as parent. A signal without parameters gets no array.
#define Y_PARAMS1(sig) constinit xVarIdNode Par_##sig[1] = {yParamNode(&Sig_##sig, 0)}
#define Y_PARAMS2(sig) \
    constinit xVarIdNode Par_##sig[2] = {yParamNode(&Sig_##sig, 0), yParamNode(&Sig_##sig, 1)}

Y_PARAMS1(displayAlarmIntensity);
Y_PARAMS2(displayTime);
Y_PARAMS2(displayAlarm);
Y_PARAMS1(displayAlarmStatus);
Y_PARAMS1(displayAlarmType);
Y_PARAMS2(storeAlarm);
Y_PARAMS2(storeTime);
Y_PARAMS1(alarmSnoozing);
Y_PARAMS2(displayAlarmOn);
Y_PARAMS2(alarmOn);
Y_PARAMS2(showTime);
Y_PARAMS2(showAlarm);
Y_PARAMS1(showAlarmStatus);
Y_PARAMS1(showAlarmIntensity);
Y_PARAMS1(showAlarmType);
Y_PARAMS2(showAlarmOn);

#undef Y_PARAMS1
#undef Y_PARAMS2

// Registration order of the signals, each with its parameter nodes.
struct ySignalEntry {
    xSignalIdNode *signal;
    // Null for a signal without parameters; count is then 0 and the pointer is never used.
    xVarIdNode *params;
    // Must equal the length of the params array, because the registration loop has no other bound.
    int count;
};

// A signal defined above becomes part of the symbol table only through its entry here. The order
// of the entries is the order of registration, so it should stay in line with the declarations in
// nodes.h.
const ySignalEntry ySignals[] = {
    {&Sig_hourButton, nullptr, 0},
    {&Sig_mintueButton, nullptr, 0},
    {&Sig_intensityButton, nullptr, 0},
    {&Sig_alarmOnButton, nullptr, 0},
    {&Sig_setTimeButton, nullptr, 0},
    {&Sig_setAlarmButton, nullptr, 0},
    {&Sig_alarmTypeButton, nullptr, 0},
    {&Sig_snoozeButton, nullptr, 0},
    {&Sig_displayAlarmIntensity, Par_displayAlarmIntensity, 1},
    {&Sig_displayTime, Par_displayTime, 2},
    {&Sig_displayAlarm, Par_displayAlarm, 2},
    {&Sig_displayAlarmStatus, Par_displayAlarmStatus, 1},
    {&Sig_displayAlarmType, Par_displayAlarmType, 1},
    {&Sig_alarmStatus, nullptr, 0},
    {&Sig_storeAlarm, Par_storeAlarm, 2},
    {&Sig_storeTime, Par_storeTime, 2},
    {&Sig_increaseHour, nullptr, 0},
    {&Sig_increaseMinute, nullptr, 0},
    {&Sig_setAlarm, nullptr, 0},
    {&Sig_setTime, nullptr, 0},
    {&Sig_snooze, nullptr, 0},
    {&Sig_alarmSnoozing, Par_alarmSnoozing, 1},
    {&Sig_alarmType, nullptr, 0},
    {&Sig_increaseIntensity, nullptr, 0},
    {&Sig_displayAlarmOn, Par_displayAlarmOn, 2},
    {&Sig_alarmOn, Par_alarmOn, 2},
    {&Sig_showTime, Par_showTime, 2},
    {&Sig_showAlarm, Par_showAlarm, 2},
    {&Sig_showAlarmStatus, Par_showAlarmStatus, 1},
    {&Sig_showAlarmIntensity, Par_showAlarmIntensity, 1},
    {&Sig_showAlarmType, Par_showAlarmType, 1},
    {&Sig_showAlarmOn, Par_showAlarmOn, 2},
};

// Signal lists of the routes and channels.
IdNode *yButtonSignals[] = {&Sig_hourButton, &Sig_mintueButton, &Sig_intensityButton,
                            &Sig_alarmOnButton, &Sig_setTimeButton, &Sig_setAlarmButton,
                            &Sig_alarmTypeButton, &Sig_snoozeButton, nullptr};
// Used by both DToU_ToCh and ChToEnv, so the route and the channel that continues it carry the
// same signals. As in the other lists, the null pointer marks the end and must stay last.
IdNode *yShowSignals[] = {&Sig_showTime, &Sig_showAlarm, &Sig_showAlarmIntensity,
                          &Sig_showAlarmStatus, &Sig_showAlarmType, &Sig_showAlarmOn, nullptr};
IdNode *yBToMSignals[] = {&Sig_alarmType, &Sig_increaseIntensity, &Sig_snooze, &Sig_alarmStatus,
                          nullptr};
IdNode *yBToCSignals[] = {&Sig_increaseHour, &Sig_increaseMinute, &Sig_setAlarm, &Sig_setTime,
                          nullptr};
IdNode *yCToMSignals[] = {&Sig_storeAlarm, &Sig_storeTime, nullptr};
IdNode *yMToCSignals[] = {&Sig_alarmSnoozing, &Sig_alarmOn, nullptr};
// displayAlarmStatus is also in yCToDSignals, so Display can be sent it by Memory as well as by
// Control.
IdNode *yMToDSignals[] = {&Sig_displayAlarmStatus, &Sig_displayAlarmIntensity,
                          &Sig_displayAlarmType, nullptr};
IdNode *yCToDSignals[] = {&Sig_displayTime, &Sig_displayAlarmOn, &Sig_displayAlarm,
                          &Sig_displayAlarmStatus, nullptr};
// Each reverse direction that carries nothing has a list of its own.
IdNode *yNoSignals1[] = {nullptr};
IdNode *yNoSignals2[] = {nullptr};
IdNode *yNoSignals3[] = {nullptr};
IdNode *yNoSignals4[] = {nullptr};
IdNode *yNoSignals5[] = {nullptr};
IdNode *yNoSignals6[] = {nullptr};

// Destinations.
IdNode *yToButtons1[] = {&ButtonsProcess, nullptr};
// Each route direction has its own destination array, even where the contents are equal:
// yToButtons1 serves UToB, yToButtons2 BToM and yToButtons3 BToC.
IdNode *yToButtons2[] = {&ButtonsProcess, nullptr};
IdNode *yToButtons3[] = {&ButtonsProcess, nullptr};
IdNode *yToMemory1[] = {&MemoryProcess, nullptr};
IdNode *yToMemory2[] = {&MemoryProcess, nullptr};
IdNode *yToMemory3[] = {&MemoryProcess, nullptr};
IdNode *yToControl1[] = {&ControlProcess, nullptr};
IdNode *yToControl2[] = {&ControlProcess, nullptr};
IdNode *yToControl3[] = {&ControlProcess, nullptr};
IdNode *yToDisplay1[] = {&DisplayProcess, nullptr};
IdNode *yToDisplay2[] = {&DisplayProcess, nullptr};
IdNode *yToDisplay3[] = {&DisplayProcess, nullptr};
// These routes end at the block's edge, so their destination is a channel node and not a process.
// The channel then names the environment as its own destination.
IdNode *yUToBToCh[] = {&ChToEnv, nullptr};
IdNode *yDToUToCh[] = {&ChToEnv, nullptr};
IdNode *yChToEnvDest[] = {&xEnvId, nullptr};
// Both routes that enter the block from the channel are listed, but DToU_ToDisplay has an empty
// signal list. Button signals therefore have one way in, through UToB_ToButtons.
IdNode *yChFromEnvDest[] = {&UToB_ToButtons, &DToU_ToDisplay, nullptr};

// The directions that leave the environment.
IdNode *yEnvRoutes[] = {&ChFromEnv, nullptr};

} // namespace

// Signal routes.
constinit xChannelIdNode UToB_ToButtons = yRoute("UToB", yButtonSignals, yToButtons1, &UToB_ToCh);
constinit xChannelIdNode UToB_ToCh = yRoute("UToB", yNoSignals1, yUToBToCh, &UToB_ToButtons);
constinit xChannelIdNode BToM_ToMemory = yRoute("BToM", yBToMSignals, yToMemory1, &BToM_ToButtons);
constinit xChannelIdNode BToM_ToButtons = yRoute("BToM", yNoSignals2, yToButtons2, &BToM_ToMemory);
constinit xChannelIdNode BToC_ToControl =
    yRoute("BToC", yBToCSignals, yToControl1, &BToC_ToButtons);
constinit xChannelIdNode BToC_ToButtons =
    yRoute("BToC", yNoSignals3, yToButtons3, &BToC_ToControl);
// This is the one route with signals in both directions: Control sends storeAlarm and storeTime to
// Memory, and Memory answers with alarmSnoozing and alarmOn.
constinit xChannelIdNode MToAndFromC_ToMemory =
    yRoute("MToAndFromC", yCToMSignals, yToMemory2, &MToAndFromC_ToControl);
constinit xChannelIdNode MToAndFromC_ToControl =
    yRoute("MToAndFromC", yMToCSignals, yToControl2, &MToAndFromC_ToMemory);
constinit xChannelIdNode MToD_ToDisplay = yRoute("MToD", yMToDSignals, yToDisplay1, &MToD_ToMemory);
constinit xChannelIdNode MToD_ToMemory = yRoute("MToD", yNoSignals4, yToMemory3, &MToD_ToDisplay);
constinit xChannelIdNode CToD_ToDisplay =
    yRoute("CToD", yCToDSignals, yToDisplay2, &CToD_ToControl);
constinit xChannelIdNode CToD_ToControl =
    yRoute("CToD", yNoSignals5, yToControl3, &CToD_ToDisplay);
constinit xChannelIdNode DToU_ToCh = yRoute("DToU", yShowSignals, yDToUToCh, &DToU_ToDisplay);
constinit xChannelIdNode DToU_ToDisplay = yRoute("DToU", yNoSignals6, yToDisplay3, &DToU_ToCh);

// Channels.
constinit xChannelIdNode ChToEnv =
    yMakeChannel(xChannelEC, "ch", &AlarmClockSystem, yShowSignals, yChToEnvDest, &ChFromEnv);
// The parent is the system and not the block, since the channel runs between the block and the
// environment.
constinit xChannelIdNode ChFromEnv =
    yMakeChannel(xChannelEC, "ch", &AlarmClockSystem, yButtonSignals, yChFromEnvDest, &ChToEnv);

namespace {

struct yProcessEntry {
    xPrsIdNode *process;
    xSignalIdNode *startUp;
    // Registers the states, timers and variables of the process; called once its node is in the
    // tree.
    void (*registerLocals)();
};

// The order here is the order in which the processes are registered and their first instances
// created, from Buttons to Display.
const yProcessEntry yProcesses[] = {
    {&ButtonsProcess, &ButtonsStartUp, ButtonsRegisterLocals},
    {&MemoryProcess, &MemoryStartUp, MemoryRegisterLocals},
    {&ControlProcess, &ControlStartUp, ControlRegisterLocals},
    {&DisplayProcess, &DisplayStartUp, DisplayRegisterLocals},
};

// Both directions of each pair are listed because the registration loop does not follow the
// reverse pointers. A direction left out would stay outside the symbol table.
xChannelIdNode *const yRoutesAndChannels[] = {
    &UToB_ToButtons, &UToB_ToCh, &BToM_ToMemory, &BToM_ToButtons,
    &BToC_ToControl, &BToC_ToButtons, &MToAndFromC_ToMemory, &MToAndFromC_ToControl,
    &MToD_ToDisplay, &MToD_ToMemory, &CToD_ToDisplay, &CToD_ToControl,
    &DToU_ToCh, &DToU_ToDisplay, &ChToEnv, &ChFromEnv,
};

} // namespace

// Registers parents before children: the system, the block, the processes with their contents,
// then routes, channels and signals. Routes may already refer to signals that are registered after
// them, because those references are addresses of static nodes.
void xInitGeneratedSystem()
{
    xModelBanner = "Program generated by Kodeweave 6.0.0 ";
    // The environment sends into the block over the second channel only.
    xEnvProcessNode->toRoutes = yEnvRoutes;

    xInsertIdNode(&AlarmClockSystem);
    xInsertIdNode(&AlarmBlock);
    for (const yProcessEntry &entry : yProcesses) {
        xInsertIdNode(entry.process);
        xInsertIdNode(entry.startUp);
        // One initial instance is recorded, matching the single instance created on the next line.
        entry.process->noOfInitialInst = 1;
        // The start-up signal is made with null PIds, as no process sends it. The instance is
        // created inside the loop, so the one of Buttons exists before the node of Memory is
        // registered.
        xCreateInstance(xGetSignal(entry.startUp, xNullPId, xNullPId), entry.process, 1);
        entry.registerLocals();
    }
    for (xChannelIdNode *node : yRoutesAndChannels)
        xInsertIdNode(node);
    for (const ySignalEntry &entry : ySignals) {
        xInsertIdNode(entry.signal);
        // Parameters directly follow their own signal. For displayTime the loop inserts nodes 0
        // and 1; for hourButton the count is 0 and the null array is not touched.
        for (int i = 0; i < entry.count; i++)
            xInsertIdNode(&entry.params[i]);
    }
}
