// The report viewer's tree tool.
#pragma once

// Starts a tree viewer for the report viewer: its id (also in xTreeToolId),
// 0 when not connected or when the tool cannot be started.
int xStartTreeViewer();
