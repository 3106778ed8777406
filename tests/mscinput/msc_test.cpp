/*
 * Pins what the MSC interface does when a load gives no MSC: the attempt returns 0 with an error
 * text, and the state functions take null arguments and answer with null or 0.
 */
#include <gtest/gtest.h>

#include "mscinput/msc.h"

namespace {

TEST(MscStandInTest, NothingIsEverLoaded)
{
    xMSCInitModule();
    EXPECT_EQ(xMscActive, 0);
    EXPECT_EQ(xLoadedMsc, nullptr);
    const char *error = nullptr;
    EXPECT_EQ(xMSCLoadForVerification("a.msc", &error), 0);
    EXPECT_NE(error, nullptr);
    EXPECT_EQ(xLoadedMsc, nullptr);
    xMSCRelease();
    xClearCheckConditions();
}

TEST(MscStandInTest, StateFunctionsAcceptNull)
{
    EXPECT_EQ(xMSCCopyState(nullptr), nullptr);
    // xMSCFreeState takes the address of a pointer, so a null pointer behind a valid address and a
    // null address are two separate cases.
    MSCVerifState *none = nullptr;
    xMSCFreeState(&none);
    xMSCFreeState(nullptr);
    EXPECT_EQ(xMSCEqState(nullptr, nullptr), 0);
    xMSCSerializeState(nullptr);
    int32_t map[2] = {0, 1};
    xMSCSubstPIds(map, 2, nullptr);
    EXPECT_EQ(xMSCPrintState(nullptr, nullptr, nullptr), 0);
    xMSCPrintSequence(nullptr);
    EXPECT_EQ(xMSCAllSynched(nullptr), 0);
    EXPECT_EQ(xMSCUpdateAll(nullptr), 0);
    EXPECT_EQ(xMSCPathChoiceCount(nullptr), 0);
    // Starts nonzero so that the check below proves the call writes 0 through the pointer even
    // when it returns null.
    int first = 7;
    EXPECT_EQ(GetMSCFromInstState(nullptr, &first), nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(xMSCUpdateStateOnEvent(nullptr, nullptr), 0);
    EXPECT_EQ(xMSCVerified(nullptr), 0);
    EXPECT_EQ(EndOfInlineExc(nullptr), 0);
}

} // namespace
