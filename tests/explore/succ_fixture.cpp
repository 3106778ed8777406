/*
 * Starts the alarm clock in a directory of its own, enumerates the successors of a state and reads
 * or frees what comes out. sgStart has to run before any state is enumerated, because it sets up
 * the tree root and the current state. Enumeration goes through sgAll, which gathers the pointers
 * and globals of each step into an SgStep; sgOnly and, through it, sgAfterStarts build on that.
 * The caller owns the steps until sgFree or sgFreeStep releases them, while sgInstance and
 * sgSelected return pointers into the state that are valid only as long as it lives.
 */
#include "succ_fixture.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "explore/reports.h"
#include "explore/rootstate.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/reports.h"
#include "model/nodes.h"
#include "monitor/startup.h"
#include "monitor/trace_events.h"

void sgStart()
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char dir[] = "/tmp/iru_succXXXXXX";
    // A fatal check returns from this function only; the calling test goes on.
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    static char program[] = "irurizove";
    static char option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    testing::internal::CaptureStdout();
    xKernelInit(2, argv);
    testing::internal::GetCapturedStdout();
    // The copy can be made only after xKernelInit has built the root state.
    xTreeRoot->state = xCopyRootState();
    xCurrentSystemState = xTreeRoot->state;
}

std::vector<SgStep> sgAll(SystemState *state, ReportRecord ***deadReports)
{
    std::vector<SgStep> steps;
    SuccessorIterator *it = nullptr;
    SgStep step{};
    step.state = xFirstSuccessor(state, &it, &step.events, &step.reports, &step.mscLines);
    // No successor at all: the events are dropped, and the reports go to the caller if asked for,
    // otherwise they are freed here.
    if (!step.state) {
        EXPECT_EQ(it, nullptr);
        xFreeTraceEvents(&step.events);
        if (deadReports)
            *deadReports = step.reports;
        else
            sgFreeReports(&step.reports);
        return steps;
    }
    while (step.state) {
        // These globals describe the step just made, so they are copied before the next call makes
        // another.
        step.reports = xPendingReports;
        step.self = xTransitionSelf;
        step.progress = xTransitionProgress;
        step.worst = xWorstReportAction;
        steps.push_back(step);
        // The vector now holds the pointers; starting from an empty step keeps the next call from
        // being handed the same ones.
        step = SgStep{};
        step.state = xNextSuccessor(state, &it, &step.events, &step.reports, &step.mscLines);
    }
    EXPECT_EQ(it, nullptr);
    EXPECT_EQ(step.reports, nullptr);
    return steps;
}

// The size check is not fatal, so the function still returns: the first step with the surplus
// freed, or an all-null step when there was none.
SgStep sgOnly(SystemState *state)
{
    std::vector<SgStep> steps = sgAll(state);
    EXPECT_EQ(steps.size(), 1u);
    SgStep only = steps.empty() ? SgStep{} : steps[0];
    for (size_t i = 1; i < steps.size(); i++)
        sgFreeStep(steps[i]);
    return only;
}

void sgFreeReports(ReportRecord ***reports)
{
    xListFreeAll(xAsList(reports), [](void **slot) { xFreeReport(reinterpret_cast<ReportRecord **>(slot)); });
    *reports = nullptr;
}

void sgFreeStep(SgStep &step)
{
    xFreeTraceEvents(&step.events);
    sgFreeReports(&step.reports);
    xListFreeAll(xAsList(&step.mscLines), [](void **slot) { xFreeString(reinterpret_cast<char **>(slot)); });
    // The global must not keep pointing at a state that is about to be freed.
    if (step.state == xCurrentSystemState)
        xCurrentSystemState = nullptr;
    xFreeSystemState(step.state);
    step.state = nullptr;
}

void sgFree(std::vector<SgStep> &steps)
{
    for (SgStep &step : steps)
        sgFreeStep(step);
    steps.clear();
}

SystemState *sgIdleState() { return sgAfterStarts(4); }

SystemState *sgAfterStarts(int starts)
{
    SystemState *state = xTreeRoot->state;
    // Follows the last state made here, so each intermediate state is freed once its successor
    // exists. The root belongs to the tree and is never freed; with starts at 0 it is returned
    // itself, and the caller must not free it.
    SystemState *owned = nullptr;
    for (int i = 0; i < starts; i++) {
        SgStep step = sgOnly(state);
        xFreeTraceEvents(&step.events);
        sgFreeReports(&step.reports);
        if (owned)
            xFreeSystemState(owned);
        owned = state = step.state;
    }
    return state;
}

std::string sgFirstText(TraceEvent **events)
{
    return events && events[0] && events[0]->text ? events[0]->text : "";
}

std::vector<std::string> sgReportTexts(ReportRecord **reports)
{
    std::vector<std::string> texts;
    for (int i = 0; reports && reports[i]; i++)
        texts.push_back(reports[i]->text);
    return texts;
}

std::vector<PId> sgReady(SystemState *state)
{
    std::vector<PId> ready;
    // The list ends at a zero PId; a null list counts as empty.
    for (PId *p = state->readyList; p && *p; p++)
        ready.push_back(*p);
    return ready;
}

ProcessInstance *sgInstance(SystemState *state, xPrsIdNode *process)
{
    // Slot 0 is skipped, and the first instance of the process wins if there are several.
    for (int i = 1; i < xInstanceCount(state); i++)
        if (state->instances[i]->processNode == process)
            return state->instances[i];
    return nullptr;
}

IdNode *sgSelected(SystemState *state, xPrsIdNode *process)
{
    ProcessInstance *instance = sgInstance(state, process);
    return instance && instance->signal ? instance->signal->signalNode : nullptr;
}

// The order matters: tests match offers to buttons by position.
std::vector<xSignalIdNode *> sgButtons()
{
    return {&Sig_hourButton,     &Sig_mintueButton,    &Sig_intensityButton,  &Sig_alarmOnButton,
            &Sig_setTimeButton,  &Sig_setAlarmButton,  &Sig_alarmTypeButton,  &Sig_snoozeButton};
}

TreePath sgPath(const std::vector<int> &numbers)
{
    TreePath path = nullptr;
    // The number itself is stored in the pointer slot. A 0 would read as the end of the list in
    // sgNumbers, so entries start at 1; no numbers give a null path.
    for (int n : numbers)
        xListAppend(&path, reinterpret_cast<void *>(static_cast<intptr_t>(n)));
    return path;
}

std::vector<int> sgNumbers(TreePath path)
{
    std::vector<int> numbers;
    for (int i = 0; path && path[i]; i++)
        numbers.push_back(static_cast<int>(reinterpret_cast<intptr_t>(path[i])));
    return numbers;
}

SgReportPaths sgReportPaths()
{
    SgReportPaths all;
    // A null argument asks for the first report. Two reports with paths of 3 and 5 entries give
    // reports 2 and entries 8.
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) {
        all.reports++;
        all.entries += xListLength(r->path);
    }
    return all;
}

std::string sgReadFile(const char *name)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
