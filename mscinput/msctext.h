// Basic MSCs written as text, read through the MSC library: the file is
// parsed and checked into the library's units model, and the first MSC is
// then handed out instance by instance and event by event in a flat form.
// The library's diagnostics reach the validator's output through
// xMscLibMessage.
#pragma once
#include <cstdint>

#include "msc/gen_files/msctree.h"

struct MscTextInstance {
    int32_t number;             // shared with the create event that creates it
    int32_t refNumber;          // MSC reference number of the head, 0 without
    char *name;
    char *kind;                 // printed instance kind, "" when none
    int32_t created;            // 1 when a create event of the MSC makes it
    char *createParams;         // printed parameters of that create ("" none)
};

// Event codes of the walk.
enum : int16_t {
    xMscTextStop = 52, xMscTextOut = 81, xMscTextIn = 82, xMscTextCreate = 83,
    xMscTextCondition = 86, xMscTextCoregion = 94, xMscTextReference = 118,
    xMscTextInlineBegin = 138, xMscTextInlineSeparator = 139, xMscTextInlineEnd = 140,
    xMscTextTimer = 141
};

struct MscTextEvent {
    char *partnerName;          // out: receiver ("env" for a gate)
    char *secondName;           // in: sender; create: the creating instance
    char *thirdName;            // create: the created instance
    int16_t code;
    int32_t line;               // in/out: the library's message id
    int32_t refNumber;
    int32_t subtype;            // out: 2 linked, 1 lost; timers: 4 set, 3 reset, 0 timeout
    int32_t partnerNumber;      // out: receiver's instance number; create: created
    int32_t partnerRefNumber;
    char *name;                 // message, timer, condition, reference, inline operator
    int16_t nameNumber;         // number in the message or timer instance name
    int32_t timerNumber;
    char *duration;
    char *params;
};

// 1 when the file's first MSC is given as events; *mscName gets a new text
// (xFreeMscText). 0 with "Parsing failed.\n", "Semantic analysis failed.\n"
// or "No MSCs found.\n".
int xLoadMscText(const char *path, const char **message, char **mscName);
int xFirstMscInstance(MscTextInstance *instance);
int xNextMscInstance(MscTextInstance *instance);
int xFirstMscEvent(MscTextEvent *event);
int xNextMscEvent(MscTextEvent *event);
void xReleaseMscTextInstance(MscTextInstance *instance);
void xReleaseMscTextEvent(MscTextEvent *event);
void xFreeMscText(char **text);

// The number that starts at the first digit 1-9 of a name (0 without one),
// stopping at 2147483647.
int32_t xMscNameNumber(const char *name);

// The library's message sink while the validator reads.
int xMscLibMessage(int code, int cls, const MscPosition *pos, const char *text);

// The walk that the conversion reads: the library's, unless a test
// scripts one of its own.
struct MscTextWalk {
    int (*firstInstance)(MscTextInstance *);
    int (*nextInstance)(MscTextInstance *);
    int (*firstEvent)(MscTextEvent *);
    int (*nextEvent)(MscTextEvent *);
};
extern MscTextWalk xMscTextWalk;
