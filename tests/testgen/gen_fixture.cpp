/*
 * Builds MSC records in memory, attaches them to the root of the behaviour tree and runs
 * generation or translation on them with standard output captured. A test calls diagram first,
 * then adds instances and messages, then calls generate or translate, both of which load the MSC
 * themselves. Each run switches the process-wide settings before the work and back after it.
 */
#include "gen_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/signal.h"
#include "model/nodes.h"
#include "monitor/output.h"
#include "mscinput/checkcond.h"
#include "mscinput/records.h"
#include "kernel/trace_upcalls.h"
#include "testgen/generate.h"
#include "testgen/tcfiles.h"
#include "testgen/translate.h"
#include "testgen/tetree.h"
#include "tests/support/model_start.h"
#include "tg_fixture.h"

namespace {

// Walks the signal's node list and writes the values in order as 32-bit integers, skipping nodes
// that are not parameters. For showTime, {1, 0} puts 1 in the first parameter and 0 in the second;
// surplus values are ignored.
SignalRecord *signalOf(xSignalIdNode *node, const std::vector<int> &values)
{
    SignalRecord *s = xGetSignal(node, xNullPId, xNullPId);
    size_t n = 0;
    for (IdNode *p = node->first; p && n < values.size(); p = p->suc)
        if (p->kind == xSignalParEC)
            *reinterpret_cast<int32_t *>(xDataAt(s, static_cast<xVarIdNode *>(p)->offset)) = values[n++];
    return s;
}

// The entries are the integer 1 stored as a pointer, one per given parameter, and must not be
// dereferenced. A count of zero gives a null list.
PtrList presence(size_t count)
{
    PtrList list = nullptr;
    for (size_t i = 0; i < count; i++) xListAppend(&list, reinterpret_cast<void *>(static_cast<intptr_t>(1)));
    return list;
}

}  // namespace

void GenerationTest::SetUp()
{
    StartModelInScratchDir();
    xInitMonitorIO();
    xMSCResetLoadCounters();
}

void GenerationTest::TearDown()
{
    xClearTestCaseList();
}

void GenerationTest::diagram(const char *name)
{
    root = xMSCNewDiagram(0, name, "f.mpr");
    xLoadedMsc = root;
    ch = xMSCNewInstance(root, 1, "ch");
    ch->entity = &ChFromEnv;
    clock = xMSCNewInstance(root, 2, "AlarmClock");
    clock->entity = xSystemNode;
    for (MSCInstance *i : {ch, clock}) {
        // The index is read before the append, so it equals the instance's position in the table;
        // the other order would make it one too high.
        i->globalIndex = xListLength(xMscInstanceTable);
        xListAppend(&xMscInstanceTable, i);
    }
}

MSCInstance *GenerationTest::channelInstance(const char *name)
{
    // Number 3 follows ch (1) and AlarmClock (2). Messages record the receiver by number, so one
    // extra instance per diagram keeps these distinct.
    MSCInstance *i = xMSCNewInstance(root, 3, name);
    i->entity = &ChFromEnv;
    i->globalIndex = xListLength(xMscInstanceTable);
    xListAppend(&xMscInstanceTable, i);
    return i;
}

void GenerationTest::message(MSCInstance *from, MSCInstance *to, xSignalIdNode *signal, const std::vector<int> &values)
{
    MSCEvent *out = xMSCNewEvent(from, xMscEvOut);
    MSCEvent *in = xMSCNewEvent(to, xMscEvIn);
    out->key = in->key = out->nameNumber = in->nameNumber = messageNumber;
    out->signal = signalOf(signal, values);
    in->signal = signalOf(signal, values);
    out->presence = presence(values.size());
    in->presence = presence(values.size());
    // Both events get the number already used as their key, and only then does the counter
    // advance. It is not reset by diagram, so a second diagram in one test continues the
    // numbering.
    out->signal->mscVerifyNumber = in->signal->mscVerifyNumber = messageNumber++;
    out->partner = in;
    in->partner = out;
    out->partnerInstance = to;
    out->receiverNumber = to->number;
    // Only outputs of ch itself are recorded as test values; an instance from channelInstance does
    // not count, although it shares the entity.
    if (from == ch) xListAppend(xAsList(&out->testValues), signalOf(signal, values));
}

void GenerationTest::load()
{
    xTreeCurrent = xTreeRoot;
    xMSCAddStartState(xTreeRoot->state);
    xResetBehaviourTree();
    ASSERT_NE(xTreeRoot->state->msc, nullptr);
    xMscActive = 1;
}

std::string GenerationTest::savedCases() { return tgSavedCases(); }

std::string GenerationTest::captured(const std::function<void()> &body)
{
    testing::internal::CaptureStdout();
    body();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

int GenerationTest::generate(int resume)
{
    int ended = -1;
    output = captured([&] {
        xMSCTestGenerationMode = 1;
        memset(xTraceFlags, 0, sizeof xTraceFlags);
        // All flags were cleared just before, so exactly these five are on during the run.
        for (int k : {0, 2, 6, 40, 41}) xTraceFlags[k] = 1;
        xSetGenerationOptions(0);
        xSwitchMscSettings(0, 1);
        if (resume) {
            // A resumed run must not call load, which would reset the behaviour tree that the
            // search is to continue on.
            ended = xContinueGeneration();
        } else {
            load();
            ended = xGenerateForLoadedMsc();
        }
        xSetInitialTraceFlags();
        xSetGenerationOptions(1);
        xSwitchMscSettings(1, 1);
        xMSCTestGenerationMode = 0;
    });
    return ended;
}

void GenerationTest::translate()
{
    output = captured([&] {
        xMSCTestGenerationMode = 1;
        xSwitchMscSettings(0, 0);
        load();
        xTranslateLoadedMsc();
        xSwitchMscSettings(1, 0);
        xMSCTestGenerationMode = 0;
    });
}
