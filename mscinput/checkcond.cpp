// The table: MSC number -> condition number -> the instance numbers that
// share it, each level keyed by the decimal text and ordered by it as a
// SortedStringList is ("10" before "9"), but searched in logarithmic time:
// a long trace files one condition per event.
#include "mscinput/checkcond.h"

#include <map>
#include <set>
#include <string>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/pid.h"
#include "kernel/sortedlist.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"
#include "monitor/trace_events.h"
#include "mscinput/verifstate.h"

namespace {

// std::string orders as strcmp does (by unsigned char).
using InstanceSet = std::set<std::string>;
using ConditionSets = std::map<std::string, InstanceSet>;
std::map<std::string, ConditionSets> table;

std::string key(int32_t n) { return std::to_string(n); }

// Uses find, not the subscript operator, so that asking about an unknown MSC does not create an
// empty level for it.
ConditionSets *conditionsOf(int32_t msc)
{
    auto it = table.find(key(msc));
    return it == table.end() ? nullptr : &it->second;
}

int isChannelInstance(MSCInstance *instance)
{
    return instance && instance->entity && instance->entity->kind == xChannelEC;
}

// Every basic node of every instance tree, with the instance's index.
template <class F>
void forEachBasic(MSCInstState *node, F &&visit)
{
    if (!node)
        return;
    // A basic node ends the descent. The visitor may advance the node's event, since the walk does
    // not depend on it.
    if (node->kind == xMscBasic) {
        visit(node);
        return;
    }
    // The branch array ends with a null pointer and may be missing altogether.
    for (int i = 0; node->branches && node->branches[i]; i++)
        forEachBasic(node->branches[i], visit);
    forEachBasic(node->body, visit);
    forEachBasic(node->continuation, visit);
}

// Overload for a whole state; a null state or one without instances visits nothing.
template <class F>
void forEachBasic(MSCVerifState *state, F &&visit)
{
    for (int i = 0; state && state->instances && state->instances[i]; i++)
        forEachBasic(state->instances[i]->tree, visit);
}

int atCondition(MSCInstState *node, const std::string &number)
{
    return node->event && node->event->kind == xMscEvCondition && key(node->event->key) == number;
}

// Condition number text -> the number of the MSC that owns it.
SortedStringList *conditionsInView(MSCVerifState *state)
{
    // Stays null while no node is at a condition, which callers take as nothing to do and nothing
    // to free.
    SortedStringList *view = nullptr;
    forEachBasic(state, [&](MSCInstState *node) {
        if (!node->event || node->event->kind != xMscEvCondition)
            return;
        MSCInstance *instance = node->event->instance;
        int32_t msc = instance && instance->diagram ? instance->diagram->number : 0;
        if (!view)
            view = xSortedListNew();
        // The MSC number itself is stored in the data pointer, not an address; callers reverse the
        // same pair of casts. An instance without a diagram is filed under MSC 0.
        xSortedListAddData(view, key(node->event->key).c_str(), reinterpret_cast<void *>(static_cast<intptr_t>(msc)));
    });
    return view;
}

// The condition's instance set, or null after the internal error.
const InstanceSet *lookUp(const char *function, int32_t msc, const std::string &condition)
{
    ConditionSets *conditions = conditionsOf(msc);
    std::string error;
    if (!conditions) {
        error = "\nError in function " + std::string(function) + ": Missing MSC id " + key(msc) + ".\n";
    } else if (auto it = conditions->find(condition); it != conditions->end()) {
        // Points into the table, so it holds only until that condition is moved or the table is
        // cleared.
        return &it->second;
    } else {
        error = "\nError in function " + std::string(function) + ": Missing condition id " + condition + ".\n";
    }
    xInternalError(error.c_str());
    return nullptr;
}

void stepOverConditions(MSCVerifState *state)
{
    forEachBasic(state, [](MSCInstState *node) {
        // A loop, since several conditions may follow one another directly.
        while (node->event && node->event->kind == xMscEvCondition)
            node->event = node->event->next;
    });
}

}  // namespace

void xAddCheckCondition(int32_t mscNumber, int32_t instanceNumber, int32_t conditionNumber)
{
    // Missing levels are created on the way. Adding the same instance twice leaves one entry,
    // which matters because the set's size is the number of nodes waited for.
    table[key(mscNumber)][key(conditionNumber)].insert(key(instanceNumber));
}

void xMoveCheckCondition(int32_t conditionNumber, int32_t fromMsc, int32_t toMsc)
{
    ConditionSets *from = conditionsOf(fromMsc);
    // Takes the entry out of the source without copying its set; an unknown MSC or condition gives
    // an empty node and changes nothing.
    auto moved = from ? from->extract(key(conditionNumber)) : ConditionSets::node_type();
    if (moved.empty())
        return;
    // An equal key in the target is replaced, with its set; the source
    // keeps its (maybe empty) level.
    table[key(toMsc)].insert_or_assign(moved.key(), std::move(moved.mapped()));
}

void xClearCheckConditions() { table.clear(); }

int32_t xCheckConditionSize(int32_t mscNumber, int32_t conditionNumber)
{
    ConditionSets *conditions = conditionsOf(mscNumber);
    if (!conditions)
        return 0;
    auto it = conditions->find(key(conditionNumber));
    return it == conditions->end() ? 0 : static_cast<int32_t>(it->second.size());
}

// Advances the given state in place and returns 1 if at least one condition was complete. With
// checking off, pending conditions are simply skipped and the result is 0.
int xGenerateCheckCondition(MSCVerifState *state, int32_t *traceCounter)
{
    SortedStringList *view = conditionsInView(state);
    if (!view)
        return 0;
    int passed = 0;
    if (!xMscConditionCheck) {
        stepOverConditions(state);
    } else {
        // The view was taken before any node moved, so a condition number first reached during
        // this loop waits for the next call. Counts are taken anew for each item and do see nodes
        // that have just advanced.
        for (SortedListItem *item = xSortedListFirst(view); item; item = item->next) {
            std::string number = xSortedListKey(item);
            int count = 0;
            forEachBasic(state, [&](MSCInstState *node) {
                // With xMscSkipInternal set, only channel instances count towards completion.
                if (atCondition(node, number) && (!xMscSkipInternal || isChannelInstance(node->event->instance)))
                    count++;
            });
            auto msc = static_cast<int32_t>(reinterpret_cast<intptr_t>(xSortedListData(item)));
            const InstanceSet *set = lookUp("xGenerateCheckCondition", msc, number);
            if (!set)
                break;
            // All sharers must have arrived: with instances 1, 2 and 3 filed, two waiting nodes
            // give 2 against 3 and nothing moves; the third makes them all step together.
            if (count != static_cast<int>(set->size()))
                continue;
            passed = 1;
            std::string names, text;
            // Every node at the condition steps on, including those left out of the count by
            // xMscSkipInternal.
            forEachBasic(state, [&](MSCInstState *node) {
                if (!atCondition(node, number))
                    return;
                MSCInstance *instance = node->event->instance;
                // The first non-empty text among the nodes is the one reported.
                if (text.empty() && node->event->text)
                    text = node->event->text;
                if (isChannelInstance(instance)) {
                    if (!names.empty())
                        names += ",";
                    names += instance->name ? instance->name : "";
                }
                // Comes last because the instance and text above are read from the event being
                // left.
                node->event = node->event->next;
            });
            // A condition without named channel instances passes silently: no trace event, and the
            // counter stays put. Otherwise the event carries the counter's value from before the
            // increment.
            if (!names.empty()) {
                xAddTraceEvent(43, names.c_str(), text.c_str(), nullptr, xNullPId, nullptr, *traceCounter);
                (*traceCounter)++;
            }
        }
    }
    // Also reached by the break after a failed lookup, so the view is freed on that path too.
    xSortedListFree(view);
    return passed;
}

// Leaves the given state untouched and offers successors instead: each complete condition adds one
// event and one advanced copy, in matching order. With checking off, a single copy past all
// pending conditions is added, without an event.
void xTranslateCheckCondition(MSCVerifState *state, PtrList *states, PtrList *events)
{
    SortedStringList *view = conditionsInView(state);
    if (!view)
        return;
    if (!xMscConditionCheck) {
        MSCVerifState *copy = xMSCCopyState(state);
        stepOverConditions(copy);
        xListAppend(states, copy);
    } else {
        for (SortedListItem *item = xSortedListFirst(view); item; item = item->next) {
            std::string number = xSortedListKey(item);
            int count = 0;
            // Counts every waiting node; xMscSkipInternal plays no part here.
            forEachBasic(state, [&](MSCInstState *node) { count += atCondition(node, number); });
            auto msc = static_cast<int32_t>(reinterpret_cast<intptr_t>(xSortedListData(item)));
            const InstanceSet *set = lookUp("xTranslateCheckCondition", msc, number);
            if (!set)
                break;
            if (count != static_cast<int>(set->size()))
                continue;
            // Each copy starts from the original state, so two complete conditions yield two
            // alternatives, not one state with both passed.
            MSCVerifState *copy = xMSCCopyState(state);
            // The text test and the list append below read fields that are not set here, so they
            // depend on the block starting out zeroed.
            auto *event = static_cast<EnabledMscEvent *>(xAllocBlock(sizeof(EnabledMscEvent)));
            event->eventClass = 4;
            forEachBasic(copy, [&](MSCInstState *node) {
                if (!atCondition(node, number))
                    return;
                // Only the first waiting node's text is duplicated; a missing one is passed on as
                // an empty string.
                if (!event->text)
                    event->text = xDupString(node->event->text ? node->event->text : "");
                xListAppend(&event->instances, node->event->instance);
                node->event = node->event->next;
            });
            xListAppend(events, event);
            xListAppend(states, copy);
        }
    }
    xSortedListFree(view);
}

// Accepts a null argument or a pointer to null. The members go first because they are reached
// through the block, and the size must match the one used to allocate it.
void xFreeEnabledMscEvent(EnabledMscEvent **event)
{
    if (!event || !*event)
        return;
    xFreeString(&(*event)->text);
    xListFree(&(*event)->instances);
    xFreeBlockOf(event, sizeof(EnabledMscEvent));
}
