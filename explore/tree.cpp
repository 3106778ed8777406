#include "explore/tree.h"
#include "kernel/alloc.h"

BehaviourTreeNode *xTreeRoot = nullptr;
BehaviourTreeNode *xTreeCurrent = nullptr;

void xCreateTreeRoot()
{
    xTreeRoot = static_cast<BehaviourTreeNode *>(xAllocBlock(sizeof(BehaviourTreeNode)));
    xTreeCurrent = xTreeRoot;
}
