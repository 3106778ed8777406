// The fuzz seeds (and any finding kept beside them) replayed: each parses
// in both modes, prints, reparses its print to the same text and is freed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/testgen/conf_fixture.h"

using namespace conftest;

namespace {

TEST(ConfCorpus, SeedsParsePrintAndReparse)
{
    std::string dir = std::string(IRU_SOURCE_DIR) + "/tests/testgen/corpus/conf_parse_fuzz";
    int seeds = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (int fromFile = 0; fromFile < 2; fromFile++) {
            parse(text.str(), fromFile);
            std::string first = printed();
            xClearConfiguration();
            parse(first + "End", fromFile);
            EXPECT_EQ(printed(), first) << entry.path();
            xClearConfiguration();
        }
        seeds++;
    }
    EXPECT_GE(seeds, 20);
}

}  // namespace
