/*
 * Checks the text that xWritePId gives for a PId: the special values from 0 down, entries of the
 * fixture's instance table, ignored PIds, names qualified by their block, and names too long for
 * the buffer. Each test calls fxBuild before it touches the symbol tree or the current system
 * state, which the tests share. The switch for ignoring PIds and the overlong node names are put
 * back by the test that sets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "tests/support/fx_fixture.h"

namespace {

std::string text(PId p) { return xWritePId(&p); }

}  // namespace

TEST(PIdText, SpecialValuesAndRange)
{
    fxBuild();  // [env, P:1, Q:1, Q:2]
    EXPECT_EQ(text(0), "null");
    EXPECT_EQ(text(-1), "Stopped PId");
    EXPECT_EQ(text(-2), "env");
    EXPECT_EQ(text(-3), "Undefined PId");
    EXPECT_EQ(text(-4), "Not valid PId");
    EXPECT_EQ(text(4), "Not valid PId");
    EXPECT_EQ(text(1), "P:1");
    EXPECT_EQ(text(2), "Q:1");
    EXPECT_EQ(text(3), "Q:2");
}

TEST(PIdText, OrdinalFollowsTableOrderNotThePIdValue)
{
    fxBuild();
    // The second Q in table order prints :2 whatever it is.
    std::swap(xCurrentSystemState->instances[2], xCurrentSystemState->instances[3]);
    // PId 3 now selects the entry that was at index 2, but it is still the second Q in the table,
    // so the ordinal stays 2.
    EXPECT_EQ(text(3), "Q:2");
}

TEST(PIdText, IgnoredPIds)
{
    fxBuild();
    xDisablePIdCompare();
    EXPECT_EQ(text(2), "#");
    EXPECT_EQ(text(0), "#");
    EXPECT_TRUE(xEqPId(3, 5));
    EXPECT_TRUE(xIsNullPId(7));
    EXPECT_TRUE(xPIdsIgnored());
    xEnablePIdCompare();
    EXPECT_FALSE(xEqPId(3, 5));
    EXPECT_FALSE(xIsNullPId(7));
    EXPECT_TRUE(xIsNullPId(0));
}

TEST(PIdText, EnvironmentAloneStillPrintsEnv)
{
    fxBuild();
    EXPECT_EQ(text(-2), "env");
}

TEST(PIdText, QualifiedWhenAnotherProcessHasTheSameName)
{
    fxBuild();
    // Static storage lets both nodes outlive the test body, because the symbol tree they are
    // inserted into may still refer to them.
    static xBlockIdNode b2{};
    static xPrsIdNode otherP{};
    b2.kind = xBlockEC;
    b2.name = "B2";
    b2.parent = &fx.system;
    b2.numberOfInst = 1;
    xInsertIdNode(&b2);
    otherP.kind = xProcessEC;
    otherP.name = "P";
    otherP.parent = &b2;
    otherP.maxNoOfInst = -1;
    xInsertIdNode(&otherP);
    EXPECT_EQ(text(1), "<<Block B1>> P:1");
    EXPECT_EQ(text(2), "Q:1");
}

TEST(PIdText, LongNameIsCutToTheTextBuffer)
{
    fxBuild();
    // 511 characters fit the text; the ordinal goes first, then the colon.
    std::string names[] = {std::string(600, 'n'), std::string(510, 'n'), std::string(509, 'n')};
    std::string expected[] = {std::string(511, 'n'), std::string(510, 'n') + ":",
                              std::string(509, 'n') + ":1"};
    xPrsIdNode *node = xCurrentSystemState->instances[1]->processNode;
    const char *old = node->name;
    for (int i = 0; i < 3; i++) {
        node->name = names[i].data();
        EXPECT_EQ(text(1), expected[i]);
    }
    // The long names are local strings, so the node must get its old name back before they are
    // destroyed.
    node->name = old;
}
