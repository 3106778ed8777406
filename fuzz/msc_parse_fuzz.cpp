// MSC text: parse any bytes; a text that parses without message must print
// to a text that parses without message to an equal tree. Every parsed
// document is then built into units, which are printed. Memory is given
// back after every input, so it stays flat over a run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/msckit.h"
#include "msc/gen_files/mabldtab.h"
#include "msc/gen_files/mscops.h"
#include "msc/gen_files/mscpars.h"
#include "msc/msclib.h"
#include "msc/printmsc/printmsc.h"
#include "msc/sema/maemptynode.h"
#include "msc/sema/masemattr.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"

namespace mscfuzz {

int gMessages;
int CountMessage(int, int, const MscPosition *, const char *) {
    ++gMessages;
    return 0;
}

bool gSkip;

bool HasNewline(const char *t) { return t && strchr(t, '\n'); }
bool EndsInUnderline(NamePair n) {
    size_t len = xMkIdentLength(n.written);
    return len > 0 && xMkIdentText(n.written)[len - 1] == '_';
}

// The forms that the printer cannot give back unchanged.
void FindUnprintable(MscNode *n) {
    const char *d = msc_KindFields(n->kind);
    for (int i = 0; d[i]; ++i) {
        if (d[i] == 's' && HasNewline(n->f(i).text)) gSkip = true;
        if (d[i] == 'm' && EndsInUnderline(n->f(i).name)) gSkip = true;
        if (d[i] == 'p' && (n->f(i).pos->flags & kPosHasComment) && HasNewline(n->f(i).pos->comment))
            gSkip = true;
    }
    if (n->kind == kMsgLost && msc_IsType(n->f(fMsgLost_before).node, kBefore)) gSkip = true;
}

struct Marks {
    size_t nodes, idents;
    MscStringSetMark sets;
};

Marks SetUp() {
    msc_InitLibrary();
    xMscLibMessageSink = CountMessage;
    for (int k = 0; k < kMscKindCount; ++k)
        if (!msc_KindFields(k)[0]) msc_EmptyNode(k);
    // Everything a parse makes once for the run exists before the marks.
    static const char warm[] = "msc M; a: stop; /* #KRVNOW(1) #KRVSTATUS(LOST) #KRVMSCPAR(x) #KRVMSCTRACE(1) */ endmsc;";
    MscNode *t;
    msc_ParseText(&t, "fuzz.mpr", warm, sizeof warm - 1);
    msc_ParseText(&t, "print.mpr", warm, sizeof warm - 1);
    char *s;
    msc_PrintToString(&s);
    msc_PrintNode(t);
    free(s);
    return {msc_NodeMemoryMark(), xMkIdentMark(), msc_StringSetMark()};
}

bool Parse(MscNode **t, const char *name, const char *text, size_t size) {
    gMessages = 0;
    msc_ResetMessageCounts();
    bool ok = msc_ParseText(t, name, text, size);
    return ok && gMessages == 0;
}

} // namespace mscfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace mscfuzz;
    static Marks marks = SetUp();
    MscNode *first = nullptr;
    if (Parse(&first, "fuzz.mpr", reinterpret_cast<const char *>(data), size)) {
        gSkip = false;
        msc_Traverse(first, FindUnprintable);
        char *text = nullptr;
        msc_PrintToString(&text);
        msc_PrintNode(first);
        MscNode *second = nullptr;
        bool ok = Parse(&second, "print.mpr", text, strlen(text));
        if (!gSkip && (!ok || !msc_IsEqual(first, second))) abort();
        free(text);
    }
    if (msc_IsType(first, kMscDocument)) {
        MscNode *units = nullptr;
        msc_BuildDocumentUnits(&units, first);
        char *text = nullptr;
        msc_PrintToString(&text);
        msc_PrintNode(units);
        free(text);
    }
    msc_ReleaseAttributes();
    msc_NodeMemoryRelease(marks.nodes);
    xMkIdentRelease(marks.idents);
    msc_StringSetRelease(marks.sets);
    return 0;
}
