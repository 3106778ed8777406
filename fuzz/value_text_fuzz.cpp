// Value text: one value read by the value reader from a command file.
//
// The first line names the sort, optionally followed by "hex" or "oct" for
// the integer mode and "asn1" for that notation (case does not matter in the
// name); a name that is no sort picks one by the sum of its
// bytes. The sorts are those of the alarm clock's symbol table and one of
// every type class besides (structs, choices, lists, arrays, Own, ORef and
// Ref).
// The rest of the input is the text the reader sees, its later lines read
// as a command file gives them. After the read the value is released and
// the state it was read into freed: the kernel holds no more blocks than
// before.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "explore/rootstate.h"
#include "explore/sortwalk.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/reader.h"
#include "kernel/sorts.h"
#include "kernel/writer.h"
#include "monitor/output.h"
#include "monitor/scope.h"
#include "fuzz/fuzz_model.h"
#include "tests/explore/deepval_sorts.h"
#include "tests/kernel/values_sorts.h"

namespace {

struct Sort {
    std::string name;
    SortTypeInfo *type;
};
std::vector<Sort> gSorts;

void AddModelSorts(IdNode *node)
{
    for (IdNode *c = node->first; c; c = c->suc) {
        if (c->kind == xSortEC || c->kind == xSyntypeEC) {
            auto *sort = static_cast<xSortIdNode *>(c);
            SortTypeInfo *type = sort->typeInfo ? sort->typeInfo : xValueTypeOfSort(c);
            if (type)
                gSorts.push_back({c->name, type});
        }
        AddModelSorts(c);
    }
}

// The pointer sorts come with sort nodes, as generated code has them: the
// areas their "new" makes are released by their sort.
void AddTypeClasses()
{
    dv::init();
    SortTypeInfo *types[] = {
        &vt::IntString,    &vt::StrString,  &vt::IntPowerSet,  &vt::StrPowerSet,
        &vt::IntBag,       &vt::StrBag,     &vt::IntGArray,    &vt::StrGArray,
        &vt::OptStruct,    &vt::OptDefStruct, &vt::BitsStruct, &vt::RecStruct,
        &vt::IntStrUnion,  &vt::IntStrChoice, &vt::IntIntUnion, &vt::IntIntChoice,
        &vt::OwnStr,       &vt::IntArray3,  &vt::StrArray2,    &vt::IntComBuf,
        &vt::StrLString,   &vt::Colour,     &vt::SmallSet,     &vt::Userdef2,
        &vt::Empty,        &vt::IntSyntype, &dv::NodeType,     &dv::RefNodeType,
        &dv::PairType,     &dv::RefPairType, &dv::OwnIntType,  &dv::ORefIntType,
        &dv::PIdRecType,   &dv::RefPIdRecType, &dv::GArrType,  &dv::BoolArrType,
        &dv::RangeType,    &dv::RangeArrType, &dv::IntArrType,
    };
    for (SortTypeInfo *type : types)
        gSorts.push_back({type->name, type});
}

const Sort &PickSort(const std::string &word)
{
    for (const Sort &sort : gSorts)
        if (strcasecmp(sort.name.c_str(), word.c_str()) == 0)
            return sort;
    unsigned sum = 0;
    for (unsigned char c : word)
        sum += c;
    return gSorts[sum % gSorts.size()];
}

// One read of the text, with everything it made released again.
void ReadOnce(const Sort &sort, std::vector<char> rest, int mode, int asn1, int echo)
{
    xInitMonitorIO();
    CommandSource = xCommandFileCS;
    xValComLog = 0;
    xOutputSuppression = 0;
    xSetIntegerOutputMode(mode);
    xSetValueNotationAsn1(asn1);
    xCaptureOutputOn();
    xResetResult();

    // The value goes into a state of its own: areas made by "new" are
    // registered there and go with it.
    xSavedScope scope = xSaveScope();
    SystemState *current = xCurrentSystemState;
    SystemState *state = xCopyRootState();
    xCurrentSystemState = state;

    uint32_t bytes = sort.type->sortSize > 0 ? static_cast<uint32_t>(sort.type->sortSize) : 1;
    void *value = xAllocBlock(bytes);
    FILE *file = rest.empty() ? nullptr : fmemopen(rest.data(), rest.size(), "r");
    if (file)
        xPushIncludeFile(file);
    int read = xReadValueTop(value, sort.type);
    // What was read is written back: the writer takes every value the
    // reader makes.
    if (read) {
        xPrintString(xValueToTextOfType(value, sort.type));
        xPrintString("\n");
    }
    if (echo)
        fz::Echo();
    if (xInCommandFile()) {
        xPopIncludeFile();
        std::fclose(file);
    }
    if (xRootTypeInfo(sort.type)->flags & xFreeFlag)
        xGenericFree(value, sort.type);
    // A communication buffer is its holder's to release, not the value's.
    if (sort.type->typeClass == xComBuf_Type && *static_cast<void **>(value)) {
        auto *t = static_cast<xArrayTypeInfo *>(sort.type);
        xFreeBlock(static_cast<void **>(value),
                   static_cast<uint32_t>(xComBufDataOffset + t->length * t->elementType->sortSize));
    }
    xFreeBlock(&value, bytes);

    xCurrentSystemState = current;
    xFreeSystemState(state);
    xRestoreScope(scope);
    xCaptureOutputOff();
    xSetIntegerOutputMode(0);
    xSetValueNotationAsn1(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fz::StartModel();
    AddModelSorts(&SymbolTableRoot);
    AddTypeClasses();
    if (std::getenv("IRU_FUZZ_ECHO"))
        for (const Sort &sort : gSorts)
            std::fprintf(stderr, "sort %s\n", sort.name.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    const char *newline = static_cast<const char *>(std::memchr(text, '\n', size));
    size_t head = newline ? static_cast<size_t>(newline - text) : size;
    std::string first(text, head);
    std::string word = first.substr(0, first.find(' '));
    int mode = 0;
    if (first.find(" hex") != std::string::npos)
        mode = 1;
    else if (first.find(" oct") != std::string::npos)
        mode = 2;
    int asn1 = first.find(" asn1") != std::string::npos;
    const Sort &sort = PickSort(word);
    std::vector<char> rest(text + (newline ? head + 1 : size), text + size);

    // The writer keeps its text buffers once made: the first read may leave
    // them behind, the same read again must leave nothing.
    ReadOnce(sort, rest, mode, asn1, 0);
    int64_t before = xOutstandingKernelBlocks();
    ReadOnce(sort, rest, mode, asn1, 1);
    int64_t after = xOutstandingKernelBlocks();
    if (after != before) {
        std::fprintf(stderr, "value text of sort %s: %lld kernel blocks before, %lld after\n",
                     sort.name.c_str(), static_cast<long long>(before),
                     static_cast<long long>(after));
        std::abort();
    }
    return 0;
}
