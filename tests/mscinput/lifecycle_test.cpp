// Loads and unloads in one process, on the alarm clock: good files many
// times, then every bad one; each leaves nothing loaded and no block taken.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "kernel/alloc.h"
#include "kernel/msc_upcalls.h"
#include "mscinput/msc.h"
#include "mscinput/records.h"
#include "tests/support/hmsc_files.h"
#include "tests/support/model_start.h"
#include "tests/support/msc_texts.h"

namespace {

// Binary mode keeps the bytes of the .sdt files as they are, and the temporary stream closes the
// file before anything loads it.
void put(const std::string &name, const std::string &bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// Checks the loaded MSC, the global instance table, the active flag and the allocator's count,
// because a load that stops halfway may have set some of these and not others.
void expectNothingLoaded(int64_t blocks, const std::string &file)
{
    EXPECT_EQ(xLoadedMsc, nullptr) << file;
    EXPECT_EQ(xListLength(xMscInstanceTable), 0) << file;
    EXPECT_EQ(xMscActive, 0) << file;
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks) << file;
}

TEST(MscLifeCycle, LoadsAndFailuresGiveEveryBlockBack)
{
    StartModelInScratchDir();
    xMSCInitModule();
    // A repeated call must do no harm to the loads that follow.
    xMSCInitModule();
    put("SetTime.mpr", kSetTimeMpr);
    put("top.mpr", kTopMpr);
    put("flow.sdt", HmscFileBytes(FlowShape()));
    std::string flow = HmscFileBytes(FlowShape());
    put("cut.sdt", flow.substr(0, flow.size() / 2));
    put("gate.mpr", kTopMpr.substr(0, 30) + "L9: gate;\nendmsc;\n");
    put("nosuch_ref.mpr", "msc T;\nexpr L1;\nL1: Nosuch seq (L2);\nL2: end;\nendmsc;\n");
    put("self.mpr", "msc Self; expr L1; L1: Self seq (L2); L2: end; endmsc;\n");
    // L9 is not defined. The text reader accepts such a successor and leaves the line without a
    // target, so it is the load that has to refuse it.
    put("badref.mpr", "msc T;\nexpr L1;\nL1: SetTime seq (L9);\nL2: end;\nendmsc;\n");
    put("hello.mpr", "hello world\n");
    put("broken.mpr", std::string(kSetTimeMpr).substr(0, 200));
    put("unknown.mpr", "msc U;\nFoo_1 : instancehead Foo;\nendmsc;\n");
    put("late.mpr", kTopMpr.substr(0, kTopMpr.find("L6")) + "L6: Nosuch seq (L7);\nL7: end;\nendmsc;\n");
    mkdir("adir", 0700);
    // Taken after initialization and after the files are written, so that only loads can change
    // the count.
    int64_t blocks = xOutstandingKernelBlocks();
    testing::internal::CaptureStdout();
    // Three rounds show whether something kept from one load disturbs the next one or adds up over
    // time.
    for (int round = 0; round < 3; round++)
        for (const char *file : {"SetTime.mpr", "top.mpr", "flow.sdt"}) {
            const char *message = nullptr;
            EXPECT_EQ(xMSCLoadForVerification(file, &message), 1) << file << ": " << (message ? message : "");
            EXPECT_NE(xLoadedMsc, nullptr);
            xMSCRelease();
            // Check conditions are cleared by their own call, in addition to the release, before
            // the blocks are counted.
            xClearCheckConditions();
            expectNothingLoaded(blocks, file);
        }
    for (const char *file : {"cut.sdt", "gate.mpr", "nosuch_ref.mpr", "self.mpr", "badref.mpr", "hello.mpr",
                             "broken.mpr", "unknown.mpr", "late.mpr", "adir", "nosuch.mpr"}) {
        const char *message = nullptr;
        // No release follows here: a load that fails has to give back whatever it took before it
        // stopped.
        EXPECT_EQ(xMSCLoadForVerification(file, &message), 0) << file;
        expectNothingLoaded(blocks, file);
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace
