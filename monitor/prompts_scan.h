// Token reading shared by the parameter readers and name resolution.
#pragma once
#include <cstdint>
#include <string>

#include "monitor/scanner.h"

// The tokens of one reader. Token texts may be as long as the line. Under a
// remote request every line after the request's own is empty, so the second
// end of line that one reader meets is the end of its input.
class xAnswerScanner {
public:
    int next(std::string &text);
    void back(int code, const std::string &text);
    // As xScanTokenPrompt: at an end of line the prompt is printed (not in a
    // command file; end of input in a borrowed text) and the next token read;
    // with a help text "?" and ends of line print it and read again, without
    // one "?" prints the prompt again.
    int prompted(const char *prompt, const char *help, std::string &text);

private:
    int endsOfLine_ = 0;
};

// 1 while a borrowed text is read.
int xInBorrowedText();
// Prints the prompt unless a command file is open.
void xPrintPrompt(const char *prompt);
// A number: a name of decimal digits within the int32 range.
int xParseDecimal(int code, const std::string &text, int32_t *number);
