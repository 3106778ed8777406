/*
 * Adds a second block to the FX system, with a signal name that also occurs in the first block, a
 * process inheriting from a process type, and an enumeration sort.
 */
#include "tests/support/names_fixture.h"

#include "kernel/alloc.h"
#include "monitor/output.h"

NfNodes nf;

namespace {

void add(IdNode *node, int32_t kind, const char *name, IdNode *parent)
{
    node->kind = kind;
    node->name = name;
    node->parent = parent;
    xInsertIdNode(node);
}

}  // namespace

void nfBuild()
{
    xInitMonitorIO();
    fxBuild();
    fxRunStartTransitions();
    static bool built = false;
    // The FX states are renewed on each call, but these nodes stay in the symbol table and must be
    // inserted once only.
    if (built) return;
    built = true;
    add(&nf.s1, xSignalEC, "S", &fx.block);
    add(&nf.block2, xBlockEC, "B2", &fx.system);
    nf.block2.numberOfInst = 1;
    add(&nf.s2, xSignalEC, "S", &nf.block2);
    add(&nf.type, xProcessTypeEC, "PT", &nf.block2);
    add(&nf.tick, xTimerEC, "tick", &nf.type);
    add(&nf.wait, xStateEC, "Wait", &nf.type);
    nf.wait.stateNumber = 1;
    add(&nf.wait2, xStateEC, "Wait2", &nf.type);
    nf.wait2.stateNumber = 2;
    add(&nf.p2, xProcessEC, "P2", &nf.block2);
    nf.p2.super = &nf.type;
    add(&nf.colour, xSortEC, "Colour", &nf.block2);
    nf.colour.sortClass = xEnum_Sort;
    add(&nf.red, xLiteralEC, "red", &nf.colour);
    add(&nf.green, xLiteralEC, "green", &nf.colour);
    // red keeps the value 0 from static storage.
    nf.green.literalValue = 1;
    add(&nf.mix, xOperatorEC, "mix", &nf.block2);
}
