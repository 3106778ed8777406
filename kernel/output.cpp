#include "kernel/output.h"

#include "explore/state.h"

int32_t xChannelCount = 0;

void xOutput(SignalRecord *signal, int32_t, IdNode **) { xReleaseSignal(&signal); }
PId xFindReceiver(IdNode *, ProcessInstance *, SignalRecord *) { return xNullPId; }
int xFindPath(SignalRecord *, IdNode **, IdNode **, int32_t *length) { *length = 0; return 1; }
int xFindReceiverByPath(SignalRecord *, IdNode **, IdNode **, int32_t *length) { *length = 0; return 0; }
int32_t xCountInstances(IdNode *, IdNode *, int32_t) { return 0; }
ProcessInstance *xFindInstance(IdNode *, IdNode *, int32_t) { return nullptr; }
int ChannelOutput(IdNode *) { return 0; }
IdNode *xGetNextInPath(SignalRecord *, IdNode *) { return nullptr; }
void xAppendToChannelQueue(ChannelQueue **, SignalRecord *) {}
void xRemoveFromChannelQueue(ChannelQueue **, SignalRecord *) {}
