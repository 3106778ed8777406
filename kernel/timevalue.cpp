// Arithmetic on Time and Duration values. Sums and negations are formed in
// 64 bits and clamped to the 32-bit range of the seconds, so that a far
// timer never wraps into the past.
#include <cstdint>

#include "kernel/predefined.h"

constexpr int64_t kNano = 1000000000;

static TimeValue clamp(int64_t s, int64_t ns)
{
    if (s > INT32_MAX)
        return {INT32_MAX, static_cast<int32_t>(kNano - 1)};
    if (s < INT32_MIN)
        return {INT32_MIN, static_cast<int32_t>(-(kNano - 1))};
    return {static_cast<int32_t>(s), static_cast<int32_t>(ns)};
}

TimeValue xTimeAdd(TimeValue a, TimeValue b)
{
    int64_t s = int64_t{a.s} + b.s;
    int64_t ns = int64_t{a.ns} + b.ns;
    if ((s >= 0 && ns >= kNano) || (s < 0 && ns > 0)) {
        s += 1;
        ns -= kNano;
    } else if ((s > 0 && ns < 0) || (s <= 0 && ns <= -kNano)) {
        s -= 1;
        ns += kNano;
    }
    return clamp(s, ns);
}

TimeValue xTimeNegate(TimeValue a)
{
    return clamp(-int64_t{a.s}, -int64_t{a.ns});
}

int xTimeLess(TimeValue a, TimeValue b)
{
    return a.s < b.s || (a.s == b.s && a.ns < b.ns);
}

int xTimeEqual(TimeValue a, TimeValue b)
{
    return a.s == b.s && a.ns == b.ns;
}

TimeValue xMakeTime(int32_t seconds, int32_t nanoseconds)
{
    return {seconds, nanoseconds};
}
