// The storage fuzz seeds and what the fuzzer found replay through the harness.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

#define LLVMFuzzerTestOneInput SdReadFuzzOneInput
#include "fuzz/sd_read_fuzz.cpp"
#undef LLVMFuzzerTestOneInput

namespace {

TEST(StorageCorpus, SeedsReplay) {
    std::string dir = std::string(IRU_SOURCE_DIR) + "/tests/msc/corpus/sd_read_fuzz/";
    DIR *d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr);
    int files = 0;
    while (dirent *e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(dir + e->d_name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string s = bytes.str();
        SCOPED_TRACE(e->d_name);
        EXPECT_EQ(SdReadFuzzOneInput(reinterpret_cast<const uint8_t *>(s.data()), s.size()), 0);
        // Each seed opens: they are whole files of the writer.
        char *name = nullptr;
        int type, version;
        SDFile *file = nullptr;
        EXPECT_EQ(SDOpenMemory(s.data(), s.size(), kSDReadMode, &name, &type, &file, &version), 0);
        free(name);
        SDClose(file);
        ++files;
    }
    closedir(d);
    EXPECT_GT(files, 0);
}

} // namespace
