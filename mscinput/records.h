// The loaded MSC: its records (kernel/msc_records.h), the module tables and
// counters of a load, and how a load is released.
#pragma once
#include <cstdint>

#include "kernel/msc_records.h"

extern MSCDiagram *xLoadedMsc;
extern PtrList xMscInstanceTable;
extern int32_t xMSCEnvInstanceIndex;   // global index of the env instance

// Counters of a load: MSC numbers from 1, event sequence numbers from 10,
// message numbers from 1.
extern int32_t xMSCNumberCounter;
extern int32_t xMSCSequenceCounter;
extern int32_t xMSCMessageCounter;
extern int32_t xMSCParUsed;
extern int32_t xMSCInlineUsed;
extern int32_t xMSCHmscUsed;

// Printed names of event kinds and operator kinds.
const char *xMSCEventKindName(int32_t kind);
const char *xMSCOperatorKindName(int32_t kind);

// New zero-filled records (texts copied).
MSCDiagram *xMSCNewDiagram(int32_t kind, const char *name, const char *fileName);
MSCInstance *xMSCNewInstance(MSCDiagram *diagram, int32_t number, const char *name);
MSCEvent *xMSCNewEvent(MSCInstance *instance, int32_t kind);
MSCOperatorNode *xMSCNewOperatorNode(int32_t kind, MSCOperatorNode *left, MSCOperatorNode *right);

void xMSCResetLoadCounters();
void xMSCReleaseDiagram(MSCDiagram **diagram);
void xMSCReleaseOperatorTree(MSCOperatorNode **node);
void xMSCRelease();
