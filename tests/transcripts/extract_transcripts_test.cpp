// Signal definitions extracted from MSC files through the real program.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/childprocess.h"

namespace {

const std::string kPrompt = "\nCommand : ";

ChildRun extraction(const std::string &input)
{
    ChildRun run;
    run.args = {"-nokrv"};
    run.input = input;
    // An entry with true as its third member is a directory. The file a.mpr hides a semicolon in a
    // comment and splits a statement over two lines; c.msc has an extension that must be passed
    // over.
    run.files = {{"mscs", "", true},
                 {"none", "", true},
                 {"mscs/b.mpr", "env_0 : out hourButton,1 to Buttons_1;\n"},
                 {"mscs/a.mpr", "/* a comment; with a semicolon */ env_0 : out mintueButton,1\n to Buttons_1;\n"},
                 {"mscs/c.msc", ""},
                 // An instance whose name holds "ch" is no environment channel.
                 {"mscs/w.mpr", "Watch_1 : out hourButton,1 to Buttons_1;\n" + std::string(60000, 'x') + ";\n"}};
    return run;
}

}  // namespace

TEST(ExtractTranscript, DirectoriesChoicesAndNoNewDefinitions)
{
    // The "-" answers the question for a file name and selects all files, whereas given as the
    // directory it is invalid. The "zz" names no file in mscs.
    ChildResult r = runChild(extraction(
        "Extract-Signal-Definitions-From-MSC mscs\n-\nList-Signal-Definitions\n"
        "Extract-Signal-Definitions-From-MSC nosuch\nExtract-Signal-Definitions-From-MSC -\n"
        "Extract-Signal-Definitions-From-MSC none\nExtract-Signal-Definitions-From-MSC mscs/\nzz\n"));
    // Files are read in the order of their names, although b.mpr is created before a.mpr.
    EXPECT_NE(r.out.find("MSC file name : Extracting new signal definitions from file 'mscs/a.mpr'.\n"
                         "Extracting new signal definitions from file 'mscs/b.mpr'.\n"
                         "Extracting new signal definitions from file 'mscs/w.mpr'.\n" +
                         kPrompt + "hourButton\nmintueButton\n"),
              std::string::npos)
        << r.out;
    // Both signals found are already defined, so no definition command may appear.
    EXPECT_EQ(r.out.find("Define-Signal"), std::string::npos);
    EXPECT_NE(r.out.find(kPrompt + "Invalid directory.\n" + kPrompt + "Invalid directory.\n" + kPrompt +
                         "No MSCs with extension '.mpr' found in directory 'none/'.\n" + kPrompt +
                         "MSC file name : Invalid MSC name.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 0);
}
