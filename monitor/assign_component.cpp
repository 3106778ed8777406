// Component paths after a variable name: struct fields, union and choice
// alternatives, values behind references, array, string and general-array
// elements and ranges of array elements.
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel/instance.h"
#include "kernel/reader.h"
#include "monitor/assign.h"
#include "monitor/assign_internal.h"
#include "monitor/output.h"
#include "monitor/scanner.h"

namespace {

// Results inside the recursion: done, failed after a message, and failed
// after the value reader's "Value not assigned".
enum { xSelectFailed = 0, xSelectDone = 1, xSelectNotAssigned = -1 };

// Byte distance from the block pointer of an xComBuf_Type variable to its element 0;
// xSelectIndexed adds it once, before any element offset.
constexpr int32_t xComBufElementsAt = 8;   // after the block's first word

// Keyword tokens count as words too, so a component whose name the scanner reports as a keyword
// can still be selected. The test relies on the codes from xxSystem to xxSender forming one run
// with nothing but words in it.
int xIsWord(int code)
{
    return code == xxId || (code >= xxSystem && code <= xxSender);
}

void xSay(const char *text)
{
    xPrintString(text);
}

void *xAt(void *base, int64_t offset)
{
    return static_cast<char *>(base) + offset;
}

// The integer that an index value stands for.
int64_t xIndexNumber(void *value, SortTypeInfo *type)
{
    // The size of the root type picks the read. One byte is read unsigned, so a stored 0xC8 gives
    // 200 and not -56; two and eight bytes are read signed, and any other size is read as a signed
    // four-byte integer.
    switch (xRootTypeInfo(type)->sortSize) {
    case 1:
        return *static_cast<unsigned char *>(value);
    case 2:
        return *static_cast<int16_t *>(value);
    case 8:
        return *static_cast<int64_t *>(value);
    default:
        return *static_cast<int32_t *>(value);
    }
}

// Returns 1 when the sort's node has a test function and that function rejects the value. The kind
// is checked before the cast, because only these two kinds are treated as xSortIdNode; a sort with
// no node or no test function passes.
int xRangeCheckFails(SortTypeInfo *sort, void *value)
{
    IdNode *node = sort->sortNode;
    if (!node || (node->kind != xSortEC && node->kind != xSyntypeEC))
        return 0;
    auto *s = static_cast<xSortIdNode *>(node);
    return s->testFunc && !s->testFunc(value);
}

// Whole value: assigned (assign mode) and shown.
int xWholeValue(int examine, const std::string &name, SortTypeInfo *sort, void *address)
{
    // The assignment comes before the print, so the line shows the value as stored. If it fails,
    // the old value is not shown and the caller gets xSelectNotAssigned.
    if (!examine && !xAssignValue(sort, address))
        return xSelectNotAssigned;
    xPrintNamedValue(name, sort, address);
    return xSelectDone;
}

// Declared ahead because the selectors and xSelect call each other: each selector resolves one
// step of the path and hands the part it found back to xSelect for the next step.
int xSelect(int examine, const std::string &name, SortTypeInfo *sort, void *address);

// Component names of a struct, union or choice as the user types them. For
// a choice or union the tag comes first.
struct xComponentNames {
    std::vector<std::string> names;
    // Doubles as the number to subtract from an index in names to get the index in the type's
    // components.
    int tagFirst = 0;
};

// Expects a struct, union or choice root, since anything but a struct is cast to xUnionTypeInfo. A
// component without a name is kept as an empty string, so that positions in names still match
// positions in components.
xComponentNames xNamesOf(SortTypeInfo *root)
{
    xComponentNames c;
    if (root->typeClass == xStruct_Type) {
        auto *t = static_cast<xStructTypeInfo *>(root);
        for (int i = 0; i < t->noOfComponents; i++)
            c.names.push_back(t->components[i].name ? t->components[i].name : "");
        return c;
    }
    auto *t = static_cast<xUnionTypeInfo *>(root);
    if (root->typeClass != xUnionC_Type) {
        c.tagFirst = 1;
        std::string tag = root->typeClass == xChoice_Type ? "Present" : "Tag";
        // A union's tag is called after the first named xVariableEC child of its sort node; "Tag"
        // stays when there is no node or no such child.
        if (root->typeClass == xUnion_Type && root->sortNode)
            for (IdNode *n = root->sortNode->first; n; n = n->suc)
                if (n->kind == xVariableEC && n->name) {
                    tag = n->name;
                    break;
                }
        c.names.push_back(tag);
    }
    for (int i = 0; i < t->noOfComponents; i++)
        c.names.push_back(t->components[i].name ? t->components[i].name : "");
    return c;
}

// Reads the component name: its index in names, -1 for the default answer,
// -2 after a message.
int xReadComponent(const xComponentNames &c, int defaultAllowed)
{
    std::string text;
    int code = xVarToken(text);
    // The semicolon is put back for the next reader and then handled as an empty answer.
    if (code == xxSemicolon) {
        xVarUnscan(code, text);
        code = xxEoln;
    } else if (code == xxEoln) {
        if (xSavedLineBuffer)
            return -2;
        xVarPrompt("Component : ");
        code = xVarToken(text);
    }
    // Counts empty answers. A remote command source gets one listing of the names and fails on the
    // second empty answer (endsOfLine 2), while other sources are asked again each time, unless
    // xSavedLineBuffer is set.
    int endsOfLine = code == xxEoln ? 1 : 0;
    for (;;) {
        if (code == xxEoln && defaultAllowed) {
            xVarUnscan(code, text);
            return -1;
        }
        if (code == xxMinus) {
            if (defaultAllowed)
                return -1;
            xSay("Default name not allowed\n");
            return -2;
        }
        if (code == xxQuestionMark || code == xxEoln) {
            if ((CommandSource == xRemoteCS && endsOfLine >= 2) || xSavedLineBuffer)
                return -2;
            std::string list;
            for (const std::string &n : c.names)
                list += n + " ";
            xSay((list + ": ").c_str());
            // After "?" the rest of that line is dropped, so the answer is read from fresh input;
            // at an end of line there is nothing left to drop.
            if (code != xxEoln)
                xSkipLine();
            code = xVarToken(text);
            if (code == xxEoln)
                endsOfLine++;
            continue;
        }
        break;
    }
    if (!xIsWord(code)) {
        xSay("Illegal component name\n");
        return -2;
    }
    // A score of 2 wins at once, even after abbreviations were seen: for "ab" against "abc" and
    // "ab", the first scores as an abbreviation and the second as the full name, so index 1 is
    // returned. Without a full match, exactly one abbreviation is accepted.
    int found = -1, abbreviations = 0;
    for (size_t i = 0; i < c.names.size(); i++) {
        int match = xMatchName(text.c_str(), c.names[i].c_str());
        if (match == 2)
            return static_cast<int>(i);
        if (match == 1) {
            if (abbreviations++ == 0)
                found = static_cast<int>(i);
        }
    }
    char line[400];
    if (abbreviations == 1)
        return found;
    // snprintf cuts the text to the buffer, so a very long name shortens the message instead of
    // overrunning line.
    std::snprintf(line, sizeof line,
                  abbreviations ? "Name was ambiguous: %s\n" : "Name was not found: %s\n",
                  text.c_str());
    xSay(line);
    return -2;
}

int xSelectField(int examine, const std::string &name, SortTypeInfo *root, void *address)
{
    // "!" and "->" are both accepted as separator, and the printed path keeps the one that was
    // typed. Any other token is put back as the possible start of the name, and then the default
    // answer is allowed as well.
    std::string text;
    int code = xVarToken(text);
    int defaultAllowed = 0;
    std::string separator = "!";
    if (code == xxArrow)
        separator = "->";
    else if (code != xxExclMark) {
        xVarUnscan(code, text);
        defaultAllowed = 1;
    }
    xComponentNames names = xNamesOf(root);
    int chosen = xReadComponent(names, defaultAllowed);
    // The default answer ends the path as done, with nothing shown or assigned at this level.
    if (chosen == -1)
        return xSelectDone;
    if (chosen < 0)
        return xSelectFailed;
    std::string path = name + separator + names.names[static_cast<size_t>(chosen)];

    if (root->typeClass == xStruct_Type) {
        auto *t = static_cast<xStructTypeInfo *>(root);
        const xStructComponent &comp = t->components[chosen];
        // A bit field has no address of its own, so there is nothing that could be passed on to
        // xSelect.
        if (comp.offset == xBitFieldOffset) {
            xSay("A bitfield component cannot be selected for read or write\n");
            return xSelectFailed;
        }
        int result = xSelect(examine, path, comp.compType, xAt(address, comp.offset));
        // A presentOffset of 0 means the component has no presence flag. The flag is relative to
        // this struct, so for a path such as a!b!c each struct sets its own flag while the
        // recursion returns, and a failed assignment leaves the flags as they were.
        if (result == xSelectDone && !examine && comp.descr && comp.descr->presentOffset)
            *static_cast<int32_t *>(xAt(address, comp.descr->presentOffset)) = 1;
        return result;
    }
    auto *t = static_cast<xUnionTypeInfo *>(root);
    // The tag lies at the start of the value and can be examined but not assigned: a new tag alone
    // would no longer fit the alternative that is stored.
    if (names.tagFirst && chosen == 0) {
        if (!examine) {
            xSay(root->typeClass == xChoice_Type
                     ? "It is not allowed to change the value of only the Present component\n"
                     : "It is not allowed to change the value of only the tag component\n");
            return xSelectFailed;
        }
        xPrintNamedValue(path, t->tagType, address);
        return xSelectDone;
    }
    // With names Present, a, b the answer b is index 2 and alternative 1, which must equal the
    // stored tag. An xUnionC_Type has no tag, so its index is used as it is and no such check is
    // made.
    int alternative = chosen - names.tagFirst;
    if (names.tagFirst && xGetTag(t->tagSize, address) != alternative) {
        char line[400];
        std::snprintf(line, sizeof line, "Selected component (%s) is not active\n",
                      names.names[static_cast<size_t>(chosen)].c_str());
        xSay(line);
        return xSelectFailed;
    }
    // The alternatives share one storage area, so the offset is the same whichever was chosen;
    // only the type differs.
    return xSelect(examine, path, t->components[alternative].compType,
                   xAt(address, t->componentOffset));
}

int xSelectReferenced(int examine, const std::string &name, SortTypeInfo *sort, SortTypeInfo *root,
                      void *address, int code, const std::string &text)
{
    // Without "*>" or "->" the reference itself is the value. The token goes back because it may
    // be the first one of the value to assign.
    if (code != xxStarArrow && code != xxArrow) {
        xVarUnscan(code, text);
        return xWholeValue(examine, name, sort, address);
    }
    // The variable holds a pointer, so the target address has to be loaded, and checked for null,
    // before any component offset is added to it.
    void *target = *static_cast<void **>(address);
    if (!target) {
        xSay("Access through a NULL pointer\n");
        return xSelectFailed;
    }
    SortTypeInfo *refType = static_cast<xRefTypeInfo *>(root)->refType;
    if (code == xxArrow) {
        // "->" is read again, as the selector of a component.
        xVarUnscan(code, text);
        return xSelect(examine, name, refType, target);
    }
    // The step becomes part of the name, so p*> followed by !x is shown as p*>!x.
    return xSelect(examine, name + "*>", refType, target);
}

// Index hint of one element of a range prompt.
std::string xIndexHint(SortTypeInfo *indexType, int64_t number)
{
    SortTypeInfo *root = xRootTypeInfo(indexType);
    char hint[300];
    switch (root->typeClass) {
    case xCharacter_Type:
        std::snprintf(hint, sizeof hint, " Index=%c", static_cast<char>(number));
        break;
    case xOctet_Type:
        std::snprintf(hint, sizeof hint, " Index=%.2X", static_cast<unsigned>(number & 0xff));
        break;
    case xBoolean_Type:
        std::snprintf(hint, sizeof hint, " Index=%s", number ? "true" : "false");
        break;
    case xEnum_Type: {
        auto *e = static_cast<xEnumTypeInfo *>(root);
        // Stays empty when no literal has this value; if several have it, the last one is shown.
        const char *literal = "";
        for (int i = 0; i < e->noOfLiterals; i++)
            if (e->literals[i].value == number)
                literal = e->literals[i].name;
        std::snprintf(hint, sizeof hint, " Index=%s", literal);
        break;
    }
    default:
        // The number is narrowed to 32 bits first, so the printed index is a 32-bit signed value
        // whatever the width of long.
        std::snprintf(hint, sizeof hint, " Index=%ld", static_cast<long>(static_cast<int32_t>(number)));
        break;
    }
    return hint;
}

// Elements lower..upper of an array. Assignment reads every element into
// its own temporary first, so that a failure leaves the array unchanged.
int xArrayRange(int examine, const std::string &name, void *elements, xArrayTypeInfo *t,
                void *lowerValue, int32_t lower)
{
    // lower is a position counted from 0 that the caller has already checked, and lowerValue still
    // belongs to the caller, who drops it after the call.
    SortTypeInfo *indexType = t->indexType;
    void *upperValue = xNewTemporary(indexType);
    std::string text;
    int code = xVarToken(text);
    if (code == xxEoln) {
        xVarPrompt((std::string("Upper index (") + xSortName(indexType) + ") : ").c_str());
    } else {
        xVarUnscan(code, text);
    }
    if (!xReadValueTop(upperValue, indexType)) {
        xDropTemporary(&upperValue, indexType);
        return xSelectDone;
    }
    // Turns the index as typed into a position: with lowestValue 5, an upper index of 8 is
    // position 3 and needs a length of at least 4.
    int64_t upper = xIndexNumber(upperValue, indexType) - t->lowestValue;
    // Both texts are taken while the index values still exist, because the line printed at the end
    // needs them after upperValue is gone.
    std::string lowerText = xValueText(lowerValue, indexType);
    std::string upperText = xValueText(upperValue, indexType);
    xDropTemporary(&upperValue, indexType);
    if (upper < 0 || upper >= t->length) {
        xSay("Array index out of range\n");
        return xSelectFailed;
    }
    if (upper < lower) {
        xSay("Higher index less than lower index\n");
        return xSelectFailed;
    }
    code = xVarToken(text);
    // The ")" is optional: another token is put back and read as the start of what follows. The
    // "(:" and ":)" around the values are handled the same way.
    if (code != xxRPar)
        xVarUnscan(code, text);
    SortTypeInfo *elementType = t->elementType;
    int32_t size = elementType->sortSize;
    if (!examine) {
        std::vector<void *> values;
        auto dropAll = [&]() {
            for (void *&v : values)
                xDropTemporary(&v, elementType);
        };
        code = xVarToken(text);
        if (code != xxLParColon)
            xVarUnscan(code, text);
        for (int64_t i = lower; i <= upper; i++) {
            // Commas between values are optional. At an end of line the user is prompted for this
            // one element, so a range can be given partly on the command line and partly by
            // prompts.
            code = xVarToken(text);
            if (code == xxComma)
                code = xVarToken(text);
            if (code == xxEoln) {
                // Back from position to the user's index, so that the hint names the element as it
                // would be typed.
                int64_t index = i + t->lowestValue;
                xVarPrompt((xIndexHint(indexType, index) + " (" + xSortName(elementType) + ") : ").c_str());
            } else {
                xVarUnscan(code, text);
            }
            void *value = xNewTemporary(elementType);
            if (!xReadValueTop(value, elementType)) {
                // The failed value is not in values yet, so it is dropped on its own and dropAll
                // releases the ones read before it.
                xDropTemporary(&value, elementType);
                dropAll();
                xSay("Illegal component value\n");
                return xSelectFailed;
            }
            values.push_back(value);
        }
        code = xVarToken(text);
        if (code == xxEoln) {
            xVarPrompt(" End of array range : ");
            code = xVarToken(text);
        }
        if (code != xxRParColon)
            xVarUnscan(code, text);
        // values starts at 0 while the array starts at lower: for positions 2 to 4, values 0, 1
        // and 2 are moved there in turn. Each commit also releases its temporary, so dropAll is
        // not needed any more.
        for (int64_t i = lower; i <= upper; i++)
            xCommitTemporary(xAt(elements, i * size), &values[static_cast<size_t>(i - lower)],
                             elementType);
    }
    // Built from the array itself in both modes, so after an assignment it shows what was stored,
    // for example a(2:4) = (: 7, 8, 9 :).
    std::string line = name + "(" + lowerText + ":" + upperText + ") = (: ";
    for (int64_t i = lower; i <= upper; i++) {
        if (i > lower)
            line += ", ";
        line += xValueText(xAt(elements, i * size), elementType);
    }
    line += " :)\n";
    xSay(line.c_str());
    return xSelectDone;
}

// Looks at the root type, so a syntype of an accepted class is accepted as well. Other classes,
// such as Boolean, octet and enumerations, make xSelectIndexed refuse the general array.
int xIsGArrayIndexClass(SortTypeInfo *indexType)
{
    switch (xRootTypeInfo(indexType)->typeClass) {
    case xInteger_Type:
    case xNatural_Type:
    case xCharacter_Type:
    case xCharstring_Type:
    case xPid_Type:
    case xShortInt_Type:
    case xLongInt_Type:
    case xUnsignedShortInt_Type:
    case xUnsignedInt_Type:
    case xUnsignedLongInt_Type:
        return 1;
    default:
        return 0;
    }
}

// Leaves any other token in place, which allows an index without parentheses and also keeps the
// comma of a(1,2) for the next index.
void xSkipClosingParenthesis()
{
    std::string text;
    int code = xVarToken(text);
    if (code != xxRPar)
        xVarUnscan(code, text);
}

int xSelectIndexed(int examine, const std::string &name, SortTypeInfo *sort, SortTypeInfo *root,
                   void *address, int code, std::string text)
{
    int32_t c = root->typeClass;
    if (c == xGArray_Type && !xIsGArrayIndexClass(static_cast<xGArrayTypeInfo *>(root)->indexType)) {
        xSay("Components to general arrays can only be handled for index types\n");
        xSay("Integer, Character, Charstring, PId, and syntypes of these types.\n");
        return xSelectFailed;
    }
    // The default holds for both string classes, whose positions are plain integers; arrays and
    // general arrays bring their own index sort.
    SortTypeInfo *indexType = &xIntegerTypeInfo;
    if (c == xArray_Type || c == xCarray_Type || c == xComBuf_Type)
        indexType = static_cast<xArrayTypeInfo *>(root)->indexType;
    else if (c == xGArray_Type)
        indexType = static_cast<xGArrayTypeInfo *>(root)->indexType;
    // A comma opens an index just as "(" does. For an array of arrays a(1,2) therefore works like
    // a(1)(2): the comma is left over after the first index, and the next xSelect brings it back
    // here.
    if (code == xxLPar || code == xxComma)
        code = xVarToken(text);
    if (code == xxEoln)
        xVarPrompt((std::string("Index (") + xSortName(indexType) + ") : ").c_str());
    else
        xVarUnscan(code, text);
    // Owned by this function until it is dropped, so each return below has to release it first.
    void *index = xNewTemporary(indexType);
    if (!xReadValueTop(index, indexType)) {
        xDropTemporary(&index, indexType);
        return xSelectFailed;
    }
    std::string path = name + "(" + xValueText(index, indexType) + ")";
    // Used by the array and string branches only; a general array is searched with the index value
    // itself.
    int64_t number = xIndexNumber(index, indexType);
    void *element = nullptr;
    SortTypeInfo *elementType = nullptr;
    int result = xSelectFailed;

    if (c == xArray_Type || c == xCarray_Type || c == xComBuf_Type) {
        auto *t = static_cast<xArrayTypeInfo *>(root);
        int64_t position = number - t->lowestValue;
        void *elements = address;
        if (c == xComBuf_Type) {
            // The variable holds a pointer to the buffer, so without a block there are no elements
            // to address.
            void *block = *static_cast<void **>(address);
            if (!block) {
                xSay("Not allowed to assign or examine component in \n");
                xSay("a not allocated communication buffer variable. \n");
                xDropTemporary(&index, indexType);
                return xSelectFailed;
            }
            elements = xAt(block, xComBufElementsAt);
        }
        if (position < 0 || position >= t->length) {
            xSay("Array index out of range\n");
            xDropTemporary(&index, indexType);
            return xSelectFailed;
        }
        std::string next;
        // A colon after the first index means a range. Peeking leaves any other token, such as
        // ")", for xSkipClosingParenthesis.
        if (xVarPeek(next) == xxColon) {
            xVarToken(next);
            result = xArrayRange(examine, name, elements, t, index, static_cast<int32_t>(position));
            xDropTemporary(&index, indexType);
            return result;
        }
        elementType = t->elementType;
        element = xAt(elements, position * elementType->sortSize);
    } else if (c == xString_Type || c == xLString_Type) {
        // String positions count from 1. The length comes from the list header for xString_Type
        // and from the leading 32-bit integer of the value for xLString_Type.
        int64_t length = 0;
        if (c == xString_Type)
            length = static_cast<xListValue *>(address)->length;
        else
            length = *static_cast<int32_t *>(address);
        if (number < 1) {
            xSay("String index must be >= 1\n");
        } else if (number > length) {
            xSay("String index too large\n");
        } else if (c == xString_Type) {
            auto *t = static_cast<xListTypeInfo *>(root);
            xListElement *e = static_cast<xListValue *>(address)->first;
            // Follows number - 1 links, so index 3 takes two steps from the first element.
            for (int64_t i = 1; e && i < number; i++)
                e = e->next;
            elementType = t->elementType;
            element = e ? xAt(e, t->valueOffset) : nullptr;
        } else {
            auto *t = static_cast<xLStringTypeInfo *>(root);
            elementType = t->elementType;
            // Elements lie one after the other from firstOffset, so index 1 adds nothing to it.
            element = xAt(address, t->firstOffset + (number - 1) * elementType->sortSize);
        }
    } else {
        auto *t = static_cast<xGArrayTypeInfo *>(root);
        if (xRangeCheckFails(t->indexType, index)) {
            xSay("Array index out of range\n");
        } else {
            elementType = t->valueType;
            // Examining goes through the extract call and assigning through the modify call, which
            // returns the place to write to. Both need the index value, so it is dropped only
            // after this.
            element = examine ? xGenericGArrayExtract(address, index, sort)
                              : xGenericGArrayModify(address, index, sort);
        }
    }
    xDropTemporary(&index, indexType);
    // Catches the branches above that printed a message and left element null, as well as a lookup
    // that found nothing.
    if (!element)
        return xSelectFailed;
    xSkipClosingParenthesis();
    return xSelect(examine, path, elementType, element);
}

int xSelect(int examine, const std::string &name, SortTypeInfo *sort, void *address)
{
    // One token decides how to go on. It is put back unless the reference or index selector takes
    // it over as an argument, so no input is lost between the steps.
    std::string text;
    int code = xVarToken(text);
    SortTypeInfo *root = xRootTypeInfo(sort);
    int32_t c = root->typeClass;
    if (code == xxSemicolon) {
        xVarUnscan(code, text);
        return xWholeValue(examine, name, sort, address);
    }
    // These tokens either start the text of a complete value or end the input, so they select the
    // whole variable even when its sort has components.
    int whole = !xIsStructuredSort(sort) || code == xxLParDot || code == xxLParColon ||
                code == xxLBracket || code == xxLCurlyBracket || code == xxEoln || code == xxEoF ||
                (c == xComBuf_Type && code == xxNull);
    // A word followed by ":" is the notation for a whole union or choice value, as in a : 5; a
    // word without the colon names a component to select.
    if (!whole && (c == xUnion_Type || c == xChoice_Type) && xIsWord(code)) {
        std::string next;
        whole = xVarPeek(next) == xxColon;
    }
    if (whole) {
        xVarUnscan(code, text);
        return xWholeValue(examine, name, sort, address);
    }
    // The default branch must receive array, string, general-array and communication-buffer
    // classes only, because xSelectIndexed treats whatever it does not recognise as a general
    // array.
    switch (c) {
    case xStruct_Type:
    case xUnion_Type:
    case xUnionC_Type:
    case xChoice_Type:
        xVarUnscan(code, text);
        return xSelectField(examine, name, root, address);
    case xOwn_Type:
    case xORef_Type:
    case xRef_Type:
        return xSelectReferenced(examine, name, sort, root, address, code, text);
    default:
        return xSelectIndexed(examine, name, sort, root, address, code, text);
    }
}

} // namespace

// Entry point for the dialogues. name is the text typed so far and grows with each step for the
// printed line. The result is 1 when done, 0 after a failure and -1 when the value reader did not
// assign.
int xSelectComponent(int examine, const std::string &name, SortTypeInfo *sort, void *address)
{
    return xSelect(examine, name, sort, address);
}
