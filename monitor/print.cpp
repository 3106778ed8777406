// Signal parameters in their four layouts, and the trace header of an
// instance.
#include "monitor/print.h"

#include <cstdio>
#include <string>

#include "kernel/writer.h"
#include "monitor/names.h"
#include "monitor/output.h"

namespace {

enum Layout { xConsoleLayout, xCompactLayout, xBlankLayout, xTraceLayout };

Layout layoutOf(const char *prefix)
{
    unsigned char c = prefix ? (unsigned char)prefix[0] : 0;
    if (c == 0) return xConsoleLayout;
    if (c == 1) return xCompactLayout;
    if (c == 2) return xBlankLayout;
    return xTraceLayout;
}

struct ParamPrinter {
    SignalRecord *signal;
    const char *prefix;
    Layout layout;
    int written;
};

void printParam(xVarIdNode *param, void *context)
{
    auto *p = static_cast<ParamPrinter *>(context);
    if (p->written == 0) {
        switch (p->layout) {
        case xConsoleLayout: xPrintString("Parameter(s) :"); xPrintString(" "); break;
        case xTraceLayout: xAppendToResult(p->prefix); xAppendToResult("Parameter(s) : "); break;
        case xCompactLayout: xAppendToResult("("); break;
        case xBlankLayout: break;
        }
    } else {
        switch (p->layout) {
        case xConsoleLayout: xRouteOutput(", "); break;
        case xCompactLayout: xAppendToResult(","); break;
        case xBlankLayout: xAppendToResult(" "); break;
        case xTraceLayout: xAppendToResult(", "); break;
        }
    }
    const char *text = xValueToText(xDataAt(p->signal, param->offset), param->typeNode);
    if (p->layout == xConsoleLayout)
        xRouteOutput(text);
    else
        xAppendToResult(text);
    p->written++;
}

// The parameter nodes: for a start-up signal the formal parameters of its
// process, else the signal's parameter children.
void forEachParam(SignalRecord *signal, ParamPrinter *printer)
{
    xSignalIdNode *node = signal->signalNode;
    if (node->kind == xStartUpSignalEC) {
        xPrsIdNode *process = xStartUpProcess(node);
        for (IdNode *child = process ? process->first : nullptr; child; child = child->suc)
            if (child->kind == xFormalParEC) printParam(static_cast<xVarIdNode *>(child), printer);
        return;
    }
    for (IdNode *child = node->first; child; child = child->suc)
        if (child->kind == xSignalParEC) printParam(static_cast<xVarIdNode *>(child), printer);
}

void appendLine(const char *prefix, const char *label, const char *value, const char *end)
{
    xAppendToResult(prefix);
    xAppendToResult(label);
    xAppendToResult(value);
    xAppendToResult(end);
}

const char *stateName(IdNode *owner, int32_t state)
{
    xStateIdNode *node = xStateNodeOf(owner, state);
    return node && node->name ? node->name : "-";
}

}  // namespace

void xPrintSignalParams(SignalRecord *signal, const char *prefix)
{
    if (!signal) return;
    int asn1 = xValueNotationAsn1();
    xSetValueNotationAsn1(0);
    ParamPrinter printer{signal, prefix, layoutOf(prefix), 0};
    forEachParam(signal, &printer);
    if (printer.written > 0) {
        switch (printer.layout) {
        case xConsoleLayout: xRouteOutput("\n"); break;
        case xTraceLayout: xAppendToResult("\n"); break;
        case xCompactLayout: xAppendToResult(")"); break;
        case xBlankLayout: break;
        }
    }
    xSetValueNotationAsn1(asn1);
}

void xPrintInstanceHeader(ProcessInstance *instance, const char *prefix)
{
    ServiceInstance *service = instance->activeSrv;
    ProcedureFrame *frame = service ? service->activePrd : instance->activePrd;
    char mark[3] = {(service ? service->inTransition : instance->inTransition) ? '*' : ' ',
                    '\n', 0};

    std::string pidLine = xWritePId(&instance->self);
    if (frame) {
        pidLine += " in procedure ";
        pidLine += xFrameText(frame);
    }
    appendLine(prefix, "PId    : ", pidLine.c_str(), "\n");
    if (service) appendLine(prefix, "Service: ", xIdNodeText(service->serviceNode), "\n");

    IdNode *owner = service ? static_cast<IdNode *>(service->serviceNode)
                            : static_cast<IdNode *>(instance->processNode);
    int32_t ownerState = service ? service->state : instance->state;
    std::string stateLine = stateName(owner, ownerState);
    if (frame) {
        stateLine += "*, ";
        stateLine += stateName(frame->procedureNode, frame->state);
    }
    appendLine(prefix, "State  : ", stateLine.c_str(), mark);

    // A start state shows no input, unless a reply is awaited.
    int32_t shownState = frame ? frame->state : ownerState;
    IdNode *awaited = service ? service->awaitedReply : instance->awaitedReply;
    SignalRecord *signal = instance->signal;
    if ((shownState == 0 && !awaited) || !signal) return;
    appendLine(prefix, "Input  : ", xIdNodeText(signal->signalNode), "");
    if (signal->signalNode == xContSignalNode) {
        char prio[32];
        std::snprintf(prio, sizeof prio, " Prio %d\n", signal->prio);
        xAppendToResult(prio);
    } else {
        xAppendToResult("\n");
        appendLine(prefix, "Sender : ", xWritePId(&signal->sender), "\n");
    }
}

namespace {

struct ParamFinder {
    int wanted;
    int seen;
    xVarIdNode *param;
};

void findParam(xVarIdNode *param, void *context)
{
    auto *f = static_cast<ParamFinder *>(context);
    if (++f->seen == f->wanted) f->param = param;
}

}  // namespace

char *xSignalParamText(int asnNotation, SignalRecord *signal, int n)
{
    if (!signal || n < 1) return nullptr;
    ParamFinder finder{n, 0, nullptr};
    xSignalIdNode *node = signal->signalNode;
    // The same parameters as the printed layouts show.
    if (node->kind == xStartUpSignalEC) {
        xPrsIdNode *process = xStartUpProcess(node);
        for (IdNode *child = process ? process->first : nullptr; child; child = child->suc)
            if (child->kind == xFormalParEC) findParam(static_cast<xVarIdNode *>(child), &finder);
    } else {
        for (IdNode *child = node->first; child; child = child->suc)
            if (child->kind == xSignalParEC) findParam(static_cast<xVarIdNode *>(child), &finder);
    }
    if (!finder.param) return nullptr;
    int asn1 = xValueNotationAsn1();
    xSetValueNotationAsn1(asnNotation);
    char *text = xDupString(xValueToText(xDataAt(signal, finder.param->offset),
                                         finder.param->typeNode));
    xSetValueNotationAsn1(asn1);
    return text;
}
