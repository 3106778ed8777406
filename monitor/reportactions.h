// The report-action option commands: what an exploration does after a
// report of a kind (continue, prune below the state, or abort).
#pragma once

void xCmdDefineReportContinue();
void xCmdDefineReportPrune();
void xCmdDefineReportAbort();
