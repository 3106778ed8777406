// PIds: the identities of process instances and their text.
#pragma once
#include <cstdint>

using PId = int32_t;

enum : int32_t {
    xNullPId = 0,
    xStoppedPId = -1,
    xEnvPId = -2,
    xUndefinedPId = -3,
};

// The text of a PId in a static buffer that the next call overwrites.
const char *xWritePId(const PId *pid);
