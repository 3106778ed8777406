/*
 * Tests and lists directories with POSIX calls, returning failures as codes.
 */
#include "host/dirfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

int xIsDirectory(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int xReadDirectoryFiles(const char *path, std::vector<std::string> &names)
{
    names.clear();
    DIR *dir = opendir(path);
    if (!dir) return xDirFilesOpenFailed;
    int fd = dirfd(dir);
    while (dirent *entry = readdir(dir)) {
        struct stat st;
        // The name is resolved against the open directory, not the working directory; an entry
        // that fails fstatat, such as a dangling link, is skipped.
        if (fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) names.push_back(entry->d_name);
    }
    return closedir(dir) == 0 ? xDirFilesOk : xDirFilesCloseFailed;
}
