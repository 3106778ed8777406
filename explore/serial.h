// Canonical serialisation of a system state into 32-bit words, the state
// buffers behind it, and the two hashes over the words.
#pragma once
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
struct xStateWords;
xStateWords *xNewStateWords();
void xFreeStateWords(xStateWords **words);
void xForgetStateWords(xStateWords *words);
void xKeepStateWords(xStateWords *words);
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
