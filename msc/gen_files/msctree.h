// The MSC syntax tree: one node record for the syntax of MSC text, the
// units model and the special comments of traces. A node is a head (kind,
// mark) followed by the kind's fields, each one slot; the kind table gives
// every kind its name, the last kind of its subtype range, and its layout.
// Node memory is never released; nodes may be shared freely.
#pragma once
#include <cstddef>
#include <cstdint>

#include "msc/utils/references.h"

// A name as normalised (compared) and as written (printed).
struct NamePair {
    // Both parts are 32-bit numbers, so a pair is passed by value and fits into one MscSlot.
    int32_t norm;
    int32_t written;
};
// Both parts must match: {5, 7} and {5, 8} are the same name by norm but unequal here. Code that
// asks whether two spellings mean the same name has to compare norm alone.
inline bool operator==(NamePair a, NamePair b) { return a.norm == b.norm && a.written == b.written; }

// Kinds in preorder of the kind tree: k and its subkinds are k .. last(k).
enum MscKind : uint16_t {
    // Zero is also what fresh node memory holds, so a record has this kind until msc_MakeNode
    // stores the real one.
    kNomsc = 0,
    // A new kind cannot simply go at the end. It belongs inside its parent's range, every later
    // number moves up, and the kind table has to follow with the same numbers and range ends.
    kAnyMsc = 1,
    kNoMscNode = 2,
    kMscDocument = 3,
    kOptRelated = 4,
    kNoRelated = 5,
    kRelated = 6,
    // An optional part takes a parent followed by its absent and present forms, here 7, 8 and 9. A
    // test against the parent accepts both forms, a test against kQualifier just 9. No constructor
    // for kNoQualifier is declared below.
    kOptQualifier = 7,
    kNoQualifier = 8,
    kQualifier = 9,
    kOptSDLEntityList = 10,
    kNoSDLEntityList = 11,
    kSDLEntityList = 12,
    kNoSDLEntity = 13,
    kSDLEntity = 14,
    // Lists follow a similar pattern: the list kind, then the kind without an element, then the
    // element kinds. A test against the list kind therefore also accepts the empty form, so test
    // the element kind before reading element fields.
    kInstDefList = 15,
    kNoInstDef = 16,
    kInstDef = 17,
    kOptInstKind = 18,
    kNoInstKind = 19,
    kInstKind = 20,
    kDefaultKind = 21,
    kSystemKind = 22,
    kBlockKind = 23,
    kProcessKind = 24,
    kServiceKind = 25,
    kNamedKind = 26,
    kOptDecomposition = 27,
    kNoDecomposition = 28,
    kDecomposition = 29,
    kGateDefList = 30,
    kNoGateDef = 31,
    // Message gates take 33 to 35 and order gates 36 to 38. A test against kGateDef covers both
    // groups, so code that reads a message field must first rule out the order gates, whose
    // constructors take no message.
    kGateDef = 32,
    kDefMsgGate = 33,
    kDefInGate = 34,
    kDefOutGate = 35,
    kDefOrderGate = 36,
    kDefOrderInGate = 37,
    kDefOrderOutGate = 38,
    kDestination = 39,
    kNormalDest = 40,
    kLostDest = 41,
    kFoundDest = 42,
    // The address forms run from 46 to 51. Constructors are declared for four of them;
    // kGateAddress and kImplAddress have none.
    kOptAddress = 43,
    kNoAddress = 44,
    kAddress = 45,
    kInstAddress = 46,
    kGateAddress = 47,
    kImplAddress = 48,
    kEnvAddress = 49,
    kMscRefAddress = 50,
    kInlineExprAddress = 51,
    kOptOrderDest = 52,
    kNoOrderDest = 53,
    kOrderDest = 54,
    kEventDest = 55,
    kGateDest = 56,
    kEnvDest = 57,
    kMscRefDest = 58,
    kInlineExprDest = 59,
    kMscList = 60,
    kNoMsc = 61,
    // Covers 63 to 66. kMscAsEvents in turn covers 64 and 65, so telling the event-oriented form
    // from the instance-oriented one needs a test of the leaf kind.
    kMsc = 62,
    kMscAsEvents = 63,
    kEventOrientedMsc = 64,
    kInstanceOrientedMsc = 65,
    kMscAsExpr = 66,
    kStatList = 67,
    kNoStat = 68,
    kStat = 69,
    kTextDef = 70,
    kEventDef = 71,
    kGlobalCondition = 72,
    kOldInstance = 73,
    kNameListOrAll = 74,
    kAll = 75,
    kNameList = 76,
    kNoNameItem = 77,
    kNameItem = 78,
    kEventList = 79,
    kNoEvent = 80,
    kEvent = 81,
    // Covers 82 to 93. The constructors of these leaves take a label and a before node; those of
    // the other events, 95 to 110, take neither, so test this range before looking for a label.
    kOrderableEvent = 82,
    kMsgEvent = 83,
    kMsgInput = 84,
    kMsgOutput = 85,
    kMsgFound = 86,
    kMsgLost = 87,
    kCreate = 88,
    kTimerEvent = 89,
    kSet = 90,
    kReset = 91,
    kTimeout = 92,
    kAction = 93,
    kNonOrderableEvent = 94,
    kInstanceHead = 95,
    kConcurrent = 96,
    kEndConcurrent = 97,
    // Covers 98 to 108. The constructors of its leaves all take a shared node after the time.
    kShareableEvent = 98,
    kCondition = 99,
    kMscReference = 100,
    kInlineExpr = 101,
    // Single branch or not, the constructors of 103 to 105 take a branches node just as those of
    // 107 and 108 do, so one walk over the branches can serve both groups.
    kSingleBranchExpr = 102,
    kInlineExcExpr = 103,
    kInlineOptExpr = 104,
    kInlineLoopExpr = 105,
    kMultiBranchExpr = 106,
    kInlineAltExpr = 107,
    kInlineParExpr = 108,
    kEndInstance = 109,
    kStop = 110,
    kOptBefore = 111,
    kNoBefore = 112,
    kBefore = 113,
    kEventNameList = 114,
    kNoEventName = 115,
    kEventName = 116,
    kOptShared = 117,
    kNoShared = 118,
    kShared = 119,
    kMsgIdent = 120,
    kInlineBranchList = 121,
    kNoInlineBranch = 122,
    kInlineBranch = 123,
    kMscBodyBranch = 124,
    kEventListBranch = 125,
    kOptLoopBoundary = 126,
    kNoLoopBoundary = 127,
    kLoopBoundary = 128,
    kOptRange = 129,
    kNoRange = 130,
    kRange = 131,
    kInfRange = 132,
    kNameRange = 133,
    // Expressions form a tree of their own: 138 to 140 have a left and a right operand, 142 to 144
    // a single one, and the empty and substitution forms have none, so a recursive walk ends
    // there.
    kMscRefExpr = 134,
    kEmptyRefExpr = 135,
    kSubstRefExpr = 136,
    kBinaryRefExpr = 137,
    kAltRefExpr = 138,
    kParRefExpr = 139,
    kSeqRefExpr = 140,
    kUnaryRefExpr = 141,
    kExcRefExpr = 142,
    kOptRefExpr = 143,
    kLoopRefExpr = 144,
    kSubstList = 145,
    kNoSubst = 146,
    kSubst = 147,
    kReplaceMessage = 148,
    kReplaceInst = 149,
    kReplaceMsc = 150,
    kReplaceTimer = 151,
    kReplaceUnknown = 152,
    kUnknownIdent = 153,
    kUnknownEmpty = 154,
    kUnknownName = 155,
    kTimerIdent = 156,
    kMscIdent = 157,
    kMscEmpty = 158,
    kMscName = 159,
    kInlineGateList = 160,
    kNoInlineGate = 161,
    kInlineGate = 162,
    kInlineMsgGate = 163,
    kInlineInGate = 164,
    kInlineOutGate = 165,
    kInlineOrderGate = 166,
    kInlineOrderInGate = 167,
    kInlineOrderOutGate = 168,
    // Message externals take 172 to 174 and order externals 175 to 177. No constructor is declared
    // for kExternalOrderIn.
    kOptExternal = 169,
    kNoExternal = 170,
    kExternal = 171,
    kMsgExternal = 172,
    kExternalIn = 173,
    kExternalOut = 174,
    kOrderExternal = 175,
    kExternalOrderIn = 176,
    kExternalOrderOut = 177,
    kMscRefGateList = 178,
    kNoMscRefGate = 179,
    kMscRefGate = 180,
    kActualMsgGate = 181,
    kActualInGate = 182,
    kActualOutGate = 183,
    kActualOrderGate = 184,
    kActualOrderInGate = 185,
    kActualOrderOutGate = 186,
    kMscExpression = 187,
    kMscExprItemList = 188,
    kNoMscExprItem = 189,
    kMscExprItem = 190,
    kMscExprTextDef = 191,
    kMscExprNode = 192,
    kEnd = 193,
    // The node forms run from 195 to 200. Their constructors share next, position, label and
    // succs, and differ in what follows.
    kNode = 194,
    kNodeMscRefExpr = 195,
    kNodeEmpty = 196,
    kNodeMscName = 197,
    kNodeParExpr = 198,
    kNodeCondition = 199,
    kNodeConnect = 200,
    kParExprList = 201,
    kNoParExpr = 202,
    kParExpr = 203,
    kParamList = 204,
    kNoParamItem = 205,
    kParamItem = 206,
    kParamName = 207,
    kParamInf = 208,
    kParamString = 209,
    // From here on come the kinds of the units model. Of these, kMscDocumentUnit and kHmscNodeRef
    // have constructors below. Any other has to come from msc_MakeNode, which leaves its fields
    // zero apart from the position pointer, so the caller must fill them in.
    kAnyUnit = 210,
    kMscDocumentUnit = 211,
    kAxisContainer = 212,
    kMscUnitList = 213,
    kNoMscUnit = 214,
    kMscUnit = 215,
    kMscAsEventsUnit = 216,
    kMscAsExprUnit = 217,
    kInlineBranchUnitList = 218,
    kNoInlineBranchUnit = 219,
    kInlineBranchUnit = 220,
    kTextUnitList = 221,
    kNoTextUnit = 222,
    kTextUnit = 223,
    kInstanceAxisList = 224,
    kNoInstanceAxis = 225,
    kInstanceAxis = 226,
    kMscAxis = 227,
    kInlineAxis = 228,
    kCoregionAxis = 229,
    kInstanceNode = 230,
    kEventUnitList = 231,
    kNoEventUnit = 232,
    kEventUnit = 233,
    kInstanceHeadUnit = 234,
    kInstanceEndUnit = 235,
    kStopUnit = 236,
    kOrderableEventUnit = 237,
    kMsgEventUnit = 238,
    kMsgInputUnit = 239,
    kMsgOutputUnit = 240,
    kCreateUnit = 241,
    kTimerEventUnit = 242,
    kSetUnit = 243,
    kResetUnit = 244,
    kTimeoutUnit = 245,
    kActionUnit = 246,
    kCoregionUnit = 247,
    kSharedUnit = 248,
    kConditionUnit = 249,
    kInlineExprUnit = 250,
    kMscReferenceUnit = 251,
    kMsgNodeList = 252,
    kNoMsgNode = 253,
    kMsgNode = 254,
    kOptMsgLink = 255,
    kNoMsgLink = 256,
    kMsgLink = 257,
    kMsgEventLink = 258,
    kMsgGateLink = 259,
    kMsgHangingLink = 260,
    kOrderLinkList = 261,
    kNoOrderLink = 262,
    kOrderLink = 263,
    kEventOrderLink = 264,
    kGateOrderLink = 265,
    kTimerNodeList = 266,
    kNoTimerNode = 267,
    kTimerNode = 268,
    kSharedNodeList = 269,
    kNoSharedNode = 270,
    kSharedNode = 271,
    kConditionNode = 272,
    kMscReferenceNode = 273,
    kInlineExprNode = 274,
    kSingleBranchExprNode = 275,
    kExcExprNode = 276,
    kOptExprNode = 277,
    kLoopExprNode = 278,
    kMultiBranchExprNode = 279,
    kAltExprNode = 280,
    kParExprNode = 281,
    kGateUnitList = 282,
    kNoGateUnit = 283,
    kGateUnit = 284,
    kMsgGateUnit = 285,
    kMsgInGateUnit = 286,
    kMsgOutGateUnit = 287,
    kOrderGateUnit = 288,
    kOrderInGateUnit = 289,
    kOrderOutGateUnit = 290,
    kHmscNodeRefList = 291,
    kNoHmscNodeRef = 292,
    kHmscNodeRef = 293,
    kNoUnit = 294,
    kOrderList = 295,
    kNoOrderItem = 296,
    kOrderItem = 297,
    // The special comments of traces take 298 to 310. The status forms, 304 to 309, have no
    // constructors here.
    kOptSpecComment = 298,
    kNoSpecComment = 299,
    kSpecComment = 300,
    kKrvMscTrace = 301,
    kKrvNow = 302,
    kKrvStatus = 303,
    kKrvStatusSent = 304,
    kKrvStatusConsumed = 305,
    kKrvStatusLost = 306,
    kKrvStatusDynamic = 307,
    kKrvStatusIncomplete = 308,
    kKrvStatusImplicitReset = 309,
    kKrvMscPar = 310,
    kOptAbsTime = 311,
    kNoAbsTime = 312,
    kAbsTime = 313,
    // One past the last kind, 313, and not a kind itself. It has to grow with each kind added, and
    // the numbers must keep fitting the 16-bit kind field of MscNode.
    kMscKindCount = 314
};

// Declared ahead because a slot points to nodes while a node hands out slots.
struct MscNode;

// The members share the same bytes and nothing in the slot tells which one is in use. The layout
// code of the node's kind decides, so look at the kind before reading, and write through the
// member that the code names.
union MscSlot {
    MscNode *node;
    NamePair name;
    char *text;
    // Fills just four bytes of the slot; the others keep their old content, which is zero in a new
    // node.
    int32_t num;
    MscPosition *pos; // points into the node's own block
};

// The head of a record whose slots follow it directly in memory. Get nodes from msc_MakeNode, not
// as local variables, which would have no slots. Assigning one node to another copies the head
// alone, and copying the slots as well would leave the position slot pointing into the old block.
struct MscNode {
    uint16_t kind;
    uint16_t mark;   // used only inside msc_Traverse
    // The length of the kind's layout string. The position record behind the slots is not counted.
    uint32_t count;  // number of slots
    // Steps over the head to slot i without checking it. Valid slots are 0 to count - 1; the
    // address of slot count is taken only to locate the position record.
    MscSlot &f(int i) { return reinterpret_cast<MscSlot *>(this + 1)[i]; }
};

// Layout codes, one character per slot:
//   x next   p position   m name   n node   s text   i integer
//   t time   a status     z null word   u unset word
//   v the trace version of an Msc (text)   e the extra word of Reset/Timeout
const char *msc_KindFields(int kind);
const char *msc_KindName(int kind);
// For a kind without subkinds this is the kind itself, so the range test turns into an equality
// test.
int msc_KindLast(int kind);
// True when the kind is a list element (its first field is next).
bool msc_IsElementKind(int kind);

// Not null and k <= kind <= last(k).
bool msc_IsType(const MscNode *node, int kind);
// The range test for a bare kind, with no node at hand. The order of the arguments matters: a leaf
// tested against its parent holds, a parent tested against its leaf does not.
bool msc_IsKindType(int kind, int k);

// Node memory: zero-filled, never released.
void *msc_AllocNode(size_t size);
// Null gives null. The copy lies inside a node block, so it must not be passed to free.
char *msc_StrDup(const char *text);
// Copies exactly length bytes and adds the terminator, so the source may be a piece of a longer
// text.
char *msc_StrDupN(const char *text, size_t length);
// A node of the kind with all fields zero and mark 0.
MscNode *msc_MakeNode(int kind);
// Gives null for a null node too. The result points into the node, so writing through it moves
// that node, and whoever else shares the node sees the change.
MscPosition *msc_Pos(MscNode *node); // null when the kind has none
// The slot must be the one with code p in the kind's layout. This is not checked, and another
// slot's content would be taken for a pointer and written through.
void msc_SetPos(MscNode *node, int slot, const MscPosition &pos);
// Fuzzing only: node memory taken after a mark is given back on release.
size_t msc_NodeMemoryMark();
// Frees every block begun after the mark, so nodes and strings allocated since then must no longer
// be reached. With nested marks, releasing the outer one also frees what was taken after the inner
// one.
void msc_NodeMemoryRelease(size_t mark);

// Growable character buffer: a caller-owned (text, capacity) pair, both
// null and 0 at first. The length is cached, so appends are linear.
struct MscBuffer {
    // Allocated with realloc, outside node memory, so msc_NodeMemoryRelease does not touch it.
    // Growing may move it, so a pointer kept from before an append can be stale.
    char *text;
    size_t capacity;
    // Excludes the terminator. After an append the capacity is at least length + 1.
    size_t length;
};
// Needed counts the terminator as well. Zero does nothing and can leave text null; the length is
// not changed in any case.
void msc_GrowBuffer(MscBuffer *buf, size_t needed);
// Call it before reading a buffer that may not have been used yet: it makes text a valid empty
// string. The capacity is kept for reuse.
void msc_ClearBuffer(MscBuffer *buf);
void msc_AppendString(MscBuffer *buf, const char *text);
// The source must not lie in the same buffer, since growing may move the buffer before the bytes
// are copied.
void msc_AppendChars(MscBuffer *buf, const char *text, size_t length);
// Only %c %d %s %%; any other conversion is a programming error and aborts.
void msc_AppendFormat(MscBuffer *buf, const char *format, ...);

// Constructors, one per leaf kind that the library creates; arguments are the
// fields in order (null and unset words are not arguments).
MscNode *msc_NewMscDocument(const MscPosition &pos, NamePair name, MscNode *related, MscNode *mscs);
MscNode *msc_NewRelated(MscNode *qualifier, NamePair document);
MscNode *msc_NewQualifier(char *text, MscNode *entities);
MscNode *msc_NewNoSDLEntity();
// Takes its successor first, so a list is built from the tail: for two entities, the second is
// made before the first.
MscNode *msc_NewSDLEntity(MscNode *next, int32_t entityKind, NamePair name);
// Has no next argument, so this node can only stand at the end of a list, or alone as an empty
// one.
MscNode *msc_NewNoInstDef();
MscNode *msc_NewInstDef(MscNode *next, const MscPosition &pos, NamePair name, MscNode *kind);
MscNode *msc_NewDefaultKind(MscNode *qualifier, NamePair name);
MscNode *msc_NewSystemKind(MscNode *qualifier, NamePair name);
MscNode *msc_NewBlockKind(MscNode *qualifier, NamePair name);
MscNode *msc_NewProcessKind(MscNode *qualifier, NamePair name);
MscNode *msc_NewServiceKind(MscNode *qualifier, NamePair name);
// Differs from the other five kind constructors by a second name, the denominator. Both are
// NamePairs, so swapping them still compiles.
MscNode *msc_NewNamedKind(MscNode *qualifier, NamePair name, NamePair denominator);
MscNode *msc_NewDecomposition(NamePair mscName);
MscNode *msc_NewNoGateDef();
// Message and address are both plain nodes, so the compiler does not notice when they are swapped.
// The same goes for the other constructors that take this pair.
MscNode *msc_NewDefInGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address);
MscNode *msc_NewDefOutGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address);
MscNode *msc_NewDefOrderInGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *dest);
// Takes no dest, unlike the in gate above. For the actual gates further down it is the other way
// round: there the out gate takes the dest.
MscNode *msc_NewDefOrderOutGate(MscNode *next, const MscPosition &pos, NamePair gate);
MscNode *msc_NewNormalDest(MscNode *address);
MscNode *msc_NewLostDest(MscNode *address);
MscNode *msc_NewFoundDest(MscNode *address);
MscNode *msc_NewInstAddress(NamePair instance);
MscNode *msc_NewEnvAddress(NamePair gate);
// The gate comes before the name, and both are NamePairs. The inline expression form and the two
// matching dest constructors keep this order.
MscNode *msc_NewMscRefAddress(NamePair gate, NamePair name);
MscNode *msc_NewInlineExprAddress(NamePair gate, NamePair name);
MscNode *msc_NewEventDest(NamePair event);
MscNode *msc_NewEnvDest(NamePair gate);
MscNode *msc_NewMscRefDest(NamePair gate, NamePair name);
MscNode *msc_NewInlineExprDest(NamePair gate, NamePair name);
MscNode *msc_NewNoMsc();
MscNode *msc_NewEventOrientedMsc(MscNode *next, const MscPosition &pos, NamePair name, MscNode *instances, MscNode *gates, MscNode *body);
MscNode *msc_NewInstanceOrientedMsc(MscNode *next, const MscPosition &pos, NamePair name, MscNode *instances, MscNode *gates, MscNode *body);
// Takes the same arguments as the two constructors above, so the kind alone records which form the
// body has.
MscNode *msc_NewMscAsExpr(MscNode *next, const MscPosition &pos, NamePair name, MscNode *instances, MscNode *gates, MscNode *body);
MscNode *msc_NewTextDef(MscNode *next, const MscPosition &pos, char *text);
MscNode *msc_NewEventDef(MscNode *next, const MscPosition &pos, MscNode *instances, MscNode *events);
MscNode *msc_NewGlobalCondition(MscNode *next, const MscPosition &pos, MscNode *condition);
MscNode *msc_NewOldInstance(MscNode *next, const MscPosition &pos, NamePair name, MscNode *kind, MscNode *decomposition, MscNode *events);
MscNode *msc_NewAll();
MscNode *msc_NewNameItem(MscNode *next, NamePair name);
MscNode *msc_NewNoEvent();
// The four message events take identical arguments, so code can pick one of them by case and pass
// the same values on.
MscNode *msc_NewMsgInput(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status);
MscNode *msc_NewMsgOutput(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status);
MscNode *msc_NewMsgFound(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status);
MscNode *msc_NewMsgLost(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *message, MscNode *address, MscNode *status);
// Takes no status, unlike the message and timer events.
MscNode *msc_NewCreate(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, NamePair instance, MscNode *params);
MscNode *msc_NewSet(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *timer, MscNode *status);
// Takes the same arguments as msc_NewSet, but the layout has an extra word that is not an
// argument. Slot numbers must therefore come from the layout and not from counting arguments.
MscNode *msc_NewReset(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *timer, MscNode *status);
MscNode *msc_NewTimeout(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, MscNode *timer, MscNode *status);
MscNode *msc_NewAction(MscNode *next, const MscPosition &pos, MscNode *time, NamePair label, MscNode *before, char *text);
MscNode *msc_NewInstanceHead(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *kind, MscNode *decomposition);
MscNode *msc_NewConcurrent(MscNode *next, const MscPosition &pos, MscNode *time);
MscNode *msc_NewEndConcurrent(MscNode *next, const MscPosition &pos, MscNode *time);
MscNode *msc_NewCondition(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, MscNode *names);
MscNode *msc_NewMscReference(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *expr, MscNode *gates);
MscNode *msc_NewInlineExcExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches);
MscNode *msc_NewInlineOptExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches);
// The only one of the five inline expression constructors with a boundary, so code that handles
// them alike must treat the loop apart.
MscNode *msc_NewInlineLoopExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches, MscNode *boundary);
MscNode *msc_NewInlineAltExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches);
MscNode *msc_NewInlineParExpr(MscNode *next, const MscPosition &pos, MscNode *time, MscNode *shared, NamePair name, MscNode *branches);
MscNode *msc_NewEndInstance(MscNode *next, const MscPosition &pos, MscNode *time);
MscNode *msc_NewStop(MscNode *next, const MscPosition &pos, MscNode *time);
MscNode *msc_NewBefore(MscNode *dests);
MscNode *msc_NewEventName(MscNode *next, MscNode *dest);
MscNode *msc_NewShared(MscNode *instances);
MscNode *msc_NewMsgIdent(NamePair name, NamePair instance, MscNode *params);
MscNode *msc_NewNoInlineBranch();
MscNode *msc_NewMscBodyBranch(MscNode *next, const MscPosition &pos, MscNode *gates, MscNode *body);
MscNode *msc_NewEventListBranch(MscNode *next, const MscPosition &pos, MscNode *gates, MscNode *body);
// Lower comes first. Each bound is a node, for which msc_NewInfRange and msc_NewNameRange make the
// two range forms.
MscNode *msc_NewLoopBoundary(MscNode *lower, MscNode *upper);
MscNode *msc_NewInfRange();
MscNode *msc_NewNameRange(NamePair name);
MscNode *msc_NewEmptyRefExpr(const MscPosition &pos, int32_t parens);
MscNode *msc_NewSubstRefExpr(const MscPosition &pos, int32_t parens, NamePair name, MscNode *substs);
// The position and parens lead in every expression constructor, before the operands. Left and
// right give the order of the operands and cannot be told apart by type.
MscNode *msc_NewAltRefExpr(const MscPosition &pos, int32_t parens, MscNode *left, MscNode *right);
MscNode *msc_NewParRefExpr(const MscPosition &pos, int32_t parens, MscNode *left, MscNode *right);
MscNode *msc_NewSeqRefExpr(const MscPosition &pos, int32_t parens, MscNode *left, MscNode *right);
MscNode *msc_NewExcRefExpr(const MscPosition &pos, int32_t parens, MscNode *operand);
MscNode *msc_NewOptRefExpr(const MscPosition &pos, int32_t parens, MscNode *operand);
MscNode *msc_NewLoopRefExpr(const MscPosition &pos, int32_t parens, MscNode *operand, MscNode *boundary);
MscNode *msc_NewNoSubst();
MscNode *msc_NewReplaceMessage(MscNode *next, MscNode *old, MscNode *by);
// Takes names directly, whereas the other four replacements take nodes. In all five the replaced
// item comes before its replacement.
MscNode *msc_NewReplaceInst(MscNode *next, NamePair old, NamePair by);
MscNode *msc_NewReplaceMsc(MscNode *next, MscNode *old, MscNode *by);
MscNode *msc_NewReplaceTimer(MscNode *next, MscNode *old, MscNode *by);
MscNode *msc_NewReplaceUnknown(MscNode *next, MscNode *old, MscNode *by);
MscNode *msc_NewUnknownEmpty();
// The name is a node here and not a NamePair as in msc_NewMscName or msc_NewTimerIdent.
MscNode *msc_NewUnknownName(MscNode *name, MscNode *params, MscNode *second);
MscNode *msc_NewTimerIdent(NamePair name, NamePair instance, MscNode *params, MscNode *second);
MscNode *msc_NewMscEmpty();
MscNode *msc_NewMscName(NamePair name);
MscNode *msc_NewInlineInGate(MscNode *next, const MscPosition &pos, MscNode *external, MscNode *gate);
MscNode *msc_NewInlineOutGate(MscNode *next, const MscPosition &pos, MscNode *external, MscNode *gate);
MscNode *msc_NewInlineOrderInGate(MscNode *next, const MscPosition &pos, MscNode *external, NamePair gate, MscNode *dest);
// Takes no dest of its own; as with the gate definitions, the in form above is the one that has
// it.
MscNode *msc_NewInlineOrderOutGate(MscNode *next, const MscPosition &pos, MscNode *external, NamePair gate);
MscNode *msc_NewExternalIn(MscNode *message, MscNode *address);
MscNode *msc_NewExternalOut(MscNode *message, MscNode *address);
MscNode *msc_NewExternalOrderOut(MscNode *dest);
MscNode *msc_NewActualInGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address);
MscNode *msc_NewActualOutGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *message, MscNode *address);
MscNode *msc_NewActualOrderInGate(MscNode *next, const MscPosition &pos, NamePair gate);
MscNode *msc_NewActualOrderOutGate(MscNode *next, const MscPosition &pos, NamePair gate, MscNode *dest);
// Has no next, so it is not a list element. Starts and items are both plain nodes and easy to
// swap.
MscNode *msc_NewMscExpression(const MscPosition &pos, MscNode *starts, MscNode *items);
MscNode *msc_NewMscExprTextDef(MscNode *next, const MscPosition &pos, char *text);
MscNode *msc_NewEnd(MscNode *next, const MscPosition &pos, NamePair label);
MscNode *msc_NewNodeMscRefExpr(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, MscNode *expr);
MscNode *msc_NewNodeEmpty(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs);
MscNode *msc_NewNodeMscName(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, NamePair mscName);
MscNode *msc_NewNodeParExpr(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, MscNode *parExprs);
MscNode *msc_NewNodeCondition(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs, MscNode *names);
MscNode *msc_NewNodeConnect(MscNode *next, const MscPosition &pos, NamePair label, MscNode *succs);
MscNode *msc_NewParExpr(MscNode *next, MscNode *expr);
MscNode *msc_NewParamName(MscNode *next, NamePair name);
MscNode *msc_NewParamString(MscNode *next, char *text);
MscNode *msc_NewMscDocumentUnit(NamePair name, MscNode *related, MscNode *units);
// The reference brings a next of its own, so one node can appear in several reference lists while
// the node's own next goes on linking the list it belongs to.
MscNode *msc_NewHmscNodeRef(MscNode *next, MscNode *node);
MscNode *msc_NewKrvMscTrace(char *version);
// Four integers in a row, so a wrong order compiles without a warning.
MscNode *msc_NewKrvNow(int32_t whole, int32_t digits, int32_t fraction, int32_t scale);
MscNode *msc_NewKrvMscPar(MscNode *params);


#include "msc/gen_files/msctree_fields.h"
