// The state-size option command.
#pragma once

void xCmdDefineMaxStateSize();
