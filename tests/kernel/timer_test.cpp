/*
 * Checks the list of running timers in the current system state: its order, the replacement of a
 * timer set twice, the shift of the other expiries when one runs out, and the handling of the
 * timeout by P. Tests call heBuild and then privateP before they set timers, so that the changes
 * go to a copied state. A timeout is always that of the first timer in the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "explore/options.h"
#include "kernel/predefined.h"
#include "tests/kernel/output_steps.h"

namespace {

// A second timer of P that P's states do not mention.
xSignalIdNode &timerU()
{
    // The node is static and is filled in and entered among the identifiers once, on first use; a
    // name that is set marks this as done. Its fields must be complete before it is inserted.
    static xSignalIdNode u{};
    if (!u.name) {
        u.kind = xTimerEC;
        u.name = "U";
        u.parent = &fx.P;
        u.varSize = xTimerHeaderSize;
        u.refText = "";
        u.prio = 100;
        xInsertIdNode(&u);
    }
    return u;
}

// The timer belongs to P:1, which is both receiver and sender of the record.
void set(xSignalIdNode *timer, int32_t seconds)
{
    xSetTimer(seconds, 0, xGetSignal(timer, 1, 1));
}

std::vector<std::pair<IdNode *, int32_t>> timers()
{
    std::vector<std::pair<IdNode *, int32_t>> r;
    // The array ends with a null entry, and a state without timers may have no array at all.
    for (SignalRecord **t = xCurrentSystemState->timers; t && *t; t++)
        r.push_back({(*t)->signalNode, xTimerExpiry(*t)->s});
    return r;
}

// A timeout step: copy naming timer 0, expire it.
void timeoutStep()
{
    SystemState *copy = xCopySystemState(xCurrentSystemState, xUndefinedPId, 0, -1);
    // The copy becomes the current state before the timer expires, so the timeout acts on it and
    // the former state keeps its timers.
    xCurrentSystemState = copy;
    heResetStep();
    xTimerExpired(copy->timers[0]);
    xReevaluateConditions();
}

void privateP()
{
    heCopyState(1);
}

}  // namespace

TEST(Timers, SetOfARunningTimerReplacesIt)
{
    heBuild();
    privateP();
    set(&fx.T, 60);
    set(&fx.T, 90);
    auto expected = std::vector<std::pair<IdNode *, int32_t>>{{&fx.T, 90}};
    EXPECT_EQ(timers(), expected);
}

TEST(Timers, SetRemovesAnExpiredTimeoutWaitingInThePort)
{
    heBuild();
    privateP();
    fxPutInPort(2, fxSignal(&fx.a, 2, 1));  // keeps Q busy elsewhere
    SignalRecord *timeout = xGetSignal(&fx.T, 1, 1);
    // The port gets b and a timeout of T that has already arrived. Setting T again must take out
    // just the timeout and leave b, and it starts one new timer.
    fxPutInPort(1, fxSignal(&fx.b, 1, 2, 1));
    fxPutInPort(1, timeout);
    ASSERT_EQ(hePort(1).size(), 2u);
    set(&fx.T, 30);
    std::vector<SignalRecord *> port = hePort(1);
    ASSERT_EQ(port.size(), 1u);
    EXPECT_EQ(port[0]->signalNode, &fx.b);
    EXPECT_EQ(timers().size(), 1u);
}

TEST(Timers, ExpiryUnderZeroShiftsTheRest)
{
    // T is accepted by P in its present state and stays in the port as the selected signal. The
    // second timer is not, so its timeout is consumed on arrival with a report.
    for (bool consumedOnArrival : {false, true}) {
        heBuild();
        privateP();
        xSignalIdNode *first = consumedOnArrival ? &timerU() : &fx.T;
        xSignalIdNode *second = consumedOnArrival ? &fx.T : &timerU();
        set(second, 300);
        set(first, 60);
        auto expected = std::vector<std::pair<IdNode *, int32_t>>{{first, 60}, {second, 300}};
        ASSERT_EQ(timers(), expected);
        timeoutStep();
        // The first timer ran out at 60, so the other has 300 - 60 = 240 seconds left.
        expected = {{second, 240}};
        EXPECT_EQ(timers(), expected) << consumedOnArrival;
        if (consumedOnArrival) {
            EXPECT_TRUE(hePort(1).empty());
            ASSERT_EQ(heReports().size(), 1u);
            EXPECT_EQ(heReports()[0]->kind, xImplSigConsReport);
        } else {
            ASSERT_EQ(hePort(1).size(), 1u);
            EXPECT_EQ(fxInstance(1)->signal, hePort(1)[0]);
        }
        EXPECT_EQ(xTransitionProgress, 1);
    }
}

TEST(Timers, UndefinedSymbolTimeAppendsAndDoesNotShift)
{
    heBuild();
    // Without a zero for symbol time the timers are not sorted: 300 stays before 60. The timeout
    // removes the first entry, and the remaining 60 is left as it is.
    xSymbolTimeZero = 0;
    privateP();
    set(&fx.T, 300);
    set(&timerU(), 60);
    auto expected = std::vector<std::pair<IdNode *, int32_t>>{{&fx.T, 300}, {&timerU(), 60}};
    EXPECT_EQ(timers(), expected);
    timeoutStep();
    expected = {{&timerU(), 60}};
    EXPECT_EQ(timers(), expected);
}

TEST(Timers, EqualExpiriesKeepTheOrderOfSetting)
{
    heBuild();
    privateP();
    set(&timerU(), 60);
    set(&fx.T, 60);
    // The timer set first stays in front when the expiries are equal.
    auto expected = std::vector<std::pair<IdNode *, int32_t>>{{&timerU(), 60}, {&fx.T, 60}};
    EXPECT_EQ(timers(), expected);
}

TEST(Timers, PeriodicTimerSetAgainInItsOwnTimeout)
{
    heBuild();
    privateP();
    set(&fx.T, 60);
    // The transition started by the timeout sets the same timer again. The expiry is 60 once more,
    // because times count from the moment of the last timeout.
    fxBehaviour[FX_P] = [](ProcessInstance *inst) {
        xSetTimer(60, 0, xGetSignal(&fx.T, inst->self, inst->self));
        xNextState(inst, FX_IDLE);
    };
    timeoutStep();
    ASSERT_NE(fxInstance(1)->signal, nullptr);
    fxStep(1);
    auto expected = std::vector<std::pair<IdNode *, int32_t>>{{&fx.T, 60}};
    EXPECT_EQ(timers(), expected);
    // The timeout that started the transition has left the port, and setting the timer has not put
    // another one there.
    EXPECT_TRUE(hePort(1).empty());
    EXPECT_EQ(fxInstance(1)->signal, nullptr);
}
