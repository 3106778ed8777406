// Pointer lists (null-terminated arrays of exactly count + 1 slots), the
// singly linked list helpers, StringVector and the kernel string helpers.
#pragma once
#include <cstdint>

using PtrList = void **;
using xListFreeFunc = void (*)(void **slot);
using xListPredicate = int (*)(void *entry, void *key);
using xListMapFunc = void *(*)(void *entry);

int xListLength(PtrList list);
int xListIsEmpty(PtrList list);
PtrList xListAppend(PtrList *list, void *item);
void xListInsertAt(PtrList *list, void *item, int index);
void xListRemove(PtrList *list, void *item);
void xListRemoveAt(PtrList *list, int index);
void xListDeleteAt(PtrList *list, int index, xListFreeFunc freeFunc);
void *xListPop(PtrList *list);
int xListIndexOf(PtrList list, void *item);
int xListFindIf(PtrList list, void *key, xListPredicate predicate);
void *xListAddUnique(PtrList *list, void *item, xListPredicate predicate);
void *xListAddUniquePtr(PtrList *list, void *item);
PtrList xListCopy(PtrList list);
PtrList xListMap(PtrList list, xListMapFunc func);
int xListEqual(PtrList a, PtrList b, xListPredicate predicate);
int xListEqualPtr(PtrList a, PtrList b);
void xListFreeAll(PtrList *list, xListFreeFunc freeFunc);
void xListFree(PtrList *list);
void xHeapListAppend(PtrList *list, void *item);
void xHeapListFreeAll(PtrList *list, xListFreeFunc freeFunc);

// Typed views: a list of T* held in a T** variable.
template <class T>
inline PtrList *xAsList(T ***var) { return reinterpret_cast<PtrList *>(var); }

char *xDupString(const char *text);
void xFreeText(char *text);
void xFreeString(char **text);
int xStrEqual(const char *a, const char *b);
// Adapters with the list callback signatures.
void xFreeStringSlot(void **slot);
int xStrEqualPred(void *entry, void *key);
void *xDupStringMap(void *entry);

// Singly linked list: the first field of each element is its link.
struct xSLElement {
    xSLElement *next;
};
void addlSL(xSLElement **list, xSLElement *element);
void delSL(xSLElement **list, xSLElement *element);

struct StringVector {
    char **items;
    int32_t count;
    int32_t capacity;
};
StringVector *xStringVectorNew();
int xStringVectorAdd(StringVector *vector, const char *text);
int xStringVectorCount(StringVector *vector);
const char *xStringVectorGet(StringVector *vector, int index);
void xStringVectorClear(StringVector *vector);
void xStringVectorFree(StringVector *vector);
