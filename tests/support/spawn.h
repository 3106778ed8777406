// Starting a program under test with its standard streams on given
// descriptors.
#pragma once
#include <string>
#include <sys/types.h>

// Runs path in cwd (empty: the test's own) with stdin, stdout and stderr on
// in, out and err. The caller then survives a child that exits before it
// has read its input: SIGPIPE is ignored here and at its default in the
// child. posix_spawn's result.
int SpawnWithStdio(const std::string &path, char *const argv[], char *const envp[], int in, int out,
                   int err, const std::string &cwd, pid_t *pid);
