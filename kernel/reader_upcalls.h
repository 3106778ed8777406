// What the value reader needs from the monitor: the command-line scanner with
// its token codes, the state of the command source, the user areas of the
// current state and the reading of process instances and names. The monitor
// implements these.
#pragma once
#include <cstddef>
#include <cstdint>

// Token codes of the command-line scanner.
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

// A name token: a plain word or a keyword (keywords count as words).
inline int xIsWordToken(int code)
{
    return code == xxId || (code >= xxSystem && code <= xxSender);
}

int xScanToken(char *text, size_t capacity);
void xUnscanToken(int code, const char *text);
void xSkipLine();

// Where the scanner stands in the current line, for a look-ahead of more
// than one token within the line.
char *xReaderScanPosition();
void xReaderSetScanPosition(char *position);
// 1 when prompts are printed (no command file is open).
int xReaderPromptsShown();
// 1 while a borrowed text (not input) is read.
int xReaderBorrowedText();
// 1 while the command came from a remote request: every line read after the
// request's own line is empty.
int xReaderRemoteInput();
// 1 when the area is registered in the area list of the current state.
int xReaderAreaRegistered(void *area);

struct IdNode;
struct ProcessInstance;

// Name resolution of the monitor.
IdNode *xResolveName(int token, const char *text, uint32_t mask, IdNode **scope,
                     IdNode *restriction);
ProcessInstance *xReadInstance(const char *prompt, IdNode **process, IdNode *restriction);
