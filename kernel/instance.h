// Process instance header: the fields every instance record starts with; the
// process's variables follow at the offsets of their variable nodes.
#pragma once
#include <cstdint>
#include "kernel/idnode.h"

struct ProcedureFrame;
struct ServiceInstance;
struct SignalRecord;

using PId = int32_t;
constexpr PId xNullPId = 0;
constexpr PId xStoppedPId = -1;
constexpr PId xEnvPId = -2;
constexpr PId xUndefinedPId = -3;

struct ProcessInstance {
    int32_t restartSymbol;
    ProcedureFrame *activePrd;
    xTransitionFunc restartFunc;
    ServiceInstance *activeSrv;
    ServiceInstance *serviceList;
    PId self;
    xPrsIdNode *processNode;
    int32_t state;
    SignalRecord *selectedSignal;
    SignalRecord *portNext;         // input port head: next, previous
    SignalRecord *portPrev;
    PId parent;
    PId offspring;
    int32_t creationArg;
    IdNode *awaitedReply;
    SignalRecord *heldSignal;
    PId sender;
    int32_t inTransition;
    int32_t shareCount;
    int32_t mscInstanceCache;
};
