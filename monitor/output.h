// Central output routine, command sources, line input, the include stack of
// command files and the broker mailboxes.
#pragma once
#include <string>
#include <cstdint>
#include <cstdio>

#include "comm/upcalls.h"   // CommandSource and its values

constexpr int xLineBufferSize = 50000;
constexpr int xResultBufferSize = 200000;
constexpr int xResultCutPos = 199996;
constexpr int xScratchTextSize = 20000;
constexpr int xMessageTextSize = 60000;

extern char *xLineBuffer;
extern char *xScanPointer;
// Set when the current line is the "no command file open" end-of-input line.
extern int xLineIsEndOfInput;
// Borrowed-text save: while xSavedLineBuffer is non-null the scanner reads a
// text that is not input and reports end of input at its end.
extern char *xSavedLineBuffer;
extern char *xSavedScanPointer;

extern char xViewdeckText[xLineBufferSize];
extern int xViewdeckTextPending;
extern char xValComText[xLineBufferSize];
extern int xValComPending;
extern int32_t xValComSender;
extern int32_t xValComReplyTo;
extern int xValComLog;

extern int xOutputSuppression;
extern int xCaptureOutput;
extern char *ResultBuffer;
extern char *xResultEnd;
extern char *xScratchText;
extern char xMessageText[xMessageTextSize];

// The logs. A log's file and name stay remembered after it is switched off:
// they mark that the log was used before and let Log-On reopen it.
extern int xInteractionLogOn;
extern FILE *xInteractionLogFile;
// The name of the last log file; empty until a log was used.
extern std::string xInteractionLogName;
extern int xCommandLogOn;
extern FILE *xCommandLogFile;
extern std::string xCommandLogName;


void xInitMonitorIO();
void xPrintString(const char *text);
void xRouteOutput(const char *text);
void xInternalError(const char *text);
void xCaptureOutputOn();
void xCaptureOutputOff();
void xResetResult();   // xResultEnd to the start, NUL stored
void xAppendToResult(const char *text);
void xSetSilentStart();
void xLoopForInput(int source);
int xNextCommand();
void xNextLine();
// 1 when the file is pushed. Above the nesting limit the file is closed,
// "Too many nested command files, file not read\n" printed and 0 returned.
int xPushIncludeFile(FILE *file);
void xPopIncludeFile();
int xInCommandFile();
void xHandleViewdeckMessage(const char *text, int length);
void xHandleValCom(int32_t sender, const char *text, int length);
// The reply is the ResultBuffer's text; it stays valid until the next capture.
char *xHandleViewdeckQuery(const char *text, int length);

// Answer to the name-reading queries "[1" to "[3", installed by name
// resolution. It runs with the query's name as borrowed text and with output
// captured behind the "0 " already in the ResultBuffer. Unset, the reply is "0 ".
using xViewdeckQueryFunc = void (*)(int digit);
extern xViewdeckQueryFunc xViewdeckQueryAnswer;

// Counts the lines read into xLineBuffer, so that the scanner can tell whether
// a token it is asked to push back still lies in the current line.
extern unsigned xLineSerial;
