// The root system state: the environment instance alone.
#pragma once

struct SystemState;
extern SystemState *xRootState;

void xCreateRootState();
