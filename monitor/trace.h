// Trace events of transitions.
#pragma once

constexpr int xTraceKinds = 47;
// Byte k is 1 when events of kind k are recorded.
extern unsigned char xTraceFlags[xTraceKinds];
