// Signal definitions taken from the environment outputs of MSC files.
#pragma once
#include <string>
#include <vector>

// The directory name ending in '/' when it names a directory, else empty.
std::string xCheckDirectory(const std::string &text);
void xExtractSignalDefinitions(const std::vector<std::string> &files);
void xCmdExtractSignalDefinitionsFromMSC();
