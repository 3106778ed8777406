// MSCs over the alarm clock built by hand as the loader would build them,
// loaded into the root state, for the test generation search, the driver and
// the translation.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/msc_records.h"

struct xSignalIdNode;

class GenerationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The diagram and its instances ch (the channel to the environment) and
    // AlarmClock (the system).
    void diagram(const char *name);
    // A further instance for the channel to the environment.
    MSCInstance *channelInstance(const char *name);
    // A message with its output on `from` and its input on `to`, the
    // parameters given (empty: none).
    void message(MSCInstance *from, MSCInstance *to, xSignalIdNode *signal, const std::vector<int> &values);
    // Loads the built MSC into the root state, as the monitor does.
    void load();
    // The test cases in the list, saved as one file.
    std::string savedCases();
    std::string captured(const std::function<void()> &body);
    // As Generate-Test-Case runs on one loaded file: the settings switched,
    // the MSC loaded, the search, the expansion, the settings back. The
    // search's result; the output in `output`. resume: the search again on
    // the tree of a broken run.
    int generate(int resume = 0);

    // As Translate-MSC-Into-Test-Case runs on one loaded file.
    void translate();

    std::string output;

    MSCDiagram *root = nullptr;
    MSCInstance *ch = nullptr;
    MSCInstance *clock = nullptr;
    int32_t messageNumber = 1;
};
