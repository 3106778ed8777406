// The table: MSC number -> condition number -> the instance numbers that
// share it, each level a SortedStringList keyed by the decimal text.
#include "mscinput/checkcond.h"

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

SortedStringList *table = nullptr;

std::string key(int32_t n) { return std::to_string(n); }

SortedStringList *level(SortedStringList *list, int32_t number, int create)
{
    SortedListItem *item = list ? xSortedListFind(list, key(number).c_str()) : nullptr;
    if (item)
        return static_cast<SortedStringList *>(xSortedListData(item));
    if (!create || !list)
        return nullptr;
    SortedStringList *inner = xSortedListNew();
    xSortedListAddData(list, key(number).c_str(), inner);
    return inner;
}

void freeInstanceSet(void *data) { xSortedListFree(static_cast<SortedStringList *>(data)); }
void freeConditions(void *data) { xSortedListFreeWithData(static_cast<SortedStringList *>(data), freeInstanceSet); }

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
    if (node->kind == xMscBasic) {
        visit(node);
        return;
    }
    for (int i = 0; node->branches && node->branches[i]; i++)
        forEachBasic(node->branches[i], visit);
    forEachBasic(node->body, visit);
    forEachBasic(node->continuation, visit);
}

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
    SortedStringList *view = nullptr;
    forEachBasic(state, [&](MSCInstState *node) {
        if (!node->event || node->event->kind != xMscEvCondition)
            return;
        MSCInstance *instance = node->event->instance;
        int32_t msc = instance && instance->diagram ? instance->diagram->number : 0;
        if (!view)
            view = xSortedListNew();
        xSortedListAddData(view, key(node->event->key).c_str(), reinterpret_cast<void *>(static_cast<intptr_t>(msc)));
    });
    return view;
}

// The condition's instance set, or null after the internal error.
SortedStringList *lookUp(const char *function, int32_t msc, const char *condition)
{
    SortedStringList *conditions = level(table, msc, 0);
    std::string error;
    if (!conditions) {
        error = "\nError in function " + std::string(function) + ": Missing MSC id " + key(msc) + ".\n";
    } else if (SortedListItem *item = xSortedListFind(conditions, condition)) {
        return static_cast<SortedStringList *>(xSortedListData(item));
    } else {
        error = "\nError in function " + std::string(function) + ": Missing condition id " + condition + ".\n";
    }
    xInternalError(error.c_str());
    return nullptr;
}

void stepOverConditions(MSCVerifState *state)
{
    forEachBasic(state, [](MSCInstState *node) {
        while (node->event && node->event->kind == xMscEvCondition)
            node->event = node->event->next;
    });
}

}  // namespace

void xAddCheckCondition(int32_t mscNumber, int32_t instanceNumber, int32_t conditionNumber)
{
    if (!table)
        table = xSortedListNew();
    SortedStringList *conditions = level(table, mscNumber, 1);
    SortedStringList *instances = level(conditions, conditionNumber, 1);
    xSortedListAdd(instances, key(instanceNumber).c_str());
}

void xMoveCheckCondition(int32_t conditionNumber, int32_t fromMsc, int32_t toMsc)
{
    SortedStringList *from = level(table, fromMsc, 0);
    SortedListItem *item = from ? xSortedListRemove(from, key(conditionNumber).c_str()) : nullptr;
    if (!item)
        return;
    SortedStringList *to = level(table, toMsc, 1);
    // An equal key in the target is replaced, with its set.
    if (SortedListItem *old = xSortedListRemove(to, key(conditionNumber).c_str()))
        xSortedListFreeItem(old, freeInstanceSet);
    xSortedListAddData(to, key(conditionNumber).c_str(), xSortedListData(item));
    xSortedListFreeItem(item, nullptr);
}

void xClearCheckConditions()
{
    if (table)
        xSortedListFreeWithData(table, freeConditions);
    table = nullptr;
}

int32_t xCheckConditionSize(int32_t mscNumber, int32_t conditionNumber)
{
    SortedStringList *conditions = level(table, mscNumber, 0);
    SortedListItem *item = conditions ? xSortedListFind(conditions, key(conditionNumber).c_str()) : nullptr;
    return item ? xSortedListCount(static_cast<SortedStringList *>(xSortedListData(item))) : 0;
}

int xGenerateCheckCondition(MSCVerifState *state, int32_t *traceCounter)
{
    SortedStringList *view = conditionsInView(state);
    if (!view)
        return 0;
    int passed = 0;
    if (!xMscConditionCheck) {
        stepOverConditions(state);
    } else {
        for (SortedListItem *item = xSortedListFirst(view); item; item = item->next) {
            std::string number = xSortedListKey(item);
            int count = 0;
            forEachBasic(state, [&](MSCInstState *node) {
                if (atCondition(node, number) && (!xMscSkipInternal || isChannelInstance(node->event->instance)))
                    count++;
            });
            auto msc = static_cast<int32_t>(reinterpret_cast<intptr_t>(xSortedListData(item)));
            SortedStringList *set = lookUp("xGenerateCheckCondition", msc, number.c_str());
            if (!set)
                break;
            if (count != xSortedListCount(set))
                continue;
            passed = 1;
            std::string names, text;
            forEachBasic(state, [&](MSCInstState *node) {
                if (!atCondition(node, number))
                    return;
                MSCInstance *instance = node->event->instance;
                if (text.empty() && node->event->text)
                    text = node->event->text;
                if (isChannelInstance(instance)) {
                    if (!names.empty())
                        names += ",";
                    names += instance->name ? instance->name : "";
                }
                node->event = node->event->next;
            });
            if (!names.empty()) {
                xAddTraceEvent(43, names.c_str(), text.c_str(), nullptr, xNullPId, nullptr, *traceCounter);
                (*traceCounter)++;
            }
        }
    }
    xSortedListFree(view);
    return passed;
}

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
            forEachBasic(state, [&](MSCInstState *node) { count += atCondition(node, number); });
            auto msc = static_cast<int32_t>(reinterpret_cast<intptr_t>(xSortedListData(item)));
            SortedStringList *set = lookUp("xTranslateCheckCondition", msc, number.c_str());
            if (!set)
                break;
            if (count != xSortedListCount(set))
                continue;
            MSCVerifState *copy = xMSCCopyState(state);
            auto *event = static_cast<EnabledMscEvent *>(xAllocBlock(sizeof(EnabledMscEvent)));
            event->eventClass = 4;
            forEachBasic(copy, [&](MSCInstState *node) {
                if (!atCondition(node, number))
                    return;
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

void xFreeEnabledMscEvent(EnabledMscEvent **event)
{
    if (!event || !*event)
        return;
    xFreeString(&(*event)->text);
    xListFree(&(*event)->instances);
    xFreeBlockOf(event, sizeof(EnabledMscEvent));
}
