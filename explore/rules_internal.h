// Shared by the rule scanner, parser, printer and evaluator.
#pragma once
#include <cstdint>
#include <string>

#include "explore/rules.h"

struct IdNode;

// Tokens of the rule language. A character token is its own code (< 256).
enum URToken : int {
    urtokEOF = 256, urtokError, urtokINTEGER, urtokREAL, urtokCHAR, urtokCHARSTRING,
    urtokVAR, urtokPROCVAR, urtokSIGPAR, urtokPID, urtokSTATE, urtokPROCESS, urtokSIGNAL,
    urtokEQ, urtokNE, urtokGE, urtokLE, urtokLT, urtokGT,
    // keywords
    urtokExists, urtokAll, urtokNot, urtokSiexists, urtokSiall, urtokAnd, urtokOr,
    urtokStateF, urtokTypeF, urtokIplen, urtokMaxlen, urtokInstno, urtokDepth, urtokSitype,
    urtokSender, urtokOffspring, urtokParent, urtokSelf, urtokTo, urtokFrom, urtokNullK,
    urtokEnvK, urtokSignalF, urtokTrue, urtokFalse,
};

struct URTokenValue {
    int code = urtokEOF;
    std::string text;
    int32_t intValue = 0;
    double realValue = 0;
    IdNode *idNode = nullptr;
    URVarEntry *var = nullptr;
    URNode *node = nullptr;       // PROCVAR, SIGPAR, PID: made by the scanner
};

// Set by the parser's markers, read when a name is classified.
extern int URScanMode;
extern int URExpectedType;
extern IdNode *URProcessContext;

// Nodes made during the parse, freed together when it fails.
URNode *URMakeNode(int32_t kind, int32_t type);

// The next token in the current scan mode.
void URScan(URTokenValue &token);
// Drops characters read ahead; 1 when nothing was pending.
int URScannerRestart();
// After the rule's ";": leaves it unread in the source.
void URGiveBackEnd();
// Prints "\n%s\n".
void URyyerror(const char *message);

// Sort of a variable or parameter node to a value type, or -1 after the
// message.
int URTypeOfSort(IdNode *node);
