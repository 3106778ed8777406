// A set of distinct text keys in ascending strcmp order, each key optionally
// carrying a data pointer that the list does not own.
#pragma once
#include <cstdint>

struct SortedListItem {
    SortedListItem *next;   // same place as the head's first
    char *key;              // the list's own copy
    void *data;
};

struct SortedStringList {
    SortedListItem *first;
    int32_t count;
};

using xSortedListDataFunc = void (*)(void *data);

SortedStringList *xSortedListNew();
void xSortedListAdd(SortedStringList *list, const char *key);
void xSortedListAddData(SortedStringList *list, const char *key, void *data);
SortedListItem *xSortedListFind(SortedStringList *list, const char *key);
SortedListItem *xSortedListRemove(SortedStringList *list, const char *key);
void xSortedListFreeItem(SortedListItem *item, xSortedListDataFunc dataFunc);
void xSortedListFree(SortedStringList *list);
void xSortedListFreeWithData(SortedStringList *list, xSortedListDataFunc dataFunc);
SortedListItem *xSortedListFirst(SortedStringList *list);
int32_t xSortedListCount(SortedStringList *list);
const char *xSortedListKey(SortedListItem *item);
void *xSortedListData(SortedListItem *item);
SortedStringList *xSortedListSplit(const char *text, const char *separator);
SortedStringList *xSortedListCopy(SortedStringList *list);
int xSortedListDisjoint(SortedStringList *a, SortedStringList *b);
