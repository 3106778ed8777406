#include "explore/values.h"

#include <cstring>

#include "explore/serial.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"

int32_t xInsidePointerCompare = 0;
int32_t xRegisterCopiedAreas = 0;
int32_t xReleaseOwnValues = 1;
int32_t xPrintDefaultComponents = 0;

namespace {

xSortIdNode *rootSort(IdNode *sortNode)
{
    IdNode *n = xSkipInherits(sortNode);
    while (n && (n->kind == xSortEC || n->kind == xSyntypeEC)) {
        auto *s = static_cast<xSortIdNode *>(n);
        if ((n->kind == xSyntypeEC || s->sortClass == xInherits_Sort) && s->parentSort)
            n = s->parentSort;
        else
            break;
    }
    return static_cast<xSortIdNode *>(n);
}

int32_t valueSize(IdNode *sortNode)
{
    return static_cast<xSortIdNode *>(sortNode)->sortSize;
}

// How a value of a root sort is handled.
enum Path { RawPath, PIdPath, PointerPath, GenericPath };

Path pathOf(xSortIdNode *root)
{
    if (root == &xPidSortNode) return xPIdsIgnored() ? PIdPath : RawPath;
    if (!xContainPointers(root)) return RawPath;
    if (root->sortClass == xRef_Sort || root->sortClass == xOwn_Sort || root->sortClass == xORef_Sort)
        return PointerPath;
    return GenericPath;
}

}  // namespace

void xCopyValue(void *source, void *target, IdNode *sortNode)
{
    xSortIdNode *root = rootSort(sortNode);
    switch (pathOf(root)) {
    case RawPath:
    case PIdPath:
    case PointerPath:
        memcpy(target, source, (size_t)valueSize(sortNode));
        return;
    case GenericPath:
        xGenericAssign(target, source, xAssCopy | xAssMarkAssigned, root->typeInfo);
        return;
    }
}

void xReleaseValue(void *value, IdNode *sortNode)
{
    xSortIdNode *root = rootSort(sortNode);
    if (pathOf(root) == GenericPath) xGenericFree(value, root->typeInfo);
}

int xEqValue(void *a, void *b, IdNode *sortNode)
{
    xSortIdNode *root = rootSort(sortNode);
    switch (pathOf(root)) {
    case RawPath:
        return memcmp(a, b, (size_t)valueSize(sortNode)) == 0;
    case PIdPath:
        return xEqPId(*static_cast<PId *>(a), *static_cast<PId *>(b));
    case PointerPath: {
        void *pa = *static_cast<void **>(a);
        void *pb = *static_cast<void **>(b);
        if (xInsidePointerCompare) return 1;
        if (!pa || !pb) return pa == pb;
        xInsidePointerCompare = 1;
        int equal = xEqValue(pa, pb, root->parentSort);
        xInsidePointerCompare = 0;
        return equal;
    }
    case GenericPath:
        if (xIsCharstringClass(root->typeInfo->typeClass))
            return xEqCharstring(static_cast<char **>(a), static_cast<char **>(b));
        return xGenericEqual(a, b, root->typeInfo);
    }
    return 0;
}

void *xCopyAreaOfState(SystemState *, void **) { return nullptr; }
