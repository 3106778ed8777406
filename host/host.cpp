#include "host/host.h"
#include "host/lineedit.h"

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
            int code = errno;
            buffer[0] = '\0';
            *path = buffer;
            return xSystemErrorText(code);
        }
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
    xLineEditNoteOutput(text);
    std::fwrite(text, 1, std::strlen(text), stdout);
    std::fflush(stdout);
}

int xIsRegularFile(const char *path, const char **errorText)
{
    struct stat st;
    if (errorText)
        *errorText = nullptr;
    if (stat(path, &st) != 0) {
        if (errorText)
            *errorText = xSystemErrorText(errno);
        return 0;
    }
    return S_ISREG(st.st_mode) ? 1 : 0;
}

namespace {
char xTempName[4096];

bool xIsDirectory(const char *dir)
{
    struct stat st;
    return stat(dir, &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

// The file is created here (mode 0600) so that nobody can plant one under the
// name first; callers open the existing file.
char *xTempFileName(const char *dir, const char **errorText)
{
    *errorText = nullptr;
    if (!dir || !*dir) {
        dir = std::getenv("TEMP");
        if (!dir || !*dir)
            dir = std::getenv("TMPDIR");
        if (!dir || !*dir)
            dir = ".";
    }
    if (!xIsDirectory(dir)) {
        *errorText = "Error in path";
        return nullptr;
    }
    if (access(dir, W_OK) != 0) {
        *errorText = "Access Denied";
        return nullptr;
    }
    size_t len = std::strlen(dir);
    const char *sep = dir[len - 1] == '/' ? "" : "/";
    int n = std::snprintf(xTempName, sizeof xTempName, "%s%sstXXXXXX", dir, sep);
    if (n < 0 || static_cast<size_t>(n) >= sizeof xTempName) {
        *errorText = "Error in path";
        return nullptr;
    }
    int fd = mkstemp(xTempName);
    if (fd < 0) {
        *errorText = "mktemp failure";
        return nullptr;
    }
    fchmod(fd, 0600);
    close(fd);
    return xTempName;
}
