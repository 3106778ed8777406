// One instance set for every basic MSC of a load: each MSC gets a table
// over the global instances, with empty instances where it has none, so
// that an instance state can move from MSC to MSC by its global index.
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/signal.h"
#include "mscinput/loader.h"
#include "mscinput/records.h"

namespace {

// Declared ahead because trees and basic diagrams lead into each other: an expression event holds
// a tree, and a tree leaf references another diagram.
void normaliseTree(MSCOperatorNode *node);

// A range test on the enumerators, so it depends on their order in the enum: a kind placed between
// xMscEvReference and xMscEvCondition counts as structural and gets copied to added instances.
bool structural(int32_t kind) { return kind >= xMscEvReference && kind <= xMscEvCondition; }

bool holdsStructure(const MSCDiagram *diagram)
{
    for (const MSCInstance *i = diagram->instances; i; i = i->next)
        for (const MSCEvent *e = i->firstEvent; e; e = e->next)
            if (structural(e->kind))
                return true;
    return false;
}

// An instance of the diagram standing for the global entry.
MSCInstance *addedInstance(MSCDiagram *diagram, const MSCInstance *entry)
{
    MSCInstance *added = xMSCNewInstance(nullptr, entry->number, entry->name ? entry->name : "");
    added->entity = entry->entity;
    added->globalIndex = entry->globalIndex;
    added->diagram = diagram;
    // The creation signal is shared, counted; the presence list copied.
    if (entry->creationSignal) {
        added->creationSignal = entry->creationSignal;
        added->creationSignal->shareCount++;
    }
    added->creationPresence = xListCopy(entry->creationPresence);
    return added;
}

// The structural events of the first instance, copied onto an added one.
void copyStructure(MSCInstance *first, MSCInstance *added)
{
    // Walking in the first instance's event order gives the added instance the same sequence of
    // structural events.
    for (MSCEvent *e = first->firstEvent; e; e = e->next) {
        if (!structural(e->kind))
            continue;
        MSCEvent *copy = xMSCNewEvent(added, e->kind);
        copy->key = e->key;
        copy->nameNumber = e->nameNumber;
        copy->tree = e->tree;
        // Points at the original even when e is itself a copy, so one step through master always
        // reaches it. The referenced diagram is not copied here; readers such as the phrase
        // printer fetch it through master.
        copy->master = e->master ? e->master : e;
        copy->text = xDupString(e->text);
    }
}

// Builds a table with one slot per global instance, fills the gaps with added instances, then
// descends into the diagrams that this one references.
void normaliseBasic(MSCDiagram *diagram)
{
    int count = xListLength(xMscInstanceTable);
    // The table of an earlier pass is dropped first, as a diagram referenced from several places
    // comes through here more than once.
    xListFree(xAsList(&diagram->instanceTable));
    auto **table = static_cast<MSCInstance **>(xAllocBlock(sizeof(MSCInstance *) * (uint32_t(count) + 1)));
    // The first instance with a given global index takes the slot; a later duplicate stays in the
    // chain but not in the table. Indexes outside 0 to count - 1 are passed over.
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        if (i->globalIndex >= 0 && i->globalIndex < count && !table[i->globalIndex])
            table[i->globalIndex] = i;
    // Both this and first are taken before anything is added, so the copies below come from an
    // instance the diagram already had.
    bool structure = holdsStructure(diagram);
    MSCInstance *first = diagram->instances;
    MSCInstance **tail = &diagram->instances;
    while (*tail)
        tail = &(*tail)->next;
    // With three global instances and a diagram that has indexes 0 and 2, only slot 1 receives an
    // added instance.
    for (int g = 0; g < count; g++) {
        if (table[g])
            continue;
        table[g] = addedInstance(diagram, static_cast<MSCInstance *>(xMscInstanceTable[g]));
        // Added instances join the diagram's chain only when there are structural events to share.
        // Otherwise they are reachable through the table alone, and listings of the chain do not
        // show them.
        if (structure && first) {
            *tail = table[g];
            tail = &table[g]->next;
            copyStructure(first, table[g]);
        }
    }
    // The table is rebuilt as a PtrList because instanceTable is released with xListFree on the
    // next pass; the raw block could not be. With no global instances it stays null.
    PtrList list = nullptr;
    for (int g = 0; g < count; g++)
        xListAppend(&list, table[g]);
    xFreeBlock(reinterpret_cast<void **>(&table), sizeof(MSCInstance *) * (uint32_t(count) + 1));
    diagram->instanceTable = reinterpret_cast<MSCInstance **>(list);
    // Copies carry a master and are skipped, so a reference spanning several instances is followed
    // once, from its original event.
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            if (e->master)
                continue;
            if (e->kind == xMscEvReference)
                xMSCNormaliseInstances(e->referenced);
            else if (e->kind == xMscEvExpression)
                normaliseTree(e->tree);
        }
}

// Left operands recurse and right operands continue the loop, so a long right-leaning chain does
// not deepen the stack. One-operand operators keep theirs in left.
void normaliseTree(MSCOperatorNode *node)
{
    while (node) {
        switch (node->kind) {
        case xMscOpPar: case xMscOpSeq: case xMscOpAlt:
            normaliseTree(node->left);
            node = node->right;
            break;
        case xMscOpLoop: case xMscOpExc: case xMscOpOpt: node = node->left; break;
        case xMscOpReference: xMSCNormaliseInstances(node->referenced); return;
        default: return;
        }
    }
}

}  // namespace

void xMSCNormaliseInstances(MSCDiagram *diagram)
{
    if (!diagram)
        return;
    if (diagram->kind == 0) {
        normaliseBasic(diagram);
        return;
    }
    // The node array ends with a null entry and may itself be null. Only kinds 4 (a referenced
    // diagram) and 5 (an operator tree) lead to further diagrams.
    for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
        HMSCNode *node = diagram->nodes[i];
        if (node->kind == 4)
            xMSCNormaliseInstances(node->referenced);
        else if (node->kind == 5)
            normaliseTree(node->tree);
    }
}
