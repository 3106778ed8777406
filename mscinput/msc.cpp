#include "mscinput/msc.h"

#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/signal.h"
#include "mscinput/checkcond.h"
#include "mscinput/eventvalues.h"
#include "mscinput/listpkg.h"
#include "mscinput/records.h"

int32_t xMscActive = 0;
int32_t xMSCInstStateUpdateCount = 0;
int32_t xMSCExprUpdateCount = 0;

namespace {

bool standsForEnvironment(IdNode *entity)
{
    return entity && (entity == xEnvProcessNode || entity->kind == xChannelEC);
}

int findInTree(MSCOperatorNode *node)
{
    if (!node)
        return -1;
    if (node->kind == xMscOpReference)
        return xMSCFindEnvInstance(node->referenced);
    int found = findInTree(node->left);
    return found >= 0 ? found : findInTree(node->right);
}

// The outputs of the environment and of channels, the ones whose test
// values are prepared.
// The walk goes into every MSC that an HMSC node, a reference event or an
// operator tree holds.
template <class F> void forEachEnvOutput(MSCDiagram *d, F f);

template <class F> void forEachEnvOutputOfTree(MSCOperatorNode *node, F f)
{
    for (; node; node = node->right) {
        if (node->kind == xMscOpReference) {
            forEachEnvOutput(node->referenced, f);
            return;
        }
        forEachEnvOutputOfTree(node->left, f);
    }
}

template <class F> void forEachEnvOutput(MSCDiagram *d, F f)
{
    if (!d)
        return;
    if (d->kind == 1) {
        for (int j = 0; d->nodes && d->nodes[j]; j++) {
            forEachEnvOutput(d->nodes[j]->referenced, f);
            forEachEnvOutputOfTree(d->nodes[j]->tree, f);
        }
        return;
    }
    for (MSCInstance *i = d->instances; i; i = i->next) {
        bool env = standsForEnvironment(i->entity);
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            if (env && e->kind == xMscEvOut && e->signal)
                f(e);
            // A shared reference is walked from the instance that owns it.
            if (e->kind == xMscEvReference && !e->master)
                forEachEnvOutput(e->referenced, f);
            else if (e->kind == xMscEvExpression && !e->master)
                forEachEnvOutputOfTree(e->tree, f);
        }
    }
}

}  // namespace

// The conversion's text buffer is sized where it is defined; the list
// package is set up once (a second call does nothing).
void xMSCInitModule() { Initialize(); }

int xMSCFindEnvInstance(MSCDiagram *diagram)
{
    if (!diagram)
        return -1;
    if (diagram->kind == 1) {
        for (int j = 0; diagram->nodes && diagram->nodes[j]; j++) {
            HMSCNode *node = diagram->nodes[j];
            int found = node->kind == 4 ? xMSCFindEnvInstance(node->referenced)
                        : node->kind == 5 ? findInTree(node->tree)
                                          : -1;
            if (found >= 0)
                return found;
        }
        return -1;
    }
    int position = 0;
    for (MSCInstance *i = diagram->instances; i; i = i->next, position++)
        if (standsForEnvironment(i->entity))
            return position;
    return -1;
}

void xMSCFreeTestValues()
{
    int32_t tracking = xReleaseOwnValues;
    xReleaseOwnValues = 0;
    forEachEnvOutput(xLoadedMsc, [](MSCEvent *e) {
        for (int i = 0; e->testValues && e->testValues[i]; i++) {
            SignalRecord *value = e->testValues[i];
            xReleaseSignal(&value);
        }
        xListFree(xAsList(&e->testValues));
    });
    xReleaseOwnValues = tracking;
}

// Outputs that already have their list keep it: the recomputation of the
// signal definitions frees them all first.
void xMSCComputeTestValues()
{
    int32_t tracking = xReleaseOwnValues;
    xReleaseOwnValues = 0;
    forEachEnvOutput(xLoadedMsc, xMSCComputeEventTestValues);
    xReleaseOwnValues = tracking;
}
