// State of the value writer shared by its files.
#pragma once
#include "kernel/lists.h"

// Ref targets already written in the current outermost value text.
extern PtrList xPrintedObjects;
