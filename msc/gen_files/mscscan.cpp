// The scanner is a switch on the current mode over the whole input held in
// memory; each mode's rules follow the longest match at the read position.
#include "msc/gen_files/mscscan_internal.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/msckit.h"
#include "msc/utils/internal.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"

// Turns an input text held in memory into tokens, one per call of msc_GetToken. msc_BeginText or
// msc_BeginFile must load the text and msc_BeginScanner reset the modes first. Each mode's
// function returns a token, or -1 after changing the mode, upon which automaton runs the function
// of the new mode. push and pop nest the modes and remember where each was opened, which lets an
// unclosed construct be reported at its start. All state is global, and results are passed in
// msc_TokenAttr and msc_TokenText, which later tokens overwrite.
static_assert(TOK_ENDMSC == 120 && TOK_INSTANCE == 135 && TOK_LOOPEND == 137 && TOK_SEQ == 154 &&
              TOK_TIM == 165);

// Not cleared between tokens: the name is set only for TOK_NAME and the text only by textToken, so
// other tokens leave older values there.
TokenAttribute msc_TokenAttr;
MscBuffer msc_TokenText;

namespace {

// The order matters, because reportOpenMode indexes its table of names by these values.
enum Mode {
    Standard, Comment, Qualifier, String, SpecialComment, KeywordLookahead, ParameterList,
    ParameterQuote, ParameterDoubleQuote, SpecialString, NameContinuation, AfterUnderline
};

// Pairs the mode to return to with the place where the mode above it was opened.
struct SavedMode {
    Mode mode;
    int line, column;
};

// The text must be in upper case, as keywordOf raises only the letters of the input. Several words
// may share a token, as INSTANCE and INSTANCEHEAD do.
struct Keyword {
    const char *text;
    int token;
};

// Sorted by text for the binary search.
const Keyword kKeywords[] = {
    {"ACTION", 100}, {"ALL", 101}, {"ALT", 102}, {"AS", 105}, {"BEFORE", 106}, {"BEGIN", 107},
    {"BLOCK", 108}, {"BY", 109}, {"COMMENT", 110}, {"CONCURRENT", 111}, {"CONDITION", 112},
    {"CONNECT", 113}, {"CREATE", 114}, {"DECOMPOSED", 115}, {"EMPTY", 116}, {"END", 117},
    {"ENDCONCURRENT", 118}, {"ENDEXPR", 121}, {"ENDINSTANCE", 119}, {"ENDMSC", 120}, {"ENV", 122},
    {"EXC", 123}, {"EXPR", 126}, {"EXTERNAL", 127}, {"FOUND", 128}, {"FROM", 129}, {"GATE", 130},
    {"IN", 131}, {"INF", 132}, {"INLINE", 133}, {"INST", 134}, {"INSTANCE", 135},
    {"INSTANCEHEAD", 135}, {"LABEL", 164}, {"LOOP", 136}, {"LOST", 138}, {"MSC", 139},
    {"MSCDOCUMENT", 140}, {"MSG", 141}, {"OPT", 142}, {"OUT", 145}, {"PAR", 146},
    {"PROCESS", 149}, {"REFERENCE", 150}, {"RELATED", 151}, {"RESET", 152}, {"SEQ", 154},
    {"SERVICE", 153}, {"SET", 155}, {"SHARED", 156}, {"STOP", 157}, {"SUBST", 158},
    {"SYSTEM", 159}, {"TEXT", 160}, {"TIM", 165}, {"TIMEOUT", 161}, {"TO", 162}, {"VIA", 163}};

struct Scanner {
    std::string in;
    size_t pos;
    int line;
    // Offset of the current line's first character, from which column() counts.
    size_t lineStart;
    Mode mode;
    std::vector<SavedMode> stack;
    // Set while msc_TokenText holds a name that may still grow.
    bool namePending;
    int nameLine, nameColumn;
    int held; // first word of a two-word keyword, 0 when none
    int heldLine, heldColumn;
    // Set when the input ended with a token still owed: that token goes out first and the next
    // call returns the end of file.
    bool eofPending;
    int depth; // of the open parameter list
    // While set, "(" starts a parameter list that comes back as one token.
    int paramSwitch;
    int skipWhite = 1;
    // Start of the last special-comment token, for a push-back.
    size_t specPos;
    int specLine;
    size_t specLineStart;
};

Scanner S;
bool gStarted;

bool isNameChar(unsigned char c) {
    // strchr also finds the terminating zero of its string, so a zero byte has to be ruled out
    // first.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != 0 && strchr("#$@[\\]^`{|}~", c) != nullptr);
}
// Leaves out tab and newline, which the callers handle themselves.
bool isControl(unsigned char c) { return (c >= 1 && c <= 8) || (c >= 0x0B && c <= 0x1F); }
bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == 0 || isControl(c); }
bool isHigh(unsigned char c) { return c >= 0x80 || c == 0x7F; }
unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? (unsigned char)(c - 32) : c; }

bool atEnd(size_t at = 0) { return S.pos + at >= S.in.size(); }
// Gives 0 both at the end and for a zero byte in the text; where the difference matters, callers
// ask atEnd as well.
unsigned char peek(size_t at = 0) { return atEnd(at) ? 0 : (unsigned char)S.in[S.pos + at]; }
// Columns count bytes from 1: with lineStart 5 and pos 7 the column is 3.
int column() { return (int)(S.pos - S.lineStart) + 1; }
void newline() {
    ++S.line;
    S.lineStart = S.pos; // pos is already past the newline
}
// Consumes one character, counting lines.
unsigned char take() {
    // There is no end test here, so callers look at the character before taking it.
    unsigned char c = (unsigned char)S.in[S.pos++];
    if (c == '\n') newline();
    return c;
}
void append(unsigned char c) { msc_AppendChars(&msc_TokenText, reinterpret_cast<const char *>(&c), 1); }

// Dots followed by a name character, from offset at; returns their count, 0 when none.
size_t dotsThenName(size_t at) {
    // For "..a" the result is 2; for dots before a blank it is 0, and they do not count as part of
    // a name.
    size_t n = 0;
    while (peek(at + n) == '.' && !atEnd(at + n)) ++n;
    return n > 0 && !atEnd(at + n) && isNameChar(peek(at + n)) ? n : 0;
}

// True when the word (case-insensitive) stands at the read position and no
// name character, dot or underline follows it.
bool wordHere(const char *word) {
    size_t n = strlen(word);
    for (size_t i = 0; i < n; ++i)
        if (atEnd(i) || upper(peek(i)) != (unsigned char)word[i]) return false;
    // The word must end here as well: "alt;" matches ALT, but "alter" and "alt_x" do not.
    if (atEnd(n)) return true;
    unsigned char c = peek(n);
    return !isNameChar(c) && c != '.' && c != '_';
}

void push(Mode next, int line, int col) {
    S.stack.push_back({S.mode, line, col});
    S.mode = next;
}
void pop() {
    msc_Assert(!S.stack.empty(), "mode stack not empty", "gen_files/mscscan");
    S.mode = S.stack.back().mode;
    S.stack.pop_back();
}

int keywordOf(const char *text, size_t len) {
    size_t lo = 0, hi = sizeof kKeywords / sizeof kKeywords[0];
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        const char *k = kKeywords[mid].text;
        size_t i = 0;
        int cmp = 0;
        for (; i < len && k[i]; ++i) {
            cmp = (int)upper((unsigned char)text[i]) - (int)(unsigned char)k[i];
            if (cmp) break;
        }
        // Equal up to the shorter length, so the longer one sorts later: "in" against INF gives -1
        // and the search goes on in the lower half.
        if (!cmp) cmp = i < len ? 1 : (k[i] ? -1 : 0);
        if (cmp == 0) return kKeywords[mid].token;
        if (cmp < 0) hi = mid;
        else lo = mid + 1;
    }
    return 0;
}

// Ends the pending name: a keyword, or a Name with its pair.
int endName() {
    S.namePending = false;
    msc_TokenAttr.line = S.nameLine;
    msc_TokenAttr.column = S.nameColumn;
    // The keyword test waits for the whole name, so a keyword followed by an underline stays part
    // of a name.
    int kw = keywordOf(msc_TokenText.text, msc_TokenText.length);
    if (kw) return kw;
    msc_TokenAttr.endLine = S.line;
    // The read position is one past the last character taken, hence the 1 subtracted.
    msc_TokenAttr.endColumn = column() - 1;
    msc_TokenAttr.name = msc_InternName(msc_TokenText.text, msc_TokenText.length);
    return TOK_NAME;
}

int one(int token) {
    // Position first, then take(), which moves the column. Taking the character even for
    // TOK_INVALID guarantees progress.
    msc_TokenAttr.line = S.line;
    msc_TokenAttr.column = column();
    take();
    return token;
}

int textToken(int token) {
    // Copies the text out of the buffer, which the next token reuses. The callers have set the
    // position already.
    msc_TokenAttr.text = msc_StrDupN(msc_TokenText.text, msc_TokenText.length);
    return token;
}

void reportOpenMode() {
    if (!S.stack.empty()) {
        static const char *const names[] = {nullptr, "comment", "qualifier", "string", nullptr, nullptr,
                                            "parameter list", "string", "string", nullptr, nullptr, nullptr};
        const char *name = names[S.mode];
        if (name) {
            // Only the innermost open mode is reported, at the place where it was opened.
            MscPosition p = msc_MessagePosition(S.stack.back().line, S.stack.back().column);
            msc_ErrorMessageI(kMsgEofFoundIn, Error, &p, kInfoString, name);
        }
    }
    // Emptying the stack keeps a repeated request at the end of input from reporting the same
    // construct again.
    S.stack.clear();
    S.mode = Standard;
}

// End of the input in any mode.
int atInputEnd() {
    if (S.held) {
        int t = S.held;
        S.held = 0;
        msc_TokenAttr.line = S.heldLine;
        msc_TokenAttr.column = S.heldColumn;
        S.eofPending = true;
        return t;
    }
    if (S.namePending) {
        S.eofPending = true;
        return endName();
    }
    msc_TokenAttr.line = S.line;
    msc_TokenAttr.column = column();
    return TOK_EOF;
}

int standard() {
    for (;;) {
        if (atEnd()) return atInputEnd();
        unsigned char c = peek();
        int line = S.line, col = column();
        if (c == '\n' || isBlank(c)) {
            take();
            continue;
        }
        switch (c) {
        case ';': return one(TOK_SEMI);
        case ':': return one(TOK_COLON);
        case ',': return one(TOK_COMMA);
        case '>': return one(TOK_GT);
        case ')': return one(TOK_RPAREN);
        case '<':
            if (peek(1) == '<' && !atEnd(1)) {
                // Both characters are known not to be newlines, so the position can move without
                // take().
                S.pos += 2;
                msc_ClearBuffer(&msc_TokenText);
                push(Qualifier, line, col);
                return -1;
            }
            return one(TOK_LT);
        case '/':
            if (peek(1) == '*' && !atEnd(1)) {
                S.pos += 2;
                push(Comment, line, col);
                return -1;
            }
            return one(TOK_SLASH);
        case '(':
            if (!S.paramSwitch) return one(TOK_LPAREN);
            take();
            msc_ClearBuffer(&msc_TokenText);
            S.depth = 0;
            push(ParameterList, line, col);
            return -1;
        case '\'':
            take();
            msc_ClearBuffer(&msc_TokenText);
            push(String, line, col);
            return -1;
        default: break;
        }
        static const char *const held[] = {"ALT", "EXC", "OPT", "PAR", "LOOP"};
        static const int heldTok[] = {TOK_ALT, TOK_EXC, TOK_OPT, TOK_PAR, TOK_LOOP};
        // Tried before the general name rule because these words may form one token with a
        // following BEGIN or END. Longer words such as "option" fail wordHere and become names.
        for (int i = 0; i < 5; ++i)
            if (wordHere(held[i])) {
                S.pos += strlen(held[i]);
                S.held = heldTok[i];
                S.heldLine = line;
                S.heldColumn = col;
                push(KeywordLookahead, line, col);
                return -1;
            }
        if (isNameChar(c) || dotsThenName(0)) {
            msc_ClearBuffer(&msc_TokenText);
            while (!atEnd() && (isNameChar(peek()) || peek() == '.')) append(take());
            // The name is not returned yet, since an underline may carry it on across white space.
            S.namePending = true;
            S.nameLine = line;
            S.nameColumn = col;
            push(NameContinuation, line, col);
            return -1;
        }
        return one(TOK_INVALID);
    }
}

int nameContinuation() {
    for (;;) {
        if (atEnd()) return atInputEnd();
        unsigned char c = peek();
        if (isNameChar(c)) {
            append(take());
        } else if (size_t n = dotsThenName(0)) {
            while (n--) append(take());
        } else if (c == '_') {
            append(take());
            // White space after an underline belongs to the name, so it needs a mode of its own.
            push(AfterUnderline, S.line, column());
            return -1;
        } else if (isHigh(c)) {
            // The byte is returned as an invalid token while the name stays pending; the next call
            // carries on with the same name, leaving the byte out.
            return one(TOK_INVALID);
        } else {
            // The character that ended the name stays unread for the next token.
            pop();
            return endName();
        }
    }
}

int afterUnderline() {
    for (;;) {
        if (atEnd()) return atInputEnd();
        unsigned char c = peek();
        if (c == '\t' || c == '\n') {
            // Tabs and newlines are kept as they are, while other blanks become a space. "ab_ cd"
            // is one name, and in "ab_ ;" the name keeps its trailing space.
            append(take());
        } else if (isBlank(c)) {
            take();
            append(' ');
        } else {
            pop();
            return -1;
        }
    }
}

int keywordLookahead() {
    for (;;) {
        if (atEnd()) {
            // Leaves the lookahead mode first, so that atInputEnd can return the held word with
            // only the outer modes still on the stack.
            pop();
            return atInputEnd();
        }
        unsigned char c = peek();
        if (c == '\n' || isBlank(c)) {
            take();
            continue;
        }
        // A comment may stand between the two words; when it closes, pop() comes back to this mode
        // with the keyword still held.
        if (c == '/' && peek(1) == '*' && !atEnd(1)) {
            int line = S.line, col = column();
            S.pos += 2;
            push(Comment, line, col);
            return -1;
        }
        int t = S.held;
        S.held = 0;
        pop();
        // The token is placed at its first word, however far away the second one stands.
        msc_TokenAttr.line = S.heldLine;
        msc_TokenAttr.column = S.heldColumn;
        if (wordHere("BEGIN")) {
            // Loop has no begin token of its own: 136 is followed directly by the loop end, 137.
            // BEGIN is left unread and comes out as a separate token.
            if (t == TOK_LOOP) return t;
            S.pos += 5;
            // The begin and end forms follow their keyword in number: alt is 102, alt begin 103
            // and alt end 104.
            return t + 1;
        }
        if (wordHere("END")) {
            S.pos += 3;
            return t == TOK_LOOP ? TOK_LOOPEND : t + 2;
        }
        return t;
    }
}

int comment() {
    for (;;) {
        if (atEnd()) return atInputEnd();
        unsigned char c = peek();
        if (c == '*' && peek(1) == '/' && !atEnd(1)) {
            S.pos += 2;
            pop();
            return -1;
        }
        // A "#" before a letter starts a special comment. The mode stays Comment, and msc_GetToken
        // passes the collected word to its handler.
        if (c == '#' && !atEnd(1) && ((peek(1) | 32) >= 'a' && (peek(1) | 32) <= 'z')) {
            msc_TokenAttr.line = S.line;
            msc_TokenAttr.column = column();
            msc_ClearBuffer(&msc_TokenText);
            append(take());
            while (!atEnd() && ((peek() | 32) >= 'a' && (peek() | 32) <= 'z')) append(take());
            return TOK_SPEC_BEGIN;
        }
        if (c == 0) return one(TOK_INVALID);
        take();
    }
}

// Qualifier, String and the parameter modes: collect up to the closer.
int collect() {
    for (;;) {
        if (atEnd()) return atInputEnd();
        unsigned char c = peek();
        if (c == '\n') {
            append(take());
            continue;
        }
        switch (S.mode) {
        case Qualifier:
            if (c == '>' && peek(1) == '>' && !atEnd(1)) {
                // Placed at the opening "<<", which the stack remembers, since the text may run
                // over several lines.
                msc_TokenAttr.line = S.stack.back().line;
                msc_TokenAttr.column = S.stack.back().column;
                S.pos += 2;
                pop();
                return textToken(TOK_QUALIFIER);
            }
            // The byte is dropped and returned as invalid; the mode and the text so far remain, so
            // the next call goes on collecting.
            if (c == 0 || c >= 0x80) return one(TOK_INVALID);
            append(take());
            break;
        case String:
            if (c == 0) return one(TOK_INVALID);
            if (c == '\'') {
                take();
                // A doubled quote stands for one: 'it''s' gives it's.
                if (peek() == '\'' && !atEnd()) {
                    append(take());
                    break;
                }
                msc_TokenAttr.line = S.stack.back().line;
                msc_TokenAttr.column = S.stack.back().column;
                pop();
                return textToken(TOK_STRING);
            }
            append(take());
            break;
        case ParameterList:
            if (c == 0) return one(TOK_INVALID);
            // Only a ")" at depth 0 closes the list. From "(a(b))" the text is a(b), without the
            // outer pair. Unlike strings, the token is placed at its closer.
            if (c == ')' && S.depth == 0) {
                msc_TokenAttr.line = S.line;
                msc_TokenAttr.column = column();
                take();
                pop();
                return textToken(TOK_PARAM);
            }
            if (c == '(') ++S.depth;
            if (c == ')') --S.depth;
            // Parentheses inside quotes must not change the depth, so quoted parts are collected
            // in modes of their own.
            if (c == '\'') push(ParameterQuote, S.line, column());
            if (c == '"') push(ParameterDoubleQuote, S.line, column());
            append(take());
            break;
        case ParameterQuote:
        case ParameterDoubleQuote: {
            if (c == 0) return one(TOK_INVALID);
            unsigned char q = S.mode == ParameterQuote ? '\'' : '"';
            append(take());
            if (c == q) {
                // Here a doubled quote is kept as two characters, because the list is passed on as
                // written.
                if (peek() == q && !atEnd()) append(take());
                else pop();
            }
            break;
        }
        default: msc_InternalError("bad scanner mode %d", (int)S.mode);
        }
    }
}

int automaton() {
    for (;;) {
        int t;
        switch (S.mode) {
        case Standard: t = standard(); break;
        case NameContinuation: t = nameContinuation(); break;
        case AfterUnderline: t = afterUnderline(); break;
        case KeywordLookahead: t = keywordLookahead(); break;
        case Comment: t = comment(); break;
        default: t = collect(); break;
        }
        // Negative means that only the mode changed, so the loop calls the function of the new
        // mode.
        if (t >= 0) return t;
    }
}

} // namespace

void msc_BeginScanner() {
    // The parameter names are interned once per process; the resets below run for every input.
    if (!gStarted) {
        gStarted = true;
        msc_InternParameterName("#KRVMSCTRACE");
        msc_InternParameterName("#KRVNOW");
        msc_InternParameterName("#KRVSTATUS");
        msc_InternParameterName("#KRVMSCPAR");
    }
    S.stack.clear();
    S.mode = Standard;
    S.namePending = false;
    S.held = 0;
    S.eofPending = false;
    S.paramSwitch = 0;
    S.skipWhite = 1;
    msc_TokenAttr = TokenAttribute{};
    msc_ClearBuffer(&msc_TokenText);
}

void msc_BeginText(const char *text, size_t length) {
    S.in.clear();
    S.in.reserve(length);
    // Carriage returns are dropped everywhere, so both line-end styles give a single newline and
    // they do not count in columns.
    for (size_t i = 0; i < length; ++i)
        if (text[i] != '\r') S.in += text[i];
    S.pos = 0;
    S.line = 1;
    S.lineStart = 0;
}

int msc_BeginFile(const char *name) {
    std::string bytes;
    if (!xMkReadFile(name, &bytes)) {
        // Loads an empty text on failure, so a later msc_GetToken cannot read on in the previous
        // input.
        msc_BeginText("", 0);
        return 0;
    }
    msc_BeginText(bytes.data(), bytes.size());
    return 1;
}

int msc_GetToken() {
    for (;;) {
        int t;
        if (S.eofPending) {
            S.eofPending = false;
            t = TOK_EOF;
            msc_TokenAttr.line = S.line;
            msc_TokenAttr.column = column();
        } else {
            t = automaton();
        }
        if (t == TOK_SPEC_BEGIN) {
            // Copied because scanning the special comment overwrites msc_TokenText.
            std::string word(msc_TokenText.text, msc_TokenText.length);
            Mode saved = S.mode;
            S.mode = SpecialComment;
            int outcome = word == "#KRVREF" ? msc_ScanKrvRef() : msc_ScanKrvParameter(word.c_str());
            // Restored only if the handler left the mode as it was set. A parameter list cut off
            // by the end of input leaves its own mode, which reportOpenMode needs.
            if (S.mode == SpecialComment) S.mode = saved;
            if (outcome == 1) {
                t = TOK_EOF;
            } else {
                // The last special token is given back, so the comment mode reads its characters
                // again.
                if (outcome == 2) msc_PushBackSpecToken();
                continue;
            }
        }
        if (t == TOK_EOF) reportOpenMode();
        return t;
    }
}

// Acts on the next "(" scanned; a "(" already returned as lookahead is not affected.
void msc_SetParameterListMode(int on) { S.paramSwitch = on; }

int msc_ScanParameterList() {
    msc_ClearBuffer(&msc_TokenText);
    // Starts after the opening "(", which the caller must have consumed; the first unmatched ")"
    // then ends the list.
    S.depth = 0;
    Mode saved = S.mode;
    S.mode = Comment; // what an end of input inside the list reports under
    push(ParameterList, S.line, column());
    for (;;) {
        int t = collect();
        if (t == TOK_PARAM) {
            S.mode = saved;
            return t;
        }
        // Returns without restoring the mode, so the list can still be reported as open. Invalid
        // bytes match neither test and are passed over.
        if (t == TOK_EOF) return t;
    }
}

void msc_SetSkipWhiteSpace(int on) { S.skipWhite = on; }

void msc_PushBackSpecToken() {
    // Only the latest special token can be given back, since one start is kept. The line data goes
    // back with the position because a token may span lines.
    S.pos = S.specPos;
    S.line = S.specLine;
    S.lineStart = S.specLineStart;
}

int msc_ScanSpecToken() {
    for (;;) {
        // Recorded anew on every round, so skipped white space is not read again after a
        // push-back.
        S.specPos = S.pos;
        S.specLine = S.line;
        S.specLineStart = S.lineStart;
        msc_TokenAttr.line = S.line;
        msc_TokenAttr.column = column();
        msc_ClearBuffer(&msc_TokenText);
        if (atEnd()) return TOK_EOF;
        unsigned char c = peek();
        if (c == '*' && peek(1) == '/' && !atEnd(1)) {
            S.pos += 2;
            msc_AppendString(&msc_TokenText, "*/");
            return TOK_SPEC_END;
        }
        if (isNameChar(c) || dotsThenName(0)) {
            for (;;) {
                while (!atEnd() && (isNameChar(peek()) || peek() == '.')) append(take());
                // Underlines, then white space, continue the word when a name follows.
                size_t n = 0;
                while (peek(n) == '_' && !atEnd(n)) ++n;
                if (n == 0) break;
                size_t w = n;
                while (!atEnd(w) && peek(w) <= 0x20) ++w;
                if (atEnd(w) || !(isNameChar(peek(w)) || dotsThenName(w))) break;
                while (w--) append(take());
            }
            return TOK_SPEC_WORD;
        }
        if (c == '\n' || isBlank(c)) {
            append(take());
            // Skipped white space is cleared from the buffer by the next round; otherwise each
            // blank character is a token by itself.
            if (S.skipWhite) continue;
            return TOK_SPEC_WHITE;
        }
        if (c == '"') {
            take();
            for (;;) {
                if (atEnd()) return TOK_EOF;
                unsigned char d = peek();
                if (d == 0) return one(TOK_INVALID);
                take();
                if (d == '"') {
                    // The enclosing quotes are dropped and a doubled one counts once: "a""b" gives
                    // a"b.
                    if (peek() == '"' && !atEnd()) {
                        take();
                    } else {
                        return TOK_SPEC_STRING;
                    }
                }
                append(d);
            }
        }
        if (isHigh(c)) {
            append(take());
            return TOK_SPEC_HIGH;
        }
        append(take());
        return TOK_SPEC_CHAR;
    }
}

const char *msc_TokenName(int token) {
    static const char *const low[] = {"_EOF_", "_unknown_", "Name", "Character_string", "Qualifier",
                                      "KRV_parameter", ";", ":", ",", "<", ">", "(", ")", "/"};
    static const char *const kw[] = {
        "action", "all", "alt", "alt begin", "alt end", "as", "before", "begin", "block", "by", "comment",
        "concurrent", "condition", "connect", "create", "decomposed", "empty", "end", "endconcurrent",
        "endinstance", "endmsc", "endexpr", "env", "exc", "exc begin", "exc end", "expr", "external",
        "found", "from", "gate", "in", "inf", "inline", "inst", "instance", "loop", "loop end", "lost",
        "msc", "mscdocument", "msg", "opt", "opt begin", "opt end", "out", "par", "par begin", "par end",
        "process", "reference", "related", "reset", "service", "seq", "set", "shared", "stop", "subst",
        "system", "text", "timeout", "to", "via", "label", "tim"};
    static_assert(sizeof kw / sizeof kw[0] == 66);
    if (token >= 0 && token <= 13) return low[token];
    // The names must follow the token numbers without gaps, as the index is the token minus 100:
    // 103 gives "alt begin".
    if (token >= 100 && token <= TOK_LAST) return kw[token - 100];
    return "_unknown_";
}
