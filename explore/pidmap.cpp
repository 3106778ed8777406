#include "explore/pidmap.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"

xPIdMapObserver xSubstPIdObserver = nullptr;

int xContainPIds(IdNode *)
{
    return 0;
}

void xNewPIdMap(int32_t **map, int32_t *length, SystemState *state)
{
    int32_t n = xListLength(reinterpret_cast<PtrList>(state->instances));
    int32_t *m = static_cast<int32_t *>(xAllocBlock(static_cast<uint32_t>(n) * sizeof(int32_t)));
    for (int32_t i = 0; i < n; i++)
        m[i] = i;
    *map = m;
    *length = n;
}

// Only the environment instance exists so far: no PId value to renumber.
void xSubstPIdInSystemState(const int32_t *map, int32_t length, SystemState *state)
{
    if (xSubstPIdObserver)
        xSubstPIdObserver(map, length, state);
}
