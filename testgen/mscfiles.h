// Choosing MSC test case or test step files of their directory.
#pragma once
#include <string>
#include <vector>

// step 0: the test cases directory and "Test case name : "; 1: the test
// steps directory. 1 with the chosen paths (directory + name, directory
// order), 0 after a message or a cancel.
int xChooseMSCFiles(int step, std::vector<std::string> &paths);
