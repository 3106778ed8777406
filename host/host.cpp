/*
 * Holds the replaceable heap hooks and wraps error texts, the working directory, process exit and
 * standard output. The directory calls return null on success or a text in one shared buffer,
 * which the next xSystemErrorText call overwrites. Running out of memory never returns to the
 * caller: it ends the process.
 */
#include "host/host.h"
#include "host/lineedit.h"
#include "host/tempfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>


namespace {
const xHeapHooks xLibcHeap = {std::malloc, std::calloc, std::realloc, std::free};
const xHeapHooks *xHeap = &xLibcHeap;
} // namespace

void xSetHeapHooks(const xHeapHooks *hooks) { xHeap = hooks ? hooks : &xLibcHeap; }

const xHeapHooks *xGetHeapHooks() { return xHeap; }

namespace {
const char *xProgramPath = "irurizove";
char xErrorText[1024];
} // namespace

void xHostSetProgramPath(const char *path)
{
    if (path)
        xProgramPath = path;
}

void xHostOutOfMemory()
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: Out of memory, exiting\n", xProgramPath);
    std::fflush(stderr);
    xRemoveAllTempFiles();
    // _exit runs no atexit handlers and flushes no streams, hence the explicit flushes and
    // temporary file removal above.
    _exit(255);
}

const char *xSystemErrorText(int code)
{
    char local[sizeof xErrorText];
    // GNU strerror_r may return a static text instead of filling ours.
    const char *text = strerror_r(code, local, sizeof local);
    if (!text || !*text || std::strncmp(text, "Unknown error", 13) == 0)
        std::snprintf(xErrorText, sizeof xErrorText, "Error %d", code);
    else
        std::snprintf(xErrorText, sizeof xErrorText, "%s", text);
    return xErrorText;
}

const char *xGetCurrentDirectory(char **path)
{
    size_t size = 1024;
    char *buffer = static_cast<char *>(xHeap->malloc(size));
    if (!buffer)
        xHostOutOfMemory();
    for (;;) {
        if (getcwd(buffer, size)) {
            *path = buffer;
            return nullptr;
        }
        if (errno != ERANGE) {
            // errno is saved before another call can change it; the buffer is handed over empty,
            // so the caller has a block to free on failure too.
            int code = errno;
            buffer[0] = '\0';
            *path = buffer;
            return xSystemErrorText(code);
        }
        // ERANGE means the path did not fit: the size goes 1024, 2048, 4096 until it does.
        size *= 2;
        char *grown = static_cast<char *>(xHeap->realloc(buffer, size));
        if (!grown)
            xHostOutOfMemory();
        buffer = grown;
    }
}

const char *xSetCurrentDirectory(const char *path)
{
    if (chdir(path) != 0)
        return xSystemErrorText(errno);
    return nullptr;
}

void xTerminate(int status)
{
    std::fflush(stdout);
    std::exit(status);
}

void xWriteStdout(const char *text)
{
    // The editor must see the text first, since it may have to move a half-typed line out of the
    // way.
    xLineEditNoteOutput(text);
    std::fwrite(text, 1, std::strlen(text), stdout);
    std::fflush(stdout);
}
