// The configuration scanner: keywords in any letter case, operators,
// identifiers, numbers and quoted texts, "#" comments; and the one place
// where parse messages are written.
#include <cctype>
#include <cstring>
#include <string>

#include "monitor/output.h"
#include "testgen/conf.h"
#include "testgen/conf_internal.h"

// Turns configuration text into tokens for the parser and writes the parser's messages. xConfLex
// skips white space and comments, then passes the first character to the reader for words, numbers
// or quoted texts, which gives back what it read too far. The position, line count and characters
// given back live in the ConfState behind xConfState, which must be set before a token is asked
// for. Messages are printed at once in interactive use, but for a command file they are gathered
// until xConfClearMessages empties them.
ConfState *xConfState = nullptr;

namespace {

// Holds the command file messages of every parse since the last clear. xConfMessages returns a
// pointer into it, which the next message or clear can invalidate.
std::string collected;

struct Keyword {
    const char *name;
    int token;
};

const Keyword keywords[] = {
    {"TRANSLATE", tkTranslate}, {"SIGNAL", tkSignal},   {"FROM", tkSignal},
    {"CONSTRAINT", tkConstraint}, {"TO", tkConstraint}, {"INTO", tkConstraint},
    {"NAME", tkName},           {"PARS", tkPars},       {"PARAMETERS", tkPars},
    {"MATCH", tkMatch},         {"TESTSUITE", tkTestsuite}, {"CONSTS", tkConsts},
    {"IF", tkIf},               {"AND", tkAnd},         {"TRUE", tkTrue},
    {"THEN", tkThen},           {"PLACE", tkPlace},     {"IN", tkIn},
    {"FUNCTION", tkFunction},   {"END", tkEND},
};

// Words that join "-" and a second word into one keyword.
const struct {
    const char *first, *rest;
    int token;
} dashKeywords[] = {
    {"ASP", "-TYPES", tkAspTypes},
    {"PDU", "-TYPES", tkPduTypes},
    {"STRIP", "-SIGNALS", tkStripSignals},
};

// Given-back characters come first; they were counted in read when they left the source and are
// not counted again. Once 50000 characters are read, the input ends as if the source had returned
// -1.
int get()
{
    ConfState *s = xConfState;
    int c;
    if (!s->back.empty()) {
        c = s->back.front();
        s->back.pop_front();
    } else {
        if (s->read >= xConfMaxInput) return -1;
        c = s->next();
        if (c == -1) return -1;
        s->read++;
    }
    if (c == '\n') s->line++;
    return c;
}

// Takes back the line count of get, so that a newline read twice counts once. End of input is not
// a character and is dropped.
void unget(int c)
{
    if (c == -1) return;
    if (c == '\n') xConfState->line--;
    xConfState->back.push_front(c);
}

// Expects name in capitals, since just the letters of word are converted.
int upperEquals(const std::string &word, const char *name)
{
    if (word.size() != std::strlen(name)) return 0;
    for (size_t i = 0; i < word.size(); i++)
        if (std::toupper(static_cast<unsigned char>(word[i])) != name[i]) return 0;
    return 1;
}

// Reads rest (such as "-TYPES") when it follows, in any letter case, and is
// not part of a longer word; else reads nothing.
int follows(const char *rest)
{
    std::string seen;
    int ok = 1;
    for (const char *p = rest; *p; p++) {
        int c = get();
        if (c == -1) {
            ok = 0;
            break;
        }
        seen += static_cast<char>(c);
        if (std::toupper(c) != *p) {
            ok = 0;
            break;
        }
    }
    if (ok) {
        int c = get();
        if (c != -1) seen += static_cast<char>(c);
        ok = !(c != -1 && (std::isalnum(c) || c == '_'));
        if (ok && c != -1) {
            unget(c);
            return 1;
        }
        if (ok) return 1;
    }
    // unget puts each character in front, so going backwards restores the input order: for
    // "ASP-TYPE;" the ";" goes back first and "-" last, and "-TYPE;" is read again.
    for (size_t i = seen.size(); i-- > 0;)
        unget(static_cast<unsigned char>(seen[i]));
    return 0;
}

int word(int c, std::string &text)
{
    text.clear();
    int tooLong = 0;
    while (c != -1 && (std::isalnum(c) || c == '_')) {
        if (text.size() < static_cast<size_t>(xConfMaxText))
            text += static_cast<char>(c);
        else
            tooLong = 1;
        c = get();
    }
    // Must come before follows runs, because this character may be the "-" of a two-part keyword.
    unget(c);
    for (const auto &k : dashKeywords)
        if (upperEquals(text, k.first) && follows(k.rest)) return k.token;
    for (const auto &k : keywords)
        if (upperEquals(text, k.name)) return k.token;
    if (tooLong) xConfMessage("Identifier is too long. Only first 255 characters are used.");
    return tkIdent;
}

int number(int c, int &value)
{
    int digits = 0;
    value = 0;
    while (c != -1 && std::isdigit(c)) {
        // Just four digits enter the value, so a long number cannot overflow: 12345 stops at 1234
        // and becomes 10000 below.
        if (++digits <= 4) value = value * 10 + (c - '0');
        c = get();
    }
    unget(c);
    if (digits >= 5) {
        xConfMessage("Number is too big (>= 10000). 10000 is used instead.");
        value = xConfMaxNumber;
    }
    return tkNumber;
}

int text(std::string &value)
{
    value.clear();
    int tooLong = 0;
    for (;;) {
        int c = get();
        if (c == '"') break;
        if (c == '\\') {
            // The character after a backslash misses the quote test above, so an escaped quote
            // becomes part of the text. A newline or the end of input still reaches the tests
            // below and ends the text.
            c = get();
            if (c == '\n') unget(c);
        }
        if (c == '\n') {
            xConfMessage("End of line reached in text. Missing \" is added.");
            break;
        }
        if (c == -1) {
            xConfMessage("End of file reached in text. Missing \" is added.");
            break;
        }
        if (value.size() < static_cast<size_t>(xConfMaxText))
            value += static_cast<char>(c);
        else
            tooLong = 1;
    }
    if (tooLong) xConfMessage("Text is too long. Only first 255 characters are used.");
    return tkText;
}

}  // namespace

int xConfLex(int &value, std::string &textValue)
{
    for (;;) {
        int c = get();
        if (c == -1) return tkEnd;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
        if (c == '#') {
            while (c != '\n' && c != -1)
                c = get();
            continue;
        }
        if (std::isalpha(c) || c == '_') return word(c, textValue);
        if (std::isdigit(c)) return number(c, value);
        if (c == '"') return text(textValue);
        if (c == '=' || c == '!') {
            int d = get();
            if (d == '=') return c == '=' ? tkEqEq : tkNotEq;
            unget(d);
        }
        return c;
    }
}

void xConfMessage(const char *line1, const char *line2)
{
    std::string block;
    // The line is where the scanner stands, which can be past the token complained about when the
    // parser has looked ahead.
    if (xConfState && xConfState->fromCommandFile)
        block = "Error in line " + std::to_string(xConfState->line) + " (relative to command):\n";
    else
        block = "\nError:\n";
    block += std::string("  ") + line1 + "\n";
    if (line2) block += std::string("  ") + line2 + "\n";
    if (xConfState && xConfState->fromCommandFile)
        collected += block;
    else
        xPrintString(block.c_str());
}

const char *xConfMessages()
{
    return collected.c_str();
}

void xConfClearMessages()
{
    collected.clear();
}
