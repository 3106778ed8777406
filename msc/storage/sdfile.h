// Diagram storage files: reading the record files in which graphical MSC and
// HMSC diagrams are kept, their name index, attributes and object streams.
// Every call gives a code, 0 for success (texts by SDErrorText); the last
// nonzero one is also kept. No bytes of a file can make a call read outside
// the file, loop without end or allocate more than the file holds.
#pragma once
#include <cstddef>
#include <cstdint>

enum { kSDReadMode = 2, kSDAttribute = 8, kSDStream = 9 };

struct SDFile;
struct SDStream;

struct SDItem {
    char *data;      // malloc'd, freed by SDFreeItems
    uint32_t length;
};

// Opens a file for reading (access kSDReadMode) and reads its header and its
// ObjectName (*name, malloc'd) and ObjectType attributes.
int SDOpen(const char *fileName, int access, char **name, int *type, SDFile **handle,
           int *version);
// The same over bytes in memory, which must outlive the handle.
int SDOpenMemory(const void *bytes, size_t size, int access, char **name, int *type,
                 SDFile **handle, int *version);
// Closes the file and frees it with every stream still open on it.
void SDClose(SDFile *handle);

// The name of key (0-3) of an index record, into name (51 bytes); 2204 when
// the slot has no terminator.
int SDGetName(const unsigned char *record, int key, int textEncoding, char *name);
// One 4-byte number of either encoding.
int SDDecodeNumber(const unsigned char *bytes, int textEncoding, int32_t *value);

int SDOpenStream(SDFile *handle, int type, const char *name, SDStream **stream);
int SDCloseStream(SDFile *handle, SDStream *stream);
int SDStartRead(SDStream *stream);
// Structure characters: 0 for the expected one, 1 for an end, else a code.
int SDBeginItems(SDStream *stream);
int SDNextObject(SDStream *stream);
int SDNextItem(SDStream *stream);
int SDReadObjectHeader(SDStream *stream, int *kind, int32_t *id, int *value1, int *value2);
// *data is realloc'd to hold the item's bytes (and a NUL after them).
int SDReadItemData(SDStream *stream, int *tag, char **data, uint32_t *length);
// *items gets count items read in turn (tags dropped), even on a failure.
int SDReadItems(SDStream *stream, SDItem **items, int count);
void SDFreeItems(SDItem *items, int count);
int SDSkipItems(SDStream *stream);
int SDSkipObject(SDStream *stream);

// The text of a code, cut to size bytes with its NUL.
void SDErrorText(char *buffer, int code, size_t size);
// The system's text of an error number, or "unknown error".
const char *SDErrnoText(int code);
// The last nonzero code, and for file errors the error number and name.
int SDLastError();
int SDLastErrno();
const char *SDLastFileName();
