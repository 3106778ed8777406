// Linux stand-ins for the console, file system and process services.
#pragma once
#include <cstddef>
#include <cstdio>

// The heap underneath both kernel allocators. Tests install counting or
// failing hooks; null restores the C library's.
struct xHeapHooks {
    void *(*malloc)(size_t size);
    void *(*calloc)(size_t count, size_t size);
    void *(*realloc)(void *block, size_t size);
    void (*free)(void *block);
};
void xSetHeapHooks(const xHeapHooks *hooks);
const xHeapHooks *xGetHeapHooks();

// Program path (argv[0]) for the out-of-memory diagnostic.
void xHostSetProgramPath(const char *path);
// Heap exhausted: "<program path>: Out of memory, exiting\n" on stderr, exit 255.
[[noreturn]] void xHostOutOfMemory();

// 1 when a console key (input byte or end of input) is pending within
// wait units of 100 ns; 0 tests once.
int xWaitForKey(long wait);
const char *xSystemErrorText(int code);
// Stores a heap buffer (at least 1024 bytes, freed with xFree) holding the
// current directory; null on success, else the error text.
const char *xGetCurrentDirectory(char **path);
const char *xSetCurrentDirectory(const char *path);
[[noreturn]] void xTerminate(int status);

// Console input: reads one line from fd 0 into buf (at most cap-1 bytes kept).
// Returns 1 for a line ended by "\n" (not stored), 2 for a last line ended by
// end of input, 0 at end of input with nothing read, 3 for a line too long
// (dropped up to its newline). *len receives the number of bytes stored.
int xConsoleReadLine(char *buf, size_t cap, size_t *len);
// One character of console input (-1 at end of input), and giving back the
// character just read, so that the next line read starts with it.
int xConsoleReadChar();
void xConsoleUnreadChar();
// Forgets what was read from fd 0 and its end, and lets the line editor be
// decided again: for a fd 0 that was replaced (tests).
void xConsoleRestart();

// Stdout: every routed text is written and flushed here.
void xWriteStdout(const char *text);
