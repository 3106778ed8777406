// Name texts of symbol-table nodes, qualified where a name is not unique.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"

struct TextBuffer;
struct ProcedureFrame;

// One reused buffer: the next call overwrites the result.
const char *xIdNodeText(IdNode *node);
void xQualifierText(TextBuffer *buffer, IdNode *node, int32_t instanceIndex);
int xNameNeedsQualifier(IdNode *node);
// Procedure name, ":" and the number of calls of it in the chain (second buffer).
const char *xFrameText(ProcedureFrame *frame);
