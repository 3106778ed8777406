/*
 * Builds the records of a loaded MSC and frees them again. Instances and events are appended at
 * the tail of their owner's list, and diagrams and events draw numbers from counters shared by the
 * whole load, so creation order fixes both position and number. Release follows ownership
 * downwards: a diagram frees its instances or HMSC nodes, these free their events and operator
 * trees, and those free the diagrams they reference, so the release functions call each other
 * recursively. xMSCRelease drops the load but leaves the number counters alone;
 * xMSCResetLoadCounters must run for numbering to start over.
 */
#include "mscinput/records.h"

#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/signal.h"

MSCDiagram *xLoadedMsc = nullptr;
PtrList xMscInstanceTable = nullptr;
int32_t xMSCEnvInstanceIndex = 0;
int32_t xMSCNumberCounter = 1;
int32_t xMSCSequenceCounter = 10;
int32_t xMSCMessageCounter = 1;
int32_t xMSCParUsed = 0;
int32_t xMSCInlineUsed = 0;
int32_t xMSCHmscUsed = 0;

namespace {

// Indexed by event kind, so the order must follow the enum, with xMscEvCondition as the last
// index, 18. Kinds may share a text: 3 and 6 both print "reset".
const char *const eventKindNames[] = {
    "in", "out", "set", "reset", "timeout", "set", "reset", "timeout", "envSet", "envReset",
    "envTimeout", "create", "stop", "reference", "reference", "inlineBegin", "inlineSeparator",
    "inlineEnd", "condition"};
const char *const operatorKindNames[] = {"par", "seq", "alt", "loop", "exc", "opt", "reference", "empty"};

void releaseEvents(MSCEvent *event)
{
    while (event) {
        MSCEvent *next = event->next;
        if (event->kind != xMscEvPairedReset && event->kind != xMscEvPairedTimeout)
            xReleaseSignal(&event->signal);
        // Test values are the MSC's own records, not the state's values.
        int32_t tracking = xReleaseOwnValues;
        xReleaseOwnValues = 0;
        for (int i = 0; event->testValues && event->testValues[i]; i++) {
            SignalRecord *value = event->testValues[i];
            xReleaseSignal(&value);
        }
        // xReleaseOwnValues is global, so the caller's setting has to come back before any later
        // release that depends on it.
        xReleaseOwnValues = tracking;
        xListFree(xAsList(&event->testValues));
        xListFree(&event->presence);
        xFreeString(&event->text);
        xMSCReleaseDiagram(&event->referenced);
        // An event with a master leaves the tree to that master, which prevents a second free of a
        // shared tree.
        if (!event->master)
            xMSCReleaseOperatorTree(&event->tree);
        xFreeBlockOf(&event, sizeof(MSCEvent));
        event = next;
    }
}

void releaseHmscNodes(MSCDiagram *diagram)
{
    // The successor and predecessor lists hold links only; the nodes themselves are freed through
    // the diagram's own node list.
    for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
        HMSCNode *node = diagram->nodes[i];
        xListFree(xAsList(&node->successors));
        xListFree(xAsList(&node->predecessors));
        xFreeString(&node->label);
        xFreeString(&node->text);
        xMSCReleaseDiagram(&node->referenced);
        xMSCReleaseOperatorTree(&node->tree);
        xFreeBlockOf(&node, sizeof(HMSCNode));
    }
    xListFree(xAsList(&diagram->nodes));
}

bool listed(const MSCDiagram *diagram, const MSCInstance *instance)
{
    for (const MSCInstance *i = diagram->instances; i; i = i->next)
        if (i == instance)
            return true;
    return false;
}

void releaseInstance(MSCInstance *instance)
{
    xReleaseSignal(&instance->creationSignal);
    xFreeString(&instance->name);
    xListFree(&instance->creationPresence);
    releaseEvents(instance->firstEvent);
    xFreeBlockOf(&instance, sizeof(MSCInstance));
}

}  // namespace

const char *xMSCEventKindName(int32_t kind)
{
    return kind >= 0 && kind <= xMscEvCondition ? eventKindNames[kind] : "";
}

const char *xMSCOperatorKindName(int32_t kind)
{
    return kind >= 0 && kind <= xMscOpEmpty ? operatorKindNames[kind] : "";
}

MSCDiagram *xMSCNewDiagram(int32_t kind, const char *name, const char *fileName)
{
    auto *diagram = static_cast<MSCDiagram *>(xAllocBlock(sizeof(MSCDiagram)));
    diagram->kind = kind;
    diagram->name = xDupString(name);
    diagram->fileName = xDupString(fileName);
    diagram->number = xMSCNumberCounter++;
    return diagram;
}

MSCInstance *xMSCNewInstance(MSCDiagram *diagram, int32_t number, const char *name)
{
    auto *instance = static_cast<MSCInstance *>(xAllocBlock(sizeof(MSCInstance)));
    instance->number = number;
    instance->name = xDupString(name);
    instance->diagram = diagram;
    // A null diagram leaves the instance unlinked, so releasing it is then up to the caller. The
    // instance table is not updated here.
    if (diagram) {
        MSCInstance **tail = &diagram->instances;
        while (*tail)
            tail = &(*tail)->next;
        *tail = instance;
    }
    return instance;
}

MSCEvent *xMSCNewEvent(MSCInstance *instance, int32_t kind)
{
    auto *event = static_cast<MSCEvent *>(xAllocBlock(sizeof(MSCEvent)));
    event->kind = kind;
    event->instance = instance;
    event->sequence = xMSCSequenceCounter++;
    if (instance) {
        // Creation order becomes the order on the axis; xMSCRefEventStep relies on next being the
        // following event.
        MSCEvent **tail = &instance->firstEvent;
        while (*tail)
            tail = &(*tail)->next;
        *tail = event;
    }
    return event;
}

MSCOperatorNode *xMSCNewOperatorNode(int32_t kind, MSCOperatorNode *left, MSCOperatorNode *right)
{
    auto *node = static_cast<MSCOperatorNode *>(xAllocBlock(sizeof(MSCOperatorNode)));
    node->kind = kind;
    node->left = left;
    node->right = right;
    // The parent links let the state machine climb out of a finished operand. The new node also
    // takes over both children, since releasing it releases them.
    if (left)
        left->parent = node;
    if (right)
        right->parent = node;
    return node;
}

void xMSCResetLoadCounters()
{
    xMSCNumberCounter = 1;
    xMSCSequenceCounter = 10;
    xMSCMessageCounter = 1;
    xMSCParUsed = xMSCInlineUsed = xMSCHmscUsed = 0;
}

void xMSCReleaseOperatorTree(MSCOperatorNode **node)
{
    if (!node || !*node)
        return;
    xMSCReleaseOperatorTree(&(*node)->left);
    xMSCReleaseOperatorTree(&(*node)->right);
    xFreeString(&(*node)->name);
    xMSCReleaseDiagram(&(*node)->referenced);
    xFreeBlockOf(node, sizeof(MSCOperatorNode));
}

void xMSCReleaseDiagram(MSCDiagram **diagram)
{
    if (!diagram || !*diagram)
        return;
    // The caller's pointer is cleared before anything is freed, so a recursive release that comes
    // back through the same pointer stops at the null test above.
    MSCDiagram *d = *diagram;
    *diagram = nullptr;
    // Instances held by the table alone are released while d->instances is still intact, because
    // listed() walks that list to tell them apart. Releasing the list first would make it read
    // freed blocks.
    if (d->kind == 1) {
        releaseHmscNodes(d);
    } else {
        // Instances added for the load's common instance set that only the
        // table holds are this diagram's too.
        for (int i = 0; d->instanceTable && d->instanceTable[i]; i++)
            if (d->instanceTable[i]->diagram == d && !listed(d, d->instanceTable[i]))
                releaseInstance(d->instanceTable[i]);
        xListFree(xAsList(&d->instanceTable));
        MSCInstance *instance = d->instances;
        while (instance) {
            MSCInstance *next = instance->next;
            releaseInstance(instance);
            instance = next;
        }
    }
    xFreeString(&d->name);
    xFreeString(&d->fileName);
    xFreeBlockOf(&d, sizeof(MSCDiagram));
}

void xMSCRelease()
{
    xMSCReleaseDiagram(&xLoadedMsc);
    xListFree(&xMscInstanceTable);
    xMSCParUsed = xMSCInlineUsed = xMSCHmscUsed = 0;
}
