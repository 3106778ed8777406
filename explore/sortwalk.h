// What the deep value operations and the reference checks share about
// sorts: the root of a sort node, its type information, the element count
// of an array from its index sort, and whether a type holds pointers.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/sorts.h"

// The sort a value operation starts from: inherits and syntypes followed
// to their parent.
xSortIdNode *xValueRootSort(IdNode *sortNode);
// Type information of that root (the PId type for the PId sort), or null.
SortTypeInfo *xValueTypeOfSort(IdNode *sortNode);
// The root of a Ref, Own or ORef sort, else null.
IdNode *xPointerRootSort(IdNode *sortNode);
// The sort a Ref, Own or ORef entry sort refers to, or null.
IdNode *xReferencedSortOf(IdNode *pointerSort);

// Elements of an Array or Carray value, from its index sort: 128 for
// Character, 2 for Boolean, the literal count of an enumeration, the width
// of a range, the bound of a Carray sort node. Another index sort prints
// "Unknown index type in <operation> <index sort>" as an internal error and
// gives -1. Never more than the type information holds.
int32_t xArrayElementCount(xArrayTypeInfo *type, const char *operation);
// The same count without messages: -1 when the index sort tells none.
int32_t xArrayCountOfIndex(xArrayTypeInfo *type);
// Start-up check over the symbol table: an array sort whose index sort
// gives another count than its type information is an internal error.
void xCheckArrayCounts(IdNode *node);

// 1 when values of the type own or hold pointers (PIds count while they
// are ignored); user-defined sorts answer their free flag.
int xTypeHoldsPointers(SortTypeInfo *type);
// 1 when a Ref, Own or ORef value can lie inside values of the type.
int xTypeHoldsRefs(SortTypeInfo *type);
