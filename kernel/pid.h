// PIds: the values that name process instances, their text, the switch that
// makes them all compare equal, and the lookup of what a state does with a
// signal.
#pragma once
#include <cstdint>

using PId = int32_t;

constexpr PId xNullPId = 0;
constexpr PId xStoppedPId = -1;
constexpr PId xEnvPId = -2;
constexpr PId xUndefinedPId = -3;

// Entries of a null-ended PId array (null counts as empty), inline: the
// ready and waiting lists are measured several times per transition.
inline int xPIdCount(const PId *list)
{
    int n = 0;
    if (list)
        while (list[n]) n++;
    return n;
}

// 1 while PIds are significant, 0 while they are ignored.
extern int32_t xComparePIds;

void xEnablePIdCompare();
void xDisablePIdCompare();
// Inline: asked for every signal released and every PId compared.
inline int xPIdsIgnored() { return xComparePIds == 0; }
inline int xEqPId(PId a, PId b) { return xComparePIds == 0 || a == b; }
inline int xIsNullPId(PId p) { return xComparePIds == 0 || p == xNullPId; }
// Text of a PId in one static buffer that the next call overwrites.
const char *xWritePId(const PId *pid);

struct IdNode;
struct ProcessInstance;

// Input actions of a state for a signal.
enum : int32_t {
    xNoInputAction = 0,
    xInputAction = 1,
    xSaveAction = 2,
    xEnablingAction = 3,
    xPriorityInputAction = 4,
};

int xFindInputAction(IdNode *signalNode, ProcessInstance *instance, IdNode **transitionNode,
                     int32_t *startSymbol);
// Input actions are remembered per state and signal; call this after a
// state's tables or the states it inherits change (building the symbol
// table does it too).
void xForgetInputActions();
