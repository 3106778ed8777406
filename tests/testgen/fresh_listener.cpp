// The generator's lists and options belong to the process: every test of
// this program starts from the state a fresh start would give it.
#include <gtest/gtest.h>

#include "testgen/conf.h"
#include "testgen/constraints.h"
#include "testgen/generate.h"
#include "testgen/options.h"
#include "testgen/testgen.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"
#include "testgen/ttcn_internal.h"

namespace {

class FreshGenerator : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override
    {
        xStopTestGeneration();
        xClearTestCaseList();
        xClearUnusedConstraints();
        xClearConfiguration();
        xClearTimerDcls();
        xClearShownWarnings();
        xResetSuiteParameterCounters();
        xDefaultCasewrightOptions();
    }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshGenerator);
    return true;
}();

}  // namespace
