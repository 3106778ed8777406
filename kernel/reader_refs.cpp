// The value reader for pointer sorts: Own, ORef and Ref ("new", "old n",
// null), character pointers and untyped pointers. An address typed as such
// is taken only when it names an area of the current state, so that no
// input can plant a pointer that a copy, release or dereference follows.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "kernel/dynmem.h"
#include "kernel/reader_internal.h"
#include "kernel/sorts_internal.h"
#include "kernel/writer.h"

namespace {

int xIsWord(int code, const std::string &text, const char *lower)
{
    if (!xIsWordToken(code))
        return 0;
    std::string upper = lower, capital = lower;
    for (char &c : upper)
        c = static_cast<char>(c - 'a' + 'A');
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    return text == lower || text == upper || text == capital;
}

void xSkipOptional(int wanted)
{
    std::string text;
    int code = xRdToken(text);
    if (code != wanted)
        xRdUnscan(code, text);
}

// Stores a pointer; an Own value releases the area it owned.
void xStorePointer(void **slot, void *p, xRefTypeInfo *t)
{
    if (t->typeClass == xOwn_Type && *slot && *slot != p)
        xGenericFree(slot, t);
    *slot = p;
}

int xIllegal()
{
    xRdMessage("Illegal value\n");
    return 0;
}

int xReadNew(void **slot, xRefTypeInfo *t)
{
    xSkipOptional(xxLPar);
    SortTypeInfo *rt = t->refType;
    void *area = xNewDynamicAreaOfSort(rt->sortSize, t->sortNode);
    // Listed before its contents are read, so that they can refer to it.
    xRdRecordNewArea(area, t);
    if (!xReadValue(area, rt))
        return xIllegal();
    xStorePointer(slot, area, t);
    xSkipOptional(xxRPar);
    return 1;
}

int xReadOld(void **slot, xRefTypeInfo *t)
{
    xSkipOptional(xxLPar);
    std::string text;
    int code = xRdToken(text);
    uint64_t n = 0;
    xRefTypeInfo *areaType = nullptr;
    void *area = nullptr;
    if (code == xxId && xRdParseNumber(text, 10, &n) && n <= INT32_MAX)
        area = xRdNewArea(static_cast<int>(n), &areaType);
    // Two Own values would own one area and release it twice.
    if (!area || t->typeClass == xOwn_Type ||
        xRootTypeInfo(areaType->refType) != xRootTypeInfo(t->refType))
        return xIllegal();
    *slot = area;
    xSkipOptional(xxRPar);
    return 1;
}

// A name "0x..." as an address; 0 when the name is none.
int xParseAddress(int code, const std::string &text, void **p)
{
    if (code != xxId || text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return 0;
    char *end = nullptr;
    unsigned long long v = std::strtoull(text.c_str() + 2, &end, 16);
    if (end == text.c_str() + 2)
        return 0;
    *p = reinterpret_cast<void *>(static_cast<uintptr_t>(v));
    return 1;
}

}  // namespace

int xReadRefValue(void *value, xRefTypeInfo *t)
{
    void **slot = static_cast<void **>(value);
    std::string prompt = xRdFormat(" (%s) : ", t->name);
    std::string text;
    int code = xRdTokenPrompt(prompt.c_str(), nullptr, text);
    if (xIsWord(code, text, "new"))
        return xReadNew(slot, t);
    if (xIsWord(code, text, "old"))
        return xReadOld(slot, t);
    if (code == xxNull) {
        xStorePointer(slot, nullptr, t);
        return 1;
    }
    if (code == xxEoF)
        return 0;
    if (xRefWithoutNew()) {
        xRdUnscan(code, text);
        return xReadNew(slot, t);
    }
    void *p = nullptr;
    if (!xParseAddress(code, text, &p)) {
        xRdUnscan(code, text);
        unsigned char bytes[sizeof(void *)];
        if (!xReadHexBytes(bytes, static_cast<int32_t>(sizeof bytes), t->name, 1))
            return 0;
        std::memcpy(&p, bytes, sizeof p);
    }
    if (t->typeClass == xOwn_Type || !p || !xReaderAreaRegistered(p))
        return xIllegal();
    *slot = p;
    return 1;
}

int xReadCharStar(void *value, SortTypeInfo *type)
{
    char *text = nullptr;
    if (!xReadCharstringValue(&text, &xCharstringTypeInfo)) {
        xGenericFree(&text, &xCharstringTypeInfo);
        return 0;
    }
    size_t n = std::strlen(text + 1);
    char *area = static_cast<char *>(xNewDynamicAreaOfSort(static_cast<int32_t>(n + 1), type->sortNode));
    std::memcpy(area, text + 1, n);
    *static_cast<char **>(value) = area;
    xGenericFree(&text, &xCharstringTypeInfo);
    return 1;
}

int xReadVoidStar(void *value, SortTypeInfo *)
{
    std::string text;
    int code = xRdToken(text);
    void *p = nullptr;
    if (code == xxNull || (code == xxId && text == "0")) {
        *static_cast<void **>(value) = nullptr;
        return 1;
    }
    if (!xParseAddress(code, text, &p) || (p && !xReaderAreaRegistered(p)))
        return xIllegal();
    *static_cast<void **>(value) = p;
    return 1;
}
