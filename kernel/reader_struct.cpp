// The value reader for enumerations, structs, unions and choices.
#include <cstring>
#include <strings.h>
#include <vector>

#include "kernel/reader_internal.h"
#include "kernel/sorts_internal.h"
#include "kernel/writer.h"

namespace {

// Case-insensitive prefix match among names: one match, or one exact match
// among several. 0 found, 1 ambiguous, 2 not found.
int xMatchNameList(const std::string &text, const char *const *names, int count, int *index)
{
    // Example with the names Red, Redder and Reset: "red" matches two but is exact for index 0,
    // "redd" finds only index 1, and "re" is ambiguous. *index is set only when the result is 0.
    int found = -1, exact = -1, matches = 0;
    for (int i = 0; i < count; i++) {
        // Comparing just the length of the text makes this a prefix test. Null names are skipped
        // but still counted, so the index keeps fitting the caller's component table.
        if (!names[i] || strncasecmp(text.c_str(), names[i], text.size()) != 0)
            continue;
        matches++;
        if (found < 0)
            found = i;
        if (std::strlen(names[i]) == text.size() && exact < 0)
            exact = i;
    }
    // An empty text is a prefix of every name, so without this test it would select the only name
    // of a one-name list.
    if (text.empty() || matches == 0)
        return 2;
    if (exact >= 0) {
        *index = exact;
        return 0;
    }
    if (matches > 1)
        return 1;
    *index = found;
    return 0;
}

// Null entries are tolerated here as well, since the names come straight from the type
// description.
void xListNameChoices(const char *const *names, int count)
{
    std::string list;
    for (int i = 0; i < count; i++)
        list += std::string(names[i] ? names[i] : "") + " ";
    xRdMessage(list + ": ");
}

// Reads ? and ends of line before a name: lists the names and reads again.
int xSkipHelp(int code, std::string &text, const char *const *names, int count)
{
    // After a question mark the rest of that line is dropped; an end of line has nothing left to
    // drop. End of input leaves the loop, and the caller has to deal with it.
    while (code == xxQuestionMark || code == xxEoln) {
        xListNameChoices(names, count);
        if (code == xxQuestionMark)
            xRdSkipLine();
        code = xRdToken(text);
    }
    return code;
}

// Takes a nonzero result of the name match; call it only after a failed one.
void xNameFailure(int match)
{
    xRdMessage(match == 1 ? "Name was ambiguous\n" : "Name was not found\n");
}

std::string xComponentPrompt(const char *name, SortTypeInfo *type)
{
    return xRdFormat(" %s (%s) : ", name, type->name);
}

// Reads one struct component; 0 on failure, else the element result.
int xReadComponent(void *value, const xStructComponent &comp, int positional, int skip)
{
    // A bit field has no address to read into, so its value goes to a scratch area first and then
    // through the description's setBits.
    int bitField = comp.offset == xBitFieldOffset;
    void *scratch = bitField ? xRdNewScratch(comp.compType) : nullptr;
    void *target = bitField ? scratch : xAt(value, comp.offset);
    // Only the positional form puts in defaults, and does so before reading, so that an empty
    // position keeps the default. The old contents are released by the same assignment.
    if (positional && !bitField && comp.descr && comp.descr->defaultValue)
        xGenericAssign(target, comp.descr->defaultValue,
                       xAssReleaseFirst | xAssMarkAssigned | xAssCopy, comp.compType);
    int r = skip ? xElementEmpty
                 : xReadValueElement(comp.compType, xComponentPrompt(comp.name, comp.compType).c_str(),
                                     target);
    // Only a value really read marks the component present; a default or an empty position leaves
    // the flag at 0. A presentOffset of 0 means that there is no flag.
    if (r == xElementRead) {
        if (bitField) {
            if (comp.descr && comp.descr->setBits)
                comp.descr->setBits(value, static_cast<int32_t>(
                                               xRdSmallValue(scratch, comp.compType->sortSize)));
        } else if (comp.descr && comp.descr->presentOffset) {
            *static_cast<int32_t *>(xAt(value, comp.descr->presentOffset)) = 1;
        }
    }
    // Reached on failure too, which is why the code above does not return early.
    if (scratch)
        xRdFreeScratch(&scratch, comp.compType);
    return r;
}

// Components may come in any order, be left out or be repeated, in which case the later value is
// read over the earlier one. Only the closing brace ends the loop with success; what was read
// before a failure stays in the value.
int xReadNamedStruct(void *value, xStructTypeInfo *t)
{
    std::vector<const char *> names;
    for (int i = 0; i < t->noOfComponents; i++)
        names.push_back(t->components[i].name);
    std::string text;
    for (;;) {
        int code = xRdToken(text);
        if (code == xxEoln) {
            // With borrowed text there is no prompting for a further line, so its end is a
            // failure.
            if (xReaderBorrowedText())
                return 0;
            xRdPrompt("Component : ");
            code = xRdToken(text);
        }
        code = xSkipHelp(code, text, names.data(), t->noOfComponents);
        // Commas are merely skipped, not counted, so extra ones do no harm.
        if (code == xxComma)
            continue;
        if (code == xxRCurlyBracket)
            return 1;
        if (code == xxMinus) {
            xRdMessage("Default name not allowed\n");
            return 0;
        }
        if (code == xxEoF)
            return 0;
        int index = 0;
        int match = xIsWordToken(code) ? xMatchNameList(text, names.data(), t->noOfComponents, &index)
                                       : 2;
        if (match) {
            xNameFailure(match);
            return 0;
        }
        // Stricter than the positional form: once a component is named, an empty value is a
        // failure.
        if (xReadComponent(value, t->components[index], 0, 0) != xElementRead)
            return 0;
    }
}

}  // namespace

// Case-sensitive, unlike xMatchNameList. An ambiguous prefix still returns 1, with the index of
// the first match, so callers must test *ambiguous as well.
int xMatchLiteral(const std::string &text, const xEnumTypeInfo *t, int *index, int *ambiguous)
{
    int found = -1, exact = 0;
    *ambiguous = 0;
    if (text.empty())
        return 0;
    for (int i = 0; i < t->noOfLiterals; i++) {
        const char *name = t->literals[i].name;
        if (std::strncmp(text.c_str(), name, text.size()) != 0)
            continue;
        // An exact match overrules prefixes seen before or after it. With the literals only, one
        // and on, the text "on" is ambiguous after the second and settled at index 2 by the third.
        // Of several exact matches the first wins.
        if (std::strlen(name) == text.size()) {
            if (!exact) {
                found = i;
                exact = 1;
                *ambiguous = 0;
            }
        } else if (found < 0) {
            found = i;
        } else if (!exact) {
            *ambiguous = 1;
        }
    }
    if (found < 0)
        return 0;
    *index = found;
    return 1;
}

int xReadEnumValue(void *value, SortTypeInfo *type)
{
    auto *t = static_cast<xEnumTypeInfo *>(type);
    std::string text;
    int code = xRdToken(text);
    if (code == xxEoln) {
        if (xReaderBorrowedText())
            return 0;
        xRdPrompt(xRdFormat(" (%s) : ", type->name));
        code = xRdToken(text);
    }
    for (;;) {
        // Tested inside the loop, so that a minus typed in reply to the list of names is refused
        // as well.
        if (code == xxMinus) {
            xRdMessage("Default name not allowed\n");
            return 0;
        }
        if (code != xxQuestionMark && code != xxEoln)
            break;
        std::string list;
        for (int i = 0; i < t->noOfLiterals; i++)
            list += std::string(t->literals[i].name) + " ";
        xRdMessage(list + ": ");
        if (code == xxQuestionMark)
            xRdSkipLine();
        code = xRdToken(text);
    }
    int index = 0, ambiguous = 0;
    if (!xIsWordToken(code) || !xMatchLiteral(text, t, &index, &ambiguous)) {
        // End of input fails without a message, as no name was given that could be wrong.
        if (code != xxEoF)
            xRdMessage("Name was not found\n");
        return 0;
    }
    if (ambiguous) {
        xRdMessage("Name was ambiguous\n");
        return 0;
    }
    // Stores the literal's own value, which need not equal its position in the table.
    xSetTag(t->sortSize, value, t->literals[index].value);
    return 1;
}

int xReadStructValue(void *value, xStructTypeInfo *t)
{
    // Cleared before anything is read, so that a component left out counts as absent even if the
    // value held one before.
    for (int i = 0; i < t->noOfComponents; i++) {
        const xStructComponent &comp = t->components[i];
        if (comp.offset != xBitFieldOffset && comp.descr && comp.descr->presentOffset)
            *static_cast<int32_t *>(xAt(value, comp.descr->presentOffset)) = 0;
    }
    std::string text;
    int code = xRdToken(text);
    int named;
    // An opening bracket decides the form: a brace means named components, "(." positional ones.
    // Without a bracket the current value notation decides, and the token goes back as part of the
    // contents.
    if (code == xxLCurlyBracket || code == xxLParDot) {
        named = code == xxLCurlyBracket;
    } else {
        xRdUnscan(code, text);
        named = xValueNotationAsn1();
    }
    if (named)
        return xReadNamedStruct(value, t);
    for (int i = 0; i < t->noOfComponents; i++) {
        int skip = 0;
        if (i == 0) {
            // A leading "," leaves the first component empty.
            code = xRdToken(text);
            skip = code == xxComma;
            // The comma is put back even when it makes the first component empty, so it still
            // stands in the input as the separator before the second.
            xRdUnscan(code, text);
        }
        if (!xReadComponent(value, t->components[i], 1, skip))
            return 0;
    }
    // The closing ".)" may be missing; any other token belongs to what follows the struct.
    code = xRdToken(text);
    if (code != xxRParDot)
        xRdUnscan(code, text);
    return 1;
}

int xReadUnionValue(void *value, xUnionTypeInfo *t)
{
    // Free first, then clear: zeroing first would lose the pointers to be released. The
    // component's reader then finds null pointers, not stale ones it might release again.
    xGenericFree(value, t);
    std::memset(value, 0, static_cast<size_t>(t->sortSize));
    std::string text;
    int code = xRdToken(text);
    int bracket = code == xxLParDot || code == xxLCurlyBracket;
    if (!bracket)
        xRdUnscan(code, text);
    // The tag is read in the layout of its own sort, whose size may differ from the tagSize used
    // in the union, and is range-checked before it is stored.
    void *scratch = xRdNewScratch(t->tagType);
    std::string prompt = xRdFormat("%s (%s)", "Present", t->tagType->name);
    int r = xReadValueElement(t->tagType, prompt.c_str(), scratch);
    // Must be fetched before the scratch area is freed. On a failed read the number is simply not
    // used.
    int64_t tag = xRdSmallValue(scratch, t->tagType->sortSize);
    xRdFreeScratch(&scratch, t->tagType);
    if (r != xElementRead)
        return 0;
    // The tag indexes the component table below: with three components 0 to 2 are valid and 3 is
    // refused.
    if (tag < 0 || tag >= t->noOfComponents) {
        xRdMessage("Error: tag value out of range!\n");
        return 0;
    }
    xSetTag(t->tagSize, value, static_cast<int32_t>(tag));
    code = xRdToken(text);
    if (code != xxColon && code != xxComma)
        xRdUnscan(code, text);
    const xUnionComponent &comp = t->components[tag];
    if (!xReadValueElement(comp.compType, xComponentPrompt(comp.name, comp.compType).c_str(),
                           xAt(value, t->componentOffset)))
        return 0;
    // A closing bracket is taken only if this value had an opening one; otherwise it belongs to an
    // enclosing value and must stay in the input.
    if (bracket) {
        code = xRdToken(text);
        if (code != xxRParDot && code != xxRCurlyBracket)
            xRdUnscan(code, text);
    }
    return 1;
}

int xReadChoiceValue(void *value, xUnionTypeInfo *t)
{
    // As in xReadUnionValue, the old contents are released before the zeroing. A name that is
    // refused later therefore leaves the choice cleared, not with its former value.
    xGenericFree(value, t);
    std::memset(value, 0, static_cast<size_t>(t->sortSize));
    std::vector<const char *> names;
    for (int i = 0; i < t->noOfComponents; i++)
        names.push_back(t->components[i].name);
    std::string text;
    int code = xRdToken(text);
    if (code == xxComma)
        code = xRdToken(text);
    if (code == xxEoF)
        return 0;
    std::string prompt = xRdFormat("Present (%spresent) : ", t->name);
    if (code == xxEoln) {
        if (xReaderBorrowedText())
            return 0;
        xRdPrompt(prompt);
        code = xRdToken(text);
    }
    code = xSkipHelp(code, text, names.data(), t->noOfComponents);
    int index = -1;
    int match = 2;
    if (xIsWordToken(code)) {
        // Case-sensitive prefix, an exact match preferred.
        int found = -1, matches = 0;
        for (int i = 0; i < t->noOfComponents; i++) {
            if (std::strncmp(text.c_str(), names[static_cast<size_t>(i)], text.size()) != 0)
                continue;
            // Resets the count to 1, so that earlier prefix matches do not make an exact name
            // ambiguous: with the names ab and a, the text "a" selects index 1.
            if (std::strlen(names[static_cast<size_t>(i)]) == text.size()) {
                found = i;
                matches = 1;
                break;
            }
            if (found < 0)
                found = i;
            matches++;
        }
        if (!text.empty() && matches == 1) {
            index = found;
            match = 0;
        } else if (!text.empty() && matches > 1) {
            match = 1;
        }
        // Failing that, the literal names of the tag sort, by the same index.
        SortTypeInfo *tagType = xRootTypeInfo(t->tagType);
        // Tried only when no component name matched, not when several did. The literal's position
        // is used, not its value, so the literals must be in the order of the components; the
        // bound keeps the index inside the table.
        if (match == 2 && tagType->typeClass == xEnum_Type) {
            int literal = 0, ambiguous = 0;
            auto *et = static_cast<xEnumTypeInfo *>(tagType);
            if (xMatchLiteral(text, et, &literal, &ambiguous) && !ambiguous &&
                literal < t->noOfComponents) {
                index = literal;
                match = 0;
            }
        }
    }
    if (match) {
        if (code != xxEoF)
            xNameFailure(match);
        return 0;
    }
    // The separator between name and value is optional, so another token goes back as the start of
    // the value.
    code = xRdToken(text);
    if (code != xxColon && code != xxComma)
        xRdUnscan(code, text);
    // The tag is the component's index and is set before the component is read, so it stays set if
    // that read fails.
    xSetTag(t->tagSize, value, index);
    const xUnionComponent &comp = t->components[index];
    // Only xElementFailed counts as failure, so a component left empty is accepted.
    return xReadValueElement(comp.compType, xComponentPrompt(comp.name, comp.compType).c_str(),
                             xAt(value, t->componentOffset)) != xElementFailed;
}
