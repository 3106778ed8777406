// Shared body of the test generator's file reader harnesses: the bytes are
// read as a file, as from a command file (no questions), with the output
// captured; every list is emptied afterwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "monitor/output.h"
#include "testgen/constraints.h"
#include "testgen/tetree.h"

inline int fuzzFileReader(const uint8_t *data, size_t size, int (*reader)(FILE *))
{
    static bool started = false;
    if (!started) {
        started = true;
        xInitMonitorIO();
        xPushIncludeFile(std::fopen("/dev/null", "r"));
    }
    if (size == 0) return 0;
    FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!file) return 0;
    xResetResult();
    xCaptureOutputOn();
    reader(file);
    xCaptureOutputOff();
    std::fclose(file);
    xClearTestCaseList();
    xClearUnusedConstraints();
    return 0;
}
