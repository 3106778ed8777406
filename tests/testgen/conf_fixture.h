// Parsing configuration texts against the real system, with the output kept.
#pragma once
#include <cstdio>
#include <string>

#include "monitor/output.h"
#include "monitor/startup.h"
#include "testgen/conf.h"

namespace conftest {

inline std::string gInput;
inline size_t gAt = 0;

inline int nextChar()
{
    return gAt < gInput.size() ? static_cast<unsigned char>(gInput[gAt++]) : -1;
}

inline void startSystemOnce()
{
    static bool started = false;
    if (started) return;
    started = true;
    static char program[] = "irurizove", option[] = "-nokrv";
    char *argv[] = {program, option, nullptr};
    xKernelInit(2, argv);
}

struct Parsed {
    int result;
    std::string out;   // monitor output, then the collected messages
};

// Parses text as typed (fromFile 0) or from a command file (1).
inline Parsed parse(const std::string &text, int fromFile = 0)
{
    startSystemOnce();
    gInput = text;
    gAt = 0;
    xConfSetSource(nextChar, fromFile);
    xConfClearMessages();
    xCaptureOutputOn();
    xResetResult();
    Parsed p;
    p.result = xConf_parse();
    p.out = ResultBuffer;
    xCaptureOutputOff();
    p.out += xConfMessages();
    xConfClearMessages();
    xConfSetSource(nullptr, 0);
    return p;
}

inline std::string printed()
{
    xCaptureOutputOn();
    xResetResult();
    xPrintConfiguration(nullptr);
    std::string out = ResultBuffer;
    xCaptureOutputOff();
    return out;
}

inline std::string block(const std::string &line1, const std::string &line2 = "")
{
    return "\nError:\n  " + line1 + "\n" + (line2.empty() ? "" : "  " + line2 + "\n");
}

}  // namespace conftest
