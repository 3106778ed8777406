// Directory services: whether a name is a directory, and the regular files
// of a directory.
#pragma once
#include <string>
#include <vector>

int xIsDirectory(const char *path);

enum : int { xDirFilesOk = 0, xDirFilesOpenFailed = 1, xDirFilesCloseFailed = 2 };
// The names of the regular files directly in the directory (symbolic links
// followed), in directory order. No pattern is applied: every character of a
// name is itself.
int xReadDirectoryFiles(const char *path, std::vector<std::string> &names);
