// Shared and cyclic references, nesting through user write functions, and
// printing.
#include <gtest/gtest.h>

#include <string>

#include "kernel/idnode.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "kernel/writer.h"
#include "values_sorts.h"

using namespace vt;

namespace {

std::string text(void *value, SortTypeInfo *type)
{
    TextBuffer h = xTextBufferNew(0);
    xAppendValueText(h, value, type);
    std::string t = xTextBufferText(h);
    xTextBufferFree(&h);
    return t;
}

TEST(WriterStructure, CyclicRefWritesOld)
{
    Node n{1, nullptr};
    n.next = &n;
    Node *ref = &n;
    EXPECT_EQ(text(&ref, &RefNode), "new ( (. 1, old 1 .) )");
    // The printed-object list is freed after each outermost call.
    EXPECT_EQ(text(&ref, &RefNode), "new ( (. 1, old 1 .) )");
    xSetRefWithoutNew(1);
    EXPECT_EQ(text(&ref, &RefNode), "(. 1, old 1 .)");
    xSetRefWithoutNew(0);
}

TEST(WriterStructure, SharedTargetsAreNumberedInWritingOrder)
{
    Node c{3, nullptr};
    Node b{2, &c};
    Node a{1, &b};
    c.next = &b;   // a -> b -> c -> b
    Node *ref = &a;
    EXPECT_EQ(text(&ref, &RefNode), "new ( (. 1, new ( (. 2, new ( (. 3, old 2 .) ) .) ) .) )");
}

// A sort whose write function nests xValueToText once more per level.
int gLevel;
std::string gTexts[32];
const char *gInner[32];
xSortIdNode gNestNode;

const char *nestWrite(void *value)
{
    int level = gLevel++;
    const char *inner = xValueToText(value, &gNestNode);
    gInner[level] = inner;
    gTexts[level] = std::string("[") + inner + "]";
    return gTexts[level].c_str();
}

SortUserFunctions gNestFuncs = {nullptr, nullptr, nullptr, nestWrite, nullptr};
SortTypeInfo gNestType = {xInteger_Type, 0, 4, &gNestFuncs, "Nest", nullptr, nullptr};

TEST(WriterStructure, NestingStopsAtTwentyLevels)
{
    gNestNode.kind = xSortEC;
    gNestNode.name = "Nest";
    gNestNode.typeInfo = &gNestType;
    int32_t v = 0;
    gLevel = 0;
    std::string outer = xValueToText(&v, &gNestNode);
    EXPECT_EQ(gLevel, 20);
    EXPECT_STREQ(gInner[19], "...");
    EXPECT_EQ(outer, std::string(20, '[') + "..." + std::string(20, ']'));
    for (int level = 1; level < 20; level++)
        EXPECT_EQ(std::string(gInner[level - 1]),
                  std::string(20 - level, '[') + "..." + std::string(20 - level, ']'))
            << level;
    // The ring is free again: a plain value is written normally.
    int32_t n = 7;
    EXPECT_STREQ(xValueToText(&n, &xIntegerSortNode), "7");
}

TEST(WriterStructure, WriteDepthGuardAppendsDots)
{
    // Twenty nested xAppendValueText calls are allowed; the next writes "...".
    gNestNode.kind = xSortEC;
    gNestNode.typeInfo = &gNestType;
    int32_t v = 0;
    gLevel = 0;
    TextBuffer h = xTextBufferNew(0);
    xAppendValueText(h, &v, &gNestType);
    EXPECT_EQ(std::string(xTextBufferText(h)), std::string(20, '[') + "..." + std::string(20, ']'));
    xTextBufferFree(&h);
}

}  // namespace
