// What the bench programs share: their options, the stand-alone start of the
// validator in a scratch directory with its output discarded, and the
// clock and memory readings.
#pragma once

#include <cstdint>

struct BenchRun {
    char dir[64];      // the scratch directory, removed by benchFinish
    int savedStdout;   // the figures' standard output while the validator's goes to /dev/null
};

// Reads "--depth D" and, when table is not null, "--table N" (tableUnit names
// N in the usage line). Returns 0, or 2 after printing why.
int benchParseArgs(int argc, char **argv, int32_t *depth, int32_t *table, const char *tableUnit);

// Makes and enters /tmp/NAME.XXXXXX, sends standard output to /dev/null and
// starts the validator stand-alone as NAME. Returns 0, or 1 after printing why.
int benchStart(BenchRun *run, const char *name);

// Gives standard output back for the line of figures.
void benchRestoreOutput(BenchRun *run);

// Removes the scratch directory and ends the program without the
// validator's exit handling.
[[noreturn]] void benchFinish(BenchRun *run);

double benchSeconds();

// Resident set now, in bytes (the peak of ru_maxrss would include the
// start-up's temporary use).
long long benchResidentBytes();

// Peak resident set so far, in KiB.
long benchPeakRssKib();
