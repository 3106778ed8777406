// Runs a piece of the program in a forked child and collects what it wrote
// to stdout and stderr and how it ended.
#pragma once
#include <functional>
#include <string>

struct ForkResult {
    std::string out;
    std::string err;
    int status;      // exit status, or -1 when the child did not exit normally
};

// The child runs body with stdin taken from input, then exits 0 when body
// returns. stdio buffers are flushed before the fork.
ForkResult RunInChild(const std::function<void()> &body, const std::string &input = "");
