// Doubly linked queues whose elements live in one growable array and are
// named by integer handles. Handle 0 is nil and handle 1 is never handed out,
// so an owner of 1 marks a queue head. A head links to itself when its queue
// is empty; members form a ring with the head. The package makes no heads:
// whoever needs a queue sets up an element with owner 1 and both links to
// itself. Refusals print on stdout and return 0 (DisposeInstance: the
// handle).
#pragma once
#include <cstdint>

struct ListInstance {
    int32_t owner;         // 0 free-standing, 1 queue head, -1 disposed, else the queue
    int32_t predecessor;
    int32_t successor;     // on the free list: the next free handle
    void *payload;
    int16_t kind;
};

void Initialize();
int32_t AllocInstance();
int32_t NewInstance(int16_t kind);
int32_t DisposeInstance(int32_t handle);
int32_t AsLastIn(int32_t queue, int32_t element);
int32_t FirstIn(int32_t queue);
int32_t succOf(int32_t element);

// The element of a handle handed out so far, or null.
ListInstance *xListInstance(int32_t handle);
