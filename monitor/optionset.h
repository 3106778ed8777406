// The option setting commands, and what follows every change of the options
// that shape the explored state space.
#pragma once

// The behaviour tree no longer matches the options: at the root it is
// dropped; elsewhere the user may keep the current state as the new root.
// The reports are cleared in every case.
void xStateSpaceOptionsChanged();

// Presets of priorities, transition mode and scheduling.
void xCmdSetSpecificationAll();
void xCmdSetSpecificationInternal();
void xCmdSetApplicationAll();
void xCmdSetApplicationInternal();

// Choice setters.
void xCmdDefineTransition();
void xCmdDefineScheduling();
void xCmdDefineSymbolTime();
void xCmdDefineTimerProgress();
void xCmdDefineSpontaneousTransitionProgress();
void xCmdDefineConditionCheck();
void xCmdDefineReportViewerAutopopup();
void xCmdDefineMscTraceAutopopup();

// Numeric setters.
void xCmdDefineMaxInputPortLength();
void xCmdDefineMaxTransitionLength();
void xCmdDefineMaxInstance();
void xCmdDefinePriorities();
void xCmdDefineTimerCheckLevel();

// Channel queues, report logs and the value writer's two switches.
void xCmdDefineChannelQueue();
void xCmdDefineReportLog();
void xCmdRefDerefValueNotation();
void xCmdDetailedExaVar();
