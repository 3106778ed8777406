// The fixed layouts in which the monitor shows instances, queues, timers,
// the examination scope and whole system states.
#pragma once
#include <cstdio>
#include <string>

#include "explore/state.h"
#include "kernel/instance.h"

// The name of a state of a process, procedure or service as the listings show
// it ("-" for a state without a node), and the text of a PId.
const char *xStateNameText(IdNode *owner, int32_t state);
std::string xPIdString(PId pid);

// The examination scope; nothing when show is 0.
void xPrintScope(int show);

// Process lists (List-Process, List-Ready-Queue): the header and the lines
// of one instance; the prefix starts the continuation lines only.
void xPrintProcessListHeader();
void xPrintInstanceListLine(ProcessInstance *instance, const char *prefix);
void xListAllInstances();

// The queue of a channel direction in the current state.
void xPrintChannelQueue(xChannelIdNode *channel);

// State-dump lines, appended to the ResultBuffer.
void xWriteInstanceLine(ProcessInstance *instance);
void xWriteFrameLine(ProcedureFrame *frame);
void xWriteServiceLine(ServiceInstance *service);
void xWriteChannelQueueLine(ChannelQueue *queue);
void xWriteExternalTimers();
void xWriteUserAreas();

// A whole state, one line per instance; to the file, or through the monitor
// output when the file is null.
void xPrintSystemState(SystemState *state, FILE *file);

// The scope instance's PIds and levels (Examine-PId).
void xPrintInstanceState();
