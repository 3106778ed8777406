/*
 * Keeps the interned name sets and renders references from them. Positions and references carry
 * plain indices into these sets, so an index is good only until its set is cleared or released
 * below it. Initialisation empties all three sets, and must therefore come before the first name
 * is interned.
 */
#include "msc/utils/references.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "msc/gen_files/msctree.h"
#include "msc/utils/internal.h"

void msc_InitSpecCommentScanner();
void msc_InitPrinter();

namespace {

// Entries keep a private copy; a map gives the first equal entry in one step.
struct StringSet {
    // Held by pointer so that growth of the vector does not move the strings, whose characters the
    // map keys view.
    std::vector<std::string *> entries;
    std::unordered_map<std::string_view, int32_t> index;
};

// Held for the whole run, never destroyed (the entries stay reachable).
StringSet &gFiles = *new StringSet, &gDiagrams = *new StringSet, &gParams = *new StringSet;
int gUseCount;
std::string gRefText;

const char *const kRefKindNames[8] = {"SDL", "TEXT", "MSC", "HMSC", "OM", "SC", "EXTERNAL", "U2"};

int32_t intern(StringSet &set, const char *text) {
    auto it = set.index.find(text);
    if (it != set.index.end()) return it->second;
    auto *copy = new std::string(text);
    // Entries are appended without gaps, so the old size is the new index.
    int32_t i = (int32_t)set.entries.size();
    set.entries.push_back(copy);
    set.index.emplace(std::string_view(*copy), i);
    return i;
}

const char *get(const StringSet &set, int32_t i) {
    if (i < 0 || (size_t)i >= set.entries.size())
        msc_InternalError("No such entry in string set");
    return set.entries[i]->c_str();
}

void release(StringSet &set, int32_t mark) {
    while ((int32_t)set.entries.size() > mark) {
        // The key views the string's characters, so it must leave the map before the string is
        // deleted.
        set.index.erase(std::string_view(*set.entries.back()));
        delete set.entries.back();
        set.entries.pop_back();
    }
}

void clear(StringSet &set) { release(set, 0); }

} // namespace

// The mask keeps any value inside the table; the four-bit kind 8 would print as SDL.
const char *msc_RefKindName(int kind) { return kRefKindNames[kind & 7]; }

const char *msc_FormatKrvRef(const KrvRef &r) {
    std::string &s = gRefText;
    s = "#KRVREF(";
    s += msc_RefKindName(msc_RefKind(r));
    s += ',';
    if (msc_RefKind(r) == kRefEXTERNAL) {
        s += '"';
        if (r.extName) s += r.extName;
        s += "\",\"";
        for (const char *p = r.extText ? r.extText : ""; *p; ++p) {
            // Quotes inside the text are doubled: a"b is written as a""b.
            if (*p == '"') s += '"';
            s += *p;
        }
        s += '"';
    } else {
        s += get(gFiles, r.file);
        // With all four flags set the result looks like "#KRVREF(SDL,file(diagram),7(1,2),3,4)".
        if (r.kindFlags & kRefHasDiagram) {
            s += '(';
            s += get(gDiagrams, r.diagram);
            s += ')';
        }
        if (r.kindFlags & kRefHasId) {
            s += ',' + std::to_string(r.id);
            if (r.kindFlags & kRefHasPair1)
                s += '(' + std::to_string(r.x1) + ',' + std::to_string(r.y1) + ')';
        }
        if (r.kindFlags & kRefHasPair2)
            s += ',' + std::to_string(r.x2) + ',' + std::to_string(r.y2);
    }
    s += ')';
    return s.c_str();
}

int32_t msc_InternFileName(const char *text) { return intern(gFiles, text); }
int32_t msc_InternDiagramName(const char *text) { return intern(gDiagrams, text); }
int32_t msc_InternParameterName(const char *text) { return intern(gParams, text); }
const char *msc_GetFileName(int32_t i) { return get(gFiles, i); }
const char *msc_GetDiagramName(int32_t i) { return get(gDiagrams, i); }
const char *msc_GetParameterName(int32_t i) { return get(gParams, i); }

void msc_CopyPosition(MscPosition *target, const MscPosition &source) {
    *target = source;
    // The assignment above copied only the pointer; duplicating the text gives each position its
    // own. Whatever the target held before is overwritten, not freed.
    if (source.flags & kPosHasComment) target->comment = msc_StrDup(source.comment);
    // Flag and pointer are cleared together, so that the list stays with the source alone.
    target->flags &= ~kPosHasSpecs;
    target->specs = nullptr;
}

void msc_InitReferences() {
    if (gUseCount++ > 0) return;
    msc_InitSpecCommentScanner();
    msc_InitPrinter();
    clear(gFiles);
    clear(gDiagrams);
    clear(gParams);
    gRefText.clear();
}

// The sizes suffice as a mark because sets grow only at the end.
MscStringSetMark msc_StringSetMark() {
    return {(int32_t)gFiles.entries.size(), (int32_t)gDiagrams.entries.size(),
            (int32_t)gParams.entries.size()};
}

void msc_StringSetRelease(const MscStringSetMark &m) {
    // Every index handed out since the mark becomes invalid, and may later be given to a different
    // name.
    release(gFiles, m.files);
    release(gDiagrams, m.diagrams);
    release(gParams, m.params);
}
