// Entry points of the value reader: nesting, the tokens it reads, the
// dispatch by type class, structured elements and the areas that "new"
// makes during one outermost read.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/dynmem.h"
#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/reader_internal.h"
#include "kernel/sorts_internal.h"
#include "kernel/upcalls.h"
#include "kernel/writer.h"

namespace {

int xNesting = 0;
constexpr int xMaxReaderNesting = 500;
// Ends of line met in the current outermost read (counted under a remote
// request only).
int xEndsOfLine = 0;

// The token text; one token can be as long as the line.
constexpr size_t kTokenSize = 50000;
char xTokenText[kTokenSize];

PtrList xNewAreas = nullptr;
std::vector<xRefTypeInfo *> xNewAreaTypes;

int xIsNewArea(void *p)
{
    return p && xListIndexOf(xNewAreas, p) >= 0;
}

// Clears every Ref, Own and ORef pointer inside the value that names an area
// of the new-area list. Pointers are not followed.
void xClearNewRefs(void *value, SortTypeInfo *type)
{
    type = xRootTypeInfo(type);
    int32_t c = type->typeClass;
    if (xIsRefClass(c)) {
        void **p = static_cast<void **>(value);
        if (xIsNewArea(*p))
            *p = nullptr;
        return;
    }
    switch (c) {
    case xStruct_Type: {
        auto *t = static_cast<xStructTypeInfo *>(type);
        for (int i = 0; i < t->noOfComponents; i++)
            if (t->components[i].offset != xBitFieldOffset)
                xClearNewRefs(xAt(value, t->components[i].offset), t->components[i].compType);
        return;
    }
    case xUnion_Type:
    case xChoice_Type: {
        auto *t = static_cast<xUnionTypeInfo *>(type);
        int32_t tag = xUnionTag(value, t);
        if (xTagInRange(tag, t))
            xClearNewRefs(xAt(value, t->componentOffset), t->components[tag].compType);
        return;
    }
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        for (int32_t i = 0; i < t->length; i++)
            xClearNewRefs(xAt(value, i * t->elementType->sortSize), t->elementType);
        return;
    }
    case xComBuf_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        void *block = *static_cast<void **>(value);
        if (block)
            for (int32_t i = 0; i < t->length; i++)
                xClearNewRefs(xAt(block, xComBufDataOffset + i * t->elementType->sortSize),
                              t->elementType);
        return;
    }
    case xLString_Type: {
        auto *t = static_cast<xLStringTypeInfo *>(type);
        int32_t n = *static_cast<int32_t *>(value);
        for (int32_t i = 0; i < n && i < t->maxLength; i++)
            xClearNewRefs(xAt(value, t->firstOffset + i * t->elementType->sortSize),
                          t->elementType);
        return;
    }
    case xObject_identifier_Type:
    case xGPowerSet_Type:
    case xBag_Type:
    case xString_Type: {
        auto *t = static_cast<xListTypeInfo *>(type);
        for (xListElement *e = static_cast<xListValue *>(value)->first; e; e = e->next)
            xClearNewRefs(xElementValue(e, t), t->elementType);
        return;
    }
    case xGArray_Type: {
        auto *t = static_cast<xGArrayTypeInfo *>(type);
        xClearNewRefs(xAt(value, t->defaultOffset), t->valueType);
        for (xListElement *e = static_cast<xGArrayValue *>(value)->first; e; e = e->next) {
            xClearNewRefs(xAt(e, t->indexOffset), t->indexType);
            xClearNewRefs(xAt(e, t->valueOffset), t->valueType);
        }
        return;
    }
    default:
        return;
    }
}

// A failed outermost read: no value may keep a pointer to an area it made,
// and the areas go back with their contents.
void xReleaseNewAreas(void *value, SortTypeInfo *type)
{
    xClearNewRefs(value, type);
    int n = xListLength(xNewAreas);
    for (int i = 0; i < n; i++)
        xClearNewRefs(xNewAreas[i], xNewAreaTypes[static_cast<size_t>(i)]->refType);
    for (int i = 0; i < n; i++) {
        SortTypeInfo *refType = xNewAreaTypes[static_cast<size_t>(i)]->refType;
        void *area = xNewAreas[i];
        if (xRootTypeInfo(refType)->flags & xFreeFlag)
            xGenericFree(area, refType);
        xFreeDynamicArea(&area, refType->sortSize);
    }
}

}  // namespace

int xRdToken(std::string &text)
{
    int code = xScanToken(xTokenText, kTokenSize);
    if (code == xxSemicolon) {
        xUnscanToken(code, xTokenText);
        text.clear();
        return xxEoF;
    }
    if (code == xxEoln && xReaderRemoteInput() && ++xEndsOfLine >= 2) {
        text.clear();
        return xxEoF;
    }
    text = xTokenText;
    return code;
}

void xRdUnscan(int code, const std::string &text)
{
    // An end of input is never pushed back: a ";" behind it already is.
    if (code == xxEoF)
        return;
    if (code == xxEoln && xEndsOfLine > 0)
        xEndsOfLine--;
    xUnscanToken(code, text.c_str());
}

void xRdRewind(char *position, int lastCode)
{
    if (lastCode == xxEoln && xEndsOfLine > 0)
        xEndsOfLine--;
    xReaderSetScanPosition(position);
}

void xRdSkipLine()
{
    xSkipLine();
}

void xRdPrompt(const std::string &text)
{
    if (xReaderPromptsShown())
        xPrintString(text.c_str());
}

void xRdMessage(const std::string &text)
{
    xPrintString(text.c_str());
}

std::string xRdFormat(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(&text[0], static_cast<size_t>(n) + 1, format, again);
    va_end(again);
    return text;
}

int xRdTokenPrompt(const char *prompt, const char *help, std::string &text)
{
    int code = xRdToken(text);
    if (code == xxEoF)
        return code;
    if (code == xxEoln) {
        if (xReaderBorrowedText())
            return xxEoF;
        xRdPrompt(prompt);
        code = xRdToken(text);
    }
    if (help) {
        while (code == xxQuestionMark || code == xxEoln) {
            xRdPrompt(help);
            if (code != xxEoln)
                xRdSkipLine();
            code = xRdToken(text);
        }
    } else {
        while (code == xxQuestionMark) {
            xRdPrompt(prompt);
            xRdSkipLine();
            code = xRdToken(text);
        }
    }
    return code;
}

const char *xRdValueText(void *value, SortTypeInfo *type)
{
    return xValueToTextOfType(value, type);
}

void *xRdNewScratch(SortTypeInfo *type)
{
    return xNewScratchValue(type);
}

void xRdFreeScratch(void **scratch, SortTypeInfo *type)
{
    if (!*scratch)
        return;
    if (xRootTypeInfo(type)->flags & xFreeFlag)
        xGenericFree(*scratch, type);
    xFreeScratchValue(scratch, type);
}

int64_t xRdSmallValue(const void *value, int32_t size)
{
    if (size == 8) {
        int64_t v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    return xGetTag(size, value);
}

void xRdRecordNewArea(void *area, xRefTypeInfo *type)
{
    xListAppend(&xNewAreas, area);
    xNewAreaTypes.push_back(type);
}

int xRdNewAreaCount()
{
    return xListLength(xNewAreas);
}

void *xRdNewArea(int n, xRefTypeInfo **type)
{
    if (n < 1 || n > xListLength(xNewAreas))
        return nullptr;
    *type = xNewAreaTypes[static_cast<size_t>(n - 1)];
    return xNewAreas[n - 1];
}

int xReaderNesting()
{
    return xNesting;
}

int xReadValueTop(void *value, SortTypeInfo *type)
{
    if (xNesting == 0)
        xEndsOfLine = 0;
    // Every level of a structured value is a level of recursion here and in
    // every walk over the value later: a text nested deeper than any sort
    // would be must not run the stack out.
    if (xNesting >= xMaxReaderNesting) {
        xRdMessage("Value nested too deeply\n");
        return 0;
    }
    xNesting++;
    int result = xReadValue(value, type);
    xNesting--;
    if (xNesting == 0) {
        if (!result)
            xReleaseNewAreas(value, type);
        xListFree(&xNewAreas);
        xNewAreaTypes.clear();
    }
    return result;
}

int xReadValue(void *value, SortTypeInfo *type)
{
    for (;;) {
        if (type->userFuncs && type->userFuncs->read)
            return type->userFuncs->read(value);
        if (type->typeClass != xSyntype_Type && type->typeClass != xInherits_Type)
            break;
        type = static_cast<xSyntypeTypeInfo *>(type)->parent;
    }
    int handled = 0;
    int result = xReadSimpleValue(value, type, &handled);
    if (handled)
        return result;
    switch (type->typeClass) {
    case xEnum_Type:
        return xReadEnumValue(value, type);
    case xStruct_Type:
        return xReadStructValue(value, static_cast<xStructTypeInfo *>(type));
    case xUnion_Type:
        return xReadUnionValue(value, static_cast<xUnionTypeInfo *>(type));
    case xChoice_Type:
        return xReadChoiceValue(value, static_cast<xUnionTypeInfo *>(type));
    case xObject_identifier_Type:
    case xGPowerSet_Type:
    case xBag_Type:
    case xString_Type:
    case xLString_Type:
        return xReadListValue(value, type);
    case xPowerSet_Type:
        return xReadBoundedPowerSet(value, static_cast<xPowersetTypeInfo *>(type));
    case xArray_Type:
    case xCarray_Type:
    case xComBuf_Type:
        return xReadArrayValue(value, static_cast<xArrayTypeInfo *>(type));
    case xGArray_Type:
        return xReadGArrayValue(value, static_cast<xGArrayTypeInfo *>(type));
    case xOwn_Type:
    case xORef_Type:
    case xRef_Type:
        return xReadRefValue(value, static_cast<xRefTypeInfo *>(type));
    case xCharStar_Type:
        return xReadCharStar(value, type);
    case xVoidStar_Type:
    case xVoidStarStar_Type:
        return xReadVoidStar(value, type);
    case xChoicePresent_Type: {
        // The writer shows a literal name; the HEX form stays accepted.
        std::string text;
        int code = xRdTokenPrompt(xRdFormat(" (%s in HEX) : ", type->name).c_str(), nullptr, text);
        int index = 0, ambiguous = 0;
        auto *t = static_cast<xEnumTypeInfo *>(type);
        if (xIsWordToken(code) && xMatchLiteral(text, t, &index, &ambiguous) && !ambiguous) {
            xSetTag(t->sortSize, value, t->literals[index].value);
            return 1;
        }
        xRdUnscan(code, text);
        return xReadHexForm(value, type);
    }
    default:
        return xReadHexForm(value, type);
    }
}

int xReadValueElement(SortTypeInfo *type, const char *prompt, void *value)
{
    std::string text;
    int code = xRdToken(text);
    if (code != xxComma)
        xRdUnscan(code, text);
    code = xRdTokenPrompt(prompt, nullptr, text);
    if (code == xxQuaQuestionMark) {
        xRdMessage(xRdFormat(" (%s) = %s : ", type->name, xRdValueText(value, type)));
        return xReadValueTop(value, type) ? xElementRead : xElementFailed;
    }
    if (code == xxComma || code == xxEoF) {
        xRdUnscan(code, text);
        return xElementEmpty;
    }
    if (code == xxRParDot || code == xxRBracket || code == xxRCurlyBracket) {
        xRdUnscan(code, text);
        return xElementClosing;
    }
    xRdUnscan(code, text);
    return xReadValueTop(value, type) ? xElementRead : xElementFailed;
}

int xReadValueElement(IdNode *sortNode, const char *prompt, void *value)
{
    return xReadValueElement(static_cast<xSortIdNode *>(sortNode)->typeInfo, prompt, value);
}
