// Reports raised while a transition runs. Each situation gets a text and an
// identity code; the code lets the report store recognise the same
// situation again, so the order of the mixed words must never change.
#include "kernel/reports.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/msc_upcalls.h"
#include "kernel/pid.h"
#include "kernel/runtime.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"
#include "kernel/upcalls.h"

#define X25(v) v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v
int32_t xReportActions[xReportKindCount] = {X25(xReportPrune)};
int32_t xReportLogLevels[xReportKindCount] = {X25(xLogOne)};
#undef X25

ReportRecord **xPendingReports = nullptr;
int32_t xWorstReportAction = 0;
void (*xPrintRuleHook)(void *rule) = nullptr;
int (*xReportHeldHook)(int32_t kind, uint32_t code, const char *text) = nullptr;
xHeldMemo *xReportHeldMemo = nullptr;

namespace {

// Every report text is built here before xReport copies it.
std::string reportText;

void appendPId(PId pid)
{
    reportText += xWritePId(&pid);
}

const char *nodeName(IdNode *node)
{
    return node && node->name ? node->name : "";
}

// The instance of a PId when it names a live instance record, else null.
ProcessInstance *namedInstance(PId pid)
{
    if (pid <= 0) return nullptr;
    ProcessInstance *instance = xInstanceOf(pid);
    return instance && instance->self != xNullPId ? instance : nullptr;
}

// The words of an instance: its process, the frame's procedure, the
// selected signal, and the state and restart symbol of its level.
uint32_t mixInstanceWords(uint32_t x, ProcessInstance *instance)
{
    x = xHashMix(x, (uint32_t)instance->processNode->nodeNumber);
    ProcedureFrame *frame = instance->activePrd;
    if (frame) x = xHashMix(x, (uint32_t)frame->procedureNode->nodeNumber);
    if (instance->signal) x = xHashMix(x, (uint32_t)instance->signal->signalNode->nodeNumber);
    x = xHashMix(x, (uint32_t)(frame ? frame->state : instance->state));
    x = xHashMix(x, (uint32_t)(frame ? frame->restartSymbol : instance->restartSymbol));
    return x;
}

uint32_t mixSender(uint32_t x, PId sender)
{
    if (ProcessInstance *instance = namedInstance(sender)) x = mixInstanceWords(x, instance);
    return x;
}

ProcessInstance *executingInstance()
{
    ProcessInstance *instance = xExecutingInstance;
    return instance && instance->self > 0 ? instance : nullptr;
}

// The whole 4-byte words of a text, little-endian, each mixed in; a shorter
// remainder is not used.
uint32_t mixTextWords(uint32_t x, const char *text)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    size_t length = std::char_traits<char>::length(text);
    for (size_t i = 0; i + 4 <= length; i += 4) {
        uint32_t w = (uint32_t)p[i] | (uint32_t)p[i + 1] << 8 | (uint32_t)p[i + 2] << 16 |
                     (uint32_t)p[i + 3] << 24;
        x = xHashMix(x, w);
    }
    return x;
}

void senderAndReceiverLines(const char *senderLabel, const char *receiverLabel,
                            SignalRecord *signal)
{
    reportText += senderLabel;
    appendPId(signal->sender);
    reportText += "\n";
    if (signal->receiver != xNullPId) {
        reportText += receiverLabel;
        appendPId(signal->receiver);
        reportText += "\n";
    }
}

// The MSC sequence that led to the state, when an MSC is being verified.
bool mscSequenceShown() { return xMscActive && xCurrentSystemState && xCurrentSystemState->msc; }

void appendMscSequence(std::string &text)
{
    if (!mscSequenceShown()) return;
    xResetResult();
    xAppendToResult("MSC sequence:");
    xMSCPrintSequence(xCurrentSystemState->msc->paths);
    xAppendToResult("\n");
    if (ResultBuffer && std::string(ResultBuffer) != "MSC sequence:\n") text += ResultBuffer;
}

// What the text of a PId is made of in the current state: the value, and
// for an instance slot its process and the ordinal that the text gives it.
struct PIdText {
    PId pid;
    xPrsIdNode *node;
    int32_t ordinal;             // 0 unless the PId names a slot
    ProcessInstance *instance;   // as namedInstance
};

[[gnu::always_inline]] inline PIdText pidText(PId pid)
{
    PIdText t{pid, nullptr, 0, nullptr};
    SystemState *state = xCurrentSystemState;
    if (pid <= 0 || !state || !xInstanceSlotExists(state, pid)) return t;
    ProcessInstance **table = state->instances;
    t.node = table[pid]->processNode;
    // No table holds two slots of a process never recorded as several
    // (xHadSeveralInstances), so its slot is its first: no walk. Checked
    // builds walk all the same.
    if (xSeveralInstancesEpoch == 0 || !xHadSeveralInstances(t.node)) {
        t.ordinal = 1;
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
        for (int i = 1; i < pid; i++)
            if (table[i]->processNode == t.node) {
                fprintf(stderr, "a PId's ordinal differs from what the walk finds\n");
                abort();
            }
#endif
    } else {
        for (int i = 1; i <= pid; i++)
            if (table[i]->processNode == t.node) t.ordinal++;
    }
    if (table[pid]->self != xNullPId) t.instance = table[pid];
    return t;
}

bool sameText(const PIdText &a, const PIdText &b)
{
    return a.pid == b.pid && a.node == b.node && a.ordinal == b.ordinal;
}

void buildConsumptionText(SignalRecord *signal)
{
    reportText = "Warning: Implicit signal consumption of signal ";
    reportText += nodeName(signal->signalNode);
    reportText += "\n";
    senderAndReceiverLines("Sender: ", "Receiver: ", signal);
}

// Texts of implicit consumptions already built. A search meets the same few
// again and again, and the report store turns most of them away as held;
// the text is made of the signal's name and the two PId texts, which hang
// on the symbol table and on what pidText keys. Two ways per set, so that
// two busy texts whose keys meet in one set do not keep evicting each other.
struct ConsumptionText {
    IdNode *signalNode = nullptr;   // null in an empty slot
    PIdText sender{}, receiver{};
    int32_t generation = 0;         // of the symbol table
    int32_t comparePIds = 0;
    std::string text;
    xHeldMemo held{};               // of this text, for the report store
};
constexpr size_t consumptionTextSets = 32;
ConsumptionText consumptionTexts[consumptionTextSets][2];

ConsumptionText *consumptionText(SignalRecord *signal, const PIdText &sender, const PIdText &receiver)
{
    IdNode *node = signal->signalNode;
    ConsumptionText *ways = consumptionTexts[xNodeMemoKey(node, sender.node, receiver.node,
                                                          (uint32_t)sender.pid * 64 +
                                                              (uint32_t)receiver.pid) %
                                             consumptionTextSets];
    for (int way = 0; way < 2; way++) {
        ConsumptionText &memo = ways[way];
        if (memo.signalNode == node && sameText(memo.sender, sender) &&
            sameText(memo.receiver, receiver) && memo.generation == xSymbolTableGeneration &&
            memo.comparePIds == xComparePIds) {
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
            buildConsumptionText(signal);
            if (reportText != memo.text) {
                fprintf(stderr, "a remembered consumption text differs from a fresh one\n");
                abort();
            }
#endif
            return &ways[way];
        }
    }
    buildConsumptionText(signal);
    std::swap(ways[0], ways[1]);
    ConsumptionText &memo = ways[0];
    memo.signalNode = node;
    memo.sender = sender;
    memo.receiver = receiver;
    memo.generation = xSymbolTableGeneration;
    memo.comparePIds = xComparePIds;
    memo.text = reportText;
    memo.held = xHeldMemo{};
    return &memo;
}

}  // namespace

namespace {

// A report the step's filer does not hold (or checked builds), pending with
// its own copy of the text.
[[gnu::noinline]] void appendPending(int32_t kind, const char *body, uint32_t code, int held)
{
    auto *report = static_cast<ReportRecord *>(xAllocBlock(sizeof(ReportRecord)));
    report->kind = kind;
    report->heldWhenRaised = held;
    report->text = xDupString(body);
    report->code = code;
    xListAppend(xAsList(&xPendingReports), report);
}

// A held memo is used only for the very text it was kept for.
inline void askAndAppend(int32_t kind, const char *body, uint32_t code, xHeldMemo *memo)
{
    int held = 0;
    if (xReportHeldHook) {
        xReportHeldMemo = memo;
        held = xReportHeldHook(kind, code, body);
        xReportHeldMemo = nullptr;
    }
#if defined(NDEBUG) && !defined(IRU_CHECKED_ALLOC)
    if (held) return;
#endif
    appendPending(kind, body, code, held);
}

[[gnu::noinline, gnu::cold]] void raiseWithMscSequence(int32_t kind, const char *body, uint32_t code)
{
    std::string full = body;
    appendMscSequence(full);
    askAndAppend(kind, full.c_str(), code, nullptr);
}

// Most reports of a search are met again and again and turned away as held:
// the text is copied once, when it is not, and a string of its own is built
// only when an MSC sequence joins it (out of line, so the usual way keeps a
// small frame).
inline void raiseReport(int32_t kind, const char *text, uint32_t code, xHeldMemo *memo)
{
    if (kind < 0 || kind >= xReportKindCount) return;
    if (xReportActions[kind] > xWorstReportAction) xWorstReportAction = xReportActions[kind];
    if (xReportLogLevels[kind] == xLogOff) return;
    const char *body = text ? text : "";
    if (mscSequenceShown()) {
        raiseWithMscSequence(kind, body, code);
        return;
    }
    askAndAppend(kind, body, code, memo);
}

}  // namespace

void xReport(int32_t kind, const char *text, uint32_t code)
{
    raiseReport(kind, text, code, nullptr);
}

void xFreeReport(ReportRecord **report)
{
    ReportRecord *r = *report;
    if (!r) return;
    *report = nullptr;
    xFreeString(&r->text);
    xListFree(&r->path);
    xFreeBlockOf(&r, sizeof(ReportRecord));
}

void xReportUserRule(void *rule)
{
    xResetResult();
    if (xPrintRuleHook) xPrintRuleHook(rule);
    uint32_t code = mixTextWords(0xDDDDDDDDu, ResultBuffer ? ResultBuffer : "");
    xReport(xUserRuleReport, "User-defined rule satisfied\n", code);
}

void xReportRefError(const char *text)
{
    xReport(xRefErrorReport, text, mixTextWords(0x33332222u, text ? text : ""));
}

void xOutputError(int32_t error, SignalRecord *signal, int32_t detail)
{
    const char *line = "";
    switch (error) {
    case 1:
        line = detail == -2   ? "No valid receiver found\n"
               : detail == -1 ? "No path to receiver\n"
               : detail == 0  ? "No possible receiver found\n"
                              : "Several possible receivers found\n";
        break;
    case 2: line = "Signal sent to environment\n"; break;
    case 3: line = "Signal sent to stopped process instance\n"; break;
    case 4: line = "Signal sent to NULL\n"; break;
    case 5: line = "Illegal signal type in output TRANSFER\n"; break;
    case 6: line = "Max input port length exceeded.\n"; break;
    case 7: line = "Max channel queue length exceeded.\n"; break;
    case 8: line = "Receiver of signal has stopped.\n"; break;
    default: break;
    }
    reportText = "Error in SDL Output of signal ";
    reportText += nodeName(signal->signalNode);
    reportText += "\n";
    reportText += line;
    senderAndReceiverLines("Sender: ", "Receiver: ", signal);

    uint32_t x = (uint32_t)signal->signalNode->nodeNumber ^ 0x44444444u;
    x = mixSender(x, signal->sender);
    uint32_t code = xHashMix(x, (uint32_t)error);
    int32_t kind = (error == 6 || error == 7) ? xMaxQueueLengthReport : xOutputReport;
    xReport(kind, reportText.c_str(), code);
}

void xChannelOutputError(int32_t error, IdNode *channel, SignalRecord *signal)
{
    const char *line = "";
    int32_t kind = xChannelOutputReport;
    switch (error) {
    case 1: line = "Receiver of signal has stopped.\n"; break;
    case 2: line = "Max channel queue length exceeded.\n"; kind = xMaxQueueLengthReport; break;
    case 3: line = "Max input port length exceeded.\n"; kind = xMaxQueueLengthReport; break;
    case 4: line = "Implicit signal consumption.\n"; kind = xImplSigConsReport; break;
    default: break;
    }
    reportText = "Error in channel output. ";
    reportText += line;
    reportText += "Channel: ";
    reportText += nodeName(channel);
    reportText += "\nSignal : ";
    reportText += nodeName(signal->signalNode);
    reportText += "\n";
    senderAndReceiverLines("Sender : ", "Receiver: ", signal);

    uint32_t x = xHashMix((uint32_t)channel->nodeNumber ^ 0x46464646u,
                          (uint32_t)signal->signalNode->nodeNumber);
    x = mixSender(x, signal->sender);
    xReport(kind, reportText.c_str(), xHashMix(x, (uint32_t)error));
}

void xImplicitConsumption(SignalRecord *signal, int32_t occasion)
{
    PIdText sender = pidText(signal->sender);
    PIdText receiver = pidText(signal->receiver);
    ConsumptionText *text = consumptionText(signal, sender, receiver);

    uint32_t x = (uint32_t)signal->signalNode->nodeNumber ^ 0x66666666u;
    if (occasion == 0) {
        if (sender.instance)
            x = mixInstanceWords(x, sender.instance);
        else
            x = xHashMix(x, (uint32_t)signal->sender);
    } else if (occasion == 2) {
        if (ProcessInstance *instance = executingInstance()) x = mixInstanceWords(x, instance);
    }
    if (receiver.instance) x = xHashMix(x, (uint32_t)receiver.instance->processNode->nodeNumber);
    raiseReport(xImplSigConsReport, text->text.c_str(), xHashMix(x, (uint32_t)occasion), &text->held);
}

void xCreateError(IdNode *processNode)
{
    reportText = "Warning in SDL Create: Processtype ";
    reportText += nodeName(processNode);
    reportText += "\nUnsuccessful create. Number of instances has reached maximum number.\n";
    uint32_t x = (uint32_t)processNode->nodeNumber ^ 0x33333332u;
    if (ProcessInstance *instance = executingInstance()) x = mixInstanceWords(x, instance);
    xReport(xCreateReport, reportText.c_str(), x);
}

void xMaxTransitionLengthError()
{
    uint32_t x = 0x3BBBBBBBu;
    if (ProcessInstance *instance = executingInstance()) {
        x = (uint32_t)instance->processNode->nodeNumber ^ 0x77777776u;
        ProcedureFrame *frame = instance->activePrd;
        if (frame) x = xHashMix(x, (uint32_t)frame->procedureNode->nodeNumber);
        if (instance->signal) x = xHashMix(x, (uint32_t)instance->signal->signalNode->nodeNumber);
        x = xHashMix(x, (uint32_t)(frame ? frame->state : instance->state));
        x = xHashMix(x, (uint32_t)(frame ? frame->restartSymbol : instance->restartSymbol));
    }
    xReport(xMaxTransLenReport, "Max transition length exceeded\n", x);
}
