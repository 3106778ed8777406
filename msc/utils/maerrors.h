// The MSC library's message module: every diagnostic is classed, counted,
// limited, merged with its follow-up lines and handed to one handler.
#pragma once
#include "msc/utils/references.h"

enum MessageClass { Fatal = 1, Restriction = 2, Error = 3, Warning = 4, Repair = 5, Note = 6, Information = 7 };

// Info classes: how the info argument is read and rendered.
enum InfoClass {
    kInfoNone = 0, kInfoInt = 1, kInfoShort = 2, kInfoLong = 3, kInfoFloat = 5, kInfoBool = 6,
    kInfoChar = 7, kInfoString = 9, kInfoIdent = 11, kInfoLineColumn = 14, kInfoPosition = 15,
    kInfoName = 16
};

// Codes used by the scanner, the special-comment scanner and the parser.
enum {
    kMsgScannerInternal = 20, kMsgScannerMemory = 21, kMsgFileStack = 22, kMsgCannotOpen = 23,
    kMsgSyntaxError = 30, kMsgExpectedTokens = 31, kMsgRestartPoint = 32, kMsgTokenInserted = 33,
    kMsgTokenFound = 34, kMsgSpecCommentError = 71, kMsgEofFoundIn = 72, kMsgMaxCode = 72
};

extern const char *const msc_ClassNames[8];

typedef int (*MscMessageHandler)(int code, int cls, const MscPosition *pos, const char *text);
extern MscMessageHandler xMscLibMessageSink;
// 0 never, 1 always, 2 when the position has none, 3 unless it has an MSC
// reference: when a message position gets a generated TEXT reference.
extern int ANO_genKRVRef;

void msc_InitMessages();
void msc_ResetMessageCounts();
// Limit of classes 0-6 (0: none); Information is never limited.
void msc_SetMessageLimit(int limit);
// Messages issued in a class, shown or not.
int msc_MessageCount(int cls);

void msc_ErrorMessage(int code, int cls, const MscPosition *pos);
void msc_ErrorMessageI(int code, int cls, const MscPosition *pos, int infoClass, const void *info);
void msc_Message(const char *text, int code, int cls, const MscPosition *pos);
void msc_MessageI(const char *text, int code, int cls, const MscPosition *pos, int infoClass,
                  const void *info);

const char *msc_ErrorText(int code);
int msc_DefaultMessageHandler(int code, int cls, const MscPosition *pos, const char *text);
