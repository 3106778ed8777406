/*
 * Checks a list package whose elements are integer handles, with 0 as nil and the records reached
 * through xListInstance. A queue is itself a record, its head, and an element's owner tells
 * whether it is loose (0) or which queue holds it. Misuse is answered by a line on standard output
 * and a return value, with the lists left alone, so the tests capture the output and compare both.
 * The package keeps its records between tests, since Initialize does not reset them; the test that
 * expects handle 2 first therefore has to run before any other handle is taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "mscinput/listpkg.h"

namespace {

// Turns a fresh record into an empty queue. Owner 1 marks a head and cannot be mistaken for a
// queue's handle, because handles start at 2; a head linked to itself in both directions has no
// members.
int32_t newQueue()
{
    int32_t q = NewInstance(0);
    ListInstance *head = xListInstance(q);
    head->owner = 1;
    head->predecessor = head->successor = q;
    return q;
}

// Lists the handles from first to last, each followed by a blank. The walk relies on both FirstIn
// and succOf giving 0 at the end, so the head itself is never listed.
std::string members(int32_t q)
{
    std::string text;
    for (int32_t e = FirstIn(q); e; e = succOf(e))
        text += std::to_string(e) + " ";
    return text;
}

TEST(ListPackage, HandlesStartAtTwoAndDisposedOnesComeBackFirst)
{
    Initialize();
    Initialize();   // a second call keeps what is there
    EXPECT_EQ(NewInstance(10000), 2);
    EXPECT_EQ(NewInstance(10002), 3);
    EXPECT_EQ(xListInstance(3)->kind, 10002);
    // The record is static, so disposing the element may drop the pointer but must not free what
    // it points to.
    static int record;
    xListInstance(2)->payload = &record;
    EXPECT_EQ(DisposeInstance(2), 0);
    EXPECT_EQ(xListInstance(2)->payload, nullptr);
    // The disposed handle 2 is given out before the unused handle 4.
    EXPECT_EQ(NewInstance(10003), 2);
    EXPECT_EQ(NewInstance(10003), 4);
    // Existing handles survive the array's growth.
    for (int i = 0; i < 1000; i++)
        NewInstance(1);
    EXPECT_EQ(xListInstance(3)->kind, 10002);
}

TEST(ListPackage, QueuesKeepTheirOrderAndEndSilently)
{
    Initialize();
    int32_t q = newQueue();
    // Capturing starts before the first query, because an empty queue and the end of a queue are
    // ordinary answers of 0 and must print nothing.
    testing::internal::CaptureStdout();
    EXPECT_EQ(FirstIn(q), 0);
    int32_t a = NewInstance(1), b = NewInstance(1), c = NewInstance(1);
    EXPECT_EQ(AsLastIn(q, a), a);
    EXPECT_EQ(AsLastIn(q, b), b);
    EXPECT_EQ(AsLastIn(q, c), c);
    EXPECT_EQ(members(q), std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " ");
    EXPECT_EQ(succOf(c), 0);
    // Being in a queue is recorded as the queue's own handle in the owner field.
    EXPECT_EQ(xListInstance(b)->owner, q);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ListPackage, RefusalsSayWhatWasBadAndChangeNothing)
{
    Initialize();
    int32_t q = newQueue();
    int32_t a = NewInstance(1);
    AsLastIn(q, a);
    int32_t loose = NewInstance(1);
    struct Case {
        const char *name;
        int32_t (*call)(int32_t q, int32_t a, int32_t loose);
        // -1 stands for the handle a, which a refused DisposeInstance returns unchanged; other
        // values are compared as they are.
        int32_t result;
        const char *text;
    } cases[] = {
        {"queued element appended", [](int32_t q, int32_t a, int32_t) { return AsLastIn(q, a); }, 0,
         "List package error in AsLastIn, recieves a bad loose INSTANCE and returns NIL.\n"},
        {"nil element appended", [](int32_t q, int32_t, int32_t) { return AsLastIn(q, 0); }, 0,
         "List package error in AsLastIn, recieves a bad loose INSTANCE and returns NIL.\n"},
        {"append to a member", [](int32_t, int32_t a, int32_t loose) { return AsLastIn(a, loose); }, 0,
         "List package error in AsLastIn, recieves a bad QUEUE and returns NIL.\n"},
        {"first of no queue", [](int32_t, int32_t, int32_t loose) { return FirstIn(loose); }, 0,
         "List package error in FirstIn, recieves a bad QUEUE and returns NIL.\n"},
        {"first of nil", [](int32_t, int32_t, int32_t) { return FirstIn(0); }, 0,
         "List package error in FirstIn, recieves a bad QUEUE and returns NIL.\n"},
        {"successor of a loose one", [](int32_t, int32_t, int32_t loose) { return succOf(loose); }, 0,
         "List package error in succOf, recieves a bad INSTANCE and returns NIL.\n"},
        {"successor of the head", [](int32_t q, int32_t, int32_t) { return succOf(q); }, 0,
         "List package error in succOf, recieves a bad INSTANCE and returns NIL.\n"},
        {"successor past the end", [](int32_t, int32_t, int32_t) { return succOf(1 << 20); }, 0,
         "List package error in succOf, recieves a bad INSTANCE and returns NIL.\n"},
        {"dispose a member", [](int32_t, int32_t a, int32_t) { return DisposeInstance(a); }, -1,
         "List package error in DisposeInstance, recieves a bad loose INSTANCE and returns INSTANCE.\n"},
        {"dispose nil", [](int32_t, int32_t, int32_t) { return DisposeInstance(0); }, 0,
         "List package error in DisposeInstance, recieves a bad loose INSTANCE and returns INSTANCE.\n"},
    };
    // Every row runs on the same queue and elements. This works because a refusal changes nothing,
    // which is checked after each row: a is still the sole member and loose still has no owner.
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        int32_t result = c.call(q, a, loose);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text) << c.name;
        EXPECT_EQ(result, c.result == -1 ? a : c.result) << c.name;
        EXPECT_EQ(members(q), std::to_string(a) + " ") << c.name;
        EXPECT_EQ(xListInstance(loose)->owner, 0) << c.name;
    }
}

TEST(ListPackage, DisposedElementIsRefusedAgainAndHandedOutOnce)
{
    Initialize();
    int32_t q = newQueue();
    int32_t a = NewInstance(1);
    EXPECT_EQ(DisposeInstance(a), 0);
    testing::internal::CaptureStdout();
    // A disposed element no longer counts as loose, so neither disposing it again nor queueing it
    // is accepted.
    EXPECT_EQ(DisposeInstance(a), a);
    EXPECT_EQ(AsLastIn(q, a), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "List package error in DisposeInstance, recieves a bad loose INSTANCE and returns INSTANCE.\n"
              "List package error in AsLastIn, recieves a bad loose INSTANCE and returns NIL.\n");
    EXPECT_EQ(NewInstance(1), a);
    // If the refused second disposal had put the handle on the free list twice, this call would
    // return a again and two users would share one record.
    int32_t next = NewInstance(1);
    EXPECT_NE(next, a);
    // Once handed out anew, the handle is loose again and can be queued.
    EXPECT_EQ(AsLastIn(q, a), a);
    EXPECT_EQ(members(q), std::to_string(a) + " ");
}

}  // namespace
