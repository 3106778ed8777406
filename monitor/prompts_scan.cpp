/*
 * Feeds the parameter readers with tokens, adding push-back, prompting and a decimal check to the
 * plain scanner. All scanner objects share one token buffer, so a text is copied out at once,
 * while each object counts its own ends of line under a remote request.
 */
#include "monitor/prompts_scan.h"

#include <cstdint>

#include "monitor/output.h"

namespace {
char xAnswerText[xLineBufferSize];
}

int xAnswerScanner::next(std::string &text)
{
    int code = xScanToken(xAnswerText, sizeof xAnswerText);
    if (code == xxEoln && CommandSource == xRemoteCS && ++endsOfLine_ >= 2) {
        text.clear();
        return xxEoF;
    }
    text = xAnswerText;
    return code;
}

void xAnswerScanner::back(int code, const std::string &text)
{
    if (code == xxEoF)
        return;
    // Takes back the count as well, or the same end of line would count twice when read again and
    // end a remote request too early.
    if (code == xxEoln && endsOfLine_ > 0)
        endsOfLine_--;
    xUnscanToken(code, text.c_str());
}

int xAnswerScanner::prompted(const char *prompt, const char *help, std::string &text)
{
    int code = next(text);
    if (code == xxEoF)
        return code;
    if (code == xxEoln) {
        if (xInBorrowedText())
            return xxEoF;
        xPrintPrompt(prompt);
        code = next(text);
    }
    if (help) {
        while (code == xxQuestionMark || code == xxEoln) {
            xPrintString(help);
            if (code != xxEoln)
                xSkipLine();
            code = next(text);
        }
    } else {
        while (code == xxQuestionMark) {
            xPrintString(prompt);
            xSkipLine();
            code = next(text);
        }
    }
    return code;
}

int xInBorrowedText()
{
    return xSavedLineBuffer != nullptr;
}

void xPrintPrompt(const char *prompt)
{
    if (!xInCommandFile())
        xPrintString(prompt);
}

int xParseDecimal(int code, const std::string &text, int32_t *number)
{
    // Ten digits are enough for 2147483647; 2147483648 also passes here and is refused by the
    // range test after the loop.
    if (code != xxId || text.empty() || text.size() > 10)
        return 0;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    if (v > INT32_MAX)
        return 0;
    *number = static_cast<int32_t>(v);
    return 1;
}
