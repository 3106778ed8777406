// Listing the files of a directory that have given extensions, and
// comparing two text files line by line.
#pragma once
#include <cstdio>

#include "kernel/lists.h"

// The MSC file extensions, in the order they are searched.
extern const char *const xMscFileExtensions[];

// Sorted (strcmp) PtrList of the names of the regular files in the directory
// (given ending in '/') that end in "." and one of the null-terminated
// extensions, compared without regard to case; an empty list when none
// match. Null after "Error opening directory '%s'.\n" or "Error closing
// directory '%s'.\n".
PtrList xListFiles(const char *directory, const char *const *extensions);
PtrList xListMscFiles(const char *directory);
// Frees a list made by xListFiles and its names.
void xFreeFileList(PtrList *list);
// 1 when both open files have the same lines (CR LF read as LF).
int xCompareTextFiles(FILE *file1, FILE *file2);
