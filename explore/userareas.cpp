/*
 * Keeps, for each system state, the list of dynamically allocated areas it holds, with the sort of
 * each area once known. An entry can be shared by several states, and its shareCount decides
 * whether giving up an area in one state leaves it alive for others. Areas are added to the
 * current state, while UserFree works on xReleasedState when one is set. Entries may start without
 * a sort; xCheckDynamicRefs finds it later from the references that lead to the area, and reports
 * areas that nothing refers to.
 */
#include <cstring>

#include "explore/refcheck.h"
#include "explore/sortwalk.h"
#include "explore/state.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/dynmem.h"
#include "kernel/reports.h"

SystemState *xReleasedState = nullptr;

namespace {

SystemState *areaState() { return xReleasedState ? xReleasedState : xCurrentSystemState; }

// Passes the address of the field, so that the list functions can replace the array when it grows.
PtrList *areaList(SystemState *state) { return reinterpret_cast<PtrList *>(&state->areas); }


int indexOfArea(SystemState *state, void *area)
{
    int n = xListLength(*areaList(state));
    for (int i = 0; i < n; i++)
        if (state->areas[i]->area == area) return i;
    return -1;
}

// Without a current state the area goes unrecorded, and no error is reported.
void addEntry(IdNode *sort, void *area)
{
    if (xCurrentSystemState) xListAppend(areaList(xCurrentSystemState), xNewUserArea(sort, area));
}

}  // namespace

void UserMalloc(void *area)
{
    if (!area) {
        xReportRefError("Calling UserMalloc with parameter NULL\n");
        return;
    }
    addEntry(nullptr, area);
}

void UserMalloc2(void *area, IdNode *sortNode)
{
    if (!area) {
        xReportRefError("Calling UserMalloc2 with parameter NULL\n");
        return;
    }
    addEntry(xPointerRootSort(sortNode), area);
}

// Answers 1 only when another state still shares the entry, so the caller must then leave the
// memory alone. Null and unlisted areas are reported and answer 0.
int xUserFreeKeepsArea(void *area)
{
    if (!area) {
        xReportRefError("Calling UserFree with parameter NULL\n");
        return 0;
    }
    SystemState *state = areaState();
    if (!state) return 0;
    int listing = xUnlistUserArea(state, area);
    if (listing < 0) xReportRefError("Calling UserFree without dynamically allocated memory\n");
    return listing == 1;
}

void UserFree(void *area) { (void)xUserFreeKeepsArea(area); }

int xIsUserArea(void *area)
{
    return area && xCurrentSystemState && indexOfArea(xCurrentSystemState, area) >= 0;
}

int xUnlistUserArea(SystemState *state, void *area)
{
    int i = area ? indexOfArea(state, area) : -1;
    if (i < 0) return -1;
    UserArea *entry = state->areas[i];
    xListRemoveAt(areaList(state), i);
    if (xListIsEmpty(*areaList(state))) xListFree(areaList(state));
    // A count of 2 drops to 1 and the entry lives on in the other state; a count of 1 drops to 0
    // and the entry is freed. The area itself is not touched in either case.
    if (--entry->shareCount > 0) return 1;
    xFreeBlock(reinterpret_cast<void **>(&entry), sizeof(UserArea));
    return 0;
}

void *xCopyOwnAreaOfState(SystemState *target, void *area, int32_t size, IdNode *ownSort)
{
    int i = target && area ? indexOfArea(target, area) : -1;
    if (i < 0) return nullptr;
    UserArea *old = target->areas[i];
    IdNode *sort = old->sort ? old->sort : xPointerRootSort(ownSort);
    IdNode *ref = xReferencedSortOf(sort);
    // The size of the referenced sort overrides the one passed in, which serves only when that
    // sort is not found.
    if (ref) size = static_cast<xSortIdNode *>(ref)->sortSize;
    if (size <= 0) return nullptr;
    void *copy = xAllocBlock((uint32_t)size);
    // A flat copy: pointers inside it still lead to the original's areas until the caller copies
    // them in depth.
    memcpy(copy, area, (size_t)size);
    UserArea *mine = xNewUserArea(sort, copy);
    // With a count of 2 the new entry takes slot i and the list keeps its length; with a count of
    // 1 the list grows by one.
    if (old->shareCount > 1) {
        // The target state stops holding the shared entry.
        old->shareCount--;
        target->areas[i] = mine;
    } else {
        // The original stays in this state beside its copy.
        xListAppend(areaList(target), mine);
    }
    return copy;
}

// Passes size 0, so the copy succeeds only if a referenced sort supplies the size; otherwise the
// answer is null.
void *xCopyAreaOfState(SystemState *target, void **ownPointer)
{
    return xCopyOwnAreaOfState(target, ownPointer ? *ownPointer : nullptr, 0, nullptr);
}

void xCheckDynamicRefs(SystemState *state)
{
    if (!state) return;
    int n = xListLength(*areaList(state));
    int unknown = 0;
    for (int i = 0; i < n; i++) {
        UserArea *e = state->areas[i];
        if (!e->area || e->sort) continue;   // emptied entries are left alone
        // Written into the entry itself, so all states that share it learn the sort.
        e->sort = xFindRefInState(state, e->area);
        if (!e->sort) unknown++;
    }
    // An area referenced only from inside another area learns its sort once
    // the other area has learned its own.
    while (unknown > 0) {
        int before = unknown;
        unknown = 0;
        for (int i = 0; i < n; i++) {
            UserArea *e = state->areas[i];
            if (!e->area || e->sort) continue;
            e->sort = xFindRefInAreas(state, e->area);
            if (!e->sort) unknown++;
        }
        // A round that finds nothing new ends the search; areas that refer only to each other
        // would otherwise keep it going forever.
        if (unknown >= before) break;
    }
    for (int i = 0; i < n; i++) {
        UserArea *e = state->areas[i];
        if (e->area && !e->sort) xReportRefError("No reference to dynamically allocated memory\n");
    }
}
