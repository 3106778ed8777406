/*
 * Builds sorted lists of the file names in a directory that carry given extensions, and compares
 * two text files piece by piece. A listing first gathers the names in a vector, then copies the
 * matching ones into a PtrList that owns its strings, so the caller gives it back through
 * xFreeFileList. The comparison reads both files in step through one reader that evens out line
 * ends.
 */
#include "monitor/dirlist.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/dirfiles.h"
#include "kernel/alloc.h"
#include "monitor/output.h"

const char *const xMscFileExtensions[] = {"msc", "mrm", "mpr", nullptr};

namespace {

void printNamed(const char *format, const char *name)
{
    xPrintString((std::string(format) + name + "'.\n").c_str());
}

bool hasExtension(const std::string &name, const char *extension)
{
    size_t n = strlen(extension);
    // The name needs at least one character before the dot: for "msc", "a.msc" (5 > 4) passes and
    // ".msc" (4 > 4) does not.
    return name.size() > n + 1 && name[name.size() - n - 1] == '.' &&
           strcasecmp(name.c_str() + name.size() - n, extension) == 0;
}

// Before the first entry that compares greater: equal names follow.
void insertSorted(PtrList *list, const std::string &name)
{
    int n = xListLength(*list), at = 0;
    while (at < n && strcmp(static_cast<char *>((*list)[at]), name.c_str()) <= 0) at++;
    xListInsertAt(list, xDupString(name.c_str()), at);
}

// One line piece of at most 199 characters; 0 at the end of the file.
int readPiece(FILE *file, char *piece)
{
    if (!fgets(piece, 200, file)) return 0;
    size_t n = strlen(piece);
    if (n >= 2 && piece[n - 2] == '\r' && piece[n - 1] == '\n') {
        piece[n - 2] = '\n';
        piece[n - 1] = '\0';
    } else if (n == 199 && piece[n - 1] == '\r') {
        // A CR at the end of a piece may begin a CR LF.
        int c = fgetc(file);
        if (c == '\n')
            piece[n - 1] = '\n';
        else if (c != EOF)
            ungetc(c, file);
    }
    return 1;
}

}  // namespace

PtrList xListFiles(const char *directory, const char *const *extensions)
{
    std::string dir = directory;
    // One trailing slash goes, but "/" alone is kept, as it would otherwise become empty.
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!xIsDirectory(dir.c_str())) {
        printNamed("Error opening directory '", directory);
        return nullptr;
    }
    std::vector<std::string> names;
    int r = xReadDirectoryFiles(dir.c_str(), names);
    if (r == xDirFilesOpenFailed) {
        printNamed("Error opening directory '", directory);
        return nullptr;
    }
    if (r == xDirFilesCloseFailed) {
        printNamed("Error closing directory '", directory);
        return nullptr;
    }
    // One pointer slot is the empty list, so a directory without matches gives a non-null result,
    // unlike a failure.
    PtrList list = static_cast<PtrList>(xAllocBlock(sizeof(void *)));
    for (const char *const *e = extensions; *e; e++)
        for (const std::string &name : names)
            if (hasExtension(name, *e)) insertSorted(&list, name);
    return list;
}

PtrList xListMscFiles(const char *directory) { return xListFiles(directory, xMscFileExtensions); }

void xFreeFileList(PtrList *list)
{
    if (!*list) return;
    xListFreeAll(list, [](void **slot) { xFreeString(reinterpret_cast<char **>(slot)); });
    *list = nullptr;
}

int xCompareTextFiles(FILE *file1, FILE *file2)
{
    char a[200], b[200];
    for (;;) {
        int more1 = readPiece(file1, a), more2 = readPiece(file2, b);
        // Files that end together are equal; if only one has ended, the other has more text and
        // the result is 0.
        if (!more1 || !more2) return more1 == more2;
        if (strcmp(a, b) != 0) return 0;
    }
}
