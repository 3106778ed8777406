/*
 * Holds run-wide globals and a random generator whose whole state is one word: seed 1, also the
 * unseeded start, yields 41 first (2745024 >> 16).
 */
#include "kernel/runtime.h"

int32_t xRunMode = 0;
ProcessInstance *xExecutingInstance = nullptr;
int32_t xTransitionProgress = 0;
int32_t xContainsRef = 0;
int32_t xContainsOwn = 0;
int32_t xContainsORef = 0;
const char *xCurrentSymbolRef = "";
const char *xPreviousSymbolRef = "";

static uint32_t xRandomState = 1;

void xSeedRandom(uint32_t seed)
{
    xRandomState = seed;
}

int xRandom()
{
    xRandomState = xRandomState * 214013u + 2531011u;
    return static_cast<int>((xRandomState >> 16) & 0x7FFF);
}
