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

namespace {

const char *const kSetTime =
    "msc SetTime;\nenv_0 : instancehead;\nButtons_1 : instancehead Buttons;\nControl_3 : instancehead Control;\n"
    "Display_4 : instancehead Display;\nenv_0 : out setTimeButton,1 to Buttons_1;\n"
    "Buttons_1 : in setTimeButton,1 from env_0;\nButtons_1 : out setTime,2 to Control_3;\n"
    "Control_3 : in setTime,2 from Buttons_1;\nControl_3 : out displayTime,3(0, 0) to Display_4;\n"
    "Display_4 : in displayTime,3(0, 0) from Control_3;\nDisplay_4 : out showTime,4(0, 0) to env_0;\n"
    "env_0 : in showTime,4(0, 0) from Display_4;\nendmsc;\n";

const std::string kTop =
    "msc Top;\nexpr L1;\nL1: SetTime seq (L2);\nL2: condition idle seq (L3 alt L4);\n"
    "L3: (SetTime alt empty) seq (L5);\nL4: empty seq (L5);\nL5: connect seq (L6);\nL6: end;\nendmsc;\n";

void put(const std::string &name, const std::string &bytes) { std::ofstream(name, std::ios::binary) << bytes; }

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
    xMSCInitModule();
    put("SetTime.mpr", kSetTime);
    put("top.mpr", kTop);
    put("flow.sdt", HmscFileBytes(FlowShape()));
    std::string flow = HmscFileBytes(FlowShape());
    put("cut.sdt", flow.substr(0, flow.size() / 2));
    put("gate.mpr", kTop.substr(0, 30) + "L9: gate;\nendmsc;\n");
    put("nosuch_ref.mpr", "msc T;\nexpr L1;\nL1: Nosuch seq (L2);\nL2: end;\nendmsc;\n");
    put("self.mpr", "msc Self; expr L1; L1: Self seq (L2); L2: end; endmsc;\n");
    put("badref.mpr", "msc T;\nexpr L1;\nL1: SetTime seq (L9);\nL2: end;\nendmsc;\n");
    put("hello.mpr", "hello world\n");
    put("broken.mpr", std::string(kSetTime).substr(0, 200));
    put("unknown.mpr", "msc U;\nFoo_1 : instancehead Foo;\nendmsc;\n");
    put("late.mpr", kTop.substr(0, kTop.find("L6")) + "L6: Nosuch seq (L7);\nL7: end;\nendmsc;\n");
    mkdir("adir", 0700);
    int64_t blocks = xOutstandingKernelBlocks();
    testing::internal::CaptureStdout();
    for (int round = 0; round < 3; round++)
        for (const char *file : {"SetTime.mpr", "top.mpr", "flow.sdt"}) {
            const char *message = nullptr;
            EXPECT_EQ(xMSCLoadForVerification(file, &message), 1) << file << ": " << (message ? message : "");
            EXPECT_NE(xLoadedMsc, nullptr);
            xMSCRelease();
            xClearCheckConditions();
            expectNothingLoaded(blocks, file);
        }
    for (const char *file : {"cut.sdt", "gate.mpr", "nosuch_ref.mpr", "self.mpr", "badref.mpr", "hello.mpr",
                             "broken.mpr", "unknown.mpr", "late.mpr", "adir", "nosuch.mpr"}) {
        const char *message = nullptr;
        EXPECT_EQ(xMSCLoadForVerification(file, &message), 0) << file;
        expectNothingLoaded(blocks, file);
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace
