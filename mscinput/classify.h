// What kind of MSC file a path holds, judged by its contents: a diagram
// storage file by its object type, anything else by its first 1024 bytes.
// Also the texts of diagram storage errors and the two small reads of an
// expected object or item that both diagram readers use.
#pragma once
#include <cstddef>
#include <cstdint>

struct SDStream;

enum {
    xMscFileNone = 0,
    xMscFileMscDiagram = 16,
    xMscFileHmscDiagram = 39,
    xMscFileSequenceLog = 100,
    xMscFileMscText = 101,
    xMscFileHmscText = 102
};

// 1 with *kind set; else 0 with *message (a bare text without "\n") and
// *kind -1 for a file that cannot be read. The message is static.
int xClassifyMscFile(const char *path, int *kind, const char **message);
// The kind of a text: 100, 102, 101 or 0. Only its first 1023 bytes count.
int xClassifyMscText(const char *text, size_t length);
// 1 when the text begins with an HMSC phrase header ("msc" name end "expr").
int xIsHmscText(const char *text, size_t length);
// 1 for code 0; else 0 with *message: the system's text for a file error,
// the storage error text otherwise (static, up to 999 characters).
int xDiagramErrorText(int code, const char **message);

struct xSDObjectHeader {
    int kind;
    int32_t id;
    int value1;
    int value2;
};
// The next object's header; 1 when there is one and it has the kind.
// *error gets the storage code (0 also when the list ended or the kind
// differs).
int xReadExpectedObject(SDStream *stream, int kind, xSDObjectHeader *header, int *error);
// The next item's data into *buffer (realloc'd); 1 when there is one with
// the tag. At the end of the list *length is 0, after a read error -1.
int xReadExpectedItem(SDStream *stream, int tag, char **buffer, int32_t *length, int *error);
