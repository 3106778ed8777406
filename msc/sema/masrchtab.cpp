/*
 * Finds elements by name in the linked lists of the tree and rebuilds such lists by changing their
 * links. Each list search first asserts the kind of its list, then hands Walk an element kind, a
 * link slot and a test, so the searches differ mainly in where the name sits. msc_SearchOrReport
 * adds an error report to a search, and msc_IsEqualNameList is built on msc_SearchName. The
 * remaining functions relink nodes in place, so a caller must go on with the head they return.
 */
#include "msc/sema/masrchtab.h"

#include "msc/gen_files/mabldtab.h"
#include "msc/gen_files/msctree_fields.h"
#include "msc/sema/masemerr.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/internal.h"

namespace {

constexpr const char *kModule = "sema/masrchtab";

// Walks a list by its link while its elements are of kind item, giving the
// first whose name slot (or the name of the node in that slot) fits.
template <class Fits>
bool Walk(MscNode *list, int item, int link, Fits fits, MscNode **found) {
    // The kind is tested before a field of the node is read, so an end node stops the walk without
    // its slots being touched.
    for (MscNode *n = list; msc_IsType(n, item); n = n->f(link).node) {
        if (fits(n)) {
            if (found) *found = n;
            return true;
        }
    }
    // On a miss *found keeps its old value; callers must go by the result.
    return false;
}

// Without this check a list of the wrong kind would look empty to Walk and pass for "not found". A
// truly empty list passes by its end kind.
void CheckList(MscNode *list, int listKind, int endKind, const char *text) {
    msc_Assert(msc_IsType(list, listKind) || msc_IsType(list, endKind), text, kModule);
}

bool Same(NamePair a, NamePair b) { return a.norm == b.norm; }

} // namespace

bool msc_SearchInstanceAxis(MscNode *list, NamePair name, MscNode **found) {
    CheckList(list, kInstanceAxisList, kNoInstanceAxis,
              "msc_IsType (list, kInstanceAxisList) || msc_IsType (list, kNoInstanceAxis)");
    return Walk(list, kInstanceAxis, fInstanceAxis_next, [&](MscNode *n) {
        MscNode *inst = n->f(fInstanceAxis_instance).node;
        // An axis whose instance slot holds another kind of node is skipped, as it has no instance
        // name to compare.
        return msc_IsType(inst, kInstanceNode) && Same(inst->f(fInstanceNode_name).name, name);
    }, found);
}

bool msc_SearchMscUnit(MscNode *list, NamePair name, MscNode **found) {
    CheckList(list, kMscUnitList, kNoMscUnit,
              "msc_IsType (list, kMscUnitList) || msc_IsType (list, kNoMscUnit)");
    return Walk(list, kMscUnit, fMscAsEventsUnit_next,
                [&](MscNode *n) { return Same(n->f(fMscAsEventsUnit_name).name, name); }, found);
}

bool msc_SearchGateUnit(MscNode *list, NamePair name, MscNode **found) {
    CheckList(list, kGateUnitList, kNoGateUnit,
              "msc_IsType (list, kGateUnitList) || msc_IsType (list, kNoGateUnit)");
    return Walk(list, kGateUnit, fGateUnit_next,
                [&](MscNode *n) { return Same(n->f(fGateUnit_name).name, name); }, found);
}

bool msc_SearchName(MscNode *list, NamePair name, MscNode **found) {
    CheckList(list, kNameList, kNoNameItem, "msc_IsType (list, kNameList) || msc_IsType (list, kNoNameItem)");
    return Walk(list, kNameItem, fNameItem_next,
                [&](MscNode *n) { return Same(n->f(fNameItem_name).name, name); }, found);
}

bool msc_SearchSharedNode(MscNode *list, NamePair name, MscNode **found) {
    CheckList(list, kSharedNodeList, kNoSharedNode,
              "msc_IsType (list, kSharedNodeList) || msc_IsType (list, kNoSharedNode)");
    return Walk(list, kSharedNode, fMscReferenceNode_next, [&](MscNode *n) {
        // The two kinds keep their names in different slots, so the kind decides which slot is
        // read. Other shared nodes never match.
        if (msc_IsType(n, kMscReferenceNode)) return Same(n->f(fMscReferenceNode_name).name, name);
        if (msc_IsType(n, kInlineExprNode)) return Same(n->f(fInlineExprNode_name).name, name);
        return false;
    }, found);
}

bool msc_SearchLabelledEvent(MscNode *list, NamePair label, MscNode **found) {
    CheckList(list, kOrderableEventUnit, kNoEventUnit,
              "msc_IsType (list, kOrderableEventUnit) || msc_IsType (list, kNoEventUnit)");
    return Walk(list, kOrderableEventUnit, fEventUnit_nextLabelled,
                [&](MscNode *n) { return Same(n->f(fEventUnit_label).name, label); }, found);
}

bool msc_SearchHmscNodeRef(MscNode *list, NamePair label, MscNode **found) {
    CheckList(list, kHmscNodeRefList, kNoHmscNodeRef,
              "msc_IsType (list, kHmscNodeRefList) || msc_IsType (list, kNoHmscNodeRef)");
    return Walk(list, kHmscNodeRef, fHmscNodeRef_next, [&](MscNode *n) {
        MscNode *node = n->f(fHmscNodeRef_node).node;
        // The referenced nodes are of several kinds. The label slot is read as a name only if the
        // kind's field string has 'm' at that index.
        return node && msc_KindFields(node->kind)[fEnd_label] == 'm' && Same(node->f(fEnd_label).name, label);
    }, found);
}

// A timer node: next, timer name, timer instance name, instance.
bool msc_SearchTimerNode(MscNode *list, NamePair name, NamePair instanceName, MscNode *instance,
                         MscNode **found) {
    CheckList(list, kTimerNodeList, kNoTimerNode,
              "msc_IsType (list, kTimerNodeList) || msc_IsType (list, kNoTimerNode)");
    return Walk(list, kTimerNode, 0, [&](MscNode *n) {
        // All three must agree, and the instance is compared by node identity, not by name.
        return Same(n->f(1).name, name) && Same(n->f(2).name, instanceName) && n->f(3).node == instance;
    }, found);
}

// The search must suit the kind of list, since it asserts that kind. The name goes along as the
// report's info, so code must be one whose row takes a name.
bool msc_SearchOrReport(MscNameSearch search, MscNode *list, NamePair name, int code,
                        const MscPosition *pos, MscNode **found) {
    if (search(list, name, found)) return true;
    msc_ReportSemError(code, pos, &name);
    return false;
}

// Takes a pass in each direction. With a = {x} and b = {x, y} the first pass succeeds and only the
// second finds that y is missing; {x, x, y} and {y, x} are equal.
bool msc_IsEqualNameList(MscNode *a, MscNode *b) {
    for (MscNode *n = a; msc_IsType(n, kNameItem); n = n->f(fNameItem_next).node)
        if (!msc_SearchName(b, n->f(fNameItem_name).name, nullptr)) return false;
    for (MscNode *n = b; msc_IsType(n, kNameItem); n = n->f(fNameItem_next).node)
        if (!msc_SearchName(a, n->f(fNameItem_name).name, nullptr)) return false;
    return true;
}


// Works in place: A, B, end becomes B, A, new end. The old head is then the last element, and an
// empty list gives just the new end node.
MscNode *msc_ReverseChain(MscNode *list, int item, int link, int end) {
    MscNode *reversed = msc_EmptyNode(end);
    while (msc_IsType(list, item)) {
        // The next node must be fetched before the link is overwritten, or the rest of the chain
        // is lost.
        MscNode *next = list->f(link).node;
        list->f(link).node = reversed;
        reversed = list;
        list = next;
    }
    return reversed;
}

MscNode *msc_ReverseLabelledEvents(MscNode *list) {
    return msc_ReverseChain(list, kOrderableEventUnit, fEventUnit_nextLabelled, kNoEventUnit);
}

MscNode *msc_ReverseInlineAxes(MscNode *list) {
    return msc_ReverseChain(list, kInlineAxis, fInlineAxis_nextBranch, kNoInstanceAxis);
}

MscNode *msc_ReplaceInList(MscNode *list, int kind, int link, MscNode *element) {
    MscNode *previous = nullptr, *at = list;
    // End nodes carry no fields: the walk stops at the first one.
    while (at && msc_IsElementKind(at->kind) && !msc_IsType(at, kind)) {
        previous = at;
        at = at->f(link).node;
    }
    // For a match, element takes the link behind it, so the match drops out. Otherwise at is the
    // end node or null, and element is put before it.
    element->f(link).node = at && msc_IsElementKind(at->kind) ? at->f(link).node : at;
    // Nothing precedes the place, so element itself is the new head.
    if (!previous) return element;
    previous->f(link).node = element;
    return list;
}

MscNode *msc_AppendEventUnit(MscNode *list, MscNode *unit) {
    // Exactly one unit is appended: whatever followed it through this link is cut off.
    unit->f(fEventUnit_next).node = msc_EmptyNode(kNoEventUnit);
    if (!msc_IsType(list, kEventUnit)) return unit;
    MscNode *last = list;
    while (msc_IsType(last->f(fEventUnit_next).node, kEventUnit)) last = last->f(fEventUnit_next).node;
    last->f(fEventUnit_next).node = unit;
    return list;
}
