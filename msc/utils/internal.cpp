/*
 * Prints one diagnostic to stderr and aborts; both routines flush first because abort itself need
 * not write out what stdio still has buffered.
 */
#include "msc/utils/internal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void msc_InternalError(const char *format, ...) {
    fputs("Internal error: ", stderr);
    va_list ap;
    va_start(ap, format);
    vfprintf(stderr, format, ap);
    va_end(ap);
    fputc('\n', stderr);
    fflush(stderr);
    abort();
}

void msc_AssertFailed(const char *text, const char *module) {
    fprintf(stderr, "%s: Assertion `%s' failed.\n", module, text);
    fflush(stderr);
    abort();
}
