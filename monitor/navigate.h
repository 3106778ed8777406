// Command bodies that move through the behaviour tree, look into the current
// system state and choose the examination scope.
#pragma once

// Tree movement, paths, the root, traces and observers.
void xCmdTop();
void xCmdBottom();
void xCmdFirst();
void xCmdDown();
void xCmdUp();
void xCmdRight();
void xCmdLeft();
void xCmdExamineState();
void xCmdRandomDown();
void xCmdContinueUntilBranch();
void xCmdContinueUpUntilBranch();
void xCmdNext();
void xCmdListNext();
void xCmdShowNavigator();
void xCmdPrintPath();
void xCmdGotoPath();
void xCmdDefineRoot();
void xCmdPrintTrace();
void xCmdDefineObserver();
void xCmdClearObserver();
void xCmdListObservers();
void xListObservers();

// Examination of the current system state.
void xCmdListReadyQueue();
void xCmdListProcess();
void xCmdListInputPort();
void xCmdListTimer();
void xCmdExaminePId();
void xCmdExamineSignalInstance();
void xCmdExamineTimerInstance();
void xCmdExamineVariable();
void xCmdListChannelQueue();
void xCmdExamineChannelSignal();
void xCmdAssignValue();

// The scope.
void xCmdScope();
void xCmdScopeDown();
void xCmdScopeUp();
void xCmdSetScope();
void xCmdStack();
