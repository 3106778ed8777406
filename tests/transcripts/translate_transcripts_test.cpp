// MSCs with inline expressions translated into test cases by the real
// program: every way through alt, opt, exc and loop becomes a branch, and
// an exception's events stand on the inconclusive side.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bitstate_live.h"

namespace {

// SetTime's first message, then one inline expression over both
// instances, then the closing showTime.
std::string withInline(const std::string &name, const std::string &op, const std::string &ch,
                       const std::string &clock)
{
    std::string word = op.substr(0, op.find(' '));
    return "msc " + name + ";\nch : instancehead;\nAlarmClock : instancehead;\n"
           "ch : out setTimeButton,1 to AlarmClock;\nAlarmClock : in setTimeButton,1 from ch;\n"
           "ch : " + op + " begin shared all; " + ch + " " + word + " end;\n"
           "AlarmClock : " + op + " begin shared all; " + clock + " " + word + " end;\n"
           "AlarmClock : out showTime,9(0, 0) to ch;\nch : in showTime,9(0, 0) from AlarmClock;\n"
           "ch : endinstance;\nAlarmClock : endinstance;\nendmsc;\n";
}

const std::string kAlarmIn = "in showAlarm,2(0, 0) from AlarmClock;";
const std::string kAlarmOut = "out showAlarm,2(0, 0) to ch;";

// The head ("kind component verdict pass-path mode") and the signal of
// every message event of a saved file, in file order; other events by
// their head alone.
std::string heads(const std::string &file)
{
    std::string out;
    std::regex head("(^|\n)(\\d+ \\d+ \\d+ [01] \\d+)\n(\\*ch\n\\*\n\\*([^\n]*))?");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), head); it != std::sregex_iterator(); ++it)
        out += (*it)[2].str() + ((*it)[4].matched ? " " + (*it)[4].str() : "") + "|";
    return out;
}

struct Row {
    const char *name;
    std::string op, ch, clock;
    std::vector<std::string> cases;   // test case names saved, with their heads
    std::vector<std::string> expected;
    std::string setup = "";
};

TEST(TranslateTranscript, EveryWayThroughAnInlineExpressionIsABranch)
{
    const std::string root = "8 0 0 1 0|2 0 0 1 0 setTimeButton|";
    const std::vector<Row> rows = {
        // The tester chooses what it sends: each operand of an alt is a
        // test case of its own.
        {"Choice", "alt", "out hourButton,2 to AlarmClock; alt; out intensityButton,3 to AlarmClock;",
         "in hourButton,2 from ch; alt; in intensityButton,3 from ch;", {"Choice_Alt1", "Choice_Alt2"},
         {"256 0 0 1 0|" + root + "2 0 0 1 0 hourButton|1 0 2 1 0 showTime|",
          "256 0 0 1 0|" + root + "2 0 0 1 0 intensityButton|1 0 2 1 0 showTime|"}},
        // It cannot choose what it receives: one case, the second operand
        // as the alternative.
        {"Either", "alt", kAlarmIn + " alt; in showAlarmOn,3(0) from AlarmClock;",
         kAlarmOut + " alt; out showAlarmOn,3(0) to ch;", {"Either"},
         {"256 0 0 1 0|" + root + "1 0 0 1 0 showAlarm|1 0 2 1 0 showTime|1 0 0 1 0 showAlarmOn|1 0 2 1 0 showTime|"}},
        // Entered or passed over: the receive of showTime follows the send
        // at once too.
        {"Maybe", "opt", kAlarmIn, kAlarmOut, {"Maybe"},
         {"256 0 0 1 0|" + root + "1 0 0 1 0 showAlarm|1 0 2 1 0 showTime|1 0 2 1 0 showTime|"}},
        // The exception is the tester's INCONC alternative to showTime.
        {"Failure", "exc", kAlarmIn, kAlarmOut, {"Failure"},
         {"256 0 0 1 0|" + root + "1 0 2 1 0 showTime|1 0 3 1 0 showAlarm|"}},
        // Once or twice.
        {"Again", "loop <1,2>", kAlarmIn, kAlarmOut, {"Again"},
         {"256 0 0 1 0|" + root + "1 0 0 1 0 showAlarm|1 0 0 1 0 showAlarm|1 0 2 1 0 showTime|"
          "1 0 2 1 0 showTime|"}},
        // No upper bound: at most the lower bound and three more times.
        {"Forever", "loop <1,inf>", kAlarmIn, kAlarmOut, {"Forever"},
         {"256 0 0 1 0|" + root + "1 0 0 1 0 showAlarm|1 0 0 1 0 showAlarm|1 0 0 1 0 showAlarm|"
          "1 0 0 1 0 showAlarm|1 0 2 1 0 showTime|1 0 2 1 0 showTime|1 0 2 1 0 showTime|1 0 2 1 0 showTime|"}},
        // No lower bound: three to six times.
        {"Always", "loop <inf>", kAlarmIn, kAlarmOut, {"Always"},
         {"256 0 0 1 0|" + root + "1 0 0 1 0 showAlarm|1 0 0 1 0 showAlarm|1 0 0 1 0 showAlarm|"
          "1 0 0 1 0 showAlarm|1 0 0 1 0 showAlarm|1 0 0 1 0 showAlarm|1 0 2 1 0 showTime|1 0 2 1 0 showTime|"
          "1 0 2 1 0 showTime|1 0 2 1 0 showTime|"}},
        // A condition that ends an operand: the MSC goes on after it.
        {"Ready", "opt", kAlarmIn + " condition Ready shared all;", kAlarmOut + " condition Ready shared all;",
         {"Ready"},
         {"256 0 0 1 0|" + root + "1 0 0 1 0 showAlarm|4 0 0 1 0|1 0 2 1 0 showTime|1 0 2 1 0 showTime|"},
         "Define-Condition-Check On\n"},
        // A condition of the system's instance alone gives no event.
        {"Quiet", "opt", kAlarmIn, "condition Inner; " + kAlarmOut, {"Quiet"},
         {"256 0 0 1 0|" + root + "1 0 0 1 0 showAlarm|1 0 2 1 0 showTime|1 0 2 1 0 showTime|"},
         "Define-Condition-Check On\n"},
        // The exception's condition stays on the inconclusive side.
        {"Broken", "exc", kAlarmIn + " condition Broken shared all;", kAlarmOut + " condition Broken shared all;",
         {"Broken"}, {"256 0 0 1 0|" + root + "1 0 2 1 0 showTime|1 0 3 1 0 showAlarm|4 0 0 1 0|"},
         "Define-Condition-Check On\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BitStateLive live;
        ASSERT_TRUE(live.start());
        mkdir((live.dir + "/mscs").c_str(), 0755);
        std::ofstream(live.dir + "/mscs/" + row.name + ".mpr", std::ios::binary)
            << withInline(row.name, row.op, row.ch, row.clock);
        std::string input = row.setup + "Define-MSC-Test-Cases-Directory mscs\nTranslate-MSC-Into-Test-Case " +
                            row.name + "\nList-Generated-Test-Cases\n";
        for (size_t i = 0; i < row.cases.size(); i++)
            input += "Save-Generated-Test-Case " + row.cases[i] + " t" + std::to_string(i) + "\n";
        live.send(input + "Exit\nno\n");
        live.finish();
        std::string out = live.out();
        EXPECT_NE(out.find(std::string("\nMSC '") + row.name + "' loaded.\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        for (size_t i = 0; i < row.cases.size(); i++) {
            std::string file = live.file("t" + std::to_string(i) + ".gen");
            EXPECT_EQ(heads(file), row.expected[i]) << row.cases[i] << "\n" << file;
        }
    }
}

// The parallel operator is refused by the load, and the next file is
// still translated.
TEST(TranslateTranscript, ParallelOperatorIsRefusedAndTheRunGoesOn)
{
    BitStateLive live;
    ASSERT_TRUE(live.start());
    mkdir((live.dir + "/mscs").c_str(), 0755);
    std::ofstream(live.dir + "/mscs/Both.mpr", std::ios::binary)
        << withInline("Both", "par", kAlarmIn + " par; in showAlarmOn,3(0) from AlarmClock;",
                      kAlarmOut + " par; out showAlarmOn,3(0) to ch;");
    std::ofstream(live.dir + "/mscs/Failure.mpr", std::ios::binary)
        << withInline("Failure", "exc", kAlarmIn, kAlarmOut);
    live.send("Define-MSC-Test-Cases-Directory mscs\nTranslate-MSC-Into-Test-Case -\nList-Generated-Test-Cases\n"
              "Exit\nno\n");
    live.finish();
    std::string out = live.out();
    size_t refused = out.find("\nError loading MSC 'mscs/Both.mpr'.\nPar operator is not supported if verification mode\n");
    size_t loaded = out.find("\nMSC 'Failure' loaded.\n");
    ASSERT_NE(refused, std::string::npos) << out;
    EXPECT_NE(loaded, std::string::npos) << out;
    EXPECT_LT(refused, loaded);
    EXPECT_NE(out.find("Command : Failure \n"), std::string::npos) << out;
}

}  // namespace
