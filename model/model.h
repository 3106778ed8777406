// The compiled alarm-clock system.
#pragma once

// Links the system's symbol-table nodes and creates its initial instances.
void xInitGeneratedSystem();
