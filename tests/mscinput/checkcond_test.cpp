#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/trace_upcalls.h"
#include "monitor/output.h"
#include "mscinput/checkcond.h"
#include "mscinput/records.h"
#include "mscinput/verifstate.h"

namespace {

IdNode channelNode = {xChannelEC, nullptr, nullptr, nullptr, "C1", 0, nullptr};
IdNode processNode = {xProcessEC, nullptr, nullptr, nullptr, "Control", 0, nullptr};

class CheckCondTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        before = xOutstandingKernelBlocks();
        xMscConditionCheck = 0;
        xMscSkipInternal = 0;
        MSCDiagram *m9 = diagram(9), *m10 = diagram(10), *m11 = diagram(11);
        a = instance(m9, 1, "A", &processNode, {30, 31, 77});
        b = instance(m9, 2, "B", &processNode, {30});
        c = instance(m9, 3, "C", &processNode, {30});
        x = instance(m10, 1, "X", &channelNode, {99, 50});
        y = instance(m10, 2, "Y", &channelNode, {99});
        w = instance(m10, 3, "W", &channelNode, {100});
        p = instance(m10, 4, "P", &processNode, {50});
        z = instance(m11, 1, "Z", &processNode, {30});
        for (MSCInstance *i : {a, b, c})
            xAddCheckCondition(9, i->number, 30);
        xAddCheckCondition(9, a->number, 31);
        xAddCheckCondition(10, x->number, 99);
        xAddCheckCondition(10, y->number, 99);
        xAddCheckCondition(10, w->number, 100);
        // Registered with skip-internal on: only the channel instance.
        xAddCheckCondition(10, x->number, 50);
    }
    void TearDown() override
    {
        xFreeTraceEvents(&xTransitionEvents);
        xClearCheckConditions();
        EXPECT_EQ(xCheckConditionSize(9, 30), 0);
        for (MSCDiagram *d : diagrams)
            xMSCReleaseDiagram(&d);
        EXPECT_EQ(xOutstandingKernelBlocks(), before);
    }

    MSCDiagram *diagram(int32_t number)
    {
        MSCDiagram *d = xMSCNewDiagram(0, ("M" + std::to_string(number)).c_str(), "f.mpr");
        d->number = number;
        diagrams.push_back(d);
        return d;
    }
    // Conditions with the given numbers, then a final input.
    MSCInstance *instance(MSCDiagram *d, int32_t number, const char *name, IdNode *entity,
                          std::initializer_list<int32_t> conditions)
    {
        MSCInstance *i = xMSCNewInstance(d, number, name);
        i->entity = entity;
        for (int32_t key : conditions) {
            MSCEvent *e = xMSCNewEvent(i, xMscEvCondition);
            e->key = e->nameNumber = key;
            e->text = xDupString(("Cond" + std::to_string(key)).c_str());
        }
        xMSCNewEvent(i, xMscEvIn);
        return i;
    }
    static MSCEvent *at(MSCInstance *i, int32_t key)
    {
        MSCEvent *e = i->firstEvent;
        while (e && !(e->kind == xMscEvCondition && e->key == key))
            e = e->next;
        return e;
    }
    // One instance pair per standing instance, basic, on one path.
    MSCVerifState *standing(const std::vector<std::pair<MSCInstance *, int32_t>> &stands)
    {
        MSCVerifState *state = xMSCNewVerifState();
        for (auto [instance, key] : stands) {
            auto *pair = static_cast<MSCInstancePair *>(xAllocBlock(sizeof(MSCInstancePair)));
            pair->tree = xMSCNewInstState(xMscBasic, state->paths);
            pair->tree->instance = instance;
            pair->tree->event = at(instance, key);
            xListAppend(xAsList(&state->instances), pair);
        }
        return state;
    }

    int64_t before = 0;
    std::vector<MSCDiagram *> diagrams;
    MSCInstance *a, *b, *c, *x, *y, *w, *p, *z;
};

struct Row {
    const char *name;
    std::vector<std::pair<char, int32_t>> stands;   // instance letter, condition
    int check, skip, result;
    std::string moved;                              // letters that moved on
    std::vector<std::string> traced;                // kind-43 events: reference:text
    std::string printed;
};

TEST_F(CheckCondTest, GenerateTable)
{
    const Row rows[] = {
        {"all three", {{'A', 30}, {'B', 30}, {'C', 30}}, 1, 0, 1, "ABC", {}, ""},
        {"two of three", {{'A', 30}, {'B', 30}}, 1, 0, 0, "", {}, ""},
        {"check off", {{'A', 30}}, 0, 0, 0, "A", {}, ""},
        {"channels", {{'X', 99}, {'Y', 99}}, 1, 0, 1, "XY", {"X,Y:Cond99"}, ""},
        {"internal does not count", {{'X', 50}, {'P', 50}}, 1, 1, 1, "XP", {"X:Cond50"}, ""},
        {"two conditions", {{'X', 99}, {'Y', 99}, {'W', 100}}, 1, 0, 1, "XYW", {"W:Cond100", "X,Y:Cond99"}, ""},
        {"missing MSC", {{'Z', 30}}, 1, 0, 0, "", {},
         "\nINTERNAL ERROR: \nError in function xGenerateCheckCondition: Missing MSC id 11.\n\n"},
        {"missing condition", {{'A', 77}}, 1, 0, 0, "", {},
         "\nINTERNAL ERROR: \nError in function xGenerateCheckCondition: Missing condition id 77.\n\n"},
    };
    auto byLetter = [&](char l) {
        switch (l) {
        case 'A': return a; case 'B': return b; case 'C': return c; case 'X': return x;
        case 'Y': return y; case 'W': return w; case 'P': return p; default: return z;
        }
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<MSCInstance *, int32_t>> stands;
        std::string letters;
        for (auto [l, key] : row.stands) {
            stands.emplace_back(byLetter(l), key);
            letters += l;
        }
        MSCVerifState *state = standing(stands);
        std::vector<MSCEvent *> was;
        for (int i = 0; state->instances[i]; i++)
            was.push_back(state->instances[i]->tree->event);
        xMscConditionCheck = row.check;
        xMscSkipInternal = row.skip;
        int32_t counter = 0;
        xCaptureOutputOn();
        xResetResult();
        EXPECT_EQ(xGenerateCheckCondition(state, &counter), row.result);
        std::string printed = ResultBuffer;
        xCaptureOutputOff();
        EXPECT_EQ(printed, row.printed);
        std::string moved;
        for (int i = 0; state->instances[i]; i++)
            if (state->instances[i]->tree->event != was[i]) {
                moved += letters[i];
                // Past the condition; with the check off past every condition
                // in a row.
                MSCEvent *now = state->instances[i]->tree->event;
                if (row.check)
                    EXPECT_EQ(now, was[i]->next);
                else
                    EXPECT_EQ(now->kind, xMscEvIn);
            }
        EXPECT_EQ(moved, row.moved);
        std::vector<std::string> traced;
        for (int i = 0; xTransitionEvents && xTransitionEvents[i]; i++) {
            TraceEvent *e = xTransitionEvents[i];
            EXPECT_EQ(e->kind, 43);
            traced.push_back(std::string(e->reference ? e->reference : "") + ":" + e->text);
        }
        EXPECT_EQ(traced, row.traced);
        EXPECT_EQ(counter, static_cast<int32_t>(row.traced.size()));
        xFreeTraceEvents(&xTransitionEvents);
        xMSCFreeState(&state);
    }
}

TEST_F(CheckCondTest, PassedConditionTracesItsText)
{
    xMscConditionCheck = 1;
    MSCVerifState *state = standing({{x, 99}, {y, 99}});
    int32_t counter = 5;
    EXPECT_EQ(xGenerateCheckCondition(state, &counter), 1);
    EXPECT_EQ(counter, 6);
    ASSERT_NE(xTransitionEvents, nullptr);
    EXPECT_STREQ(xTransitionEvents[0]->text, "Cond99");
    EXPECT_EQ(xTransitionEvents[0]->value, 0);
    xMSCFreeState(&state);
}

TEST_F(CheckCondTest, MoveBetweenMscs)
{
    EXPECT_EQ(xCheckConditionSize(9, 30), 3);
    xMoveCheckCondition(30, 9, 12);
    EXPECT_EQ(xCheckConditionSize(9, 30), 0);
    EXPECT_EQ(xCheckConditionSize(12, 30), 3);
    EXPECT_EQ(xCheckConditionSize(9, 31), 1);
    // Nothing to move: no change, no level made.
    xMoveCheckCondition(44, 9, 13);
    EXPECT_EQ(xCheckConditionSize(13, 44), 0);
    xMoveCheckCondition(30, 8, 9);
    EXPECT_EQ(xCheckConditionSize(12, 30), 3);
    // Onto itself: kept.
    xMoveCheckCondition(31, 9, 9);
    EXPECT_EQ(xCheckConditionSize(9, 31), 1);
    // The target's set of the same number gives way to the moved one.
    xAddCheckCondition(12, x->number, 99);
    xMoveCheckCondition(99, 10, 12);
    EXPECT_EQ(xCheckConditionSize(10, 99), 0);
    EXPECT_EQ(xCheckConditionSize(12, 99), 2);
}

TEST_F(CheckCondTest, Translate)
{
    MSCVerifState *state = standing({{a, 30}, {b, 30}, {c, 30}, {x, 99}});
    PtrList states = nullptr, events = nullptr;
    xMscConditionCheck = 1;
    xTranslateCheckCondition(state, &states, &events);
    ASSERT_EQ(xListLength(states), 1);
    ASSERT_EQ(xListLength(events), 1);
    auto *copy = static_cast<MSCVerifState *>(states[0]);
    auto *event = static_cast<EnabledMscEvent *>(events[0]);
    EXPECT_EQ(event->eventClass, 4);
    EXPECT_STREQ(event->text, "Cond30");
    EXPECT_EQ(xListLength(event->instances), 3);
    EXPECT_EQ(copy->instances[0]->tree->event, at(a, 30)->next);
    EXPECT_EQ(copy->instances[3]->tree->event, at(x, 99));
    // The state itself is left as it was.
    EXPECT_EQ(state->instances[0]->tree->event, at(a, 30));
    xMSCFreeState(&copy);
    xFreeEnabledMscEvent(&event);
    xListFree(&states);
    xListFree(&events);

    xMscConditionCheck = 0;
    xTranslateCheckCondition(state, &states, &events);
    ASSERT_EQ(xListLength(states), 1);
    EXPECT_EQ(events, nullptr);
    copy = static_cast<MSCVerifState *>(states[0]);
    EXPECT_EQ(copy->instances[0]->tree->event, at(a, 77)->next);
    EXPECT_EQ(copy->instances[3]->tree->event, at(x, 50)->next);
    xMSCFreeState(&copy);
    xListFree(&states);
    xMSCFreeState(&state);
}

}  // namespace
