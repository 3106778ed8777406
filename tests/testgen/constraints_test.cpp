/*
 * Tests the table of constraints: unique names, merging, listing, saving and loading, and the
 * commands that change it. New constraints go in through xAddNewConstraint, and
 * xCheckConstraintNames then settles their names before a test looks at them. Test events hold
 * references to constraints, which decides whether one can be cleared and when it goes away. The
 * last test drives the commands through a child process, because they ask questions and read the
 * answers from the input.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/childprocess.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "tg_fixture.h"

namespace {

// Joins the names in table order with a blank after each, so one comparison covers names, order
// and number.
std::string names()
{
    std::string s;
    for (Constraint *c = xFirstConstraint(); c; c = xNextConstraint(c)) s += std::string(c->name) + " ";
    return s;
}

void addNew(Constraint *c) { xAddNewConstraint(c); }

// Returns what would be saved, for the named constraint or, with null, for all of them.
std::string fileOf(const char *name)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    EXPECT_EQ(xWriteConstraints(f, name), 1);
    // The stream must be closed first: only then are text and size set for good. The buffer
    // belongs to the caller and is released with free.
    std::fclose(f);
    std::string s(text, size);
    free(text);
    return s;
}

int readText(const std::string &text)
{
    // The stream is opened for reading only, so the text is not written to in spite of the cast.
    FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    int ok = xReadConstraints(f);
    std::fclose(f);
    return ok;
}

TEST(Constraints, AutomaticRenamesKeepNamesUnique)
{
    addNew(tgConstraint("Sig", "Sig", {"1"}));
    tgOutput([] { xCheckConstraintNames(0, 0); });
    // The second constraint has the same name but another value. The conflict renames both, the
    // old one too, and the numbers follow the order of their ids. A third one later just takes the
    // next number.
    addNew(tgConstraint("Sig", "Sig", {"2"}));
    std::string out = tgOutput([] { xCheckConstraintNames(0, 0); });
    EXPECT_EQ(out, "\nConstraints are checked for naming conflicts...\n\n"
                   "Constraint 'Sig' is renamed to 'Sig_001'.\nConstraint 'Sig' is renamed to 'Sig_002'.\n");
    addNew(tgConstraint("Sig", "Sig", {"3"}));
    tgOutput([] { xCheckConstraintNames(0, 0); });
    EXPECT_EQ(names(), "Sig_001 Sig_002 Sig_003 ");
    EXPECT_EQ(xFindConstraint("Sig_001")->id < xFindConstraint("Sig_002")->id, true);
    // The given values start at index 1 of parameters.
    EXPECT_STREQ(static_cast<ConstraintParam *>(xFindConstraint("Sig_002")->parameters[1])->value, "2");
    // An equal newcomer is merged into the one of its name, with its events.
    TestEvent *e = tgMessage(nullptr, xteSend, "Sig", {"2"});
    Constraint *equal = e->constraint;
    // Base name and counter together make the name, so this turns the event's constraint into a
    // second Sig_002 with the same value "2". The old base name is freed first, and the new one
    // has to be a copy that the constraint can own.
    xFreeString(&equal->baseName);
    equal->baseName = xDupString("Sig");
    xSetConstraintCounter(equal, 2);
    addNew(equal);
    out = tgOutput([] { xCheckConstraintNames(0, 0); });
    // The event now points to the constraint that was there before, so equal must not be used from
    // here on.
    EXPECT_EQ(e->constraint, xFindConstraint("Sig_002"));
    EXPECT_EQ(names(), "Sig_001 Sig_002 Sig_003 ");
    // The event still refers to Sig_002, which blocks the clearing. Once the event is freed below,
    // the constraint goes with it and the other two stay.
    EXPECT_EQ(tgOutput([] { xClearConstraint("Sig_002"); }),
              "Error clearing constraint 'Sig_002'.\nThe constraint is currently used in a test case.\n");
    EXPECT_EQ(tgOutput([] { xClearConstraint("zz"); }),
              "Error clearing constraint 'zz'.\nThere is no constraint defined with that name.\n");
    xFreeEvent(&e);
    EXPECT_EQ(names(), "Sig_001 Sig_003 ");
    // Null clears all constraints, with a message for each.
    EXPECT_EQ(tgOutput([] { xClearConstraint(nullptr); }),
              "Constraint 'Sig_001' is cleared.\nConstraint 'Sig_003' is cleared.\n");
    EXPECT_EQ(tgOutput(xListConstraints), "No constraints defined.\n");
}

TEST(Constraints, IdenticalDefinitionsMergeIntoTheNewer)
{
    TestEvent *a = tgMessage(nullptr, xteReceive, "showTime", {"0", "0"});
    TestEvent *b = xNewTestEvent(nullptr, xteReceive, nullptr, "ch");
    // Both events get the same signal and values but constraints of different names, so the name
    // check leaves them alone and only the merge joins them.
    xAddConstraintReference(tgConstraint("other", "showTime", {"0", "0"}), b);
    addNew(a->constraint);
    addNew(b->constraint);
    tgOutput([] { xCheckConstraintNames(0, 0); });
    EXPECT_EQ(names(), "other showTime ");
    EXPECT_EQ(tgOutput(xMergeIdenticalConstraints),
              "\nConstraints with identical signal definitions are merged automatically...\n\n"
              "Constraint 'showTime' is merged with 'other'.\n\n... done.\n\n");
    // The event of the constraint merged away was redirected, so both now share "other".
    EXPECT_EQ(a->constraint, b->constraint);
    EXPECT_EQ(names(), "other ");
    xFreeEvent(&a);
    xFreeEvent(&b);
    // Freeing the last event that refers to the constraint is enough to empty the table; no clear
    // is needed.
    EXPECT_EQ(xFirstConstraint(), nullptr);
}

TEST(Constraints, ListedWithLabelsAndFormals)
{
    addNew(tgConstraint("c1", "showTime", {"0", "0"}));
    addNew(tgConstraint("s", "setTimeButton", {}));
    tgOutput([] { xCheckConstraintNames(0, 0); });
    EXPECT_EQ(tgOutput(xListConstraints),
              "c1 :\n  showTime { iNTEGER1 0, iNTEGER2 0 }\ns :\n  setTimeButton {  }\n");
    // Constraints of different signals cannot be merged and give 0, while merging one with itself
    // counts as done and gives 1.
    EXPECT_EQ(xMergeConstraints("s", "c1"), 0);
    EXPECT_EQ(xMergeConstraints("c1", "c1"), 1);
    EXPECT_EQ(tgOutput([] { xParameterizeConstraint("s"); }), "Constraint 's' does not have any signal parameters.\n");
}

// The exact saved form of the two constraints in the test below. Texts carry a leading '*' and
// numbers stand bare, one item to a line, so an empty text is still a line that can be read.
const char *const kConsFile = "1\n*setTimeButton\n*setTimeButton\n0\n1\n0\n*setTimeButton\n0\n0\n0\n0\n1\n*showTime\n"
                              "*showTime\n0\n3\n0\n*showTime\n0\n0\n0\n0\n0\n*0\n0\n1\n*INTEGER\n0\n0\n0\n*0\n0\n1\n"
                              "*INTEGER\n0\n0\n0\n";

TEST(ConstraintFiles, SavedExactlyAndLoadedBack)
{
    addNew(tgConstraint("setTimeButton", "setTimeButton", {}));
    addNew(tgConstraint("showTime", "showTime", {"0", "0"}));
    tgOutput([] { xCheckConstraintNames(0, 0); });
    std::string file = fileOf(nullptr);
    EXPECT_EQ(file, kConsFile);
    EXPECT_EQ(file.size(), 153u);
    xClearConstraint(nullptr);
    std::string out = tgOutput([&] { EXPECT_EQ(readText(file), 1); });
    // Loading runs the name check and the merge by itself, which is where these messages come
    // from. There is nothing to rename or merge, so saving again must give the same bytes.
    EXPECT_EQ(out, "\nConstraints are checked for naming conflicts...\n\n"
                   "\nConstraints with identical signal definitions are merged automatically...\n\n\n... done.\n\n");
    EXPECT_EQ(fileOf(nullptr), file);
    EXPECT_EQ(fileOf("showTime").substr(0, 12), "1\n*showTime\n");
    // Empty texts survive as a lone "*".
    xClearConstraint(nullptr);
    // Both the signal name and the value are empty here.
    addNew(tgConstraint("e", "", {""}));
    tgOutput([] { xCheckConstraintNames(0, 0); });
    std::string empty = fileOf(nullptr);
    xClearConstraint(nullptr);
    tgOutput([&] { EXPECT_EQ(readText(empty), 1); });
    EXPECT_EQ(fileOf(nullptr), empty);
}

TEST(ConstraintFiles, BrokenFilesLeaveTheTableAsItWas)
{
    addNew(tgConstraint("keep", "keep", {"1"}));
    tgOutput([] { xCheckConstraintNames(0, 0); });
    std::string before = fileOf(nullptr);
    std::string full = kConsFile;
    // Drops the final "0" and its line break, so the file ends one item early.
    std::string cut = full.substr(0, full.size() - 2);
    std::string kind7 = full;
    // The search finds the line break before the digit, so + 1 replaces the "0" itself with "7".
    kind7.replace(kind7.find("\n0\n*showTime\n0\n") + 1, 1, "7");
    std::string nostar = full;
    nostar.replace(nostar.find("*setTimeButton"), 1, "");
    // Besides the damaged copies: no content, a letter where a number belongs, a number too large
    // for 32 bits, and a negative one.
    const std::string rows[] = {"", cut, kind7, nostar, "1\n*a\n*a\nx\n", "99999999999\n", "1\n*a\n*a\n0\n-1\n"};
    for (const std::string &text : rows) {
        EXPECT_EQ(readText(text), 0) << text;
        // The return value alone is not enough: some rows fail only after valid items were read,
        // and none of those may stay in the table.
        EXPECT_EQ(fileOf(nullptr), before) << text;
    }
    // CR LF lines read as LF lines.
    std::string crlf;
    for (char ch : full) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    tgOutput([&] { EXPECT_EQ(readText(crlf), 1); });
    EXPECT_NE(xFindConstraint("showTime"), nullptr);
}

TEST(ConstraintCommands, ConflictsAskedOrRenamed)
{
    ChildRun run;
    run.args = {"-nokrv"};
    // Answers to questions stand between the commands, one to a line. "K" is accepted as short for
    // keeping the old definition, while "Keep_all" is refused before "Keep_old" settles the second
    // conflict.
    run.input = "Define-Constraint c1 showTime 0 0\nDefine-Constraint c1 showTime 1 0\nK\n"
                "Define-Constraint c1 showTime 1 0\nKeep_all\nKeep_old\nList-Constraints\n";
    std::string out = runChild(run).out;
    EXPECT_NE(out.find("Constraint definition\n   c1 : showTime { iNTEGER1 1, iNTEGER2 0 }\nconflicts with\n   "
                       "c1 : showTime { iNTEGER1 0, iNTEGER2 0 }\nOperation : Old constraint definition for 'c1' is "
                       "kept.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Invalid operation.\n"), std::string::npos) << out;
    // The list still shows 0 for the first parameter, so neither attempt to redefine c1 took
    // effect. Input is not echoed, which is why output follows directly after a prompt.
    EXPECT_NE(out.find("Command : c1 :\n  showTime { iNTEGER1 0, iNTEGER2 0 }\n\nCommand : "), std::string::npos) << out;

    // Rename asks for a new base name; the merge asks for the formal parameter.
    run.input = "Define-Constraint c1 showTime 0 0\nDefine-Constraint c1 showTime 1 0\nR\n9x\nc2\nList-Constraints\n"
                "Merge-Constraints c1 c2\nh\nList-Constraints\nDefine-Constraint s setTimeButton\n"
                "Merge-Constraints s c2\nParameterize-Constraint s\nClear-Constraint zz\nRename-Constraint c2 c3\n"
                "List-Constraints\n";
    // A new child starts with an empty table. "9x" is refused as a name, then c2 is taken. c1 and
    // c2 differ only in the first parameter (0 and 1), so the merge asks for one formal name, h,
    // and leaves c2(h); the second parameter keeps its 0.
    out = runChild(run).out;
    for (const char *text :
         {"Operation : New name : Invalid constraint name.\n",
          "c1 :\n  showTime { iNTEGER1 0, iNTEGER2 0 }\nc2 :\n  showTime { iNTEGER1 1, iNTEGER2 0 }\n",
          "Formal parameter name for parameter 1 : Constraints are merged.\n",
          "Command : c2(h) :\n  showTime { iNTEGER1 h, iNTEGER2 0 }\n\nCommand : ", "Constraints cannot be merged.\n",
          "Constraint 's' does not have any signal parameters.\n",
          "Error clearing constraint 'zz'.\nThere is no constraint defined with that name.\n",
          "c3(h) :\n  showTime { iNTEGER1 h, iNTEGER2 0 }\ns :\n  setTimeButton {  }\n"})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\nin\n" << out;

    // With an empty table the command says so at once and asks for no names.
    run.input = "Rename-Constraint\n";
    EXPECT_NE(runChild(run).out.find("Command : No constraints defined.\n"), std::string::npos);
}

} // namespace
