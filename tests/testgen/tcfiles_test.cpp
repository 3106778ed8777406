/*
 * Checks test case files as a round trip: a tree from the fixture is saved to memory, parsed again
 * through load, and saved once more for comparison. Damaged texts, CR LF line ends and the seed
 * corpora take the same path, and a child run drives the commands that list, clear and store cases
 * and constraints. The in-process tests share the global test case list and the constraint table,
 * so a load must be followed by a clear before the next test relies on an empty list.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>

#include "tests/support/childprocess.h"
#include "testgen/tcfiles.h"
#include "tg_fixture.h"

namespace {

std::string saveAll() { return tgSavedCases(); }

// Parses text through an in-memory stream and returns the loader's own result; the printed
// messages go to out when it is given. The stream is opened for reading only, so the const_cast
// leads to no write into text.
int load(const std::string &text, std::string *out = nullptr)
{
    FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    int ok = 0;
    std::string printed = tgOutput([&] { ok = xLoadTestCases(f); });
    std::fclose(f);
    if (out) *out = printed;
    return ok;
}

// Follows the "loaded" message even when no constraint conflicts, and also when the text breaks
// off just after a usable test case.
const char *const kChecks = "\nConstraints are checked for naming conflicts...\n\n"
                            "\nConstraints with identical signal definitions are merged automatically...\n\n"
                            "\n... done.\n\n";

TEST(TestCaseFiles, SetTimeSavedExactlyAndLoadedBack)
{
    xInsertTestCase(tgSetTimeCase());
    std::string file = saveAll();
    EXPECT_EQ(file, tgSetTimeFile);
    EXPECT_EQ(file.size(), 234u);
    xClearTestCaseList();
    std::string out;
    EXPECT_EQ(load(file, &out), 1);
    EXPECT_EQ(out, std::string("\nTest case 'SetTime' loaded.\n") + kChecks);
    EXPECT_EQ(saveAll(), file);
    // The loaded constraints are in the table, used by the loaded events.
    ASSERT_NE(xFindConstraint("showTime"), nullptr);
    EXPECT_EQ(xConstraintUseCount(xFindConstraint("showTime")), 1);
    // Loading over the case that is still listed replaces it, so the list length stays 1 instead
    // of growing to 2.
    EXPECT_EQ(load(file, &out), 1);
    EXPECT_NE(out.find("\nWarning: A test case named 'SetTime' already exists in the test suite.\nIt is replaced!\n"),
              std::string::npos);
    EXPECT_EQ(xListLength(xTestCaseList), 1);
    xClearTestCaseList();
    // Clearing the cases drops the last uses of their constraints, and the constraints leave the
    // table with them.
    EXPECT_EQ(xFirstConstraint(), nullptr);
}

TEST(TestCaseFiles, BadFilesKeepOnlyWholeTestCases)
{
    std::string good = tgSetTimeFile;
    // Drops the final "0" and its newline. The load then returns 0, yet SetTime has been read far
    // enough to stay listed.
    std::string cut = good.substr(0, good.size() - 2);
    std::string kind = good;
    // Turns the event header 8 0 0 1 0 into 3 0 0 1 0, a kind the reader refuses.
    kind.replace(kind.find("8 0 0 1 0"), 1, "3");
    std::string verdict = good;
    // The third number of an event header is the verdict; the PASS receive has 2 there, and 9
    // makes the reader drop the whole case.
    verdict.replace(verdict.find("1 0 2 1 0"), 9, "1 0 9 1 0");
    std::string deep = "1\n256 0 0 1 0\n*D\n";
    // Nests 5000 events one inside the other, and the text ends before any level is closed.
    for (int i = 0; i < 5000; i++) deep += "1\n4 0 0 0 0\n*c\n*c\n";
    struct Row {
        std::string text;
        int listed;
    } rows[] = {{"", 0}, {cut, 1}, {"1\n256 0 0 1\n", 0}, {kind, 0}, {verdict, 0}, {deep, 0}, {"1\n2 0 0 1 0\n", 0}};
    for (const Row &row : rows) {
        std::string out;
        EXPECT_EQ(load(row.text, &out), 0);
        EXPECT_EQ(xListLength(xTestCaseList), row.listed) << out;
        xClearTestCaseList();
        // Holds for the refused texts too: constraints read before the error must not stay behind
        // in the table.
        EXPECT_EQ(xFirstConstraint(), nullptr);
    }
    std::string out;
    load(cut, &out);
    EXPECT_EQ(out, std::string("\nTest case 'SetTime' loaded.\n") + kChecks);
    EXPECT_NE(xFindConstraint("showTime"), nullptr);
    xClearTestCaseList();
}

TEST(TestCaseFiles, CrLfAndLongLines)
{
    std::string crlf;
    for (char ch : std::string(tgSetTimeFile)) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(load(crlf), 1);
    // Saving writes plain newlines, so this fails if a carriage return stays attached to a name
    // while reading.
    EXPECT_EQ(saveAll(), tgSetTimeFile);
    xClearTestCaseList();
    // A name of 300 characters must come back uncut.
    std::string longName(300, 'n');
    std::string file = tgSetTimeFile;
    file.replace(file.find("*SetTime"), 8, "*" + longName);
    EXPECT_EQ(load(file), 1);
    EXPECT_EQ(saveAll(), file);
    xClearTestCaseList();
}

// Every seed of both corpora goes through both readers.
TEST(TestCaseFiles, CorpusReplaysThroughBothReaders)
{
    int seen = 0;
    for (const char *sub : {"testcase_file_fuzz", "constraint_file_fuzz"}) {
        std::string dir = std::string(IRU_SOURCE_DIR) + "/tests/testgen/corpus/" + sub;
        DIR *d = opendir(dir.c_str());
        ASSERT_NE(d, nullptr) << dir;
        while (dirent *entry = readdir(d)) {
            // Skips "." and ".." along with hidden files.
            if (entry->d_name[0] == '.') continue;
            std::string text = tgReadFile(dir + "/" + entry->d_name);
            // The result is ignored, since seeds may be malformed; what counts is that reading and
            // clearing survive them.
            load(text);
            xClearTestCaseList();
            FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
            if (f) {
                tgOutput([&] { xReadConstraints(f); });
                std::fclose(f);
            }
            // Constraints read on their own are used by no event, so clearing test cases would not
            // remove them.
            xClearUnusedConstraints();
            seen++;
        }
        closedir(d);
    }
    // Keeps the test from passing on empty corpus directories.
    EXPECT_GT(seen, 4);
}

TEST(TestCaseFiles, NamesFillColumnsFirst)
{
    PtrList names = nullptr;
    // The longest name has 9 characters, so columns are 10 wide. Ten names give five columns of
    // two rows, with "b" below "a" rather than beside it.
    for (const char *n : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "nine_char"}) xListAppend(&names, xDupString(n));
    EXPECT_EQ(tgOutput([&] { xPrintNamesInColumns(names); }),
              "a         c         e         g         i         \n"
              "b         d         f         h         nine_char \n");
    xListFreeAll(&names, xFreeStringSlot);
}

TEST(TestCaseCommands, ListClearAndFiles)
{
    ChildRun run;
    run.args = {"-nokrv"};
    run.files.push_back({"st.gen", tgSetTimeFile});
    run.files.push_back({"nodir", "", false});
    // The order matters: saving and listing come first on an empty list, showTime is cleared while
    // SetTime still uses it, and SetTime goes only after the saves.
    run.input = "Save-Generated-Test-Case\nList-Generated-Test-Cases\nLoad-Generated-Test-Cases nosuch\n"
                "Load-Generated-Test-Cases st.gen\nList-Generated-Test-Cases\nList-Constraints\n"
                "Clear-Constraint showTime\nSave-Generated-Test-Case SetTime st2\nSave-Generated-Test-Case SetTime nodir/x\n"
                "Save-Constraint - cons\nClear-Generated-Test-Case zz\nClear-Generated-Test-Case SetTime\n"
                "List-Generated-Test-Cases\n";
    ChildResult result = runChild(run);
    std::string out = result.out;
    for (const char *text :
         {"Command : No generated test cases.\n\nCommand : No generated test cases.\n", "File nosuch not found\n",
          "\nTest case 'SetTime' loaded.\n", "Generated test cases are loaded.\n", "Command : SetTime \n",
          "setTimeButton :\n  setTimeButton {  }\nshowTime :\n  showTime { iNTEGER1 0, iNTEGER2 0 }\n",
          "Error clearing constraint 'showTime'.\nThe constraint is currently used in a test case.\n",
          "Generated test case(s) is/are saved in file 'st2.gen'.\n", "File nodir/x.gen could not be created\n",
          "Constraint(s) is/are saved in file 'cons.con'.\n", "Invalid test case name.\n"})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\nin\n" << out;
    // The same message already appears at the start, so its last occurrence must come after the
    // failed clear of zz to prove that SetTime is gone.
    EXPECT_EQ(out.rfind("No generated test cases.\n") > out.find("Invalid test case name.\n"), true);
}

} // namespace
