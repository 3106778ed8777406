// The navigator's labels and the MSC texts of a path, as pure texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/frontend.h"

namespace {

// One call of xAppendNavigatorLabel and what it must append; text may be null.
struct LabelRow {
    const char *text;
    // When set, each line loses its first four characters: "*     PId" keeps two of its five
    // spaces.
    int trace;
    // The pieces, each in double quotes, with one space between them.
    const char *label;
};

// A piece breaks before the word that would overfill it. "Warning: Implicit signal " counts 25,
// and "consumption" would make it 36, so that word opens the next piece. The space stays at the
// end of the closed piece. A text with nothing left to show, such as "ab" with trace set or null,
// still gives one empty pair of quotes.
TEST(NavigatorLabel, PiecesOfAtMostThirtyCountedCharacters)
{
    const LabelRow rows[] = {
        {"*** Transition START\n*     PId    : Buttons:1\n*     State  : start state \n", 1,
         "\"Transition START\" \"  PId    : Buttons:1\" \"  State  : start state \""},
        {"Warning: Implicit signal consumption of signal increaseHour\nSender: Buttons:1\n", 0,
         "\"Warning: Implicit signal \" \"consumption of signal \" \"increaseHour\" \"Sender: Buttons:1\""},
        // A final new line opens no piece; nothing is read past the end.
        {"a\n", 0, "\"a\""},
        {"ab", 1, "\"\""},
        {"*** x\nab", 1, "\"x\""},
        {"*** x\n", 1, "\"x\""},
        // Quotes are dropped but counted: 28 + 2 leaves no room for "b".
        {"\"\"aaaaaaaaaaaaaaaaaaaaaaaaaa b", 0, "\"aaaaaaaaaaaaaaaaaaaaaaaaaa \" \"b\""},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaa b", 0, "\"aaaaaaaaaaaaaaaaaaaaaaaaaaa b\""},
        // A word longer than a piece never closes an empty one.
        {"*** x\n*   aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, "\"x\" \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\""},
        {"abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefg", 0,
         "\"abcdefgh abcdefgh abcdefgh \" \"abcdefgh abcdefgh abcdefgh \" \"abcdefgh abcdefg\""},
        {nullptr, 0, "\"\""},
    };
    // The function appends, so each row starts with an empty string.
    for (const LabelRow &row : rows) {
        std::string out;
        xAppendNavigatorLabel(out, row.text, row.trace);
        // A null text cannot be streamed as a C string, hence the substitute in the failure
        // message.
        EXPECT_EQ(out, row.label) << (row.text ? row.text : "(null)");
    }
}

// The instance name that takes the place of the system's processes in the expected texts.
const char *const kSystem = "AlarmClock";

// The name is what stands after the last slash, up to the first dot there: "out/t.a.mpr" gives
// "t". The directory has to go first, or the dot in "./t.mpr" would leave an empty name.
TEST(MscTexts, HeadLineFromTheFileName)
{
    EXPECT_EQ(xMscHeadLine(nullptr), "msc ValidatorTrace;\n");
    EXPECT_EQ(xMscHeadLine("sys.mpr"), "msc sys;\n");
    EXPECT_EQ(xMscHeadLine("sys"), "msc sys;\n");
    EXPECT_EQ(xMscHeadLine("./t.mpr"), "msc t;\n");
    EXPECT_EQ(xMscHeadLine("out/t.a.mpr"), "msc t;\n");
}

// Signals between env_0 and a process are kept with the process renamed, while signals between two
// processes, conditions and process heads vanish. The system's own head is written along with
// env_0's, so it appears once however many processes there are.
TEST(MscTexts, TraceTextWithTheSystemAsOneInstance)
{
    struct Row {
        const char *line;
        const char *written;
    } rows[] = {
        {"msc AlarmClockTrace; /* #KRVMSCTRACE(2.0) */\n", ""},
        {"env_0 : instancehead;\n", "env_0 : instancehead;\nAlarmClock : instancehead;\n"},
        {"Buttons_1 : instancehead Buttons;\n", ""},
        {"env_0 : out setTimeButton,5 to Buttons_1; /*  */\n",
         "env_0 : out setTimeButton,5 to AlarmClock; /* */\n"},
        // The comment's " to " is not the receiver's.
        {"env_0 : out a,1 to Buttons_1; /* to x */\n", "env_0 : out a,1 to AlarmClock; /* */\n"},
        {"env_0 : in showTime,11(0, 0) from Display_4; /*  */\n",
         "env_0 : in showTime,11(0, 0) from AlarmClock; /* */\n"},
        {"Display_4 : out showTime,11(0, 0) to env_0; /*  */\n",
         "AlarmClock : out showTime,11(0, 0) to env_0; /*  */\n"},
        {"Buttons_1 : in setTimeButton,5 from env_0; /*  */\n",
         "AlarmClock : in setTimeButton,5 from env_0; /*  */\n"},
        // A "'" after " to env_0;" is a parameter text: the " from env_0;" rule decides.
        {"Buttons_1 : out s(' to env_0;') from env_0;\n", "AlarmClock : out s(' to env_0;') from env_0;\n"},
        {"Buttons_1 : out s(' to env_0;');\n", ""},
        {"Buttons_1 : condition idle; /*  */\n", ""},
        {"Buttons_1 : out setTime,2 to Control_3; /*  */\n", ""},
    };
    // Each line is converted alone, so the head line and "endmsc;" surround even an empty result.
    for (const Row &row : rows)
        EXPECT_EQ(xMscTraceText({row.line}, kSystem, "t.mpr"),
                  std::string("msc t;\n") + row.written + "endmsc;\n")
            << row.line;
}

// Here the channels take the part of env_0: a line stays when one of its ends is a listed channel.
// The system's head comes once, after the first channel's head and not again after DisplayCh's.
TEST(MscTexts, TestCaseTextWithOneInstancePerChannel)
{
    std::vector<const char *> lines = {
        "msc AlarmClockTrace;\n",
        "ButtonCh : instancehead;\n",
        "DisplayCh : instancehead;\n",
        "Buttons_1 : instancehead Buttons;\n",
        "ButtonCh : out hourButton,1 to Buttons_1; /*  */\n",
        "Buttons_1 : in hourButton,1 from ButtonCh; /*  */\n",
        "Display_4 : out showTime,2 to DisplayCh; /*  */\n",
        "DisplayCh : in showTime,2 from Display_4; /*  */\n",
        "Buttons_1 : out x,3 to Control_3; /*  */\n",
    };
    // The null file name selects the default head line.
    EXPECT_EQ(xMscTestCaseText(lines, kSystem, {"ButtonCh", "DisplayCh"}, nullptr),
              "msc ValidatorTrace;\n"
              "ButtonCh : instancehead;\nAlarmClock : instancehead;\n"
              "DisplayCh : instancehead;\n"
              "ButtonCh : out hourButton,1 to AlarmClock; /* */\n"
              "AlarmClock : in hourButton,1 from ButtonCh; /*  */\n"
              "AlarmClock : out showTime,2 to DisplayCh; /*  */\n"
              "DisplayCh : in showTime,2 from AlarmClock; /* */\n"
              "endmsc;\n");
}

}  // namespace
