// Everything the kernel calls in the layers above it. The monitor (output,
// command sources) implements these; nothing else in kernel/ includes upward.
#pragma once

// Central output routine.
void xPrintString(const char *text);
// Internal consistency error: "\nINTERNAL ERROR: %s\n", the caller gives up.
void xInternalError(const char *text);
// Out-of-memory path: answer a waiting remote requester or Viewdeck partner
// with "0" before the program ends.
void xAnswerPendingRequester();
// Program end: the monitor's part (logs, viewers, MSC trace diagram) and the
// broker client's part (departure, disconnection), in this order.
void xMonitorExit();
void xSBExit();
