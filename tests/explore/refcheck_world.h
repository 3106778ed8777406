// A one-process system for the reference tests: process P whose variables
// hold Ref, Own and ORef values, a signal carrying a Ref, and states built
// by hand ([env, P:1]) so that every area and pointer is the test's own.
#pragma once
#include <string>
#include <vector>

#include "explore/state.h"
#include "kernel/instance.h"
#include "tests/explore/deepval_sorts.h"

namespace rw {

struct World {
    IdNode system;
    xPrsIdNode P;
    xVarIdNode v, w, s, o, r, p;   // Ref Node, Ref Node, synthesized Ref Node, Own Int, ORef Int, Ref Pair
    xSignalIdNode sig;
    xVarIdNode sigParam;           // Ref Node
};
extern World world;

constexpr int32_t kVarSize = xInstanceHeaderSize + 48;

// A new root state [env, P:1] made current (the nodes are built on the first call).
SystemState *newRootState();
ProcessInstance *instanceOf(SystemState *state, int slot = 1);

template <class T>
T &var(ProcessInstance *instance, const xVarIdNode &v)
{
    return *reinterpret_cast<T *>(xDataAt(instance, v.offset));
}

// A kernel block holding a node, and its entry in the current state.
dv::Node *newNode(int32_t x, dv::Node *next = nullptr);
void registerArea(void *area, IdNode *sort);   // sort null: UserMalloc

// Texts of the reports raised so far, and forgetting them.
std::vector<std::string> reportTexts();
void clearReports();

}  // namespace rw
