// Variable and component paths: the examine and assign dialogues of
// Examine-Variable and Assign-Value on an instance whose variables have
// structured sorts (the alarm clock has only Integer and Boolean ones).
//
// The input is a command file; each line starts with a word: one starting
// with "a" runs the assign dialogue on the rest of the line, one starting
// with "e" the examine dialogue, any other word skips the line. Prompts read
// on in the file. Every input gets a fresh state with one instance of the
// process, freed afterwards; the same input run again must leave the kernel
// block count where it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/predefined.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"
#include "monitor/assign.h"
#include "monitor/output.h"
#include "monitor/scanner.h"
#include "monitor/scope.h"
#include "fuzz/fuzz_model.h"
#include "tests/explore/deepval_sorts.h"
#include "tests/kernel/values_sorts.h"

namespace {

// An array indexed from 1 to 5.
xArrayTypeInfo IntArray5 = {{xArray_Type, 0, 5 * sizeof(int32_t), nullptr, "IntArray5", nullptr,
                             nullptr},
                            &xIntegerTypeInfo, 5, &xIntegerTypeInfo, 1};

struct Var {
    const char *name;
    SortTypeInfo *type;
    IdNode *sort;   // null: a plain sort node is made for it
};

xPrsIdNode gProcess;
std::vector<xVarIdNode> gVars;
std::vector<xSortIdNode> gSorts;

int32_t SortClassOf(SortTypeInfo *type)
{
    switch (type->typeClass) {
    case xStruct_Type: return xStruct_Sort;
    case xArray_Type: return xArray_Sort;
    case xCarray_Type: return xCarray_Sort;
    case xString_Type: return xString_Sort;
    case xGPowerSet_Type: return xPowerSet_Sort;
    case xBag_Type: return xBag_Sort;
    case xUnion_Type: return xUnion_Sort;
    case xChoice_Type: return xChoice_Sort;
    case xEnum_Type: return xEnum_Sort;
    case xGArray_Type: return 5;   // as the deep value tests number it
    case xLString_Type:
    case xPowerSet_Type: return xComponentSort15;
    default: return xPredef_Sort;
    }
}

void BuildProcess()
{
    dv::init();
    const Var vars[] = {
        {"o", &vt::OptStruct, nullptr},      {"bits", &vt::BitsStruct, nullptr},
        {"ch", &vt::IntIntChoice, nullptr},  {"un", &vt::IntIntUnion, nullptr},
        {"cs", &vt::IntStrChoice, nullptr},  {"a", &IntArray5, nullptr},
        {"s", &vt::IntString, nullptr},      {"ss", &vt::StrString, nullptr},
        {"g", &vt::IntGArray, nullptr},      {"sg", &vt::StrGArray, nullptr},
        {"rec", &vt::RecStruct, nullptr},    {"ls", &vt::StrLString, nullptr},
        {"set", &vt::SmallSet, nullptr},     {"bag", &vt::StrBag, nullptr},
        {"arr", &vt::StrArray2, nullptr},    {"col", &vt::Colour, nullptr},
        {"r", &dv::RefNodeType, &dv::RefNodeSort},
        {"pair", &dv::RefPairType, &dv::RefPairSort},
        {"own", &dv::OwnIntType, &dv::OwnIntSort},
        {"oref", &dv::ORefIntType, &dv::ORefIntSort},
        {"rarr", &dv::RangeArrType, &dv::RangeArrSort},
        {"i", &xIntegerTypeInfo, &xIntegerSortNode},
        {"t", &xCharstringTypeInfo, &xCharstringSortNode},
        {"p", &xPidTypeInfo, &xPidSortNode},
        {"b", &xBooleanTypeInfo, &xBooleanSortNode},
    };
    const size_t count = sizeof vars / sizeof vars[0];
    gVars.resize(count);
    gSorts.resize(count);
    gProcess = {};
    gProcess.kind = xProcessEC;
    gProcess.name = "Proc";
    gProcess.hasDynamicData = 1;
    gProcess.parent = &SymbolTableRoot;
    int32_t offset = xInstanceHeaderSize;
    IdNode **link = &gProcess.first;
    for (size_t i = 0; i < count; i++) {
        IdNode *sort = vars[i].sort;
        if (!sort) {
            xSortIdNode &node = gSorts[i];
            node.kind = xSortEC;
            node.name = vars[i].type->name;
            node.sortSize = vars[i].type->sortSize;
            node.typeInfo = vars[i].type;
            node.hasDynamicData = (vars[i].type->flags & xFreeFlag) != 0;
            node.sortClass = SortClassOf(vars[i].type);
            if (vars[i].type->typeClass == xCarray_Type)
                node.high = static_cast<xArrayTypeInfo *>(vars[i].type)->length - 1;
            // Linked both ways, as generated code has them: the release of
            // a Carray counts its elements from the sort node.
            vars[i].type->sortNode = &node;
            sort = &node;
        }
        xVarIdNode &var = gVars[i];
        var.kind = xVariableEC;
        var.name = vars[i].name;
        var.parent = &gProcess;
        var.typeNode = sort;
        var.typeInfo = vars[i].type;
        var.offset = offset;
        offset += (vars[i].type->sortSize + 7) / 8 * 8;
        *link = &var;
        link = &var.suc;
    }
    gProcess.varSize = offset;
}

ProcessInstance *NewInstance(PId self)
{
    auto *instance = static_cast<ProcessInstance *>(
        xAllocBlock(static_cast<uint32_t>(gProcess.varSize)));
    instance->processNode = &gProcess;
    instance->self = self;
    instance->shareCount = 1;
    xInitInputPort(instance);
    return instance;
}

// Whether the current line is used up and no line follows.
bool AtEnd()
{
    return !xInCommandFile() && *xScanPointer == '\0';
}

void RunOnce(std::vector<char> bytes, int echo)
{
    xInitMonitorIO();
    CommandSource = xCommandFileCS;
    xValComLog = 0;
    xOutputSuppression = 0;
    xCaptureOutputOn();
    xResetResult();

    xSavedScope scope = xSaveScope();
    SystemState *current = xCurrentSystemState;
    auto *state = static_cast<SystemState *>(xAllocBlock(sizeof(SystemState)));
    // The environment's record is not the state's: it stays, as in the program.
    static ProcessInstance *env = NewInstance(0);
    ProcessInstance *instance = NewInstance(1);
    xListAppend(reinterpret_cast<PtrList *>(&state->instances), env);
    xListAppend(reinterpret_cast<PtrList *>(&state->instances), instance);
    xCurrentSystemState = state;
    xScopeInstance = instance;
    xScopeService = nullptr;
    xScopeFrame = nullptr;

    FILE *file = bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "r");
    if (file)
        xPushIncludeFile(file);
    for (int line = 0; line < 1000 && !AtEnd(); line++) {
        char word[xTokenTextSize];
        int code = xScanToken(word);
        if (code == xxEoF)
            break;
        if (code == xxEoln)
            continue;
        if (strncasecmp(word, "a", 1) == 0)
            xAssignVariable();
        else if (strncasecmp(word, "e", 1) == 0)
            xExamineVariable();
        // The rest of the line, unless the dialogue took it with its newline.
        if (*xScanPointer)
            xSkipLine();
    }
    if (echo)
        fz::Echo();
    if (xInCommandFile()) {
        xPopIncludeFile();
        std::fclose(file);
    }

    xCurrentSystemState = current;
    xFreeSystemState(state);
    xRestoreScope(scope);
    xCaptureOutputOff();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fz::StartModel();
    BuildProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<char> bytes(data, data + size);
    // The writer keeps its text buffers once made: the first run may leave
    // them behind, the same run again must leave nothing.
    RunOnce(bytes, 0);
    int64_t before = xOutstandingKernelBlocks();
    RunOnce(bytes, 1);
    int64_t after = xOutstandingKernelBlocks();
    if (after != before) {
        std::fprintf(stderr, "variable paths: %lld kernel blocks before, %lld after\n",
                     static_cast<long long>(before), static_cast<long long>(after));
        std::abort();
    }
    return 0;
}
