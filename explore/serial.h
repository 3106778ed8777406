// Canonical serialisation of a system state into 32-bit words, the state
// buffers behind it, and the two hashes over the words.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kernel/idnode.h"

struct SystemState;

extern int32_t xMaxStateSize;         // bytes, default 100000
extern unsigned char *xStateBuffer;
extern unsigned char *xStateBufferPos;
extern int32_t xLargestStateSize;
extern int32_t xSmallestStateSize;
extern int32_t xInsidePointerValue;

void xInitStateBuffer();
void xSetMaxStateSize(int32_t size);
void xHashSystemState(SystemState *state, uint32_t *hash1, uint32_t *hash2);
void xSerializeSystemState(SystemState *state);
void xHashStateWords(uint32_t *hash1, uint32_t *hash2);
void xHashWords(const uint32_t *words, int count, uint32_t *hash1, uint32_t *hash2);
// The two hashes and a 64-bit hash of the same words that spreads them
// well: h1 and h2 are linear in the words (the hash of a XOR b
// follows from those of a and b), so states that differ in a structured way
// share them. The wide hash places states in tables; h1 and h2 stay the
// identity that reports show.
void xHashWordsWide(const uint32_t *words, int count, uint32_t *hash1, uint32_t *hash2, uint64_t *wide);
void xHashSystemStateWide(SystemState *state, uint32_t *hash1, uint32_t *hash2, uint64_t *wide);
// The wide hash alone, for searches that need the two only now and then.
uint64_t xWideHashWords(const uint32_t *words, int count);
uint64_t xWideHashSystemState(SystemState *state);
// A search that writes a state derived from another can copy the words of
// the instance and timer records both hold (copy-on-write leaves a shared
// record as it was) instead of writing them again. The words of the state
// last written by xWideHashSystemStateFrom are kept with xKeepStateWords
// (they may be taken out of the state buffer, which is then empty);
// xForgetStateWords makes a set unusable (its states may have changed in
// place).
struct RecordWords {
    const void *record;   // an instance or a timer; null: written each time
    int32_t begin;        // byte offsets in the state's words
    int32_t end;
};
// Where the words of each record of a state lie, slot by slot. The writer
// appends through a cursor of its own, which a std::vector's end, reloaded
// after every copy, is not.
struct xRecordList {
    RecordWords *items = nullptr;   // `room` entries from xMalloc
    size_t count = 0;
    size_t room = 0;
};
// The words of a written state and where the words of each instance and
// each timer lie in them. A record whose words went through the value writer
// (pointers, PIds while ignored) may read other parts of the state: its
// entry names no record, and it is never reused. A timer's expiry time is
// plain data of the timer.
struct xStateWords {
    unsigned char *bytes = nullptr;   // `room` bytes from xMalloc; the first `size` hold the words
    size_t room = 0;
    size_t size = 0;
    xRecordList instances;   // slot i - 1 for instance slot i
    xRecordList timers;
    int valid = 0;
};
xStateWords *xNewStateWords();
void xFreeStateWords(xStateWords **words);
inline void xForgetStateWords(xStateWords *words)
{
    if (words) words->valid = 0;
}
// The records of the state written last, and xKeepStateWords for a set
// whose buffer is not the state buffer's room, or a maximum size too large
// to exchange buffers.
extern xRecordList xWrittenInstances, xWrittenTimers;
constexpr size_t xExchangedWordsRoom = 128 * 1024;
void xKeepStateWordsElse(xStateWords *words);
// Inline in the search, which keeps most states it meets.
inline void xKeepStateWords(xStateWords *words)
{
    size_t room = (size_t)xMaxStateSize;
    if (words->room != room || room > xExchangedWordsRoom) {
        xKeepStateWordsElse(words);
        return;
    }
    // The words change hands, not places: the set's buffer, of the same
    // room, becomes the state buffer. Of a buffer only the part that states
    // fill is ever touched.
    unsigned char *bytes = words->bytes;
    words->bytes = xStateBuffer;
    words->size = (size_t)(xStateBufferPos - xStateBuffer);
    xStateBuffer = xStateBufferPos = bytes;
    // The lists of the state written last are not needed again: taken whole.
    // The writer starts its own lists empty.
    xRecordList instances = words->instances, timers = words->timers;
    words->instances = xWrittenInstances;
    words->timers = xWrittenTimers;
    xWrittenInstances.items = instances.items;
    xWrittenInstances.room = instances.room;
    xWrittenTimers.items = timers.items;
    xWrittenTimers.room = timers.room;
    words->valid = 1;
}
// xWideHashSystemState, copying from `from` (null or forgotten: none).
uint64_t xWideHashSystemStateFrom(SystemState *state, const xStateWords *from);
// The two state hashes of kept words, as xHashSystemState gives them for
// their state: 0 when the words were forgotten.
int xHashKeptWords(const xStateWords *words, uint32_t *hash1, uint32_t *hash2);
// Changed whenever a variable's Skip mode is: the state writer keeps, per
// process, whether none of its variables is skipped.
extern uint32_t xVariableModeGeneration;
inline void xVariableModesChanged() { xVariableModeGeneration++; }
// Counts the values written through xHashCopyValue.
extern uint64_t xSerialValueWrites;
void xHashCopyValue(void *value, IdNode *sortNode);
void xHashCopyUserAreas(SystemState *state);
// Appends one word at the write position (used by the MSC part).
void xStatePutWord(uint32_t word);
unsigned char *GetStateBuff();
void ReleaseStateBuff();
void ReleaseAllStateBuffs();
int xContainPointers(IdNode *sortNode);
// The holds-pointers flag of a signal, process, procedure or service node.
int xNodeHoldsPointers(IdNode *node);
// Recompute every holds-pointers flag (start-up, and after PIds are ignored
// or compared again).
void xComputeHoldsPointers();
