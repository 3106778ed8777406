// Tree walk exploration.
#pragma once

void xCmdTreeWalk();
