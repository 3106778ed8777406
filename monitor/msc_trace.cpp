// The MSC trace writers. Each line is built in one buffer and appended as an
// own copy to MscTraceLines.
#include "monitor/msc_trace.h"

#include <cstdio>
#include <charconv>
#include <cstring>

#include "kernel/lists.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/sorts.h"
#include "kernel/textbuf.h"
#include "kernel/writer.h"
#include "monitor/names.h"
#include "explore/upcalls.h"

// Turns run events such as outputs, inputs, timers, creates and tasks into lines of MSC text.
// Every writer calls begin to clear one shared buffer, adds its pieces, and closes with finish, or
// with end when a comment is still open; lines therefore can't be nested. Numbers from two
// counters are stored in the signal and instance records, so an input line shows the number of its
// output. Conditions, tasks and decisions also depend on the run mode, the suppression count and
// their own option, which their writers test before begin.
char **MscTraceLines = nullptr;
int32_t xMscTraceSuppression = 0;
int32_t xMscSignalCounter = 0;
int32_t xMscInstanceCounter = 0;
int32_t xMscTraceStates = 1;
int32_t xMscTraceActions = 0;

namespace {

int32_t traceChannels = 0;
// Made by the first begin and reused for each line, so no piece may be added before begin has run.
TextBuffer line = nullptr;

// The next number of a counter; "above 0" marks a number given.
int32_t nextNumber(int32_t *counter)
{
    *counter = *counter == INT32_MAX ? 1 : *counter + 1;
    // After INT32_MAX the count restarts at 1, because 0 would read as "no number given" in
    // xMscOutput.
    return *counter;
}

void begin()
{
    if (!line) line = xTextBufferNew(100);
    xTextBufferClear(line);
}

void add(const char *text) { xTextBufferAppend(line, text, (uint32_t)strlen(text)); }

// Numbers without the formatted-output machinery: every transition of an
// interactive run or a tree search writes several.
void addInt(int32_t number)
{
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // length comes from the end pointer.
    char text[16];
    auto r = std::to_chars(text, text + sizeof text, number);
    xTextBufferAppend(line, text, static_cast<uint32_t>(r.ptr - text));
}

void addNumber(const char *format, const char *name, int32_t number)
{
    // The "format" is plain text, not a printf pattern: " : out ", "Go" and 7 give " : out Go,7".
    add(format);
    add(name);
    add(",");
    addInt(number);
}

void addInstance(PId pid)
{
    // Zero and negative ids never reach xInstanceOf. A process Game with number 3 gives "Game_3",
    // so xMscInstanceHead must have numbered the instance first.
    ProcessInstance *instance = pid > 0 ? xInstanceOf(pid) : nullptr;
    if (pid == xEnvPId) {
        add("env_0");
    } else if (!instance) {
        add("XNOTDEF");
    } else {
        add(instance->processNode->name);
        add("_");
        addInt(instance->mscNumber);
    }
}

void finish()
{
    xTextBufferTerminate(line);
    xListAppend(xAsList(&MscTraceLines), xDupString(xTextBufferText(line)));
}

void addValue(void *value, SortTypeInfo *type) { xAppendValueText(line, value, type); }

void addParamList(SignalRecord *signal)
{
    IdNode *node = signal->signalNode;
    add("(");
    for (IdNode *p = node->first; p; p = p->suc) {
        auto *par = static_cast<xVarIdNode *>(p);
        if (p != node->first) add(", ");
        // Each formal parameter carries the offset of its value inside the signal record, so the
        // node list and the record must belong together.
        addValue(xDataAt(signal, par->offset), par->typeInfo);
    }
    add(")");
}

void addParams(SignalRecord *signal)
{
    // A signal without parameters gets no empty parentheses.
    if (signal->signalNode->first) addParamList(signal);
}

void addParComment(SignalRecord *signal)
{
    if (!signal->signalNode->first) return;
    // Timer parameters go inside the trailing comment, so the caller must already have opened it;
    // values 3 and 4 give " #KRVMSCPAR(3, 4)".
    add(" #KRVMSCPAR");
    addParamList(signal);
}

void addRef()
{
    add(" ");
    add(xCurrentSymbolRef ? xCurrentSymbolRef : "");
}

void end()
{
    add(" */\n");
    finish();
}

void addName(PId pid, SignalRecord *signal = nullptr)
{
    // Only the environment is shown under a channel's name, and only with channel tracing on. A
    // signal that has no channel falls back to "env_0".
    if (traceChannels && pid == xEnvPId && signal && signal->channel)
        add(signal->channel->name);
    else
        addInstance(pid);
}

bool isTimer(SignalRecord *signal) { return signal->signalNode->kind == xTimerEC; }

// "in" of a signal, up to and with " from " and the sender.
void addIn(PId receiver, SignalRecord *signal, bool channelName)
{
    if (channelName)
        addName(receiver, signal);
    else
        addInstance(receiver);
    addNumber(" : in ", signal->signalNode->name, signal->mscNumber);
    addParams(signal);
    add(" from ");
}

// The sender's name; the receiver's own when the sender has stopped.
void addSenderOf(SignalRecord *signal)
{
    addName(signal->sender == xStoppedPId ? signal->receiver : signal->sender, signal);
}

void addTimeout(PId receiver, SignalRecord *timer)
{
    addInstance(receiver);
    addNumber(" : timeout ", timer->signalNode->name, timer->mscNumber);
}

// The innermost state of an instance and the comment that places it.
void addCondition(ProcessInstance *instance)
{
    ServiceInstance *service = instance->activeSrv;
    // Within a service, only the service's own procedure frame counts; the instance's frame is
    // used when no service is active. The state is then taken from the frame, else the service,
    // else the process.
    ProcedureFrame *frame = service ? service->activePrd : instance->activePrd;
    xStateIdNode *state = nullptr;
    if (frame)
        state = xStateNodeOf(frame->procedureNode, frame->state);
    else if (service)
        state = xStateNodeOf(service->serviceNode, service->state);
    else
        state = xStateNodeOf(instance->processNode, instance->state);
    // A state that has no node is written as "-", which keeps the condition line complete.
    add(state ? state->name : "-");
    if (frame) {
        add(" comment 'in procedure ");
        add(frame->procedureNode->name);
        add("'");
    } else if (service) {
        add(" comment 'in service ");
        add(service->serviceNode->name);
        add("'");
    }
}

bool actionsOn()
{
    // A suppression count above 0 silences tasks and decisions even when the option is on.
    return xRunMode == 0 && xMscTraceSuppression <= 0 && xMscTraceActions == 1;
}

// Every "'" doubled, in place.
void quoteText(TextBuffer buffer)
{
    uint32_t n = xTextBufferLength(buffer), quotes = 0;
    for (uint32_t i = 0; i < n; i++)
        if (xTextBufferText(buffer)[i] == '\'') quotes++;
    if (!quotes) return;
    xTextBufferReserve(buffer, n + quotes + 1);
    // Fetched only after the reserve, since growing the buffer may move its text.
    char *text = xTextBufferText(buffer);
    // Copying from the end backwards never overwrites a character still to be read. For a'b, n is
    // 3 and quotes is 1: b moves to index 3, the quote fills 2 and 1, and a stays at 0, giving
    // a''b with length 4.
    for (uint32_t from = n, to = n + quotes; from > 0;) {
        char c = text[--from];
        text[--to] = c;
        if (c == '\'') text[--to] = c;
    }
    (*buffer)->length = n + quotes;
}

// The value text, quoted, or null when it is longer than 50 characters.
TextBuffer valueText(void *value, SortTypeInfo *type)
{
    TextBuffer text = xTextBufferNew(60);
    xAppendValueText(text, value, type);
    // The limit applies before quoting, so a text of 50 characters with quotes in it may come out
    // longer. The caller frees the buffer it gets.
    if (xTextBufferLength(text) > 50) {
        xTextBufferFree(&text);
        return nullptr;
    }
    quoteText(text);
    xTextBufferTerminate(text);
    return text;
}


// Actual parameters of a create: inherited formal parameters first.
void addCreateParams(xPrsIdNode *process, SignalRecord *startUp, bool *any)
{
    // The recursion shares one "any" flag, so the first parameter found at any level of
    // inheritance opens the parenthesis and later ones add commas. The caller closes it only when
    // the flag is set.
    if (process->super) addCreateParams(process->super, startUp, any);
    for (IdNode *p = process->first; p; p = p->suc) {
        if (p->kind != xFormalParEC) continue;
        auto *par = static_cast<xVarIdNode *>(p);
        add(*any ? ", " : " (");
        *any = true;
        addValue(xDataAt(startUp, par->offset), par->typeInfo);
    }
}

void traceAllInstanceHeads(IdNode *node)
{
    // Two passes: the processes directly under this node get their heads before anything nested
    // deeper, which fixes the order of their numbers.
    for (IdNode *c = node->first; c; c = c->suc)
        if (c->kind == xProcessEC)
            for (ProcessInstance *i = xFirstInstance(c); i; i = xNextInstance(i))
                xMscInstanceHead(i->self, nullptr);
    for (IdNode *c = node->first; c; c = c->suc)
        traceAllInstanceHeads(c);
}

}  // namespace

void xSetMscTraceChannels(int32_t on) { traceChannels = on; }
int32_t xGetMscTraceChannels() { return traceChannels; }
int32_t xDefaultMscTraceChannels() { return 0; }

const char *xMscInstanceName(PId pid)
{
    // Names built here share one buffer, so a result lasts only until the next such call; text
    // beyond 159 characters is cut.
    static char text[160];
    if (pid == xEnvPId) return "env_0";
    ProcessInstance *instance = pid > 0 ? xInstanceOf(pid) : nullptr;
    if (!instance) return "XNOTDEF";
    snprintf(text, sizeof text, "%s_%d", instance->processNode->name, instance->mscNumber);
    return text;
}

char **xMscTraceStart()
{
    // The writers append only to the global list, so the head is built there. The list then goes
    // to the caller and the global is left null, so the next line starts a new list.
    MscTraceLines = nullptr;
    begin();
    add("msc ");
    add(xSystemNode ? xSystemNode->name : "");
    add("Trace; /* #KRVMSCTRACE(2.0) */\n");
    finish();
    begin();
    add(xToolKind == 25000 ? "text 'Validator trace\ngenerated by\nVUZ Irurizove';\n"
                           : "text 'Trace generated by\nTethergate';\n");
    finish();
    xMscInstanceHead(xEnvPId, nullptr);
    if (xSystemNode) traceAllInstanceHeads(xSystemNode);
    char **lines = MscTraceLines;
    MscTraceLines = nullptr;
    return lines;
}

void xMscInstanceHead(PId pid, SignalRecord *startUpSignal)
{
    if (pid == xEnvPId) {
        // With channel tracing, each channel of the environment gets a head of its own in place of
        // "env_0". When there are no routes, no environment head is written at all.
        if (traceChannels && xEnvProcessNode->toRoutes) {
            for (int i = 0; xEnvProcessNode->toRoutes[i]; i++) {
                if (xEnvProcessNode->toRoutes[i]->kind != xChannelEC) continue;
                begin();
                add(xEnvProcessNode->toRoutes[i]->name);
                add(" : instancehead;\n");
                finish();
            }
        } else if (!traceChannels) {
            begin();
            add("env_0 : instancehead;\n");
            finish();
        }
        return;
    }
    ProcessInstance *instance = xInstanceOf(pid);
    if (!instance) return;
    // Numbered before the first addInstance, which builds the name from it. A second head for the
    // same instance gives it a new number and so a new name in later lines.
    instance->mscNumber = nextNumber(&xMscInstanceCounter);
    xPrsIdNode *process = instance->processNode;
    begin();
    addInstance(pid);
    if (xNameNeedsQualifier(process)) {
        add(" : instancehead Process ");
        xQualifierText(line, process, instance->creationArg);
        add(" ");
        add(process->name);
        add(";");
    } else {
        add(" : instancehead ");
        add(process->name);
        add(";");
    }
    if (startUpSignal) add(" /* #KRVSTATUS(DYNAMIC) */");
    add("\n");
    finish();
    // Instances that exist from the start, or whose start-up signal has no sender, get a head but
    // no create line.
    if (startUpSignal && startUpSignal->sender != xNullPId) {
        begin();
        addInstance(startUpSignal->sender);
        add(" : create ");
        addInstance(pid);
        bool any = false;
        addCreateParams(process, startUpSignal, &any);
        if (any) add(")");
        add("; /*");
        addRef();
        end();
    }
}

void xMscCreateFailed(IdNode *processNode, PId creator)
{
    begin();
    addInstance(creator);
    add(" : action 'Create ");
    add(processNode->name);
    add(" failed'; /*");
    addRef();
    end();
}

void xMscOutput(SignalRecord *signal, int receiverFound)
{
    // A number above 0 means this record already has its output line, so a second call writes
    // nothing. A record to be traced anew must have its number cleared.
    if (signal->sender == xNullPId || signal->mscNumber > 0) return;
    signal->mscNumber = nextNumber(&xMscSignalCounter);
    // A receiver that was found but has since stopped counts as lost too.
    bool lost = receiverFound <= 0 || signal->receiver == xStoppedPId;
    begin();
    addName(signal->sender, signal);
    addNumber(" : out ", signal->signalNode->name, signal->mscNumber);
    addParams(signal);
    add(" to ");
    // A lost signal has no receiver to point at, so the line leads from the sender back to the
    // sender.
    addName(lost ? signal->sender : signal->receiver, signal);
    add("; /*");
    if (lost) add(" #KRVSTATUS(LOST)");
    // What the environment sends comes from no symbol: the reference left
    // by the last step would name an unrelated one.
    if (xCurrentSymbolRef && signal->sender != xEnvPId) addRef();
    end();
}

void xMscInput(SignalRecord *signal)
{
    begin();
    // A timer has no sending instance, so it becomes a timeout line on the receiver with its
    // parameters in the comment.
    if (isTimer(signal)) {
        addTimeout(signal->receiver, signal);
        add("; /*");
        addParComment(signal);
        end();
        return;
    }
    addIn(signal->receiver, signal, true);
    addName(signal->sender, signal);
    add(";\n");
    finish();
}

void xMscLostInput(SignalRecord *signal)
{
    begin();
    // The receiver is written by its instance name even with channel tracing on; the sender may
    // still appear as a channel.
    addIn(signal->receiver, signal, false);
    addName(signal->sender, signal);
    add("; /* #KRVSTATUS(LOST) */\n");
    finish();
}

void xMscLostTimeout(SignalRecord *timer)
{
    begin();
    addTimeout(timer->receiver, timer);
    add("; /* #KRVSTATUS(LOST)");
    addParComment(timer);
    end();
}

void xMscConsumeInput(ProcessInstance *instance)
{
    ServiceInstance *service = instance->activeSrv;
    ProcedureFrame *frame = service ? service->activePrd : instance->activePrd;
    IdNode *awaited = service ? service->awaitedReply : instance->awaitedReply;
    // A procedure frame in state 0 consumes without a line unless the service, or without one the
    // instance, awaits a reply.
    if (frame && frame->state == 0 && !awaited) return;
    SignalRecord *signal = instance->signal;
    if (!signal) return;
    IdNode *node = signal->signalNode;
    // These inputs are left out: for a start-up signal, the create line written with the instance
    // head already shows the event.
    if (node->kind == xStartUpSignalEC || node == xContSignalNode || node == xNoneSignalNode) return;
    begin();
    if (node->kind == xSignalEC || node->kind == xRPCSignalEC) {
        addIn(instance->self, signal, false);
        addSenderOf(signal);
        add("; /*");
        addRef();
        end();
    } else if (node->kind == xTimerEC) {
        addTimeout(instance->self, signal);
        add("; /*");
        addParComment(signal);
        addRef();
        end();
    }
}

void xMscSet(TimeValue time, SignalRecord *timer)
{
    // Timers draw from the same counter as signals, so one number never stands for both until the
    // counter wraps. Timeout and reset lines repeat the number stored here.
    timer->mscNumber = nextNumber(&xMscSignalCounter);
    begin();
    addInstance(timer->receiver);
    addNumber(" : set ", timer->signalNode->name, timer->mscNumber);
    add(" (");
    // The line shows a duration, not the point in time: set to 15 when the clock is at 10, it
    // reads 5.
    TimeValue duration = xTimeAdd(time, xTimeNegate(xNow()));
    addValue(&duration, &xDurationTypeInfo);
    add("); /*");
    addParComment(timer);
    addRef();
    end();
}

void xMscReset(SignalRecord *timer, int32_t how)
{
    begin();
    addInstance(timer->receiver);
    addNumber(" : reset ", timer->signalNode->name, timer->mscNumber);
    add("; /*");
    // Only the value 2 adds the mark; any other value of "how" is written as an ordinary reset.
    if (how == 2) add(" #KRVSTATUS(IMPLICIT_RESET)");
    addParComment(timer);
    addRef();
    end();
}

void xMscCondition(ProcessInstance *instance)
{
    if (xRunMode != 0 || xMscTraceSuppression > 0 || xMscTraceStates != 1) return;
    begin();
    addInstance(instance->self);
    add(" : condition ");
    addCondition(instance);
    add("; /* ");
    // The state was reached by the symbol before the current one, so this line takes the previous
    // reference where the others use the current one.
    add(xPreviousSymbolRef ? xPreviousSymbolRef : "");
    end();
}

void xMscNullTransition(ProcessInstance *instance, SignalRecord *signal)
{
    (void)instance;
    begin();
    if (isTimer(signal)) {
        addTimeout(signal->receiver, signal);
        // The input is consumed without a transition, so it is marked lost although it had reached
        // the instance.
        add("; /* #KRVSTATUS(LOST)");
        addParComment(signal);
        end();
        return;
    }
    addIn(signal->receiver, signal, false);
    addSenderOf(signal);
    add("; /* #KRVSTATUS(LOST)");
    end();
}

void xMscDecision(ProcessInstance *instance, void *value, SortTypeInfo *typeInfo)
{
    if (!actionsOn()) return;
    // The value gets a buffer of its own, because quotes must be doubled inside it but not in the
    // quotes that enclose the action text.
    TextBuffer text = valueText(value, typeInfo);
    begin();
    addInstance(instance->self);
    add(" : action 'decision ");
    if (text) {
        add(xTextBufferText(text));
        xTextBufferFree(&text);
    } else {
        // Stands for a value whose text is longer than 50 characters.
        add("...");
    }
    add("'; /*");
    addRef();
    end();
}

void xMscTask(ProcessInstance *instance, const char *assignment, void *value, SortTypeInfo *typeInfo)
{
    if (!actionsOn()) return;
    // Without type information the value can't be written, so it is treated like one that is too
    // long.
    TextBuffer text = typeInfo ? valueText(value, typeInfo) : nullptr;
    begin();
    addInstance(instance->self);
    add(" : action 'task\n");
    add(assignment ? assignment : "");
    // Assignment "x := " with value 5 ends as "x := 5'"; without a value text it ends as "x :=
    // ...'", the dots marking what was left out.
    if (text) {
        add(xTextBufferText(text));
        xTextBufferFree(&text);
        add("'; /*");
    } else {
        add(" ...'; /*");
    }
    addRef();
    end();
}
