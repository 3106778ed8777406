// The working directory command.
#pragma once

void xChangeDirectory();
