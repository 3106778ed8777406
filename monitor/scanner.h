// Command-line scanner: tokens of the command language and value texts, and
// the name matcher of command and entity abbreviations.
#pragma once
#include <cstddef>

enum xToken : int {
    xxId = 0, xxString = 1, xxDString = 2, xxSlash = 3, xxColon = 4, xxMinus = 5,
    xxPlus = 6, xxStar = 7, xxComma = 8, xxSemicolon = 9, xxArrowHead = 10,
    xxLPar = 11, xxRPar = 12, xxLParDot = 13, xxRParDot = 14, xxLParColon = 15,
    xxRParColon = 16, xxDot = 17, xxLBracket = 18, xxRBracket = 19,
    xxLCurlyBracket = 20, xxRCurlyBracket = 21, xxAt = 22, xxLtLt = 23,
    xxGtGt = 24, xxLt = 25, xxLe = 26, xxGt = 27, xxGe = 28, xxEq = 29,
    xxNe = 30, xxQuestionMark = 31, xxQuaQuestionMark = 32,
    xxExclMark = 33, xxArrow = 34, xxStarArrow = 35,
    xxSystem = 36, xxPackage = 37, xxBlock = 38, xxProcess = 39, xxService = 40,
    xxProcedure = 41, xxOperator = 42, xxSubstructure = 43, xxChannel = 44,
    xxSignalroute = 45, xxType = 46, xxNull = 47, xxEnv = 48, xxSelf = 49,
    xxParent = 50, xxOffspring = 51, xxSender = 52,
    xxEoln = 53, xxEoF = 54, xxErrorToken = 55,
};

constexpr size_t xTokenTextSize = 256;

extern int xScanAcrossLines;

int xScanChar();
// Reads the next token into text (capacity bytes). A longer token is consumed
// whole, cut to fit, "Token too long\n" printed and 55 returned.
int xScanToken(char *text, size_t capacity = xTokenTextSize);
void xUnscanToken(int code, const char *text);
void xSkipLine();
int xScanTokenPrompt(const char *prompt, const char *help, char *text,
                     size_t capacity = xTokenTextSize);
int xMatchName(const char *typed, const char *name);
