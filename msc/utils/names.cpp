/*
 * Interns a name twice from one reusable buffer, first as spelled and then folded in place.
 * msc_InitNames must run before msc_NoName is used, which holds zeros until then.
 */
#include "msc/utils/names.h"

#include <cstring>

#include "host/msckit.h"

NamePair msc_NoName;

namespace {
int gUseCount;
MscBuffer gWork;

bool isWhite(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
} // namespace

void msc_InitNames() {
    if (gUseCount++ > 0) return;
    msc_ClearBuffer(&gWork);
    int32_t empty = xMkEmptyIdent();
    msc_NoName = {empty, empty};
}

size_t msc_NormaliseName(char *chars, size_t length) {
    size_t out = 0;
    // An underscore is held back until the next character is known: "A_ B" becomes "AB", while
    // "a__b" stays unchanged. Output cannot overtake input, so rewriting in place works.
    bool underscore = false;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = (unsigned char)chars[i];
        if (isWhite(c)) {
            underscore = false;
            continue;
        }
        if (underscore) chars[out++] = '_';
        underscore = c == '_';
        if (!underscore) chars[out++] = (char)c;
    }
    // A trailing underscore has no white space after it and is kept.
    if (underscore) chars[out++] = '_';
    return out;
}

NamePair msc_InternName(const char *text, size_t length) {
    msc_GrowBuffer(&gWork, length + 1);
    memcpy(gWork.text, text, length);
    gWork.text[length] = 0;
    NamePair pair;
    // Must precede normalising, which overwrites the same buffer.
    pair.written = xMkIntern(gWork.text, length);
    size_t n = msc_NormaliseName(gWork.text, length);
    for (size_t i = 0; i < n; ++i)
        if (gWork.text[i] >= 'A' && gWork.text[i] <= 'Z') gWork.text[i] = (char)(gWork.text[i] - 'A' + 'a');
    pair.norm = xMkIntern(gWork.text, n);
    return pair;
}

const char *msc_NameText(NamePair name) { return xMkIdentText(name.written); }
