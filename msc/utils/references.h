// References back to the origin of an MSC element (#KRVREF), source
// positions, and the three string sets (file, diagram and parameter names).
#pragma once
#include <cstdint>

struct SpecCommentList;

// Reference kinds, written in bits 4-7 of KrvRef::kindFlags.
enum KrvRefKind {
    kRefSDL = 0, kRefTEXT = 1, kRefMSC = 2, kRefHMSC = 3,
    kRefOM = 4, kRefSC = 5, kRefEXTERNAL = 6, kRefU2 = 7
};
// Flags in bits 0-3 of KrvRef::kindFlags.
enum {
    kRefHasDiagram = 1, // "(name)" after the file
    kRefHasId = 2,
    kRefHasPair1 = 4,   // "(x,y)" after the id; printed only with an id
    kRefHasPair2 = 8    // ",x,y" at the end
};

struct KrvRef {
    uint8_t kindFlags;
    int32_t file;      // index into the file-name set
    int32_t diagram;   // index into the diagram-name set
    int32_t id;
    int32_t x1, y1, x2, y2;
    char *extName;     // kind EXTERNAL only
    char *extText;
};

inline int msc_RefKind(const KrvRef &r) { return r.kindFlags >> 4; }
inline void msc_SetRefKind(KrvRef &r, int kind) {
    r.kindFlags = (uint8_t)((r.kindFlags & 0x0F) | (kind << 4));
}

// Flags of MscPosition.
enum { kPosHasRef = 1, kPosHasComment = 2, kPosHasSpecs = 4 };

struct MscPosition {
    int flags;
    int line, column;
    int32_t file;              // index into the file-name set
    KrvRef ref;
    char *comment;
    SpecCommentList *specs;
};

const char *msc_RefKindName(int kind);
// The "#KRVREF(...)" text, in a buffer reused by the next call.
const char *msc_FormatKrvRef(const KrvRef &ref);

// Index of an equal entry (exact comparison) or of a new copy.
int32_t msc_InternFileName(const char *text);
int32_t msc_InternDiagramName(const char *text);
int32_t msc_InternParameterName(const char *text);
// An index outside the set is an internal error.
const char *msc_GetFileName(int32_t index);
const char *msc_GetDiagramName(int32_t index);
const char *msc_GetParameterName(int32_t index);

// Copies a position; the copy owns a copy of the comment and never carries
// the special-comment list.
void msc_CopyPosition(MscPosition *target, const MscPosition &source);

// Counted set-up: the first call empties the sets and sets up the
// special-comment scanner and the printer.
void msc_InitReferences();

// Fuzzing only: entries added after a mark are forgotten on release.
struct MscStringSetMark { int32_t files, diagrams, params; };
MscStringSetMark msc_StringSetMark();
void msc_StringSetRelease(const MscStringSetMark &mark);
