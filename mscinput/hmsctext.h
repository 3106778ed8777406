// Reading an HMSC written as phrase text into the HmscDiagram that the
// diagram reader also fills: one symbol per node (labels as names, object
// id -1), one flow line per successor (object id 0, kind 0). The grammar
// also takes basic-MSC statements and text definitions, which build
// nothing. The first error ends the read.
#pragma once
#include <cstddef>

#include "mscinput/hmscdiagram.h"

// Nesting of parentheses in a node's expression.
constexpr int kHmscMaxDepth = 500;

// 1 with an empty *message, or 0 with the errors' text (static), each
// "message (line N): \"token\"\n". "Could not read file." when the file
// cannot be opened.
int xReadHmscText(const char *path, HmscDiagram *diagram, const char **message);
// The same over a text in memory.
int xReadHmscTextBuffer(const char *text, size_t length, HmscDiagram *diagram, const char **message);
