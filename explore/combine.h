// Values made of several parts (struct and array test values, signal
// records): every combination of the parts' candidates in odometer order,
// or random draws when there are more combinations than a limit.
#pragma once
#include <cstdint>
#include <vector>

#include "explore/values.h"
#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/runtime.h"

// One part of a composite value: where it goes and what it may hold (a
// list of value blocks of the sort).
struct xValuePart {
    IdNode *sort;
    int32_t offset;
    PtrList candidates;
};

void xFreeValueParts(std::vector<xValuePart> &parts);

// The product of the candidate counts, stopping once it passes the cap.
int64_t xCountCombinations(const std::vector<xValuePart> &parts, int64_t cap);

inline void xSetValuePart(char *whole, const xValuePart &p, int index)
{
    void *at = whole + p.offset;
    xReleaseValue(at, p.sort);
    xCopyValue(p.candidates[index], at, p.sort);
}

inline int xRandomIndex(int count)
{
    int r = xRandom();
    return (r ^ (r >> 8)) % count;
}

// Calls emit with the scratch whole filled for every combination, or, when
// there are more than limit (counted up to cap), for draws random ones, each
// part drawn in turn. In odometer order the last part changes fastest and
// only the parts from the lowest changed one on are set again.
template <class Emit>
void xCombineValueParts(char *whole, std::vector<xValuePart> &parts, int64_t cap, int32_t limit, int32_t draws,
                        Emit emit)
{
    if (xCountCombinations(parts, cap) > limit) {
        for (int32_t n = 0; n < draws; n++) {
            for (const xValuePart &p : parts) xSetValuePart(whole, p, xRandomIndex(xListLength(p.candidates)));
            emit();
        }
        return;
    }
    std::vector<int> index(parts.size(), 0);
    size_t from = 0;
    for (;;) {
        for (size_t i = from; i < parts.size(); i++) xSetValuePart(whole, parts[i], index[i]);
        emit();
        if (parts.empty()) return;
        size_t i = parts.size();
        while (i > 0) {
            i--;
            if (++index[i] < xListLength(parts[i].candidates)) break;
            index[i] = 0;
            if (i == 0) return;
        }
        from = i;
    }
}
