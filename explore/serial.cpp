#include "explore/serial.h"
#include "explore/sortwalk.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "explore/instcopy.h"
#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/serial_writer.h"
#include "explore/state.h"
#include "explore/values.h"
#include "host/mulfold.h"
#include "kernel/alloc.h"
#include "kernel/exitprog.h"
#include "kernel/output.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/upcalls.h"
#include "kernel/writer.h"

int32_t xMaxStateSize = 100000;
size_t xSerialRoom = 100000 - 4;
unsigned char *xStateBuffer = nullptr;
unsigned char *xStateBufferPos = nullptr;
int32_t xLargestStateSize = 0;
int32_t xSmallestStateSize = 999999;
int32_t xInsidePointerValue = 0;

unsigned char *xSerialBase = nullptr;
unsigned char *xSerialPos = nullptr;
unsigned char *xSerialLimit = nullptr;

namespace {

struct StateBuffNode {
    StateBuffNode *next;
    unsigned char *buffer;
};
StateBuffNode *xStateBuffStackBottom = nullptr;
StateBuffNode *currentstatebuffstack = nullptr;


int32_t sizeOf(IdNode *sortNode) { return static_cast<xSortIdNode *>(sortNode)->sortSize; }

// Unchecked copies for a stretch whose room was reserved as a whole.
inline unsigned char *putWord(unsigned char *at, uint32_t w)
{
    memcpy(at, &w, 4);
    return at + 4;
}

inline unsigned char *putBytes(unsigned char *at, const char *from, int32_t n)
{
    if (n == 4)
        memcpy(at, from, 4);
    else
        memcpy(at, from, (size_t)n);
    return at + n;
}


void writeComponent(void *value, IdNode *sortNode)
{
    // A PId sort holds pointers exactly while PIds are ignored.
    if (xSerialHoldsPointers(sortNode))
        xHashCopyValue(value, sortNode);
    else
        xSerialBytes(value, (size_t)sizeOf(sortNode));
}

struct ParamWrite {
    SignalRecord *signal;
};

void writeParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<ParamWrite *>(context);
    writeComponent(xDataAt(c->signal, param->offset), param->typeNode);
}

// The parameters of a signal whose node has more than the header, in
// general.
[[gnu::noinline]] void writeSignalParamsElse(SignalRecord *signal, xSignalIdNode *node, int32_t header)
{
    if (xSerialNodeHoldsPointers(node)) {
        ParamWrite c{signal};
        xForEachSignalParam(node, writeParam, &c);
    } else {
        xSerialBytes(xDataAt(signal, header), (size_t)(node->varSize - header));
    }
    xSerialPad();
}

// The same for the common parameters: one to four words of plain data at a
// word of the state, copied with no library call (and no pad). Nothing here
// calls out, so that the common path needs no stack frame.
void writeSignalParams(SignalRecord *signal, xSignalIdNode *node, int32_t header)
{
    size_t n = (size_t)(node->varSize - header);
    unsigned char *at = xSerialPos;
    if (n <= 16 && ((n | (size_t)(at - xSerialBase)) & 3) == 0 && n <= (size_t)(xSerialLimit - at) &&
        xSerialNodeKnownPlain(node)) {
        const char *from = static_cast<const char *>(xDataAt(signal, header));
        if (n >= 8) {
            memcpy(at, from, 8);
            memcpy(at + n - 8, from + n - 8, 8);
        } else {
            memcpy(at, from, 4);
        }
        xSerialPos = at + n;
        return;
    }
    writeSignalParamsElse(signal, node, header);
}

// Inline where the input ports are written: most signals there carry
// nothing but the three header words.
[[gnu::always_inline]] inline void writeSignalInline(SignalRecord *signal)
{
    xSignalIdNode *node = signal->signalNode;
    xSerialReserve(3 * 4);
    unsigned char *at = xSerialPos;
    at = putWord(at, (uint32_t)signal->receiver);
    at = putWord(at, (uint32_t)signal->sender);
    xSerialPos = putWord(at, (uint32_t)node->nodeNumber);
    // Most signals are their header alone, and a timer's is the longer.
    static_assert(xTimerHeaderSize >= xSignalHeaderSize);
    if (node->varSize <= xSignalHeaderSize) return;
    int32_t header = node->kind == xTimerEC ? xTimerHeaderSize : xSignalHeaderSize;
    if (node->varSize > header) writeSignalParams(signal, node, header);
}

void writeSignalItem(SignalRecord *signal) { writeSignalInline(signal); }

struct VarWrite {
    char *data;
    int honourSkip;
    int frame;
};

void writeVar(xVarIdNode *var, void *context)
{
    auto *c = static_cast<VarWrite *>(context);
    if (var->kind == xSyntVariableEC) return;
    if (c->frame && var->kind == xFormalParEC && var->isINOUT) return;
    if (!(c->honourSkip && var->skip)) writeComponent(c->data + var->offset, var->typeNode);
    if (var->offsetExp) writeComponent(c->data + var->offsetExp, var->typeNode);
}

void writeFrames(ProcedureFrame *frame)
{
    for (; frame; frame = frame->callingFrame) {
        xPrdIdNode *node = frame->procedureNode;
        xSerialWord((uint32_t)node->nodeNumber);
        xSerialWord((uint32_t)frame->restartSymbol);
        xSerialWord((uint32_t)frame->state);
        if (frame->heldSignal) writeSignalItem(frame->heldSignal);
        if (node->varSize > xFrameHeaderSize) {
            if (xSerialNodeHoldsPointers(node)) {
                VarWrite c{reinterpret_cast<char *>(frame), 0, 1};
                xForEachProcedureVar(node, writeVar, &c);
            } else {
                xSerialBytes(xDataAt(frame, xFrameHeaderSize), (size_t)(node->varSize - xFrameHeaderSize));
            }
        }
        xSerialPad();
    }
}

void writeServices(ProcessInstance *inst)
{
    for (ServiceInstance *srv = inst->services; srv; srv = srv->next) {
        xSrvIdNode *node = srv->serviceNode;
        xSerialWord((uint32_t)node->nodeNumber);
        xSerialWord((uint32_t)srv->restartSymbol);
        xSerialWord((uint32_t)srv->state);
        if (srv->heldSignal) writeSignalItem(srv->heldSignal);
        if (node->varSize > xServiceHeaderSize) {
            if (xSerialNodeHoldsPointers(node)) {
                VarWrite c{reinterpret_cast<char *>(srv), 0, 0};
                xForEachServiceVar(node, writeVar, &c);
            } else {
                xSerialBytes(xDataAt(srv, xServiceHeaderSize), (size_t)(node->varSize - xServiceHeaderSize));
            }
        }
        xSerialPad();
        writeFrames(srv->activePrd);
    }
}

// How the variables of a process are written (its own and those of the
// types it inherits, in visiting order), worked out once per process node
// and PId mode: walking the node's children and asking for each sort's
// pointers for every instance of every state costs more than the values.
// The symbol table does not change once numbered; the plans are dropped
// with the holds-pointers caches.
struct VarPlan {
    xVarIdNode *var;        // its skip flag is read each time
    IdNode *sort;
    int32_t offset;
    int32_t offsetExp;      // 0: no exported copy
    int32_t size;
    int32_t holdsPointers;
};
struct ProcessPlan {
    std::vector<VarPlan> vars;
    int32_t allPlain = 1;   // no variable holds pointers
    int32_t allWords = 1;   // every value one word, none exported
    size_t plainBytes = 0;  // every value and exported copy together
    // plainBytes while no variable holds pointers, else more than any room:
    // one compare says "all plain, and room for them".
    size_t plainRoom = 0;
    // The values lie back to back in visiting order, none exported: with
    // none skipped they are one copy from blockOffset, of plainBytes.
    int32_t block = 1;
    int32_t blockOffset = 0;
    std::vector<const int32_t *> skips;   // the variables' skip flags
    // The variable mode generation they were last read at, and that
    // generation again when the values were then one copy (a block with
    // none skipped), else 0: one compare says "one copy".
    mutable uint32_t skipGeneration = 0;
    mutable uint32_t oneCopyGeneration = 0;
};
struct PlanSlot {
    xPrsIdNode *node;
    const ProcessPlan *plan;
};
constexpr size_t planSlots = 64;
PlanSlot planCache[2][planSlots];
std::unordered_map<xPrsIdNode *, ProcessPlan> plans[2];

void planVar(xVarIdNode *var, void *context)
{
    if (var->kind == xSyntVariableEC) return;
    auto *plan = static_cast<ProcessPlan *>(context);
    VarPlan p{var, var->typeNode, var->offset, var->offsetExp, sizeOf(var->typeNode), xContainPointers(var->typeNode)};
    if (plan->vars.empty())
        plan->blockOffset = p.offset;
    else if (p.offset != plan->vars.back().offset + plan->vars.back().size)
        plan->block = 0;
    if (p.offsetExp) plan->block = 0;
    plan->vars.push_back(p);
    plan->skips.push_back(&var->skip);
    if (p.holdsPointers) plan->allPlain = 0;
    if (p.size != 4 || p.offsetExp) plan->allWords = 0;
    plan->plainBytes += (size_t)p.size * (p.offsetExp ? 2 : 1);
    plan->plainRoom = plan->allPlain ? plan->plainBytes : SIZE_MAX;
}

[[gnu::noinline]] const ProcessPlan &newProcessPlan(xPrsIdNode *node, int ignored, PlanSlot &slot)
{
    auto it = plans[ignored].find(node);
    if (it == plans[ignored].end()) {
        it = plans[ignored].emplace(node, ProcessPlan()).first;
        xForEachProcessVar(node, planVar, &it->second);
    }
    slot = {node, &it->second};
    return it->second;
}

inline const ProcessPlan &processPlan(xPrsIdNode *node)
{
    int ignored = xPIdsIgnored();
    PlanSlot *cache = planCache[ignored];
    PlanSlot &slot = cache[(uint32_t)node->nodeNumber % planSlots];
    if (slot.node == node) return *slot.plan;
    return newProcessPlan(node, ignored, slot);
}

// Whether a variable of the plan is skipped now.
bool anySkipped(const ProcessPlan &plan)
{
    int32_t any = 0;
    for (const int32_t *skip : plan.skips) any |= *skip;
    return any != 0;
}

[[gnu::noinline]] bool newOneCopyAnswer(const ProcessPlan &plan)
{
    bool one = plan.block && !anySkipped(plan);
    plan.skipGeneration = xVariableModeGeneration;
    plan.oneCopyGeneration = one ? xVariableModeGeneration : 0;
    return one;
}

// Whether the values are one copy now, the flags read again only when a
// mode has changed since. A stale "some are skipped" costs only time: the
// values are then written one by one, each flag read.
inline bool oneCopy(const ProcessPlan &plan)
{
    uint32_t generation = xVariableModeGeneration;
    bool one = plan.oneCopyGeneration == generation ||
               (plan.skipGeneration != generation && newOneCopyAnswer(plan));
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    if (one && anySkipped(plan)) {
        fprintf(stderr, "a variable was skipped without xVariableModesChanged\n");
        abort();
    }
#endif
    return one;
}

// A run of values copied without a library call when it is 8 to 64 bytes
// long (two copies that may overlap each other; the state never overlaps
// the instance).
inline unsigned char *putRun(unsigned char *to, const char *from, size_t n)
{
    if (n - 8 > 64 - 8) {
        memcpy(to, from, n);
    } else if (n > 32) {
        memcpy(to, from, 32);
        memcpy(to + n - 32, from + n - 32, 32);
    } else if (n > 16) {
        memcpy(to, from, 16);
        memcpy(to + n - 16, from + n - 16, 16);
    } else {
        memcpy(to, from, 8);
        memcpy(to + n - 8, from + n - 8, 8);
    }
    return to + n;
}

inline void writePlanned(const VarPlan &p, char *at)
{
    if (p.holdsPointers)
        xHashCopyValue(at, p.sort);
    else
        xSerialBytes(at, (size_t)p.size);
}

// Inline in the state writer, its one caller on the search path.
[[gnu::always_inline]] inline void writeInstance(ProcessInstance *inst)
{
    xPrsIdNode *node = inst->processNode;
    // The header words with one check of the room: their exact number is
    // worked out only when the room for all six is not there.
    if (xSerialLimit - xSerialPos < 6 * 4)
        xSerialReserve((size_t)(3 + !node->skipParent + !node->skipOffspring + !node->skipSender) * 4);
    unsigned char *at = xSerialPos;
    at = putWord(at, (uint32_t)node->nodeNumber);
    at = putWord(at, (uint32_t)inst->restartSymbol);
    at = putWord(at, (uint32_t)inst->state);
    // Most processes skip none of the three: one test for them.
    if ((node->skipParent | node->skipOffspring | node->skipSender) == 0) {
        at = putWord(at, (uint32_t)inst->parent);
        at = putWord(at, (uint32_t)inst->offspring);
        at = putWord(at, (uint32_t)inst->sender);
    } else {
        if (!node->skipParent) at = putWord(at, (uint32_t)inst->parent);
        if (!node->skipOffspring) at = putWord(at, (uint32_t)inst->offspring);
        if (!node->skipSender) at = putWord(at, (uint32_t)inst->sender);
    }
    xSerialPos = at;
    for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) writeSignalInline(s);
    if (inst->signal) writeSignalInline(inst->signal);
    // A held signal, a procedure and services are rare: one test for all.
    bool rare = ((uintptr_t)inst->heldSignal | (uintptr_t)inst->activePrd | (uintptr_t)inst->activeSrv) != 0;
    if (rare && inst->heldSignal) writeSignalItem(inst->heldSignal);
    if (node->varSize > xInstanceHeaderSize) {
        char *data = reinterpret_cast<char *>(inst);
        const ProcessPlan &plan = processPlan(node);
        if (plan.plainRoom <= (size_t)(xSerialLimit - xSerialPos)) {
            // Room for every value is there: no check per value.
            at = xSerialPos;
            if (oneCopy(plan)) {
                xSerialPos = putRun(at, data + plan.blockOffset, plan.plainBytes);
                // The values start on a word: whole words need no pad.
                if (plan.plainBytes & 3) xSerialPad();
            } else if (plan.allWords) {
                for (const VarPlan &p : plan.vars)
                    if (!p.var->skip) {
                        memcpy(at, data + p.offset, 4);
                        at += 4;
                    }
                xSerialPos = at;   // whole words from a word: no pad
            } else {
                for (const VarPlan &p : plan.vars) {
                    if (!p.var->skip) at = putBytes(at, data + p.offset, p.size);
                    if (p.offsetExp) at = putBytes(at, data + p.offsetExp, p.size);
                }
                xSerialPos = at;
                xSerialPad();
            }
        } else {
            for (const VarPlan &p : plan.vars) {
                if (!p.var->skip) writePlanned(p, data + p.offset);
                if (p.offsetExp) writePlanned(p, data + p.offsetExp);
            }
            xSerialPad();
        }
    }
    if (rare) {
        if (inst->activePrd) writeFrames(inst->activePrd);
        if (inst->activeSrv) writeServices(inst);
    }
}


// The queue flags of the channel nodes by number, looked up once: whether a
// channel queues is asked for every state written. Most states are written
// with no channel queueing, and when every number has a node a test of the
// flags alone then skips the loop (else flagCount is -1, and a number with
// no node is asked each time). The flags change by command, so they are
// read each time.
std::vector<const int32_t *> channelFlags;
int32_t flagCount = -1;
int32_t channelsLookedUp = -1;   // the channel count the flags are for
// The flags of the first two channels, or a zero where there is none: the
// test of a system of two channels or fewer is then two reads and no loop.
// Set with the flags: until then flagCount says to ask.
const int32_t noChannel = 0;
const int32_t *firstFlags[2];

[[gnu::noinline]] void lookUpChannels()
{
    channelFlags.clear();
    flagCount = channelsLookedUp = xChannelCount;
    firstFlags[0] = firstFlags[1] = &noChannel;
    for (int32_t c = 0; c < xChannelCount; c++) {
        xChannelIdNode *node = xChannelOfNumber(c);
        channelFlags.push_back(node ? &node->queueFlag : nullptr);
        if (!node) flagCount = -1;
        if (node && c < 2) firstFlags[c] = &node->queueFlag;
    }
}

// Whether a channel may queue: a number with no node is asked each time.
inline bool anyChannelQueues()
{
    if (flagCount < 0) return true;
    int32_t any = *firstFlags[0] | *firstFlags[1];
    const int32_t *const *flags = channelFlags.data();
    for (int32_t c = 2; c < flagCount; c++) any |= *flags[c];
    return any != 0;
}

}  // namespace

void xClearSerialPlans()
{
    plans[0].clear();
    plans[1].clear();
    memset(planCache, 0, sizeof planCache);
    channelFlags.clear();
    flagCount = channelsLookedUp = -1;
}

[[noreturn]] void xStateTooBig()
{
    char text[120];
    snprintf(text, sizeof text, "TOO BIG SYSTEM STATE:\nState size exceeded %d\n", xMaxStateSize);
    xPrintString(text);
    xPrintString("Use define-max-state-size command to change the allowed max system state size.\n");
    xExitProgram(1);
}

// Every write is checked before it is made: the position never passes the

xSortIdNode *xSerialRootSort(IdNode *sortNode) { return xValueRootSort(sortNode); }


unsigned char *GetStateBuff()
{
    StateBuffNode *node;
    if (!currentstatebuffstack) {
        if (!xStateBuffStackBottom) {
            xStateBuffStackBottom = static_cast<StateBuffNode *>(xCalloc(1, sizeof(StateBuffNode)));
            xStateBuffStackBottom->buffer = static_cast<unsigned char *>(xMalloc((size_t)xMaxStateSize));
        }
        node = xStateBuffStackBottom;
    } else {
        if (!currentstatebuffstack->next) {
            StateBuffNode *fresh = static_cast<StateBuffNode *>(xCalloc(1, sizeof(StateBuffNode)));
            fresh->buffer = static_cast<unsigned char *>(xMalloc((size_t)xMaxStateSize));
            currentstatebuffstack->next = fresh;
        }
        node = currentstatebuffstack->next;
    }
    currentstatebuffstack = node;
    return node->buffer;
}

void ReleaseStateBuff()
{
    if (currentstatebuffstack == xStateBuffStackBottom) {
        currentstatebuffstack = nullptr;
        return;
    }
    for (StateBuffNode *n = xStateBuffStackBottom; n; n = n->next)
        if (n->next == currentstatebuffstack) {
            currentstatebuffstack = n;
            return;
        }
    xInternalError("ReleaseStateBuff: currentstatebuffstack not in stack");
}

void ReleaseAllStateBuffs()
{
    if (currentstatebuffstack) xInternalError("ReleaseAllStateBuffs: currentstatebuffstack != NULL");
    while (xStateBuffStackBottom) {
        StateBuffNode *next = xStateBuffStackBottom->next;
        xFree(xStateBuffStackBottom->buffer);
        xFree(xStateBuffStackBottom);
        xStateBuffStackBottom = next;
    }
    currentstatebuffstack = nullptr;
}

void xInitStateBuffer()
{
    if (!xStateBuffer) xStateBuffer = static_cast<unsigned char *>(xMalloc((size_t)xMaxStateSize));
    xStateBufferPos = xStateBuffer;
}

void xSetMaxStateSize(int32_t size)
{
    xFree(xStateBuffer);
    xStateBuffer = nullptr;
    ReleaseAllStateBuffs();
    xMaxStateSize = size;
    xSerialRoom = size > 4 ? (size_t)size - 4 : 0;
    xInitStateBuffer();
}

uint64_t xSerialValueWrites = 0;
// Plans start at generation 0 with no answer: the first asks.
uint32_t xVariableModeGeneration = 1;

// The records of the state being written, kept when a search asks for them.
xRecordList xWrittenInstances, xWrittenTimers;

namespace {

[[gnu::noinline]] void growRecords(xRecordList &list, size_t used)
{
    while (list.room <= used) list.room = list.room ? 2 * list.room : 16;
    list.items = static_cast<RecordWords *>(xRealloc(list.items, list.room * sizeof(RecordWords)));
}

// Writes a record: whether its words are its own, none from the value
// writer (a timer's expiry always goes through it, and is plain data).
[[gnu::always_inline]] inline bool writeRecord(ProcessInstance *inst)
{
    uint64_t values = xSerialValueWrites;
    writeInstance(inst);
    return values == xSerialValueWrites;
}

[[gnu::always_inline]] inline bool writeRecord(SignalRecord *timer)
{
    uint64_t values = xSerialValueWrites;
    writeSignalItem(timer);
    bool own = values == xSerialValueWrites;
    xHashCopyValue(xTimerExpiry(timer), &xTimeSortNode);
    return own;
}

#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
[[noreturn]] void sharedWordsChanged()
{
    fprintf(stderr, "state words of a shared record changed\n");
    abort();
}
#endif

// The records of a null-terminated list of slots, entry i of `from` (null:
// none) reused where it names the record of slot i and starts at the same
// phase of a word. The records of consecutive slots lie back to back in
// both states, so a run of shared ones is one copy. With keep, where each
// record lies is listed in `out`.
//
// An instance record is whole words (its values, signal parameters, frames
// and services end padded) and the instances start the state or follow the
// words of its MSC part: every instance starts on a word, so its phase needs
// no test.
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
[[noreturn]] void instanceOffWord()
{
    fprintf(stderr, "an instance record does not start on a word\n");
    abort();
}
#endif

template <bool keep, class Record>
[[gnu::always_inline]] inline void writeRecords(Record **slots, const xRecordList *from, const unsigned char *fromBytes,
                                                xRecordList &out)
{
    const RecordWords *in = from ? from->items : nullptr;
    // Below `shared` slot i has an entry in both lists: the test of a run
    // needs no other bound. At or above it a record is written.
    size_t shared = from ? from->count : 0;
    if (keep && shared > out.room) shared = out.room;
    size_t i = 0;
    int32_t at = (int32_t)(xSerialPos - xSerialBase);
    constexpr bool onWords = std::is_same_v<Record, ProcessInstance>;
    for (Record *record = slots[0]; record;) {
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
        if (onWords && ((at & 3) != 0 || (i < shared && (in[i].begin & 3) != 0))) instanceOffWord();
#endif
        if (i < shared && in[i].record == record && (onWords || ((in[i].begin - at) & 3) == 0)) {
            int32_t first = at;
            const unsigned char *source = fromBytes + in[i].begin;
            do {
                int32_t n = in[i].end - in[i].begin;
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
                // Checked builds write the record anyway: a shared record
                // must not have changed since the state that holds it too
                // was written.
                unsigned char *to = xSerialBase + at;
                xSerialPos = to;
                writeRecord(record);
                if (xSerialPos - to != n || memcmp(to, fromBytes + in[i].begin, (size_t)n) != 0)
                    sharedWordsChanged();
#endif
                if (keep) out.items[i] = {record, at, at + n};
                at += n;
                record = slots[++i];
            } while (record && i < shared && in[i].record == record);
            unsigned char *to = xSerialBase + first;
            size_t n = (size_t)(at - first);
            if (n > (size_t)(xSerialLimit - to)) xStateTooBig();
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
            // The run copied as one must give what its records wrote, which
            // is wiped first.
            std::vector<unsigned char> wrote(to, xSerialPos);
            memset(to, 0xA5, wrote.size());
#endif
            memcpy(to, source, n);
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
            if (wrote.size() != n || memcmp(to, wrote.data(), n) != 0) sharedWordsChanged();
#endif
            continue;
        }
        xSerialPos = xSerialBase + at;
        bool own = writeRecord(record);
        int32_t end = (int32_t)(xSerialPos - xSerialBase);
        if (keep) {
            if (i >= out.room) growRecords(out, i);
            out.items[i] = {own ? record : nullptr, at, end};
        }
        at = end;
        record = slots[++i];
    }
    xSerialPos = xSerialBase + at;
    if (keep) out.count = i;
}

// With keep, the records written are listed for xKeepStateWords; the other
// searches never keep them and skip the lists.
template <bool keep>
[[gnu::always_inline]] inline void serializeState(SystemState *state, const xStateWords *from)
{
    if (!xStateBuffer) xInitStateBuffer();
    xSerialStart(xStateBuffer);
    if (state->msc) xMSCSerializeState(state->msc);
    xWrittenInstances.count = 0;
    xWrittenTimers.count = 0;
    // The lists end with a null entry: no walk for their lengths first.
    ProcessInstance **instances = state->instances;
    if (instances && instances[0])
        writeRecords<keep>(instances + 1, from ? &from->instances : nullptr, from ? from->bytes : nullptr,
                           xWrittenInstances);
    // The ready list and its end mark through locals: a store through the
    // position could otherwise change the globals, which are then read
    // again for each word.
    unsigned char *at = xSerialPos;
    unsigned char *const limit = xSerialLimit;
    if (!xSchedulingAll && state->readyList)
        for (PId *p = state->readyList; *p; p++) {
            if (limit - at < 4) xStateTooBig();
            at = putWord(at, (uint32_t)*p);
        }
    if (limit - at < 4) xStateTooBig();
    xSerialPos = putWord(at, 0xAAAA);
    if (state->timers)
        writeRecords<keep>(state->timers, from ? &from->timers : nullptr, from ? from->bytes : nullptr, xWrittenTimers);
    if (channelsLookedUp != xChannelCount) lookUpChannels();
    for (int c = 0, queues = anyChannelQueues() ? xChannelCount : 0; c < queues; c++) {
        const int32_t *flag = channelFlags[(size_t)c];
        if (flag ? !*flag : !xChannelQueueOn(c)) continue;
        ChannelQueue *q = state->channelQueues ? state->channelQueues[c] : nullptr;
        for (SignalRecord **s = q ? q->signals : nullptr; s && *s; s++) writeSignalItem(*s);
        xSerialWord(0xBBBB);
    }
    if (state->areas) xHashCopyUserAreas(state);
    unsigned char *end = xSerialPos;
    memset(end, 0, 4);
    xStateBufferPos = end;
    int32_t size = (int32_t)(end - xStateBuffer);
    if (size > xLargestStateSize) xLargestStateSize = size;
    if (size < xSmallestStateSize) xSmallestStateSize = size;
}

}  // namespace

void xSerializeSystemState(SystemState *state) { serializeState<false>(state, nullptr); }

xStateWords *xNewStateWords() { return new xStateWords; }

void xFreeStateWords(xStateWords **words)
{
    if (*words) {
        xFree((*words)->bytes);
        xFree((*words)->instances.items);
        xFree((*words)->timers.items);
    }
    delete *words;
    *words = nullptr;
}

// Up to xExchangedWordsRoom of maximum state size kept words take the state
// buffer itself (each set then holds a buffer of the maximum size); above it
// they are copied out of it.
void xKeepStateWordsElse(xStateWords *words)
{
    size_t size = (size_t)(xStateBufferPos - xStateBuffer);
    if ((size_t)xMaxStateSize <= xExchangedWordsRoom) {
        xFree(words->bytes);
        words->bytes = static_cast<unsigned char *>(xMalloc((size_t)xMaxStateSize));
        words->room = (size_t)xMaxStateSize;
        xKeepStateWords(words);
        return;
    }
    if (words->room < size) {
        xFree(words->bytes);
        words->bytes = static_cast<unsigned char *>(xMalloc(size));
        words->room = size;
    }
    memcpy(words->bytes, xStateBuffer, size);
    words->size = size;
    std::swap(words->instances, xWrittenInstances);
    std::swap(words->timers, xWrittenTimers);
    words->valid = 1;
}

int xHashKeptWords(const xStateWords *words, uint32_t *hash1, uint32_t *hash2)
{
    if (!words || !words->valid) return 0;
    xHashWords(reinterpret_cast<const uint32_t *>(words->bytes), (int)(words->size / 4), hash1, hash2);
    return 1;
}

void xStatePutWord(uint32_t word) { xSerialWord(word); }

namespace {

constexpr uint64_t wideSeed = 0x5555AAAA3333CCCCULL;
constexpr uint64_t wideStep = 0xE7037ED1A0B428DBULL;
constexpr uint64_t wideEnd = 0x8EBC6AF09C88C6E3ULL;
constexpr uint64_t wideFirstTimes = 0x9E3779B97F4A7C15ULL;
constexpr uint64_t wideKeys[4] = {0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL, 0xD6E8FEB86659FD93ULL,
                                  0xA0761D6478BD642FULL};
// A lane's two running values start at its first product plus these
// (small: one lea each).
constexpr uint64_t wideOffV = 0x6A09E667, wideOffW = 0x3C6EF372;

// Words i and i + 1 as one 64-bit value, word i in the low half: on a
// little-endian machine that is a single load.
static_assert(std::endian::native == std::endian::little, "pairs of words are loaded as one");
inline uint64_t loadPair(const unsigned char *at)
{
    uint64_t v;
    memcpy(&v, at, 8);
    return v;
}

inline uint64_t loadWord(const unsigned char *at)
{
    uint32_t v;
    memcpy(&v, at, 4);
    return v;
}

// One shift-and-XOR fold of the two state hashes; (h ^ K) << 1 is
// (h << 1) ^ (K << 1), so the fold needs no branch.
inline uint32_t fold(uint32_t h, uint32_t w)
{
    constexpr uint32_t k = 0x88888EEFu << 1;
    return (h << 1) ^ (k & (0u - (h >> 31))) ^ w;
}

// The fold is a multiply by x modulo x^32 + (0x88888EEF << 1) over GF(2),
// plus the word. Eight folds in a row can shift and XOR in 64 bits and
// reduce the eight bits that passed the top once, at the end: entry b is
// b x^32 reduced.
struct FoldTable {
    uint32_t reduced[256];
};

constexpr FoldTable makeFoldTable()
{
    constexpr uint32_t k = 0x88888EEFu << 1;
    FoldTable table{};
    for (uint32_t b = 0; b < 256; b++) {
        uint64_t v = (uint64_t)b << 32;
        // x^n is x^(n - 32) k: from the top bit down, each step clears one.
        for (int n = 39; n >= 32; n--)
            if (v >> n & 1) v ^= (1ULL << n) ^ ((uint64_t)k << (n - 32));
        table.reduced[b] = (uint32_t)v;
    }
    return table;
}

constexpr FoldTable foldTable = makeFoldTable();

// fold over words[0], words[step], ... words[7 * step].
inline uint32_t foldEight(uint32_t h, const uint32_t *words, ptrdiff_t step)
{
    uint64_t a = h;
    for (int i = 0; i < 8; i++) a = (a << 1) ^ words[i * step];
    return (uint32_t)a ^ foldTable.reduced[a >> 32];
}

}  // namespace

void xHashWords(const uint32_t *words, int count, uint32_t *hash1, uint32_t *hash2)
{
    uint32_t h1 = 0xFFFFFFFFu, h2 = 0xFFFFFFFFu;
    // h2 from the first word to the last, h1 from the last to the first.
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        h2 = foldEight(h2, words + i, 1);
        h1 = foldEight(h1, words + count - 1 - i, -1);
    }
    for (; i < count; i++) {
        h2 = fold(h2, words[i]);
        h1 = fold(h1, words[count - 1 - i]);
    }
    *hash1 = h1;
    *hash2 = h2;
}

void xHashWordsWide(const uint32_t *words, int count, uint32_t *hash1, uint32_t *hash2, uint64_t *wide)
{
    // Two passes over the words cost less than one that does both.
    xHashWords(words, count, hash1, hash2);
    *wide = xWideHashWords(words, count);
}

namespace {

// A lane of the wide hash: v runs through the multiplies, w is the last
// multiplier taken. Each factor is kept beside its product, so a zero
// factor loses nothing.
struct WideLane {
    uint64_t v, w;
};

// A lane's first 8 bytes, times a constant: no words zero that factor. The
// two values start apart, and a product of zero still leaves them off
// zero: a lane at zero would take the next zero words as zero factors.
[[gnu::always_inline]] inline WideLane wideFirst(const unsigned char *at, uint64_t key)
{
    uint64_t m = xMulFold(loadPair(at) ^ key, wideFirstTimes);
    return {m + wideOffV, m + wideOffW};
}

// 16 bytes, one multiply: each half plus one of the lane's running values,
// which no fixed words can cancel.
[[gnu::always_inline]] inline void wideStepBy(WideLane &lane, uint64_t a, uint64_t b)
{
    uint64_t f = a + lane.v, t = b + lane.w;
    lane.v = f + xMulFold(f, t);
    lane.w = t;
}

// Inline in the search's own writer, which hashes every state it writes.
// At least 32 bytes: the first 8 to each lane, then 16 to each in turn.
[[gnu::always_inline]] inline uint64_t wideHashOf(const unsigned char *at, size_t bytes, uint64_t count)
{
    // Four lanes, whose multiplies do not wait for each other: the state
    // waits on the hash.
    WideLane l0 = wideFirst(at, wideKeys[0]), l1 = wideFirst(at + 8, wideKeys[1]);
    WideLane l2 = wideFirst(at + 16, wideKeys[2]), l3 = wideFirst(at + 24, wideKeys[3]);
    at += 32;
    bytes -= 32;
    // The loop stops at the last whole 64 bytes: one compare a step.
    const unsigned char *roundsEnd = at + (bytes & ~(size_t)63);
    size_t rest = bytes & 63;
    for (; at != roundsEnd; at += 64) {
        wideStepBy(l0, loadPair(at), loadPair(at + 8));
        wideStepBy(l1, loadPair(at + 16), loadPair(at + 24));
        wideStepBy(l2, loadPair(at + 32), loadPair(at + 40));
        wideStepBy(l3, loadPair(at + 48), loadPair(at + 56));
    }
    // What is left of a round: its whole 16 bytes to the lanes in turn, the
    // last 4, 8 or 12 bytes, padded with zeros, to the last lane.
    if (rest >= 16) wideStepBy(l0, loadPair(at), loadPair(at + 8));
    if (rest >= 32) wideStepBy(l1, loadPair(at + 16), loadPair(at + 24));
    if (rest >= 48) wideStepBy(l2, loadPair(at + 32), loadPair(at + 40));
    if (size_t tail = rest & 15) {
        const unsigned char *last = at + (rest & 48);
        uint64_t a = tail >= 8 ? loadPair(last) : loadWord(last);
        uint64_t b = tail == 12 ? loadWord(last + 8) : 0;
        wideStepBy(l3, a, b);
    }
    // The length counts: padded words are not the same state.
    auto swap = [](uint64_t x) { return x << 32 | x >> 32; };
    uint64_t low = xMulFold((l0.v ^ swap(l0.w)) + (l1.w ^ swap(l1.v)), wideStep);
    uint64_t high = xMulFold((l2.v ^ swap(l2.w)) + (l3.w ^ swap(l3.v)), wideEnd);
    return xMulFold(low ^ swap(high) ^ (wideSeed + count), wideStep);
}

// Under 32 bytes: the words padded with zeros to 32.
[[gnu::noinline]] uint64_t wideHashOfShort(const uint32_t *words, int count)
{
    unsigned char padded[32] = {};
    if (count > 0) memcpy(padded, words, (size_t)count * 4);
    return wideHashOf(padded, sizeof padded, (uint64_t)count);
}

[[gnu::always_inline]] inline uint64_t wideHash(const uint32_t *words, int count)
{
    size_t bytes = (size_t)count * 4;
    if (bytes < 32) return wideHashOfShort(words, count);
    return wideHashOf(reinterpret_cast<const unsigned char *>(words), bytes, (uint64_t)count);
}

}  // namespace

uint64_t xWideHashWords(const uint32_t *words, int count) { return wideHash(words, count); }

uint64_t xWideHashSystemStateFrom(SystemState *state, const xStateWords *from)
{
    serializeState<true>(state, from && from->valid ? from : nullptr);
    int count = (int)((size_t)(xStateBufferPos - xStateBuffer) / 4);
    return wideHash(reinterpret_cast<const uint32_t *>(xStateBuffer), count);
}

void xHashStateWords(uint32_t *hash1, uint32_t *hash2)
{
    int count = (int)((xStateBufferPos - xStateBuffer) / 4);
    xHashWords(reinterpret_cast<const uint32_t *>(xStateBuffer), count, hash1, hash2);
}

void xHashSystemState(SystemState *state, uint32_t *hash1, uint32_t *hash2)
{
    xSerializeSystemState(state);
    xHashStateWords(hash1, hash2);
}

void xHashSystemStateWide(SystemState *state, uint32_t *hash1, uint32_t *hash2, uint64_t *wide)
{
    xSerializeSystemState(state);
    int count = (int)((xStateBufferPos - xStateBuffer) / 4);
    xHashWordsWide(reinterpret_cast<const uint32_t *>(xStateBuffer), count, hash1, hash2, wide);
}

uint64_t xWideHashSystemState(SystemState *state)
{
    xSerializeSystemState(state);
    int count = (int)((xStateBufferPos - xStateBuffer) / 4);
    return xWideHashWords(reinterpret_cast<const uint32_t *>(xStateBuffer), count);
}
