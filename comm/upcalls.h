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

// The end of the text in the monitor's ResultBuffer, for the cut of the
// navigator's tree text.
extern char *xResultEnd;
// The MSC trace channels option: the environment recorded as one instance
// per channel (1) or as env_0 (0).
int32_t xGetMscTraceChannels();
void xSetMscTraceChannels(int32_t on);
