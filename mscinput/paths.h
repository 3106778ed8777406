// Paths and files for the MSC loaders and the monitor: splitting and joining
// Linux paths, checking directories, temporary files, reading by descriptor.
// Failures return null, -1 or 0 with a message text; nothing is printed.
// Texts marked "static" stay valid until the next call of the same function.
#pragma once
#include <cstddef>

#include "kernel/lists.h"   // StringVector

struct PathParts {
    char *drive;               // always null: Linux paths have no drive
    char *fileName;            // after the last '/'; null when the path ends with one
    StringVector *directories; // the components between
    int relative;              // 0 when the path starts with '/'
};

// Null for an empty or all-blank text. Runs of '/' count as one.
PathParts *xParsePath(const char *text);
void xFreePathParts(PathParts *parts);
// Static: "/" when absolute, then each directory and '/'.
const char *xPathDirectoryText(const PathParts *parts);
// Static: the directory text without its final '/' when at least 2 long.
const char *xPathDirectoryName(const PathParts *parts);
// New text (xFree): the directory text of path; "" for null; a copy of the
// path when it does not parse.
char *xPathDirectory(const char *path);
// 0 usable, 1 present but not readable, 2 error with *message set. A
// relative path is accepted unchecked.
int xCheckDirectory(const PathParts *parts, const char **message);
// Static: the name of a new, empty, private temporary file in dir (null:
// $TEMP, $TMPDIR, then the current directory); null with a message.
char *xTempFileName(const char *dir, const char **message);
// Static: dir, a '/' unless dir ends with one, and name; name alone for an
// empty or null dir.
const char *xJoinPath(const char *dir, const char *name);
// 1 for an existing regular file (symlinks followed); 0, with the system's
// text in *message when the path cannot be examined.
int xIsRegularFile(const char *path, const char **message);
// Descriptor or -1 ("Empty filename", or the system's text).
int xOpenForReading(const char *path, const char **message);
// Bytes read (0 at the end) or -1 with the system's text.
long xReadFile(int fd, void *buffer, size_t size, const char **message);
// 1, or 0 with the system's text.
int xCloseFile(int fd, const char **message);
// New heap texts (xFree) holding the texts one after another.
char *xConcat2(const char *a, const char *b);
char *xConcat3(const char *a, const char *b, const char *c);
char *xConcat5(const char *a, const char *b, const char *c, const char *d, const char *e);
