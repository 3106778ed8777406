// The value reader for the sorts of several elements: lists (strings,
// powersets, bags, object identifiers, LString), bounded powersets, arrays
// and general arrays. The end of input ends a list, as its closing token.
#include <cstring>
#include <strings.h>

#include "kernel/alloc.h"
#include "kernel/reader_internal.h"
#include "kernel/sorts_internal.h"

namespace {

void xClearScratch(void *scratch, SortTypeInfo *type)
{
    if (xRootTypeInfo(type)->flags & xFreeFlag)
        xGenericFree(scratch, type);
    std::memset(scratch, 0, static_cast<size_t>(type->sortSize > 0 ? type->sortSize : 1));
}

int xIsOthers(int code, const std::string &text)
{
    return xIsWordToken(code) && !strcasecmp(text.c_str(), "others");
}

struct ListForm {
    int close1, close2;   // closing tokens (close2 -1 when only one)
};

ListForm xOpenList(int32_t c, int code, int *opened)
{
    *opened = 1;
    switch (c) {
    case xObject_identifier_Type:
    case xLString_Type:
        *opened = code == xxLParDot || code == xxLCurlyBracket;
        return {xxRParDot, xxRCurlyBracket};
    case xString_Type:
        if (code == xxLCurlyBracket)
            return {xxRCurlyBracket, -1};
        *opened = code == xxLParDot;
        return {xxRParDot, -1};
    case xGPowerSet_Type:
        *opened = code == xxLBracket;
        return {xxRBracket, -1};
    default:   // Bag
        *opened = code == xxLCurlyBracket;
        return {xxRCurlyBracket, -1};
    }
}

// After an element of a Bag: ":" and the number of items.
int xReadBagCount(int32_t *count)
{
    std::string text;
    int code = xRdToken(text);
    *count = 1;
    if (code != xxColon) {
        xRdUnscan(code, text);
        return 1;
    }
    code = xRdToken(text);
    uint64_t n = 0;
    if (code != xxId || !xRdParseNumber(text, 10, &n) || n < 1 || n > INT32_MAX) {
        xRdMessage("Illegal syntax for number of items");
        return 0;
    }
    *count = static_cast<int32_t>(n);
    return 1;
}

}  // namespace

int xReadListValue(void *value, SortTypeInfo *type)
{
    int32_t c = type->typeClass;
    xGenericFree(value, type);
    std::memset(value, 0, static_cast<size_t>(type->sortSize));
    std::string text;
    int code = xRdToken(text);
    int opened = 0;
    ListForm form = xOpenList(c, code, &opened);
    if (!opened)
        xRdUnscan(code, text);
    auto closes = [&](int k) { return k == form.close1 || k == form.close2; };

    SortTypeInfo *et;
    std::string prompt;
    xLStringTypeInfo *lt = nullptr;
    if (c == xLString_Type) {
        lt = static_cast<xLStringTypeInfo *>(type);
        et = lt->elementType;
        prompt = xRdFormat(" (%s) : ", et->name);
    } else {
        et = static_cast<xListTypeInfo *>(type)->elementType;
        prompt = c == xObject_identifier_Type ? std::string(" (natural) : ")
                                              : xRdFormat(" (%s) : ", type->name);
    }
    int32_t count = 0;
    for (;;) {
        code = xRdToken(text);
        xRdUnscan(code, text);
        if (code == xxEoF)
            break;
        if (lt && count >= lt->maxLength) {
            code = xRdToken(text);
            if (!closes(code))
                xRdUnscan(code, text);
            break;
        }
        void *scratch = lt ? nullptr : xRdNewScratch(et);
        void *target = lt ? xAt(value, lt->firstOffset + count * et->sortSize) : scratch;
        int r = xReadValueElement(et, prompt.c_str(), target);
        if (r == xElementFailed || r == xElementClosing) {
            if (scratch)
                xRdFreeScratch(&scratch, et);
            // What a failed element kept is not counted in the length.
            if (lt && r == xElementFailed) {
                xGenericFree(target, et);
                std::memset(target, 0, static_cast<size_t>(et->sortSize));
            }
            if (r == xElementFailed)
                return 0;
            code = xRdToken(text);
            if (closes(code))
                break;
            if (c == xString_Type || c == xGPowerSet_Type)
                xRdMessage("Wrong end token\n");
            return 0;
        }
        int32_t items = 1;
        if (c == xBag_Type && !xReadBagCount(&items)) {
            xRdFreeScratch(&scratch, et);
            return 0;
        }
        auto *list = static_cast<xListValue *>(value);
        if (lt) {
            // The length counts every element read so far, so that a value
            // left by a failed read releases them all.
            *static_cast<int32_t *>(value) = ++count;
        } else if (c == xString_Type || c == xObject_identifier_Type) {
            xGenericAppendElement(value, scratch, type);
        } else {
            xGenericInclElement(scratch, value, type);
            if (items > 1) {
                // The same element once more for every further item.
                xListElement *e = xGenericFindElement(scratch, value, type);
                if (e) {
                    xBagOf(e)->count += items - 1;
                    list->length += items - 1;
                }
            }
        }
        if (scratch)
            xRdFreeScratch(&scratch, et);
        code = xRdToken(text);
        if (closes(code) || code == xxEoF)
            break;
        xRdUnscan(code, text);
    }
    if (lt)
        *static_cast<int32_t *>(value) = count;
    else
        static_cast<xListValue *>(value)->isAssigned = 1;
    return 1;
}

int xReadBoundedPowerSet(void *value, xPowersetTypeInfo *t)
{
    std::memset(value, 0, static_cast<size_t>(t->sortSize));
    std::string text;
    int code = xRdToken(text);
    if (code != xxLBracket)
        xRdUnscan(code, text);
    SortTypeInfo *et = t->elementType;
    for (;;) {
        code = xRdToken(text);
        if (code == xxComma)
            continue;
        if (code == xxRBracket || code == xxEoF)
            return 1;
        xRdUnscan(code, text);
        void *scratch = xRdNewScratch(et);
        int ok = xReadValue(scratch, et);
        int64_t v = xRdSmallValue(scratch, et->sortSize) - t->lowestValue;
        xRdFreeScratch(&scratch, et);
        if (!ok)
            return 0;
        if (v < 0) {
            xRdMessage("Powerset value smaller than minimum.\n");
            return 0;
        }
        if (v >= t->length) {
            xRdMessage("Powerset value too large.\n");
            return 0;
        }
        static_cast<uint32_t *>(value)[v / 32] |= 1u << (v % 32);
    }
}

namespace {

std::string xIndexText(xArrayTypeInfo *t, int64_t index)
{
    void *scratch = xRdNewScratch(t->indexType);
    xSetTag(t->indexType->sortSize >= 4 ? 4 : t->indexType->sortSize, scratch,
            static_cast<int32_t>(index));
    std::string text = xRdValueText(scratch, t->indexType);
    xRdFreeScratch(&scratch, t->indexType);
    return text;
}

// The ':' before an element value may be left out; at the end of the line the
// value is asked for with the prompt. 0 when the borrowed text has ended.
int readValueSeparator(const char *prompt, SortTypeInfo *et)
{
    std::string text;
    int code = xRdToken(text);
    if (code != xxColon)
        xRdUnscan(code, text);
    code = xRdToken(text);
    if (code == xxEoln) {
        if (xReaderBorrowedText())
            return 0;
        xRdPrompt(xRdFormat(prompt, et->name));
    } else {
        xRdUnscan(code, text);
    }
    return 1;
}

int xReadArrayOthers(unsigned char *elements, xArrayTypeInfo *t)
{
    SortTypeInfo *et = t->elementType;
    int32_t es = et->sortSize;
    std::string text;
    if (!readValueSeparator("Others component (%s) : ", et))
        return 0;
    if (!xReadValue(elements, et))
        return 0;
    for (int32_t i = 1; i < t->length; i++)
        xGenericAssign(elements + i * es, elements,
                       xAssReleaseFirst | xAssMarkAssigned | xAssCopyIfAssigned, et);
    int code = xRdToken(text);
    if (code != xxRPar)
        xRdUnscan(code, text);
    for (;;) {
        code = xRdToken(text);
        if (code == xxComma)
            code = xRdToken(text);
        if (code == xxLPar)
            code = xRdToken(text);
        if (code == xxRCurlyBracket || code == xxRParColon || code == xxEoF)
            return 1;
        while (code == xxEoln || code == xxQuestionMark) {
            if (code == xxEoln && xReaderBorrowedText())
                return 0;
            xRdPrompt(xRdFormat("Index (%s) : ", "Integer"));
            if (code == xxQuestionMark)
                xRdSkipLine();
            code = xRdToken(text);
        }
        xRdUnscan(code, text);
        void *scratch = xRdNewScratch(t->indexType);
        int ok = xReadValue(scratch, t->indexType);
        int64_t index = xRdSmallValue(scratch, t->indexType->sortSize);
        xRdFreeScratch(&scratch, t->indexType);
        if (!ok) {
            xRdMessage("Illegal index value\n");
            return 0;
        }
        if (index < t->lowestValue || index >= static_cast<int64_t>(t->lowestValue) + t->length) {
            xRdMessage("Array index out of range\n");
            return 0;
        }
        if (!readValueSeparator("Component (%s) : ", et))
            return 0;
        if (!xReadValue(elements + (index - t->lowestValue) * es, et))
            return 0;
        code = xRdToken(text);
        if (code != xxRPar)
            xRdUnscan(code, text);
    }
}

}  // namespace

int xReadArrayValue(void *value, xArrayTypeInfo *t)
{
    SortTypeInfo *et = t->elementType;
    int32_t es = et->sortSize;
    std::string text;
    int code;
    unsigned char *elements = static_cast<unsigned char *>(value);
    if (t->typeClass == xComBuf_Type) {
        code = xRdToken(text);
        if (code == xxNull) {
            *static_cast<void **>(value) = nullptr;
            return 1;
        }
        xRdUnscan(code, text);
        void **block = static_cast<void **>(value);
        if (!*block) {
            *block = xAllocBlock(static_cast<uint32_t>(xComBufDataOffset + t->length * es));
            *static_cast<int32_t *>(*block) = 1;
        }
        elements = static_cast<unsigned char *>(*block) + xComBufDataOffset;
    }
    code = xRdToken(text);
    if (code != xxLParColon && code != xxLCurlyBracket)
        xRdUnscan(code, text);
    // "(" and "others" start the others form; otherwise the "(" belongs to
    // the first element.
    code = xRdToken(text);
    if (code == xxLPar) {
        char *start = xReaderScanPosition() - 1;
        int second = xRdToken(text);
        if (xIsOthers(second, text))
            return xReadArrayOthers(elements, t);
        xRdRewind(start, second);
    } else {
        xRdUnscan(code, text);
    }
    for (int32_t i = 0; i < t->length; i++) {
        code = xRdToken(text);
        if (code == xxComma)
            code = xRdToken(text);
        if (code == xxEoln) {
            if (xReaderBorrowedText())
                return 0;
            xRdPrompt(" Index=" + xIndexText(t, t->lowestValue + i) + " : ");
            code = xRdToken(text);
        }
        if (code == xxRParColon || code == xxRCurlyBracket) {
            xRdMessage("Rest of array is set to NULL\n");
            for (int32_t j = i; j < t->length; j++)
                xClearScratch(elements + j * es, et);
            return 1;
        }
        xRdUnscan(code, text);
        if (!xReadValue(elements + i * es, et))
            return 0;
    }
    code = xRdToken(text);
    if (code != xxRParColon && code != xxRCurlyBracket)
        xRdUnscan(code, text);
    return 1;
}

int xReadGArrayValue(void *value, xGArrayTypeInfo *t)
{
    std::string text;
    int code = xRdToken(text);
    if (code != xxLParColon && code != xxLCurlyBracket)
        xRdUnscan(code, text);
    void *index = xRdNewScratch(t->indexType);
    void *element = xRdNewScratch(t->valueType);
    int ok = 1;
    for (int first = 1;; first = 0) {
        code = xRdToken(text);
        if (code == xxComma)
            code = xRdToken(text);
        if (code == xxLPar)
            code = xRdToken(text);
        if (!first && (code == xxRParColon || code == xxRCurlyBracket || code == xxEoF))
            break;
        std::string prompt;
        if (first) {
            while (code == xxQuestionMark || code == xxEoln) {
                if (code == xxEoln && xReaderBorrowedText())
                    break;
                xRdPrompt(" others");
                if (code == xxQuestionMark)
                    xRdSkipLine();
                code = xRdToken(text);
            }
            if (!xIsOthers(code, text)) {
                xRdMessage("others expected\n");
                ok = 0;
                break;
            }
            prompt = xRdFormat(" Others component (%s) : ", t->valueType->name);
        } else {
            while (code == xxQuestionMark || code == xxEoln) {
                if (code == xxEoln && xReaderBorrowedText())
                    break;
                xRdPrompt(xRdFormat(" Index (%s) : ", t->indexType->name));
                if (code == xxQuestionMark)
                    xRdSkipLine();
                code = xRdToken(text);
            }
            xRdUnscan(code, text);
            if (!xReadValue(index, t->indexType)) {
                xRdMessage("Illegal index value\n");
                ok = 0;
                break;
            }
            prompt = xRdFormat(" Component (%s) : ", t->valueType->name);
        }
        code = xRdToken(text);
        if (code != xxColon)
            xRdUnscan(code, text);
        int r = xReadValueElement(t->valueType, prompt.c_str(), element);
        if (r == xElementFailed || r == xElementClosing) {
            xRdMessage("Illegal component value\n");
            ok = 0;
            break;
        }
        if (first) {
            // Made apart, then assigned: the assignment takes the made
            // default over and marks it assigned, so that a later copy of
            // the value copies it instead of sharing it.
            xGenericFree(value, t);
            void *made = xRdNewScratch(t);
            xGenericMake(made, t, element);
            xGenericAssign(value, made, xAssCopyIfAssigned | xAssMarkAssigned, t);
            xFreeScratchValue(&made, t);
        } else {
            void *slot = xGenericGArrayModify(value, index, t);
            xGenericAssign(slot, element, xAssReleaseFirst | xAssMarkAssigned | xAssCopyIfAssigned,
                           t->valueType);
            xClearScratch(index, t->indexType);
        }
        xClearScratch(element, t->valueType);
        code = xRdToken(text);
        if (code != xxRPar)
            xRdUnscan(code, text);
    }
    xRdFreeScratch(&index, t->indexType);
    xRdFreeScratch(&element, t->valueType);
    if (ok)
        static_cast<xGArrayValue *>(value)->isAssigned = 1;
    return ok;
}
