// The monitor's side of the Switchboard: incoming messages, polling, the
// services it asks of other tools and the leave-taking at program end.
#pragma once
#include <cstdint>

// Tools the monitor knows (0 = none); each is cleared when its tool ends.
extern int32_t xTreeToolId;
extern int32_t xMscEditorToolId;
extern int32_t xNavigatorToolId;
extern int32_t xCoverageViewerToolId;

void xSBHandleMessage(int sender, int message, const char *data, int length);
void xSBPoll();
// Start directory (kernel allocator text ending in "/") or null.
char *xGetStartDirectory();
// The broker's installation directory (kernel allocator text) or null.
char *xGetInstallDirectory();
// Shows the file's symbol in the coverage viewer, starting one when needed:
// the viewer's id, or 0.
int xShowInCoverageViewer(const char *text);
// The broker has gone: says so on the console and ends the program, status 1.
[[noreturn]] void xLostContact();
void xSetScopeFromNode();
// Depth of the state being looked at, for the depth term of the rules: the
// nodes from the current node up to the root interactively; in the
// exhaustive and bit-state searches the start path's length plus the top
// stack index plus 1 (the depth of the new state). -1 in any other mode.
int32_t xGetCurrentDepth();
void xMonitorExit();
void xSBExit();
