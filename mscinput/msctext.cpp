/*
 * Loads an MSC file through the MSC library and hands out its instances and their events one by
 * one as flat records. xLoadMscText parses the file, builds the document units and keeps the first
 * MSC; the instance walk then moves along its axes, and the event walk along the units of the
 * current axis, turning nested inline expressions into begin, separator and end events. All of
 * this runs on file-level state, so there is one walk at a time, and an instance must be current
 * before its events are asked for. A new load drops the tree of the previous one. Texts in the
 * records are heap copies that outlive the tree and are freed by the release functions.
 */
#include "mscinput/msctext.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "monitor/output.h"
#include "msc/gen_files/mabldtab.h"
#include "msc/gen_files/makrvopts.h"
#include "msc/gen_files/mscpars.h"
#include "msc/msclib.h"
#include "msc/printmsc/printmsc.h"
#include "msc/sema/masemattr.h"
#include "msc/utils/maerrors.h"
#include "msc/utils/names.h"

// The four functions share the same walk state, so they belong together as one set.
MscTextWalk xMscTextWalk = {xFirstMscInstance, xNextMscInstance, xFirstMscEvent, xNextMscEvent};

namespace {

// Walk state: the MSC unit read last, the axis handed out last, and the
// event unit the event walk stands on.
MscNode *gMsc = nullptr;
MscNode *gAxis = nullptr;
MscNode *gUnit = nullptr;
bool gAfterBegin = false;    // the unit is an inline begin just returned
bool gBranchEntered = false; // gUnit is the first unit of gEntered, just entered
MscNode *gEntered = nullptr;
// Instance numbers by instance node: the id of the instance's MSC axis.
std::unordered_map<MscNode *, int32_t> gNumbers;
// The library's node memory as it was before the first read: each read
// gives back the tree of the one before, which nothing uses any more.
size_t gNodesBeforeReads = 0;
// False only until the first load, which takes the memory mark; later loads release down to that
// mark.
bool gReadBefore = false;

// The copy comes from malloc and must be released with free. The text must not be null.
char *copyText(const char *text)
{
    size_t n = std::strlen(text);
    char *copy = static_cast<char *>(std::malloc(n + 1));
    std::memcpy(copy, text, n + 1);
    return copy;
}

char *nameText(NamePair name) { return copyText(msc_NameText(name)); }

// A node printed as MSC text (one node and, for a list element, the rest of
// its list); the empty text for an end node.
std::string printed(MscNode *node)
{
    // A kind without fields marks the end of a list.
    if (!node || !msc_KindFields(node->kind)[0])
        return "";
    char *text = nullptr;
    // The library is given the address of text and stores the printed result there, so the
    // variable has to stay alive until msc_PrintNode is done; the result is freed here.
    msc_PrintToString(&text);
    msc_PrintNode(node);
    std::string out = text ? text : "";
    std::free(text);
    // Trailing blanks are cut so that the closing parenthesis of paramsText directly follows the
    // last parameter.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// A parameter list as written: "(a, b)", or "" without one.
char *paramsText(MscNode *params)
{
    std::string list = printed(params);
    return copyText(list.empty() ? "" : ("(" + list + ")").c_str());
}

// 0 stands for no number: no position, no reference, a reference of a kind other than MSC, or one
// without an id.
int32_t refNumber(const MscPosition *pos)
{
    if (!pos || !(pos->flags & kPosHasRef))
        return 0;
    if (msc_RefKind(pos->ref) != kRefMSC || !(pos->ref.kindFlags & kRefHasId))
        return 0;
    return pos->ref.id;
}

MscNode *instanceOfAxis(MscNode *axis)
{
    return msc_IsType(axis, kInstanceAxis) ? axis->f(fInstanceAxis_instance).node : nullptr;
}

MscNode *instanceOfUnit(MscNode *unit)
{
    return unit ? instanceOfAxis(unit->f(fEventUnit_axis).node) : nullptr;
}

int32_t numberOf(MscNode *instance)
{
    // find is used rather than [], which would add an entry for every unknown instance to the map
    // that linkEnd searches by name.
    auto it = gNumbers.find(instance);
    return it == gNumbers.end() ? 0 : it->second;
}

char *instanceName(MscNode *instance)
{
    return instance ? nameText(instance->f(fInstanceNode_name).name) : copyText("");
}

// The reference is taken from the position of the instance's head; 0 without an instance or a
// head.
int32_t headRefNumber(MscNode *instance)
{
    MscInstanceAttr *a = instance ? msc_InstanceAttr(instance) : nullptr;
    return a && a->head ? refNumber(msc_Pos(a->head)) : 0;
}

// The far end of a message link: the instance, "env" for a gate, the named
// instance (or nothing) for a hanging end. Unknown links give null.
void linkEnd(MscNode *link, char **name, MscNode **instance, int *lost)
{
    *instance = nullptr;
    *lost = 0;
    // *name becomes a heap copy that the caller must take over. It is null only for an unknown
    // link, which is how the caller tells that case from an empty name.
    if (msc_IsType(link, kMsgEventLink)) {
        *instance = instanceOfUnit(link->f(fMsgEventLink_peer).node);
        *name = instanceName(*instance);
    } else if (msc_IsType(link, kMsgHangingLink)) {
        *lost = 1;
        if (link->f(fMsgGateLink_via).num == kViaInstance) {
            NamePair named = link->f(fMsgGateLink_name).name;
            *name = nameText(named);
            // The named instance is matched by normalized name. If the MSC has none, the instance
            // stays null and the partner number becomes 0, but the name is still reported.
            for (auto &entry : gNumbers)
                if (entry.first->f(fInstanceNode_name).name.norm == named.norm)
                    *instance = entry.first;
        } else {
            *name = copyText("");
        }
    } else if (msc_IsType(link, kMsgGateLink)) {
        *name = copyText("env");
    } else {
        *name = nullptr;
    }
}

// For a loop with a boundary the result points into buffer, so buffer must outlive its use; the
// other results are literals.
const char *operatorText(MscNode *node, std::string &buffer)
{
    switch (node ? node->kind : 0) {
    case kExcExprNode: return "exc";
    case kOptExprNode: return "opt";
    case kAltExprNode: return "alt";
    case kParExprNode: return "par";
    case kLoopExprNode: {
        MscNode *bounds = node->f(fLoopExprNode_boundary).node;
        if (!msc_IsType(bounds, kLoopBoundary))
            return "loop";
        buffer = "loop " + printed(bounds);
        return buffer.c_str();
    }
    default: return "unsupported";
    }
}

// Fills the record for one unit: 1 when the unit is an event of the walk.
int fill(MscNode *u, MscTextEvent *e)
{
    // Frees the texts of the previous event and sets them to null, so the cases below fill in only
    // what they have. The record must therefore come in with null or heap texts, also on the first
    // call.
    xReleaseMscTextEvent(e);
    e->refNumber = refNumber(msc_Pos(u));
    MscNode *syntax = u->f(fEventUnit_syntax).node;
    const MscPosition *at = syntax ? msc_Pos(syntax) : nullptr;
    e->line = at ? at->line : 0;
    e->subtype = e->partnerNumber = e->partnerRefNumber = 0;
    e->nameNumber = 0;
    e->timerNumber = 0;
    switch (u->kind) {
    case kStopUnit: e->code = xMscTextStop; return 1;
    case kMsgOutputUnit:
    case kMsgInputUnit: {
        bool out = u->kind == kMsgOutputUnit;
        e->code = out ? xMscTextOut : xMscTextIn;
        MscNode *msg = u->f(fEventUnit_detail).node;
        // The 0 makes walk step over the unit, although code is already set.
        if (!msc_IsType(msg, kMsgNode))
            return 0;
        auto *attr = reinterpret_cast<MscMsgAttr *>(msg->f(fMsgNode_attr).node);
        // For a message, line carries the id from the message's attribute instead of the source
        // line, or 0 without an attribute.
        e->line = attr ? attr->id : 0;
        MscNode *ident = msg->f(fMsgNode_message).node;
        if (msc_IsType(ident, kMsgIdent)) {
            e->name = nameText(ident->f(fMsgIdent_name).name);
            e->nameNumber = static_cast<int16_t>(xMscNameNumber(msc_NameText(ident->f(fMsgIdent_instance).name)));
            e->params = paramsText(ident->f(fMsgIdent_params).node);
        } else {
            e->name = copyText("");
            e->params = copyText("");
        }
        MscNode *peer = nullptr;
        int lost = 0;
        char *end = nullptr;
        // The far end is wanted: the target for an output, the source for an input.
        linkEnd(msg->f(out ? fMsgNode_target : fMsgNode_source).node, &end, &peer, &lost);
        if (out) {
            e->partnerName = end ? end : copyText("");
            // 1 marks a message whose far end hangs, 2 every other output.
            e->subtype = lost ? 1 : 2;
            e->partnerNumber = numberOf(peer);
            e->partnerRefNumber = headRefNumber(peer);
        } else {
            // The event is still handed out after this message, with secondName null. An input
            // reports its sender by name only; the partner numbers stay 0.
            if (!end)
                xPrintString("Internal error: input message without sender link\n");
            e->secondName = end;
        }
        return 1;
    }
    case kCreateUnit: {
        e->code = xMscTextCreate;
        MscNode *head = u->f(fEventUnit_detail).node;
        // The detail of a create is the head unit of the created instance. When it is missing, the
        // name comes from the create statement and both partner numbers are 0.
        MscNode *created = instanceOfUnit(msc_IsType(head, kEventUnit) ? head : nullptr);
        // secondName is the creating instance, thirdName the created one.
        e->secondName = instanceName(instanceOfUnit(u));
        e->thirdName = created ? instanceName(created)
                               : nameText(syntax->f(fCreate_instance).name);
        e->partnerNumber = numberOf(created);
        e->partnerRefNumber = headRefNumber(created);
        e->params = paramsText(syntax->f(fCreate_params).node);
        return 1;
    }
    case kSetUnit:
    case kResetUnit:
    case kTimeoutUnit: {
        e->code = xMscTextTimer;
        // 4 is a set, 3 a reset and 0 a timeout.
        e->subtype = u->kind == kSetUnit ? 4 : u->kind == kResetUnit ? 3 : 0;
        MscNode *timer = msc_IsType(syntax, kTimerEvent) ? syntax->f(fSet_timer).node : nullptr;
        if (msc_IsType(timer, kTimerIdent)) {
            e->name = nameText(timer->f(fTimerIdent_name).name);
            e->nameNumber = static_cast<int16_t>(xMscNameNumber(msc_NameText(timer->f(fTimerIdent_instance).name)));
            e->timerNumber = e->nameNumber;
            e->params = paramsText(timer->f(fTimerIdent_params).node);
            // The duration text is empty when nothing is printed for it.
            e->duration = copyText(printed(timer->f(fTimerIdent_second).node).c_str());
        } else {
            e->name = copyText("");
            e->params = copyText("");
            e->duration = copyText("");
        }
        return 1;
    }
    case kCoregionUnit: e->code = xMscTextCoregion; return 1;
    case kConditionUnit: {
        e->code = xMscTextCondition;
        MscNode *c = u->f(fSharedUnit_shared).node;
        // Printing a list element prints the rest of its list too, so a condition with several
        // names gives them all in one text.
        e->name = copyText(msc_IsType(c, kConditionNode) ? printed(c->f(fConditionNode_names).node).c_str() : "");
        return 1;
    }
    case kMscReferenceUnit: {
        e->code = xMscTextReference;
        MscNode *r = u->f(fSharedUnit_shared).node;
        e->name = copyText(msc_IsType(r, kMscReferenceNode) ? printed(r->f(fMscReferenceNode_expr).node).c_str() : "");
        return 1;
    }
    case kInlineExprUnit: {
        e->code = xMscTextInlineBegin;
        std::string buffer;
        e->name = copyText(operatorText(u->f(fSharedUnit_shared).node, buffer));
        return 1;
    }
    default: return 0;
    }
}

// The inline unit whose branch an axis is, or null for the MSC's own axis.
MscNode *inlineOf(MscNode *axis)
{
    return msc_IsType(axis, kInlineAxis) ? axis->f(fInlineAxis_unit).node : nullptr;
}

// Leaves the branch that axis is: the separator into the next branch, or
// the end with the walk after the inline unit.
int endBranch(MscNode *axis, MscTextEvent *e)
{
    MscNode *inlineUnit = inlineOf(axis);
    MscNode *next = axis->f(fInlineAxis_nextBranch).node;
    xReleaseMscTextEvent(e);
    e->refNumber = refNumber(msc_Pos(inlineUnit));
    MscNode *syntax = inlineUnit->f(fEventUnit_syntax).node;
    e->line = syntax && msc_Pos(syntax) ? msc_Pos(syntax)->line : 0;
    e->subtype = e->partnerNumber = e->partnerRefNumber = 0;
    e->nameNumber = 0;
    e->timerNumber = 0;
    if (msc_IsType(next, kInlineAxis)) {
        e->code = xMscTextInlineSeparator;
        // This may already be the end node of an empty branch, from which the axis cannot be read;
        // gEntered keeps the branch for that case.
        gUnit = next->f(fInstanceAxis_events).node;
        gEntered = next;
        gBranchEntered = true;
    } else {
        e->code = xMscTextInlineEnd;
        // Standing on the inline unit again makes the next step go on with the unit after it. If
        // there is none and the unit lies in a branch itself, that outer branch is closed next.
        gUnit = inlineUnit;
        gBranchEntered = false;
    }
    gAfterBegin = false;
    return 1;
}

// Moves on from gUnit until a unit gives an event.
int walk(MscTextEvent *e)
{
    for (;;) {
        if (gAfterBegin) {
            gAfterBegin = false;
            MscEventAttr *a = msc_EventAttr(gUnit);
            MscNode *branch = a ? a->branchAxes : nullptr;
            if (!msc_IsType(branch, kInlineAxis)) {
                gUnit = gUnit->f(fEventUnit_next).node;
            } else {
                gUnit = branch->f(fInstanceAxis_events).node;
                // An empty first branch is closed at once, so the begin is directly followed by a
                // separator or the end.
                if (!msc_IsType(gUnit, kEventUnit))
                    return endBranch(branch, e);
            }
        } else if (gBranchEntered) {
            gBranchEntered = false;
            // The first unit is examined without moving on, as it has not been handed out yet. An
            // empty instance axis is no branch and falls through to the end of the walk.
            if (!msc_IsType(gUnit, kEventUnit) && inlineOf(gEntered))
                return endBranch(gEntered, e);
        } else {
            MscNode *axis = gUnit->f(fEventUnit_axis).node;
            MscNode *next = gUnit->f(fEventUnit_next).node;
            // The last unit of a branch is recognized by its axis, as the end node after it does
            // not lead back to the branch.
            if (!msc_IsType(next, kEventUnit) && inlineOf(axis))
                return endBranch(axis, e);
            gUnit = next;
        }
        if (!msc_IsType(gUnit, kEventUnit)) {
            // Null makes each further xNextMscEvent return 0 until xFirstMscEvent starts again.
            gUnit = nullptr;
            return 0;
        }
        if (fill(gUnit, e)) {
            // Set only for a begin that was handed out; the next call then goes into its branches
            // instead of past it.
            gAfterBegin = gUnit->kind == kInlineExprUnit;
            return 1;
        }
    }
}

int fillInstance(MscTextInstance *t)
{
    // The texts of the previous instance are freed even when no further instance follows, so after
    // a 0 the record holds none.
    xReleaseMscTextInstance(t);
    if (!msc_IsType(gAxis, kInstanceAxis))
        return 0;
    MscNode *inst = instanceOfAxis(gAxis);
    t->number = numberOf(inst);
    t->refNumber = headRefNumber(inst);
    t->name = instanceName(inst);
    t->kind = copyText(printed(inst->f(fInstanceNode_kind).node).c_str());
    t->created = (inst->f(fInstanceNode_flags).num & kInstCreated) != 0;
    t->createParams = copyText("");
    MscInstanceAttr *a = msc_InstanceAttr(inst);
    // The created instance's head has the create unit as its partner; the start-up parameters are
    // read from there.
    MscEventAttr *h = a && a->head ? msc_EventAttr(a->head) : nullptr;
    MscNode *create = h ? h->partner : nullptr;
    if (t->created && msc_IsType(create, kCreateUnit)) {
        // The empty text set above is a heap copy too and would leak if it were overwritten.
        std::free(t->createParams);
        t->createParams = paramsText(create->f(fEventUnit_syntax).node->f(fCreate_params).node);
    }
    return 1;
}

void freeText(char *&text)
{
    // free accepts null, so resetting the pointer makes a repeated release harmless.
    std::free(text);
    text = nullptr;
}

const char *classNameOf(int cls)
{
    // The name table is indexed only for classes 1 to 7; any other class gives null and is printed
    // by number.
    return cls >= 1 && cls <= 7 ? msc_ClassNames[cls] : nullptr;
}

}  // namespace

// Takes the first run of digits that starts with 1 to 9: "P_007_3" gives 7, "m10" gives 10, and
// "a0", a name without digits or null gives 0.
int32_t xMscNameNumber(const char *name)
{
    if (!name)
        return 0;
    const char *p = name;
    while (*p && (*p < '1' || *p > '9'))
        p++;
    int64_t n = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        // The 64-bit value cannot overflow, since the loop ends as soon as it reaches 2147483647,
        // which is then the result.
        n = n * 10 + (*p - '0');
        if (n >= 2147483647)
            return 2147483647;
    }
    return static_cast<int32_t>(n);
}

// On 0, *message is a literal that must not be freed and the walk finds no instances. On 1,
// *mscName is a heap copy for the caller to release with xFreeMscText.
int xLoadMscText(const char *path, const char **message, char **mscName)
{
    *mscName = nullptr;
    // These point into the old tree, whose memory is given back below. The keys of gNumbers do
    // too.
    gMsc = gAxis = gUnit = nullptr;
    gNumbers.clear();
    msc_InitLibrary();
    msc_InitMessages();
    msc_ReleaseAttributes();
    if (gReadBefore)
        msc_NodeMemoryRelease(gNodesBeforeReads);
    else
        gNodesBeforeReads = msc_NodeMemoryMark();
    gReadBefore = true;
    msc_ResetMessageCounts();
    // The library's settings are changed for this load only, so no return may be placed between
    // here and the restoring lines at the end.
    MscMessageHandler savedSink = xMscLibMessageSink;
    int savedKrvRef = ANO_genKRVRef;
    int savedSpec = ANO_useSpecComments;
    xMscLibMessageSink = xMscLibMessage;
    msc_SetMessageLimit(10);
    ANO_useSpecComments = 7;
    ANO_genKRVRef = 3;
    MscNode *tree = nullptr, *doc = nullptr;
    int ok = 0;
    // A parse that reports success but gives no tree counts as failed.
    if (!msc_ParseFile(&tree, path) || !tree) {
        *message = "Parsing failed.\n";
    } else if (!msc_BuildDocumentUnits(&doc, tree)) {
        *message = "Semantic analysis failed.\n";
    } else {
        MscNode *first = doc ? doc->f(fMscDocumentUnit_units).node : nullptr;
        if (!msc_IsType(first, kMscAsEventsUnit)) {
            *message = "No MSCs found.\n";
        } else {
            gMsc = first;
            // All instances are numbered before the walk starts, because a message may lead to an
            // instance that the walk reaches only later.
            for (MscNode *a = first->f(fMscAsEventsUnit_axes).node; msc_IsType(a, kInstanceAxis);
                 a = a->f(fInstanceAxis_next).node)
                gNumbers[instanceOfAxis(a)] = msc_AxisId(a);
            *mscName = nameText(first->f(fMscAsEventsUnit_name).name);
            ok = 1;
        }
    }
    xMscLibMessageSink = savedSink;
    ANO_genKRVRef = savedKrvRef;
    ANO_useSpecComments = savedSpec;
    return ok;
}

int xFirstMscInstance(MscTextInstance *instance)
{
    // After a failed load gMsc is null and the walk ends here at once.
    gAxis = gMsc ? gMsc->f(fMscAsEventsUnit_axes).node : nullptr;
    gUnit = nullptr;
    return fillInstance(instance);
}

int xNextMscInstance(MscTextInstance *instance)
{
    if (!msc_IsType(gAxis, kInstanceAxis))
        return 0;
    gAxis = gAxis->f(fInstanceAxis_next).node;
    // Ends the event walk of the instance just left, so events of the new one need xFirstMscEvent
    // first.
    gUnit = nullptr;
    return fillInstance(instance);
}

// May be called again to restart the events of the same instance.
int xFirstMscEvent(MscTextEvent *event)
{
    if (!msc_IsType(gAxis, kInstanceAxis))
        return 0;
    gUnit = gAxis->f(fInstanceAxis_events).node;
    gAfterBegin = false;
    gEntered = gAxis;
    // Treats the axis like a branch just entered, so that walk examines its first unit rather than
    // stepping past it.
    gBranchEntered = true;
    return walk(event);
}

int xNextMscEvent(MscTextEvent *event)
{
    if (!gUnit)
        return 0;
    return walk(event);
}

// Frees the texts only; the record itself belongs to the caller and can be filled again.
void xReleaseMscTextInstance(MscTextInstance *instance)
{
    freeText(instance->name);
    freeText(instance->kind);
    freeText(instance->createParams);
}

void xReleaseMscTextEvent(MscTextEvent *event)
{
    freeText(event->partnerName);
    freeText(event->secondName);
    freeText(event->thirdName);
    freeText(event->name);
    freeText(event->duration);
    freeText(event->params);
}

void xFreeMscText(char **text)
{
    std::free(*text);
    *text = nullptr;
}

// Prints position, class and text through the monitor's output; xLoadMscText installs it as the
// library's sink while it runs.
int xMscLibMessage(int, int cls, const MscPosition *pos, const char *text)
{
    // The validator reads MSC traces without endinstance: the Warning that
    // says so is noise. An Error of the same text is not.
    if (cls == Warning && std::strstr(text, "Missing end of instance: "))
        return 0;
    std::string out;
    // With references switched on, as during a load, the position is a reference line of its own;
    // otherwise it is the file name with line and column.
    if (ANO_genKRVRef != 0) {
        if (pos && (pos->flags & kPosHasRef))
            out += std::string(msc_FormatKrvRef(pos->ref)) + "\n";
        else
            out += "VAL assert (pos->hasKRVRef);\n";
    } else if (pos) {
        const char *file = msc_GetFileName(pos->file);
        if (*file)
            out += std::string(file) + ",";
        char at[40];
        std::snprintf(at, sizeof at, "%4d,%3d: ", pos->line, pos->column);
        out += at;
    }
    char head[40];
    if (const char *name = classNameOf(cls))
        std::snprintf(head, sizeof head, "%-12s", name);
    else
        std::snprintf(head, sizeof head, "Error class: %d ", cls);
    out += head;
    out += text;
    out += "\n";
    if (ANO_genKRVRef != 0)
        out += "\n";
    xPrintString(out.c_str());
    return 0;
}
