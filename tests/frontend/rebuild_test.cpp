// The writers on the alarm clock's own tree: the tree is made again only when
// the recorded instances are not the ones the writer needs, and then the
// channels option, the path and the current node's place come back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "comm/frontend.h"
#include "comm/sbclient.h"
#include "explore/tree.h"
#include "kernel/lists.h"
#include "monitor/msc_trace.h"
#include "tests/support/model_start.h"

namespace {

std::string Written(void (*write)(FILE *, const char *))
{
    FILE *file = tmpfile();
    write(file, "t.mpr");
    std::string text(static_cast<size_t>(ftell(file)), '\0');
    rewind(file);
    EXPECT_EQ(fread(text.data(), 1, text.size(), file), text.size());
    fclose(file);
    return text;
}

std::string PathText()
{
    TreePath path = xCopyCurrentPath();
    std::string text;
    for (int i = 0; path && path[i]; i++)
        text += std::to_string(reinterpret_cast<intptr_t>(path[i])) + " ";
    xFreeTreePath(&path);
    return text;
}

TEST(Writers, RebuildOnlyForTheOtherRecording)
{
    StartModelInScratchDir();
    testing::internal::CaptureStdout();
    TreePath path = nullptr;
    for (int n : {1, 1, 1, 1, 5, 1})
        xListAppend(&path, reinterpret_cast<void *>(intptr_t{n}));
    ASSERT_EQ(xGotoPath(path), 6);
    xFreeTreePath(&path);
    testing::internal::GetCapturedStdout();

    BehaviourTreeNode *current = xTreeCurrent;
    std::string trace = Written(xWriteMscTrace);
    EXPECT_EQ(xTreeCurrent, current);   // recorded as needed: the same tree
    EXPECT_NE(trace.find("env_0 : out setTimeButton,"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" to AlarmClock; /* */\n"), std::string::npos) << trace;

    std::string testCase = Written(xWriteMscTestCase);
    EXPECT_EQ(testCase.find("env_0"), std::string::npos) << testCase;
    EXPECT_NE(testCase.find("AlarmClock : instancehead;\n"), std::string::npos) << testCase;
    EXPECT_NE(testCase.find(" to AlarmClock; /* */\n"), std::string::npos) << testCase;
    EXPECT_EQ(xGetMscTraceChannels(), 0);
    EXPECT_EQ(PathText(), "1 1 1 1 5 1 ");
    // The lines of the path are env_0's again; the recorder's signal
    // numbers only grow, so they are new.
    auto withoutDigits = [](std::string text) {
        std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
        return text;
    };
    EXPECT_EQ(withoutDigits(Written(xWriteMscTrace)), withoutDigits(trace));
}

}  // namespace
