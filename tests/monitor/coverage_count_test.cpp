// Counting the symbol coverage below a node: only coverage symbols count,
// a symbol counts as covered once executed, children are included and the
// environment process is left out.
#include <gtest/gtest.h>

#include "kernel/idnode.h"
#include "monitor/coverage.h"

namespace {

// Kinds of symbols 0 to 6: START, TASK (6, no coverage symbol), OUTPUT,
// PROCEDURECALL (17, none), NEXTSTATE, pCALL INPUT (30, none), LOOPTEST (22, none).
const int32_t kKinds[] = {0, 6, 7, 17, 26, 30, 22};

const char *symbolRef(int32_t symbol, int32_t *kind)
{
    *kind = kKinds[symbol];
    return "";
}

}  // namespace

TEST(CoverageCount, CoverageSymbolsOfProcessesAndProcedures)
{
    static int32_t processCounters[7] = {3, 9, 0, 9, 1, 9, 9};
    static int32_t procedureCounters[7] = {0, 0, 1, 0, 0, 0, 0};
    static int32_t envCounters[7] = {1, 1, 1, 1, 1, 1, 1};
    static IdNode root{};
    static xPrsIdNode process{}, env{};
    static xPrdIdNode procedure{};
    root.kind = xSystemEC;
    process.kind = xProcessEC;
    process.symbolRef = symbolRef;
    process.noOfSymbols = 6;
    process.coverageArray = processCounters;
    procedure.kind = xProcedureEC;
    procedure.symbolRef = symbolRef;
    procedure.noOfSymbols = 6;
    procedure.coverageArray = procedureCounters;
    env = process;
    env.coverageArray = envCounters;
    root.first = &process;
    process.suc = &env;
    process.first = &procedure;
    xEnvProcessNode = &env;

    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&root, &covered, &total);
    // Three coverage symbols each (0, 2, 4): the process covered 0 and 4,
    // the procedure 2.
    EXPECT_EQ(total, 6);
    EXPECT_EQ(covered, 3);

    // A process that inherits is counted through its type, not itself.
    static xPrsIdNode type{};
    process.super = &type;
    covered = total = 0;
    xCountSymbolCoverage(&root, &covered, &total);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(covered, 1);
}
