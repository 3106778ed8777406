// Loading HMSCs and MSC references from typed commands: HMSC text and HMSC
// diagram files with the MSCs they name, each bad file refused with its one
// message and nothing loaded, and the places a reference is looked for.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "bitstate_live.h"
#include "tests/support/hmsc_files.h"
#include "tests/support/msc_texts.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Runs one session of the program in its own scratch directory and returns what it printed. The
// files are put in place before any input is sent, in list order, so a directory entry (content
// exactly "/") must come before the files inside it. If the program does not start, the returned
// text is "(not started)", which then fails the caller's search and shows up in its message.
std::string session(const std::string &input, const Files &files, std::string *dir = nullptr)
{
    BitStateLive live;
    if (!live.start())
        return "(not started)";
    for (const auto &f : files) {
        if (f.second == "/")
            mkdir((live.dir + "/" + f.first).c_str(), 0700);
        else
            std::ofstream(live.dir + "/" + f.first, std::ios::binary) << f.second;
    }
    if (dir)
        *dir = live.dir;
    live.send(input);
    live.finish();
    return live.out();
}

// Searches for each part from the end of the match before it, so other output may lie between two
// parts, but they may neither overlap nor swap. The ASSERT leaves this helper alone and not the
// calling test, so checks after the call still run.
void expectInOrder(const std::string &text, const std::vector<std::string> &parts)
{
    size_t at = 0;
    for (const std::string &part : parts) {
        size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << part << "\nin:\n" << text;
        // Stepping over the whole match makes a part that is listed twice need two occurrences: in
        // "ab ab" the first "ab" moves the start to 2 and the second is found at 3.
        at = found + part.size();
    }
}

TEST(HmscLoadTranscript, HmscTextAndDiagramVerifyWithTheirReferences)
{
    // Each HMSC is loaded, printed and cleared before the next command, then both are verified in
    // the same session. The text file and the diagram file refer to the same SetTime.mpr.
    std::string out = session("Load-MSC top.mpr\nPrint-MSC\nClear-MSC\nLoad-MSC flow.sdt\nPrint-MSC\nClear-MSC\n"
                              "Verify-MSC top.mpr\nVerify-MSC flow.sdt\n",
                              {{"SetTime.mpr", kSetTimeMpr}, {"top.mpr", kTopMpr}, {"flow.sdt", HmscFileBytes(FlowShape())}});
    // The printed form is normalised: a parenthesised alternative comes back with every operand in
    // its own parentheses, and the referenced MSC follows the HMSC that names it. A part ending in
    // a newline has used it up, so a next part that starts with "\n" needs another one after it.
    expectInOrder(out, {"MSC Top loaded.\n",
                        "\nmsc Top;\nexpr L1;\nL1 : SetTime seq ( L2);\nL2 : condition idle seq ( L3 alt L4);\n"
                        "L3 : ((SetTime) alt (empty)) seq ( L5);\nL4 : empty seq ( L5);\nL5 : connect seq ( L6);\n"
                        "L6 : end;\nendmsc;\n\n\nmsc SetTime;\ninst env, Buttons, Control, Display;\n",
                        "MSC Top cleared.\n", "MSC Flow loaded.\n",
                        "\nmsc Flow;\nexpr 11;\n11 : SetTime seq ( 12);\n12 : end;\nendmsc;\n\n\nmsc SetTime;\n",
                        "\nMSC Top loaded.\n", "\n** MSC Top verified **\n", "\nMSC Flow loaded.\n",
                        "\n** MSC Flow verified **\n"});
    // SetTime is printed once although Top names it twice.
    std::string topPrint = out.substr(0, out.find("MSC Top cleared."));
    // The print is cut at the clear message because Flow's print shows SetTime again. The inner
    // find gives the first copy and the outer one starts a character later, so npos means there is
    // no second. The order check above demands the first copy; with none, npos + 1 would wrap to 0
    // and this line alone would still hold.
    EXPECT_EQ(topPrint.find("\nmsc SetTime;", topPrint.find("\nmsc SetTime;") + 1), std::string::npos);
}

TEST(HmscLoadTranscript, EveryBadFileHasItsMessageAndLoadsNothing)
{
    // Both diagram variants start from the accepted FlowShape and change one field, so the message
    // expected for them can come from that field alone.
    HmscFileShape v13 = FlowShape();
    v13.version = 13;
    HmscFileShape other = FlowShape();
    other.type = 5;
    std::string flow = HmscFileBytes(FlowShape());
    // File content, then the text expected below the "Error loading MSC" line. Most rows make one
    // change to a good text: L9 is never defined, L5 leads back to itself, and L7 leads to L6
    // while nothing leads to L7. The last row refers to the name in its own header.
    const std::pair<std::string, std::string> rows[] = {
        {ReplacedAll(kTopMpr, "L2: condition idle seq (L3 alt L4);", "L2: gate;"), "syntax error (line 4): \"gate\"\n"},
        {ReplacedAll(kTopMpr, "L5: connect seq (L6);", "L5: expr L7; L7: end; endexpr seq (L6);"),
         "HMSC with parallel composition (line 7): \"expr\"\n"},
        {ReplacedAll(kTopMpr, "seq (L2);", "seq (L9);"), "Error in HMSC: Undefined label.\n"},
        {ReplacedAll(kTopMpr, "L5: connect seq (L6)", "L5: connect seq (L5)"), "Error in HMSC: Loop in Connection point.\n"},
        {ReplacedAll(kTopMpr, "L6: end;", "L6: end;\nL7: empty seq (L6);"), "Error in HMSC: No way to reach symbol.\n"},
        {"hello world\n", "Not an MSC file.\n"},
        {"KRV SEQUENCE DIAGRAM LOG\nmsc M;\n", "Not an MSC file.\n"},
        {"", "File is empty or cannot read file\n"},
        {HmscFileBytes(other), "Not an MSC file.\n"},
        {HmscFileBytes(v13), "MSC diagram is a version which is not accepted: 13\n"},
        {flow.substr(0, flow.size() / 2), "Confusion in file - illegal block pointer\n"},
        {"msc Self; expr L1; L1: Self seq (L2); L2: end; endmsc;\n", "Recursive MSC reference: Self\n"},
    };
    // SetTime.mpr is there so that the altered copies of top.mpr do not fail for lack of their
    // reference. top.mpr itself stays intact for the last command, and "adir" becomes a directory.
    Files files = {{"SetTime.mpr", kSetTimeMpr}, {"top.mpr", kTopMpr}, {"adir", "/"}};
    std::string input;
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(rows); i++) {
        // All rows get the same extension, diagram bytes included, so the differing messages have
        // to come from the content: x9.mpr holds the version 13 diagram and is still refused as a
        // diagram.
        std::string name = "x" + std::to_string(i) + ".mpr";
        files.push_back({name, rows[i].first});
        input += "Verify-MSC " + name + "\nPrint-Path\n";
        // Nothing is loaded, so nothing is explored and the path stays the root's.
        expected.push_back("Command : Error loading MSC " + name + "\n" + rows[i].second + "\nCommand : 0\n");
    }
    // The good file comes last in the same session, so it also shows that the failed loads before
    // it do not block a later one.
    input += "Verify-MSC nosuch.mpr\nVerify-MSC adir\nVerify-MSC top.mpr\n";
    expected.push_back("Error loading MSC nosuch.mpr\nNo such file or directory\n");
    expected.push_back("Error loading MSC adir\nIs a directory\n");
    expected.push_back("\nMSC Top loaded.\n");
    expectInOrder(session(input, files), expected);
}

TEST(HmscLoadTranscript, MissingAndTooLongReferencesAreSaidFirst)
{
    // One name of 96 characters is over the accepted length. It is used as a reference inside the
    // file, while the file itself keeps a short name.
    std::string name(96, 'A');
    // Only the reference at L1 is swapped. The other reference to SetTime can still be resolved,
    // so the message has to be about the new name.
    Files files = {{"SetTime.mpr", kSetTimeMpr},
                   {"n.mpr", ReplacedAll(kTopMpr, "L1: SetTime", "L1: Nosuch")},
                   {"long.mpr", ReplacedAll(kTopMpr, "L1: SetTime", "L1: " + name)}};
    // Here the reference's own message stands above the "Error loading MSC" line, the reverse of
    // the order for the other bad files. The first part ends with the next prompt, so the second
    // message must come after it.
    expectInOrder(session("Verify-MSC n.mpr\nVerify-MSC long.mpr\n", files),
                  {"Command : MSC Nosuch not found\nError loading MSC n.mpr\n\nCommand : ",
                   "Too long MSC name: " + name + "\nError loading MSC long.mpr\n\nCommand : "});
}

TEST(HmscLoadTranscript, ParIsRefusedOnlyInVerificationMode)
{
    // Both operands name an MSC that exists, which leaves the par operator as the thing to refuse.
    Files files = {{"SetTime.mpr", kSetTimeMpr},
                   {"p.mpr", ReplacedAll(kTopMpr, "(SetTime alt empty)", "(SetTime par SetTime)")}};
    // Print-Path answering 0 shows that the refused load left the session at the root.
    expectInOrder(session("Define-MSC-Search-Mode Verification\nVerify-MSC p.mpr\nPrint-Path\n", files),
                  {"Error loading MSC p.mpr\nPar operator is not supported if verification mode\n\nCommand : 0\n"});
    // A new session has the default search mode again, and there the same file loads. The outcome
    // of the verification is left open.
    expectInOrder(session("Verify-MSC p.mpr\n", files), {"\nMSC Top loaded.\n"});
}

TEST(HmscLoadTranscript, ReferencesAreTakenInListingOrderIgnoringCase)
{
    // The pattern ends in "to", so it changes the sending event and leaves the receiving one,
    // written with "from", as it is. The verdict then tells which of the two files was taken.
    std::string other = ReplacedAll(kSetTimeMpr, "setTimeButton,1 to", "hourButton,1 to");
    // "SetTime.mpr" lists before "settime.msc"; the other file would not verify.
    expectInOrder(session("Verify-MSC top.mpr\n", {{"SetTime.mpr", kSetTimeMpr}, {"settime.msc", other}, {"top.mpr", kTopMpr}}),
                  {"** MSC Top verified **"});
    // The name in the reference is SetTime and the file is in capitals throughout, so a match that
    // minds case would find nothing.
    expectInOrder(session("Verify-MSC top.mpr\n", {{"SETTIME.MPR", kSetTimeMpr}, {"top.mpr", kTopMpr}}),
                  {"** MSC Top verified **"});
    // A reference is looked for beside the file that makes it.
    expectInOrder(session("Verify-MSC sub/top.mpr\n", {{"sub", "/"}, {"sub/SetTime.mpr", kSetTimeMpr}, {"sub/top.mpr", kTopMpr}}),
                  {"\nMSC Top loaded.\n", "** MSC Top verified **"});
}

TEST(HmscLoadTranscript, AReferenceEventLoadsItsMsc)
{
    // The reference is written as an event on every instance it covers: the environment and the
    // three processes each carry their own "reference SetTime" line.
    const std::string ref =
        "msc R;\nenv_0 : instancehead;\nButtons_1 : instancehead Buttons;\nControl_3 : instancehead Control;\n"
        "Display_4 : instancehead Display;\nenv_0 : reference SetTime;\nButtons_1 : reference SetTime;\n"
        "Control_3 : reference SetTime;\nDisplay_4 : reference SetTime;\nendmsc;\n";
    // s.mpr is the same text under the header name SetTime, so its reference names itself. It is
    // refused although a separate SetTime.mpr lies beside it, which shows that the header name
    // counts and not the file name.
    expectInOrder(session("Verify-MSC r.mpr\nVerify-MSC s.mpr\n",
                          {{"SetTime.mpr", kSetTimeMpr}, {"r.mpr", ref}, {"s.mpr", ReplacedAll(ref, "msc R;", "msc SetTime;")}}),
                  {"\nMSC R loaded.\n", "** MSC R verified **", "Error loading MSC s.mpr\nRecursive MSC reference: SetTime\n"});
}

TEST(HmscLoadTranscript, AnInlineAlternativeVerifies)
{
    // Each instance carries its own share of the one alternative, with "alt;" between the two
    // branches. The first branch is the whole setTimeButton exchange. The second is just
    // hourButton from the environment to Buttons, so Control and Display have nothing after their
    // "alt;", but they still need the separator and the end.
    const std::string inl =
        "msc Inl;\nenv_0 : instancehead;\nButtons_1 : instancehead Buttons;\nControl_3 : instancehead Control;\n"
        "Display_4 : instancehead Display;\n"
        "env_0 : alt begin shared all; out setTimeButton,1 to Buttons_1; in showTime,4(0, 0) from Display_4; alt; "
        "out hourButton,5 to Buttons_1; alt end;\n"
        "Buttons_1 : alt begin shared all; in setTimeButton,1 from env_0; out setTime,2 to Control_3; alt; "
        "in hourButton,5 from env_0; alt end;\n"
        "Control_3 : alt begin shared all; in setTime,2 from Buttons_1; out displayTime,3(0, 0) to Display_4; alt; "
        "alt end;\n"
        "Display_4 : alt begin shared all; in displayTime,3(0, 0) from Control_3; out showTime,4(0, 0) to env_0; "
        "alt; alt end;\nendmsc;\n";
    // Loading splits the branches into MSCs of their own, named after the parent: Inl_alt_1_1 and
    // Inl_alt_1_2. Print-MSC shows the reference to them first and then both bodies. The MSC is
    // cleared before Verify-MSC loads it anew.
    expectInOrder(session("Load-MSC inl.mpr\nPrint-MSC\nClear-MSC\nVerify-MSC inl.mpr\n", {{"inl.mpr", inl}}),
                  {"MSC Inl loaded.\n", "instance env (1);\n  inline expression reference Inl_alt_1_1 alt Inl_alt_1_2 (6)\n",
                   "\nmsc Inl_alt_1_1;\n", "\nmsc Inl_alt_1_2;\n", "MSC Inl cleared.\n", "** MSC Inl verified **"});
}

}  // namespace
