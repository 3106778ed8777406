// The pool of attribute records of the units model: small records that
// carry their attribute kind in the first byte, released all at once with
// the document's model.
#pragma once
#include <cstddef>

// A zeroed record of size bytes (at least 4) whose first byte is kind and
// whose next 16-bit word is 0. Out of memory is Fatal and ends the program.
void *msc_TakeAttribute(int kind, size_t size);
void msc_ReleaseAttributes();
