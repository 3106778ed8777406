// After a change of the options that shape the explored state space.
#pragma once

// The behaviour tree no longer matches the options: at the root it is
// dropped; elsewhere the user may keep the current state as the new root.
// The reports are cleared in every case.
void xStateSpaceOptionsChanged();
