// MSC trace lines written while a transition runs: the writers are declared
// where the kernel calls them, in kernel/msctrace_upcalls.h.
#pragma once

#include "kernel/msctrace_upcalls.h"
