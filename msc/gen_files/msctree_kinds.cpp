// The kind table: names, subtype ranges and field layouts of all kinds.
#include "msc/gen_files/msctree.h"

namespace {

struct KindEntry {
    const char *name;
    int last;
};

const KindEntry kKinds[kMscKindCount] = {
    {"Nomsc", 0},
    {"AnyMsc", 209},
    {"NoMscNode", 2},
    {"MscDocument", 3},
    {"OptRelated", 6},
    {"NoRelated", 5},
    {"Related", 6},
    {"OptQualifier", 9},
    {"NoQualifier", 8},
    {"Qualifier", 9},
    {"OptSDLEntityList", 14},
    {"NoSDLEntityList", 11},
    {"SDLEntityList", 14},
    {"NoSDLEntity", 13},
    {"SDLEntity", 14},
    {"InstDefList", 17},
    {"NoInstDef", 16},
    {"InstDef", 17},
    {"OptInstKind", 26},
    {"NoInstKind", 19},
    {"InstKind", 26},
    {"DefaultKind", 21},
    {"SystemKind", 22},
    {"BlockKind", 23},
    {"ProcessKind", 24},
    {"ServiceKind", 25},
    {"NamedKind", 26},
    {"OptDecomposition", 29},
    {"NoDecomposition", 28},
    {"Decomposition", 29},
    {"GateDefList", 38},
    {"NoGateDef", 31},
    {"GateDef", 38},
    {"DefMsgGate", 35},
    {"DefInGate", 34},
    {"DefOutGate", 35},
    {"DefOrderGate", 38},
    {"DefOrderInGate", 37},
    {"DefOrderOutGate", 38},
    {"Destination", 42},
    {"NormalDest", 40},
    {"LostDest", 41},
    {"FoundDest", 42},
    {"OptAddress", 51},
    {"NoAddress", 44},
    {"Address", 51},
    {"InstAddress", 46},
    {"GateAddress", 51},
    {"ImplAddress", 50},
    {"EnvAddress", 49},
    {"MscRefAddress", 50},
    {"InlineExprAddress", 51},
    {"OptOrderDest", 59},
    {"NoOrderDest", 53},
    {"OrderDest", 59},
    {"EventDest", 55},
    {"GateDest", 59},
    {"EnvDest", 57},
    {"MscRefDest", 58},
    {"InlineExprDest", 59},
    {"MscList", 66},
    {"NoMsc", 61},
    {"Msc", 66},
    {"MscAsEvents", 65},
    {"EventOrientedMsc", 64},
    {"InstanceOrientedMsc", 65},
    {"MscAsExpr", 66},
    {"StatList", 73},
    {"NoStat", 68},
    {"Stat", 73},
    {"TextDef", 70},
    {"EventDef", 71},
    {"GlobalCondition", 72},
    {"OldInstance", 73},
    {"NameListOrAll", 78},
    {"All", 75},
    {"NameList", 78},
    {"NoNameItem", 77},
    {"NameItem", 78},
    {"EventList", 110},
    {"NoEvent", 80},
    {"Event", 110},
    {"OrderableEvent", 93},
    {"MsgEvent", 87},
    {"MsgInput", 84},
    {"MsgOutput", 85},
    {"MsgFound", 86},
    {"MsgLost", 87},
    {"Create", 88},
    {"TimerEvent", 92},
    {"Set", 90},
    {"Reset", 91},
    {"Timeout", 92},
    {"Action", 93},
    {"NonOrderableEvent", 110},
    {"InstanceHead", 95},
    {"Concurrent", 96},
    {"EndConcurrent", 97},
    {"ShareableEvent", 108},
    {"Condition", 99},
    {"MscReference", 100},
    {"InlineExpr", 108},
    {"SingleBranchExpr", 105},
    {"InlineExcExpr", 103},
    {"InlineOptExpr", 104},
    {"InlineLoopExpr", 105},
    {"MultiBranchExpr", 108},
    {"InlineAltExpr", 107},
    {"InlineParExpr", 108},
    {"EndInstance", 109},
    {"Stop", 110},
    {"OptBefore", 113},
    {"NoBefore", 112},
    {"Before", 113},
    {"EventNameList", 116},
    {"NoEventName", 115},
    {"EventName", 116},
    {"OptShared", 119},
    {"NoShared", 118},
    {"Shared", 119},
    {"MsgIdent", 120},
    {"InlineBranchList", 125},
    {"NoInlineBranch", 122},
    {"InlineBranch", 125},
    {"MscBodyBranch", 124},
    {"EventListBranch", 125},
    {"OptLoopBoundary", 128},
    {"NoLoopBoundary", 127},
    {"LoopBoundary", 128},
    {"OptRange", 133},
    {"NoRange", 130},
    {"Range", 133},
    {"InfRange", 132},
    {"NameRange", 133},
    {"MscRefExpr", 144},
    {"EmptyRefExpr", 135},
    {"SubstRefExpr", 136},
    {"BinaryRefExpr", 140},
    {"AltRefExpr", 138},
    {"ParRefExpr", 139},
    {"SeqRefExpr", 140},
    {"UnaryRefExpr", 144},
    {"ExcRefExpr", 142},
    {"OptRefExpr", 143},
    {"LoopRefExpr", 144},
    {"SubstList", 152},
    {"NoSubst", 146},
    {"Subst", 152},
    {"ReplaceMessage", 148},
    {"ReplaceInst", 149},
    {"ReplaceMsc", 150},
    {"ReplaceTimer", 151},
    {"ReplaceUnknown", 152},
    {"UnknownIdent", 155},
    {"UnknownEmpty", 154},
    {"UnknownName", 155},
    {"TimerIdent", 156},
    {"MscIdent", 159},
    {"MscEmpty", 158},
    {"MscName", 159},
    {"InlineGateList", 168},
    {"NoInlineGate", 161},
    {"InlineGate", 168},
    {"InlineMsgGate", 165},
    {"InlineInGate", 164},
    {"InlineOutGate", 165},
    {"InlineOrderGate", 168},
    {"InlineOrderInGate", 167},
    {"InlineOrderOutGate", 168},
    {"OptExternal", 177},
    {"NoExternal", 170},
    {"External", 177},
    {"MsgExternal", 174},
    {"ExternalIn", 173},
    {"ExternalOut", 174},
    {"OrderExternal", 177},
    {"ExternalOrderIn", 176},
    {"ExternalOrderOut", 177},
    {"MscRefGateList", 186},
    {"NoMscRefGate", 179},
    {"MscRefGate", 186},
    {"ActualMsgGate", 183},
    {"ActualInGate", 182},
    {"ActualOutGate", 183},
    {"ActualOrderGate", 186},
    {"ActualOrderInGate", 185},
    {"ActualOrderOutGate", 186},
    {"MscExpression", 187},
    {"MscExprItemList", 200},
    {"NoMscExprItem", 189},
    {"MscExprItem", 200},
    {"MscExprTextDef", 191},
    {"MscExprNode", 200},
    {"End", 193},
    {"Node", 200},
    {"NodeMscRefExpr", 195},
    {"NodeEmpty", 196},
    {"NodeMscName", 197},
    {"NodeParExpr", 198},
    {"NodeCondition", 199},
    {"NodeConnect", 200},
    {"ParExprList", 203},
    {"NoParExpr", 202},
    {"ParExpr", 203},
    {"ParamList", 209},
    {"NoParamItem", 205},
    {"ParamItem", 209},
    {"ParamName", 207},
    {"ParamInf", 208},
    {"ParamString", 209},
    {"AnyUnit", 297},
    {"MscDocumentUnit", 211},
    {"AxisContainer", 220},
    {"MscUnitList", 217},
    {"NoMscUnit", 214},
    {"MscUnit", 217},
    {"MscAsEventsUnit", 216},
    {"MscAsExprUnit", 217},
    {"InlineBranchUnitList", 220},
    {"NoInlineBranchUnit", 219},
    {"InlineBranchUnit", 220},
    {"TextUnitList", 223},
    {"NoTextUnit", 222},
    {"TextUnit", 223},
    {"InstanceAxisList", 229},
    {"NoInstanceAxis", 225},
    {"InstanceAxis", 229},
    {"MscAxis", 227},
    {"InlineAxis", 228},
    {"CoregionAxis", 229},
    {"InstanceNode", 230},
    {"EventUnitList", 251},
    {"NoEventUnit", 232},
    {"EventUnit", 251},
    {"InstanceHeadUnit", 234},
    {"InstanceEndUnit", 235},
    {"StopUnit", 236},
    {"OrderableEventUnit", 246},
    {"MsgEventUnit", 240},
    {"MsgInputUnit", 239},
    {"MsgOutputUnit", 240},
    {"CreateUnit", 241},
    {"TimerEventUnit", 245},
    {"SetUnit", 243},
    {"ResetUnit", 244},
    {"TimeoutUnit", 245},
    {"ActionUnit", 246},
    {"CoregionUnit", 247},
    {"SharedUnit", 251},
    {"ConditionUnit", 249},
    {"InlineExprUnit", 250},
    {"MscReferenceUnit", 251},
    {"MsgNodeList", 254},
    {"NoMsgNode", 253},
    {"MsgNode", 254},
    {"OptMsgLink", 260},
    {"NoMsgLink", 256},
    {"MsgLink", 260},
    {"MsgEventLink", 258},
    {"MsgGateLink", 259},
    {"MsgHangingLink", 260},
    {"OrderLinkList", 265},
    {"NoOrderLink", 262},
    {"OrderLink", 265},
    {"EventOrderLink", 264},
    {"GateOrderLink", 265},
    {"TimerNodeList", 268},
    {"NoTimerNode", 267},
    {"TimerNode", 268},
    {"SharedNodeList", 281},
    {"NoSharedNode", 270},
    {"SharedNode", 281},
    {"ConditionNode", 272},
    {"MscReferenceNode", 273},
    {"InlineExprNode", 281},
    {"SingleBranchExprNode", 278},
    {"ExcExprNode", 276},
    {"OptExprNode", 277},
    {"LoopExprNode", 278},
    {"MultiBranchExprNode", 281},
    {"AltExprNode", 280},
    {"ParExprNode", 281},
    {"GateUnitList", 290},
    {"NoGateUnit", 283},
    {"GateUnit", 290},
    {"MsgGateUnit", 287},
    {"MsgInGateUnit", 286},
    {"MsgOutGateUnit", 287},
    {"OrderGateUnit", 290},
    {"OrderInGateUnit", 289},
    {"OrderOutGateUnit", 290},
    {"HmscNodeRefList", 293},
    {"NoHmscNodeRef", 292},
    {"HmscNodeRef", 293},
    {"NoUnit", 294},
    {"OrderList", 297},
    {"NoOrderItem", 296},
    {"OrderItem", 297},
    {"OptSpecComment", 310},
    {"NoSpecComment", 299},
    {"SpecComment", 310},
    {"KrvMscTrace", 301},
    {"KrvNow", 302},
    {"KrvStatus", 309},
    {"KrvStatusSent", 304},
    {"KrvStatusConsumed", 305},
    {"KrvStatusLost", 306},
    {"KrvStatusDynamic", 307},
    {"KrvStatusIncomplete", 308},
    {"KrvStatusImplicitReset", 309},
    {"KrvMscPar", 310},
    {"OptAbsTime", 313},
    {"NoAbsTime", 312},
    {"AbsTime", 313},
};

const char *const kFields[kMscKindCount] = {
    "", // 0 Nomsc
    "", // 1 AnyMsc
    "", // 2 NoMscNode
    "pmnnz", // 3 MscDocument
    "", // 4 OptRelated
    "", // 5 NoRelated
    "nm", // 6 Related
    "", // 7 OptQualifier
    "", // 8 NoQualifier
    "sn", // 9 Qualifier
    "", // 10 OptSDLEntityList
    "", // 11 NoSDLEntityList
    "", // 12 SDLEntityList
    "", // 13 NoSDLEntity
    "xim", // 14 SDLEntity
    "", // 15 InstDefList
    "", // 16 NoInstDef
    "xpmn", // 17 InstDef
    "", // 18 OptInstKind
    "", // 19 NoInstKind
    "", // 20 InstKind
    "nm", // 21 DefaultKind
    "nm", // 22 SystemKind
    "nm", // 23 BlockKind
    "nm", // 24 ProcessKind
    "nm", // 25 ServiceKind
    "nmm", // 26 NamedKind
    "", // 27 OptDecomposition
    "", // 28 NoDecomposition
    "m", // 29 Decomposition
    "", // 30 GateDefList
    "", // 31 NoGateDef
    "x", // 32 GateDef
    "x", // 33 DefMsgGate
    "xpmnn", // 34 DefInGate
    "xpmnn", // 35 DefOutGate
    "x", // 36 DefOrderGate
    "xpmn", // 37 DefOrderInGate
    "xpm", // 38 DefOrderOutGate
    "", // 39 Destination
    "n", // 40 NormalDest
    "n", // 41 LostDest
    "n", // 42 FoundDest
    "", // 43 OptAddress
    "", // 44 NoAddress
    "", // 45 Address
    "m", // 46 InstAddress
    "", // 47 GateAddress
    "", // 48 ImplAddress
    "m", // 49 EnvAddress
    "mm", // 50 MscRefAddress
    "mm", // 51 InlineExprAddress
    "", // 52 OptOrderDest
    "", // 53 NoOrderDest
    "", // 54 OrderDest
    "m", // 55 EventDest
    "", // 56 GateDest
    "m", // 57 EnvDest
    "mm", // 58 MscRefDest
    "mm", // 59 InlineExprDest
    "", // 60 MscList
    "", // 61 NoMsc
    "x", // 62 Msc
    "x", // 63 MscAsEvents
    "xpmnnzvn", // 64 EventOrientedMsc
    "xpmnnzvn", // 65 InstanceOrientedMsc
    "xpmnnzvn", // 66 MscAsExpr
    "", // 67 StatList
    "", // 68 NoStat
    "x", // 69 Stat
    "xps", // 70 TextDef
    "xpnn", // 71 EventDef
    "xpn", // 72 GlobalCondition
    "xpmnnn", // 73 OldInstance
    "", // 74 NameListOrAll
    "", // 75 All
    "", // 76 NameList
    "", // 77 NoNameItem
    "xm", // 78 NameItem
    "", // 79 EventList
    "", // 80 NoEvent
    "x", // 81 Event
    "x", // 82 OrderableEvent
    "x", // 83 MsgEvent
    "xptmnnna", // 84 MsgInput
    "xptmnnna", // 85 MsgOutput
    "xptmnnna", // 86 MsgFound
    "xptmnnna", // 87 MsgLost
    "xptmnmn", // 88 Create
    "x", // 89 TimerEvent
    "xptmnna", // 90 Set
    "xptmnnae", // 91 Reset
    "xptmnnae", // 92 Timeout
    "xptmns", // 93 Action
    "x", // 94 NonOrderableEvent
    "xptnn", // 95 InstanceHead
    "xpt", // 96 Concurrent
    "xpt", // 97 EndConcurrent
    "x", // 98 ShareableEvent
    "xptnn", // 99 Condition
    "xptnmnn", // 100 MscReference
    "x", // 101 InlineExpr
    "x", // 102 SingleBranchExpr
    "xptnmn", // 103 InlineExcExpr
    "xptnmn", // 104 InlineOptExpr
    "xptnmnn", // 105 InlineLoopExpr
    "x", // 106 MultiBranchExpr
    "xptnmn", // 107 InlineAltExpr
    "xptnmn", // 108 InlineParExpr
    "xpt", // 109 EndInstance
    "xpt", // 110 Stop
    "", // 111 OptBefore
    "", // 112 NoBefore
    "n", // 113 Before
    "", // 114 EventNameList
    "", // 115 NoEventName
    "xn", // 116 EventName
    "", // 117 OptShared
    "", // 118 NoShared
    "n", // 119 Shared
    "mmn", // 120 MsgIdent
    "", // 121 InlineBranchList
    "", // 122 NoInlineBranch
    "x", // 123 InlineBranch
    "xpnn", // 124 MscBodyBranch
    "xpnn", // 125 EventListBranch
    "", // 126 OptLoopBoundary
    "", // 127 NoLoopBoundary
    "nn", // 128 LoopBoundary
    "", // 129 OptRange
    "", // 130 NoRange
    "", // 131 Range
    "", // 132 InfRange
    "m", // 133 NameRange
    "", // 134 MscRefExpr
    "pi", // 135 EmptyRefExpr
    "piumuun", // 136 SubstRefExpr
    "", // 137 BinaryRefExpr
    "piunn", // 138 AltRefExpr
    "piunn", // 139 ParRefExpr
    "piunn", // 140 SeqRefExpr
    "", // 141 UnaryRefExpr
    "piun", // 142 ExcRefExpr
    "piun", // 143 OptRefExpr
    "piunn", // 144 LoopRefExpr
    "", // 145 SubstList
    "", // 146 NoSubst
    "x", // 147 Subst
    "xnn", // 148 ReplaceMessage
    "xmm", // 149 ReplaceInst
    "xnn", // 150 ReplaceMsc
    "xnn", // 151 ReplaceTimer
    "xnn", // 152 ReplaceUnknown
    "", // 153 UnknownIdent
    "u", // 154 UnknownEmpty
    "unnn", // 155 UnknownName
    "mmnn", // 156 TimerIdent
    "", // 157 MscIdent
    "", // 158 MscEmpty
    "m", // 159 MscName
    "", // 160 InlineGateList
    "", // 161 NoInlineGate
    "x", // 162 InlineGate
    "x", // 163 InlineMsgGate
    "xpnn", // 164 InlineInGate
    "xpnn", // 165 InlineOutGate
    "x", // 166 InlineOrderGate
    "xpnmn", // 167 InlineOrderInGate
    "xpnm", // 168 InlineOrderOutGate
    "", // 169 OptExternal
    "", // 170 NoExternal
    "", // 171 External
    "", // 172 MsgExternal
    "nn", // 173 ExternalIn
    "nn", // 174 ExternalOut
    "", // 175 OrderExternal
    "", // 176 ExternalOrderIn
    "n", // 177 ExternalOrderOut
    "", // 178 MscRefGateList
    "", // 179 NoMscRefGate
    "x", // 180 MscRefGate
    "x", // 181 ActualMsgGate
    "xpmnn", // 182 ActualInGate
    "xpmnn", // 183 ActualOutGate
    "x", // 184 ActualOrderGate
    "xpm", // 185 ActualOrderInGate
    "xpmn", // 186 ActualOrderOutGate
    "pnnzz", // 187 MscExpression
    "", // 188 MscExprItemList
    "", // 189 NoMscExprItem
    "x", // 190 MscExprItem
    "xps", // 191 MscExprTextDef
    "x", // 192 MscExprNode
    "xpm", // 193 End
    "x", // 194 Node
    "xpmunzn", // 195 NodeMscRefExpr
    "xpmunz", // 196 NodeEmpty
    "xpmunzm", // 197 NodeMscName
    "xpmunzn", // 198 NodeParExpr
    "xpmunzn", // 199 NodeCondition
    "xpmunz", // 200 NodeConnect
    "", // 201 ParExprList
    "", // 202 NoParExpr
    "xn", // 203 ParExpr
    "", // 204 ParamList
    "", // 205 NoParamItem
    "x", // 206 ParamItem
    "xm", // 207 ParamName
    "x", // 208 ParamInf
    "xs", // 209 ParamString
    "", // 210 AnyUnit
    "mnnz", // 211 MscDocumentUnit
    "", // 212 AxisContainer
    "", // 213 MscUnitList
    "", // 214 NoMscUnit
    "xmpnnniunuvn", // 215 MscUnit
    "xmpnnniunuvnnnnnnn", // 216 MscAsEventsUnit
    "xmpnnniunuvn", // 217 MscAsExprUnit
    "", // 218 InlineBranchUnitList
    "", // 219 NoInlineBranchUnit
    "xpunnu", // 220 InlineBranchUnit
    "", // 221 TextUnitList
    "", // 222 NoTextUnit
    "xps", // 223 TextUnit
    "", // 224 InstanceAxisList
    "", // 225 NoInstanceAxis
    "xnnnuuu", // 226 InstanceAxis
    "xnnnu", // 227 MscAxis
    "xnnnunn", // 228 InlineAxis
    "xnnuun", // 229 CoregionAxis
    "nmnnuu", // 230 InstanceNode
    "", // 231 EventUnitList
    "", // 232 NoEventUnit
    "xnpnut", // 233 EventUnit
    "xnpnut", // 234 InstanceHeadUnit
    "xnpnut", // 235 InstanceEndUnit
    "xnpnut", // 236 StopUnit
    "xnpnutmnn", // 237 OrderableEventUnit
    "xnpnutmnnn", // 238 MsgEventUnit
    "xnpnutmnnn", // 239 MsgInputUnit
    "xnpnutmnnn", // 240 MsgOutputUnit
    "xnpnutmnn", // 241 CreateUnit
    "xnpnutmnnn", // 242 TimerEventUnit
    "xnpnutmnnn", // 243 SetUnit
    "xnpnutmnnn", // 244 ResetUnit
    "xnpnutmnnn", // 245 TimeoutUnit
    "xnpnutmnns", // 246 ActionUnit
    "xnpnutn", // 247 CoregionUnit
    "xnpnutn", // 248 SharedUnit
    "xnpnutn", // 249 ConditionUnit
    "xnpnutn", // 250 InlineExprUnit
    "xnpnutn", // 251 MscReferenceUnit
    "", // 252 MsgNodeList
    "", // 253 NoMsgNode
    "xnnnun", // 254 MsgNode
    "", // 255 OptMsgLink
    "", // 256 NoMsgLink
    "n", // 257 MsgLink
    "n", // 258 MsgEventLink
    "imm", // 259 MsgGateLink
    "imm", // 260 MsgHangingLink
    "", // 261 OrderLinkList
    "", // 262 NoOrderLink
    "xn", // 263 OrderLink
    "xn", // 264 EventOrderLink
    "ximm", // 265 GateOrderLink
    "", // 266 TimerNodeList
    "", // 267 NoTimerNode
    "xmmnu", // 268 TimerNode
    "", // 269 SharedNodeList
    "", // 270 NoSharedNode
    "xpuzumnnn", // 271 SharedNode
    "xpuzun", // 272 ConditionNode
    "xpuzumnn", // 273 MscReferenceNode
    "xpuzumnn", // 274 InlineExprNode
    "xpuzumnn", // 275 SingleBranchExprNode
    "xpuzumnn", // 276 ExcExprNode
    "xpuzumnn", // 277 OptExprNode
    "xpuzumnnn", // 278 LoopExprNode
    "xpuzumnn", // 279 MultiBranchExprNode
    "xpuzumnn", // 280 AltExprNode
    "xpuzumnn", // 281 ParExprNode
    "", // 282 GateUnitList
    "", // 283 NoGateUnit
    "xpmnninu", // 284 GateUnit
    "xpmnninu", // 285 MsgGateUnit
    "xpmnninu", // 286 MsgInGateUnit
    "xpmnninu", // 287 MsgOutGateUnit
    "xpmnninu", // 288 OrderGateUnit
    "xpmnninu", // 289 OrderInGateUnit
    "xpmnninu", // 290 OrderOutGateUnit
    "", // 291 HmscNodeRefList
    "", // 292 NoHmscNodeRef
    "xn", // 293 HmscNodeRef
    "", // 294 NoUnit
    "", // 295 OrderList
    "", // 296 NoOrderItem
    "xuu", // 297 OrderItem
    "", // 298 OptSpecComment
    "", // 299 NoSpecComment
    "", // 300 SpecComment
    "s", // 301 KrvMscTrace
    "iiii", // 302 KrvNow
    "", // 303 KrvStatus
    "", // 304 KrvStatusSent
    "", // 305 KrvStatusConsumed
    "", // 306 KrvStatusLost
    "", // 307 KrvStatusDynamic
    "", // 308 KrvStatusIncomplete
    "", // 309 KrvStatusImplicitReset
    "n", // 310 KrvMscPar
    "", // 311 OptAbsTime
    "", // 312 NoAbsTime
    "iiii", // 313 AbsTime
};

} // namespace

const char *msc_KindFields(int kind) { return kind >= 0 && kind < kMscKindCount ? kFields[kind] : ""; }
const char *msc_KindName(int kind) { return kind >= 0 && kind < kMscKindCount ? kKinds[kind].name : "?"; }
int msc_KindLast(int kind) { return kKinds[kind].last; }
bool msc_IsElementKind(int kind) { return kFields[kind][0] == 'x'; }

bool msc_IsKindType(int kind, int k) { return k <= kind && kind <= kKinds[k].last; }

bool msc_IsType(const MscNode *node, int k) { return node && msc_IsKindType(node->kind, k); }
