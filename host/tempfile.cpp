/*
 * Creates temporary files and keeps a per-process registry of them, so that each can be reopened
 * or removed only while its name still leads to the file that was made. Creation records name,
 * device and inode; reopening and removal compare them with what is on disk now. The first
 * creation also registers the exit handler, which clears whatever is left. The registry has no
 * lock, so callers must not use it from several threads at once.
 */
#include "host/tempfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Device and inode identify the file itself; the name alone could lead to a later file.
struct TempEntry {
    std::string name;
    dev_t dev;
    ino_t ino;
};

// Created once and never destroyed, so that exit handlers still see it.
std::vector<TempEntry> &Registry()
{
    static std::vector<TempEntry> *entries = new std::vector<TempEntry>;
    return *entries;
}

// A forked child inherits the list; only the process that made the files
// removes them.
pid_t gOwner = 0;

void RemoveAtExit() { xRemoveAllTempFiles(); }

// The pointer leads into the vector and holds only until an entry is added or erased.
TempEntry *Find(const char *name)
{
    for (TempEntry &e : Registry())
        if (e.name == name)
            return &e;
    return nullptr;
}

bool StillOurs(const TempEntry &e)
{
    struct stat st;
    return lstat(e.name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == e.dev &&
           st.st_ino == e.ino;
}

} // namespace

int xHostCreateTempFile(char *templ)
{
    int fd = mkostemp(templ, O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st;
    // Both calls go through the descriptor, so they concern the file just made even if the name
    // has changed hands.
    if (fchmod(fd, 0600) != 0 || fstat(fd, &st) != 0) {
        int code = errno;
        close(fd);
        unlink(templ);
        return code;
    }
    close(fd);
    // In a forked child gOwner is the parent's id: the inherited entries are dropped, but the exit
    // handler, inherited as well, is not registered twice.
    if (gOwner != getpid()) {
        if (gOwner == 0)
            std::atexit(RemoveAtExit);
        Registry().clear();
        gOwner = getpid();
    }
    Registry().push_back({templ, st.st_dev, st.st_ino});
    return 0;
}

int xOpenTempFile(const char *name, int flags)
{
    TempEntry *e = gOwner == getpid() ? Find(name) : nullptr;
    if (!e) {
        errno = ENOENT;
        return -1;
    }
    // Without O_CREAT a vanished file gives an error rather than a new empty file.
    int fd = open(name, (flags & ~O_CREAT) | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // The comparison is made on the opened descriptor, so a swap of the name after open does not
    // matter.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != e->dev || st.st_ino != e->ino) {
        close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

int xRemoveTempFile(const char *name)
{
    if (gOwner != getpid())
        return 0;
    std::vector<TempEntry> &entries = Registry();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name != name)
            continue;
        // The entry is forgotten even when the file was replaced or unlink fails; the result is
        // then 0.
        int removed = StillOurs(entries[i]) && unlink(name) == 0;
        entries.erase(entries.begin() + static_cast<long>(i));
        return removed;
    }
    return 0;
}

void xRemoveAllTempFiles()
{
    if (gOwner != getpid())
        return;
    for (const TempEntry &e : Registry())
        if (StillOurs(e))
            unlink(e.name.c_str());
    Registry().clear();
}
