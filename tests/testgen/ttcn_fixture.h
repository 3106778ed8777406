// Helpers of the test suite writer tests: the SetTime test case as the
// translation leaves it, suites written to a text, and a structure check
// of TTCN-MP text written apart from the writer.
#pragma once
#include <string>

struct TestEvent;

// The model started, T_Global declared, and the SetTime case filed with its
// two constraints in the table; returns the root.
TestEvent *ttSetTimeFiled();
// The model started and T_Global declared, no test case filed.
void ttStartModel();
// The suite of the current test cases as text.
std::string ttSuiteText(const char *name);
// Empty when every block keyword closes in order and line numbers rise by at
// most one within a behaviour description; else what is wrong.
std::string ttBalanceProblem(const std::string &mp);
// The suite of the SetTime test case with the default options, as a text.
std::string ttSetTimeSuite();
// Runs one configuration text as typed after Define-Casewright-Configuration.
void ttDefineConfiguration(const std::string &text);
