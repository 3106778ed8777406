/*
 * Lists here are null-terminated pointer arrays, and each insertion or removal replaces the array
 * by a new block of the exact size, so pointers to the old array go stale. Releasing a block needs
 * its size, which is recomputed from the entries; a list must therefore not be shortened in place.
 * The heap variants use xMalloc and xFree and must not be mixed with the block functions. Strings
 * follow the same size-from-content scheme, while the string vector keeps a count and spare
 * capacity.
 */
#include "kernel/lists.h"

#include <cstdio>
#include <cstring>

#include "kernel/alloc.h"

namespace {

// Arrays hold exactly count + 1 slots, so their byte size follows the count.
inline uint32_t xSlots(int count) { return static_cast<uint32_t>((count + 1) * sizeof(void *)); }

// The callers fill only the entries, not the terminator, so the block must come zeroed from
// xAllocBlock. A count of 2 takes 3 slots, 24 bytes with 8-byte pointers.
inline PtrList xNewArray(int count)
{
    return static_cast<PtrList>(xAllocBlock(xSlots(count)));
}

inline void xReleaseArray(PtrList *list, int count)
{
    xFreeBlock(reinterpret_cast<void **>(list), xSlots(count));
}

// Replaces *list (count n) by a copy without entry i; a null result when
// dropNull and nothing is left.
void xRemoveEntry(PtrList *list, int n, int i, bool dropNull)
{
    PtrList old = *list;
    PtrList fresh = nullptr;
    if (!(dropNull && n == 1)) {
        fresh = xNewArray(n - 1);
        for (int k = 0, j = 0; k < n; k++)
            if (k != i)
                fresh[j++] = old[k];
    }
    xReleaseArray(&old, n);
    *list = fresh;
}

} // namespace

int xListLength(PtrList list)
{
    int n = 0;
    if (list)
        while (list[n])
            n++;
    return n;
}

int xListIsEmpty(PtrList list) { return !list || !list[0]; }

PtrList xListAppend(PtrList *list, void *item)
{
    // A stored null would end the list early, so it is refused and the list stays unchanged.
    if (!item)
        return nullptr;
    int n = xListLength(*list);
    PtrList fresh = xNewArray(n + 1);
    if (*list) {
        std::memcpy(fresh, *list, n * sizeof(void *));
        xReleaseArray(list, n);
    }
    fresh[n] = item;
    *list = fresh;
    return fresh;
}

void xListInsertAt(PtrList *list, void *item, int index)
{
    if (!item)
        return;
    int n = xListLength(*list);
    // An index past the end appends and a negative one inserts at the front: with 3 entries, 7
    // becomes 3 and -2 becomes 0.
    if (index > n)
        index = n;
    if (index < 0)
        index = 0;
    PtrList fresh = xNewArray(n + 1);
    for (int k = 0; k < index; k++)
        fresh[k] = (*list)[k];
    fresh[index] = item;
    for (int k = index; k < n; k++)
        fresh[k + 1] = (*list)[k];
    if (*list)
        xReleaseArray(list, n);
    *list = fresh;
}

// Removes the first occurrence only. Taking out the sole entry sets the list to null, which
// xRemoveFromChannelQueue relies on to release an empty queue.
void xListRemove(PtrList *list, void *item)
{
    int i = xListIndexOf(*list, item);
    if (i < 0)
        return;
    xRemoveEntry(list, xListLength(*list), i, true);
}

// Unlike xListRemove, removing the sole entry leaves an allocated empty array, which still has to
// be released.
void xListRemoveAt(PtrList *list, int index)
{
    int n = xListLength(*list);
    if (index < 0 || index >= n)
        return;
    xRemoveEntry(list, n, index, false);
}

void xListDeleteAt(PtrList *list, int index, xListFreeFunc freeFunc)
{
    int n = xListLength(*list);
    if (index < 0 || index >= n)
        return;
    // The copy below skips the slot, whatever the free function left in it.
    if (freeFunc)
        freeFunc(&(*list)[index]);
    xRemoveEntry(list, n, index, false);
}

void *xListPop(PtrList *list)
{
    int n = xListLength(*list);
    if (n == 0)
        return nullptr;
    void *item = (*list)[n - 1];
    xRemoveEntry(list, n, n - 1, true);
    return item;
}

int xListIndexOf(PtrList list, void *item)
{
    if (list)
        for (int i = 0; list[i]; i++)
            if (list[i] == item)
                return i;
    return -1;
}

int xListFindIf(PtrList list, void *key, xListPredicate predicate)
{
    if (list)
        for (int i = 0; list[i]; i++)
            if (predicate(list[i], key))
                return i;
    return -1;
}

// Returns the entry that already matches, or null when item was appended, so after a non-null
// result the caller still holds its own item.
void *xListAddUnique(PtrList *list, void *item, xListPredicate predicate)
{
    int i = xListFindIf(*list, item, predicate);
    if (i >= 0)
        return (*list)[i];
    xListAppend(list, item);
    return nullptr;
}

void *xListAddUniquePtr(PtrList *list, void *item)
{
    if (xListIndexOf(*list, item) >= 0)
        return item;
    xListAppend(list, item);
    return nullptr;
}

PtrList xListCopy(PtrList list)
{
    if (!list)
        return nullptr;
    int n = xListLength(list);
    PtrList fresh = xNewArray(n);
    std::memcpy(fresh, list, n * sizeof(void *));
    return fresh;
}

// func must not return null: the list would end there, and the size computed at release would be
// smaller than the block.
PtrList xListMap(PtrList list, xListMapFunc func)
{
    if (!list)
        return nullptr;
    int n = xListLength(list);
    PtrList fresh = xNewArray(n);
    for (int i = 0; i < n; i++)
        fresh[i] = func(list[i]);
    return fresh;
}

// A null list and an empty array are both the empty list.
int xListEqual(PtrList a, PtrList b, xListPredicate predicate)
{
    int i = 0;
    for (;;) {
        void *x = a ? a[i] : nullptr;
        void *y = b ? b[i] : nullptr;
        // At the first end on either side, the lists are equal only if both end: [p, q] against
        // [p] meets q and null at index 1 and gives 0.
        if (!x || !y)
            return !x && !y;
        if (!predicate(x, y))
            return 0;
        i++;
    }
}

static int xPtrEqual(void *a, void *b) { return a == b; }

int xListEqualPtr(PtrList a, PtrList b) { return xListEqual(a, b, xPtrEqual); }

void xListFreeAll(PtrList *list, xListFreeFunc freeFunc)
{
    if (!list || !*list)
        return;
    // Counted before the loop, since a function such as xFreeStringSlot nulls each slot and a
    // later count would give 0 and a wrong block size.
    int n = xListLength(*list);
    for (int i = 0; i < n; i++)
        freeFunc(&(*list)[i]);
    xReleaseArray(list, n);
}

void xListFree(PtrList *list)
{
    if (!list || !*list)
        return;
    xReleaseArray(list, xListLength(*list));
}

void xHeapListAppend(PtrList *list, void *item)
{
    int n = xListLength(*list);
    // The two extra slots are for the new item and the terminator, which is written explicitly
    // here.
    auto fresh = static_cast<PtrList>(xMalloc((n + 2) * sizeof(void *)));
    if (*list)
        std::memcpy(fresh, *list, n * sizeof(void *));
    fresh[n] = item;
    fresh[n + 1] = nullptr;
    xFree(*list);
    *list = fresh;
}

void xHeapListFreeAll(PtrList *list, xListFreeFunc freeFunc)
{
    if (!list || !*list)
        return;
    for (int i = 0; (*list)[i]; i++)
        freeFunc(&(*list)[i]);
    xFree(*list);
    *list = nullptr;
}

char *xDupString(const char *text)
{
    if (!text)
        return nullptr;
    size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(xAllocBlock(static_cast<uint32_t>(size)));
    std::memcpy(copy, text, size);
    return copy;
}

// The size is recomputed from the text, so its length must not have changed since xDupString:
// "abcd" cut to "ab" would release 3 bytes of a 5-byte block.
void xFreeText(char *text)
{
    if (!text)
        return;
    uint32_t size = static_cast<uint32_t>(std::strlen(text) + 1);
    xFreeBlock(reinterpret_cast<void **>(&text), size);
}

void xFreeString(char **text)
{
    if (!text || !*text)
        return;
    xFreeText(*text);
    *text = nullptr;
}

int xStrEqual(const char *a, const char *b)
{
    // At least one side is null here, so only two nulls are equal; null and an empty string
    // differ.
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}

void xFreeStringSlot(void **slot) { xFreeString(reinterpret_cast<char **>(slot)); }

int xStrEqualPred(void *entry, void *key)
{
    return xStrEqual(static_cast<const char *>(entry), static_cast<const char *>(key));
}

void *xDupStringMap(void *entry) { return xDupString(static_cast<const char *>(entry)); }

void addlSL(xSLElement **list, xSLElement *element)
{
    if (!list) {
        std::fputs("Internal error in addlSL: list == NULL\n", stdout);
        std::fflush(stdout);
        return;
    }
    if (!*list) {
        *list = element;
        return;
    }
    xSLElement *last = *list;
    while (last->next)
        last = last->next;
    last->next = element;
}

// Only unlinks: the element is not freed and keeps its own next. An element that is not in the
// list changes nothing.
void delSL(xSLElement **list, xSLElement *element)
{
    if (!list) {
        std::fputs("Internal error in delSL: list == NULL\n", stdout);
        std::fflush(stdout);
        return;
    }
    if (*list == element) {
        *list = element->next;
        return;
    }
    for (xSLElement *e = *list; e; e = e->next)
        if (e->next == element) {
            e->next = element->next;
            return;
        }
}

namespace {
constexpr int32_t xStringVectorStep = 50;
const char xEmptyText[] = "";
} // namespace

StringVector *xStringVectorNew()
{
    auto *vector = static_cast<StringVector *>(xMalloc(sizeof(StringVector)));
    vector->items = nullptr;
    vector->count = 0;
    vector->capacity = 0;
    return vector;
}

int xStringVectorAdd(StringVector *vector, const char *text)
{
    if (!vector || !text)
        return -1;
    // The first text makes room for 50 and the 51st extends the array to 100. The array may move,
    // but the text copies stay where they are.
    if (vector->count >= vector->capacity) {
        vector->capacity += xStringVectorStep;
        vector->items = static_cast<char **>(
            xRealloc(vector->items, vector->capacity * sizeof(char *)));
    }
    size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(xMalloc(size));
    std::memcpy(copy, text, size);
    vector->items[vector->count] = copy;
    return vector->count++;
}

int xStringVectorCount(StringVector *vector) { return vector ? vector->count : 0; }

// The text belongs to the vector and lasts until xStringVectorClear; a bad index gives an empty
// text, not null.
const char *xStringVectorGet(StringVector *vector, int index)
{
    if (!vector || index < 0 || index >= vector->count)
        return xEmptyText;
    return vector->items[index];
}

// Keeps the array and its capacity, so refilling needs no new growth up to that size.
void xStringVectorClear(StringVector *vector)
{
    if (!vector)
        return;
    for (int i = 0; i < vector->count; i++) {
        xFree(vector->items[i]);
        vector->items[i] = nullptr;
    }
    vector->count = 0;
}

void xStringVectorFree(StringVector *vector)
{
    if (!vector)
        return;
    xStringVectorClear(vector);
    xFree(vector->items);
    xFree(vector);
}
