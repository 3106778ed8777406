// The input symbol and the step after it in one call: whatever the run mode,
// the step's end conditions and the executing instance, it leaves what the
// input's hook, the taking of Sender and the step of the next symbol leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "kernel/coverage.h"
#include "kernel/lists.h"
#include "kernel/options.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/step.h"
#include "model/nodes.h"
#include "mscinput/msc.h"

namespace {

constexpr PId kButtons = 1;

// Everything the three calls may write.
struct After {
    int result;
    std::vector<int> counted;
    int32_t newCoverage;
    int32_t restartSymbol;
    int32_t inTransition;
    PId sender;
    std::string previousRef, currentRef;
    int32_t symbolCount;
    int32_t breakFlag;
    std::vector<std::string> reports;
};

bool operator==(const After &a, const After &b)
{
    return a.result == b.result && a.counted == b.counted && a.newCoverage == b.newCoverage &&
           a.restartSymbol == b.restartSymbol && a.inTransition == b.inTransition && a.sender == b.sender &&
           a.previousRef == b.previousRef && a.currentRef == b.currentRef && a.symbolCount == b.symbolCount &&
           a.breakFlag == b.breakFlag && a.reports == b.reports;
}

std::ostream &operator<<(std::ostream &out, const After &a)
{
    out << "result " << a.result << " counted";
    for (int s : a.counted) out << " " << s;
    out << " new " << a.newCoverage << " restart " << a.restartSymbol << " in " << a.inTransition << " sender "
        << a.sender << " refs '" << a.previousRef << "' '" << a.currentRef << "' count " << a.symbolCount
        << " break " << a.breakFlag << " reports " << a.reports.size();
    return out;
}

struct Case {
    const char *name;
    std::function<void()> set;   // the condition, set before either run
    bool otherExecuting;         // another instance is the executing one
};

class ModelInputStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        yStartModel();
        idle = yIdleState();
    }
    void TearDown() override
    {
        xRunMode = savedRunMode;
        xMaxTransitionLength = savedMaxLength;
        xBreakTransition = 0;
        xMscActive = 0;
        xMscSearchMode = 0;
        yFreeStates();
    }

    // One run from Buttons idle with hourButton selected, from the same
    // globals each time: input symbol 1, then output symbol 10.
    After run(const Case &c, const std::function<int(ProcessInstance *)> &step)
    {
        SystemState *ready = yWithInput(idle, kButtons, &Sig_hourButton, xEnvPId);
        ProcessInstance *buttons = yInstance(ready, kButtons);
        buttons->sender = xNullPId;
        xExecutingInstance = c.otherExecuting ? yInstance(ready, 3) : buttons;
        xTransitionSymbolCount = 0;
        xBreakTransition = 0;
        xNewCoverageCount = 0;
        // Both runs count from zero, so that each counts its symbols as new.
        for (xPrsIdNode *process : {&ButtonsProcess, &ControlProcess})
            for (int32_t i = 0; i <= process->noOfSymbols; i++) process->coverageArray[i] = 0;
        xListFreeAll(xAsList(&xPendingReports),
                     [](void **slot) { xFreeReport(reinterpret_cast<ReportRecord **>(slot)); });
        xPendingReports = nullptr;
        xCurrentSymbolRef = "before";
        xPreviousSymbolRef = "";
        c.set();
        std::vector<int32_t> before = yCoverage(&ButtonsProcess);
        After a;
        a.result = step(buttons);
        a.counted = yCounted(before, yCoverage(&ButtonsProcess));
        a.newCoverage = xNewCoverageCount;
        a.restartSymbol = buttons->restartSymbol;
        a.inTransition = buttons->inTransition;
        a.sender = buttons->sender;
        a.previousRef = xPreviousSymbolRef;
        a.currentRef = xCurrentSymbolRef;
        a.symbolCount = xTransitionSymbolCount;
        a.breakFlag = xBreakTransition;
        a.reports = yReports();
        return a;
    }

    SystemState *idle = nullptr;
    int32_t savedRunMode = xRunMode;
    int32_t savedMaxLength = xMaxTransitionLength;
};

TEST_F(ModelInputStep, LeavesWhatTheThreeCallsLeave)
{
    const Case cases[] = {
        {"plain", [] { xRunMode = 3; }, false},
        {"MSC trace", [] { xRunMode = 0; }, false},
        {"another instance executing", [] { xRunMode = 3; }, true},
        {"break flag set", [] { xRunMode = 3; xBreakTransition = 1; }, false},
        {"MSC verified: the output ends the step", [] { xRunMode = 3; xMscActive = 1; xMscSearchMode = 1; }, false},
        {"maximum length reached", [] { xRunMode = 3; xMaxTransitionLength = 0; }, false},
    };
    for (const Case &c : cases) {
        After three = run(c, [](ProcessInstance *buttons) {
            xSymbolHook(1);
            if (buttons->signal) buttons->sender = buttons->signal->sender;
            return xTransitionStep(buttons, 10);
        });
        xMaxTransitionLength = savedMaxLength;
        xMscActive = 0;
        xMscSearchMode = 0;
        After one = run(c, [](ProcessInstance *buttons) { return xInputStep(buttons, 1, 10); });
        xMaxTransitionLength = savedMaxLength;
        xMscActive = 0;
        xMscSearchMode = 0;
        EXPECT_EQ(one, three) << c.name;
        // The input counts where the executing instance runs.
        std::vector<int> counted = c.otherExecuting ? std::vector<int>{10} : std::vector<int>{1, 10};
        EXPECT_EQ(one.counted, counted) << c.name;
        EXPECT_EQ(one.sender, xEnvPId) << c.name;
    }
}

}  // namespace
