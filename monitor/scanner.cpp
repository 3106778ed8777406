// The tokeniser of command lines and value texts, and the name matcher of
// command and entity abbreviations.
#include "monitor/scanner.h"

#include <cstring>

#include "monitor/output.h"

// When non-zero, xScanToken skips newlines like blanks, so a construct may run over several lines
// and xxEoln is not returned.
int xScanAcrossLines = 0;

namespace {

struct Keyword {
    const char *name;
    int code;
};

// Only a full match, ignoring case, makes a keyword; "sys" stays an xxId. The codes must lie
// between xxSystem and xxSender, since xUnscanToken uses that range to decide that a token's
// length is that of its text.
const Keyword xKeywords[] = {
    {"system", xxSystem},       {"package", xxPackage},     {"block", xxBlock},
    {"process", xxProcess},     {"service", xxService},     {"procedure", xxProcedure},
    {"operator", xxOperator},   {"substructure", xxSubstructure},
    {"channel", xxChannel},     {"signalroute", xxSignalroute}, {"type", xxType},
    {"null", xxNull},           {"env", xxEnv},             {"self", xxSelf},
    {"parent", xxParent},       {"offspring", xxOffspring}, {"sender", xxSender},
};

// Where the character last returned by xScanChar stood, and where the last
// token began, with the line it began in.
char *xLastCharPos = nullptr;
// Set for each token and cleared once the token is unread, so the exact way back works once per
// token.
char *xTokenStart = nullptr;
char *xTokenLine = nullptr;
// The buffer's address alone cannot tell two lines read into the same buffer apart; the serial
// number does.
unsigned xTokenSerial = 0;

// A saved line exists exactly while xScanSwitchInput has put another text in front of it.
int xBorrowed()
{
    return xSavedLineBuffer != nullptr;
}

// The next character without reading it; only within the current line.
int xPeek(int offset)
{
    // Each character before the offset is checked first, so the look ahead does not pass the
    // terminating NUL.
    for (int i = 0; i < offset; i++)
        if (xScanPointer[i] == '\0')
            return -1;
    unsigned char c = static_cast<unsigned char>(xScanPointer[offset]);
    return c ? c : -1;
}

// Leaves the character just read unread.
void xBack()
{
    // Goes back one character only, as a single position is remembered. At the end of a borrowed
    // text that position is the NUL itself, so nothing moves.
    xScanPointer = xLastCharPos;
}

// Collects a token's text, cut to the buffer's capacity.
struct TokenText {
    char *text;
    size_t capacity;
    size_t length;
    int overflow;

    // One place is kept for the NUL: a capacity of 4 holds three characters, and the fourth sets
    // overflow. Later characters are still consumed, which lets the scan reach the token's real
    // end.
    void add(int c)
    {
        if (length + 1 < capacity)
            text[length++] = static_cast<char>(c);
        else
            overflow = 1;
        if (capacity)
            text[length] = '\0';
    }
};

// The character c has already been read, so xPeek(0) is the one after it. A hyphen ends a word
// only before ">" or "-": "my-name" is one word, but "a->b" stops after "a". A dot ends one only
// before ")", which keeps "3.14" whole.
int xEndsWord(int c)
{
    if (c == -1)
        return 1;
    switch (c) {
    case ' ': case '\t': case '\n': case '!': case '"': case '(': case ')':
    case '*': case '+': case ',': case '/': case ':': case ';': case '<':
    case '=': case '>': case '?': case '[': case ']': case '{': case '}':
        return 1;
    case '-':
        return xPeek(0) == '>' || xPeek(0) == '-';
    case '.':
        return xPeek(0) == ')';
    default:
        return 0;
    }
}

// Skips a comment whose opening pair is read; it ends at its closing pair or
// before the newline.
void xSkipComment(int first, int second)
{
    for (;;) {
        int c = xScanChar();
        if (c == -1)
            return;
        if (c == '\n') {
            // The newline stays unread so that the caller still sees the end of the line after a
            // comment.
            xBack();
            return;
        }
        if (c == first && xPeek(0) == second) {
            xScanChar();
            return;
        }
    }
}

// The text keeps its quotes, both the outer ones and any inside, so xUnscanToken can use its
// length.
int xScanQuoted(int quote, TokenText &token)
{
    token.add(quote);
    int c = xScanChar();
    if (c == '\n' || c == -1) {
        // A lone quote at the end of a line is a word of its own.
        xBack();
        return xxId;
    }
    // Set when a quote was found to be inside the string; the next quote then belongs to it too
    // and is taken without a test.
    int untested = 0;
    for (;;) {
        if (c == '\n' || c == -1) {
            xBack();
            xPrintString("Missing end of string\n");
            return xxErrorToken;
        }
        token.add(c);
        if (c == quote) {
            if (untested) {
                untested = 0;
            } else {
                int next = xPeek(0);
                int after = xPeek(1);
                // A quote continues the string if it is doubled or if a capital followed by a
                // capital or underscore comes next. In 'A'NUL'B' the quote before N sets untested,
                // the one after L clears it, and the one after B ends the string.
                if (next == quote ||
                    (next >= 'A' && next <= 'Z' &&
                     ((after >= 'A' && after <= 'Z') || after == '_')))
                    untested = 1;
                else
                    return quote == '\'' ? xxString : xxDString;
            }
        }
        c = xScanChar();
    }
}

int xScanWord(int c, TokenText &token)
{
    while (!xEndsWord(c)) {
        token.add(c);
        c = xScanChar();
    }
    // The character that ended the word may be a token itself, so it goes back.
    xBack();
    if (token.length == 0 && !token.overflow)
        return xxErrorToken;
    for (const Keyword &keyword : xKeywords)
        if (xMatchName(token.text, keyword.name) == 2)
            return keyword.code;
    return xxId;
}

// A single character, or a pair when its second character follows at once.
int xPair(int second, int pairCode, int singleCode)
{
    // The second character is consumed only on a match and must follow directly: "/=" is xxNe, but
    // "/ =" gives xxSlash and then xxEq.
    if (xPeek(0) == second) {
        xScanChar();
        return pairCode;
    }
    return singleCode;
}

// Only "@", quoted strings and words fill the token's text. For the other codes it stays empty, so
// their length has to be known from the code.
int xScanOne(int c, TokenText &token)
{
    switch (c) {
    case -1: return xxEoF;
    case '\n': return xxEoln;
    case '/': return xPair('=', xxNe, xxSlash);
    case ':': return xPair(')', xxRParColon, xxColon);
    case '-': return xPair('>', xxArrow, xxMinus);
    case '+': return xxPlus;
    case '*': return xPair('>', xxStarArrow, xxStar);
    case ',': return xxComma;
    case ';': return xxSemicolon;
    case '^': return xxArrowHead;
    case '(':
        // An opening parenthesis has two possible partners, so one is tested here and the other by
        // xPair.
        if (xPeek(0) == '.') {
            xScanChar();
            return xxLParDot;
        }
        return xPair(':', xxLParColon, xxLPar);
    case ')': return xxRPar;
    case '.': return xPair(')', xxRParDot, xxDot);
    case '[': return xxLBracket;
    case ']': return xxRBracket;
    case '{': return xxLCurlyBracket;
    case '}': return xxRCurlyBracket;
    case '@':
        token.add('@');
        return xxAt;
    case '<':
        if (xPeek(0) == '<') {
            xScanChar();
            return xxLtLt;
        }
        return xPair('=', xxLe, xxLt);
    case '>':
        if (xPeek(0) == '>') {
            xScanChar();
            return xxGtGt;
        }
        return xPair('=', xxGe, xxGt);
    case '=': return xxEq;
    case '?': return xPair('?', xxQuaQuestionMark, xxQuestionMark);
    case '!': return xxExclMark;
    case '\'':
    case '"':
        return xScanQuoted(c, token);
    default:
        return xScanWord(c, token);
    }
}

}  // namespace

int xScanChar()
{
    for (;;) {
        unsigned char c = static_cast<unsigned char>(*xScanPointer);
        if (c != '\0') {
            xLastCharPos = xScanPointer++;
            // Such a line stands for the end of input, whatever it contains. A borrowed text is
            // exempt, since the flag describes the line it was switched in over.
            if (xLineIsEndOfInput && !xBorrowed())
                return -1;
            return c;
        }
        if (xBorrowed()) {
            // The end of a borrowed text is the end of input; stay on its NUL.
            xLastCharPos = xScanPointer;
            return -1;
        }
        // The loop then looks at the new line, so a line without characters is passed over.
        xNextLine();
    }
}

// The text is scanned in place and must outlive the switch. All four pointers are saved, so
// switches can be nested if they are restored in reverse order.
void xScanSwitchInput(char *text, xScanInput *saved)
{
    *saved = {xLineBuffer, xScanPointer, xSavedLineBuffer, xSavedScanPointer};
    xSavedLineBuffer = xLineBuffer;
    xSavedScanPointer = xScanPointer;
    xLineBuffer = xScanPointer = text;
}

void xScanRestoreInput(const xScanInput *saved)
{
    xLineBuffer = saved->line;
    xScanPointer = saved->scan;
    xSavedLineBuffer = saved->savedLine;
    xSavedScanPointer = saved->savedScan;
}

void xUnscanChar()
{
    if (xLastCharPos) xBack();
}

int xScanToken(char *text, size_t capacity)
{
    TokenText token = {text, capacity, 0, 0};
    if (capacity)
        text[0] = '\0';
    int c;
    for (;;) {
        c = xScanChar();
        if (c == ' ' || c == '\t')
            continue;
        if (c == '\n' && xScanAcrossLines)
            continue;
        // Comments are tested before the single characters, or "--" would come out as two xxMinus
        // tokens.
        if (c == '-' && xPeek(0) == '-') {
            xScanChar();
            xSkipComment('-', '-');
            continue;
        }
        if (c == '/' && xPeek(0) == '*') {
            xScanChar();
            xSkipComment('*', '/');
            continue;
        }
        break;
    }
    // The loop stopped on the token's first character, so its position must be noted before
    // xScanOne reads further.
    xTokenStart = xLastCharPos;
    xTokenLine = xLineBuffer;
    xTokenSerial = xLineSerial;
    int code = xScanOne(c, token);
    // Tested only after the whole token is consumed, so the cut-off rest does not turn up as the
    // next token.
    if (token.overflow) {
        xPrintString("Token too long\n");
        return xxErrorToken;
    }
    return code;
}

void xUnscanToken(int code, const char *text)
{
    // The noted start is used only if it lies in the current line and not after the scan position.
    if (xTokenStart && xTokenLine == xLineBuffer && xTokenSerial == xLineSerial &&
        xTokenStart >= xLineBuffer && xTokenStart <= xScanPointer) {
        xScanPointer = xTokenStart;
        xTokenStart = nullptr;
        return;
    }
    // The token's line is gone: move back by the token's length.
    size_t length;
    // Tokens with text count its characters, pairs count 2, the end of input 0 and the rest 1.
    if (code == xxId || code == xxString || code == xxDString || code == xxErrorToken ||
        (code >= xxSystem && code <= xxSender))
        length = text ? std::strlen(text) : 0;
    else if (code == xxEoF)
        length = 0;
    else if ((code >= xxLParDot && code <= xxRParColon) || code == xxLtLt || code == xxGtGt ||
             code == xxLe || code == xxGe || code == xxNe || code == xxQuaQuestionMark ||
             code == xxArrow || code == xxStarArrow)
        length = 2;
    else
        length = 1;
    size_t back = static_cast<size_t>(xScanPointer - xLineBuffer);
    // The step stops at the start of the line: a length of 6 with 3 characters read moves back 3.
    xScanPointer -= length < back ? length : back;
}

void xSkipLine()
{
    int c;
    do
        c = xScanChar();
    while (c != '\n' && c != -1);
}

int xScanTokenPrompt(const char *prompt, const char *help, char *text, size_t capacity)
{
    // A remote request has one line: every line after it is empty, so the
    // second end of line met here is the end of its input.
    int endsOfLine = 0;
    auto next = [&]() {
        int code = xScanToken(text, capacity);
        if (code == xxEoln && CommandSource == xRemoteCS && ++endsOfLine >= 2)
            return static_cast<int>(xxEoF);
        return code;
    };
    int token = next();
    if (token == xxEoF)
        return token;
    // The prompt appears only when the current line has nothing left, so an answer typed after the
    // command is taken without one.
    if (token == xxEoln) {
        if (xBorrowed())
            return xxEoF;
        if (!xInCommandFile())
            xPrintString(prompt);
        token = next();
    }
    // With a help text, an empty line asks for help just as "?" does. Without one, only "?"
    // repeats the prompt, and an empty answer reaches the caller as xxEoln.
    if (help) {
        while (token == xxQuestionMark || token == xxEoln) {
            xPrintString(help);
            // After xxEoln the newline is already consumed, and skipping would swallow the
            // following line.
            if (token != xxEoln)
                xSkipLine();
            token = next();
        }
    } else {
        while (token == xxQuestionMark) {
            xPrintString(prompt);
            xSkipLine();
            token = next();
        }
    }
    return token;
}

// Returns 0 for no match, 1 for an abbreviation and 2 for a full match. Each part between hyphens
// or underscores may be shortened, and the two separators count as equal: "d-r" gives 1 for
// "define-rule", "define_rule" gives 2.
int xMatchName(const char *typed, const char *name)
{
    size_t i = 0, j = 0;
    int skipped = 0;
    while (typed[i] && typed[i] != ' ') {
        char c = typed[i];
        if (c == '-' || c == '_') {
            size_t k = j;
            while (name[k] && name[k] != '-' && name[k] != '_')
                k++;
            if (!name[k])
                return 0;
            // Letters left over in this part of the name rule out a full match, even if the last
            // part is complete.
            if (k != j)
                skipped = 1;
            j = k + 1;
            i++;
            continue;
        }
        if (!name[j])
            return 0;
        char a = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        char b = name[j];
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return 0;
        i++;
        j++;
    }
    // An empty typed text never enters the loop and so counts as an abbreviation of any name that
    // has characters before its first blank.
    return !skipped && (name[j] == '\0' || name[j] == ' ') ? 2 : 1;
}
