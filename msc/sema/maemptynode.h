// The one shared node of each kind without fields (list ends, absent parts).
#pragma once
#include "msc/gen_files/msctree.h"

// Made on first use and kept for the run; never change or free it.
MscNode *msc_EmptyNode(int kind);
