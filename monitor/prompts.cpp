// Parameter readers for file and directory names, numbers and choices.
#include "monitor/prompts.h"

#include <cstring>
#include <strings.h>

#include "comm/sbclient.h"
#include "explore/reports.h"
#include "monitor/output.h"
#include "monitor/prompts_scan.h"

namespace {

// Reads command parameters as tokens and turns them into names, open files, numbers or choices.
// The public readers are mostly thin wrappers: names go through readName, open-ended numbers
// through readCount and bounded ones through readInRange, with arguments that select the limits,
// messages and default handling. A token that belongs to whoever reads next, such as ";", is
// handed back to the scanner before returning. Results travel in the return code, and the output
// arguments are filled only where that code or isDefault says so.
void print(const std::string &text)
{
    xPrintString(text.c_str());
}

std::string format(const char *pattern, int32_t number)
{
    char text[256];
    // The pattern must hold exactly one conversion for an int32_t. Text beyond 255 characters is
    // cut off.
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// The rest of a raw word from the scan position: up to a blank, tab, end of
// line or ";".
std::string rawWord(int consume)
{
    // Works on the characters themselves, because a file name such as dir/a.com need not be a
    // single token.
    char *p = xScanPointer;
    while (*p == ' ' || *p == '\t')
        p++;
    char *start = p;
    while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != ';')
        p++;
    std::string word(start, static_cast<size_t>(p - start));
    // With consume 0 the pointer stays at the word's first character, so the word can be read
    // again.
    xScanPointer = consume ? p : start;
    return word;
}

int isQuoted(int code)
{
    return code == xxString || code == xxDString;
}

std::string unquoted(const std::string &text)
{
    // Takes off the first and last character, so a five-character 'a b' gives a b. Quotes inside
    // the text are left as they are, and a text too short to hold both quotes gives an empty name.
    return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
}

// Shared by the directory and file readers: 0 cancelled or no answer,
// 1 a name, 2 the default.
int readName(const char *prompt, const char *help, std::string &name, int consume)
{
    xAnswerScanner in;
    std::string text;
    int code = in.prompted(prompt, help, text);
    if (code == xxLBracket || code == xxEoF || code == xxEoln)
        return 0;
    if (code == xxMinus)
        return 2;
    if (code == xxSemicolon) {
        // Handed back so that the next reader also finds the parameters ended.
        in.back(code, text);
        return 2;
    }
    // Quoting is the way to give a name with blanks or ";" in it, where the raw word would stop.
    if (isQuoted(code)) {
        name = unquoted(text);
        return 1;
    }
    // The token may be just the first part of the name, so it is put back and the whole word is
    // scanned again from its start.
    in.back(code, text);
    name = rawWord(consume);
    return name.empty() ? 0 : 1;
}

}  // namespace

int xReadDirectoryName(const char *help, std::string &name, int *isDefault)
{
    *isDefault = 0;
    int r = readName("Directory name : ", help, name, 1);
    // A typed name and the default both return 1; only isDefault tells them apart, and name is
    // left unchanged for the default.
    if (r == 2)
        *isDefault = 1;
    return r != 0;
}

int xReadPlainFileName(const char *help, std::string &name)
{
    // No default: "-" and ";" are no names.
    int r = readName("File name : ", help, name, 0);
    return r == 1;
}

int xReadFileName(FILE **file, int mustExist, std::string &name, const char *extension)
{
    *file = nullptr;
    std::string help = std::string(mustExist ? " Name of existing file (*." : " Legal filename (*.") +
                       extension + ") : ";
    if (!xReadPlainFileName(help.c_str(), name))
        return 0;
    // Applies to writing only, and only in this exact spelling; when reading, stdout is an
    // ordinary file name.
    if (!mustExist && name == "stdout") {
        *file = stdout;
        return 1;
    }
    // Opening with "w" empties a file that already exists.
    FILE *f = std::fopen(name.c_str(), mustExist ? "r" : "w");
    if (!f) {
        print(std::string("File ") + name + (mustExist ? " not found\n" : " could not be created\n"));
        return 0;
    }
    *file = f;
    return 1;
}

namespace {

// xReadPositiveInt and xReadIntAtLeast.
int readCount(const char *prompt, const std::string &help, int32_t lowest, int minusIsDefault,
              const std::string &lowMessage, const char *badMessage, int32_t *number,
              int *isDefault)
{
    *isDefault = 0;
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    // Asks only if the line was used up at the start. In borrowed text no prompt appears, and the
    // end of line falls through to the default below.
    if (code == xxEoln && !xInBorrowedText()) {
        xPrintPrompt(prompt);
        code = in.next(text);
    }
    for (;;) {
        // The default leaves *number untouched, so callers must look at isDefault before using it.
        if (code == xxEoln || code == xxSemicolon) {
            in.back(code, text);
            *isDefault = 1;
            return 1;
        }
        if (code != xxQuestionMark)
            break;
        print(help);
        // The rest of the line after "?" is dropped, so the answer comes from a new line; an empty
        // one then takes the default.
        xSkipLine();
        code = in.next(text);
    }
    // Where minusIsDefault is 0, "-" goes on to xParseDecimal like any other token.
    if (code == xxMinus && minusIsDefault) {
        *isDefault = 1;
        return 1;
    }
    int32_t n = 0;
    if (!xParseDecimal(code, text, &n)) {
        print(badMessage);
        return 0;
    }
    // The limit itself is accepted: with lowest 1, 0 is refused and 1 passes.
    if (n < lowest) {
        print(lowMessage);
        return 0;
    }
    *number = n;
    return 1;
}

}  // namespace

int xReadPositiveInt(const char *prompt, int32_t *number, int *isDefault)
{
    return readCount(prompt, "integer > 0 : ", 1, 1, "Entry number may not be less than 1\n",
                     "Illegal input for instance number\n", number, isDefault);
}

int xReadIntAtLeast(const char *prompt, int32_t lowest, int32_t *number, int *isDefault)
{
    // Unlike xReadPositiveInt, this does not take "-" as the default. The formatted texts are
    // temporaries that last until the call returns.
    return readCount(prompt, format(" integer >= %d : ", lowest), lowest, 0,
                     format("Entry number may not be less than %d\n", lowest), "Illegal input\n",
                     number, isDefault);
}

int xReadEntryNumber(const char *prompt, int32_t *number, int32_t largest)
{
    xAnswerScanner in;
    std::string text;
    // With one entry there is nothing to ask, so a used-up line means entry 1. The token is only
    // looked at and put back, so that an explicit answer can still be read and checked below.
    if (largest == 1) {
        int code = in.next(text);
        in.back(code, text);
        if (code == xxEoln || code == xxSemicolon || code == xxEoF) {
            *number = 1;
            return 1;
        }
    }
    std::string help = format("integer in range 1 to %d : ", largest);
    int code = in.prompted(prompt, help.c_str(), text);
    if (code == xxSemicolon)
        in.back(code, text);
    int32_t n = 0;
    if (!xParseDecimal(code, text, &n)) {
        print("Illegal input for entry number\n");
        return 0;
    }
    if (n > largest) {
        print("Entry number too large\n");
        return 0;
    }
    if (n < 1) {
        print("Entry number may not be less than 1\n");
        return 0;
    }
    *number = n;
    return 1;
}

namespace {

// 1 in range, 0 otherwise; with a default "-" gives lowest - 1 and an empty
// answer after the prompt -1.
int readInRange(const char *prompt, int32_t *number, int32_t lowest, int32_t highest,
                int withDefault)
{
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    int prompted = 0;
    for (;;) {
        if (code == xxQuestionMark) {
            xSkipLine();
            std::string list;
            // The counter is wider than the limits, because a 32-bit one would overflow after a
            // highest of INT32_MAX.
            for (int64_t i = lowest; i <= highest; i++)
                list += std::to_string(i) + " ";
            print(list + ": ");
            prompted = 1;
            code = in.next(text);
            continue;
        }
        // The prompt appears once at most, and the list printed for "?" counts as one. A second
        // empty line leaves the loop and is judged below.
        if (code == xxEoln && !prompted && !xInBorrowedText()) {
            xPrintPrompt(prompt);
            prompted = 1;
            code = in.next(text);
            continue;
        }
        break;
    }
    if (withDefault) {
        // The default is reported as a number just outside the range: for 1 to 5 the caller gets 0
        // with result 1. This needs a lowest above INT32_MIN.
        if (code == xxMinus || code == xxSemicolon) {
            if (code == xxSemicolon)
                in.back(code, text);
            *number = lowest - 1;
            return 1;
        }
        if (code == xxEoln) {
            // The end of line is put back, so the next reader sees the line as used up too.
            in.back(code, text);
            return -1;
        }
    }
    if (code == xxSemicolon)
        in.back(code, text);
    int32_t n = 0;
    if (!xParseDecimal(code, text, &n))
        return 0;
    if (n < lowest) {
        print(format("Number may not be less than %d\n", lowest));
        return 0;
    }
    if (n > highest) {
        print(format("Number may not be bigger than %d\n", highest));
        return 0;
    }
    *number = n;
    return 1;
}

}  // namespace

int xReadIntInRange(const char *prompt, int32_t *number, int32_t lowest, int32_t highest)
{
    return readInRange(prompt, number, lowest, highest, 0);
}

int xReadIntInRangeOrDefault(const char *prompt, int32_t *number, int32_t lowest,
                             int32_t highest)
{
    return readInRange(prompt, number, lowest, highest, 1);
}

int xReadYesNo(const char *prompt)
{
    // With a nonzero xGuiToolId the answer must be Yes or a shortening of it; no answer or an
    // unknown word counts as No.
    if (xGuiToolId != 0)
        return xReadChoice(prompt, "Yes", "No") == 1;
    xAnswerScanner in;
    std::string text;
    int code = in.prompted(prompt, "Yes if first nonblank character is 'y' or 'Y', otherwise No ",
                           text);
    if (code == xxSemicolon) {
        in.back(code, text);
        return 0;
    }
    // Only the first character decides, so "yellow" is also a yes.
    return !text.empty() && (text[0] == 'y' || text[0] == 'Y');
}

int xReadChoice(const char *prompt, const char *first, const char *second)
{
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    // Before any prompt "-" means the default, 0. After the prompt the loop below asks again
    // instead.
    if (code == xxMinus)
        return 0;
    if (code == xxSemicolon) {
        in.back(code, text);
        return 0;
    }
    int prompted = 0;
    if (code == xxEoln) {
        if (xInBorrowedText())
            return 0;
        xPrintPrompt(prompt);
        prompted = 1;
        code = in.next(text);
    }
    for (;;) {
        // An empty line repeats the question only once the prompt has been shown. After a "?"
        // given on the command line, prompted is still 0, and an empty line ends with 0.
        if (code == xxQuestionMark || (prompted && code == xxEoln)) {
            print(std::string(first) + " " + second + " : ");
            if (code == xxQuestionMark)
                xSkipLine();
            code = in.next(text);
            continue;
        }
        if (prompted && code == xxMinus) {
            xPrintPrompt(prompt);
            code = in.next(text);
            continue;
        }
        break;
    }
    if (code == xxSemicolon)
        in.back(code, text);
    // An empty text must stop here, since comparing zero characters would match the first word.
    if (text.empty() || !xIsWordToken(code))
        return 0;
    // Case is ignored and a shortened word is enough: "y" or "YE" matches Yes, "yess" does not. If
    // an answer fits both words, the first wins.
    if (!strncasecmp(text.c_str(), first, text.size()) && text.size() <= std::strlen(first))
        return 1;
    if (!strncasecmp(text.c_str(), second, text.size()) && text.size() <= std::strlen(second))
        return 2;
    return 0;
}

int xAskYesDefault(const char *prompt)
{
    // The opposite leaning to xReadYesNo: only a recognised No refuses, while a default or an
    // unknown word counts as yes.
    return xReadChoice(prompt, "Yes", "No") != 2;
}

int xReadReportType()
{
    // Must agree with the number of names in xReportKindNames, because both loops below index that
    // table up to it.
    constexpr int kinds = 25;
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    for (;;) {
        if (code == xxEoln) {
            if (xInBorrowedText())
                return -1;
            xPrintPrompt("Report type : ");
            code = in.next(text);
            // A second empty line after the prompt takes the default, so the question is not
            // repeated without end.
            if (code == xxEoln) {
                in.back(code, text);
                return -1;
            }
            continue;
        }
        if (code == xxQuestionMark) {
            xSkipLine();
            std::string list;
            for (int i = 0; i < kinds; i++)
                list += std::string(xReportKindNames[i]) + " ";
            print(list + ": ");
            code = in.next(text);
            if (code == xxEoln) {
                in.back(code, text);
                return -1;
            }
            continue;
        }
        break;
    }
    if (code == xxMinus)
        return -1;
    if (code == xxSemicolon) {
        in.back(code, text);
        return -1;
    }
    if (code != xxId && code != xxOperator)
        return -2;
    // The first name in table order that begins with the answer wins, so a short answer fitting
    // several kinds selects the earliest. Reordering the table changes both the returned numbers
    // and what abbreviations mean.
    for (int i = 0; i < kinds; i++)
        if (text.size() <= std::strlen(xReportKindNames[i]) &&
            !strncasecmp(text.c_str(), xReportKindNames[i], text.size()))
            return i;
    return -2;
}
