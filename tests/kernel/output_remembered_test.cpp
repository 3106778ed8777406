// Outputs made again once their paths, receivers and input actions are
// remembered give what the first search of them gives: the same events,
// reports, ports, ready list and channel queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "kernel/instance.h"
#include "kernel/options.h"
#include "kernel/output.h"
#include "tests/kernel/output_steps.h"

namespace {

IdNode *onlyA[] = {&fx.a, nullptr};

// Saved by the setups that change FX's tables, put back by restoreFx.
xIdNodeList savedPSet;
int32_t savedPLength;
xIdNodeList savedRouteSet;

// b from P without TO can reach only the environment: P no longer takes b,
// and the route to Q no longer carries it.
void bOnlyToTheEnvironment()
{
    savedPSet = fx.P.signalSet;
    savedPLength = fx.P.signalSetLength;
    savedRouteSet = fx.rPQ.signalSet;
    fx.P.signalSet = onlyA;
    fx.P.signalSetLength = 1;
    fx.rPQ.signalSet = onlyA;
    xForgetPaths();
}

void fillQ1Port()
{
    heCopyState(2);
    for (int i = 0; i < xMaxInputPortLength; i++) fxPutInPort(2, fxSignal(&fx.b, 2, 1));
}

// Q:1's state mentions neither a nor b.
void q1TakesNothing()
{
    heCopyState(2);
    fxInstance(2)->state = FX_NONE;
}

void delayInward() { fx.chIn.queueFlag = 1; }
void delayOutward() { fx.chOut.queueFlag = 1; }

void restoreFx()
{
    if (savedPSet) {
        fx.P.signalSet = savedPSet;
        fx.P.signalSetLength = savedPLength;
        fx.rPQ.signalSet = savedRouteSet;
        savedPSet = nullptr;
    }
    fx.chIn.queueFlag = fx.chOut.queueFlag = 0;
    xForgetPaths();
}

struct Row {
    const char *name;
    xSignalIdNode *signal;
    PId receiver;
    PId sender;
    void (*setup)();    // before the first output, or null
    void (*change)();   // between the first output and the others, or null
    // Set for an output to a process by node, as the generated system makes
    // it: then the receiver is found by the output, and the searched output
    // is xFindReceiver followed by xOutput.
    xPrsIdNode *process = nullptr;
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

const Row rows[] = {
    {"ToANamedInstance", &fx.b, 2, 1, nullptr, nullptr},
    {"FromTheEnvironmentToANamedInstance", &fx.a, 1, xEnvPId, nullptr, nullptr},
    {"ToItself", &fx.a, 1, 1, nullptr, nullptr},
    {"IntoAFullPort", &fx.a, 2, 1, fillQ1Port, nullptr},
    {"IntoAStateThatTakesItNot", &fx.b, 2, 1, q1TakesNothing, nullptr},
    {"ToItselfInAStateThatTakesItNot", &fx.a, 2, 2, q1TakesNothing, nullptr},
    {"ToTheNamedEnvironment", &fx.b, xEnvPId, 1, nullptr, nullptr},
    {"FromTheEnvironmentWithoutTo", &fx.a, xUndefinedPId, xEnvPId, nullptr, nullptr},
    {"WithoutToToSeveralReceivers", &fx.b, xUndefinedPId, 1, nullptr, nullptr},
    {"WithoutToToTheEnvironmentOnly", &fx.b, xUndefinedPId, 1, bOnlyToTheEnvironment, nullptr},
    {"WithoutToOnceTheChannelDelays", &fx.b, xUndefinedPId, 1, bOnlyToTheEnvironment, delayOutward},
    {"NamedOnceTheChannelDelays", &fx.a, 1, xEnvPId, nullptr, delayInward},
    {"ToAProcessOfTwoInstances", &fx.b, xUndefinedPId, 1, nullptr, nullptr, &fx.Q},
    {"ToAProcessOfTwoInstancesIntoAFullPort", &fx.a, xUndefinedPId, 1, fillQ1Port, nullptr, &fx.Q},
    {"ToAProcessWithoutInstances", &fx.a, xUndefinedPId, 1, nullptr, nullptr, &fx.R},
    {"ToTheSendersOwnProcess", &fx.a, xUndefinedPId, 1, nullptr, nullptr, &fx.P},
};

class RememberedOutput : public testing::TestWithParam<Row> {};

// The row's output made on a fresh copy of `base`, and all it left.
std::string outputOnce(SystemState *base, const Row &row, bool searched = false)
{
    xCurrentSystemState = base;
    heCopyState();
    xBreakTransition = 0;
    xExecutingInstance = xCurrentSystemState->instances[row.sender > 0 ? row.sender : 0];
    SignalRecord *signal = fxSignal(row.signal, row.receiver, row.sender, 7);
    xShareSignal(signal);   // kept to look at afterwards
    if (!row.process) {
        xOutput(signal, 100, nullptr);
    } else if (searched) {
        signal->receiver = xFindReceiver(row.process, xExecutingInstance, signal);
        xOutput(signal, 100, nullptr);
    } else {
        xOutputToProcess(signal, 100, row.process, xExecutingInstance);
    }

    std::ostringstream out;
    out << "receiver " << signal->receiver << " channel " << (signal->channel ? signal->channel->name : "-")
        << "\n";
    xReleaseSignal(&signal);
    for (TraceEvent *e : heEvents()) out << "event " << e->kind << " " << (e->text ? e->text : "") << "\n";
    for (ReportRecord *r : heReports()) out << "report " << r->text << "\n";
    for (PId pid = 1; pid <= 3; pid++) {
        out << "port " << pid << ":";
        for (SignalRecord *s : hePort(pid))
            out << " " << s->signalNode->name << (s == fxInstance(pid)->signal ? "*" : "");
        out << " restart " << fxInstance(pid)->restartSymbol << "\n";
    }
    out << "ready";
    for (PId pid : heReadyList()) out << " " << pid;
    out << "\nqueues " << heQueueLength(&fx.chIn) << " " << heQueueLength(&fx.chOut) << "\nprogress "
        << xTransitionProgress << " break " << xBreakTransition << "\n";
    return out.str();
}

}  // namespace

TEST_P(RememberedOutput, GivesWhatTheFirstSearchGives)
{
    const Row &row = GetParam();
    heBuild();
    if (row.setup) row.setup();
    SystemState *base = xCurrentSystemState;
    outputOnce(base, row);   // searches and remembers
    if (row.change) row.change();
    std::string remembered = outputOnce(base, row);
    xForgetPaths();   // and the input actions: the next output searches again
    std::string searched = outputOnce(base, row, true);
    restoreFx();
    EXPECT_EQ(remembered, searched);
}

INSTANTIATE_TEST_SUITE_P(Rows, RememberedOutput, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

namespace {

IdNode *onlyB[] = {&fx.b, nullptr};
IdNode *toChIn[] = {&fx.chIn, nullptr};

// Q to P over a route, a channel and a route, in place of the route alone.
void qToPThroughTheChannel()
{
    fx.rQP.toId = toChIn;
    xForgetPaths();
}

// The route from Q no longer carries a: Q's a reaches no P.
void routeFromQCarriesOnlyB()
{
    fx.rQP.signalSet = onlyB;
    xForgetPaths();
}

struct SiteRow {
    const char *name;
    void (*setup)();    // before the first output, or null
    void (*change)();   // between the first output and the second, or null
    bool filled;        // whether the site is filled, from the remembered path, at the second output
};

void PrintTo(const SiteRow &row, std::ostream *os) { *os << row.name; }

const SiteRow siteRows[] = {
    {"OverARoute", nullptr, nullptr, true},
    {"OnceTheRouteNoLongerCarriesIt", nullptr, routeFromQCarriesOnlyB, true},
    {"OverAChannelThatComesToDelay", qToPThroughTheChannel, delayInward, false},
};

class OutputSite : public testing::TestWithParam<SiteRow> {};

// The sender's output of a to `process` on a fresh copy of `base`, by way
// of `site` (or the general way, when null), and all it left.
std::string siteOutputOnce(SystemState *base, xOutputSite *site, PId sender = 2, xPrsIdNode *process = &fx.P)
{
    xCurrentSystemState = base;
    heCopyState();
    xBreakTransition = 0;
    xExecutingInstance = xCurrentSystemState->instances[sender];
    SignalRecord *signal = fxSignal(&fx.a, xUndefinedPId, sender, 7);
    xShareSignal(signal);
    if (site)
        xOutputToProcessAt(signal, 100, process, xExecutingInstance, site);
    else
        xOutputToProcess(signal, 100, process, xExecutingInstance);
    std::ostringstream out;
    out << "receiver " << signal->receiver << " channel " << (signal->channel ? signal->channel->name : "-") << "\n";
    xReleaseSignal(&signal);
    for (TraceEvent *e : heEvents()) out << "event " << e->kind << "\n";
    for (ReportRecord *r : heReports()) out << "report " << r->text << "\n";
    for (PId pid = 1; pid <= 3; pid++) {
        out << "port " << pid << ":";
        for (SignalRecord *s : hePort(pid))
            out << " " << s->signalNode->name << (s == fxInstance(pid)->signal ? "*" : "");
        out << " restart " << fxInstance(pid)->restartSymbol << "\n";
    }
    out << "ready";
    for (PId pid : heReadyList()) out << " " << pid;
    out << "\nqueues " << heQueueLength(&fx.chIn) << " " << heQueueLength(&fx.chOut) << "\n";
    return out.str();
}

}  // namespace

// An output symbol keeps its sender's process and the paths' generation once
// its path is known to hold no channel; its next outputs, which go straight
// to the port, give what the general way gives, also after the routes or the
// channel queues change.
TEST_P(OutputSite, GivesWhatTheGeneralOutputGives)
{
    const SiteRow &row = GetParam();
    heBuild();
    if (row.setup) row.setup();
    SystemState *base = xCurrentSystemState;
    xOutputSite site{&fx.a, &fx.P, nullptr, 0, 0, 0, nullptr, {}};
    std::string first = siteOutputOnce(base, &site);   // searches the path
    EXPECT_EQ(first, siteOutputOnce(base, &site));
    EXPECT_EQ(site.start == &fx.Q, row.filled);
    EXPECT_EQ(first, siteOutputOnce(base, nullptr));
    if (row.change) row.change();
    std::string again = siteOutputOnce(base, &site);
    std::string general = siteOutputOnce(base, nullptr);
    restoreFx();
    EXPECT_EQ(again, general);
}

INSTANTIATE_TEST_SUITE_P(Rows, OutputSite, testing::ValuesIn(siteRows),
                         [](const testing::TestParamInfo<SiteRow> &info) { return std::string(info.param.name); });

namespace {

// A copy of the current state with Q:1 in `state`, made current.
SystemState *withQ1In(int32_t state)
{
    heCopyState(2);
    fxInstance(2)->state = state;
    return xCurrentSystemState;
}

}  // namespace

// The site keeps the receiver's input by the receiver's state: P:1's outputs
// of a to Q:1, as Q:1 goes from state to state and back, give what the
// general way gives, also once Q's idle state saves a in a new generation.
TEST(OutputSite, KeepsTheReceiversInputByItsState)
{
    heBuild();
    SystemState *built = xCurrentSystemState;
    xOutputSite site{&fx.a, &fx.Q, nullptr, 0, 0, 0, nullptr, {}};
    auto outputs = [&](int32_t state, const char *what) {
        xCurrentSystemState = built;
        SystemState *base = withQ1In(state);
        for (int i = 0; i < 2; i++) siteOutputOnce(base, &site, 1, &fx.Q);   // the path, then the site's input
        std::string bySite = siteOutputOnce(base, &site, 1, &fx.Q);
        EXPECT_EQ(site.start, &fx.P) << what;
        EXPECT_EQ(bySite, siteOutputOnce(base, nullptr, 1, &fx.Q)) << what;
    };
    outputs(FX_IDLE, "idle");
    outputs(FX_SAVE_A, "saves a");
    outputs(FX_NONE, "mentions neither");
    outputs(FX_PRIO, "takes a");
    outputs(FX_IDLE, "idle again");
    fx.qStates[FX_IDLE].signalHandlArray[0] = 2;   // idle saves a
    xForgetPaths();
    outputs(FX_IDLE, "idle, saving a");
    fx.qStates[FX_IDLE].signalHandlArray[0] = 1;
    restoreFx();
}

// The site remembers P:1 as the one instance of P; once a second P instance
// is made, Q:1's outputs through the same site find both, as the general way
// does, and report several receivers.
TEST(OutputSite, FindsEveryInstanceOnceASecondOneIsMade)
{
    heBuild();
    SystemState *base = xCurrentSystemState;
    xOutputSite site{&fx.a, &fx.P, nullptr, 0, 0, 0, nullptr, {}};
    for (int i = 0; i < 3; i++) siteOutputOnce(base, &site);   // the path, then the receiver
    ASSERT_EQ(site.receiverSlot, 1);
    EXPECT_EQ(siteOutputOnce(base, &site), siteOutputOnce(base, nullptr));

    xCurrentSystemState = base;
    heCopyState();
    xCreateInstance(xGetSignal(&fx.startP, xNullPId, xNullPId), &fx.P, 1);
    ASSERT_EQ(xCurrentSystemState->instances[2]->processNode, &fx.P);
    SystemState *two = xCurrentSystemState;
    std::string bySite = siteOutputOnce(two, &site, 3);
    std::string general = siteOutputOnce(two, nullptr, 3);
    EXPECT_NE(general.find("Several possible receivers found"), std::string::npos);
    EXPECT_EQ(bySite, general);
}

// A state with a second P instance is made first; the site is then filled
// from states of one P instance, and must not take P:1 for the only one in
// the state of two.
TEST(OutputSite, FindsEveryInstanceInAStateMadeBeforeTheSiteWasFilled)
{
    heBuild();
    SystemState *base = xCurrentSystemState;
    heCopyState();
    xCreateInstance(xGetSignal(&fx.startP, xNullPId, xNullPId), &fx.P, 1);
    SystemState *two = xCurrentSystemState;
    xOutputSite site{&fx.a, &fx.P, nullptr, 0, 0, 0, nullptr, {}};
    for (int i = 0; i < 3; i++) siteOutputOnce(base, &site);
    std::string bySite = siteOutputOnce(two, &site, 3);
    std::string general = siteOutputOnce(two, nullptr, 3);
    EXPECT_NE(general.find("Several possible receivers found"), std::string::npos);
    EXPECT_EQ(bySite, general);
}

namespace {

struct BesideRow {
    const char *name;
    int32_t selectedPrio;   // of the signal Q:1's transition consumes
    int32_t pPrio;          // P's process priority (Q's is 100)
};

void PrintTo(const BesideRow &row, std::ostream *os) { *os << row.name; }

const BesideRow besideRows[] = {
    {"SameSignalAndProcessPriority", 100, 100},
    {"ReceiversSignalFirst", 150, 100},
    {"SendersSignalFirst", 50, 100},
    {"ReceiversProcessFirst", 100, 90},
    {"SendersProcessFirst", 100, 110},
};

class OutputSiteBesideTheSender : public testing::TestWithParam<BesideRow> {};

}  // namespace

// Q:1, in its transition and alone in the ready list (the table's list),
// outputs a to P by a site: P:1 is scheduled beside it in the order the
// general scheduling gives, in a list of the table.
TEST_P(OutputSiteBesideTheSender, IsScheduledAsTheGeneralWaySchedules)
{
    const BesideRow &row = GetParam();
    heBuild();
    fx.P.prio = row.pPrio;
    heCopyState(2);
    SignalRecord *consumed = fxSignal(&fx.b, 2, 1);
    consumed->prio = row.selectedPrio;
    fxPutInPort(2, consumed);
    fxInstance(2)->signal = consumed;
    fxInstance(2)->inTransition = 1;
    ASSERT_EQ(xCurrentSystemState->readyList, nullptr);
    xCurrentSystemState->readyList = xOnePIdList(2);
    SystemState *base = xCurrentSystemState;
    xOutputSite site{&fx.a, &fx.P, nullptr, 0, 0, 0, nullptr, {}};
    for (int i = 0; i < 2; i++) siteOutputOnce(base, &site);   // the path, then the receiver and its input
    std::string bySite = siteOutputOnce(base, &site);
    EXPECT_TRUE(xIsTableList(xCurrentSystemState->readyList));
    std::string general = siteOutputOnce(base, nullptr);
    fx.P.prio = 100;
    EXPECT_EQ(bySite, general);
}

INSTANTIATE_TEST_SUITE_P(Rows, OutputSiteBesideTheSender, testing::ValuesIn(besideRows),
                         [](const testing::TestParamInfo<BesideRow> &info) { return std::string(info.param.name); });

namespace {

// P:1's output of b by path on a fresh copy of `base`, by way of `site` (or
// the general way, when null), and all it left; *bare tells whether the
// site made it with no record.
std::string byPathOnce(SystemState *base, xOutputSite *site, bool *bare = nullptr)
{
    xCurrentSystemState = base;
    heCopyState();
    xExecutingInstance = xCurrentSystemState->instances[1];
    bool made = site && xOutputToEnvironmentAt(xExecutingInstance, site);
    if (bare) *bare = made;
    if (!made) {
        SignalRecord *signal = fxSignal(&fx.b, xUndefinedPId, 1, 7);
        if (site)
            xOutputAt(signal, 100, xExecutingInstance, site);
        else
            xOutput(signal, 100, nullptr);
    }
    std::ostringstream out;
    for (TraceEvent *e : heEvents()) out << "event " << e->kind << "\n";
    for (ReportRecord *r : heReports()) out << "report " << r->text << "\n";
    for (PId pid = 1; pid <= 3; pid++) out << "port " << pid << ": " << hePort(pid).size() << "\n";
    out << "ready " << heReadyList().size() << "\nqueues " << heQueueLength(&fx.chIn) << " "
        << heQueueLength(&fx.chOut) << "\nprogress " << xTransitionProgress << "\n";
    return out.str();
}

struct ByPathRow {
    const char *name;
    void (*change)();   // after the site is filled, or null
    bool bare;          // whether the site's next output makes no record
};

void PrintTo(const ByPathRow &row, std::ostream *os) { *os << row.name; }

const ByPathRow byPathRows[] = {
    {"NothingTracedOrRecorded", nullptr, true},
    {"OnceTheChannelDelays", delayOutward, false},
    {"OnceOutputsAreTraced", [] { xTraceFlags[0] = 1; }, false},
    {"OnceTheMscTraceRecords", [] { xRunMode = 0; }, false},
    {"OnceTheRoutesChange", [] { xForgetPaths(); }, false},
};

class OutputSiteByPath : public testing::TestWithParam<ByPathRow> {};

}  // namespace

// An output without TO that reaches only the environment, over a channel,
// leaves nothing but the transition's progress when nothing traces or
// records it: the site makes it so with no record while its channel does
// not delay, and gives what the general way gives in every case.
TEST_P(OutputSiteByPath, GivesWhatTheGeneralOutputGives)
{
    const ByPathRow &row = GetParam();
    heBuild();
    bOnlyToTheEnvironment();
    unsigned char savedFlags[xTraceKindCount];
    std::copy(xTraceFlags, xTraceFlags + xTraceKindCount, savedFlags);
    std::fill(xTraceFlags, xTraceFlags + xTraceKindCount, 0);
    int32_t savedRunMode = xRunMode;
    xRunMode = 3;
    SystemState *base = xCurrentSystemState;
    xOutputSite site{&fx.b, nullptr, nullptr, 0, 0, 0, nullptr, {}};
    byPathOnce(base, &site);   // searches the ends and fills the site
    EXPECT_EQ(site.start, &fx.P);
    EXPECT_EQ(site.channel, &fx.chOut);
    if (row.change) row.change();
    bool bare = false;
    std::string bySite = byPathOnce(base, &site, &bare);
    std::string general = byPathOnce(base, nullptr);
    std::copy(savedFlags, savedFlags + xTraceKindCount, xTraceFlags);
    xRunMode = savedRunMode;
    restoreFx();
    EXPECT_EQ(bare, row.bare);
    EXPECT_EQ(bySite, general);
}

INSTANTIATE_TEST_SUITE_P(Rows, OutputSiteByPath, testing::ValuesIn(byPathRows),
                         [](const testing::TestParamInfo<ByPathRow> &info) { return std::string(info.param.name); });
