// Replays the MSC editor reply harness's seeds: only a crash, a sanitizer
// report or a leak fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/msctrace_reply.cpp"

TEST(MscTraceReplyCorpus, EverySeedRunsClean)
{
    int count = 0;
    for (const auto &entry :
         std::filesystem::directory_iterator(IRU_SOURCE_DIR "/tests/comm/corpus/msctrace_reply")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        testing::internal::CaptureStdout();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        testing::internal::GetCapturedStdout();
        count++;
    }
    EXPECT_GT(count, 0);
}
