// Signal definitions typed by the user: defining and clearing them, the
// prototype file of every signal the environment can send, and loading an
// edited prototype file back as commands.
#pragma once
#include <cstdio>
#include <string>

// Closes a written file (never standard output, which is flushed) and prints
// saved followed by the name, or "Error closing file %s\n" when a write or
// the close failed.
void xCloseSavedFile(FILE *file, const std::string &name, const char *saved);

void xCmdDefineSignal();
void xCmdClearSignalDefinitions();
void xCmdSaveSignalPrototypes();
void xCmdLoadSignalDefinitions();
