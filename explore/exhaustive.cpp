// The store of the exhaustive exploration: the hash table of state records,
// their transitions, the labels the transitions share, and the options.
#include "explore/exhaustive.h"

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "explore/exhaustive_internal.h"
#include "explore/exhaustive_upcalls.h"
#include "explore/serial.h"
#include "explore/successors.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/output.h"

ExhaustiveStateRecord **xExhaustiveTable = nullptr;
int32_t xExhaustiveTableSize = 0;
ExhaustiveStackEntry *xExhaustiveStack = nullptr;
int64_t xExhaustiveStackSize = 0;
int32_t xExhaustiveDepthLimit = 0;
int32_t xExhaustiveDepth = -1;
ExhaustiveStateRecord *xExhaustiveStartRecord = nullptr;
TreePath xExhaustiveStartPath = nullptr;
int32_t xExhaustiveStartPathLength = 0;
int32_t xExhaustiveDebug = 0;

int64_t xExhaustiveGenerated = 0;
int64_t xExhaustiveDuplicates = 0;
int64_t xExhaustiveTruncated = 0;
int32_t xExhaustiveMaxDepth = 0;
int64_t xExhaustiveRecords = 0;
int64_t xExhaustiveStoredBytes = 0;

volatile sig_atomic_t xExhaustiveBreakFlag = 0;

namespace {

constexpr int32_t defaultDepth = 100;
constexpr int32_t defaultBuckets = 100000;

int32_t searchDepth = defaultDepth;
int32_t tableBuckets = defaultBuckets;

// Records and transitions live in blocks that go all at once with the
// exploration: one allocation per thousands, no header per record.
template <typename T>
struct Pool {
    static constexpr size_t blockSize = 4096;
    std::vector<std::unique_ptr<T[]>> blocks;
    size_t used = blockSize;

    T *take()
    {
        if (used == blockSize) {
            blocks.emplace_back(new T[blockSize]);
            used = 0;
        }
        return &blocks.back()[used++];
    }
    void clear()
    {
        blocks.clear();
        used = blockSize;
    }
};

Pool<ExhaustiveStateRecord> records;
Pool<ExhaustiveTransition> transitions;

// Each distinct label text once; transitions hold its number.
std::vector<std::string> labelTexts;
std::unordered_map<std::string, int32_t> labelIds;

// A stored state whose channel queues are all absent keeps no array for
// them (null stands for that everywhere): with no delaying channel the array
// is a large part of what a stored state holds of its own.
void dropAbsentQueues(SystemState *state)
{
    if (!state->channelQueues) return;
    for (int32_t c = 0; c < xChannelCount; c++)
        if (state->channelQueues[c]) return;
    xDropChannelQueues(state);
}

void appendOption(const char *format, int32_t value)
{
    char text[80];
    snprintf(text, sizeof text, format, value);
    xAppendToResult(text);
}

}  // namespace

int32_t xGetExhaustiveDepth() { return searchDepth; }
void xSetExhaustiveDepth(int32_t depth) { searchDepth = depth; }
int32_t xGetExhaustiveHashTableSize() { return tableBuckets; }
void xSetExhaustiveHashTableSize(int32_t buckets) { tableBuckets = buckets; }

void xDefaultExhaustiveOptions()
{
    xClearExhaustiveExploration();
    searchDepth = defaultDepth;
    tableBuckets = defaultBuckets;
    xExhaustiveDebug = 0;
}

void xWriteExhaustiveOptions(int all)
{
    if (all || searchDepth != defaultDepth) appendOption("define-exhaustive-depth %d \n", searchDepth);
    if (all || tableBuckets != defaultBuckets) appendOption("define-exhaustive-hash-table-size %d \n", tableBuckets);
    if (xExhaustiveDebug) xAppendToResult("set-exhaustive-debug\n");
}

void xPrintExhaustiveOptions()
{
    char text[80];
    xPrintString("\nExhaustive search options\n");
    snprintf(text, sizeof text, "Search depth : %d\n", searchDepth);
    xPrintString(text);
}

TreePath xGetExhaustiveStartPath() { return xExhaustiveStartPath; }
int xExhaustiveStarted() { return xExhaustiveStack != nullptr; }
int xExhaustiveFinished() { return xExhaustiveDepth < 0; }

// A fresh table and stack, with the start record made from a copy of the
// state of the current node.
void xExhaustiveOpen(SystemState *start)
{
    xExhaustiveTableSize = tableBuckets;
    xExhaustiveTable =
        static_cast<ExhaustiveStateRecord **>(xCalloc((size_t)xExhaustiveTableSize, sizeof(ExhaustiveStateRecord *)));
    // A search seldom goes as deep as its limit: the stack starts small and
    // grows with the depth reached, so a large limit costs nothing up front.
    xExhaustiveDepthLimit = searchDepth;
    xExhaustiveStackSize = (int64_t)searchDepth + 1 < 256 ? (int64_t)searchDepth + 1 : 256;
    xExhaustiveStack =
        static_cast<ExhaustiveStackEntry *>(xCalloc((size_t)xExhaustiveStackSize, sizeof(ExhaustiveStackEntry)));
    xExhaustiveDepth = 0;
    xExhaustiveGenerated = 1;
    xExhaustiveDuplicates = 0;
    xExhaustiveTruncated = 0;
    xExhaustiveMaxDepth = 0;
    xExhaustiveRecords = 0;
    xExhaustiveStoredBytes = 0;
    xSmallestStateSize = 999999;
    xLargestStateSize = 0;
    uint32_t h1, h2;
    xHashSystemState(start, &h1, &h2);
    int found = 0;
    xExhaustiveStartRecord = xExhaustiveStore(start, h1, h2, &found);
    xExhaustiveStack[0].record = xExhaustiveStartRecord;
}

void xExhaustiveGrowStack(int64_t entries)
{
    if (entries <= xExhaustiveStackSize) return;
    int64_t size = xExhaustiveStackSize * 2;
    if (size < entries) size = entries;
    if (size > (int64_t)xExhaustiveDepthLimit + 1) size = (int64_t)xExhaustiveDepthLimit + 1;
    auto *grown = static_cast<ExhaustiveStackEntry *>(xCalloc((size_t)size, sizeof(ExhaustiveStackEntry)));
    memcpy(grown, xExhaustiveStack, (size_t)xExhaustiveStackSize * sizeof(ExhaustiveStackEntry));
    xFree(xExhaustiveStack);
    xExhaustiveStack = grown;
    xExhaustiveStackSize = size;
}

ExhaustiveStateRecord *xExhaustiveStore(SystemState *state, uint32_t hash1, uint32_t hash2, int *found,
                                        SystemState *parent)
{
    ExhaustiveStateRecord **bucket = &xExhaustiveTable[hash1 % (uint32_t)xExhaustiveTableSize];
    for (ExhaustiveStateRecord *r = *bucket; r; r = r->next) {
        if (r->hash1 != hash1 || r->hash2 != hash2) continue;
        if (xEqSystemState(r->state, state)) {
            *found = 1;
            return r;
        }
        // Equal hashes of unequal states: the linear hash makes such pairs,
        // so the state is new; debugging shows each such meeting.
        if (xExhaustiveDebug) {
            xInternalError("xExUpdStateSpace: xEqSystemState returns 0 when hash values equal");
            xPrintSystemState(r->state, nullptr);
            xPrintSystemState(state, nullptr);
        }
    }
    *found = 0;
    dropAbsentQueues(state);
    if (!xMscActive) xExhaustiveShareInstances(state, parent);
    ExhaustiveStateRecord *r = records.take();
    r->state = state;
    r->hash1 = hash1;
    r->hash2 = hash2;
    r->transitions = nullptr;
    r->next = *bucket;
    r->identity = (int32_t)xExhaustiveRecords++;
    *bucket = r;
    // The serialisation of the state is what xHashSystemState just made.
    xExhaustiveStoredBytes += xStateBufferPos - xStateBuffer;
    return r;
}

// A transition from source to target, labelled by the events of its step.
void xExhaustiveAddTransition(ExhaustiveStateRecord *source, ExhaustiveStateRecord *target, TraceEvent **events)
{
    xResetResult();
    xWriteLtsLabels(events);
    std::string text(ResultBuffer);
    auto [it, added] = labelIds.try_emplace(std::move(text), (int32_t)labelTexts.size());
    if (added) labelTexts.push_back(it->first);
    ExhaustiveTransition *t = transitions.take();
    t->label = it->second;
    t->target = target;
    t->next = source->transitions;
    source->transitions = t;
}

const char *xExhaustiveLabelText(int32_t label)
{
    return label >= 0 && (size_t)label < labelTexts.size() ? labelTexts[(size_t)label].c_str() : "";
}

void xClearExhaustiveExploration()
{
    if (!xExhaustiveTable && !xExhaustiveStack) return;
    for (int32_t b = 0; xExhaustiveTable && b < xExhaustiveTableSize; b++)
        for (ExhaustiveStateRecord *r = xExhaustiveTable[b]; r; r = r->next) {
            // The current state must not be left pointing at what is freed.
            if (r->state == xCurrentSystemState) xCurrentSystemState = xTreeCurrent ? xTreeCurrent->state : nullptr;
            xFreeSystemState(r->state);
        }
    xExhaustiveReleaseShared();
    if (xExhaustiveStack)
        for (int32_t i = 0; i <= xExhaustiveDepth; i++)
            if (xExhaustiveStack[i].iterator) xFreeSuccessorIterator(&xExhaustiveStack[i].iterator);
    xFree(xExhaustiveTable);
    xFree(xExhaustiveStack);
    xExhaustiveTable = nullptr;
    xExhaustiveStack = nullptr;
    xExhaustiveTableSize = 0;
    xExhaustiveStackSize = 0;
    xExhaustiveDepth = -1;
    xExhaustiveStartRecord = nullptr;
    records.clear();
    transitions.clear();
    labelTexts.clear();
    labelIds.clear();
    xFreeTreePath(&xExhaustiveStartPath);
    xExhaustiveStartPathLength = 0;
}
