// Fatal paths of the MSC library: programming errors, never input faults.
#pragma once

// "Internal error: " + the formatted text + "\n" on stderr, then abort.
[[noreturn]] void msc_InternalError(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

// Assertion that holds in every build; prints the condition's text and
// the source module before aborting.
[[noreturn]] void msc_AssertFailed(const char *text, const char *module);
#define msc_Assert(cond, text, module) \
    do { if (!(cond)) msc_AssertFailed(text, module); } while (0)
