// The orderly end of the program.
#pragma once

[[noreturn]] void xExitProgram(int status);
