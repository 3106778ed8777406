// Inline expressions become generated MSCs: each operand's events move into
// an MSC of their own, and the inline begin becomes a reference expression
// whose operator tree names those MSCs (a right-leaning chain for more than
// two operands). Messages, timers and creations may not cross an operand's
// border; such a crossing is said and the load goes on.
#include <string>

#include "explore/options.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/signal.h"
#include "kernel/upcalls.h"
#include "mscinput/checkcond.h"
#include "mscinput/loader.h"
#include "mscinput/records.h"

namespace {

// expandBasic needs this before its definition, because the expansion is recursive: expandBasic
// goes into a tree, expandTree into the MSCs it names, and xMSCExpandInline back into expandBasic.
const char *expandTree(MSCOperatorNode *node);

std::string bound(int32_t value) { return value == xMscInfinity ? "inf" : std::to_string(value); }

// A generated MSC with one instance per instance of the parent.
MSCDiagram *operandMsc(MSCDiagram *parent, const char *name, MSCOperatorNode *reference)
{
    MSCDiagram *sub = xMSCNewDiagram(0, name, parent->fileName);
    sub->generated = 1;
    sub->refOperator = reference;
    // Every instance is copied, also one that takes no part in the inline expression. globalIndex
    // ties the copy to its original: instanceWithIndex looks for it when the events are moved. An
    // index beyond the instance table falls back to the parent's own record.
    for (MSCInstance *p = parent->instances; p; p = p->next) {
        auto *entry = p->globalIndex < xListLength(xMscInstanceTable)
                          ? static_cast<MSCInstance *>(xMscInstanceTable[p->globalIndex])
                          : p;
        MSCInstance *copy = xMSCNewInstance(sub, entry->number, entry->name ? entry->name : "");
        copy->entity = entry->entity;
        copy->globalIndex = entry->globalIndex;
        if (entry->creationSignal) {
            copy->creationSignal = entry->creationSignal;
            copy->creationSignal->shareCount++;
        }
        copy->creationPresence = xListCopy(entry->creationPresence);
    }
    return sub;
}

MSCOperatorNode *referenceTo(MSCDiagram *parent, const char *name)
{
    MSCOperatorNode *reference = xMSCNewOperatorNode(xMscOpReference, nullptr, nullptr);
    reference->name = xDupString(name);
    reference->referenced = operandMsc(parent, name, reference);
    return reference;
}

// Operand k of the tree: k steps down the right-leaning chain.
MSCOperatorNode *operandAt(MSCOperatorNode *tree, int k)
{
    // Two operands make tree(A, B), three make tree(A, node(B, C)). For k = 1 one step right
    // reaches B itself in the first shape and the node holding B on its left in the second; k = 0
    // gives A. A k past the last operand gives null.
    MSCOperatorNode *node = tree;
    for (int i = 0; i < k && node; i++)
        node = node->right;
    if (!node)
        return nullptr;
    return node->kind == xMscOpReference && k > 0 ? node : node->left;
}

// A further operand: the right one, or the last right one replaced by a new
// node of the same kind holding it and the new reference.
void appendOperand(MSCOperatorNode *tree, MSCOperatorNode *reference, MSCEvent *master)
{
    if (!tree->right) {
        tree->right = reference;
        reference->parent = tree;
        return;
    }
    // The walk ends at the node whose right side is a reference, the last operand so far. Adding D
    // to tree(A, node(B, C)) turns C into node(C, D).
    MSCOperatorNode *at = tree;
    while (at->right->kind != xMscOpReference)
        at = at->right;
    MSCOperatorNode *chain = xMSCNewOperatorNode(tree->kind, at->right, reference);
    chain->event = master;
    chain->parent = at;
    at->right = chain;
}

MSCInstance *instanceWithIndex(MSCDiagram *diagram, int32_t index)
{
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        if (i->globalIndex == index)
            return i;
    return nullptr;
}

// The event must already be unlinked from its old chain, because next is cleared. Its instance
// changes too, and checkCrossings later relies on that.
void appendEvent(MSCInstance *instance, MSCEvent *event)
{
    MSCEvent **tail = &instance->firstEvent;
    while (*tail)
        tail = &(*tail)->next;
    *tail = event;
    event->next = nullptr;
    event->instance = instance;
}

void freeEvent(MSCEvent *event)
{
    xFreeString(&event->text);
    xFreeBlockOf(&event, sizeof(MSCEvent));
}

// On the first instance a separator points straight at the master begin. On a later one it may
// point at that instance's own begin, whose master expandInstance has set to the first one. Those
// of a nested inline expression belong to another begin and move along with the other events.
bool closes(const MSCEvent *e, const MSCEvent *master)
{
    return (e->kind == xMscEvInlineSeparator || e->kind == xMscEvInlineEnd) && e->master &&
           (e->master == master || e->master->master == master);
}

struct Expansion {
    MSCDiagram *diagram;
    const char *error = nullptr;
};

// Moves the events after *at up to the closing separator or end into the
// operand's MSC; *at then points to that separator or end (or the end).
void moveOperand(Expansion &x, MSCEvent **at, MSCEvent *master, MSCDiagram *operand, int32_t index)
{
    MSCInstance *target = operand ? instanceWithIndex(operand, index) : nullptr;
    while (*at && !closes(*at, master)) {
        MSCEvent *e = *at;
        // With no MSC or instance to take them, the events stay where they are. Only the local
        // pointer moves here, so the caller then steps over the same events in its own loop.
        if (!target) {
            at = &e->next;
            continue;
        }
        *at = e->next;
        // The event was unlinked just above, before appendEvent clears its next. From begin, a, b,
        // end the parent keeps begin, end and the operand gets a, b in the same order.
        appendEvent(target, e);
        if (e->kind == xMscEvCondition && xMscConditionCheck)
            xMoveCheckCondition(e->key, x.diagram->number, operand->number);
    }
}

// The begin of the first instance that this begin on a later one shares:
// the one whose first operand has this begin's generated name (names count
// the inline expressions of each instance in order).
MSCEvent *counterpart(MSCDiagram *diagram, MSCEvent *begin)
{
    if (begin->master)
        return begin->master;
    // The first instance has been expanded by now, so its begins are expressions and their text
    // may have been rewritten. The name kept in the left reference is still the original one and
    // is compared instead.
    for (MSCEvent *e = diagram->instances->firstEvent; e; e = e->next)
        if (e->kind == xMscEvExpression && e->tree && !e->master && e->tree->left &&
            e->tree->left->kind == xMscOpReference && e->tree->left->referenced &&
            e->tree->left->referenced->generated && xStrEqual(e->tree->left->name, begin->text))
            return e;
    return nullptr;
}

// The first instance builds the tree and the operand MSCs; later ones must come after it, as they
// only find them and move their events in.
void expandInstance(Expansion &x, MSCInstance *instance, bool first)
{
    MSCEvent *master = nullptr;
    int operand = 0;
    MSCEvent **at = &instance->firstEvent;
    while (*at && !x.error) {
        MSCEvent *e = *at;
        // A begin met while another is open is nested. It is not opened here; once moved into an
        // operand it is expanded with that operand.
        if (e->kind == xMscEvInlineBegin && !master) {
            e->kind = xMscEvExpression;
            operand = 0;
            if (first) {
                MSCOperatorNode *tree = e->tree;
                MSCOperatorNode *reference = referenceTo(x.diagram, e->text);
                tree->left = reference;
                reference->parent = tree;
                tree->event = e;
                // Copied before e->text is freed. A loop from 1 to infinity gets the operator's
                // name, then " <1,inf> ", then the MSC name; operators with several operands get
                // theirs from the separators.
                std::string name = e->text;
                const char *op = xMSCOperatorKindName(tree->kind);
                if (tree->kind == xMscOpLoop)
                    name = std::string(op) + " <" + bound(tree->lower) + "," + bound(tree->upper) + "> " + name;
                else if (tree->kind == xMscOpExc || tree->kind == xMscOpOpt)
                    name = std::string(op) + " " + name;
                xFreeString(&e->text);
                e->text = xDupString(name.c_str());
                master = e;
            } else {
                MSCEvent *shared = counterpart(x.diagram, e);
                if (!shared) {
                    x.error = "Error in Inline Expression\n";
                    return;
                }
                // A begin without a master has its own tree released before the shared one takes
                // its place. The test has to come before e->master is set below.
                if (!e->master)
                    xMSCReleaseOperatorTree(&e->tree);
                e->tree = shared->tree;
                xFreeString(&e->text);
                e->text = xDupString(shared->text);
                e->master = shared->master ? shared->master : shared;
                master = shared;
            }
            MSCOperatorNode *node = operandAt(master->tree, 0);
            at = &e->next;
            moveOperand(x, at, master, node ? node->referenced : nullptr, instance->globalIndex);
            continue;
        }
        if (master && e->kind == xMscEvInlineSeparator && closes(e, master)) {
            operand++;
            // The new operand must be in the tree before operandAt looks for it. The master's text
            // grows with each one: for an operator named alt, from "a" to "a alt b" to "a alt b
            // alt c".
            if (first) {
                std::string text = std::string(master->text) + " " + xMSCOperatorKindName(master->tree->kind) + " " +
                                   (e->text ? e->text : "");
                xFreeString(&master->text);
                master->text = xDupString(text.c_str());
                appendOperand(master->tree, referenceTo(x.diagram, e->text ? e->text : ""), master);
            }
            MSCOperatorNode *node = operandAt(master->tree, operand);
            *at = e->next;
            freeEvent(e);
            moveOperand(x, at, master, node ? node->referenced : nullptr, instance->globalIndex);
            continue;
        }
        // Clearing master lets a further inline expression on this instance begin. *at already is
        // the event after the end, so at is not moved.
        if (master && e->kind == xMscEvInlineEnd && closes(e, master)) {
            *at = e->next;
            freeEvent(e);
            master = nullptr;
            continue;
        }
        at = &e->next;
    }
}

void say(const MSCDiagram *d, const MSCEvent *e, const char *text)
{
    std::string file = d->fileName ? d->fileName : d->name ? d->name : "";
    xPrintString(("\n" + std::string(text) + "\n#KRVREF(MSC," + file + "," + std::to_string(e->key) + ")\n").c_str());
}

bool stops(const MSCInstance *instance)
{
    for (const MSCEvent *e = instance->firstEvent; e; e = e->next)
        if (e->kind == xMscEvStop)
            return true;
    return false;
}

void checkCrossings(MSCDiagram *d)
{
    for (MSCInstance *i = d->instances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            // Events carry their new instance after a move, so a partner in another MSC shows that
            // an operand border lies between the two.
            bool away = e->partner && e->partner->instance && e->partner->instance->diagram != d;
            if (e->kind == xMscEvOut && away)
                say(d, e, "Messages crossing inline expressions are not allowed.");
            else if (e->kind == xMscEvPairedSet && away)
                say(d, e, "Timers crossing inline expressions are not allowed.");
            else if (e->kind == xMscEvCreate) {
                MSCInstance *created = nullptr;
                for (MSCInstance *j = d->instances; j && !created; j = j->next)
                    if (j->number == e->key)
                        created = j;
                if (!created || !stops(created))
                    say(d, e, "Create/Stop crossing inline expressions are not allowed.");
            } else if (e->kind == xMscEvStop) {
                bool made = false;
                for (MSCInstance *j = d->instances; j && !made; j = j->next)
                    for (MSCEvent *c = j->firstEvent; c && !made; c = c->next)
                        made = c->kind == xMscEvCreate && c->key == i->number;
                if (!made)
                    say(d, e, "Create/Stop crossing inline expressions are not allowed.");
            }
        }
}

const char *expandBasic(MSCDiagram *diagram)
{
    Expansion x{diagram};
    // All instances come first: an operand MSC is complete only when each of them has moved its
    // events in. The loop after this one then expands what the operands contain.
    for (MSCInstance *i = diagram->instances; i && !x.error; i = i->next)
        expandInstance(x, i, i == diagram->instances);
    if (x.error)
        return x.error;
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            if (e->master)
                continue;
            if (e->kind == xMscEvReference && e->referenced) {
                if (const char *error = xMSCExpandInline(e->referenced))
                    return error;
            } else if (e->kind == xMscEvExpression) {
                if (const char *error = expandTree(e->tree))
                    return error;
            }
        }
    if (diagram->generated)
        checkCrossings(diagram);
    return nullptr;
}

// The generated MSCs of a tree get their instance tables, then are
// expanded in turn.
const char *expandTree(MSCOperatorNode *node)
{
    while (node) {
        switch (node->kind) {
        case xMscOpPar: case xMscOpSeq: case xMscOpAlt:
            // Recursion goes down the left side and the loop down the right, so a long chain of
            // operands does not deepen the stack.
            if (const char *error = expandTree(node->left))
                return error;
            node = node->right;
            break;
        case xMscOpLoop: case xMscOpExc: case xMscOpOpt: node = node->left; break;
        case xMscOpReference:
            if (node->referenced && node->referenced->generated)
                xMSCNormaliseInstances(node->referenced);
            return xMSCExpandInline(node->referenced);
        default: return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

const char *xMSCExpandInline(MSCDiagram *diagram)
{
    if (!diagram)
        return nullptr;
    if (diagram->kind == 0)
        return expandBasic(diagram);
    // The node list ends with a null entry and may itself be null. Nodes of kinds other than 4 and
    // 5 are passed over.
    for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
        HMSCNode *node = diagram->nodes[i];
        const char *error = node->kind == 4 ? xMSCExpandInline(node->referenced)
                            : node->kind == 5 ? expandTree(node->tree)
                                              : nullptr;
        if (error)
            return error;
    }
    return nullptr;
}
