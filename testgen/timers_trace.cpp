// The environment's own timers of an MSC followed for test generation: the
// system never sets them, so the tester's timer operations are recorded as
// trace events where the MSC has them.
#include "kernel/idnode.h"
#include "kernel/msc_records.h"
#include "kernel/trace_upcalls.h"
#include "monitor/trace_events.h"
#include "mscinput/records.h"
#include "mscinput/upcalls.h"

namespace {

int isEnvTimer(const MSCEvent *e)
{
    return e && (e->kind == xMscEvEnvSet || e->kind == xMscEvEnvReset || e->kind == xMscEvEnvTimeout);
}

void stepOver(MSCInstState *node, int32_t *counter)
{
    if (!node) return;
    if (node->kind == xMscBasic) {
        while (isEnvTimer(node->event)) {
            MSCEvent *e = node->event;
            int32_t kind = 44 + (e->kind - xMscEvEnvSet);
            const char *name = e->instance && e->instance->name ? e->instance->name : "";
            xAddTraceEvent(kind, name, e->text ? e->text : "", nullptr, 0, nullptr, *counter);
            (*counter)++;
            node->event = e->next;
        }
        return;
    }
    for (int j = 0; node->branches && node->branches[j]; j++) stepOver(node->branches[j], counter);
    stepOver(node->body, counter);
    stepOver(node->continuation, counter);
}

}  // namespace

void xTraceMscTimerEvents(MSCVerifState *state, int32_t *counter)
{
    if (!state || !state->instances) return;
    int count = xListLength(xMscInstanceTable);
    for (int i = 0; i < count && state->instances[i]; i++) {
        auto *instance = static_cast<MSCInstance *>(xMscInstanceTable[i]);
        if (instance && instance->entity && instance->entity->kind == xChannelEC)
            stepOver(state->instances[i]->tree, counter);
    }
}
