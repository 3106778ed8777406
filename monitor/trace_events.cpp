// Trace events of the current transition. Each recording operation builds
// its text in the ResultBuffer (emptying it) and keeps a copy in an event.
// Names and value texts are appended as data, never used as formats, and go
// straight to the ResultBuffer so that its cut bounds them.
#include "monitor/trace_events.h"

#include <cstdio>
#include <cstring>

#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/textbuf.h"
#include "kernel/writer.h"
#include "monitor/coverage.h"
#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/print.h"

// Events of the current transition in list order. Each entry is owned by the list and is released
// through xFreeTraceEvents, which also sets the list back to null.
TraceEvent **xTransitionEvents = nullptr;
// Indexed by event kind. The two zeros stand at 40 and 41, the same kinds that
// xSetInitialTraceFlags turns off, so the two places must be changed together.
unsigned char xTraceFlags[xTraceKindCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1,
};
// Recording stops while this is above zero; zero and negative values both record.
int32_t xTraceSuppression = 0;
// When nonzero, events keep their kind, reference, signal, value and channel but carry a null
// text, and put drops what it is given.
int32_t xTraceLabelsOnly = 0;

namespace {

// Created on first use and then reused, so the text returned by traceValueText lasts only until
// its next call.
TextBuffer xTraceValueBuffer = nullptr;

const char *const xTraceParamPrefix = "*     ";

// Null counts as empty. In labels-only mode nothing is appended, so callers need no test of their
// own unless making the text is costly.
void put(const char *text)
{
    if (xTraceLabelsOnly) return;
    xAppendToResult(text ? text : "");
}

// Tests the mode before put does, to avoid forming a PId text that would be dropped.
void putPId(PId pid)
{
    if (xTraceLabelsOnly) return;
    put(xWritePId(&pid));
}

// The format must take exactly one int. Fixed text and number together are cut at 31 characters.
void putNumber(const char *format, int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    put(text);
}

const char *nameOf(IdNode *node)
{
    return node && node->name ? node->name : "";
}

bool recording()
{
    return xTraceSuppression <= 0;
}

// For operations that check their own flag. Those that call only recording() make their event
// whatever the flag of its kind says.
bool on(int kind)
{
    return recording() && xTraceFlags[kind];
}

// Parameters of a signal in the trace layout, except for the pseudo signal
// of continuous signals and signals without parameter nodes.
void putParams(SignalRecord *signal)
{
    // xPrintSignalParams is called directly, not through put, so the labels-only test has to be
    // repeated here.
    if (xTraceLabelsOnly || !signal || !signal->signalNode->first || signal->signalNode == xContSignalNode) return;
    xPrintSignalParams(signal, xTraceParamPrefix);
}

// Takes the ResultBuffer as it stands, so the caller must have reset it and built the whole text
// before this call.
void record(int32_t kind, const char *reference, SignalRecord *signal, int32_t value,
            IdNode *channel)
{
    xAppendTraceEvent(kind, reference, ResultBuffer ? ResultBuffer : "", signal, value, channel);
}

// Start parameters of a created instance: inherited ones first. Returns the
// number written so far.
int writeStartParams(xPrsIdNode *process, SignalRecord *startUp, int written)
{
    // The count is carried through the recursion so that the heading is written once, before the
    // first value. With one inherited parameter a and own parameters b and c the text is "*
    // Parameter(s) : a, b, c" and the result 3. No newline is added; callers write it when the
    // result is above 0.
    if (!process) return written;
    written = writeStartParams(process->super, startUp, written);
    for (IdNode *child = process->first; child; child = child->suc) {
        if (child->kind != xFormalParEC) continue;
        auto *param = static_cast<xVarIdNode *>(child);
        put(written == 0 ? "*     Parameter(s) :" : ",");
        put(" ");
        put(xValueToText(xDataAt(startUp, param->offset), param->typeNode));
        written++;
    }
    return written;
}

// The reference text of the symbol where the instance's level restarts.
void recomputeSymbolRef(ProcessInstance *instance)
{
    // The innermost active level wins: a procedure in the active service, then the service itself,
    // then a procedure of the process, then the process. An executing instance takes precedence
    // over the one passed in.
    ProcessInstance *running = xExecutingInstance ? xExecutingInstance : instance;
    xSymbolRefFunc symbolRef = nullptr;
    int32_t symbol = 0;
    if (ServiceInstance *service = running->activeSrv) {
        if (ProcedureFrame *frame = service->activePrd) {
            symbolRef = frame->procedureNode->symbolRef;
            symbol = frame->restartSymbol;
        } else {
            symbolRef = service->serviceNode->symbolRef;
            symbol = service->restartSymbol;
        }
    } else if (ProcedureFrame *frame = running->activePrd) {
        symbolRef = frame->procedureNode->symbolRef;
        symbol = frame->restartSymbol;
    } else {
        symbolRef = running->processNode->symbolRef;
        symbol = running->restartSymbol;
    }
    int32_t kind = 0;
    // A level without a reference function, or one that returns null, gives an empty reference.
    // Only the pointer is kept here; events make their own copy.
    const char *text = symbolRef ? symbolRef(symbol, &kind) : "";
    xCurrentSymbolRef = text ? text : "";
}

// The value is written to a buffer of its own, so the text survives a later reset of the
// ResultBuffer.
const char *traceValueText(void *value, SortTypeInfo *typeInfo)
{
    if (!xTraceValueBuffer) xTraceValueBuffer = xTextBufferNew(2000);
    xTextBufferClear(xTraceValueBuffer);
    xAppendValueText(xTraceValueBuffer, value, typeInfo);
    xTextBufferTerminate(xTraceValueBuffer);
    return xTextBufferText(xTraceValueBuffer);
}

// The text and reference are the event's own copies, and its share of the signal is given back.
// The signal field is a plain pointer to the same record and must not be released a second time.
void freeEvent(TraceEvent *event)
{
    xFreeString(&event->text);
    xFreeString(&event->reference);
    xReleaseSignal(&event->signalShare);
    xFreeBlockOf(&event, sizeof(TraceEvent));
}

// Out of line: most steps record nothing, and the empty case stays a test.
[[gnu::noinline]] void freeEvents(TraceEvent ***list)
{
    int n = xListLength(xAsList(list)[0]);
    // The events go first, because the list holds the only pointers to them used here.
    for (int i = 0; i < n; i++) freeEvent((*list)[i]);
    xListFree(xAsList(list));
    *list = nullptr;
}

}  // namespace

void xSetInitialTraceFlags()
{
    for (int k = 0; k < xTraceKindCount; k++) xTraceFlags[k] = 1;
    xTraceFlags[40] = 0;
    xTraceFlags[41] = 0;
}

// Copies both strings, so callers may pass text that changes afterwards, such as the ResultBuffer
// or the current symbol reference.
void xAddTraceEvent(int32_t kind, const char *reference, const char *text, SignalRecord *signal,
                    int32_t value, IdNode *channel, int32_t index)
{
    auto *event = static_cast<TraceEvent *>(xAllocBlock(sizeof(TraceEvent)));
    event->kind = kind;
    event->reference = xDupString(reference);
    event->text = xTraceLabelsOnly ? nullptr : xDupString(text ? text : "");
    // Both signal fields are assigned only when a signal is given, yet xWriteLtsLabels tests
    // signalShare for null, so the block has to arrive zeroed.
    if (signal) {
        event->signalShare = xShareSignal(signal);
        // For a signal to the environment, signal stays null while signalShare still holds the
        // record. Code that needs the signal in either case must read signalShare.
        event->signal = xEqPId(signal->receiver, xEnvPId) ? nullptr : signal;
    }
    event->value = value;
    event->channel = channel;
    PtrList *list = xAsList(&xTransitionEvents);
    // Inserts only at an existing position: with three events, index 2 inserts before the last
    // one, while 3 or -1 appends.
    if (index >= 0 && index < xListLength(*list))
        xListInsertAt(list, event, index);
    else
        xListAppend(list, event);
}

void xAppendTraceEvent(int32_t kind, const char *reference, const char *text,
                       SignalRecord *signal, int32_t value, IdNode *channel)
{
    xAddTraceEvent(kind, reference, text, signal, value, channel, -1);
}

// A null list is left alone, so calling this twice on the same list is harmless.
void xFreeTraceEvents(TraceEvent ***list)
{
    if (*list) freeEvents(list);
}

// The sender decides the kind before the signal does: from the environment 2, otherwise a timer
// 19, otherwise 0. Signals with a null sender are not recorded. Kinds 2 and 19 refer to the
// signal's own node, kind 0 to the symbol being executed.
void xTraceOutputTraced(SignalRecord *signal, IdNode *entryChannel)
{
    if (!recording() || xIsNullPId(signal->sender)) return;
    bool fromEnv = signal->sender == xEnvPId;
    bool timer = signal->signalNode->kind == xTimerEC;
    if (fromEnv ? !xTraceFlags[2] : timer ? !xTraceFlags[19] : !xTraceFlags[0]) return;
    // Must choose the same kind and reference as the three branches below, so that both modes
    // record matching events.
    if (xTraceLabelsOnly) {
        // The qualified names cost more than the rest of the step.
        record(fromEnv ? 2 : timer ? 19 : 0, fromEnv || timer ? signal->signalNode->refText : xCurrentSymbolRef, signal,
               0, entryChannel);
        return;
    }
    xResetResult();
    if (fromEnv) {
        put("*** OUTPUT from ENV.\n*     Signal   : ");
        put(xIdNodeText(signal->signalNode));
        put("\n*     Receiver : ");
        putPId(signal->receiver);
        put("\n");
        putParams(signal);
        record(2, signal->signalNode->refText, signal, 0, entryChannel);
    } else if (timer) {
        put("*** TIMER signal sent\n*   Timer    : ");
        put(xIdNodeText(signal->signalNode));
        put("\n*   Receiver : ");
        putPId(signal->receiver);
        put("\n");
        putParams(signal);
        record(19, signal->signalNode->refText, signal, 0, entryChannel);
    } else {
        put("*   OUTPUT of ");
        put(xIdNodeText(signal->signalNode));
        put(". Receiver: ");
        putPId(signal->receiver);
        put("\n");
        putParams(signal);
        record(0, xCurrentSymbolRef, signal, 0, entryChannel);
    }
}

// The channel appears only in the text; the event's channel field and reference stay null.
void xTraceChannelOutput(IdNode *channel, SignalRecord *signal)
{
    if (!recording()) return;
    xResetResult();
    put("*** CHANNEL OUTPUT\n*   Channel  : ");
    put(nameOf(channel));
    put("\n*   Signal   : ");
    put(nameOf(signal->signalNode));
    put("\n*   Sender   : ");
    putPId(signal->sender);
    put("\n*   Receiver : ");
    putPId(signal->receiver);
    put("\n");
    putParams(signal);
    record(1, nullptr, signal, 0, nullptr);
}

void xTraceImmediateNull(SignalRecord *signal)
{
    if (!recording()) return;
    xResetResult();
    put("*     The signal caused an immediate null transition\n");
    record(3, xCurrentSymbolRef, signal, 0, nullptr);
}

// Same text as xTraceImmediateNull, but the separate kind 20 matters: xWriteLtsLabels writes a
// label for it and none for kind 3.
void xTraceImmediateNullTimer(SignalRecord *signal)
{
    if (!recording()) return;
    xResetResult();
    put("*     The signal caused an immediate null transition\n");
    record(20, xCurrentSymbolRef, signal, 0, nullptr);
}

void xTraceSignalReceived(SignalRecord *signal, IdNode *channel)
{
    if (!recording()) return;
    xResetResult();
    put("*     Signal ");
    put(nameOf(signal->signalNode));
    put(" received by ");
    putPId(signal->receiver);
    put("\n");
    // Reception by the environment is a kind of its own, 6, which xWriteLtsLabels turns into an
    // output label. Only this kind keeps the channel; for kind 4 it is dropped.
    if (xEqPId(signal->receiver, xEnvPId))
        record(6, nullptr, signal, 0, channel);
    else
        record(4, nullptr, signal, 0, nullptr);
}

void xTraceSignalIntoChannel(IdNode *channel, SignalRecord *signal)
{
    if (!recording()) return;
    xResetResult();
    put("*     Signal ");
    put(nameOf(signal->signalNode));
    put(" received by ");
    put(nameOf(channel));
    put("\n");
    record(5, nullptr, signal, 0, nullptr);
}

// The event carries the new instance's PId as its value and no signal, so the start-up signal is
// not shared.
void xTraceCreate(SignalRecord *startUpSignal)
{
    if (!recording()) return;
    PId pid = startUpSignal->receiver;
    xResetResult();
    put("*   CREATE ");
    putPId(pid);
    put("\n");
    ProcessInstance *created = xInstanceOf(pid);
    // If no instance is found for the PId, the line is recorded without parameters.
    if (created && writeStartParams(created->processNode, startUpSignal, 0) > 0) put("\n");
    record(13, xCurrentSymbolRef, nullptr, pid, nullptr);
}

void xTraceCreateFailed(IdNode *processNode)
{
    if (!recording()) return;
    xResetResult();
    put("*     Attempt to CREATE ");
    put(nameOf(processNode));
    put(" was unsuccessful\n");
    record(14, nullptr, nullptr, 0, nullptr);
}

void xTraceSet(TimeValue time, SignalRecord *timer)
{
    if (!recording()) return;
    xResetResult();
    put("*   SET on timer ");
    put(nameOf(timer->signalNode));
    put(" at ");
    // The time text is made only when it will be used, since put would drop it in labels-only
    // mode.
    if (!xTraceLabelsOnly) put(xValueToText(&time, &xTimeSortNode));
    put("\n");
    putParams(timer);
    // Only reports the replacement; the time is not changed here. A SET to 5 when Now is 8 adds
    // this line, a SET to 8 does not.
    if (xTimeLess(time, xNow())) put("*     Time value given in SET less than Now. Replaced by Now\n");
    record(15, xCurrentSymbolRef, timer, 0, nullptr);
}

// Values 0 to 2 give kind 18 and depend on its flag; 3 and 4 give kind 16 with the same wording as
// 0 and 1 and no flag test. Other values are ignored. For 2 the timer is not read and may be null.
void xTraceReset(int32_t how, SignalRecord *timer)
{
    if (how < 0 || how > 4 || !recording()) return;
    if (how <= 2 && !xTraceFlags[18]) return;
    xResetResult();
    if (how == 0 || how == 3) {
        put("*     Timer of type ");
        put(nameOf(timer->signalNode));
        put(" removed\n");
    } else if (how == 1 || how == 4) {
        put("*     Timer signal of type ");
        put(nameOf(timer->signalNode));
        put(" removed\n");
    } else {
        put("*     No timer removed\n");
    }
    record(how <= 2 ? 18 : 16, nullptr, timer, 0, nullptr);
}

void xTraceNextstate(const char *stateName)
{
    if (!recording()) return;
    xResetResult();
    put("*** NEXTSTATE  ");
    put(stateName);
    put("\n");
    // Refers to the previous symbol, unlike the other operations, which use the current one or
    // none.
    record(21, xPreviousSymbolRef, nullptr, 0, nullptr);
}

void xTraceNullTransition(ProcessInstance *, SignalRecord *signal)
{
    if (!recording()) return;
    xResetResult();
    put("*     Null transition : ");
    put(nameOf(signal->signalNode));
    put("\n");
    putParams(signal);
    record(22, nullptr, signal, 0, nullptr);
}

// The flag is tested before the value is converted, so a switched-off kind costs little. Without
// type information the line holds the assignment text alone.
void xTraceAssign(const char *assignmentText, void *value, SortTypeInfo *typeInfo)
{
    if (!on(8)) return;
    // The value text may use the ResultBuffer; it is made before the line.
    const char *valueText = typeInfo ? traceValueText(value, typeInfo) : "";
    xResetResult();
    put("*   ASSIGN  ");
    put(assignmentText);
    put(valueText);
    put("\n");
    record(8, xCurrentSymbolRef, nullptr, 0, nullptr);
}

void xTraceDecision(void *value, SortTypeInfo *typeInfo)
{
    if (!on(9)) return;
    const char *valueText = traceValueText(value, typeInfo);
    xResetResult();
    put("*   DECISION  Value: ");
    put(valueText);
    put("\n");
    record(9, xCurrentSymbolRef, nullptr, 0, nullptr);
}

// Kinds are tried in order: 27 for a resumed transition whatever its signal, 24 for a continuous
// signal, 25 for a start-up signal, and 26 for the rest, including no signal at all.
void xTraceTransitionStartTraced(ProcessInstance *instance, bool resumed)
{
    if (!recording()) return;
    // Done before the flag test, because later events of the transition use this reference even if
    // the start itself is not recorded.
    recomputeSymbolRef(instance);
    SignalRecord *signal = instance->signal;
    int32_t kind = resumed                                               ? 27
                   : signal && signal->signalNode == xContSignalNode     ? 24
                   : signal && signal->signalNode->kind == xStartUpSignalEC ? 25
                                                                         : 26;
    if (!xTraceFlags[kind]) return;
    xResetResult();
    put(kind == 27 ? "*** Transition CONTINUE\n" : "*** Transition START\n");
    xPrintInstanceHeader(instance, xTraceParamPrefix);
    // A start-up signal's values are laid out by the formal parameters of the process, so they are
    // not printed through putParams.
    if (kind == 25) {
        if (writeStartParams(instance->processNode, signal, 0) > 0) put("\n");
    } else if (kind != 24) {
        putParams(signal);
    }
    record(kind, xCurrentSymbolRef, signal, 0, nullptr);
}

void xTraceSpontaneous(ProcessInstance *instance, xStateIdNode *stateNode, int32_t index)
{
    // Counted before the tracing test, so coverage does not depend on suppression or flags.
    xCountSpontaneous(stateNode, index);
    if (!on(28)) return;
    recomputeSymbolRef(instance);
    xResetResult();
    // The index also runs over the signal set, so its length is taken off: with a length of 5,
    // index 6 is shown as transition 1.
    putNumber("*** Spontaneous transition %d\n", index - xOwnerSignalSetLength(stateNode->parent));
    xPrintInstanceHeader(instance, xTraceParamPrefix);
    record(28, xCurrentSymbolRef, nullptr, 0, nullptr);
}

// Appends one label for each event of kind 2, 6, 19 or 20 that has a signal, with nothing between
// labels. The ResultBuffer is not reset here, so earlier content stays in front.
void xWriteLtsLabels(TraceEvent **list)
{
    // The labels are the text wanted here, whatever the events carry.
    int32_t labelsOnly = xTraceLabelsOnly;
    // put would discard the labels while the mode is on. The saved value is restored at the end,
    // so an early return added in between would leave the mode off.
    xTraceLabelsOnly = 0;
    int n = xListLength(xAsList(&list)[0]);
    bool wrote = false;
    for (int i = 0; i < n; i++) {
        TraceEvent *event = list[i];
        // Reads signalShare because signal is null for signals to the environment, which would
        // lose the kind 6 labels.
        SignalRecord *signal = event->signalShare;
        if (!signal) continue;
        switch (event->kind) {
        case 2: {
            put("i(");
            put(nameOf(signal->signalNode));
            xPrintSignalParams(signal, "\1");
            put(",\"");
            // The quoted part is the reference of the reception, and only if that is the very next
            // event. Otherwise the quotes stay empty.
            TraceEvent *next = i + 1 < n ? list[i + 1] : nullptr;
            if (next && next->kind == 4 && next->reference) put(next->reference);
            put("\")");
            wrote = true;
            break;
        }
        case 6: {
            put("o(");
            put(nameOf(signal->signalNode));
            xPrintSignalParams(signal, "\1");
            put(",\"");
            // The mirror case looks back: an output event with reference R directly before this
            // one gives, for a signal S and leaving parameters aside, o(S,"R").
            TraceEvent *previous = i > 0 ? list[i - 1] : nullptr;
            if (previous && previous->kind == 0 && previous->reference) put(previous->reference);
            put("\")");
            wrote = true;
            break;
        }
        case 19:
        case 20:
            put("t(");
            put(nameOf(signal->signalNode));
            xPrintSignalParams(signal, "\1");
            put(")");
            wrote = true;
            break;
        default:
            break;
        }
    }
    // A list that yields no label still gets one, so the result is not left empty.
    if (!wrote) put("x");
    xTraceLabelsOnly = labelsOnly;
}
