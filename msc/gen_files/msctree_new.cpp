// Constructors of the MSC syntax tree: each stores its fields in order.
#include "msc/gen_files/msctree.h"

// Builds the root of a parsed document. The kind's layout string is pmnnz, so the position sits at
// index 0, not after a list link, and the z field at index 4 is not a parameter: it keeps whatever
// msc_MakeNode gave it.
MscNode *msc_NewMscDocument(const MscPosition &pos, NamePair name, MscNode *related, MscNode *mscs) {
    MscNode *n = msc_MakeNode(kMscDocument);
    // The indices here must agree with the kind's string in kFields. Inserting or moving a letter
    // there means renumbering the assignments here, because nothing in this function checks the
    // two against each other.
    msc_SetPos(n, 0, pos); n->f(1).name = name; n->f(2).node = related; n->f(3).node = mscs;
    return n;
}
// Layout nm. The pointer is stored without being looked at, so a null qualifier is accepted here,
// and msc_IsType later answers false for it whatever kind is asked about.
MscNode *msc_NewRelated(MscNode *qualifier, NamePair document) {
    MscNode *n = msc_MakeNode(kRelated);
    n->f(0).node = qualifier; n->f(1).name = document;
    return n;
}
MscNode *msc_NewQualifier(char *text, MscNode *entities) {
    MscNode *n = msc_MakeNode(kQualifier);
    n->f(0).text = text; n->f(1).node = entities;
    return n;
}
// Ends an entity list. Its layout string is empty, so msc_IsElementKind is false for it, yet its
// kind 13 lies within 10 to 14, so msc_IsType still accepts it as an OptSDLEntityList. A loop over
// the list can therefore stop on the kind.
MscNode *msc_NewNoSDLEntity() {
    MscNode *n = msc_MakeNode(kNoSDLEntity);
    return n;
}
// The new element goes in front of the list passed as next. Building b on top of a, which was
// built on the end node, gives the order b, a, end, so elements added in reading order come out
// reversed unless the caller handles that.
MscNode *msc_NewSDLEntity(MscNode *next, int32_t entityKind, NamePair name) {
    MscNode *n = msc_MakeNode(kSDLEntity);
    n->f(0).node = next; n->f(1).num = entityKind; n->f(2).name = name;
    return n;
}
MscNode *msc_NewNoInstDef() {
    MscNode *n = msc_MakeNode(kNoInstDef);
    return n;
}
// Layout xpmn. As a list element it has its link at index 0, which moves the position to index 1.
MscNode *msc_NewInstDef(MscNode *next, const MscPosition &pos, NamePair name, MscNode *kind) {
    MscNode *n = msc_MakeNode(kInstDef);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = name; n->f(3).node = kind;
    return n;
}
// The default, system, block, process and service kinds share the layout nm and take the same
// arguments, so the kind number alone tells them apart. All of them fall in the InstKind range, 20
// to 26.
MscNode *msc_NewDefaultKind(MscNode *qualifier, NamePair name) {
    MscNode *n = msc_MakeNode(kDefaultKind);
    n->f(0).node = qualifier; n->f(1).name = name;
    return n;
}
MscNode *msc_NewSystemKind(MscNode *qualifier, NamePair name) {
    MscNode *n = msc_MakeNode(kSystemKind);
    n->f(0).node = qualifier; n->f(1).name = name;
    return n;
}
MscNode *msc_NewBlockKind(MscNode *qualifier, NamePair name) {
    MscNode *n = msc_MakeNode(kBlockKind);
    n->f(0).node = qualifier; n->f(1).name = name;
    return n;
}
MscNode *msc_NewProcessKind(MscNode *qualifier, NamePair name) {
    MscNode *n = msc_MakeNode(kProcessKind);
    n->f(0).node = qualifier; n->f(1).name = name;
    return n;
}
MscNode *msc_NewServiceKind(MscNode *qualifier, NamePair name) {
    MscNode *n = msc_MakeNode(kServiceKind);
    n->f(0).node = qualifier; n->f(1).name = name;
    return n;
}
// The one instance kind with a third field, giving the layout nmm. Code that handles InstKind
// nodes in general may rely on indices 0 and 1 only; index 2 exists just for kind 26.
MscNode *msc_NewNamedKind(MscNode *qualifier, NamePair name, NamePair denominator) {
    MscNode *n = msc_MakeNode(kNamedKind);
    // Both names have the same type, so swapping them would compile without complaint. The
    // instance name belongs at 1, as in the other instance kinds, and the denominator at 2.
    n->f(0).node = qualifier; n->f(1).name = name; n->f(2).name = denominator;
    return n;
}
MscNode *msc_NewDecomposition(NamePair mscName) {
    MscNode *n = msc_MakeNode(kDecomposition);
    n->f(0).name = mscName;
    return n;
}
// End node of a gate definition list. It passes a test for GateDefList (30 to 38) but not one for
// GateDef (32 to 38), which separates the end from real gates.
MscNode *msc_NewNoGateDef() {
    MscNode *n = msc_MakeNode(kNoGateDef);
    return n;
}
// In and out message gates have the same layout, xpmnn, and both match DefMsgGate, whose range is
// 33 to 35. The direction is held only in the kind, so choosing the wrong constructor loses it.
MscNode *msc_NewDefInGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address) {
    MscNode *n = msc_MakeNode(kDefInGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate; n->f(3).node = message;
    n->f(4).node = address;
    return n;
}
MscNode *msc_NewDefOutGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address) {
    MscNode *n = msc_MakeNode(kDefOutGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate; n->f(3).node = message;
    n->f(4).node = address;
    return n;
}
// An order gate definition has a destination only on the in side: the layout is xpmn here and xpm
// for the out gate. Actual gates of an MSC reference have it the other way round.
MscNode *msc_NewDefOrderInGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *dest) {
    MscNode *n = msc_MakeNode(kDefOrderInGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate; n->f(3).node = dest;
    return n;
}
// There is no field at index 3 for this kind, so code working on the whole DefOrderGate range must
// check for kind 37 before reading a destination.
MscNode *msc_NewDefOrderOutGate(MscNode *next, const MscPosition &pos, NamePair gate) {
    MscNode *n = msc_MakeNode(kDefOrderOutGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate;
    return n;
}
// Normal, lost and found destinations each hold a single address node, and the kind carries the
// difference. Kinds 40 to 42 all match Destination, 39.
MscNode *msc_NewNormalDest(MscNode *address) {
    MscNode *n = msc_MakeNode(kNormalDest);
    n->f(0).node = address;
    return n;
}
MscNode *msc_NewLostDest(MscNode *address) {
    MscNode *n = msc_MakeNode(kLostDest);
    n->f(0).node = address;
    return n;
}
MscNode *msc_NewFoundDest(MscNode *address) {
    MscNode *n = msc_MakeNode(kFoundDest);
    n->f(0).node = address;
    return n;
}
// An instance address matches Address (45 to 51) but not GateAddress (47 to 51), so a GateAddress
// test is enough to tell instances from gates.
MscNode *msc_NewInstAddress(NamePair instance) {
    MscNode *n = msc_MakeNode(kInstAddress);
    n->f(0).name = instance;
    return n;
}
// Kind 49 lies in two nested ranges: ImplAddress, 48 to 50, and GateAddress, 47 to 51.
MscNode *msc_NewEnvAddress(NamePair gate) {
    MscNode *n = msc_MakeNode(kEnvAddress);
    n->f(0).name = gate;
    return n;
}
// Layout mm, with the gate first and the name of the reference second. Both are NamePair values,
// so the compiler cannot catch swapped arguments.
MscNode *msc_NewMscRefAddress(NamePair gate, NamePair name) {
    MscNode *n = msc_MakeNode(kMscRefAddress);
    n->f(0).name = gate; n->f(1).name = name;
    return n;
}
// Same fields as the MSC reference address, but kind 51 lies just past the end of ImplAddress, 50.
// A test for ImplAddress thus accepts environment and reference addresses and rejects this one.
MscNode *msc_NewInlineExprAddress(NamePair gate, NamePair name) {
    MscNode *n = msc_MakeNode(kInlineExprAddress);
    n->f(0).name = gate; n->f(1).name = name;
    return n;
}
// Names an event directly. Kind 55 is an OrderDest but comes before the GateDest range, 56 to 59,
// which holds the environment, reference and inline expression forms.
MscNode *msc_NewEventDest(NamePair event) {
    MscNode *n = msc_MakeNode(kEventDest);
    n->f(0).name = event;
    return n;
}
MscNode *msc_NewEnvDest(NamePair gate) {
    MscNode *n = msc_MakeNode(kEnvDest);
    n->f(0).name = gate;
    return n;
}
MscNode *msc_NewMscRefDest(NamePair gate, NamePair name) {
    MscNode *n = msc_MakeNode(kMscRefDest);
    n->f(0).name = gate; n->f(1).name = name;
    return n;
}
MscNode *msc_NewInlineExprDest(NamePair gate, NamePair name) {
    MscNode *n = msc_MakeNode(kInlineExprDest);
    n->f(0).name = gate; n->f(1).name = name;
    return n;
}
MscNode *msc_NewNoMsc() {
    MscNode *n = msc_MakeNode(kNoMsc);
    return n;
}
// Layout xpmnnzvn. The body goes to index 7, not 5, because the z and v fields at 5 and 6 come
// before it; those two are not set here and keep what msc_MakeNode gave them.
MscNode *msc_NewEventOrientedMsc(MscNode *next, const MscPosition &pos, NamePair name, MscNode *instances, MscNode *gates, MscNode *body) {
    MscNode *n = msc_MakeNode(kEventOrientedMsc);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = name; n->f(3).node = instances;
    n->f(4).node = gates; n->f(7).node = body;
    return n;
}
// Identical in layout to the event oriented form, and both match MscAsEvents, 63 to 65. Only the
// kind tells a reader of the tree which style of body to expect at index 7.
MscNode *msc_NewInstanceOrientedMsc(MscNode *next, const MscPosition &pos, NamePair name, MscNode *instances, MscNode *gates, MscNode *body) {
    MscNode *n = msc_MakeNode(kInstanceOrientedMsc);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = name; n->f(3).node = instances;
    n->f(4).node = gates; n->f(7).node = body;
    return n;
}
// Keeps the same indices as the two event forms, so code for a general Msc can read name,
// instances, gates and body alike. Kind 66 is outside MscAsEvents, which must be tested before the
// body is interpreted.
MscNode *msc_NewMscAsExpr(MscNode *next, const MscPosition &pos, NamePair name, MscNode *instances, MscNode *gates, MscNode *body) {
    MscNode *n = msc_MakeNode(kMscAsExpr);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = name; n->f(3).node = instances;
    n->f(4).node = gates; n->f(7).node = body;
    return n;
}
MscNode *msc_NewTextDef(MscNode *next, const MscPosition &pos, char *text) {
    MscNode *n = msc_MakeNode(kTextDef);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).text = text;
    return n;
}
MscNode *msc_NewEventDef(MscNode *next, const MscPosition &pos, MscNode *instances, MscNode *events) {
    MscNode *n = msc_MakeNode(kEventDef);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = instances; n->f(3).node = events;
    return n;
}
MscNode *msc_NewGlobalCondition(MscNode *next, const MscPosition &pos, MscNode *condition) {
    MscNode *n = msc_MakeNode(kGlobalCondition);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = condition;
    return n;
}
// Layout xpmnnn. The kind, decomposition and events are all plain node pointers, so their order at
// 3, 4 and 5 is kept only by these assignments.
MscNode *msc_NewOldInstance(MscNode *next, const MscPosition &pos, NamePair name, MscNode *kind, MscNode *decomposition, MscNode *events) {
    MscNode *n = msc_MakeNode(kOldInstance);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = name; n->f(3).node = kind;
    n->f(4).node = decomposition; n->f(5).node = events;
    return n;
}
// Stands in the place of a name list but is no list element: it matches NameListOrAll, 74 to 78,
// and not NameList, 76 to 78. Test for it before walking the names, as it has no link field.
MscNode *msc_NewAll() {
    MscNode *n = msc_MakeNode(kAll);
    return n;
}
MscNode *msc_NewNameItem(MscNode *next, NamePair name) {
    MscNode *n = msc_MakeNode(kNameItem);
    n->f(0).node = next; n->f(1).name = name;
    return n;
}
// End node of an event list. Its kind 80 is below the Event range, 81 to 110, so a test for Event
// fails on it and ends a walk.
MscNode *msc_NewNoEvent() {
    MscNode *n = msc_MakeNode(kNoEvent);
    return n;
}
// Input, output, found and lost messages share the layout xptmnnna. Code for MsgEvent, 83 to 87,
// can therefore read label at 3, before at 4, message at 5, address at 6 and status at 7 whichever
// of them it has.
MscNode *msc_NewMsgInput(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status) {
    MscNode *n = msc_MakeNode(kMsgInput);
    // Time and status are passed as node pointers and stored as such, although the layout marks
    // them t and a instead of n. Code driven by the layout string must treat those letters as
    // their own cases.
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).node = message; n->f(6).node = address;
    n->f(7).node = status;
    return n;
}
MscNode *msc_NewMsgOutput(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status) {
    MscNode *n = msc_MakeNode(kMsgOutput);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).node = message; n->f(6).node = address;
    n->f(7).node = status;
    return n;
}
MscNode *msc_NewMsgFound(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status) {
    MscNode *n = msc_MakeNode(kMsgFound);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).node = message; n->f(6).node = address;
    n->f(7).node = status;
    return n;
}
MscNode *msc_NewMsgLost(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status) {
    MscNode *n = msc_MakeNode(kMsgLost);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).node = message; n->f(6).node = address;
    n->f(7).node = status;
    return n;
}
// Two names are stored here, the label at 3 and the created instance at 5. Index 5 holds a node
// pointer in message and timer events, so the field may only be read as a name once the kind is
// known to be 88.
MscNode *msc_NewCreate(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, NamePair instance, MscNode *params) {
    MscNode *n = msc_MakeNode(kCreate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).name = instance; n->f(6).node = params;
    return n;
}
// Layout xptmnna, with the status at index 6 where message events have their address. The kind has
// to be known before the status is looked up.
MscNode *msc_NewSet(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *timer, MscNode *status) {
    MscNode *n = msc_MakeNode(kSet);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).node = timer; n->f(6).node = status;
    return n;
}
// The layout xptmnnae has one field more than that of a set timer: the e at index 7 has no
// parameter and stays as msc_MakeNode left it.
MscNode *msc_NewReset(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *timer, MscNode *status) {
    MscNode *n = msc_MakeNode(kReset);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).node = timer; n->f(6).node = status;
    return n;
}
// Same layout as a reset, including the e field at index 7 that is not assigned here. Set, reset
// and timeout together form TimerEvent, 89 to 92.
MscNode *msc_NewTimeout(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *timer, MscNode *status) {
    MscNode *n = msc_MakeNode(kTimeout);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).node = timer; n->f(6).node = status;
    return n;
}
// Last kind in the OrderableEvent range, 82 to 93. Like the others there it has a label at 3 and
// before at 4, then text at 5 where message and timer events have a node.
MscNode *msc_NewAction(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, char *text) {
    MscNode *n = msc_MakeNode(kAction);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).name = label;
    n->f(4).node = before; n->f(5).text = text;
    return n;
}
// First of the events that cannot be ordered, 94 to 110. From here on index 3 is no label and
// index 4 no before part: here they are kind and decomposition.
MscNode *msc_NewInstanceHead(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *kind, MscNode *decomposition) {
    MscNode *n = msc_MakeNode(kInstanceHead);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = kind;
    n->f(4).node = decomposition;
    return n;
}
MscNode *msc_NewConcurrent(MscNode *next, const MscPosition &pos, MscNode *time) {
    MscNode *n = msc_MakeNode(kConcurrent);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time;
    return n;
}
MscNode *msc_NewEndConcurrent(MscNode *next, const MscPosition &pos, MscNode *time) {
    MscNode *n = msc_MakeNode(kEndConcurrent);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time;
    return n;
}
// Shareable events, 98 to 108, keep the instances they are shared with at index 3. A condition has
// its names at 4, whereas the other shareable kinds have their own name there.
MscNode *msc_NewCondition(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, MscNode *names) {
    MscNode *n = msc_MakeNode(kCondition);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = shared;
    n->f(4).node = names;
    return n;
}
// Layout xptnmnn. The expression at 5 and the gates at 6 are both nodes, and inline expressions
// use index 5 for branches instead, so the kind decides how to read it.
MscNode *msc_NewMscReference(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *expr, MscNode *gates) {
    MscNode *n = msc_MakeNode(kMscReference);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = shared;
    n->f(4).name = name; n->f(5).node = expr; n->f(6).node = gates;
    return n;
}
// Exception, option and loop expressions match SingleBranchExpr, 102 to 105, but the field is
// still a list pointer. This constructor does not check how many branches it holds.
MscNode *msc_NewInlineExcExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches) {
    MscNode *n = msc_MakeNode(kInlineExcExpr);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = shared;
    n->f(4).name = name; n->f(5).node = branches;
    return n;
}
MscNode *msc_NewInlineOptExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches) {
    MscNode *n = msc_MakeNode(kInlineOptExpr);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = shared;
    n->f(4).name = name; n->f(5).node = branches;
    return n;
}
// Adds the boundary at index 6, after the fields common to the inline expressions, so code reading
// indices 0 to 5 works for a loop too.
MscNode *msc_NewInlineLoopExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches, MscNode *boundary) {
    MscNode *n = msc_MakeNode(kInlineLoopExpr);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = shared;
    n->f(4).name = name; n->f(5).node = branches; n->f(6).node = boundary;
    return n;
}
// Alternative and parallel expressions have the same layout as the exception and option forms; the
// MultiBranchExpr range, 106 to 108, is what marks them out.
MscNode *msc_NewInlineAltExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches) {
    MscNode *n = msc_MakeNode(kInlineAltExpr);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = shared;
    n->f(4).name = name; n->f(5).node = branches;
    return n;
}
MscNode *msc_NewInlineParExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches) {
    MscNode *n = msc_MakeNode(kInlineParExpr);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time; n->f(3).node = shared;
    n->f(4).name = name; n->f(5).node = branches;
    return n;
}
// Kinds 109 and 110 follow the shareable range and consist only of link, position and time, so
// there is no index 3 to read on an instance end or a stop.
MscNode *msc_NewEndInstance(MscNode *next, const MscPosition &pos, MscNode *time) {
    MscNode *n = msc_MakeNode(kEndInstance);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time;
    return n;
}
MscNode *msc_NewStop(MscNode *next, const MscPosition &pos, MscNode *time) {
    MscNode *n = msc_MakeNode(kStop);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = time;
    return n;
}
MscNode *msc_NewBefore(MscNode *dests) {
    MscNode *n = msc_MakeNode(kBefore);
    n->f(0).node = dests;
    return n;
}
// The list element holds a destination node instead of a name. That lets one list mix plain events
// with gate destinations, since all of them fall under OrderDest, 54 to 59.
MscNode *msc_NewEventName(MscNode *next, MscNode *dest) {
    MscNode *n = msc_MakeNode(kEventName);
    n->f(0).node = next; n->f(1).node = dest;
    return n;
}
MscNode *msc_NewShared(MscNode *instances) {
    MscNode *n = msc_MakeNode(kShared);
    n->f(0).node = instances;
    return n;
}
// Has no link field, as its layout is mmn, so it cannot be chained into a list itself. Name at 0
// and instance at 1 share a type and must not be swapped.
MscNode *msc_NewMsgIdent(NamePair name, NamePair instance, MscNode *params) {
    MscNode *n = msc_MakeNode(kMsgIdent);
    n->f(0).name = name; n->f(1).name = instance; n->f(2).node = params;
    return n;
}
MscNode *msc_NewNoInlineBranch() {
    MscNode *n = msc_MakeNode(kNoInlineBranch);
    return n;
}
// Both branch kinds have the layout xpnn, with gates at 2 and body at 3. The kind, 124 or 125,
// records which sort of body hangs there; the pointer itself does not show it.
MscNode *msc_NewMscBodyBranch(MscNode *next, const MscPosition &pos, MscNode *gates, MscNode *body) {
    MscNode *n = msc_MakeNode(kMscBodyBranch);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = gates; n->f(3).node = body;
    return n;
}
MscNode *msc_NewEventListBranch(MscNode *next, const MscPosition &pos, MscNode *gates, MscNode *body) {
    MscNode *n = msc_MakeNode(kEventListBranch);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = gates; n->f(3).node = body;
    return n;
}
// Lower and upper are both plain nodes. Their order is kept by index alone, and no comparison of
// the two is made here.
MscNode *msc_NewLoopBoundary(MscNode *lower, MscNode *upper) {
    MscNode *n = msc_MakeNode(kLoopBoundary);
    n->f(0).node = lower; n->f(1).node = upper;
    return n;
}
// A range without a value. Kind 132 still matches Range, 131 to 133, unlike NoRange, 130, so an
// infinite bound and an absent one stay distinct.
MscNode *msc_NewInfRange() {
    MscNode *n = msc_MakeNode(kInfRange);
    return n;
}
MscNode *msc_NewNameRange(NamePair name) {
    MscNode *n = msc_MakeNode(kNameRange);
    n->f(0).name = name;
    return n;
}
// Reference expressions are not list elements: the position is at 0 and the parenthesis count at
// 1. Those two indices are the same for all expression kinds from 135 to 144 that can be built
// here.
MscNode *msc_NewEmptyRefExpr(const MscPosition &pos, int32_t parens) {
    MscNode *n = msc_MakeNode(kEmptyRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens;
    return n;
}
// Layout piumuun. The u fields at 2, 4 and 5 have no parameters, which is why the indices jump
// from 1 to 3 and then to 6. Closing the gaps would put values in fields of another type.
MscNode *msc_NewSubstRefExpr(const MscPosition &pos, int32_t parens, NamePair name, MscNode *substs) {
    MscNode *n = msc_MakeNode(kSubstRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens; n->f(3).name = name; n->f(6).node = substs;
    return n;
}
// Operands go to 3 and 4, since the u field at 2 is skipped. The alternative, parallel and
// sequence forms agree on this, so code for BinaryRefExpr, 137 to 140, can read both sides without
// knowing the operator.
MscNode *msc_NewAltRefExpr(const MscPosition &pos, int32_t parens, MscNode *left, MscNode *right) {
    MscNode *n = msc_MakeNode(kAltRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens; n->f(3).node = left; n->f(4).node = right;
    return n;
}
MscNode *msc_NewParRefExpr(const MscPosition &pos, int32_t parens, MscNode *left, MscNode *right) {
    MscNode *n = msc_MakeNode(kParRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens; n->f(3).node = left; n->f(4).node = right;
    return n;
}
MscNode *msc_NewSeqRefExpr(const MscPosition &pos, int32_t parens, MscNode *left, MscNode *right) {
    MscNode *n = msc_MakeNode(kSeqRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens; n->f(3).node = left; n->f(4).node = right;
    return n;
}
MscNode *msc_NewExcRefExpr(const MscPosition &pos, int32_t parens, MscNode *operand) {
    MscNode *n = msc_MakeNode(kExcRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens; n->f(3).node = operand;
    return n;
}
MscNode *msc_NewOptRefExpr(const MscPosition &pos, int32_t parens, MscNode *operand) {
    MscNode *n = msc_MakeNode(kOptRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens; n->f(3).node = operand;
    return n;
}
// Its layout, piunn, equals that of the binary expressions, but index 4 is a loop boundary and not
// a second operand. Only the kind shows this: 144 matches UnaryRefExpr, 141 to 144.
MscNode *msc_NewLoopRefExpr(const MscPosition &pos, int32_t parens, MscNode *operand, MscNode *boundary) {
    MscNode *n = msc_MakeNode(kLoopRefExpr);
    msc_SetPos(n, 0, pos); n->f(1).num = parens; n->f(3).node = operand;
    n->f(4).node = boundary;
    return n;
}
MscNode *msc_NewNoSubst() {
    MscNode *n = msc_MakeNode(kNoSubst);
    return n;
}
// Message, MSC, timer and unknown replacements hold nodes for the old and new side at 1 and 2. The
// order matters, as the types would allow a swap.
MscNode *msc_NewReplaceMessage(MscNode *next, MscNode *old, MscNode *by) {
    MscNode *n = msc_MakeNode(kReplaceMessage);
    n->f(0).node = next; n->f(1).node = old; n->f(2).node = by;
    return n;
}
// The exception among the replacements: its layout is xmm, so indices 1 and 2 are names and not
// nodes. General code for Subst must check for kind 149 before following them as pointers.
MscNode *msc_NewReplaceInst(MscNode *next, NamePair old, NamePair by) {
    MscNode *n = msc_MakeNode(kReplaceInst);
    n->f(0).node = next; n->f(1).name = old; n->f(2).name = by;
    return n;
}
MscNode *msc_NewReplaceMsc(MscNode *next, MscNode *old, MscNode *by) {
    MscNode *n = msc_MakeNode(kReplaceMsc);
    n->f(0).node = next; n->f(1).node = old; n->f(2).node = by;
    return n;
}
MscNode *msc_NewReplaceTimer(MscNode *next, MscNode *old, MscNode *by) {
    MscNode *n = msc_MakeNode(kReplaceTimer);
    n->f(0).node = next; n->f(1).node = old; n->f(2).node = by;
    return n;
}
MscNode *msc_NewReplaceUnknown(MscNode *next, MscNode *old, MscNode *by) {
    MscNode *n = msc_MakeNode(kReplaceUnknown);
    n->f(0).node = next; n->f(1).node = old; n->f(2).node = by;
    return n;
}
// The layout is a lone u, which is not assigned here, so even this empty identifier is not free of
// fields as the list end nodes are.
MscNode *msc_NewUnknownEmpty() {
    MscNode *n = msc_MakeNode(kUnknownEmpty);
    return n;
}
MscNode *msc_NewUnknownName(MscNode *name, MscNode *params, MscNode *second) {
    MscNode *n = msc_MakeNode(kUnknownName);
    // Assignment starts at 1 because index 0 is the u field, which an empty unknown identifier has
    // as well and which is left unset here.
    n->f(1).node = name; n->f(2).node = params; n->f(3).node = second;
    return n;
}
// Layout mmnn. Name and instance come first as names, then params and second as nodes; neither
// pair would be caught by the compiler if swapped.
MscNode *msc_NewTimerIdent(NamePair name, NamePair instance, MscNode *params, MscNode *second) {
    MscNode *n = msc_MakeNode(kTimerIdent);
    n->f(0).name = name; n->f(1).name = instance; n->f(2).node = params; n->f(3).node = second;
    return n;
}
MscNode *msc_NewMscEmpty() {
    MscNode *n = msc_MakeNode(kMscEmpty);
    return n;
}
MscNode *msc_NewMscName(NamePair name) {
    MscNode *n = msc_MakeNode(kMscName);
    n->f(0).name = name;
    return n;
}
// The external part comes before the gate, the reverse of what the name may suggest. Here the gate
// at index 3 is a node, while in the inline order gates the same index holds a name.
MscNode *msc_NewInlineInGate(MscNode *next, const MscPosition &pos, MscNode *external, MscNode *gate) {
    MscNode *n = msc_MakeNode(kInlineInGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = external; n->f(3).node = gate;
    return n;
}
MscNode *msc_NewInlineOutGate(MscNode *next, const MscPosition &pos, MscNode *external, MscNode *gate) {
    MscNode *n = msc_MakeNode(kInlineOutGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = external; n->f(3).node = gate;
    return n;
}
// Layout xpnmn. As with gate definitions, the in side has the destination and the out side ends
// after the gate name.
MscNode *msc_NewInlineOrderInGate(MscNode *next, const MscPosition &pos, MscNode *external, NamePair gate, MscNode *dest) {
    MscNode *n = msc_MakeNode(kInlineOrderInGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = external; n->f(3).name = gate;
    n->f(4).node = dest;
    return n;
}
MscNode *msc_NewInlineOrderOutGate(MscNode *next, const MscPosition &pos, MscNode *external, NamePair gate) {
    MscNode *n = msc_MakeNode(kInlineOrderOutGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).node = external; n->f(3).name = gate;
    return n;
}
MscNode *msc_NewExternalIn(MscNode *message, MscNode *address) {
    MscNode *n = msc_MakeNode(kExternalIn);
    n->f(0).node = message; n->f(1).node = address;
    return n;
}
MscNode *msc_NewExternalOut(MscNode *message, MscNode *address) {
    MscNode *n = msc_MakeNode(kExternalOut);
    n->f(0).node = message; n->f(1).node = address;
    return n;
}
// The out side holds a destination, while ExternalOrderIn, 176, has an empty layout. Code for
// OrderExternal, 175 to 177, must check the kind before reading index 0.
MscNode *msc_NewExternalOrderOut(MscNode *dest) {
    MscNode *n = msc_MakeNode(kExternalOrderOut);
    n->f(0).node = dest;
    return n;
}
MscNode *msc_NewActualInGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address) {
    MscNode *n = msc_MakeNode(kActualInGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate; n->f(3).node = message;
    n->f(4).node = address;
    return n;
}
MscNode *msc_NewActualOutGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address) {
    MscNode *n = msc_MakeNode(kActualOutGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate; n->f(3).node = message;
    n->f(4).node = address;
    return n;
}
// For actual gates the in side has no destination: the layout is xpm here and xpmn for the out
// gate, opposite to the order gates of a definition.
MscNode *msc_NewActualOrderInGate(MscNode *next, const MscPosition &pos, NamePair gate) {
    MscNode *n = msc_MakeNode(kActualOrderInGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate;
    return n;
}
MscNode *msc_NewActualOrderOutGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *dest) {
    MscNode *n = msc_MakeNode(kActualOrderOutGate);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = gate; n->f(3).node = dest;
    return n;
}
// Layout pnnzz. The two z fields at 3 and 4 are not parameters and keep their values from
// msc_MakeNode; a caller supplies only position, starts and items.
MscNode *msc_NewMscExpression(const MscPosition &pos, MscNode *starts, MscNode *items) {
    MscNode *n = msc_MakeNode(kMscExpression);
    msc_SetPos(n, 0, pos); n->f(1).node = starts; n->f(2).node = items;
    return n;
}
MscNode *msc_NewMscExprTextDef(MscNode *next, const MscPosition &pos, char *text) {
    MscNode *n = msc_MakeNode(kMscExprTextDef);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).text = text;
    return n;
}
// An end is an MscExprNode, 192 to 200, but not a Node, 194 to 200. It has a label and no
// successors, so a graph walk should test for Node before reading index 4.
MscNode *msc_NewEnd(MscNode *next, const MscPosition &pos, NamePair label) {
    MscNode *n = msc_MakeNode(kEnd);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = label;
    return n;
}
MscNode *msc_NewNodeMscRefExpr(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, MscNode *expr) {
    MscNode *n = msc_MakeNode(kNodeMscRefExpr);
    // Index 3 is a u field and index 5 a z field, neither set here. Successors therefore sit at 4
    // and the node's own content at 6, an arrangement shared by the node kinds 195 to 200.
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = label; n->f(4).node = succs;
    n->f(6).node = expr;
    return n;
}
// Has no index 6, since the layout stops at the z field. The connection node, 200, is the same, so
// content may be read only for kinds 195 and 197 to 199.
MscNode *msc_NewNodeEmpty(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs) {
    MscNode *n = msc_MakeNode(kNodeEmpty);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = label; n->f(4).node = succs;
    return n;
}
// Index 6 is a name here, whereas the expression, parallel and condition nodes hold a node pointer
// at that index.
MscNode *msc_NewNodeMscName(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, NamePair mscName) {
    MscNode *n = msc_MakeNode(kNodeMscName);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = label; n->f(4).node = succs;
    n->f(6).name = mscName;
    return n;
}
MscNode *msc_NewNodeParExpr(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, MscNode *parExprs) {
    MscNode *n = msc_MakeNode(kNodeParExpr);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = label; n->f(4).node = succs;
    n->f(6).node = parExprs;
    return n;
}
MscNode *msc_NewNodeCondition(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, MscNode *names) {
    MscNode *n = msc_MakeNode(kNodeCondition);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = label; n->f(4).node = succs;
    n->f(6).node = names;
    return n;
}
MscNode *msc_NewNodeConnect(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs) {
    MscNode *n = msc_MakeNode(kNodeConnect);
    n->f(0).node = next; msc_SetPos(n, 1, pos); n->f(2).name = label; n->f(4).node = succs;
    return n;
}
MscNode *msc_NewParExpr(MscNode *next, MscNode *expr) {
    MscNode *n = msc_MakeNode(kParExpr);
    n->f(0).node = next; n->f(1).node = expr;
    return n;
}
MscNode *msc_NewParamName(MscNode *next, NamePair name) {
    MscNode *n = msc_MakeNode(kParamName);
    n->f(0).node = next; n->f(1).name = name;
    return n;
}
// Parameter kinds share only the link at 0: a string has text at index 1, a named parameter has a
// name there, and ParamInf has no such field at all.
MscNode *msc_NewParamString(MscNode *next, char *text) {
    MscNode *n = msc_MakeNode(kParamString);
    n->f(0).node = next; n->f(1).text = text;
    return n;
}
// Unlike the syntax document this has no position, so each index is one lower: name at 0, related
// at 1, units at 2. The z field at 3 is left unset.
MscNode *msc_NewMscDocumentUnit(NamePair name, MscNode *related, MscNode *units) {
    MscNode *n = msc_MakeNode(kMscDocumentUnit);
    n->f(0).name = name; n->f(1).node = related; n->f(2).node = units;
    return n;
}
// Wraps a node in a separate list element instead of chaining the node itself. The node's own link
// at index 0 stays untouched, so it can remain in its item list while several reference lists
// point to it.
MscNode *msc_NewHmscNodeRef(MscNode *next, MscNode *node) {
    MscNode *n = msc_MakeNode(kHmscNodeRef);
    n->f(0).node = next; n->f(1).node = node;
    return n;
}
MscNode *msc_NewKrvMscTrace(char *version) {
    MscNode *n = msc_MakeNode(kKrvMscTrace);
    n->f(0).text = version;
    return n;
}
// Stores four numbers in the layout iiii, which AbsTime, 313, has too. The kind is needed to tell
// them apart, and the order of the arguments must be kept as all of them are int32_t.
MscNode *msc_NewKrvNow(int32_t whole, int32_t digits, int32_t fraction, int32_t scale) {
    MscNode *n = msc_MakeNode(kKrvNow);
    n->f(0).num = whole; n->f(1).num = digits; n->f(2).num = fraction; n->f(3).num = scale;
    return n;
}
// Kind 310 closes the SpecComment range, 300 to 310. It lies after KrvStatus, 303 to 309, so a
// status test does not match it.
MscNode *msc_NewKrvMscPar(MscNode *params) {
    MscNode *n = msc_MakeNode(kKrvMscPar);
    n->f(0).node = params;
    return n;
}
