/*
 * Checks the test configuration derived from a list of channels, both the TTCN declarations
 * written from it and the lookups on it. A build with 1 gives a concurrent setup: a channel such
 * as env_a yields the PCO env_a, the component PTC_env_a and the coordination point CP_env_a, and
 * a Master joins the components. A build with 0 keeps just the PCOs. The configuration is global,
 * so the tests pair their builds with xFreeTestConfiguration.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "monitor/output.h"
#include "testgen/testconfig.h"

namespace {

// Collects what a writer prints to a FILE. The stream must be closed before text and size are
// read, because only a flush or close brings them up to date; the buffer then belongs to the
// caller and is released with free.
template <class F>
std::string written(F write)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *file = open_memstream(&text, &size);
    write(file);
    std::fclose(file);
    std::string out(text, size);
    std::free(text);
    return out;
}

// Deliberately out of order: the expected texts list env_a first, so they also prove the sorting.
// The null ends the list.
const char *const kChannels[] = {"env_b", "env_a", nullptr};

TEST(TestConfiguration, ConcurrentTwoChannels)
{
    xBuildTestConfigurationOf(kChannels, 1);
    EXPECT_EQ(written(xWritePcoDcls),
              "$Begin_PCO_TypeDcls\n$PCO_TypeDcl\n$PCO_TypeId PCO_Type\n$PCO_Role LT\n$End_PCO_TypeDcl\n"
              "$Comment /*  */\n$End_PCO_TypeDcls\n$Begin_PCO_Dcls\n"
              "$PCO_Dcl\n$PCO_Id env_a\n$PCO_TypeId PCO_Type\n$PCO_Role LT\n$End_PCO_Dcl\n"
              "$PCO_Dcl\n$PCO_Id env_b\n$PCO_TypeId PCO_Type\n$PCO_Role LT\n$End_PCO_Dcl\n"
              "$Comment /*  */\n$End_PCO_Dcls\n"
              "$Begin_CP_Dcls\n$CP_Dcl\n$CP_Id CP_env_a\n$End_CP_Dcl\n$CP_Dcl\n$CP_Id CP_env_b\n$End_CP_Dcl\n"
              "$Comment /*  */\n$End_CP_Dcls\n");
    // Master holds no PCO but both coordination points, while a PTC has one of each, which gives
    // the counts 0 and 2 against 1 and 1.
    EXPECT_EQ(written(xWriteTCompDcls),
              "$Begin_TCompDcls\n"
              "$TCompDcl\n$TCompId Master\n$TCompRole MTC\n$NumOf_PCOs 0\n$NumOf_CPs 2\n$End_TCompDcl\n"
              "$TCompDcl\n$TCompId PTC_env_a\n$TCompRole PTC\n$NumOf_PCOs 1\n$NumOf_CPs 1\n$End_TCompDcl\n"
              "$TCompDcl\n$TCompId PTC_env_b\n$TCompRole PTC\n$NumOf_PCOs 1\n$NumOf_CPs 1\n$End_TCompDcl\n"
              "$Comment /*  */\n$End_TCompDcls\n$TCompConfigDcls\n"
              "$Begin_TCompConfigDcl\n$TCompConfigId Default_Configuration\n$TCompConfigInfos\n"
              "$TCompConfigInfo\n$TCompUsed Master\n$PCOs_Used\n$CPs_Used CP_env_a, CP_env_b\n$End_TCompConfigInfo\n"
              "$TCompConfigInfo\n$TCompUsed PTC_env_a\n$PCOs_Used env_a\n$CPs_Used CP_env_a\n$End_TCompConfigInfo\n"
              "$TCompConfigInfo\n$TCompUsed PTC_env_b\n$PCOs_Used env_b\n$CPs_Used CP_env_b\n$End_TCompConfigInfo\n"
              "$End_TCompConfigInfos\n$Comment /*  */\n$End_TCompConfigDcl\n$End_TCompConfigDcls\n");
    EXPECT_EQ(xIsPCOConnectedWithComponent("env_a", "PTC_env_a"), 1);
    EXPECT_EQ(xIsPCOConnectedWithComponent("env_a", "PTC_env_b"), 0);
    // Master reaches the channels only through coordination points, so it is not connected with a
    // PCO.
    EXPECT_EQ(xIsPCOConnectedWithComponent("env_a", "Master"), 0);
    ASSERT_NE(xComponentOfPco("env_b"), nullptr);
    EXPECT_STREQ(xComponentOfPco("env_b")->name, "PTC_env_b");
    // Checked for null first, since the next line reads the name.
    ASSERT_NE(xCpTowardsMtc("PTC_env_a"), nullptr);
    EXPECT_STREQ(xCpTowardsMtc("PTC_env_a")->name, "CP_env_a");
    EXPECT_NE(written(xWriteCMTypes).find("$BEGIN_ASN1_CM_TypeDef\n$CM_Id CM\n"), std::string::npos);
    EXPECT_NE(written(xWriteCMConstraints).find("$ConsId Ready_Indication\n$CM_Id CM\n$DerivPath$Comment Generic"),
              std::string::npos);
    xFreeTestConfiguration();
}

TEST(TestConfiguration, UnknownComponentIsAnInternalError)
{
    xInitMonitorIO();
    xBuildTestConfigurationOf(kChannels, 1);
    // Internal errors are gathered in ResultBuffer instead of being printed; the reset removes
    // older text so that the comparison can be exact.
    xCaptureOutputOn();
    xResetResult();
    EXPECT_EQ(xIsPCOConnectedWithComponent("env_a", "PTC_x"), 0);
    // A null name is reported like an unknown one and also answers 0.
    EXPECT_EQ(xIsPCOConnectedWithComponent("env_a", nullptr), 0);
    // Copied while capturing is still on; both messages stand in the buffer one after the other.
    std::string out = ResultBuffer;
    xCaptureOutputOff();
    EXPECT_EQ(out, "\nINTERNAL ERROR: \nError in function xIsPCOConnectedWithComponent: \nComponent PTC_x not found.\n\n"
                   "\nINTERNAL ERROR: \nError in function xIsPCOConnectedWithComponent: \n"
                   "Component without name not found.\n\n");
    xFreeTestConfiguration();
}

// A free clears the selection, so an Off build after an On build does not
// read the freed configuration.
TEST(TestConfiguration, OffAfterOnAnswersZero)
{
    xBuildTestConfigurationOf(kChannels, 1);
    xFreeTestConfiguration();
    xBuildTestConfigurationOf(kChannels, 0);
    // PTC_env_a existed in the first configuration, so a 1 here would mean that the old one is
    // still consulted.
    EXPECT_EQ(xIsPCOConnectedWithComponent("env_a", "PTC_env_a"), 0);
    std::string pcos = written(xWritePcoDcls);
    // PCO declarations are still written, but without the coordination point section; the
    // component and message writers print nothing at all.
    EXPECT_EQ(pcos.find("$Begin_CP_Dcls"), std::string::npos);
    EXPECT_EQ(written(xWriteTCompDcls), "");
    EXPECT_EQ(written(xWriteCMTypes), "");
    EXPECT_EQ(written(xWriteCMConstraints), "");
    xFreeTestConfiguration();
}

// Building twice without a free replaces the records of equal names.
TEST(TestConfiguration, BuildingTwiceReplaces)
{
    xBuildTestConfigurationOf(kChannels, 1);
    xBuildTestConfigurationOf(kChannels, 1);
    EXPECT_EQ(xSortedListCount(xPcos), 2);
    // Master, PTC_env_a and PTC_env_b; records that piled up would give 6.
    EXPECT_EQ(xSortedListCount(xTestComponents), 3);
    EXPECT_EQ(xIsPCOConnectedWithComponent("env_b", "PTC_env_b"), 1);
    xFreeTestConfiguration();
}

}  // namespace
