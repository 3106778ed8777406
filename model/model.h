// The compiled alarm-clock system.
#pragma once

// Banner of the code generator that produced the model (Show-Versions).
extern const char *xModelBanner;

// Links the system's symbol-table nodes and creates its initial instances.
void xInitGeneratedSystem();
