// Elements of PowerSet, Bag and String values, and GArray access.
//
// A temporary value given to these operations is consumed: its data is taken
// over by a scratch copy (and from there freed or moved into the list), and
// the caller's value is left empty.
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/sorts.h"
#include "kernel/sorts_internal.h"

// A scratch copy of value (flags 10). When value was a temporary its data now
// belongs to the scratch copy and value is cleared.
static void *takeScratch(void *value, SortTypeInfo *type)
{
    // This has to be asked before the assignment: a string taken over shares its block with the
    // scratch value, and once that block is marked assigned, the caller's value would read as
    // assigned too.
    int temporary = !xValueIsAssigned(value, type);
    void *scratch = xNewScratchValue(type);
    xGenericAssign(scratch, value, xAssCopyIfAssigned | xAssMarkAssigned, type);
    // Without the clearing, the caller's value and the scratch value would both point at the same
    // data, and it could be freed twice.
    if (temporary && (xRootTypeInfo(type)->flags & xFreeFlag))
        memset(value, 0, static_cast<size_t>(type->sortSize));
    return scratch;
}

// Frees the data first and the memory holding the value second, since xGenericFree still has to
// read it.
static void dropScratch(void *scratch, SortTypeInfo *type)
{
    xGenericFree(scratch, type);
    xFreeScratchValue(&scratch, type);
}

// The value must be marked assigned. xGenericEqual releases temporary operands, so a temporary
// would be gone after the first comparison and wrong for the second.
static xListElement *findAssigned(void *value, xListValue *list, xListTypeInfo *t)
{
    for (xListElement *e = list->first; e; e = e->next)
        if (xGenericEqual(xElementValue(e, t), value, t->elementType))
            return e;
    return nullptr;
}

// Returns the record inside the list, which stays owned by the list, or null if nothing matches or
// the type is no list. An assigned value is compared directly, without the cost of a scratch copy.
xListElement *xGenericFindElement(void *value, void *list, SortTypeInfo *type)
{
    auto *t = static_cast<xListTypeInfo *>(xRootTypeInfo(type));
    if (!xIsListClass(t->typeClass))
        return nullptr;
    auto *lv = static_cast<xListValue *>(list);
    if (xValueIsAssigned(value, t->elementType))
        return findAssigned(value, lv, t);
    void *scratch = takeScratch(value, t->elementType);
    xListElement *found = findAssigned(scratch, lv, t);
    dropScratch(scratch, t->elementType);
    return found;
}

// Adds the value unless an equal element exists. In a Bag a repeated value raises the count of its
// record, and length counts all occurrences: including 5, 5 and 7 gives two records with counts 2
// and 1, and length 3. For other lists a duplicate changes nothing.
void xGenericInclElement(void *value, void *list, SortTypeInfo *type)
{
    auto *t = static_cast<xListTypeInfo *>(xRootTypeInfo(type));
    if (!xIsListClass(t->typeClass))
        return;
    auto *lv = static_cast<xListValue *>(list);
    SortTypeInfo *et = t->elementType;
    void *scratch = takeScratch(value, et);
    xListElement *found = findAssigned(scratch, lv, t);
    if (found) {
        xGenericFree(scratch, et);
        if (t->typeClass == xBag_Type) {
            xBagOf(found)->count++;
            lv->length++;
        }
    } else {
        xListElement *e = xNewListElement(&lv->first, &lv->last, t->elementSize);
        // xAssPassOn hands the scratch value's data to the new element. That is why just the
        // scratch memory is released at the end, and not the data as in the branch above.
        xGenericAssign(xElementValue(e, t), scratch, xAssPassOn | xAssMarkAssigned, et);
        if (t->typeClass == xBag_Type)
            xBagOf(e)->count = 1;
        lv->length++;
    }
    xFreeScratchValue(&scratch, et);
}

// Adds a record at the end without looking for an equal one, so order and duplicates are kept.
void xGenericAppendElement(void *list, void *value, SortTypeInfo *type)
{
    auto *t = static_cast<xListTypeInfo *>(xRootTypeInfo(type));
    if (!xIsListClass(t->typeClass))
        return;
    auto *lv = static_cast<xListValue *>(list);
    SortTypeInfo *et = t->elementType;
    // Determined before the assignment, which can change the mark that the value shares with the
    // new element.
    int temporary = !xValueIsAssigned(value, et);
    xListElement *e = xNewListElement(&lv->first, &lv->last, t->elementSize);
    xGenericAssign(xElementValue(e, t), value, xAssCopyIfAssigned | xAssMarkAssigned, et);
    if (t->typeClass == xBag_Type)
        xBagOf(e)->count = 1;
    if (temporary && (xRootTypeInfo(et)->flags & xFreeFlag))
        memset(value, 0, static_cast<size_t>(et->sortSize));
    lv->length++;
}

static xListElement *findIndex(xGArrayValue *v, void *index, xGArrayTypeInfo *t)
{
    for (xListElement *e = v->first; e; e = e->next)
        if (xGenericEqual(xAt(e, t->indexOffset), index, t->indexType))
            return e;
    return nullptr;
}

// Returns an address inside the GArray: the value slot of the matching element or, if there is
// none, the default slot. Nothing is added, and writing through the default's address would change
// what all absent indexes read.
void *xGenericGArrayExtract(void *garray, void *index, SortTypeInfo *type)
{
    auto *t = static_cast<xGArrayTypeInfo *>(xRootTypeInfo(type));
    auto *v = static_cast<xGArrayValue *>(garray);
    xListElement *e;
    if (xValueIsAssigned(index, t->indexType)) {
        e = findIndex(v, index, t);
    } else {
        void *scratch = takeScratch(index, t->indexType);
        e = findIndex(v, scratch, t);
        dropScratch(scratch, t->indexType);
    }
    return e ? xAt(e, t->valueOffset) : xAt(garray, t->defaultOffset);
}

// Returns a value slot the caller can write to, adding an element if the index is absent. With
// default 0 and only 3->7 present, index 4 adds 4->0 and returns the slot of that 0. An element
// left at the default stays until normaliseGArray removes it in a later assignment.
void *xGenericGArrayModify(void *garray, void *index, SortTypeInfo *type)
{
    auto *t = static_cast<xGArrayTypeInfo *>(xRootTypeInfo(type));
    auto *v = static_cast<xGArrayValue *>(garray);
    void *scratch = takeScratch(index, t->indexType);
    xListElement *e = findIndex(v, scratch, t);
    if (!e) {
        e = xNewListElement(&v->first, &v->last, t->elementSize);
        // The scratch index is marked assigned, so the element gets its own copy and dropScratch
        // can free the original below.
        xGenericAssign(xAt(e, t->indexOffset), scratch, xAssCopyIfAssigned | xAssMarkAssigned,
                       t->indexType);
        // Always a copy: the default stays in the GArray even when it is
        // marked temporary (as the make operator leaves it).
        xGenericAssign(xAt(e, t->valueOffset), xAt(garray, t->defaultOffset),
                       xAssCopy | xAssMarkAssigned, t->valueType);
    }
    dropScratch(scratch, t->indexType);
    return xAt(e, t->valueOffset);
}
