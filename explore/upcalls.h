// Everything explore/ calls in the layers above it.
#pragma once

// Body of a command that is not built yet: prints that it is not implemented.
void xCommandNotImplemented();
