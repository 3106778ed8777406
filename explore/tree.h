// Behaviour tree: its root holds the start state.
#pragma once
#include <cstdint>
#include "explore/state.h"
#include "kernel/lists.h"

struct BehaviourTreeNode {
    SystemState *state;
    PtrList events;
    PtrList reports;
    int32_t reportStatus;
    int32_t progress;
    void *mscLines;
    int32_t *mscIds;
    uint32_t hash1;
    uint32_t hash2;
    BehaviourTreeNode *parent;
    BehaviourTreeNode *first;
    BehaviourTreeNode *prev;
    BehaviourTreeNode *next;
    PId self;
};

extern BehaviourTreeNode *xTreeRoot;
extern BehaviourTreeNode *xTreeCurrent;

void xCreateTreeRoot();
