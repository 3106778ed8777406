// The integer output mode command.
#pragma once

void xCmdDefineIntegerOutputMode();
