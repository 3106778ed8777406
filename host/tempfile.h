// Temporary files: created privately, remembered by name and inode, and
// removed at exit unless something else has taken their place.
#pragma once

// Creates a new file from templ, whose last six characters are "XXXXXX" and
// are replaced (mode 0600, O_EXCL), and registers it for removal at exit.
// Returns 0, or the system error number with templ unchanged in meaning.
int xHostCreateTempFile(char *templ);

// Reopens a file made by xHostCreateTempFile without following a symlink;
// -1 (errno set) when the name no longer leads to the file made.
int xOpenTempFile(const char *name, int flags);

// Unlinks a registered file when the name still leads to it and forgets it;
// 1 when it was unlinked.
int xRemoveTempFile(const char *name);

// Unlinks every registered file of this process that is still the regular
// file made (atexit, xTerminate and the out-of-memory exit run it).
void xRemoveAllTempFiles();
