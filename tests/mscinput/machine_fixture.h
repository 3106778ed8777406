// Hand-built MSCs over the FX system (tests/support/fx_fixture.h) for the
// verification state machine and its checks.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/successors.h"
#include "kernel/alloc.h"
#include "kernel/trace_upcalls.h"
#include "monitor/output.h"
#include "mscinput/checkcond.h"
#include "mscinput/checks.h"
#include "mscinput/events.h"
#include "mscinput/records.h"
#include "mscinput/refexpr.h"
#include "mscinput/statemachine.h"
#include "mscinput/verifstate.h"
#include "tests/support/fx_fixture.h"

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        fxBuild();
        xMSCResetLoadCounters();
        xMscSearchMode = 0;
        xMSCSynchOnRef = 0;
        xTimerCheckLevel = 1;
        xMscConditionCheck = 0;
        xMscSkipInternal = 0;
        xMSCInstanceHint = -1;
        root = xMSCNewDiagram(0, "Root", "f.mpr");
        xLoadedMsc = root;
    }
    void TearDown() override
    {
        xMSCFreeState(&xCurrentSystemState->msc);
        xFreeTraceEvents(&xTransitionEvents);
        for (SignalRecord *s : signals)
            xReleaseSignal(&s);
        signals.clear();
        xMSCRelease();
        xClearCheckConditions();
    }

    // An instance of the root MSC, entered in the global table.
    MSCInstance *instance(const char *name, IdNode *entity)
    {
        MSCInstance *i = xMSCNewInstance(root, xListLength(xMscInstanceTable) + 1, name);
        i->entity = entity;
        i->globalIndex = xListLength(xMscInstanceTable);
        xListAppend(&xMscInstanceTable, i);
        return i;
    }
    // The same instance axis in another diagram.
    static MSCInstance *axis(MSCDiagram *d, MSCInstance *global)
    {
        MSCInstance *i = xMSCNewInstance(d, global->number, global->name);
        i->entity = global->entity;
        i->globalIndex = global->globalIndex;
        return i;
    }
    static MSCEvent *event(MSCInstance *i, int32_t kind, xSignalIdNode *signal = nullptr, PtrList presence = nullptr)
    {
        MSCEvent *e = xMSCNewEvent(i, kind);
        if (signal)
            e->signal = xGetSignal(signal, xNullPId, xNullPId);
        e->presence = presence;
        return e;
    }
    // A sub-MSC named by the reference leaves of an expression.
    static void wire(MSCOperatorNode *x, MSCDiagram *sub)
    {
        if (!x)
            return;
        if (x->kind == xMscOpReference && !x->referenced) {
            x->referenced = sub;
            sub->refOperator = x;
            return;
        }
        wire(x->left, sub);
        wire(x->right, sub);
    }
    // An expression event on instance i whose references all name a new
    // sub-MSC with one output of a on i's axis.
    MSCEvent *expression(MSCInstance *i, const char *text, MSCDiagram **sub)
    {
        MSCEvent *e = event(i, xMscEvExpression);
        e->tree = xParseRefExpr(text);
        e->tree->event = e;
        *sub = xMSCNewDiagram(0, "Sub", "f.mpr");
        event(axis(*sub, i), xMscEvOut, &fx.a);
        wire(e->tree, *sub);
        return e;
    }

    void start() { xMSCAddStartState(xCurrentSystemState); }
    MSCVerifState *state() { return xCurrentSystemState->msc; }

    // The environment sends signal `node`, taken from MSC instance `hint`.
    int envOutput(xSignalIdNode *node, int hint, int32_t value = 0)
    {
        SignalRecord *s = fxSignal(node, 1, xEnvPId, value);
        signals.push_back(s);
        TraceEvent e = {};
        e.kind = 2;
        e.signal = s;
        xMSCInstanceHint = hint;
        int result = xMSCUpdateStateOnEvent(&e, state());
        xMSCInstanceHint = -1;
        return result;
    }

    // Basic nodes of a tree, depth first.
    static void basics(MSCInstState *node, std::vector<MSCInstState *> &out)
    {
        if (!node)
            return;
        if (node->kind == xMscBasic)
            out.push_back(node);
        for (int j = 0; node->branches && node->branches[j]; j++)
            basics(node->branches[j], out);
        basics(node->body, out);
        basics(node->continuation, out);
    }
    std::vector<MSCInstState *> basicsOf(int i)
    {
        std::vector<MSCInstState *> out;
        basics(state()->instances[i]->tree, out);
        return out;
    }
    // How many basic nodes of instance i wait at an output.
    int waiting(int i)
    {
        int n = 0;
        for (MSCInstState *b : basicsOf(i))
            n += b->event && b->event->kind == xMscEvOut;
        return n;
    }

    std::string captured(const std::function<void()> &body)
    {
        xCaptureOutputOn();
        xResetResult();
        body();
        std::string text = ResultBuffer;
        xCaptureOutputOff();
        return text;
    }

    MSCDiagram *root = nullptr;
    std::vector<SignalRecord *> signals;
};
