// The alarm clock started in the test's own process, in a fresh scratch
// directory (its report file goes there), the tree at the root state.
#pragma once

void StartModelInScratchDir();
