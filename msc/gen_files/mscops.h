// Generic operations on MSC trees, driven by the kinds' layouts.
#pragma once
#include "msc/gen_files/mscscan.h"
#include "msc/gen_files/msctree.h"

// Reverses a list in place; the end node stays at the end.
MscNode *msc_ReverseList(MscNode *first);
// Structural equality: names by their normalised form; positions, times,
// statuses and the special-comment kinds' fields are not compared.
bool msc_IsEqual(MscNode *a, MscNode *b);
// Calls visit once for every node reachable from the tree, in preorder,
// shared nodes once. Leaves every mark 0.
void msc_Traverse(MscNode *tree, void (*visit)(MscNode *));
// The value of a token inserted by error repair.
void msc_RepairAttribute(int token, TokenAttribute *value);
