// Helpers of the test generator tests: captured output, hand-made
// constraints and message events, and runs of the program.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testgen/constraints.h"
#include "testgen/tetree.h"

template <class F>
std::string tgOutput(F fn)
{
    testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// A constraint of signal with INTEGER values, in no list.
Constraint *tgConstraint(const char *name, const char *signal, const std::vector<std::string> &values);
// A message event under parent (not linked into its lists) with a new
// constraint of the signal and values.
TestEvent *tgMessage(TestEvent *parent, int32_t kind, const char *signal, const std::vector<std::string> &values,
                     int32_t verdict = 0);
// The SetTime test case: root, T_Global start, the send, the PASS receive.
TestEvent *tgSetTimeCase();
std::string tgReadFile(const std::string &path);
// Every test case of the list, saved as one test case file.
std::string tgSavedCases();
void tgWriteFile(const std::string &path, const std::string &text);
// The test case file of tgSetTimeCase, as saved.
extern const char *const tgSetTimeFile;
