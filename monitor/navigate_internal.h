// What the navigation and examination bodies share.
#pragma once
#include <cstdint>
#include <string>

#include "kernel/pid.h"

#include "monitor/prompts.h"

// printf into the monitor output.
void xNavPrint(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string xNavPIdText(PId pid);

// After a new root: the reports of the old tree go.
void xNavClearReports();
