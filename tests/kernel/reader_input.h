// Input for the value reader through the real scanner, and its messages.
#pragma once
#include <cstring>
#include <string>

#include "kernel/alloc.h"
#include "kernel/reader.h"
#include "kernel/sorts.h"
#include "kernel/writer.h"
#include "monitor/output.h"

namespace rd {

// The line as the scanner reads it from a command source that has nothing
// after it (reading on gives the end of input). Messages are captured.
inline void Input(const std::string &line, int32_t source = xCommandFileCS)
{
    static bool ready = false;
    if (!ready) {
        xInitMonitorIO();
        ready = true;
    }
    while (xInCommandFile())
        xPopIncludeFile();
    CommandSource = source;
    xValComLog = 0;
    xSavedLineBuffer = nullptr;
    std::memcpy(xLineBuffer, line.c_str(), line.size() + 1);
    xScanPointer = xLineBuffer;
    xLineIsEndOfInput = 0;
    xCaptureOutputOn();
    xResetResult();
}

inline std::string Output()
{
    return ResultBuffer;
}

// The text as a borrowed text: its end is the end of input.
inline char gBorrowed[xLineBufferSize];
inline void Borrow(const std::string &text)
{
    Input("");
    std::memcpy(gBorrowed, text.c_str(), text.size() + 1);
    xSavedLineBuffer = xLineBuffer;
    xSavedScanPointer = xScanPointer;
    xLineBuffer = gBorrowed;
    xScanPointer = gBorrowed;
}

inline void EndBorrow()
{
    if (xSavedLineBuffer) {
        xLineBuffer = xSavedLineBuffer;
        xScanPointer = xSavedScanPointer;
        xSavedLineBuffer = nullptr;
    }
}

// A zero-filled kernel block for one value of the type.
struct Value {
    SortTypeInfo *type;
    void *p;
    explicit Value(SortTypeInfo *t) : type(t), p(xAllocBlock(size())) {}
    ~Value()
    {
        if (xRootTypeInfo(type)->flags & xFreeFlag)
            xGenericFree(p, type);
        xFreeBlock(&p, size());
    }
    uint32_t size() const { return type->sortSize > 0 ? static_cast<uint32_t>(type->sortSize) : 1; }
    template <class T>
    T &as() { return *static_cast<T *>(p); }
};

// Reads one value from the line; the reader's result.
inline int Read(SortTypeInfo *type, void *value, const std::string &line)
{
    Input(line);
    return xReadValueTop(value, type);
}

}  // namespace rd
