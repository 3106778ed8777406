#include "kernel/runtime.h"

int32_t xRunMode = 0;
ProcessInstance *xExecutingInstance = nullptr;
int32_t xTransitionProgress = 0;
