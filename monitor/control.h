// Program control: the start-up command file.
#pragma once

// Kernel allocator text: the start directory joined to "valinit.com".
extern char *xStartupFileName;

void xSetStartupFileName(const char *name);
// Runs the start-up file silently when it is an existing regular file.
void xRunStartupFile();

// Program control commands.
void xCmdIncludeFile();
void xCmdShowVersions();
void xCmdReset();
void xCmdExitQuit();
void xCmdLogOn();
void xCmdLogOff();
void xCmdCommandLogOn();
void xCmdCommandLogOff();
void xCmdPrintFile();
void xCmdHelp();
