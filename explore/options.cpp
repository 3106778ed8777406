#include "explore/options.h"

int32_t xTimerCheckLevel = 1;
int32_t xMscConditionCheck = 0;
int32_t xSchedulingAll = 0;
int32_t xSpontaneousProgress = 1;
int32_t xMscSkipInternal = 0;
int32_t xMaxTestValues = 10;
int32_t xMaxSignalDefinitions = 10;
int32_t xSavingValues = 0;

// Default levels: internal 1, input from ENV 2, timeout 2, channel output 1,
// spontaneous 2.
int32_t EventPriorities[5][5] = {
    {1, 0, 0, 1, 0},
    {0, 1, 1, 0, 1},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
};

void xSetPriorities(int32_t internal, int32_t envInput, int32_t timeout, int32_t channelOutput,
                    int32_t spontaneous)
{
    const int32_t levels[5] = {internal, envInput, timeout, channelOutput, spontaneous};
    for (int level = 0; level < 5; level++)
        for (int c = 0; c < 5; c++) EventPriorities[level][c] = levels[c] == level + 1;
}

void xDefaultPriorities() { xSetPriorities(1, 2, 2, 1, 2); }

int xPrioritiesAreDefault()
{
    return EventPriorities[0][0] && EventPriorities[1][1] && EventPriorities[1][2] && EventPriorities[0][3] &&
           EventPriorities[1][4];
}

void xDefaultStateSpaceOptions()
{
    xTimerCheckLevel = 1;
    xMaxInputPortLength = 3;
    xMaxTransitionLength = 1000;
    xTransitionMode = xSDLTransitionMode;
    xSchedulingAll = 0;
    xMaxInstances = 100;
    xTimerProgress = 1;
    xSpontaneousProgress = 1;
    xSymbolTimeZero = 1;
    xMscSearchMode = 0;
    xMSCSynchOnRef = 0;
    xMscSkipInternal = 0;
    xBreakAfterCreate = 0;
    xDefaultPriorities();
}
