// Exhaustive exploration.
#pragma once

// Frees a started exhaustive exploration; nothing when none was started.
void xClearExhaustiveExploration();
