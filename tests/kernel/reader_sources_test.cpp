// The value reader by command source: prompts at the console, none in a
// command file (which reads on into its next line), an end to a remote
// request's input, ";" as the end of a command's parameters, and borrowed
// texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "kernel/predefined.h"
#include "monitor/scanner.h"
#include "tests/kernel/reader_input.h"
#include "tests/kernel/values_sorts.h"
#include "tests/support/forkrun.h"

namespace {

TEST(ReaderSources, ConsolePromptsOnceAndHelpsOnQuestionMark)
{
    ForkResult r = RunInChild(
        [] {
            rd::Input("\n", xConsoleCS);
            rd::Value v(&xIntegerTypeInfo);
            int ok = xReadValueTop(v.p, &xIntegerTypeInfo);
            std::string out = rd::Output();
            xCaptureOutputOff();
            std::printf("%d %d [%s]", ok, v.as<int32_t>(), out.c_str());
        },
        "?\n42\n");
    EXPECT_EQ(r.out, "1 42 [ (integer) :  (integer) : ]");
}

TEST(ReaderSources, ConsoleElementPromptThenValue)
{
    ForkResult r = RunInChild(
        [] {
            rd::Input("(. 1\n", xConsoleCS);
            rd::Value v(&vt::OptStruct);
            int ok = xReadValueTop(v.p, &vt::OptStruct);
            std::string out = rd::Output();
            xCaptureOutputOff();
            std::printf("%d %d %d [%s]", ok, v.as<vt::Opt>().b, v.as<vt::Opt>().c, out.c_str());
        },
        "5, 6 .)\n");
    EXPECT_EQ(r.out, "1 5 6 [ b (Integer) : ]");
}

TEST(ReaderSources, CommandFileReadsOnIntoItsNextLineWithoutPrompt)
{
    rd::Input("\n");
    FILE *file = std::tmpfile();
    std::fputs("7\n", file);
    std::rewind(file);
    ASSERT_EQ(xPushIncludeFile(file), 1);
    rd::Value v(&xIntegerTypeInfo);
    EXPECT_TRUE(xReadValueTop(v.p, &xIntegerTypeInfo));
    EXPECT_EQ(v.as<int32_t>(), 7);
    EXPECT_EQ(rd::Output().find("(integer)"), std::string::npos) << rd::Output();
}

struct RemoteCase {
    const char *name;
    SortTypeInfo *type;
    const char *line;
    int result;
    const char *output;
};

class ReaderRemote : public ::testing::TestWithParam<RemoteCase> {};

// Every further line of a remote request is empty: the reader must end.
TEST_P(ReaderRemote, MissingAnswerEndsTheRead)
{
    const RemoteCase &c = GetParam();
    ForkResult r = RunInChild([&] {
        alarm(5);
        rd::Input(c.line, xRemoteCS);
        rd::Value v(c.type);
        int ok = xReadValueTop(v.p, c.type);
        std::string out = rd::Output();
        xCaptureOutputOff();
        std::printf("%d[%s]", ok, out.c_str());
    });
    EXPECT_EQ(r.status, 0) << "the read did not end";
    EXPECT_EQ(r.out, std::to_string(c.result) + "[" + c.output + "]");
}

INSTANTIATE_TEST_SUITE_P(Table, ReaderRemote, ::testing::Values(
    RemoteCase{"Integer", &xIntegerTypeInfo, "\n", 0, " (integer) : Illegal Integer value\n"},
    RemoteCase{"Enum", &vt::Colour, "\n", 0, " (Colour) : "},
    RemoteCase{"EnumAfterHelp", &vt::Colour, "?\n", 0, "red green blue : red green blue : "},
    RemoteCase{"NamedStruct", &vt::OptStruct, "{\n", 0, "Component : "},
    RemoteCase{"Choice", &vt::IntStrChoice, "\n", 0, "Present (Chopresent) : "},
    RemoteCase{"EmptyType", &vt::Empty, "(.\n", 0, "Illegal EmptyType value\n"},
    RemoteCase{"GArray", &vt::IntGArray, "(:\n", 0, " othersothers expected\n"},
    RemoteCase{"ListEndsAtTheEnd", &vt::IntString, "(. 1\n", 1, " (IntString) : "}),
    [](const ::testing::TestParamInfo<RemoteCase> &info) { return std::string(info.param.name); });

TEST(ReaderSources, SemicolonEndsTheValueAndStaysInTheLine)
{
    rd::Value v(&xIntegerTypeInfo);
    EXPECT_FALSE(rd::Read(&xIntegerTypeInfo, v.p, "; Next\n"));
    EXPECT_EQ(rd::Output(), "Illegal Integer value\n");
    char text[xTokenTextSize];
    EXPECT_EQ(xScanToken(text, sizeof text), xxSemicolon);

    rd::Value list(&vt::IntString);
    EXPECT_TRUE(rd::Read(&vt::IntString, list.p, "(. 1, 2; Next\n"));
    EXPECT_EQ(list.as<xListValue>().length, 2);
    EXPECT_EQ(xScanToken(text, sizeof text), xxSemicolon);
}

TEST(ReaderSources, BorrowedTextFailsWhereItWouldPrompt)
{
    rd::Value v(&vt::Colour);
    rd::Borrow("\nred");
    EXPECT_FALSE(xReadValueTop(v.p, &vt::Colour));
    rd::EndBorrow();
    EXPECT_EQ(rd::Output(), "");
    rd::Value s(&vt::OptStruct);
    rd::Borrow("{ a 1\n");
    EXPECT_FALSE(xReadValueTop(s.p, &vt::OptStruct));
    rd::EndBorrow();
    EXPECT_EQ(s.as<vt::Opt>().a, 1);
}

TEST(ReaderSources, DoubleQuestionMarkShowsTheCurrentValue)
{
    rd::Value v(&vt::OptStruct);
    v.as<vt::Opt>().a = 9;
    EXPECT_TRUE(rd::Read(&vt::OptStruct, v.p, "(. ?? 4, 5, 6 .)\n"));
    EXPECT_EQ(rd::Output(), " (Integer) = 9 : ");
    EXPECT_EQ(v.as<vt::Opt>().a, 4);
}

}  // namespace
