/*
 * Turns HMSC phrase text into tokens for a parser that asks for one at a time. xHmscScanStart sets
 * the position once; each xHmscScanNext then skips blanks and comments and overwrites the token
 * kind, text and starting line in the same HmscScanner, so a caller must copy the text it wants to
 * keep. Words are read as names first and looked up in the keyword table afterwards.
 * xHmscScanParList leaves this path: it is called right after a "(" token and takes the raw text
 * from there. The input is not copied and must outlive the scanning.
 */
#include <cctype>
#include <cstring>
#include <strings.h>

#include "mscinput/hmsctext_internal.h"

namespace {

struct Keyword {
    const char *word;
    int token;
};

// Words listed here can no longer be names, the unsupported ones included. Where several words
// share a token, xHmscTokenName shows the first, so "endmsc" stands before "endmscdocument".
const Keyword keywords[] = {
    {"action", kTokAction}, {"all", kTokAll}, {"alt", kTokAlt}, {"block", kTokBlock}, {"comment", kTokComment},
    {"concurrent", kTokConcurrent}, {"condition", kTokCondition}, {"connect", kTokConnect},
    {"create", kTokCreate}, {"decomposed", kTokDecomposed}, {"empty", kTokEmpty}, {"end", kTokEndNode},
    {"endconcurrent", kTokEndConcurrent}, {"endinstance", kTokEndInstance}, {"endmsc", kTokEndMsc},
    {"endmscdocument", kTokEndMsc}, {"endsubmsc", kTokEndMsc}, {"endexpr", kTokEndExpr}, {"env", kTokEnv},
    {"exc", kTokExc}, {"expr", kTokExpr}, {"from", kTokFrom}, {"in", kTokIn}, {"inf", kTokInf},
    {"inst", kTokInst}, {"instance", kTokInstance}, {"instancehead", kTokInstanceHead}, {"loop", kTokLoop},
    {"msc", kTokMsc}, {"submsc", kTokMsc}, {"mscdocument", kTokMscDocument}, {"opt", kTokOpt},
    {"out", kTokOut}, {"par", kTokPar}, {"process", kTokProcess}, {"reference", kTokReference},
    {"reset", kTokReset}, {"seq", kTokSeq}, {"service", kTokService}, {"set", kTokSet},
    {"shared", kTokShared}, {"stop", kTokStop}, {"system", kTokSystem}, {"text", kTokText},
    {"timeout", kTokTimeout}, {"to", kTokTo},
    // Words of MSC text that this reader does not take.
    {"as", kTokUnsupported}, {"before", kTokUnsupported}, {"begin", kTokUnsupported},
    {"external", kTokUnsupported}, {"found", kTokUnsupported}, {"gate", kTokUnsupported},
    {"inline", kTokUnsupported}, {"lost", kTokUnsupported}, {"order", kTokUnsupported},
    {"related", kTokUnsupported}, {"via", kTokUnsupported}, {"by", kTokUnsupported}, {"msg", kTokUnsupported},
    {"subst", kTokUnsupported},
};

// Digits count, so numbers are scanned as names. The argument is an unsigned char because isalnum
// is not defined for a negative char.
bool startsName(unsigned char c) { return std::isalnum(c) || std::strchr("#$.@[\\]^`{|}~", c); }
bool inName(unsigned char c) { return startsName(c) || c == '_'; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int keywordToken(const std::string &word)
{
    // Case does not matter. The lengths are compared first, since strncasecmp alone would take "a"
    // for "action".
    for (const Keyword &k : keywords)
        if (word.size() == std::strlen(k.word) && strncasecmp(word.c_str(), k.word, word.size()) == 0)
            return k.token;
    return kTokName;
}

char peek(const HmscScanner *s, size_t ahead = 0) { return s->at + ahead < s->length ? s->input[s->at + ahead] : 0; }

// Needs s->at below s->length. Text that may hold a line break has to pass through here, or the
// line numbers in error messages fall behind.
void advance(HmscScanner *s)
{
    if (s->input[s->at] == '\n')
        s->line++;
    s->at++;
}

void skipSpaceAndComments(HmscScanner *s)
{
    for (;;) {
        while (s->at < s->length && blank(s->input[s->at]))
            advance(s);
        if (peek(s) == '/' && peek(s, 1) == '*') {
            s->at += 2;
            while (s->at < s->length && !(peek(s) == '*' && peek(s, 1) == '/'))
                advance(s);
            s->at = s->at < s->length ? s->at + 2 : s->length;
            continue;
        }
        return;
    }
}

// A name; "_" and white space after it continue the name on the next line.
void scanName(HmscScanner *s)
{
    s->text.clear();
    while (s->at < s->length && inName(static_cast<unsigned char>(s->input[s->at]))) {
        char c = s->input[s->at];
        s->text += c;
        advance(s);
        // "ab_", a line break and "cd" give the one name "ab_cd": the underscore stays, the white
        // space goes.
        if (c == '_' && s->at < s->length && blank(s->input[s->at]))
            while (s->at < s->length && blank(s->input[s->at]))
                advance(s);
    }
    s->token = keywordToken(s->text);
}

void scanString(HmscScanner *s)
{
    s->text.clear();
    advance(s);
    for (;;) {
        if (s->at >= s->length) {
            // The input ends inside the string: so does the text.
            s->token = kTokEnd;
            s->text.clear();
            return;
        }
        char c = s->input[s->at];
        advance(s);
        if (c == '\'') {
            // Two quotes in a row stand for one: 'it''s' gives it's.
            if (peek(s) != '\'')
                break;
            advance(s);
        }
        // Characters beyond the limit are dropped but still passed over, so the closing quote is
        // found.
        if (s->text.size() < kHmscTextLimit)
            s->text += c;
    }
    s->token = kTokCharString;
}

}  // namespace

void xHmscScanStart(HmscScanner *s, const char *input, size_t length)
{
    s->input = input;
    s->length = length;
    s->at = 0;
    s->line = 1;
    s->token = kTokEnd;
    s->text.clear();
    s->tokenLine = 1;
}

void xHmscScanNext(HmscScanner *s)
{
    for (;;) {
        skipSpaceAndComments(s);
        // Set before the token is read, so a string over several lines reports the line it began
        // on.
        s->tokenLine = s->line;
        if (s->at >= s->length) {
            s->token = kTokEnd;
            s->text.clear();
            return;
        }
        char c = s->input[s->at];
        if (c == '(') {
            // "( )" stands for nothing.
            size_t i = s->at + 1;
            // A line break is not skipped here, so "(" and ")" on two lines stay two tokens.
            while (i < s->length && (s->input[i] == ' ' || s->input[i] == '\t'))
                i++;
            if (i < s->length && s->input[i] == ')') {
                s->at = i + 1;
                continue;
            }
        }
        if (startsName(static_cast<unsigned char>(c))) {
            scanName(s);
            return;
        }
        if (c == '\'') {
            scanString(s);
            return;
        }
        // Has to come before the single-character case, which would give two "<" tokens. The text
        // keeps its angle brackets.
        if (c == '<' && peek(s, 1) == '<') {
            size_t start = s->at;
            s->at += 2;
            while (s->at < s->length && !(peek(s) == '>' && peek(s, 1) == '>'))
                advance(s);
            s->at = s->at < s->length ? s->at + 2 : s->length;
            s->text.assign(s->input + start, s->at - start);
            s->token = kTokQualifier;
            return;
        }
        advance(s);
        s->text.assign(1, c);
        s->token = kTokChar;
        return;
    }
}

void xHmscScanParList(HmscScanner *s)
{
    s->text.assign(1, '(');
    int depth = 1;
    bool quoted = false;
    while (s->at < s->length && depth > 0) {
        char c = s->input[s->at];
        advance(s);
        // A parenthesis in quotes does not count: (a, ')') closes at its last character. A doubled
        // quote flips the flag twice and so changes nothing.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == '(')
            depth++;
        else if (!quoted && c == ')')
            depth--;
        if (s->text.size() < kHmscTextLimit)
            s->text += c;
    }
    s->token = depth == 0 ? kTokParList : kTokEnd;
}

const char *xHmscTokenName(int token)
{
    switch (token) {
    case kTokEnd: return "end-of-file";
    case kTokName: return "NAME";
    case kTokCharString: return "CHARSTRING";
    case kTokQualifier: return "QUALIFIER";
    case kTokParList: return "PARLIST";
    case kTokUnsupported: return "UNSUPPORTED";
    case kTokChar: return "character";
    default: break;
    }
    for (const Keyword &k : keywords)
        if (k.token == token)
            return k.word;
    return "?";
}
