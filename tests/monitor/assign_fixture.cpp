/*
 * Builds by hand the symbol table nodes and the run-time records that the examine and assign
 * dialogues work on. afBuild links nine variable nodes below one process, allocates an environment
 * record and a process record, puts both in a new state and makes the process record the scope. A
 * test calls it first, may then set values through fix.vars(), and goes on with afLine, a dialogue
 * function and afOutput. All of this lives in the global fix, so a new build replaces the previous
 * one.
 */
#include "tests/monitor/assign_fixture.h"

#include <cstring>

#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "monitor/scope.h"
#include "tests/monitor/prompts_input.h"

namespace af {

Fixture fix;

namespace {

// Next free slot in fix.sorts. There are nine slots and nine addVar calls, so afBuild has to reset
// it before adding variables.
int gSorts = 0;

void addVar(xVarIdNode *var, const char *name, SortTypeInfo *sort, size_t offset, IdNode **last)
{
    xSortIdNode *node = &fix.sorts[gSorts++];
    *node = {};
    node->kind = xSortEC;
    node->name = sort->name;
    node->sortSize = sort->sortSize;
    node->typeInfo = sort;
    node->hasDynamicData = (sort->flags & xFreeFlag) != 0;
    if (sort->typeClass == xRef_Type)
        node->sortClass = xRef_Sort;
    else if (sort->typeClass == xStruct_Type)
        node->sortClass = xStruct_Sort;
    *var = {};
    var->typeNode = node;
    var->kind = xVariableEC;
    var->name = name;
    var->parent = &fix.process;
    var->typeInfo = sort;
    // Offsets count from the start of the record, not from Vars, hence the added header size;
    // fix.vars() adds the same amount.
    var->offset = xInstanceHeaderSize + static_cast<int32_t>(offset);
    if (*last)
        (*last)->suc = var;
    else
        fix.process.first = var;
    *last = var;
}

} // namespace

void afBuild()
{
    fix.process = {};
    fix.process.kind = xProcessEC;
    fix.process.name = "Proc";
    fix.process.varSize = xInstanceHeaderSize + static_cast<int32_t>(sizeof(Vars));
    fix.process.hasDynamicData = 1;
    fix.process.parent = &SymbolTableRoot;
    IdNode *last = nullptr;
    gSorts = 0;
    addVar(&fix.o, "o", &vt::OptStruct, offsetof(Vars, o), &last);
    addVar(&fix.bits, "bits", &vt::BitsStruct, offsetof(Vars, bits), &last);
    addVar(&fix.ch, "ch", &vt::IntIntChoice, offsetof(Vars, ch), &last);
    addVar(&fix.un, "un", &vt::IntIntUnion, offsetof(Vars, un), &last);
    addVar(&fix.a, "a", &IntArray5, offsetof(Vars, a), &last);
    addVar(&fix.s, "s", &vt::IntString, offsetof(Vars, s), &last);
    addVar(&fix.g, "g", &vt::IntGArray, offsetof(Vars, g), &last);
    addVar(&fix.r, "r", &vt::RefNode, offsetof(Vars, r), &last);
    addVar(&fix.i, "i", &xIntegerTypeInfo, offsetof(Vars, i), &last);

    auto *env = static_cast<ProcessInstance *>(xAllocBlock(static_cast<uint32_t>(fix.process.varSize)));
    env->processNode = &fix.process;
    env->shareCount = 1;
    fix.instance = static_cast<ProcessInstance *>(xAllocBlock(static_cast<uint32_t>(fix.process.varSize)));
    fix.instance->processNode = &fix.process;
    fix.instance->self = 1;
    fix.instance->shareCount = 1;
    xInitInputPort(fix.instance);
    xInitInputPort(env);
    fix.state = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
    // The order matters to the tests: the environment is instances[0] and the process instance is
    // instances[1].
    xListAppend(reinterpret_cast<PtrList *>(&fix.state->instances), env);
    xListAppend(reinterpret_cast<PtrList *>(&fix.state->instances), fix.instance);
    xCurrentSystemState = fix.state;
    xScopeInstance = fix.instance;
    xScopeService = nullptr;
    xScopeFrame = nullptr;
}

void afLine(const std::string &line)
{
    pr::Line(line);
}

std::string afOutput()
{
    return pr::Output();
}

} // namespace af
