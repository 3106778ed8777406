// The support services the MSC library stands on: an identifier table, a
// whole-file reader and read-only files by descriptor. Independent of the rest of host/.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Identifier table: equal texts give equal numbers, for the whole run.
// Texts may hold any byte, NUL included; length is exact.
int32_t xMkIntern(const char *text, size_t length);
const char *xMkIdentText(int32_t ident);
size_t xMkIdentLength(int32_t ident);
int32_t xMkEmptyIdent();
// 1 when the last xMkIntern made a new entry.
int xMkLastWasNew();

// Reads a named file whole, or standard input to its end for "-".
// Returns 1 with the bytes in *out; 0 for a missing file, a directory or a
// read error. The name is used as given.
int xMkReadFile(const char *name, std::string *out);

// Read-only files by descriptor (the diagram storage reader). Each returns
// 0 or the system error number; a read past the end gives EIO.
int xMkOpenRead(const char *name, int *fd, uint64_t *size);
int xMkReadAt(int fd, void *buffer, size_t size, uint64_t offset);
void xMkClose(int fd);
// The system's text for an error number, in buffer; null when the number is
// out of range.
const char *xMkErrnoText(int code, char *buffer, size_t size);

// Fuzzing only: identifiers made after a mark are forgotten on release.
size_t xMkIdentMark();
void xMkIdentRelease(size_t mark);
