// Graphical MSC diagrams reach the loader as MSC text made by the MSC
// editor (request 7105) into a temporary file.
#pragma once
#include <string>

// 1 with *textPath naming the temporary text file; 0 with *message, the
// temporary file then already removed.
int xMSCConvertDiagram(const char *path, std::string *textPath, const char **message);
// Removes the temporary file once it was read.
void xMSCRemoveConverted(const char *textPath);
