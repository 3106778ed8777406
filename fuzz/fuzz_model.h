// What the harnesses that run against the alarm clock share: the start-up,
// once per process, stand-alone and with the first state current as the
// command loop leaves it before its first command, but without the start-up
// command file.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "explore/rootstate.h"
#include "explore/tree.h"
#include "monitor/output.h"
#include "monitor/scope.h"
#include "monitor/startup.h"
#include "monitor/userbreak.h"

namespace fz {

inline std::string gScratch;

inline void RemoveScratch()
{
    std::error_code ignored;
    if (!gScratch.empty())
        std::filesystem::remove_all(gScratch, ignored);
}

// Whatever a command would write lands in a directory of its own, removed
// at exit.
inline void EnterScratchDirectory()
{
    std::string base = std::filesystem::temp_directory_path().string() + "/iru-fuzz-XXXXXX";
    if (!mkdtemp(base.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    gScratch = base;
    if (chdir(gScratch.c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
    std::atexit(RemoveScratch);
}

inline void StartModel()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    EnterScratchDirectory();
    static char program[] = "irurizove";
    static char option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
    xTreeRoot->state = xCopyRootState();
    xCurrentSystemState = xTreeRoot->state;
    xSetScopeFromNode();
    // Fuzz input never comes from a terminal: no key breaks a run.
    xUserBreakTerminal = 0;
}

// Whether the current line holds another command after a ";", as the loop's
// next-command step sees it.
inline bool MoreOnLine()
{
    const char *p = xScanPointer;
    while (*p && *p != ';' && *p != '\n')
        p++;
    if (*p != ';')
        return false;
    p++;
    while (*p == ' ' || *p == '\t' || *p == '\n')
        p++;
    return *p != '\0';
}

// With IRU_FUZZ_ECHO set, what the harness captured goes to stderr: to see
// what a seed reaches.
inline void Echo()
{
    static const bool on = std::getenv("IRU_FUZZ_ECHO") != nullptr;
    if (on)
        std::fputs(ResultBuffer, stderr);
}

}  // namespace fz
