// The dumps of the exhaustive exploration: the state space as a labelled
// transition system with the full states, and the crowded buckets.
#include <cinttypes>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "explore/bitstate.h"
#include "explore/exhaustive_internal.h"
#include "explore/exhaustive_upcalls.h"

namespace {

// Writes two text dumps of the stored states by walking the global record table bucket by bucket
// and down each chain, so states appear in table order, not in the order the search met them. The
// identity numbers tie the parts together: transitions name their targets by the same number that
// heads each full state. The conflict dump also gathers the records and passes them to the
// counting function for its closing totals.
void printState(FILE *file, ExhaustiveStateRecord *r)
{
    fprintf(file, "***** %d *****\n", r->identity);
    fflush(file);
    xPrintSystemState(r->state, file);
}

// Membership by Algorithm of the closing counts: a first value new to all is
// counted as a first; a second value new to all (as all stood before this
// record) is counted as a second, and joins all unless it is the first.
struct DistinctPairs {
    std::unordered_set<int64_t> all, first, second;
    void add(int64_t a, int64_t b)
    {
        // Tested before a goes in, so a pair (5, 5) counts once in each of the three sets. The
        // split depends on record order: (1, 2) then (2, 3) gives one first and two seconds, the
        // reverse order two firsts and one second, with three values in all either way.
        bool secondNew = !all.count(b);
        if (!all.count(a)) {
            all.insert(a);
            first.insert(a);
        }
        if (secondNew) {
            second.insert(b);
            if (b != a) all.insert(b);
        }
    }
};

}  // namespace

void xSaveStateSpace(FILE *file)
{
    fprintf(file, "START:%d\nLTS:\n", xExhaustiveStartRecord ? xExhaustiveStartRecord->identity : 0);
    for (int32_t b = 0; b < xExhaustiveTableSize; b++)
        for (ExhaustiveStateRecord *r = xExhaustiveTable[b]; r; r = r->next) {
            fprintf(file, "%d:", r->identity);
            // New transitions are put at the head of the list, so the latest comes first, as in
            // "3:b-5,a-4;". A state left unexplored by pruning or the depth limit has an empty
            // list, "7:;", just like one without successors.
            for (ExhaustiveTransition *t = r->transitions; t; t = t->next)
                fprintf(file, "%s%s-%d", t == r->transitions ? "" : ",", xExhaustiveLabelText(t->label),
                        t->target->identity);
            fputs(";\n", file);
        }
    fputs("STATES:\n", file);
    for (int32_t b = 0; b < xExhaustiveTableSize; b++)
        for (ExhaustiveStateRecord *r = xExhaustiveTable[b]; r; r = r->next) printState(file, r);
    fflush(file);
}

void xHashConflictCounts(ExhaustiveStateRecord *const *records, int64_t count, int64_t bits, int64_t counts[7])
{
    DistinctPairs hashes, indexes;
    for (int64_t i = 0; i < count; i++) {
        const ExhaustiveStateRecord *r = records[i];
        hashes.add(r->hash1, r->hash2);
        // Different hashes can share an index: with 1000 bits, 2345 and 7345 both give 345.
        // Without a positive bit count the last three counts stay 0.
        if (bits > 0) indexes.add((int64_t)(r->hash1 % (uint64_t)bits), (int64_t)(r->hash2 % (uint64_t)bits));
    }
    counts[0] = count;
    counts[1] = (int64_t)hashes.all.size();
    counts[2] = (int64_t)hashes.first.size();
    counts[3] = (int64_t)hashes.second.size();
    counts[4] = (int64_t)indexes.all.size();
    counts[5] = (int64_t)indexes.first.size();
    counts[6] = (int64_t)indexes.second.size();
}

void xSaveHashConflicts(FILE *file)
{
    int64_t bits = xGetBitStateTableBits();
    fputs("States with hash conflicts:\n", file);
    std::vector<ExhaustiveStateRecord *> all;
    for (int32_t b = 0; b < xExhaustiveTableSize; b++) {
        ExhaustiveStateRecord *head = xExhaustiveTable[b];
        // Gathered before the check below, since the totals cover lone records too.
        for (ExhaustiveStateRecord *r = head; r; r = r->next) all.push_back(r);
        if (!head || !head->next) continue;
        for (ExhaustiveStateRecord *r = head; r; r = r->next) {
            fprintf(file, "***** %d *****\n", r->identity);
            fprintf(file, "ExIndex:%d Value 1: %d Value 2: %d Index 1: %" PRId64 " Index 2: %" PRId64 "\n", b,
                    (int32_t)r->hash1, (int32_t)r->hash2, bits > 0 ? (int64_t)(r->hash1 % (uint64_t)bits) : 0,
                    bits > 0 ? (int64_t)(r->hash2 % (uint64_t)bits) : 0);
            fflush(file);
            xPrintSystemState(r->state, file);
        }
    }
    int64_t counts[7];
    xHashConflictCounts(all.data(), (int64_t)all.size(), bits, counts);
    // The order must match the slots that xHashConflictCounts fills.
    static const char *const names[7] = {"states", "hash values", "hash values 1", "hash values 2",
                                         "bit state indexes", "bit state indexes 1", "bit state indexes 2"};
    fputs("\n#########################################################\n", file);
    for (int i = 0; i < 7; i++) fprintf(file, "No of %s: %" PRId64 "\n", names[i], counts[i]);
    fflush(file);
}
