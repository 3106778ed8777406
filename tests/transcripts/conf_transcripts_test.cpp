// The Casewright configuration commands through the real program, typed and
// from the start-up command file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/childprocess.h"

namespace {

const std::string kGreeting = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n";
const std::string kPrompt = "\nCommand : ";
const std::string kLoaded = "\nCasewright configuration is loaded.\n";
const std::string kNone = "No Casewright configuration defined.\n";
const std::string kItem1 = "Define-Casewright-Configuration TRANSLATE showTime CONSTRAINT NAME \"Show\" + $1 END End\n";
const std::string kItem1Text = "TRANSLATE \"showTime\"\n  CONSTRAINT NAME   \"Show\" + $1\nEND\n\n";

// The output after the greeting, with each command's text ending at a prompt.
std::string session(const std::vector<std::string> &outputs)
{
    std::string out = kGreeting + kPrompt;
    for (const std::string &o : outputs) out += o + kPrompt;
    return out;
}

ChildRun program(const std::string &input, std::vector<ChildFile> files = {})
{
    ChildRun run;
    run.args = {"-nokrv"};
    run.input = input;
    run.files = std::move(files);
    return run;
}

TEST(ConfTranscript, DefinePrintSaveClear)
{
    ChildResult r = runChild(program(kItem1 +
                                     "Print-Casewright-Configuration\n"
                                     "Save-Casewright-Configuration conf\n"
                                     "Save-Casewright-Configuration stdout\n"
                                     "Clear-Casewright-Configuration\n"
                                     "Clear-Casewright-Configuration\n"
                                     "Print-Casewright-Configuration\n"
                                     "Save-Casewright-Configuration x\n"));
    EXPECT_EQ(r.out, session({kLoaded, kItem1Text, "Casewright configuration is saved in file 'conf.com'.\n",
                              "Define-Casewright-Configuration\n\n" + kItem1Text +
                                  "\nEnd\nCasewright configuration is saved in file 'stdout'.\n",
                              "Casewright configuration is cleared.\n", kNone, kNone, kNone}));
}

TEST(ConfTranscript, SecondDefineAsks)
{
    ChildResult r = runChild(program(kItem1 +
                                     "Define-Casewright-Configuration maybe\n"
                                     "Define-Casewright-Configuration Add ASP-TYPES \"a\" END End\n"
                                     "Print-Casewright-Configuration\n"
                                     "Define-Casewright-Configuration Clear End\n"
                                     "Print-Casewright-Configuration\n"
                                     "Define-Casewright-Configuration\nClear\nPDU-TYPES \"p\" END End\n"
                                     "Print-Casewright-Configuration\n"));
    EXPECT_EQ(r.out, session({kLoaded, "Invalid parameter value.\n", kLoaded,
                              kItem1Text + "ASP-TYPES\n  \"a\"\nEND\n\n",
                              "Existing Casewright configuration is cleared.\n" + kLoaded, "",
                              "Casewright configuration already defined : Existing Casewright configuration is "
                              "cleared.\nConfiguration : " + kLoaded,
                              "PDU-TYPES\n  \"p\"\nEND\n\n"}));
}

TEST(ConfTranscript, AbortDropsTheRestOfTheLine)
{
    ChildResult r = runChild(program("Define-Casewright-Configuration FOO END Print-Casewright-Configuration\n"
                                     "Print-Casewright-Configuration\n"));
    EXPECT_EQ(r.out, session({"\nError:\n  syntax error\n\nError:\n  Syntax error. The configuration is aborted.\n",
                              ""}));
}

TEST(ConfTranscript, CommandFileCollectsMessagesAndClearsWithoutAsking)
{
    ChildResult r = runChild(program("Print-Casewright-Configuration\n",
                                     {{"valinit.com",
                                       "Define-Casewright-Configuration ASP-TYPES \"x\" END End\n"
                                       "Define-Casewright-Configuration\nTRANSLATE Foo END\n"
                                       "ASP-TYPES \"a\" END\nEnd\n"}}));
    // The start-up file is silent; what it defined is printed afterwards.
    EXPECT_EQ(r.out, kGreeting + kPrompt + "ASP-TYPES\n  \"a\"\nEND\n\n" + kPrompt);
}

TEST(ConfTranscript, SavedFileReloadsUnchanged)
{
    ChildResult first = runChild(program(
        "Define-Casewright-Configuration\n"
        "TRANSLATE \"show*\" IF $1 == \"[0-9]\" THEN CONSTRAINT NAME \"S\\\\*\" + f($1) PARS $1 END END\n"
        "FUNCTION f TRUE : \"F\" END End\n"
        "Save-Casewright-Configuration stdout\n"));
    std::string out = first.out;
    size_t from = out.find("Define-Casewright-Configuration\n\n");
    size_t to = out.find("\nEnd\n", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string saved = out.substr(from, to + 5 - from);
    ChildResult second = runChild(program("Save-Casewright-Configuration stdout\n", {{"valinit.com", saved}}));
    EXPECT_NE(second.out.find(saved), std::string::npos) << second.out;
}

}  // namespace
