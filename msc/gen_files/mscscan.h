// The MSC text scanner: cuts MSC text into tokens with positions, joins the
// two-word keywords of inline expressions, continues names over white space
// after an underline, skips comments and hands their special comments to
// the special-comment scanner.
#pragma once
#include "msc/gen_files/msctree.h"

enum MscToken {
    TOK_EOF = 0, TOK_INVALID = 1, TOK_NAME = 2, TOK_STRING = 3, TOK_QUALIFIER = 4, TOK_PARAM = 5,
    TOK_SEMI = 6, TOK_COLON = 7, TOK_COMMA = 8, TOK_LT = 9, TOK_GT = 10, TOK_LPAREN = 11,
    TOK_RPAREN = 12, TOK_SLASH = 13,
    TOK_ACTION = 100, TOK_ALL, TOK_ALT, TOK_ALTBEGIN, TOK_ALTEND, TOK_AS, TOK_BEFORE, TOK_BEGIN,
    TOK_BLOCK, TOK_BY, TOK_COMMENT, TOK_CONCURRENT, TOK_CONDITION, TOK_CONNECT, TOK_CREATE,
    TOK_DECOMPOSED, TOK_EMPTY, TOK_END, TOK_ENDCONCURRENT, TOK_ENDINSTANCE, TOK_ENDMSC,
    TOK_ENDEXPR, TOK_ENV, TOK_EXC, TOK_EXCBEGIN, TOK_EXCEND, TOK_EXPR, TOK_EXTERNAL, TOK_FOUND,
    TOK_FROM, TOK_GATE, TOK_IN, TOK_INF, TOK_INLINE, TOK_INST, TOK_INSTANCE, TOK_LOOP,
    TOK_LOOPEND, TOK_LOST, TOK_MSC, TOK_MSCDOCUMENT, TOK_MSG, TOK_OPT, TOK_OPTBEGIN, TOK_OPTEND,
    TOK_OUT, TOK_PAR, TOK_PARBEGIN, TOK_PAREND, TOK_PROCESS, TOK_REFERENCE, TOK_RELATED,
    TOK_RESET, TOK_SERVICE, TOK_SEQ, TOK_SET, TOK_SHARED, TOK_STOP, TOK_SUBST, TOK_SYSTEM,
    TOK_TEXT, TOK_TIMEOUT, TOK_TO, TOK_VIA, TOK_LABEL, TOK_TIM,
    TOK_LAST = TOK_TIM,
    TOK_SPEC_BEGIN = 200
};

// The attribute of the token last returned.
struct TokenAttribute {
    int line, column;
    int endLine, endColumn; // Name only: its last character
    NamePair name;          // Name
    char *text;             // string, qualifier, parameter list (node memory)
};
extern TokenAttribute msc_TokenAttr;

// Starts a parse: empties the mode stack and the pending states.
void msc_BeginScanner();
// Reads the file whole as the input; 0 when it cannot be opened or read.
// Without a call the input is standard input.
int msc_BeginFile(const char *name);
// Scans a text held in memory (tests, fuzzing).
void msc_BeginText(const char *text, size_t length);
int msc_GetToken();
void msc_SetParameterListMode(int on);
// The rest of a parameter list whose "(" was read: TOK_PARAM, or 0 at the end.
int msc_ScanParameterList();
// The parser's name of a token, "_unknown_" for codes without one.
const char *msc_TokenName(int token);
