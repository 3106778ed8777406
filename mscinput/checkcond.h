// Conditions shared by several MSC instances: with the condition check on,
// one is passed only when every instance that shares it stands at it.
#pragma once
#include <cstdint>

#include "kernel/lists.h"
#include "kernel/msc_records.h"

// An event that a translation step offers; class 4 is a condition.
struct EnabledMscEvent {
    int32_t eventClass;
    char *text;
    PtrList instances;   // MSCInstance
};

void xAddCheckCondition(int32_t mscNumber, int32_t instanceNumber, int32_t conditionNumber);
void xMoveCheckCondition(int32_t conditionNumber, int32_t fromMsc, int32_t toMsc);
void xClearCheckConditions();
// Number of instances that share a condition (0 when not in the table).
int32_t xCheckConditionSize(int32_t mscNumber, int32_t conditionNumber);
// 1 when a condition was passed. *traceCounter is where the trace event of
// a passed condition goes; it advances with each one.
int xGenerateCheckCondition(MSCVerifState *state, int32_t *traceCounter);
void xTranslateCheckCondition(MSCVerifState *state, PtrList *states, PtrList *events);
void xFreeEnabledMscEvent(EnabledMscEvent **event);
