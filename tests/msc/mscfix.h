// Helpers for the MSC library tests: parse texts, print trees, capture stderr.
#pragma once
#include <string>

#include "msc/gen_files/msctree.h"

// Parses a text as the file name given; *ok receives the parse result.
MscNode *ParseMsc(const std::string &text, const char *name = "t.mpr", bool *ok = nullptr);
// msc_PrintToString, then msc_PrintNode.
std::string PrintMsc(MscNode *tree);
// Everything written to stderr while fn runs.
template <class F> std::string CaptureStderr(F fn);
// The corpus directory of the tests.
std::string CorpusDir();
std::string ReadFile(const std::string &path);

#include <gtest/gtest.h>
template <class F> std::string CaptureStderr(F fn) {
    testing::internal::CaptureStderr();
    fn();
    return testing::internal::GetCapturedStderr();
}
