// SDL output: receiver and path search over signal routes and channels,
// delivery into input ports, delaying channels and channel output.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/pid.h"
#include "kernel/signal.h"

struct ChannelQueue;

// Number of channel nodes (each direction counts), set at numbering.
extern int32_t xChannelCount;

// Deepest path the search follows.
constexpr int xMaxPathDepth = 64;
// A path: element 0 the start node, the routes and channels passed, last the
// receiver's process or service node; its length is the index of the last.
using xPath = IdNode *[xMaxPathDepth + 2];

void xOutput(SignalRecord *signal, int32_t priority, IdNode **via);
PId xFindReceiver(IdNode *processNode, ProcessInstance *sender, SignalRecord *signal);
// xFindReceiver and xOutput in one: the output of the executing instance
// `sender` to the process `processNode`, with no via list.
void xOutputToProcess(SignalRecord *signal, int32_t priority, IdNode *processNode, ProcessInstance *sender);
// One output symbol of the generated code: the signal it outputs, the
// process it names (null for an output by path), and what it keeps of its
// outputs to that process. First the sender's process node and the
// symbol-table generation for which its path is known to hold no channel,
// so that the output goes straight to the receiver's port without the path
// being looked up; until filled, `start` is null. Then the slot where the
// receiver was found (0 until found) while no table had ever held two
// instances of its process, with xSeveralInstancesEpoch as it was then:
// while the epoch holds, the instance in that slot of the state copied
// last is the receiver if it is of the process. Then the receiver's
// remembered input for the signal, by the receiver's state (above 0): its
// input action, and for an input the symbol and function it restarts at.
// For an output by path, `start` and `generation` say instead that every
// end of its path is the environment, over a path whose one channel, if
// any, is `channel`: while that channel does not delay, such an output
// that nothing traces or records has no effect but the transition's
// progress.
struct xSiteInput {
    int32_t state;   // 0 in an empty entry
    int32_t generation;
    int32_t action;
    int32_t symbol;
    xTransitionFunc restartFunc;
};
constexpr int32_t xSiteInputCount = 8;
struct xOutputSite {
    xSignalIdNode *signal;
    IdNode *processNode;
    IdNode *start;
    int32_t generation;
    int32_t receiverSlot;
    int32_t severalEpoch;
    xChannelIdNode *channel;
    xSiteInput inputs[xSiteInputCount];
};
// The output of a site without TO by the executing instance `sender`, made
// with no signal record when the site says it has no effect but progress:
// true then, else false with nothing done.
bool xOutputToEnvironmentAt(ProcessInstance *sender, const xOutputSite *site);
// xOutput of a site's record without TO, which may fill the site.
void xOutputAt(SignalRecord *signal, int32_t priority, ProcessInstance *sender, xOutputSite *site);
// xOutputToProcess by way of the output symbol's site.
void xOutputToProcessAt(SignalRecord *signal, int32_t priority, IdNode *processNode, ProcessInstance *sender,
                        xOutputSite *site);
struct xInputMemo;
// The output of a plain signal from the environment to `receiver`, the
// instance of the current state it names, whose path the caller found: it
// exists, holds no delaying channel and enters by `entryChannel` (null when
// it has no channel). `input`, when not null, is the receiver's remembered
// input for the signal, and the receiver has nothing selected and no
// service. What xOutput does then, with neither looked up again; checked
// builds look both up and stop when they differ.
void xOutputFromEnvironment(SignalRecord *signal, int32_t priority, ProcessInstance *receiver,
                            xChannelIdNode *entryChannel, const xInputMemo *input);
int xFindPath(SignalRecord *signal, IdNode **via, IdNode **path, int32_t *length);
// Paths without a via list are remembered; call this after routes or
// channels change (building the symbol table does it too).
void xForgetPaths();
int xFindReceiverByPath(SignalRecord *signal, IdNode **via, IdNode **path, int32_t *length);
int32_t xCountInstances(IdNode *processNode, IdNode *partition, int32_t creationArg);
ProcessInstance *xFindInstance(IdNode *processNode, IdNode *partition, int32_t creationArg);
int ChannelOutput(IdNode *channel);
IdNode *xGetNextInPath(SignalRecord *signal, IdNode *channel);
void xAppendToChannelQueue(ChannelQueue **queue, SignalRecord *signal);
void xRemoveFromChannelQueue(ChannelQueue **queue, SignalRecord *signal);
