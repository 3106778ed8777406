// Parameter readers for name words and for choices from lists of words.
#include <cstdint>
#include <cstring>
#include <strings.h>

#include "kernel/lists.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/prompts_scan.h"
#include "monitor/upcalls.h"

// Reads a single word, or lets the user choose from a null-terminated word list by name,
// abbreviation or quoted pattern. The list reader collects the positions of the chosen words in a
// pointer list, and the single-choice reader wraps it and turns its result into one index.
// Negative codes carry the answers that select no particular word.
char *xReadNameParameter(const char *prompt, const char *help, const char *error, int retry)
{
    xAnswerScanner in;
    std::string text;
    int code = in.prompted(prompt, help, text);
    while (!xIsWordToken(code)) {
        if (code == xxSemicolon)
            in.back(code, text);
        // Printed for each refused answer; with retry set, the question is then asked again.
        xPrintString(error);
        // Nothing more can come from the end of the input or a ";".
        if (!retry || code == xxEoF || code == xxSemicolon)
            return nullptr;
        code = in.prompted(prompt, help, text);
    }
    return xDupString(text.c_str());
}

int xSelectFromList(const char *prompt, const char *const *words, int exact, PtrList *numbers)
{
    *numbers = nullptr;
    xAnswerScanner in;
    std::string text;
    int code = in.next(text);
    if (code == xxEoln) {
        if (xInBorrowedText())
            return -2;
        xPrintPrompt(prompt);
        code = in.next(text);
    }
    // An empty line or "?" shows the words again for as long as such answers keep coming.
    while (code == xxEoln || code == xxQuestionMark) {
        std::string list;
        for (int i = 0; words[i]; i++)
            list += std::string(words[i]) + " ";
        xPrintString((list + ": ").c_str());
        if (code == xxQuestionMark)
            xSkipLine();
        code = in.next(text);
    }
    if (code == xxString || code == xxDString) {
        std::string pattern = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
        void *compiled = nullptr;
        const char *errorText = nullptr;
        if (!xCompilePattern(pattern.c_str(), &compiled, &errorText))
            return -2;
        int count = 0;
        for (int i = 0; words[i]; i++)
            if (xMatchPattern(words[i], compiled)) {
                // The position is stored in the pointer itself, not as an address. Counting from 1
                // keeps the first word's entry from being a null pointer.
                xListAppend(numbers, reinterpret_cast<void *>(static_cast<intptr_t>(i + 1)));
                count++;
            }
        // Reached whether or not a word matched, so the compiled pattern is released in both
        // cases.
        xFreePattern(compiled);
        return count ? count : -2;
    }
    if (code == xxMinus)
        return -1;
    if (code == xxLBracket)
        return -3;
    if (code == xxSemicolon)
        in.back(code, text);
    // An empty text would count as an abbreviation of the first word.
    if (!xIsWordToken(code) || text.empty())
        return -2;
    // Stops at the first match: without exact, "s" against Signal and State stores 1. With exact,
    // the whole word and its case must agree.
    for (int i = 0; words[i]; i++) {
        int match = exact ? std::strcmp(text.c_str(), words[i]) == 0
                          : text.size() <= std::strlen(words[i]) &&
                                strncasecmp(text.c_str(), words[i], text.size()) == 0;
        if (match) {
            xListAppend(numbers, reinterpret_cast<void *>(static_cast<intptr_t>(i + 1)));
            return 1;
        }
    }
    return -2;
}

int xSelectOneFromList(const char *prompt, const char *const *words, int exact)
{
    PtrList numbers = nullptr;
    int count = xSelectFromList(prompt, words, exact, &numbers);
    int result = count;
    // Position 3 in the list becomes index 2. Several matches become -2, and the codes -1, -2 and
    // -3 pass through unchanged.
    if (count == 1)
        result = static_cast<int>(reinterpret_cast<intptr_t>(numbers[0])) - 1;
    else if (count > 1)
        result = -2;
    xListFree(&numbers);
    return result;
}
