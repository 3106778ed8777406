// A small recursive-descent reader over the scanner's special-comment
// tokens. The first error reports one merged message and abandons only the
// special comment; every helper returns false from then on.
#include "msc/gen_files/msccomments.h"

#include <cstring>
#include <string>
#include <vector>

#include "msc/gen_files/mscscan_internal.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/maerrors.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/names.h"

// Turns the text of special comments into two kinds of result: one pending source reference and a
// growing list of parameter records. The two scan entry points reset the shared reader state R,
// pull tokens through read(), and store a result only after the whole construct has parsed. They
// return 0 on success, 1 at end of input and 2 otherwise. The parser picks results up later
// through the take and peek functions, so what is scanned waits in file-level variables, and a
// second reference scanned before the first is taken replaces it.
int32_t msc_WordKrvMscTrace = -1, msc_WordKrvNow = -1, msc_WordKrvStatus = -1, msc_WordKrvMscPar = -1;

namespace {

struct Reader {
    int type;         // current token type
    std::string text; // its text
    // Meaningful only while type is TOK_SPEC_CHAR; read() leaves the old value in place for other
    // tokens, so test type first.
    char ch;          // TOK_SPEC_CHAR
    int32_t number;   // TOK_SPEC_NUMBER
    int line, column;
    bool failed;
    // What a failed scan returns to its caller: 1 at end of input, 2 for an unexpected token.
    int outcome;
};

Reader R;
KrvRef gPending;
bool gHasPending;
std::vector<SpecCommentRecord> gRecords;
int gUseCount;

// The position of a word is its kind code: readRef passes the index to msc_SetRefKind and compares
// it with the kRef constants, so the order must follow theirs and the 8 must match the loop there.
const char *const kKindWords[8] = {"SDL", "TEXT", "MSC", "HMSC", "OM", "SC", "EXTERNAL", "U2"};

// Folds ASCII lower case in a only, so b must be given in upper case: "sdl" matches "SDL".
bool sameWord(const std::string &a, const char *b) {
    size_t n = strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = (char)(c - 32);
        if (c != b[i]) return false;
    }
    return true;
}

// A decimal word that fits a 32-bit int.
bool decimal(const std::string &s, int32_t *value) {
    // Ten digits at most keep v far inside 64 bits, so the range test after the loop is reliable.
    // *value stays untouched on failure.
    if (s.empty() || s.size() > 10) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > 2147483647) return false;
    *value = (int32_t)v;
    return true;
}

void read() {
    R.type = msc_ScanSpecToken();
    R.text.assign(msc_TokenText.text, msc_TokenText.length);
    R.line = msc_TokenAttr.line;
    R.column = msc_TokenAttr.column;
    // The scanner's word is retyped here when it is all digits and fits: "42" becomes a number,
    // while "2147483648" stays a word.
    if (R.type == TOK_SPEC_WORD && decimal(R.text, &R.number)) R.type = TOK_SPEC_NUMBER;
    if (R.type == TOK_SPEC_CHAR) R.ch = R.text[0];
    if (R.type == TOK_SPEC_WHITE) R.text = " ";
}

// Returns false in all cases so that callers can write "return fail(...)". The early return keeps
// later failures of the same special comment silent.
bool fail(const char *expected) {
    if (R.failed) return false;
    R.failed = true;
    MscPosition p{};
    p.file = msc_ParseFileIndex;
    p.line = R.line;
    p.column = R.column;
    msc_ErrorMessage(kMsgSpecCommentError, Error, &p);
    const char *found = R.type == TOK_EOF ? "_EOF_" : R.text.c_str();
    msc_ErrorMessageI(kMsgTokenFound, Information, &p, kInfoString, found);
    msc_ErrorMessageI(kMsgExpectedTokens, Information, &p, kInfoString, expected);
    // textUpTo may have switched skipping off; it is put back on for whatever is scanned next.
    msc_SetSkipWhiteSpace(1);
    R.outcome = R.type == TOK_EOF ? 1 : 2;
    return false;
}

std::string charsText(const char *set) {
    std::string s;
    for (const char *c = set; *c; ++c) {
        s += *c;
        s += ' ';
    }
    return s;
}

// Tests the current token without reading, for use after textUpTo, which stops on its delimiter.
// nextChars reads a token first.
bool expectChars(const char *set) {
    if (R.failed) return false;
    if (R.type == TOK_SPEC_CHAR && strchr(set, R.ch)) return true;
    return fail(charsText(set).c_str());
}

bool nextChars(const char *set) {
    if (R.failed) return false;
    read();
    return expectChars(set);
}

bool nextType(int type) {
    if (R.failed) return false;
    read();
    // A number also passes as a word, because read() has already retyped digits; a diagram named
    // "12" is therefore accepted.
    if (R.type == type || (type == TOK_SPEC_WORD && R.type == TOK_SPEC_NUMBER)) return true;
    const char *name = type == TOK_SPEC_WORD ? "NAME" : type == TOK_SPEC_NUMBER ? "NUMBER"
                     : type == TOK_SPEC_STRING ? "STRING" : "KRV_PARAMETER";
    return fail(name);
}

// The texts of the tokens up to a delimiter at depth 0, white space runs as
// one blank; the delimiter stays current.
bool textUpTo(const char *delims, bool nesting, std::string *out) {
    if (R.failed) return false;
    out->clear();
    if (R.type == TOK_SPEC_END) return fail(charsText(delims).c_str());
    // White space has to arrive as tokens while the text is gathered, or blanks inside a file name
    // would be lost. Both ways out of the loop switch skipping on again.
    msc_SetSkipWhiteSpace(0);
    int depth = 0;
    // The "(" that opens the value is its first character, not a nesting.
    bool opening = nesting && R.type == TOK_SPEC_CHAR && R.ch == '(';
    for (;;) {
        if (R.type == TOK_EOF || R.type == TOK_SPEC_END || R.type == TOK_INVALID) {
            msc_SetSkipWhiteSpace(1);
            return fail(charsText(delims).c_str());
        }
        if (R.type == TOK_SPEC_CHAR && !opening) {
            // The delimiter test comes before the depth is lowered, so an inner ")" does not end
            // the value. For "(a(b)c)" the depth goes 0, 1, 0, the last ")" stops the loop, and
            // the result is "(a(b)c" without its closing parenthesis.
            if (depth == 0 && strchr(delims, R.ch)) break;
            if (nesting && R.ch == '(') ++depth;
            if (nesting && R.ch == ')' && depth > 0) --depth;
        }
        opening = false;
        if (R.type == TOK_SPEC_WHITE) {
            if (!out->empty() && out->back() != ' ') *out += ' ';
        } else if (R.type == TOK_SPEC_STRING) {
            // As written, so that the value prints back the same.
            *out += '"';
            for (char c : R.text) {
                // A quote inside the string is doubled: the content a"b is written "a""b".
                if (c == '"') *out += '"';
                *out += c;
            }
            *out += '"';
        } else {
            *out += R.text;
        }
        read();
    }
    if (!out->empty() && out->back() == ' ') out->pop_back();
    msc_SetSkipWhiteSpace(1);
    return true;
}

// Reads the last part of a reference, after its comma, through the closing ")". The column may be
// left out: "12)" gives x2 = 12 and y2 = 1, "12,5)" gives 12 and 5.
bool lineAndColumn(KrvRef *ref) {
    ref->kindFlags |= kRefHasPair2;
    if (!nextType(TOK_SPEC_NUMBER)) return false;
    ref->x2 = R.number;
    if (!nextChars(",)")) return false;
    if (R.ch == ')') {
        ref->y2 = 1;
        return true;
    }
    if (!nextType(TOK_SPEC_NUMBER)) return false;
    ref->y2 = R.number;
    return nextChars(")");
}

bool fileName(KrvRef *ref, const char *delims) {
    read();
    std::string name;
    if (!textUpTo(delims, false, &name)) return false;
    ref->file = msc_InternFileName(name.c_str());
    return true;
}

// Fills ref piece by piece, setting a flag for each optional part met.
// "(SDL,a.sdl(Main),7(10,20),3)" gives file a.sdl, diagram Main, id 7, x1 = 10, y1 = 20, x2 = 3
// and y2 = 1. On failure ref may be half filled, and the caller drops it.
bool readRef(KrvRef *ref) {
    if (!nextChars("(") || !nextType(TOK_SPEC_WORD)) return false;
    int kind = -1;
    for (int k = 0; k < 8; ++k)
        if (sameWord(R.text, kKindWords[k])) kind = k;
    if (kind < 0) return fail("SDL MSC TEXT HMSC OM SC EXTERNAL");
    msc_SetRefKind(*ref, kind);
    if (!nextChars(",")) return false;
    if (kind == kRefTEXT) {
        // "(" ends the name but is then refused, since this kind has no diagram part.
        if (!fileName(ref, "(,)") || !expectChars(",)")) return false;
        return R.ch == ')' || lineAndColumn(ref);
    }
    if (kind == kRefMSC) {
        if (!fileName(ref, "(,)") || !expectChars(",)")) return false;
        if (R.ch == ')') return true;
        ref->kindFlags |= kRefHasId;
        if (!nextType(TOK_SPEC_NUMBER)) return false;
        ref->id = R.number;
        if (!nextChars(",)")) return false;
        return R.ch == ')' || lineAndColumn(ref);
    }
    if (kind == kRefEXTERNAL) {
        if (!nextType(TOK_SPEC_STRING)) return false;
        ref->extName = msc_StrDup(R.text.c_str());
        if (!nextChars(",") || !nextType(TOK_SPEC_STRING)) return false;
        ref->extText = msc_StrDup(R.text.c_str());
        return nextChars(")");
    }
    if (!fileName(ref, "(,)") || !expectChars("(,)")) return false;
    if (R.ch == ')') return true;
    if (R.ch == '(') {
        ref->kindFlags |= kRefHasDiagram;
        if (!nextType(TOK_SPEC_WORD)) return false;
        ref->diagram = msc_InternDiagramName(R.text.c_str());
        if (!nextChars(")") || !nextChars(",)")) return false;
        if (R.ch == ')') return true;
    }
    ref->kindFlags |= kRefHasId;
    if (!nextType(TOK_SPEC_NUMBER)) return false;
    ref->id = R.number;
    // After the id, ")" ends the reference, "(" opens the first number pair, and "," leads
    // straight to the line and column.
    if (!nextChars(",()")) return false;
    if (R.ch == ')') return true;
    if (R.ch == '(') {
        ref->kindFlags |= kRefHasPair1;
        if (!nextType(TOK_SPEC_NUMBER)) return false;
        ref->x1 = R.number;
        if (!nextChars(",") || !nextType(TOK_SPEC_NUMBER)) return false;
        ref->y1 = R.number;
        if (!nextChars(")") || !nextChars(",)")) return false;
        if (R.ch == ')') return true;
    }
    return lineAndColumn(ref);
}

// Must run before a new scan: while R.failed is set, the helpers refuse to read.
void begin() {
    R.failed = false;
    R.outcome = 0;
    msc_SetSkipWhiteSpace(1);
}

void addRecord(int32_t word, int type, char *text, MscNode *node) {
    gRecords.push_back({word, type, text, node});
}

// "#KRVNOW" value: digits, optionally "." and at most nine digits.
bool timeValue(MscNode **node) {
    if (!nextType(TOK_SPEC_WORD)) return false;
    const std::string &s = R.text;
    size_t dot = s.find('.');
    // For "12.050" whole is 12 and frac is "050", giving f = 50, three digits and scale 1000; the
    // digit count preserves the leading zero that f loses. A dot with nothing after it is an
    // error.
    std::string whole = s.substr(0, dot), frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    int32_t w, f = 0;
    if (!decimal(whole, &w) || (dot != std::string::npos && (frac.size() > 9 || !decimal(frac, &f))))
        return fail("NUMBER");
    int32_t scale = 1;
    // At most nine digits get here, so scale ends at 1000000000 or less and fits 32 bits.
    for (size_t i = 0; i < frac.size(); ++i) scale *= 10;
    *node = msc_NewKrvNow(w, (int32_t)frac.size(), f, scale);
    return nextChars(")");
}

bool statusValue(MscNode **node) {
    static const struct { const char *word; int kind; } kWords[] = {
        {"SENT", kKrvStatusSent}, {"CONSUMED", kKrvStatusConsumed}, {"LOST", kKrvStatusLost},
        {"DYNAMIC", kKrvStatusDynamic}, {"IMPLICIT_RESET", kKrvStatusImplicitReset}};
    if (!nextType(TOK_SPEC_WORD)) return false;
    for (const auto &w : kWords)
        if (sameWord(R.text, w.word)) {
            *node = msc_MakeNode(w.kind);
            return nextChars(")");
        }
    return fail("SENT CONSUMED LOST DYNAMIC IMPLICIT_RESET");
}

// A parameter list up to its ")", as a text; false at the end of input.
bool parameterText(char **text) {
    if (msc_ScanParameterList() != TOK_PARAM) {
        // Sets the failure state directly instead of calling fail(), so no token message is issued
        // from here.
        R.outcome = 1;
        R.failed = true;
        return false;
    }
    *text = msc_StrDupN(msc_TokenText.text, msc_TokenText.length);
    return true;
}

} // namespace

void msc_InitSpecCommentScanner() {
    // Only the first call clears the state; later ones keep what has been gathered.
    if (gUseCount++ > 0) return;
    gRecords.clear();
    gHasPending = false;
}

int msc_ScanKrvRef() {
    begin();
    KrvRef ref{};
    if (!readRef(&ref)) return R.outcome;
    // Reached only after a complete parse, so a failed reference leaves an earlier pending one as
    // it was.
    gPending = ref;
    gHasPending = true;
    return 0;
}

int msc_ScanKrvParameter(const char *word) {
    begin();
    // The four ids are interned together on first use, so testing one of them is enough.
    if (msc_WordKrvMscTrace < 0) {
        msc_WordKrvMscTrace = msc_InternParameterName("#KRVMSCTRACE");
        msc_WordKrvNow = msc_InternParameterName("#KRVNOW");
        msc_WordKrvStatus = msc_InternParameterName("#KRVSTATUS");
        msc_WordKrvMscPar = msc_InternParameterName("#KRVMSCPAR");
    }
    int32_t id = msc_InternParameterName(word);
    bool trace = id == msc_WordKrvMscTrace || id == msc_WordKrvNow || id == msc_WordKrvStatus ||
                 id == msc_WordKrvMscPar;
    if (!trace) {
        read();
        // A word with no "(" after it is still recorded, with neither text nor node. The result is
        // 2 without any message, and one token past the word has been read.
        if (!(R.type == TOK_SPEC_CHAR && R.ch == '(')) {
            addRecord(id, SC_none, nullptr, nullptr);
            return 2;
        }
        std::string text;
        if (!textUpTo(")", true, &text)) return R.outcome;
        // textUpTo leaves out the ")" it stopped on, so it is put back to make the stored text
        // balanced.
        text += ')';
        addRecord(id, SC_text, msc_StrDup(text.c_str()), nullptr);
        return 0;
    }
    if (!nextChars("(")) return R.outcome;
    MscNode *node = nullptr;
    char *text;
    if (id == msc_WordKrvMscTrace) {
        if (!parameterText(&text)) return R.outcome;
        node = msc_NewKrvMscTrace(text);
    } else if (id == msc_WordKrvNow) {
        if (!timeValue(&node)) return R.outcome;
    } else if (id == msc_WordKrvStatus) {
        if (!statusValue(&node)) return R.outcome;
    } else {
        if (!parameterText(&text)) return R.outcome;
        node = msc_NewKrvMscPar(msc_NewParamString(nullptr, text));
        // Ends the one-element parameter list with the empty-list node.
        node->f(fKrvMscPar_params).node->f(fParamString_next).node = msc_EmptyNode(kNoParamItem);
    }
    addRecord(id, SC_user, nullptr, node);
    return 0;
}

int msc_TakeKrvRef(KrvRef *out) {
    if (!gHasPending) return 0;
    *out = gPending;
    gHasPending = false;
    return 1;
}

int msc_PeekKrvRef(KrvRef *out) {
    if (!gHasPending) return 0;
    *out = gPending;
    return 1;
}

// Hands the records over in one block and empties the list, so a second call returns 0 until more
// are scanned. The copy is shallow: text and node pointers are passed on as they are. With no
// records, *out is not written.
int msc_TakeSpecComments(SpecCommentList **out) {
    if (gRecords.empty()) return 0;
    auto *list = static_cast<SpecCommentList *>(msc_AllocNode(sizeof(SpecCommentList)));
    list->count = (int)gRecords.size();
    list->records = static_cast<SpecCommentRecord *>(msc_AllocNode(sizeof(SpecCommentRecord) * gRecords.size()));
    memcpy(list->records, gRecords.data(), sizeof(SpecCommentRecord) * gRecords.size());
    gRecords.clear();
    *out = list;
    return 1;
}

void msc_ClearSpecComments() {
    gRecords.clear();
    gHasPending = false;
}
