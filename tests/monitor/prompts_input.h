// A command line for the parameter readers through the real scanner, and
// the messages they print.
#pragma once
#include <cstring>
#include <string>

#include "monitor/output.h"
#include "tests/monitor/output_fakes.h"

namespace pr {

// The rest of the command line as the readers see it. The command source
// has nothing after it (a command file source without a file: reading on
// gives the end of input) unless another source is given.
inline void Line(const std::string &line, int32_t source = xCommandFileCS)
{
    ResetMonitor();
    CommandSource = source;
    xValComLog = 0;
    std::memcpy(xLineBuffer, line.c_str(), line.size() + 1);
    xScanPointer = xLineBuffer;
    xCaptureOutputOn();
    xResetResult();
}

inline std::string Output()
{
    return ResultBuffer;
}

// What is left of the line.
inline std::string Rest()
{
    return xScanPointer;
}

}  // namespace pr
