// A process whose variables have the structured sorts of the value tests,
// with one instance in a current state of its own, for the examine and
// assign dialogues.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "explore/state.h"
#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "tests/kernel/values_sorts.h"

namespace af {

// An array indexed from 1 to 5.
inline xArrayTypeInfo IntArray5 = {
    {xArray_Type, 0, 5 * sizeof(int32_t), nullptr, "IntArray5", nullptr, nullptr},
    &xIntegerTypeInfo, 5, &xIntegerTypeInfo, 1};

// The variables after the instance header.
struct Vars {
    vt::Opt o;
    vt::Bits bits;
    vt::Uni ch;       // choice, alternative a active
    vt::Uni un;       // union of two Integers
    int32_t a[5];
    xListValue s;     // String of Integer
    vt::GIntArr g;    // GArray Integer -> Integer, default 0
    vt::Node *r;      // Ref to a Node
    int32_t i;
};

struct Fixture {
    xPrsIdNode process;
    xVarIdNode o, bits, ch, un, a, s, g, r, i;
    xSortIdNode sorts[9];
    ProcessInstance *instance;
    SystemState *state;
    Vars *vars() { return reinterpret_cast<Vars *>(reinterpret_cast<char *>(instance) + xInstanceHeaderSize); }
};

extern Fixture fix;

// Builds the nodes, the instance (its own shareCount 1) in a fresh current
// state and makes it the scope.
void afBuild();
// The command line for the dialogue; what it printed.
void afLine(const std::string &line);
std::string afOutput();

} // namespace af
