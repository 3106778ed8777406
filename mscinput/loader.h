// Loading an MSC file with every MSC it references, each from its own file:
// MSC text, HMSC text, HMSC diagrams and (through the MSC editor) MSC
// diagrams. xMSCLoadForVerification (msc.h) is the whole load.
#pragma once

#include "kernel/msc_records.h"

// One file and, recursively, the files of its references, into *diagram.
// 0 with *message on failure (possibly empty when the reason was printed);
// what was built for this file is freed then.
int xMSCLoadWithReferences(const char *path, const char **message, MSCDiagram **diagram);
// Gives every basic MSC of the load an instance table over all the load's
// instances, adding empty instances where an MSC lacks one.
void xMSCNormaliseInstances(MSCDiagram *diagram);
// Turns the inline expressions of every MSC of the load into generated
// MSCs named by operator trees; null, or the text of a failure.
const char *xMSCExpandInline(MSCDiagram *diagram);
