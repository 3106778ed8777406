/*
 * Keeps queue elements in one array that gains a slot when the free list is empty, and answers a
 * bad handle with a printed refusal. Initialize must run first: until then highest is 0 and the
 * handle checks refuse whatever they are given. An element goes from AllocInstance or NewInstance
 * through AsLastIn into a ring, which FirstIn and succOf then walk. DisposeInstance takes elements
 * that are in no ring and feeds the free list that AllocInstance draws on before growing.
 */
#include "mscinput/listpkg.h"

#include <cstdio>
#include <cstring>

#include "kernel/alloc.h"

namespace {

ListInstance *elements = nullptr;
int32_t highest = 0;
int32_t freeList = 0;
int initialised = 0;

// Written straight to stdout: the package sits below the monitor's output.
int32_t refuse(const char *operation, const char *bad, const char *returns)
{
    std::printf("List package error in %s, recieves a bad %s and returns %s.\n", operation, bad, returns);
    std::fflush(stdout);
    return 0;
}

// Slots 0 and 1 exist in the array but are not handles a caller can own, so the range starts at 2.
bool handed(int32_t h) { return h > 1 && h <= highest; }

bool validQueue(int32_t q)
{
    if (q <= 0 || q > highest)
        return false;
    const ListInstance &e = elements[q];
    return e.owner == 1 && e.predecessor != 0 && e.successor != 0;
}

bool freeStanding(int32_t h)
{
    if (!handed(h))
        return false;
    const ListInstance &e = elements[h];
    return e.owner == 0 && e.predecessor == 0 && e.successor == 0;
}

}  // namespace

void Initialize()
{
    if (initialised)
        return;
    elements = static_cast<ListInstance *>(xTryCalloc(2, sizeof(ListInstance)));
    if (!elements) {
        refuse("Initialize", "piece of memory", "NIL");
        return;
    }
    highest = 1;
    freeList = 0;
    initialised = 1;
}

int32_t AllocInstance()
{
    if (freeList) {
        int32_t h = freeList;
        freeList = elements[h].successor;
        elements[h].owner = elements[h].successor = 0;
        return h;
    }
    int32_t h = highest + 1;
    // Handles index the array directly, so handle 2 needs three slots. The array may move here,
    // which makes pointers from an earlier xListInstance stale. The result goes to its own
    // variable, so a failure leaves elements and highest unchanged.
    void *grown = initialised ? xTryRealloc(elements, sizeof(ListInstance) * (static_cast<size_t>(h) + 1)) : nullptr;
    if (!grown)
        return refuse("AllocInstance", "piece of memory", "NIL");
    elements = static_cast<ListInstance *>(grown);
    std::memset(&elements[h], 0, sizeof(ListInstance));
    highest = h;
    return h;
}

int32_t NewInstance(int16_t kind)
{
    int32_t h = AllocInstance();
    if (!h)
        return refuse("NewInstance", "piece of memory", "NIL");
    ListInstance &e = elements[h];
    e.owner = e.predecessor = e.successor = 0;
    e.kind = kind;
    return h;
}

int32_t DisposeInstance(int32_t handle)
{
    if (!freeStanding(handle)) {
        refuse("DisposeInstance", "loose INSTANCE", "INSTANCE");
        return handle;
    }
    ListInstance &e = elements[handle];
    // Marked, so that a disposed element is no longer free-standing: a second
    // dispose would link the free list into a ring.
    e.owner = -1;
    e.predecessor = 0;
    e.payload = nullptr;
    e.successor = freeList;
    freeList = handle;
    return 0;
}

int32_t AsLastIn(int32_t queue, int32_t element)
{
    if (!validQueue(queue))
        return refuse("AsLastIn", "QUEUE", "NIL");
    if (!freeStanding(element))
        return refuse("AsLastIn", "loose INSTANCE", "NIL");
    int32_t last = elements[queue].predecessor;
    ListInstance &e = elements[element];
    // With an empty queue 2 and element 3, last is 2: 3 links to 2 both ways and 2 to 3 both ways.
    // Appending 4 then finds last 3 and gives the ring 2, 3, 4, 2.
    e.predecessor = last;
    e.successor = elements[last].successor;
    elements[last].successor = element;
    elements[queue].predecessor = element;
    e.owner = queue;
    return element;
}

int32_t FirstIn(int32_t queue)
{
    if (!validQueue(queue))
        return refuse("FirstIn", "QUEUE", "NIL");
    int32_t first = elements[queue].successor;
    // An empty queue gives 0 just as a refusal does, but prints nothing.
    return first == queue ? 0 : first;
}

int32_t succOf(int32_t element)
{
    if (!handed(element) || elements[element].owner <= 1 || elements[element].predecessor == 0 ||
        elements[element].successor == 0)
        return refuse("succOf", "INSTANCE", "NIL");
    int32_t next = elements[element].successor;
    return next == elements[element].owner ? 0 : next;
}

ListInstance *xListInstance(int32_t handle)
{
    return initialised && handle > 0 && handle <= highest ? &elements[handle] : nullptr;
}
