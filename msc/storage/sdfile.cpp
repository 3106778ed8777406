// Opening a storage file: header, record source, name index, attributes.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/msckit.h"
#include "msc/storage/sdinternal.h"

namespace sd {

namespace {
// Shared by all open files. A successful call does not reset these values, so they are worth
// reading only after a call has failed.
int gLastError = 0;
int gLastErrno = 0;
std::string gLastFileName = "No Name";
} // namespace

// Hands the code back, so that recording and returning fit in one statement. Zero leaves the
// former error standing.
int Fail(int code) {
    if (code != 0) gLastError = code;
    return code;
}

void NoteFileError(int code, int systemError, const std::string &fileName) {
    Fail(code);
    // The error number and file name are set only here. After a later format error they still
    // describe the last file error.
    gLastErrno = systemError;
    gLastFileName = fileName.empty() ? "No Name" : fileName;
}

namespace {

// The one source of file bytes, over a descriptor or memory.
int ReadBytes(SDFile *file, uint64_t offset, unsigned char *buffer, size_t size) {
    // Guards both sources and must come before the memcpy. The code is not recorded here; callers
    // pass it to Fail.
    if (offset + size > file->size) return 2203;
    if (file->memory) {
        memcpy(buffer, file->memory + offset, size);
        return 0;
    }
    int error = xMkReadAt(file->fd, buffer, size, offset);
    if (error) {
        NoteFileError(2003, error, file->fileName);
        return 2003;
    }
    return 0;
}

} // namespace

int ReadRecord(SDFile *file, int32_t n, unsigned char *buffer, int *used, int32_t *next) {
    // -1 is the "no record" link and is refused below as an illegal pointer; anything smaller is
    // reported as a negative one.
    if (n < -1) return Fail(2201);
    if (n == -1 || n >= file->recordCount) return Fail(2203);
    // Records follow the 256-byte header area: record 2 starts at 256 + 2 * 264 = 784.
    uint64_t offset = kAreaSize + static_cast<uint64_t>(n) * kRecordSize;
    if (int code = ReadBytes(file, offset, buffer, kRecordSize)) return Fail(code);
    int32_t count;
    // The first 256 bytes of a record are data; the used count and the next link follow in 4 bytes
    // each.
    if (int code = SDDecodeNumber(buffer + 256, file->text, &count)) return Fail(code);
    if (int code = SDDecodeNumber(buffer + 260, file->text, next)) return Fail(code);
    // Callers index the buffer by this count without a further check, so it must stay within 0 to
    // 256.
    if (count < 0 || count > kAreaSize) return Fail(2202);
    *used = count;
    return 0;
}

// Every index record reachable from the root is scanned once; a record met
// twice is a broken index. The match is bytewise on (type, name).
int FindComponent(SDFile *file, int type, const char *name, int32_t *first) {
    // A slot has 51 bytes with its terminator, so a longer name could never match.
    if (strlen(name) > 50) return Fail(2102);
    if (file->root == -1) return Fail(2106);
    std::vector<bool> visited(static_cast<size_t>(file->recordCount));
    std::vector<int32_t> todo{file->root};
    bool found = false, otherType = false;
    unsigned char record[kRecordSize];
    while (!todo.empty()) {
        int32_t n = todo.back();
        todo.pop_back();
        int keys;
        int32_t next;
        if (int code = ReadRecord(file, n, record, &keys, &next)) return code;
        // ReadRecord has already refused an n outside the file, so it can index visited. In an
        // index record the used count is the number of keys, at most 4.
        if (visited[static_cast<size_t>(n)] || keys > 4) return Fail(2204);
        visited[static_cast<size_t>(n)] = true;
        for (int i = 0; i < keys; ++i) {
            char key[kNameSlot];
            if (int code = SDGetName(record, i, file->text, key)) return Fail(code);
            int32_t keyType, keyFirst;
            // Behind the four name slots (4 * 51 = 204 bytes) come four types at 204, four first
            // records at 220 and five child links at 236, which fill the 256 bytes.
            if (int code = SDDecodeNumber(record + 204 + 4 * i, file->text, &keyType)) return Fail(code);
            if (int code = SDDecodeNumber(record + 220 + 4 * i, file->text, &keyFirst)) return Fail(code);
            if (strcmp(key, name) != 0) continue;
            // The first match in scan order is kept, and the scan goes on, so damage elsewhere in
            // the index is still reported.
            if (keyType != type) otherType = true;
            else if (!found) found = true, *first = keyFirst;
        }
        // A record with n keys has n + 1 child links, hence <=.
        for (int i = 0; i <= keys; ++i) {
            int32_t child;
            if (int code = SDDecodeNumber(record + 236 + 4 * i, file->text, &child)) return Fail(code);
            if (child != -1) todo.push_back(child);
        }
    }
    if (found) return 0;
    // Tells a name that exists under another type (2108) from one that is not there (2106).
    return Fail(otherType ? 2108 : 2106);
}

namespace {

// Takes the first record only, so a value has at most 256 bytes.
int ReadAttribute(SDFile *file, const char *name, std::string *value) {
    int32_t first;
    if (int code = FindComponent(file, kSDAttribute, name, &first)) return code;
    unsigned char record[kRecordSize];
    int used;
    int32_t next;
    if (int code = ReadRecord(file, first, record, &used, &next)) return code;
    value->assign(reinterpret_cast<const char *>(record), static_cast<size_t>(used));
    return 0;
}

bool ParseDecimal(const std::string &text, int *value) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // Refuses "" and "-". The limit of 9 digits keeps the result within an int, as 999999999 still
    // fits.
    if (i == text.size() || text.size() - i > 9) return false;
    int v = 0;
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return false;
        v = v * 10 + (text[j] - '0');
    }
    *value = i ? -v : v;
    return true;
}

int OpenHeader(SDFile *file, char **name, int *type, int *version) {
    if (file->access != kSDReadMode) return Fail(2104);
    unsigned char header[kHeaderSize];
    if (file->size < kHeaderSize) return Fail(2123);
    if (int code = ReadBytes(file, 0, header, kHeaderSize)) return Fail(code);
    if (memcmp(header + 24, "KRV2", 4) != 0) return Fail(2123);
    // The encoding must be known before the first SDDecodeNumber call, which depends on it.
    file->text = header[0] == 'A';
    int32_t v, mode;
    if (int code = SDDecodeNumber(header + 28, file->text, &v)) return Fail(code);
    if (int code = SDDecodeNumber(header + 32, file->text, &mode)) return Fail(code);
    if (int code = SDDecodeNumber(header + 44, file->text, &file->root)) return Fail(code);
    file->mode = mode;
    // A partial record at the end is not counted: 1000 bytes give (1000 - 256) / 264 = 2 records.
    uint64_t records = file->size < kAreaSize ? 0 : (file->size - kAreaSize) / kRecordSize;
    file->recordCount = static_cast<int32_t>(records > INT32_MAX ? INT32_MAX : records);
    std::string objectName, objectType;
    int code = ReadAttribute(file, "ObjectName", &objectName);
    // An object without a name, or with an empty one, is refused as an illegal value.
    if (code == 2106 || (code == 0 && objectName.empty())) return Fail(2107);
    if (code) return code;
    if ((code = ReadAttribute(file, "ObjectType", &objectType))) return code;
    int t;
    if (!ParseDecimal(objectType, &t)) return Fail(2107);
    // Results are handed out after the last check that can fail, so Finish never has a name to
    // free.
    if (name) {
        *name = static_cast<char *>(malloc(objectName.size() + 1));
        memcpy(*name, objectName.c_str(), objectName.size() + 1);
    }
    if (type) *type = t;
    if (version) *version = v;
    return 0;
}

// Common end of both open calls: on success the handle goes to the caller, on failure the file is
// closed and both out pointers are null.
int Finish(SDFile *file, int code, char **name, SDFile **handle) {
    if (code == 0) {
        *handle = file;
        return 0;
    }
    if (name) *name = nullptr;
    *handle = nullptr;
    SDClose(file);
    return code;
}

} // namespace
} // namespace sd

using namespace sd;

// Both encodings use 4 bytes: binary has the high byte first, text has 6 bits per character with
// the lowest first. "1000" is 1 and "0100" is 64.
int SDDecodeNumber(const unsigned char *b, int textEncoding, int32_t *value) {
    if (!textEncoding) {
        uint32_t v = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
        *value = static_cast<int32_t>(v);
        return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (b[i] < '0' || b[i] > 'o') return Fail(2124);
        v |= uint32_t(b[i] - '0') << (6 * i);
    }
    // 24 bits, sign-extended: "oooo" is -1.
    *value = static_cast<int32_t>(v << 8) >> 8;
    return 0;
}

int SDGetName(const unsigned char *record, int key, int textEncoding, char *name) {
    const unsigned char *slot = record + kNameSlot * key;
    // A name ends with a line feed in the text encoding and with a zero byte in the binary one.
    unsigned char end = textEncoding ? 10 : 0;
    for (int i = 0; i < kNameSlot; ++i) {
        if (slot[i] == end) {
            memcpy(name, slot, static_cast<size_t>(i));
            name[i] = '\0';
            return 0;
        }
    }
    return Fail(2204);
}

int SDOpen(const char *fileName, int access, char **name, int *type, SDFile **handle,
           int *version) {
    SDFile *file = new SDFile;
    file->fileName = fileName ? fileName : "";
    file->access = access;
    // A null name is treated as a file that does not exist.
    int error = fileName ? xMkOpenRead(fileName, &file->fd, &file->size) : ENOENT;
    if (error) {
        NoteFileError(2004, error, file->fileName);
        return Finish(file, 2004, name, handle);
    }
    return Finish(file, OpenHeader(file, name, type, version), name, handle);
}

int SDOpenMemory(const void *bytes, size_t size, int access, char **name, int *type,
                 SDFile **handle, int *version) {
    SDFile *file = new SDFile;
    file->memory = static_cast<const unsigned char *>(bytes);
    file->size = size;
    file->access = access;
    return Finish(file, OpenHeader(file, name, type, version), name, handle);
}

void SDClose(SDFile *handle) {
    if (!handle) return;
    // Streams point back to the file, so they go first; stream pointers held by callers are dead
    // afterwards.
    while (handle->streams) {
        SDStream *s = handle->streams;
        handle->streams = s->next;
        delete s;
    }
    if (handle->fd >= 0) xMkClose(handle->fd);
    delete handle;
}

int SDLastError() { return gLastError; }
int SDLastErrno() { return gLastErrno; }
// The pointer holds until the next file error replaces the string.
const char *SDLastFileName() { return gLastFileName.c_str(); }
