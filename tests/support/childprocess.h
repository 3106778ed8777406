// Runs the real program as a child process in a fresh working directory.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct ChildFile {
    std::string name;
    std::string contents;
    bool isDirectory = false;
};

struct ChildRun {
    std::vector<std::string> args;                           // after the program name
    std::string input;                                       // bytes on stdin
    std::vector<std::pair<std::string, std::string>> env;    // added to a minimal environment
    std::vector<ChildFile> files;                            // created in the working directory
    int timeoutSeconds = 30;
    // When set, the run happens in this existing directory, which is kept.
    std::string workDir;
};

struct ChildResult {
    std::string out;
    std::string err;
    int status = -1;         // exit status, or -1 when killed or not started
    bool timedOut = false;
    int signal = 0;
};

// The program under test is IRU_BINARY unless a path is given.
ChildResult runChild(const ChildRun &run, const std::string &program = "");
