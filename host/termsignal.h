// The termination signal during long runs, and the clocks the runs read.
#pragma once
#include <csignal>
#include <cstdint>

// Installs a handler for SIGTERM that only sets *flag to 1 (system calls
// interrupted by it restart).
void xCatchTermination(volatile sig_atomic_t *flag);
// Back to the default handling of SIGTERM.
void xDefaultTermination();

// Milliseconds of the monotonic clock.
int64_t xMonotonicMillis();
// The local time in the 24-character date form of the C locale followed by
// "\n" ("Wed Jun 30 21:49:08 1993\n"), into buffer (at least 64 bytes).
void xLocalTimeText(char *buffer);
