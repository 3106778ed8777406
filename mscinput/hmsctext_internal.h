// The HMSC text reader's scanner, shared by its parser (hmsctext.cpp) and
// its tests.
#pragma once
#include <cstddef>
#include <string>

enum HmscToken {
    kTokEnd = 0,   // end of the input
    kTokName, kTokCharString, kTokQualifier, kTokParList, kTokUnsupported,
    kTokAction, kTokAll, kTokAlt, kTokBlock, kTokComment, kTokConcurrent, kTokCondition, kTokConnect,
    kTokCreate, kTokDecomposed, kTokEmpty, kTokEndNode, kTokEndConcurrent, kTokEndInstance, kTokEndMsc,
    kTokEndExpr, kTokEnv, kTokExc, kTokExpr, kTokFrom, kTokIn, kTokInf, kTokInst, kTokInstance,
    kTokInstanceHead, kTokLoop, kTokMsc, kTokMscDocument, kTokOpt, kTokOut, kTokPar, kTokProcess,
    kTokReference, kTokReset, kTokSeq, kTokService, kTokSet, kTokShared, kTokStop, kTokSystem, kTokText,
    kTokTimeout, kTokTo,
    kTokChar   // any other single character, in HmscScanner::text
};

// Longest character string or parameter list kept.
constexpr size_t kHmscTextLimit = 10000;

struct HmscScanner {
    const char *input;
    size_t length;
    size_t at = 0;
    int line = 1;
    // The current token: its kind, its text (the name, the string without
    // quotes, the character), and the line it started on.
    int token = kTokEnd;
    std::string text;
    int tokenLine = 1;
};

void xHmscScanStart(HmscScanner *scanner, const char *input, size_t length);
// Reads the next token into the scanner.
void xHmscScanNext(HmscScanner *scanner);
// After a "(" token where a parameter list may stand: reads the raw text up
// to the matching ")" as one kTokParList token.
void xHmscScanParList(HmscScanner *scanner);
// The token's name for the trace.
const char *xHmscTokenName(int token);
