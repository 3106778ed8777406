// Inserting a message event: reuse of an equal event, and the conflict
// check against the events that may happen at the same point.
#include <set>
#include <string>

#include "monitor/output.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "testgen/tetree.h"

namespace {

// Holds the full text of each conflict warning printed so far, so a word-for-word repeat stays
// silent until xClearShownWarnings empties the set.
std::set<std::string> shownWarnings;

// Next lets the scan go on, Accept ends the whole check at once, and Reject makes
// xInsertMessageEvent free the new event and return null.
enum Outcome { Next, Accept, Reject };

bool sends(const TestEvent *e) { return (e->kind & xteSendLike) != 0; }

std::string label(int side) { return side == 1 ? "(Pass)  " : "(Inconc)"; }

std::string messageForm(const TestEvent *e, int side)
{
    std::string text = "  " + label(side) + " " + (e->text ? e->text : "") + " " + (e->kind == xteSend ? '!' : '?') +
                       " " + xConstraintSignalName(e->constraint) + " " +
                       xTextOf(xConstraintReferenceText(e->constraint, e->actuals));
    std::string values = e->constraint ? xTextOf(xConstraintParamList(e->constraint, 0)) : "";
    return text + " - " + values + "\n";
}

// Must run while x is still alive, since its text is read here. The replace flag only picks the
// closing sentence; the removal itself is done by scan.
void warn(const TestEvent *n, int s, const TestEvent *x, int t, int identical, bool replace)
{
    std::string text = "\nWarning: Message event\n" + messageForm(n, s);
    // xInsertMessageEvent has already searched the target list for an equal event, so a twin on
    // the same side can only stand under another node.
    if (s == t && identical)
        text += "conflicts with an existing, identical event in a different test step.\n";
    else if (identical)
        text += std::string("conflicts with an existing, identical ") + (t == 1 ? "(Pass)" : "(Inconc)") + " event.\n";
    else if (x->kind & (xteReceive | xteSend))
        text += "conflicts with the existing event\n" + messageForm(x, t);
    else
        text += "conflicts with the existing event\n  " + label(t) + " " + (x->text ? x->text : "") + " - " +
                (x->name ? x->name : "") + "\n";
    text += replace ? "The existing event is replaced with the new one.\n" : "The new event is ignored.\n";
    text += "\nPlease review the MSC test case specification and consult the\nCasewright user manual about "
            "synchronization aspects concerning\nMSC (inline) expressions and Concurrent TTCN.\n\n";
    if (shownWarnings.insert(text).second) xPrintString(text.c_str());
}

// Declared ahead because scan and check call each other to descend through markers.
Outcome check(TestEvent *n, int side, TestEvent *q);

// The rows of both tables; t is the side of the list that X stands in.
Outcome row(TestEvent *n, int side, TestEvent *x, int t, bool *remove)
{
    bool ns = sends(n), xs = sends(x);
    int s = side == 1 ? 1 : 0;
    *remove = false;
    // Two pass sends may coexist. Otherwise a new pass send displaces an inconclusive one (s = 1,
    // t = 0), and a new inconclusive send yields to any existing send.
    if (ns) {
        if (xs) {
            if (s == 1 && t == 1) return Next;
            int e = xEqualEvents(n, x);
            if (s == 1) {
                warn(n, 1, x, t, e, true);
                *remove = true;
                return Next;
            }
            warn(n, 0, x, t, e, false);
            return Reject;
        }
        warn(n, s, x, t, 0, true);
        *remove = true;
        return Next;
    }
    if (xs) {
        warn(n, s, x, t, 0, false);
        return Reject;
    }
    // Different receives can stand side by side; only equal ones conflict, and then the pass side
    // wins over the inconclusive side.
    if (!xEqualEvents(n, x)) return Next;
    if (t == 0 && s == 1) {
        warn(n, 1, x, 0, 1, true);
        *remove = true;
        return Next;
    }
    warn(n, s, x, t, 1, false);
    return Reject;
}

Outcome scan(TestEvent *n, int side, TestEvent *q, int t)
{
    PtrList *list = t == 1 ? &q->children : &q->alternatives;
    // HMSC markers are descended into only on the children side; among the alternatives, row
    // judges them like other entries.
    int recurse = t == 1 ? xteMarkers : (xteEnter | xteLeave);
    for (int i = 0; *list && (*list)[i];) {
        auto *x = static_cast<TestEvent *>((*list)[i]);
        if (x->kind & recurse) {
            Outcome o = check(n, side, x);
            if (o != Next) return o;
            i++;
            continue;
        }
        // For a plain receive, a condition on the pass side settles the matter, and entries after
        // it are not compared.
        if (t == 1 && x->kind == xteCondition && n->kind == xteReceive) return Accept;
        bool remove = false;
        Outcome o = row(n, side, x, t, &remove);
        if (o == Reject) return Reject;
        if (remove) {
            // The next entry moves down to index i, so i must not advance after a removal.
            xListRemoveAt(list, i);
            xFreeEvent(&x);
            continue;
        }
        i++;
    }
    return Next;
}

Outcome check(TestEvent *n, int side, TestEvent *q)
{
    Outcome o = scan(n, side, q, 1);
    if (o != Next) return o;
    return scan(n, side, q, 0);
}

}  // namespace

// Takes ownership of event: it is either linked in or freed, so callers must go on with the
// returned pointer only.
TestEvent *xInsertMessageEvent(TestEvent *parent, int side, TestEvent *event)
{
    PtrList *list = side == 1 ? &parent->children : &parent->alternatives;
    for (int i = 0; *list && (*list)[i]; i++) {
        auto *present = static_cast<TestEvent *>((*list)[i]);
        if (xEqualEvents(present, event)) {
            xFreeEvent(&event);
            return present;
        }
    }
    // Climbs out of enter and leave markers, so that the check also sees events reached through
    // neighbouring steps.
    TestEvent *q = parent;
    while (q->parent && EventInHMSC(q, 0) == 0 && (q->kind & (xteEnter | xteLeave))) q = q->parent;
    if (check(event, side, q) == Reject) {
        xFreeEvent(&event);
        return nullptr;
    }
    event->parent = parent;
    xListAppend(list, event);
    return event;
}

void xClearShownWarnings() { shownWarnings.clear(); }
