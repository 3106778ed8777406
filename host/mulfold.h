// The full 64 x 64 -> 128-bit product of two words folded to 64 bits (its
// halves XOR-ed): the step of the state hashes that place states in tables.
// The multiply mixes every input bit into the middle of the product, where
// the fold takes it.
#pragma once
#include <cstdint>

inline uint64_t xMulFold(uint64_t a, uint64_t b)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // One multiply with the halves where it leaves them: through a 128-bit
    // integer the compiler moved the low half out to memory and back in
    // every step of a chain.
    uint64_t high;
    __asm__("mulq %3" : "=a"(a), "=d"(high) : "a"(a), "rm"(b) : "cc");
    return a ^ high;
#else
    unsigned __int128 p = (unsigned __int128)a * b;
    return (uint64_t)p ^ (uint64_t)(p >> 64);
#endif
}
