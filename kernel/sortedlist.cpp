/*
 * Keeps text keys in a singly linked list, searched from the front. Insertion goes through
 * xSortedListAddData, which alone upholds the order, the distinct keys and the count on adding;
 * splitting and copying build on it. Items and key texts belong to the list, and data pointers are
 * only handed to a data function when items are freed. Null lists are accepted throughout.
 */
#include "kernel/sortedlist.h"

#include <cstring>

#include "kernel/alloc.h"
#include "kernel/lists.h"

SortedStringList *xSortedListNew()
{
    // No field is set here: the empty list relies on xAllocBlock giving zeroed bytes.
    return static_cast<SortedStringList *>(xAllocBlock(sizeof(SortedStringList)));
}

void xSortedListAddData(SortedStringList *list, const char *key, void *data)
{
    if (!list || !key)
        return;
    auto *item = static_cast<SortedListItem *>(xAllocBlock(sizeof(SortedListItem)));
    // Copied before an equal item is freed below, so key may be that item's own text.
    item->key = xDupString(key);
    item->data = data;
    // link is the address of the pointer to change, so inserting at the front, in the middle or at
    // the end is the same step.
    SortedListItem **link = &list->first;
    for (; *link; link = &(*link)->next) {
        int cmp = strcmp((*link)->key, key);
        if (cmp == 0) {
            // The new item takes the old one's place; the old data is the
            // caller's.
            SortedListItem *old = *link;
            item->next = old->next;
            *link = item;
            // One key replaces an equal one, so count stays as it is. Pointers to the old item are
            // invalid from here on.
            xSortedListFreeItem(old, nullptr);
            return;
        }
        if (cmp > 0)
            break;
    }
    item->next = *link;
    *link = item;
    list->count++;
}

void xSortedListAdd(SortedStringList *list, const char *key)
{
    // For a key already in the list, this replaces its data pointer by null.
    xSortedListAddData(list, key, nullptr);
}

SortedListItem *xSortedListFind(SortedStringList *list, const char *key)
{
    if (!list || !key)
        return nullptr;
    for (SortedListItem *item = list->first; item; item = item->next)
        if (strcmp(item->key, key) == 0)
            return item;
    return nullptr;
}

// The removed item passes to the caller, who frees it with xSortedListFreeItem.
SortedListItem *xSortedListRemove(SortedStringList *list, const char *key)
{
    if (!list || !key)
        return nullptr;
    for (SortedListItem **link = &list->first; *link; link = &(*link)->next) {
        if (strcmp((*link)->key, key) == 0) {
            SortedListItem *item = *link;
            *link = item->next;
            item->next = nullptr;
            list->count--;
            return item;
        }
    }
    return nullptr;
}

void xSortedListFreeItem(SortedListItem *item, xSortedListDataFunc dataFunc)
{
    if (!item)
        return;
    xFreeText(item->key);
    // Called for null data too, and after the key is gone, so dataFunc must not need the key.
    if (dataFunc)
        dataFunc(item->data);
    xFreeBlockOf(&item, sizeof(SortedListItem));
}

void xSortedListFreeWithData(SortedStringList *list, xSortedListDataFunc dataFunc)
{
    if (!list)
        return;
    SortedListItem *item = list->first;
    while (item) {
        SortedListItem *next = item->next;
        xSortedListFreeItem(item, dataFunc);
        item = next;
    }
    xFreeBlockOf(&list, sizeof(SortedStringList));
}

void xSortedListFree(SortedStringList *list)
{
    xSortedListFreeWithData(list, nullptr);
}

SortedListItem *xSortedListFirst(SortedStringList *list)
{
    return list ? list->first : nullptr;
}

int32_t xSortedListCount(SortedStringList *list)
{
    return list ? list->count : 0;
}

const char *xSortedListKey(SortedListItem *item)
{
    return item ? item->key : nullptr;
}

void *xSortedListData(SortedListItem *item)
{
    return item ? item->data : nullptr;
}

// The pieces end up as a set: "b,a,,b" split at "," gives "", "a" and "b", count 3. An empty text
// or separator gives null, not an empty list.
SortedStringList *xSortedListSplit(const char *text, const char *separator)
{
    if (!text || !separator || !*text || !*separator)
        return nullptr;
    size_t n = strlen(text), s = strlen(separator);
    // The longest piece is the whole text, so one buffer of n + 1 bytes serves for all of them.
    auto size = static_cast<uint32_t>(n + 1);
    char *piece = static_cast<char *>(xAllocBlock(size));
    size_t len = 0;
    SortedStringList *list = xSortedListNew();
    for (size_t i = 0; i < n;) {
        if (strncmp(text + i, separator, s) == 0) {
            piece[len] = '\0';
            xSortedListAdd(list, piece);
            len = 0;
            i += s;
        } else {
            piece[len++] = text[i++];
        }
    }
    // The last piece has no separator after it; a text ending in one adds an empty key here.
    piece[len] = '\0';
    xSortedListAdd(list, piece);
    xFreeBlockOf(&piece, size);
    return list;
}

SortedStringList *xSortedListCopy(SortedStringList *list)
{
    if (!list)
        return nullptr;
    SortedStringList *copy = xSortedListNew();
    // Only keys are copied; every data pointer in the copy is null.
    for (SortedListItem *item = list->first; item; item = item->next)
        xSortedListAdd(copy, item->key);
    return copy;
}

int xSortedListDisjoint(SortedStringList *a, SortedStringList *b)
{
    if (!a || !b)
        return 1;
    for (SortedListItem *item = a->first; item; item = item->next)
        if (xSortedListFind(b, item->key))
            return 0;
    return 1;
}
