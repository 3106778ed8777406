/*
 * Splits paths into a PathParts record and builds directory texts, checks and temporary file names
 * from it, alongside thin wrappers over the system's file calls. xTempFileName tries its
 * candidates through TryDirectory, which parses each one, runs xCheckDirectory and leaves a name
 * template in gTempName. Results are either new heap texts that the caller releases with xFree or
 * pointers into the file's shared strings, which the next use overwrites. Those strings have no
 * locking, so the functions using them must not run in parallel.
 */
#include "mscinput/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.h"
#include "host/tempfile.h"
#include "kernel/alloc.h"

namespace {

char *NewText(const std::string &text)
{
    char *copy = static_cast<char *>(xMalloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// xPathDirectoryName, xPathDirectory and xCheckDirectory all call xPathDirectoryText, so each of
// them also overwrites gDirectoryText. Copy a text that must outlive such a call.
std::string gDirectoryText, gDirectoryName, gTempName, gJoined;

} // namespace

// "/usr//lib/a.msc" gives the directories "usr" and "lib", the file name "a.msc" and relative 0.
PathParts *xParsePath(const char *text)
{
    if (!text)
        return nullptr;
    // Only leading blanks are dropped; trailing ones stay part of the last component.
    while (*text == ' ' || *text == '\t')
        ++text;
    if (!*text)
        return nullptr;
    PathParts *parts = static_cast<PathParts *>(xCalloc(1, sizeof(PathParts)));
    parts->directories = xStringVectorNew();
    parts->relative = *text != '/';
    const char *p = text;
    for (;;) {
        // Skipping the whole run of slashes first means the search below never yields an empty
        // component. The slash left in p at the end of a round is consumed here too.
        while (*p == '/')
            ++p;
        const char *slash = std::strchr(p, '/');
        if (!slash)
            break;
        std::string component(p, static_cast<size_t>(slash - p));
        xStringVectorAdd(parts->directories, component.c_str());
        p = slash;
    }
    // After a final '/' nothing remains, and fileName keeps the null from xCalloc.
    if (*p)
        parts->fileName = NewText(p);
    return parts;
}

void xFreePathParts(PathParts *parts)
{
    if (!parts)
        return;
    xStringVectorFree(parts->directories);
    xFree(parts->drive);
    xFree(parts->fileName);
    xFree(parts);
}

const char *xPathDirectoryText(const PathParts *parts)
{
    gDirectoryText = parts->relative ? "" : "/";
    for (int i = 0; i < xStringVectorCount(parts->directories); ++i) {
        gDirectoryText += xStringVectorGet(parts->directories, i);
        gDirectoryText += '/';
    }
    return gDirectoryText.c_str();
}

const char *xPathDirectoryName(const PathParts *parts)
{
    gDirectoryName = xPathDirectoryText(parts);
    // The length test keeps "/" whole, while "/usr/" becomes "/usr". An empty text, from a
    // relative path without directories, is also left alone.
    if (gDirectoryName.size() >= 2)
        gDirectoryName.pop_back();
    return gDirectoryName.c_str();
}

char *xPathDirectory(const char *path)
{
    if (!path)
        return NewText("");
    PathParts *parts = xParsePath(path);
    if (!parts)
        return NewText(path);
    char *text = NewText(xPathDirectoryText(parts));
    xFreePathParts(parts);
    return text;
}

int xCheckDirectory(const PathParts *parts, const char **message)
{
    *message = nullptr;
    // A relative path gets 0 even if it does not exist; TryDirectory notices that only through its
    // own write check.
    if (parts->relative)
        return 0;
    const char *dir = xPathDirectoryText(parts);
    struct stat st;
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) {
        *message = "Not a directory";
        return 2;
    }
    // Search permission comes before read permission: without it no file inside can be opened, so
    // its lack is an error, while a directory that merely cannot be listed gives 1 and no message.
    if (access(dir, X_OK) != 0) {
        *message = xSystemErrorText(errno);
        return 2;
    }
    return access(dir, R_OK) == 0 ? 0 : 1;
}

namespace {

// A candidate directory, taken as a directory even without a final '/' so
// that its own last component is kept. 1 with gTempName filled when usable.
int TryDirectory(const char *dir, const char **message)
{
    // Without the added slash, "/tmp" would parse as the directory "/" and the file "tmp".
    std::string asDirectory = std::string(dir) + "/";
    PathParts *parts = xParsePath(asDirectory.c_str());
    if (!parts) {
        *message = "Error in path";
        return 0;
    }
    int check = xCheckDirectory(parts, message);
    std::string text = xPathDirectoryText(parts);
    xFreePathParts(parts);
    if (check != 0) {
        // Result 1 from xCheckDirectory comes without a message, so one is supplied here.
        if (!*message)
            *message = "Access Denied";
        return 0;
    }
    if (access(text.empty() ? "." : text.c_str(), W_OK) != 0) {
        *message = "Access Denied";
        return 0;
    }
    gTempName = text + "stXXXXXX";
    return 1;
}

} // namespace

// A given dir is the only one tried. Without it the first usable candidate wins, and after a
// complete failure the message is that of the last one tried.
char *xTempFileName(const char *dir, const char **message)
{
    *message = nullptr;
    bool found = false;
    if (dir) {
        found = TryDirectory(dir, message);
    } else {
        const char *candidates[] = {std::getenv("TEMP"), std::getenv("TMPDIR")};
        // An empty variable is skipped because TryDirectory would turn it into "/", the root
        // directory.
        for (const char *candidate : candidates)
            if (!found && candidate && *candidate)
                found = TryDirectory(candidate, message);
        if (!found) {
            char *cwd = nullptr;
            const char *error = xGetCurrentDirectory(&cwd);
            if (error)
                *message = error;
            else
                found = TryDirectory(cwd, message);
            xFree(cwd);
        }
    }
    if (!found)
        return nullptr;
    // The X characters are replaced in a local copy, and gTempName takes the finished name only
    // once the file exists.
    std::string name = gTempName;
    if (xHostCreateTempFile(name.data()) != 0) {
        *message = "mktemp failure";
        return nullptr;
    }
    // The message is cleared afterwards because a rejected earlier candidate may have left its
    // text there.
    gTempName = name;
    *message = nullptr;
    return gTempName.data();
}

// "a" and "b" give "a/b", and so do "a/" and "b".
const char *xJoinPath(const char *dir, const char *name)
{
    gJoined = dir ? dir : "";
    if (!gJoined.empty() && gJoined.back() != '/')
        gJoined += '/';
    gJoined += name ? name : "";
    return gJoined.c_str();
}

// A 0 with a null message means the path exists but is something else, such as a directory. Unlike
// the neighbouring functions, this one accepts a null message pointer.
int xIsRegularFile(const char *path, const char **message)
{
    struct stat st;
    if (message)
        *message = nullptr;
    if (stat(path, &st) != 0) {
        if (message)
            *message = xSystemErrorText(errno);
        return 0;
    }
    return S_ISREG(st.st_mode) ? 1 : 0;
}

int xOpenForReading(const char *path, const char **message)
{
    *message = nullptr;
    if (!path || !*path) {
        *message = "Empty filename";
        return -1;
    }
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        *message = xSystemErrorText(errno);
    return fd;
}

// A read interrupted by a signal before any data arrived is repeated. Fewer bytes than size is not
// an error, so callers should read on until 0.
long xReadFile(int fd, void *buffer, size_t size, const char **message)
{
    *message = nullptr;
    ssize_t n;
    do
        n = read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        *message = xSystemErrorText(errno);
    return static_cast<long>(n);
}

int xCloseFile(int fd, const char **message)
{
    *message = nullptr;
    if (close(fd) != 0) {
        *message = xSystemErrorText(errno);
        return 0;
    }
    return 1;
}

char *xConcat2(const char *a, const char *b) { return xConcat5(a, b, "", "", ""); }

char *xConcat3(const char *a, const char *b, const char *c) { return xConcat5(a, b, c, "", ""); }

// Null parts are skipped, so the result is always a new text, possibly empty.
char *xConcat5(const char *a, const char *b, const char *c, const char *d, const char *e)
{
    std::string text;
    for (const char *part : {a, b, c, d, e})
        if (part)
            text += part;
    return NewText(text);
}
