// Finding the file of an MSC that another MSC references: in the MSC test
// steps directory when one is set, else through the project tool, else
// beside the referring file.
#pragma once

// The text itself when it holds neither '"' nor '\\'; else *buffer, the text
// with a backslash before each of them.
const char *xEscapeQuotes(const char *text, char **buffer);
// A new heap text (xFree) with the path of the MSC's file, or null after
// printing why.
char *xMSCFindReference(const char *name, const char *referringFile);
