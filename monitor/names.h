// Name texts of symbol-table nodes, qualified where a name is not unique.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/textbuf.h"

struct ProcedureFrame;

// One reused buffer: the next call overwrites the result.
const char *xIdNodeText(IdNode *node);
// Appends "<<path>>" of the node's scope (nothing when its parent is the
// root); the index selects the block instances along the path.
void xQualifierText(TextBuffer buffer, IdNode *node, int32_t instanceIndex);
int xNameNeedsQualifier(IdNode *node);
// Procedure name, ":" and the number of calls of it in the chain (second buffer).
const char *xFrameText(ProcedureFrame *frame);
