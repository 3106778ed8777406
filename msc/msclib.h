// The MSC library as a whole: set-up, parsing MSC text, printing trees.
#pragma once
#include "msc/gen_files/msctree.h"

// Counted set-up of the references and the names.
void msc_InitLibrary();
