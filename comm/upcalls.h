// What the broker client calls in the monitor above it: the handling of a
// message from a partner that is not an awaited reply (a command to run, a
// query to answer), and the command source that the command line chooses.
// The monitor implements these.
#pragma once
#include <cstdint>

enum : int32_t {
    xCommandFileCS = 0,
    xConsoleCS = 1,
    viewdeckCS = 2,
    xRemoteCS = 3,
    xAnyCS = 4,
};
extern int32_t CommandSource;

void xSBHandleMessage(int sender, int message, const char *data, int length);
