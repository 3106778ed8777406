// MSC texts of the alarm clock that several test files write and load.
#pragma once
#include <string>

// SetTime as the recorder writes it: instance heads and the four messages
// of setting the time.
inline const std::string kSetTimeMpr =
    "msc SetTime;\n"
    "env_0 : instancehead;\n"
    "Buttons_1 : instancehead Buttons;\n"
    "Control_3 : instancehead Control;\n"
    "Display_4 : instancehead Display;\n"
    "env_0 : out setTimeButton,1 to Buttons_1;\n"
    "Buttons_1 : in setTimeButton,1 from env_0;\n"
    "Buttons_1 : out setTime,2 to Control_3;\n"
    "Control_3 : in setTime,2 from Buttons_1;\n"
    "Control_3 : out displayTime,3(0, 0) to Display_4;\n"
    "Display_4 : in displayTime,3(0, 0) from Control_3;\n"
    "Display_4 : out showTime,4(0, 0) to env_0;\n"
    "env_0 : in showTime,4(0, 0) from Display_4;\n"
    "endmsc;\n";

// An HMSC text over SetTime: a condition, an alternative with empty, a
// connector and the end.
inline const std::string kTopMpr =
    "msc Top;\nexpr L1;\nL1: SetTime seq (L2);\nL2: condition idle seq (L3 alt L4);\n"
    "L3: (SetTime alt empty) seq (L5);\nL4: empty seq (L5);\nL5: connect seq (L6);\nL6: end;\nendmsc;\n";

// The text with every occurrence of from replaced by to.
inline std::string ReplacedAll(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
