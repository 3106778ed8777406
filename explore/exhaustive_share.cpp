// Stored states share their instances: an instance record that another
// stored state already holds byte for byte is replaced by that one, so each
// distinct instance value is kept once however many states hold it. Only
// plain records qualify: no procedure, service, selected or held signal, an
// empty input port and no dynamic data, so that equal bytes are the same
// value.
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "explore/exhaustive_internal.h"
#include "explore/instcopy.h"

namespace {

// The bytes that make the value: all but the share count and the input
// port's links, which point into the record itself.
constexpr size_t portAt = offsetof(ProcessInstance, inputPort);
constexpr size_t portEnd = portAt + sizeof(SignalLinks);
constexpr size_t shareAt = offsetof(ProcessInstance, shareCount);
constexpr size_t shareEnd = shareAt + sizeof(int32_t);
static_assert(portEnd <= shareAt, "the input port lies before the share count");

struct Hash {
    size_t operator()(const ProcessInstance *p) const
    {
        const char *b = reinterpret_cast<const char *>(p);
        size_t size = (size_t)p->processNode->varSize;
        uint64_t h = 1469598103934665603ULL;
        auto mix = [&](size_t from, size_t to) {
            for (; from + 8 <= to; from += 8) {
                uint64_t w;
                memcpy(&w, b + from, 8);
                h = (h ^ w) * 0x100000001B3ULL;
                h ^= h >> 29;
            }
            for (; from < to; from++) h = (h ^ (unsigned char)b[from]) * 0x100000001B3ULL;
        };
        mix(0, portAt);
        mix(portEnd, shareAt);
        mix(shareEnd, size);
        return (size_t)h;
    }
};

struct Equal {
    bool operator()(const ProcessInstance *a, const ProcessInstance *b) const
    {
        if (a->processNode != b->processNode) return false;
        const char *x = reinterpret_cast<const char *>(a), *y = reinterpret_cast<const char *>(b);
        size_t size = (size_t)a->processNode->varSize;
        return !memcmp(x, y, portAt) && !memcmp(x + portEnd, y + portEnd, shareAt - portEnd) &&
               !memcmp(x + shareEnd, y + shareEnd, size - shareEnd);
    }
};

// Each member holds one share of its record.
std::unordered_set<ProcessInstance *, Hash, Equal> shared;

bool plain(const ProcessInstance *p)
{
    return !p->activePrd && !p->activeSrv && !p->services && !p->signal && !p->heldSignal &&
           p->inputPort.next == &p->inputPort && !p->processNode->hasDynamicData;
}

}  // namespace

void xExhaustiveShareInstances(SystemState *state, SystemState *parent)
{
    int n = xInstanceCount(state), m = parent ? xInstanceCount(parent) : 0;
    // Slot 0, the environment, is never shared or freed. A record the state
    // holds in common with its stored parent was looked at with the parent.
    for (int i = 1; i < n; i++) {
        ProcessInstance *p = state->instances[i];
        if ((i < m && parent->instances[i] == p) || !plain(p)) continue;
        auto [it, added] = shared.insert(p);
        if (added) {
            p->shareCount++;
            continue;
        }
        ProcessInstance *same = *it;
        same->shareCount++;
        if (--p->shareCount <= 0) xFreeInstance(&p);
        state->instances[i] = same;
    }
}

void xExhaustiveReleaseShared()
{
    for (ProcessInstance *p : shared)
        if (--p->shareCount <= 0) xFreeInstance(&p);
    shared.clear();
}
