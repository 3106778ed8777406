// Translate-MSC-Into-Test-Case: test cases made from the MSC itself,
// without exploring the model.
#pragma once
#include <string>
#include <vector>

void xTranslateMSCIntoTestCases(const std::vector<std::string> &paths);
// The MSC loaded for the translation into a tree, which is expanded into
// test cases; the MSC is unloaded.
void xTranslateLoadedMsc();
void xCmdTranslateMSCIntoTestCase();
