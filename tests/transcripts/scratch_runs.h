// Runs of the real program one after another in one scratch directory, and
// the output between two of its prompts.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/childprocess.h"

// Runs the program repeatedly in one temporary directory, so that what one process saves the next
// can load, and cuts its output into separate answers. A test makes one Scratch, calls run() once
// per process and picks answers out of the result with between(); file() and put() reach the same
// directory from the test's side. The directory goes away with the Scratch.
const std::string kScratchGreeting = "Running stand alone.\n\nWelcome to the VUZ IRURIZOVE\n\nCommand : ";
const std::string kScratchPrompt = "\nCommand : ";

struct Scratch {
    std::string dir;
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "iru-scratch-XXXXXX").string();
        // mkdtemp writes the real name over the X characters in pattern itself, so pattern is the
        // finished path afterwards.
        dir = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~Scratch()
    {
        std::error_code ec;
        // Owner rights come back first, since remove_all cannot empty a directory it may not write
        // to. The error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    ChildResult run(const std::string &input, int timeoutSeconds = 30)
    {
        ChildRun r;
        r.args = {"-nokrv"};
        r.input = input;
        r.workDir = dir;
        r.timeoutSeconds = timeoutSeconds;
        return runChild(r);
    }
    std::string file(const std::string &name, bool *exists = nullptr)
    {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        if (exists) *exists = bool(in);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void put(const std::string &name, const std::string &text) { std::ofstream(dir + "/" + name) << text; }
};

// The output after the given prompt (0: the greeting's) up to the next one.
inline std::string between(const std::string &out, int prompt)
{
    size_t at = 0;
    for (int i = 0; i <= prompt; i++) {
        at = out.find(kScratchPrompt, at);
        if (at == std::string::npos) return "<no prompt>";
        at += kScratchPrompt.size();
    }
    // The last answer has no prompt after it and runs to the end of the output. Two prompts in a
    // row give "".
    size_t end = out.find(kScratchPrompt, at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
