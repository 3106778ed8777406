// Pointer values typed as addresses: taken only for an area of the current
// state; choices named by their tag sort's literals.
#include <gtest/gtest.h>

#include <cstdio>

#include "explore/state.h"
#include "kernel/dynmem.h"
#include "tests/kernel/reader_input.h"
#include "tests/kernel/values_sorts.h"
#include "tests/support/fx_fixture.h"

namespace {

TEST(ReaderRefs, AnAddressOfARegisteredAreaIsTaken)
{
    fxBuild();
    int32_t target = 5;
    UserArea entry = {nullptr, &target, 0, 1};
    xListAppend(reinterpret_cast<PtrList *>(&xCurrentSystemState->areas), &entry);
    char text[64];
    std::snprintf(text, sizeof text, "%p\n", static_cast<void *>(&target));
    rd::Value v(&vt::RefInt);
    EXPECT_TRUE(rd::Read(&vt::RefInt, v.p, text)) << rd::Output();
    EXPECT_EQ(v.as<int32_t *>(), &target);
    // The same address for an Own would make a second owner.
    rd::Value own(&vt::OwnInt);
    EXPECT_FALSE(rd::Read(&vt::OwnInt, own.p, text));
    EXPECT_EQ(rd::Output(), "Illegal value\n");
    EXPECT_EQ(own.as<int32_t *>(), nullptr);
    xListRemove(reinterpret_cast<PtrList *>(&xCurrentSystemState->areas), &entry);
    EXPECT_FALSE(rd::Read(&vt::RefInt, v.p, text));
    EXPECT_EQ(rd::Output(), "Illegal value\n");
}

TEST(ReaderRefs, NewAreaOfAnOwnIsReleasedWithTheValue)
{
    rd::Input("");
    int64_t before = xOutstandingKernelBlocks();
    {
        rd::Value own(&vt::OwnStr);
        ASSERT_TRUE(rd::Read(&vt::OwnStr, own.p, "new ( 'abc' )\n"));
        EXPECT_STREQ(*own.as<char **>(), "Vabc");
        // Read again in place: the first area goes with the old value.
        ASSERT_TRUE(rd::Read(&vt::OwnStr, own.p, "new ( 'd' )\n"));
    }
    EXPECT_EQ(xOutstandingKernelBlocks(), before);
}

TEST(ReaderChoice, TagSortLiteralsNameTheComponent)
{
    xLiteralEntry literals[] = {{0, "first_present"}, {1, "second_present"}};
    xEnumTypeInfo tag = {{xEnum_Type, 0, 4, nullptr, "ChoTag", nullptr, nullptr}, nullptr, 2, literals};
    xUnionTypeInfo choice = {{xChoice_Type, vt::kDyn, sizeof(vt::Uni), nullptr, "Cho", nullptr, nullptr},
                             vt::IntIntComps, 2, offsetof(vt::Uni, u), 4, &tag};
    rd::Value v(&choice);
    ASSERT_TRUE(rd::Read(&choice, v.p, "second_present : 7\n")) << rd::Output();
    EXPECT_EQ(v.as<vt::Uni>().tag, 1);
    EXPECT_EQ(v.as<vt::Uni>().u.i, 7);
    ASSERT_TRUE(rd::Read(&choice, v.p, "a : 3\n"));
    EXPECT_EQ(v.as<vt::Uni>().tag, 0);
}

}  // namespace
