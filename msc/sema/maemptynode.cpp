/*
 * Hands out shared nodes from a table indexed by kind, growing it by doubling: kind 40 first makes
 * 64 slots.
 */
#include "msc/sema/maemptynode.h"

#include <vector>

namespace {
std::vector<MscNode *> &gEmpty = *new std::vector<MscNode *>;
}

MscNode *msc_EmptyNode(int kind) {
    if ((size_t)kind >= gEmpty.size()) {
        size_t size = gEmpty.empty() ? 16 : gEmpty.size();
        while (size <= (size_t)kind) size *= 2;
        gEmpty.resize(size, nullptr);
    }
    if (!gEmpty[kind]) gEmpty[kind] = msc_MakeNode(kind);
    return gEmpty[kind];
}
