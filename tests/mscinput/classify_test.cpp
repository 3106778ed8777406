#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "mscinput/classify.h"
#include "tests/support/hmsc_files.h"

namespace {

int Kind(const std::string &text) { return xClassifyMscText(text.data(), text.size()); }

TEST(Classification, TextsByTheirHeader)
{
    struct {
        const char *text;
        int kind;
    } cases[] = {
        {"msc H; expr L1; L1: end; endmsc;", 102},
        {"MSC H;\n  EXPR L1;", 102},
        {"msc M; inst a; endmsc;", 101},
        {"mscfoo; expr x", 102},   // keywords match as prefixes
        {"/*c*/ msc H comment 'x'; /*d*/ expr", 102},
        {"/*c*/ msc H comment 'x'; /*d*/ /*e*/ expr", 101},
        {"/*a*/ /*b*/ msc H; expr", 102},
        {"msc H comment 'x' expr", 101},
        {"msc H; ex", 102},        // the text ends inside the keyword
        {"msc H", 101},
        {"/* x */", 101},
        {"/* never closed", 101},
        {"hello", 0},
        {"", 0},
        {"KRV SEQUENCE DIAGRAM LOG\nmsc M; expr", 100},
        {"krv sequence diagram log", 100},
    };
    for (auto &c : cases)
        EXPECT_EQ(Kind(c.text), c.kind) << c.text;
}

TEST(Classification, OnlyTheFirst1023BytesCount)
{
    const std::string log = "KRV SEQUENCE DIAGRAM LOG";
    EXPECT_EQ(Kind(std::string(999, ' ') + log), 100);
    EXPECT_EQ(Kind(std::string(1000, ' ') + log), 0);
    EXPECT_EQ(Kind(std::string(1000, 'x') + log + "msc"), 0);
    EXPECT_EQ(Kind("msc M; inst a;" + std::string(1000, ' ') + log), 101);
}

TEST(Classification, FilesByContents)
{
    ScratchDir dir;
    HmscFileShape other = FlowShape();
    other.type = 5;
    HmscFileShape text = FlowShape();
    text.text = true;
    text.type = 16;
    struct {
        std::string name, bytes;
        int kind;
    } cases[] = {
        {"flow.sdt", HmscFileBytes(FlowShape()), 39},
        {"g.sdt", HmscFileBytes(text), 16},
        {"o.sdt", HmscFileBytes(other), 5},
        {"top.mpr", "msc Top;\nexpr L1;\nL1: end;\nendmsc;\n", 102},
        {"SetTime.mpr", "msc SetTime;\nenv_0 : instancehead;\nendmsc;\n", 101},
        {"hello", "hello world\n", 0},
        {"log", "KRV SEQUENCE DIAGRAM LOG\nmsc M;\n", 100},
        // Long enough to be read as a storage header, without "KRV2".
        {"long.mpr", "msc M;" + std::string(400, ' '), 101},
    };
    for (auto &c : cases) {
        int kind = -2;
        const char *message = "unset";
        EXPECT_EQ(xClassifyMscFile(dir.file(c.name, c.bytes).c_str(), &kind, &message), 1) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_STREQ(message, "unset") << c.name;
    }
}

TEST(Classification, FailuresSayWhy)
{
    ScratchDir dir;
    std::string empty = dir.file("empty.mpr", "");
    std::string cut = HmscFileBytes(FlowShape());
    cut.resize(300);   // the index is gone
    struct {
        std::string path, message;
    } cases[] = {
        {dir.path + "/nosuch.mpr", "No such file or directory"},
        {dir.path, "Is a directory"},
        {empty, "File is empty or cannot read file"},
        {dir.file("cut.sdt", cut), "Confusion in file - illegal block pointer"},
        {"", "No such file or directory"},
    };
    for (auto &c : cases) {
        int kind = 5;
        const char *message = nullptr;
        EXPECT_EQ(xClassifyMscFile(c.path.c_str(), &kind, &message), 0) << c.path;
        EXPECT_EQ(message ? message : "(none)", c.message) << c.path;
    }
    if (geteuid() != 0) {
        std::string closed = dir.file("closed.mpr", "msc M;");
        chmod(closed.c_str(), 0);
        int kind;
        const char *message = nullptr;
        EXPECT_EQ(xClassifyMscFile(closed.c_str(), &kind, &message), 0);
        EXPECT_STREQ(message, "Permission denied");
    }
}

TEST(Classification, StorageErrorTexts)
{
    const char *message = "unset";
    EXPECT_EQ(xDiagramErrorText(0, &message), 1);
    EXPECT_STREQ(message, "unset");
    EXPECT_EQ(xDiagramErrorText(2123, &message), 0);
    EXPECT_STREQ(message, "No SDL object");
    EXPECT_EQ(xDiagramErrorText(4711, &message), 0);
    EXPECT_STREQ(message, "No explanation available for error code 4711");
}

}  // namespace
