// Stand-ins for what the state store gives the kernel (and the model) below
// it; only the link is tested, so each does nothing.
#include "kernel/dynmem_upcalls.h"
#include "kernel/state_upcalls.h"

SystemState *xCurrentSystemState = nullptr;
void xTouchSystemState(SystemState *, int32_t, int32_t, int32_t) {}
void xReleaseChannelQueue(ChannelQueue **) {}
int xPIdListLength(const PId *) { return 0; }
int xInstanceCount(SystemState *) { return 0; }
int32_t xInsertInstance(ProcessInstance *, SignalRecord *) { return 0; }
void xCopyValue(void *, void *, IdNode *) {}
void xReleaseValue(void *, IdNode *) {}
int xEqValue(void *, void *, IdNode *) { return 0; }

void UserMalloc(void *) {}
void UserMalloc2(void *, IdNode *) {}
int xUserFreeKeepsArea(void *) { return 0; }
