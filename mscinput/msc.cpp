#include "mscinput/msc.h"

#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/signal.h"
#include "mscinput/checkcond.h"
#include "mscinput/msctext.h"
#include "mscinput/mscparse.h"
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

struct ParamCount {
    int count;
};

void countParam(xVarIdNode *, void *context) { static_cast<ParamCount *>(context)->count++; }

// Every parameter written with a value.
bool allGiven(MSCEvent *e)
{
    ParamCount n = {0};
    xForEachSignalParam(e->signal->signalNode, countParam, &n);
    if (!e->presence || xListLength(e->presence) < n.count)
        return false;
    for (int i = 0; i < n.count; i++)
        if (reinterpret_cast<intptr_t>(e->presence[i]) != 1)
            return false;
    return true;
}

bool hasParameters(MSCEvent *e)
{
    ParamCount n = {0};
    xForEachSignalParam(e->signal->signalNode, countParam, &n);
    return n.count > 0;
}

// The outputs of the environment and of channels, the ones whose test
// values are prepared.
template <class F> void forEachEnvOutput(MSCDiagram *d, F f)
{
    if (!d || d->kind != 0)
        return;
    for (MSCInstance *i = d->instances; i; i = i->next)
        if (standsForEnvironment(i->entity))
            for (MSCEvent *e = i->firstEvent; e; e = e->next)
                if (e->kind == xMscEvOut && e->signal)
                    f(e);
}

bool holdsStructure(MSCDiagram *d)
{
    for (MSCInstance *i = d->instances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next)
            if (e->kind >= xMscEvReference && e->kind <= xMscEvInlineEnd)
                return true;
    return false;
}

int fail(const char **errorText, const char *text)
{
    xMSCReleaseCurrentInstances();
    xMSCRelease();
    xClearCheckConditions();
    if (text)
        *errorText = text;
    return 0;
}

}  // namespace

void xMSCInitModule() {}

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

// One basic MSC text file, read and converted as it stands: references,
// inline expressions and HMSCs are not loaded here.
int xMSCLoadForVerification(const char *path, const char **errorText)
{
    xMSCRelease();
    xClearCheckConditions();
    xMSCResetLoadCounters();
    xMSCEnvInstanceIndex = 0;
    char *name = nullptr;
    if (!xLoadMscText(path, errorText, &name))
        return fail(errorText, nullptr);
    xMSCParseName = name;
    xMSCParseFile = path;
    xMSCParseDiagramNumber = xMSCNumberCounter;
    xMSCCurrentInstances = nullptr;
    int parsed = xMSCParse(errorText);
    xMSCParseName = xMSCParseFile = nullptr;
    if (!parsed) {
        xFreeMscText(&name);
        return fail(errorText, nullptr);
    }
    MSCDiagram *diagram = xMSCNewDiagram(0, name, path);
    xFreeMscText(&name);
    diagram->instances = xMSCCurrentInstances;
    xMSCCurrentInstances = nullptr;
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        i->diagram = diagram;
    xLoadedMsc = diagram;
    if (holdsStructure(diagram))
        return fail(errorText, "MSC input not available\n");
    xMSCComputeTestValues();
    int env = xMSCFindEnvInstance(xLoadedMsc);
    xMSCEnvInstanceIndex = env < 0 ? 0 : env;
    return 1;
}

void xMSCPrintPhrase(FILE *) {}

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

// A signal without parameters is sent as it is, one with every parameter
// written as written; outputs with open parameters get no values here.
void xMSCComputeTestValues()
{
    int32_t tracking = xReleaseOwnValues;
    xReleaseOwnValues = 0;
    forEachEnvOutput(xLoadedMsc, [](MSCEvent *e) {
        if (e->testValues)
            return;
        if (!hasParameters(e))
            xListAppend(xAsList(&e->testValues), xGetSignal(e->signal->signalNode, xNullPId, xNullPId));
        else if (allGiven(e))
            xListAppend(xAsList(&e->testValues), xCopySignal(e->signal));
    });
    xReleaseOwnValues = tracking;
}
