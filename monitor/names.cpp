#include "monitor/names.h"

const char *xIdNodeText(IdNode *node) { return node->name; }
void xQualifierText(TextBuffer *, IdNode *, int32_t) {}
int xNameNeedsQualifier(IdNode *) { return 0; }
const char *xFrameText(ProcedureFrame *) { return ""; }
