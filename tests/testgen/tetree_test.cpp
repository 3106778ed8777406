/*
 * Checks how event trees grow, merge and shrink. Message events go through xInsertMessageEvent,
 * which accepts the new event, reuses an equal one, or settles a conflict by ignoring one side
 * with a warning; markers, conditions and timers are added directly. Nodes hold children (side 1)
 * and alternatives (side 0), and message events refer to constraints in a global table that counts
 * their uses. Freeing a root must therefore empty that table, which several tests check as proof
 * that nothing was left behind.
 */
#include <gtest/gtest.h>

#include "testgen/tetree.h"
#include "tg_fixture.h"

namespace {

// Closes a conflict warning, after the line that says which event was dropped.
const char *const kReview = "\nPlease review the MSC test case specification and consult the\nCasewright user manual "
                            "about synchronization aspects concerning\nMSC (inline) expressions and Concurrent TTCN.\n\n";

// List slots are untyped pointers; the index must lie within the list.
TestEvent *kid(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }

// One case of the conflict rules: the event already there, the event to insert, and what must
// happen to both.
struct ConflictRow {
    int32_t newKind;
    int side;
    int32_t oldKind;
    bool equal;      // the new event equals the existing one
    int oldSide;     // 1: Q's children, 0: Q's alternatives
    const char *outcome;   // "accept", "reject" or "replace"
    const char *ending;    // the line before the review text
};

// Every row of both tables; the existing event stands beside the insertion
// point, the new one is inserted under the enter marker P below Q.
TEST(EventTree, ConflictTables)
{
    const ConflictRow rows[] = {
        {xteSend, 1, xteSend, false, 1, "accept", nullptr},
        {xteSend, 1, xteReceive, false, 1, "replace", "The existing event is replaced with the new one.\n"},
        {xteSend, 0, xteSend, true, 1, "reject", "The new event is ignored.\n"},
        {xteSend, 0, xteReceive, false, 1, "replace", "The existing event is replaced with the new one.\n"},
        {xteReceive, 1, xteSend, false, 1, "reject", "The new event is ignored.\n"},
        {xteReceive, 1, xteReceive, true, 1, "reject", "The new event is ignored.\n"},
        {xteReceive, 0, xteSend, false, 1, "reject", "The new event is ignored.\n"},
        {xteReceive, 0, xteReceive, true, 1, "reject", "The new event is ignored.\n"},
        {xteReceive, 1, xteReceive, false, 1, "accept", nullptr},
        {xteSend, 1, xteSend, true, 0, "replace", "The existing event is replaced with the new one.\n"},
        {xteSend, 1, xteReceive, false, 0, "replace", "The existing event is replaced with the new one.\n"},
        {xteSend, 0, xteSend, false, 0, "reject", "The new event is ignored.\n"},
        {xteSend, 0, xteReceive, false, 0, "replace", "The existing event is replaced with the new one.\n"},
        {xteReceive, 1, xteSend, false, 0, "reject", "The new event is ignored.\n"},
        {xteReceive, 1, xteReceive, true, 0, "replace", "The existing event is replaced with the new one.\n"},
        {xteReceive, 0, xteSend, false, 0, "reject", "The new event is ignored.\n"},
        {xteReceive, 0, xteReceive, true, 0, "reject", "The new event is ignored.\n"},
        {xteReceive, 0, xteReceive, false, 0, "accept", nullptr},
    };
    for (const ConflictRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.newKind << " " << row.side << " " << row.oldKind << " " << row.equal
                                        << " " << row.oldSide);
        // A warning with the same text is shown only once, so without this reset later rows would
        // print nothing and fail.
        xClearShownWarnings();
        TestEvent *root = xNewRootEvent("T", 0, xteEnter);
        TestEvent *q = xAddCondition(root, 1, "c", "c");
        TestEvent *x = tgMessage(q, row.oldKind, "a", {"1"});
        // Appended straight to the list, so the existing event is in place without passing the
        // conflict check itself.
        xListAppend(row.oldSide ? &q->children : &q->alternatives, x);
        // The insertion point is this marker, not Q, so the check has to look past the marker to
        // find the event beside it.
        TestEvent *p = xAddMarker(q, 1, xteEnter, "step");
        // Equality rests on the value: "1" matches the existing event, "2" makes another
        // constraint for the same signal.
        TestEvent *n = tgMessage(p, row.newKind, "a", {row.equal ? "1" : "2"});
        TestEvent *result = nullptr;
        std::string out = tgOutput([&] { result = xInsertMessageEvent(p, row.side, n); });
        PtrList oldList = row.oldSide ? q->children : q->alternatives;
        // Only the address is searched for; after a replacement the event may be gone and must not
        // be read.
        bool xStays = xListIndexOf(oldList, x) >= 0;
        if (std::string(row.outcome) == "accept") {
            EXPECT_EQ(result, n);
            EXPECT_TRUE(xStays);
            EXPECT_EQ(out, "");
        } else if (std::string(row.outcome) == "reject") {
            // Null tells the caller that its event was not taken. As an example, a receive
            // inserted where a send already stands is refused, while a send in place of a receive
            // wins.
            EXPECT_EQ(result, nullptr);
            EXPECT_TRUE(xStays);
        } else {
            EXPECT_EQ(result, n);
            EXPECT_FALSE(xStays);
        }
        if (row.ending) {
            // The ending and the review text must be the last thing printed, so the position is
            // counted back from the end of the output.
            EXPECT_EQ(out.rfind(std::string(row.ending) + kReview), out.size() - strlen(row.ending) - strlen(kReview))
                << out;
            EXPECT_EQ(out.find("\nWarning: Message event\n  "), 0u) << out;
        }
        xFreeEvent(&root);
        // A refused or replaced event is no longer in the tree, so the insertion itself must have
        // released its constraint.
        EXPECT_EQ(xFirstConstraint(), nullptr);
    }
}

TEST(EventTree, WarningNamesBothEventsAndIsShownOnce)
{
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    xInsertMessageEvent(root, 1, tgMessage(root, xteSend, "setTimeButton", {}));
    // Builds a fresh receive for each call, because a refused event cannot be inserted again.
    auto receive = [&] { EXPECT_EQ(xInsertMessageEvent(root, 1, tgMessage(root, xteReceive, "showTime", {"0", "0"})), nullptr); };
    std::string out = tgOutput(receive);
    EXPECT_EQ(out, std::string("\nWarning: Message event\n  (Pass)   ch ? showTime showTime - 0, 0\n"
                               "conflicts with the existing event\n  (Pass)   ch ! setTimeButton setTimeButton - \n"
                               "The new event is ignored.\n") +
                       kReview);
    // The second conflict has the same text and stays silent, though the event is refused as
    // before.
    EXPECT_EQ(tgOutput(receive), "");
    xClearShownWarnings();
    EXPECT_EQ(tgOutput(receive), out);
    xFreeEvent(&root);
}

TEST(EventTree, EqualEventsAreReused)
{
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    TestEvent *a = xInsertMessageEvent(root, 1, tgMessage(root, xteSend, "s", {"1"}));
    // The result is the event already in the tree, not the new one, so callers must go on with the
    // returned pointer.
    std::string out = tgOutput([&] { EXPECT_EQ(xInsertMessageEvent(root, 1, tgMessage(root, xteSend, "s", {"1"})), a); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(xListLength(root->children), 1);
    // Markers are reused inside an MSC, never inside an HMSC.
    EXPECT_EQ(xAddMarker(root, 1, xteEnter, "A"), xAddMarker(root, 1, xteEnter, "A"));
    TestEvent *h = xAddMarker(root, 1, xteHMSCEnter, "H");
    // In an HMSC two references to the same name stay separate nodes.
    EXPECT_NE(xAddMarker(h, 1, xteEnter, "B"), xAddMarker(h, 1, xteEnter, "B"));
    // Timer operations equal up to their kind are added once.
    xAddTimer(a, 1, xteTimerStart, "ch", "T1", "5", 0, 1);
    // With a last argument of 1 the operation joins the message event, so that event is returned
    // and no node is made. This cancel has the name and duration of the start before it and counts
    // as a duplicate.
    EXPECT_EQ(xAddTimer(a, 1, xteTimerCancel, "ch", "T1", "5", 0, 1), a);
    EXPECT_EQ(xListLength(a->timerOps), 1);
    xFreeEvent(&root);
    EXPECT_EQ(root, nullptr);
}

TEST(EventTree, WalksFindTheEnclosingDiagramAndTheNextEvent)
{
    TestEvent *root = xNewRootEvent("T", 0, xteHMSCEnter);
    TestEvent *m = xAddMarker(root, 1, xteEnter, "M");
    TestEvent *leave = xAddMarker(m, 1, xteLeave, "M");
    TestEvent *after = xAddCondition(leave, 1, "c", "c");
    // On the way up from the condition, the leave marker closes M, so the diagram around it is the
    // HMSC root.
    EXPECT_EQ(EventInHMSC(after, 0), 1);
    TestEvent *inner = xAddCondition(m, 0, "d", "d");
    // Here the way up meets the enter marker of M with no leave in between, so the event lies in
    // the MSC.
    EXPECT_EQ(EventInHMSC(inner, 0), 0);
    xAddTimer(leave, 0, xteTimeout, "ch", "T", nullptr, 0, 0);
    EXPECT_EQ(NextMessageEvent(root), 0);   // the condition comes first
    TestEvent *r2 = xNewRootEvent("U", 0, xteEnter);
    TestEvent *m2 = xAddMarker(r2, 1, xteEnter, "S");
    xAddTimer(m2, 1, xteTimeout, "ch", "T", nullptr, 0, 0);
    // Markers are passed over, and the timeout behind S is what comes next.
    EXPECT_EQ(NextMessageEvent(r2), xteTimeout);
    xFreeEvent(&root);
    xFreeEvent(&r2);
}

TEST(EventTree, EmptyStepReferencesDisappear)
{
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    TestEvent *s = xAddMarker(root, 1, xteEnter, "S");
    TestEvent *m = xAddMarker(s, 1, xteLeave, "S");
    TestEvent *c = xAddCondition(m, 1, "after", "after");
    xAddCondition(m, 0, "alt", "alt");
    // S is entered and left with nothing in between, so both markers go. What hung on the leave
    // marker moves to the root, children to children and alternatives to alternatives, with parent
    // pointers corrected.
    xRemoveEmptyStepReferences(root);
    ASSERT_EQ(xListLength(root->children), 1);
    EXPECT_EQ(kid(root->children, 0), c);
    EXPECT_EQ(c->parent, root);
    ASSERT_EQ(xListLength(root->alternatives), 1);
    EXPECT_STREQ(kid(root->alternatives, 0)->name, "alt");
    xFreeEvent(&root);
}

TEST(EventTree, CopyKeepsTheConstraintShared)
{
    TestEvent *root = xNewRootEvent("T", 0, xteEnter);
    TestEvent *a = xInsertMessageEvent(root, 1, tgMessage(root, xteSend, "s", {"1"}));
    xAddTimer(a, 1, xteTimerStart, "ch", "T1", "5", 0, 1);
    TestEvent *copy = xCopyEventNode(a);
    EXPECT_EQ(copy->constraint, a->constraint);
    // The copy refers to the same constraint instead of duplicating it, and counts as a second
    // user.
    EXPECT_EQ(xConstraintUseCount(a->constraint), 2);
    EXPECT_TRUE(xEqualEvents(copy, a));
    EXPECT_EQ(copy->parent, nullptr);
    xFreeEvent(&root);
    // Freeing the tree takes away one use only; the copy is in no tree and must be freed
    // separately.
    EXPECT_EQ(xConstraintUseCount(copy->constraint), 1);
    xFreeEvent(&copy);
}

TEST(TestCaseList, SortedAndReplacedByName)
{
    xInsertTestCase(xNewRootEvent("b", 0, xteEnter));
    xInsertTestCase(xNewRootEvent("a", 0, xteEnter));
    // The list takes over the root it is given, and the earlier "b" gives way to the new one.
    std::string out = tgOutput([] { xInsertTestCase(xNewRootEvent("b", 0, xteEnter)); });
    EXPECT_EQ(out, "\nWarning: A test case named 'b' already exists in the test suite.\nIt is replaced!\n");
    PtrList names = xTestCaseNames();
    ASSERT_EQ(xListLength(names), 2);
    EXPECT_STREQ(static_cast<char *>(names[0]), "a");
    EXPECT_STREQ(static_cast<char *>(names[1]), "b");
    // The names are copies owned by the caller, so the strings are freed together with the list.
    xListFreeAll(&names, xFreeStringSlot);
    xClearTestCaseList();
    EXPECT_EQ(xTestCaseList, nullptr);
}

} // namespace
