// Line editing and history for console lines typed at a terminal. The editor
// is driven key by key, so that the caller can go on polling the broker while
// a line is being typed.
#pragma once
#include <cstddef>

// 1 when console lines go through the editor: standard input is a terminal
// and the echo has a terminal to go to. Decided once; tests may force it
// with xLineEditForce (1 on, 0 off) before the first use.
int xLineEditActive();
void xLineEditForce(int on);
// Drops the line being edited, the lines ready, the end seen and the
// history, and leaves the mode undecided (xConsoleRestart).
void xLineEditRestart();

// Gives the editor the keys that arrive within waitMs milliseconds (0: only
// those already waiting). 1 once a whole line or the end of input is ready.
int xLineEditWait(long waitMs);

// The next edited line, waiting for it; the results of xConsoleReadLine
// (1 line, 0 end of input, 3 too long for cap-1 bytes).
int xLineEditReadLine(char *buf, size_t cap, size_t *len);

// Called with every text before it goes to standard output: keeps the
// unfinished last line, which the editor redraws as its prompt, and moves
// a line being edited out of the way of the output.
void xLineEditNoteOutput(const char *text);
