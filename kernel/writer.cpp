// Entry points of the value writer: options, nesting guard, the ring of
// value-text buffers and printing.
#include "kernel/writer.h"

#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/upcalls.h"
#include "kernel/writer_internal.h"

static int xNotationAsn1;
static int xRefNoNew;
static int xIntegerMode = xIntegerModeDec;
static int xStructDefaults;

// The three formats are constants: a format never comes from input.
static const char *const xIntegerFormats[] = {"%d", "%#x", "%#o"};

void xSetValueNotationAsn1(int on) { xNotationAsn1 = on != 0; }
int xValueNotationAsn1() { return xNotationAsn1; }
void xSetRefWithoutNew(int on) { xRefNoNew = on != 0; }
int xRefWithoutNew() { return xRefNoNew; }
void xSetStructDefaultComponents(int on) { xStructDefaults = on != 0; }
int xStructDefaultComponents() { return xStructDefaults; }

void xSetIntegerOutputMode(int mode)
{
    // A mode outside 0 to 2 is ignored and the old one stays, so xIntegerMode is always a valid
    // index into xIntegerFormats.
    if (mode >= xIntegerModeDec && mode <= xIntegerModeOct)
        xIntegerMode = mode;
}

int xIntegerOutputMode() { return xIntegerMode; }
const char *xIntegerOutputFormatText() { return xIntegerFormats[xIntegerMode]; }

PtrList xPrintedObjects;

// Counts re-entries through xAppendValueText, for example from a sort's own write function. The
// recursion of xWriteValue into components does not count.
constexpr int kMaxWriteDepth = 20;
static int xWriteDepth;
static int xOutermostFlags;

void xAppendValueText(TextBuffer handle, void *value, SortTypeInfo *type)
{
    if (xWriteDepth < kMaxWriteDepth) {
        // The options are read once, at depth 0, so nested calls keep the notation of the
        // outermost text.
        if (xWriteDepth == 0)
            xOutermostFlags = (xNotationAsn1 ? xWriteAsn1 : 0) | (xRefNoNew ? xWriteRefWithoutNew : 0);
        xWriteDepth++;
        xWriteValue(handle, value, type, xOutermostFlags);
        xWriteDepth--;
        // Forgetting the printed Ref targets here makes the "old" numbers start at 1 again in the
        // next text.
        if (xWriteDepth == 0)
            xListFree(&xPrintedObjects);
    } else {
        xTextBufferAppend(handle, "...", 0);
    }
    xTextBufferTerminate(handle);
}

constexpr int kRingLevels = 20;
static TextBuffer xValueTextRing[kRingLevels];
static int xRingLevel = -1;

// Each nested call takes the next buffer, levels 0 to 19; a 21st gets "..." instead.
const char *xValueToTextOfType(void *value, SortTypeInfo *type)
{
    if (xRingLevel + 1 >= kRingLevels)
        return "...";
    xRingLevel++;
    TextBuffer &buffer = xValueTextRing[xRingLevel];
    if (!buffer)
        buffer = xTextBufferNew(2000);
    xTextBufferClear(buffer);
    xAppendValueText(buffer, value, type);
    const char *text = xTextBufferText(buffer);
    // The level is given back before the caller reads the text. Two calls side by side in one
    // expression thus share a buffer, and the first text must be copied before the second call.
    xRingLevel--;
    return text;
}

const char *xValueToText(void *value, IdNode *sortNode)
{
    return xValueToTextOfType(value, static_cast<xSortIdNode *>(sortNode)->typeInfo);
}

static TextBuffer xValuePrintBuffer;

void xPrintValue(void *value, SortTypeInfo *type)
{
    if (!xValuePrintBuffer)
        xValuePrintBuffer = xTextBufferNew(1000);
    xTextBufferClear(xValuePrintBuffer);
    xAppendValueText(xValuePrintBuffer, value, type);
    xPrintString(xTextBufferText(xValuePrintBuffer));
    // The buffer is normally kept for the next call; a text above 5000 characters gives it up, so
    // one huge value does not hold its memory.
    if (xTextBufferLength(xValuePrintBuffer) > 5000)
        xTextBufferFree(&xValuePrintBuffer);
}

const char *xLookupLiteralName(int32_t value, const xLiteralEntry *literals, int32_t count,
                               const char *defaultText)
{
    // With duplicate values the first entry wins; a count of 0 gives defaultText.
    for (int32_t i = 0; i < count; i++)
        if (literals[i].value == value)
            return literals[i].name;
    return defaultText;
}
