// The alarm clock started as the program starts it, for the tests of
// successor generation and the behaviour tree, with helpers that enumerate
// successors and read states.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "explore/state.h"
#include "explore/successors.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/output.h"
#include "kernel/runtime.h"
#include "monitor/trace_events.h"

// The real start-up (xKernelInit with -nokrv) in a fresh temporary
// directory, then the tree root takes a copy of the root state as the
// command loop gives it.
void sgStart();

// One successor with what the step handed out.
struct SgStep {
    SystemState *state;
    TraceEvent **events;
    ReportRecord **reports;
    char **mscLines;
    PId self;
    int32_t progress;
    int32_t worst;
};

// Every successor of the state, in order; the deadlock reports (if any)
// land in *deadReports when given.
std::vector<SgStep> sgAll(SystemState *state, ReportRecord ***deadReports = nullptr);
// The only successor (the test fails when there are others).
SgStep sgOnly(SystemState *state);
// Frees what the steps handed out, states included.
void sgFree(std::vector<SgStep> &steps);
void sgFreeStep(SgStep &step);
void sgFreeReports(ReportRecord ***reports);

// The state after the four start transitions: every instance idle.
SystemState *sgIdleState();
// The state after the first `starts` start transitions, from the root.
SystemState *sgAfterStarts(int starts);

std::string sgFirstText(TraceEvent **events);
std::vector<std::string> sgReportTexts(ReportRecord **reports);
std::vector<PId> sgReady(SystemState *state);
ProcessInstance *sgInstance(SystemState *state, xPrsIdNode *process);
// The signal selected by the instance of a process, or null.
IdNode *sgSelected(SystemState *state, xPrsIdNode *process);

// The eight button signals in the order the environment offers them.
std::vector<xSignalIdNode *> sgButtons();

// Output written through the monitor while fn runs.
template <class F>
std::string sgOutput(F fn);

// A tree path from numbers, and back.
TreePath sgPath(const std::vector<int> &numbers);
std::vector<int> sgNumbers(TreePath path);

std::string sgReadFile(const char *name);

// The reports in the table and the entries of all their paths together.
struct SgReportPaths {
    int reports = 0, entries = 0;
};
SgReportPaths sgReportPaths();

#include <gtest/gtest.h>
template <class F>
std::string sgOutput(F fn)
{
    testing::internal::CaptureStdout();
    fn();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
