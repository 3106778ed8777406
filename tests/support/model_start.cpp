/*
 * Starts the kernel inside the calling process from a new scratch directory, discards its start-up
 * output, and makes one copy of the root state both the tree root's and the current state.
 */
#include "tests/support/model_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "explore/rootstate.h"
#include "explore/tree.h"
#include "kernel/state_upcalls.h"
#include "monitor/startup.h"

void StartModelInScratchDir()
{
    char dir[] = "/tmp/iru_modelXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    testing::internal::CaptureStdout();
    xKernelInit(2, argv);
    testing::internal::GetCapturedStdout();
    xTreeRoot->state = xCopyRootState();
    xCurrentSystemState = xTreeRoot->state;
}
