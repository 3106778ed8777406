/*
 * Lays out one fixed system in static nodes and hands out root states over it. build() does its
 * work once and the nodes stay inserted, while each newRootState call makes a fresh state and a
 * fresh instance of P for the caller to free. That call also makes the state current, which
 * registerArea relies on, so the state has to come before its areas.
 */
#include "tests/explore/refcheck_world.h"

#include "explore/reports.h"
#include "kernel/alloc.h"
#include "kernel/dynmem.h"
#include "kernel/reports.h"

namespace rw {

World world;

namespace {

void initVar(xVarIdNode &v, int32_t kind, const char *name, IdNode *parent, xSortIdNode &sort, int32_t offset)
{
    v.kind = kind;
    v.name = name;
    v.parent = parent;
    v.typeNode = &sort;
    // Copied from the sort at this moment, which is why build() calls dv::init() before the first
    // initVar.
    v.typeInfo = sort.typeInfo;
    v.offset = offset;
    xInsertIdNode(&v);
}

void build()
{
    static bool built = false;
    if (built) return;
    built = true;
    dv::init();
    World &w = world;
    w.system.kind = xSystemEC;
    w.system.name = "RW";
    xInsertIdNode(&w.system);
    w.P.kind = xProcessEC;
    w.P.name = "P";
    w.P.parent = &w.system;
    w.P.varSize = kVarSize;
    w.P.maxNoOfInst = -1;
    w.P.self = &w.P;
    w.P.hasDynamicData = 1;
    xInsertIdNode(&w.P);
    // The slots are 8 bytes apart: v at H, p last at H + 40 and ending at H + 48, which is exactly
    // kVarSize. One more variable needs a larger kVarSize.
    constexpr int32_t H = xInstanceHeaderSize;
    initVar(w.v, xVariableEC, "v", &w.P, dv::RefNodeSort, H);
    initVar(w.w, xVariableEC, "w", &w.P, dv::RefNodeSort, H + 8);
    initVar(w.s, xSyntVariableEC, "s", &w.P, dv::RefNodeSort, H + 16);
    initVar(w.o, xVariableEC, "o", &w.P, dv::OwnIntSort, H + 24);
    initVar(w.r, xVariableEC, "r", &w.P, dv::ORefIntSort, H + 32);
    initVar(w.p, xVariableEC, "p", &w.P, dv::RefPairSort, H + 40);
    w.sig.kind = xSignalEC;
    w.sig.name = "sig";
    w.sig.parent = &w.system;
    w.sig.varSize = xSignalHeaderSize + 8;
    w.sig.prio = 100;
    w.sig.hasDynamicData = 1;
    xInsertIdNode(&w.sig);
    initVar(w.sigParam, xSignalParEC, "", &w.sig, dv::RefNodeSort, xSignalHeaderSize);
}

ProcessInstance *newInstance(xPrsIdNode *node, int32_t size, PId self)
{
    auto *inst = static_cast<ProcessInstance *>(xAllocBlock((uint32_t)size));
    inst->processNode = node;
    inst->self = self;
    inst->shareCount = 1;
    xInitInputPort(inst);
    return inst;
}

}  // namespace

SystemState *newRootState()
{
    build();
    auto *state = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
    // env is made on the first call and then listed by every root state, at slot 0; P follows at
    // slot 1, the default of instanceOf.
    static ProcessInstance *env = newInstance(&xEnvId, xInstanceHeaderSize, xEnvPId);
    xListAppend(reinterpret_cast<PtrList *>(&state->instances), env);
    xListAppend(reinterpret_cast<PtrList *>(&state->instances), newInstance(&world.P, kVarSize, 1));
    xCurrentSystemState = state;
    xResetTouchedFlags(state);
    return state;
}

ProcessInstance *instanceOf(SystemState *state, int slot) { return state->instances[slot]; }

dv::Node *newNode(int32_t x, dv::Node *next)
{
    auto *n = static_cast<dv::Node *>(xAllocBlock(sizeof(dv::Node)));
    n->x = x;
    n->next = next;
    return n;
}

void registerArea(void *area, IdNode *sort)
{
    // Without a sort the entry starts with its sort unknown, and xCheckDynamicRefs has to learn it
    // from a reference.
    if (sort)
        UserMalloc2(area, sort);
    else
        UserMalloc(area);
}

std::vector<std::string> reportTexts()
{
    // The texts are copied and the reports stay pending, so a later call returns them again.
    std::vector<std::string> texts;
    for (ReportRecord **r = xPendingReports; r && *r; r++) texts.push_back((*r)->text);
    return texts;
}

void clearReports()
{
    while (auto *r = static_cast<ReportRecord *>(xListPop(reinterpret_cast<PtrList *>(&xPendingReports))))
        xFreeReport(&r);
}

}  // namespace rw
