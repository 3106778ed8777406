// Replays the frame reader's fuzz seeds and findings: only a crash, a
// sanitizer report or a leak fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/sbframe.cpp"

TEST(FrameCorpus, EverySeedRunsClean)
{
    int count = 0;
    for (const auto &entry :
         std::filesystem::directory_iterator(IRU_SOURCE_DIR "/tests/comm/corpus/sbframe")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        count++;
    }
    EXPECT_GT(count, 0);
}
