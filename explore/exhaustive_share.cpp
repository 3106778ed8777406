// Stored states share their instances: an instance record equal field for
// field to one that another stored state already holds is replaced by that
// one, so each distinct instance value is kept once however many states hold
// it. Only records without procedures, services, a held signal or dynamic
// data qualify (their signals in the input port included), so that equal
// fields are the same value.
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "explore/exhaustive_internal.h"
#include "explore/instcopy.h"

namespace {

// The bytes that make the value: all but the share count, and the selected
// signal and the input port's links, which point into the record's own
// signals (those are compared on their own).
constexpr size_t portAt = offsetof(ProcessInstance, signal);
constexpr size_t portEnd = offsetof(ProcessInstance, inputPort) + sizeof(SignalLinks);
static_assert(offsetof(ProcessInstance, inputPort) == portAt + sizeof(SignalRecord *), "signal, then the port");
constexpr size_t shareAt = offsetof(ProcessInstance, shareCount);
constexpr size_t shareEnd = shareAt + sizeof(int32_t);
static_assert(portEnd <= shareAt, "the input port lies before the share count");

struct Mixer {
    uint64_t h = 1469598103934665603ULL;
    void word(uint64_t w)
    {
        h = (h ^ w) * 0x100000001B3ULL;
        h ^= h >> 29;
    }
    void bytes(const char *b, size_t from, size_t to)
    {
        for (; from + 8 <= to; from += 8) {
            uint64_t w;
            memcpy(&w, b + from, 8);
            word(w);
        }
        for (; from < to; from++) word((unsigned char)b[from]);
    }
};

// The position of the signal selected for consumption in the port, -1 for
// none.
int64_t selectedAt(ProcessInstance *p)
{
    if (!p->signal) return -1;
    int64_t i = 0;
    for (SignalRecord *s = xPortFirst(p); s; s = xPortNext(p, s), i++)
        if (s == p->signal) return i;
    return -2;
}

// A signal's fields apart from its links and share count; the parameters
// follow the header.
void mixSignal(Mixer &m, const SignalRecord *s)
{
    m.word((uint64_t)(uint32_t)s->prio << 32 | (uint32_t)s->receiver);
    m.word((uint64_t)(uint32_t)s->sender << 32 | (uint32_t)s->word7);
    m.word((uint64_t)(uint32_t)s->mscNumber);
    m.word((uint64_t)(uintptr_t)s->signalNode);
    m.word((uint64_t)(uintptr_t)s->channel);
    m.bytes(reinterpret_cast<const char *>(s), (size_t)xSignalHeaderSize, (size_t)s->signalNode->varSize);
}

bool sameSignal(const SignalRecord *a, const SignalRecord *b)
{
    return a->signalNode == b->signalNode && a->prio == b->prio && a->receiver == b->receiver &&
           a->sender == b->sender && a->word7 == b->word7 && a->mscNumber == b->mscNumber &&
           a->channel == b->channel &&
           !memcmp(reinterpret_cast<const char *>(a) + xSignalHeaderSize,
                   reinterpret_cast<const char *>(b) + xSignalHeaderSize,
                   (size_t)(a->signalNode->varSize - xSignalHeaderSize));
}

struct Hash {
    size_t operator()(ProcessInstance *p) const
    {
        const char *b = reinterpret_cast<const char *>(p);
        Mixer m;
        m.bytes(b, 0, portAt);
        m.bytes(b, portEnd, shareAt);
        m.bytes(b, shareEnd, (size_t)p->processNode->varSize);
        for (SignalRecord *s = xPortFirst(p); s; s = xPortNext(p, s)) mixSignal(m, s);
        m.word((uint64_t)selectedAt(p));
        return (size_t)m.h;
    }
};

struct Equal {
    bool operator()(ProcessInstance *a, ProcessInstance *b) const
    {
        if (a->processNode != b->processNode) return false;
        const char *x = reinterpret_cast<const char *>(a), *y = reinterpret_cast<const char *>(b);
        size_t size = (size_t)a->processNode->varSize;
        if (memcmp(x, y, portAt) || memcmp(x + portEnd, y + portEnd, shareAt - portEnd) ||
            memcmp(x + shareEnd, y + shareEnd, size - shareEnd))
            return false;
        SignalRecord *s = xPortFirst(a), *t = xPortFirst(b);
        for (; s && t; s = xPortNext(a, s), t = xPortNext(b, t))
            if (!sameSignal(s, t)) return false;
        return !s && !t && selectedAt(a) == selectedAt(b);
    }
};

// Each member holds one share of its record.
std::unordered_set<ProcessInstance *, Hash, Equal> shared;

bool shareable(ProcessInstance *p)
{
    if (p->activePrd || p->activeSrv || p->services || p->heldSignal || p->processNode->hasDynamicData) return false;
    for (SignalRecord *s = xPortFirst(p); s; s = xPortNext(p, s))
        if (s->signalNode->hasDynamicData) return false;
    return selectedAt(p) != -2;
}

}  // namespace

void xExhaustiveShareInstances(SystemState *state, SystemState *parent)
{
    int n = xInstanceCount(state), m = parent ? xInstanceCount(parent) : 0;
    // Slot 0, the environment, is never shared or freed. A record the state
    // holds in common with its stored parent was looked at with the parent.
    for (int i = 1; i < n; i++) {
        ProcessInstance *p = state->instances[i];
        if ((i < m && parent->instances[i] == p) || !shareable(p)) continue;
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
