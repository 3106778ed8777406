/*
 * Filters, counts and formats diagnostics, then hands the text to the installed handler. A report
 * runs setUp, takePosition and passes in that order and builds its text in one shared buffer.
 * Coded messages may leave that buffer unsent so that follow-up lines can join it; the joined text
 * goes out with the saved class, code and position of the main message. Plain-text messages clear
 * the buffer and go out at once with their own values. All state is file-wide, so calls must not
 * overlap.
 */
#include "msc/utils/maerrors.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/msckit.h"
#include "msc/gen_files/msctree.h"
#include "msc/utils/internal.h"

const char *const msc_ClassNames[8] = {"", "Fatal", "Restriction", "Error", "Warning", "Repair", "Note",
                                       "Information"};
MscMessageHandler xMscLibMessageSink = msc_DefaultMessageHandler;
int ANO_genKRVRef = 2;

namespace {

// Indexed by message code. The empty strings hold the gaps open, so "syntax error" lands on 30 and
// "EOF found in" on 72; dropping one would shift every later text.
const char *const kTexts[kMsgMaxCode + 1] = {
    "", "too many errors", "Tcl/Tk error", "", "", "", "", "", "", "",
    "out of memory", "undefined string", "identifier out of bounds", "", "", "", "", "", "", "",
    "scanner internal error", "scanner out of memory", "file stack underflow", "cannot open input file",
    "start stack underflow", "", "", "", "", "",
    "syntax error", "expected tokens", "restart point", "token inserted ", "token found    ",
    "found/expected ", "invalid call of ReParse", "", "", "",
    "tree: out of memory", "tree: IO error", "tree: query error", "", "", "", "", "", "", "",
    "check tree: error", "check tree: address of parent", "check tree: type of parent",
    "check tree: name of child", "check tree: value of child", "check tree: address of child",
    "check tree: type of child", "check tree: expected type", "check tree: parent node",
    "check tree: child node",
    "ag: cyclic depdendencies", "", "", "", "", "", "", "", "", "",
    "puma: routine failed", "error in special comment", "EOF found in"};

int gUseCount;
bool gClassOff[8];
int gCount[8];
int gLimit[8];
bool gCodeOff[kMsgMaxCode + 1];
// Coded Note and Information messages that may still pass after a syntax or special-comment error.
int gFollowUps;
// Head of the message being merged; its follow-up lines are delivered under these values.
int gSavedClass, gSavedCode;
MscPosition gSavedPos;
MscPosition gCurrent;
MscBuffer gText;
char gCodeText[32];

void setUp() {
    if (gUseCount > 0) return;
    msc_InitMessages();
}

// Copies the caller's position and gives it a TEXT reference when asked.
void takePosition(const MscPosition *pos) {
    // A null position becomes all zeros. Working on a copy leaves the caller's position without
    // the generated reference.
    gCurrent = pos ? *pos : MscPosition{};
    bool gen;
    switch (ANO_genKRVRef) {
    case 0: gen = false; break;
    case 1: gen = true; break;
    case 2: gen = !(gCurrent.flags & kPosHasRef); break;
    case 3: gen = !(gCurrent.flags & kPosHasRef) || msc_RefKind(gCurrent.ref) != kRefMSC; break;
    default: msc_InternalError("Invalid value of ANO_genKRVRef");
    }
    if (!gen) return;
    gCurrent.flags |= kPosHasRef;
    gCurrent.ref = KrvRef{};
    msc_SetRefKind(gCurrent.ref, kRefTEXT);
    gCurrent.ref.kindFlags |= kRefHasPair2;
    gCurrent.ref.file = gCurrent.file;
    gCurrent.ref.x2 = gCurrent.line;
    gCurrent.ref.y2 = gCurrent.column;
}

// True when the message passes; counts it.
bool passes(int code, int cls, bool coded) {
    // Class numbers outside 0-7 share slot 0, which keeps the array accesses below in range.
    int c = cls >= 0 && cls < 8 ? cls : 0;
    if (coded) {
        // Coded notes pass on the credit of the preceding error alone: class switches, counts and
        // limits are not consulted.
        if (cls == Note || cls == Information) {
            if (gFollowUps > 0) {
                --gFollowUps;
                return true;
            }
            return false;
        }
        if (code >= 0 && code <= kMsgMaxCode && gCodeOff[code]) return false;
    }
    if (gClassOff[c]) return false;
    // Messages dropped by a switch have already returned, so they are not counted; those over the
    // limit are. With a limit of 3 the fourth message raises the count to 4 and is rejected.
    ++gCount[c];
    return !(gLimit[c] != 0 && gCount[c] > gLimit[c]);
}

void appendInfo(int infoClass, const void *info) {
    // Returning before the ": " is written is what lets callers pass a null info with this class.
    if (infoClass == kInfoNone) return;
    msc_AppendString(&gText, ": ");
    char num[64];
    switch (infoClass) {
    case kInfoInt: snprintf(num, sizeof num, "%d", *static_cast<const int32_t *>(info)); break;
    case kInfoShort: snprintf(num, sizeof num, "%d", *static_cast<const int16_t *>(info)); break;
    case kInfoLong: snprintf(num, sizeof num, "%ld", *static_cast<const long *>(info)); break;
    case kInfoFloat: snprintf(num, sizeof num, "%e", (double)*static_cast<const float *>(info)); break;
    case kInfoBool: snprintf(num, sizeof num, "%s", *static_cast<const char *>(info) ? "T" : "F"); break;
    case kInfoChar: snprintf(num, sizeof num, "%c", *static_cast<const char *>(info)); break;
    case kInfoString: {
        const char *s = static_cast<const char *>(info);
        // Cuts long strings at a space, not inside a word: with the first space after position 26
        // at 28, 28 characters and " ..." are written. If no space follows, the whole string is
        // kept.
        size_t len = strlen(s), n = len < 26 ? len : 26;
        while (n < len && s[n] != ' ') ++n;
        msc_AppendChars(&gText, s, n);
        if (n < len) msc_AppendString(&gText, " ...");
        return;
    }
    case kInfoIdent: msc_AppendString(&gText, xMkIdentText(*static_cast<const int32_t *>(info))); return;
    case kInfoLineColumn: {
        const int32_t *lc = static_cast<const int32_t *>(info);
        snprintf(num, sizeof num, "%4d,%3d", lc[0], lc[1]);
        break;
    }
    case kInfoPosition: {
        const MscPosition *p = static_cast<const MscPosition *>(info);
        snprintf(num, sizeof num, "%4d,%3d", p->line, p->column);
        break;
    }
    case kInfoName: msc_AppendString(&gText, xMkIdentText(static_cast<const NamePair *>(info)->written)); return;
    default: snprintf(num, sizeof num, "info class: %d", infoClass); break;
    }
    msc_AppendString(&gText, num);
}

} // namespace

void msc_InitMessages() {
    // Only the first call sets the defaults; later ones leave counts, limits and switches as they
    // are.
    if (gUseCount++ > 0) return;
    for (int c = 0; c < 8; ++c) gClassOff[c] = false, gCount[c] = 0, gLimit[c] = 0;
    for (bool &off : gCodeOff) off = false;
    gClassOff[Repair] = true;
    gCodeOff[kMsgRestartPoint] = true;
    gCodeOff[kMsgTokenInserted] = true;
    msc_ClearBuffer(&gText);
}

void msc_ResetMessageCounts() {
    setUp();
    for (int &c : gCount) c = 0;
}

void msc_SetMessageLimit(int limit) {
    setUp();
    // Counts are kept, so a limit below a count already reached silences that class at once.
    for (int c = 0; c < Information; ++c) gLimit[c] = limit;
    gLimit[Information] = 0;
    gFollowUps = 0;
}

// Out-of-range classes yield 0 here, although their messages are tallied in slot 0.
int msc_MessageCount(int cls) { return cls >= 0 && cls < 8 ? gCount[cls] : 0; }

void msc_ErrorMessageI(int code, int cls, const MscPosition *pos, int infoClass, const void *info) {
    setUp();
    takePosition(pos);
    if (!passes(code, cls, true)) {
        // A rejected message takes its follow-ups with it; otherwise they would be attached to an
        // unrelated earlier text.
        gFollowUps = 0;
        return;
    }
    // Room for two follow-ups, such as the token found and the tokens expected.
    if (code == kMsgSyntaxError || code == kMsgSpecCommentError) gFollowUps = 2;
    if (cls != Note && cls != Information) {
        gSavedClass = cls;
        gSavedCode = code;
        gSavedPos = gCurrent;
    }
    // These two codes extend the pending text; any other code starts afresh and discards what was
    // not sent.
    if (code != kMsgExpectedTokens && code != kMsgTokenFound) msc_ClearBuffer(&gText);
    msc_AppendString(&gText, msc_ErrorText(code));
    appendInfo(infoClass, info);
    // These codes wait for more lines. The sequence 30, 34, 31 reaches the handler as one
    // three-line message under code 30; kMsgExpectedTokens is the code that completes it, so the
    // caller must end with it.
    if (code == kMsgSyntaxError || code == kMsgTokenFound || code == kMsgSpecCommentError) {
        msc_AppendString(&gText, "\n");
        return;
    }
    xMscLibMessageSink(gSavedCode, gSavedClass, &gSavedPos, gText.text);
}

void msc_ErrorMessage(int code, int cls, const MscPosition *pos) { msc_ErrorMessageI(code, cls, pos, kInfoNone, nullptr); }

// Here the code is merely passed on to the handler: code switches do not apply, and notes need no
// credit but are counted and limited like other classes.
void msc_MessageI(const char *text, int code, int cls, const MscPosition *pos, int infoClass, const void *info) {
    setUp();
    takePosition(pos);
    if (!passes(code, cls, false)) return;
    msc_ClearBuffer(&gText);
    msc_AppendString(&gText, text);
    appendInfo(infoClass, info);
    xMscLibMessageSink(code, cls, &gCurrent, gText.text);
}

void msc_Message(const char *text, int code, int cls, const MscPosition *pos) {
    msc_MessageI(text, code, cls, pos, kInfoNone, nullptr);
}

const char *msc_ErrorText(int code) {
    if (code >= 0 && code <= kMsgMaxCode) return kTexts[code];
    // The fallback text lives in a static buffer that the next unknown code overwrites.
    snprintf(gCodeText, sizeof gCodeText, "error code: %d", code);
    return gCodeText;
}

int msc_DefaultMessageHandler(int, int cls, const MscPosition *pos, const char *text) {
    if (ANO_genKRVRef == 0) {
        const char *file = msc_GetFileName(pos->file);
        if (*file) fprintf(stderr, "%s,", file);
        fprintf(stderr, "%4d,%3d: ", pos->line, pos->column);
    } else {
        // Every non-zero mode accepted by takePosition leaves this flag set, so the assertion
        // concerns direct callers and positions built elsewhere.
        msc_Assert(pos->flags & kPosHasRef, "pos->hasKRVRef", "utils/maerrors");
        fprintf(stderr, "%s\n", msc_FormatKrvRef(pos->ref));
    }
    // Twelve columns fit the longest class names, of 11 letters, plus one space.
    if (cls >= 1 && cls <= 7) fprintf(stderr, "%-12s", msc_ClassNames[cls]);
    else fprintf(stderr, "Error class: %d ", cls);
    fprintf(stderr, "%s\n", text);
    if (ANO_genKRVRef != 0) fputc('\n', stderr);
    return 0;
}
