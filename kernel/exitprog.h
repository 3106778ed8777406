// Orderly end of the program: closes the logs, leaves the Switchboard and
// ends the process with the given status (0 for every orderly end).
#pragma once

[[noreturn]] void xExitProgram(int status);
