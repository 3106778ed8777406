// The handles and the record source shared by the storage reader's files.
#pragma once
#include <cstdint>
#include <string>

#include "msc/storage/sdfile.h"

namespace sd {

constexpr int kHeaderSize = 48;
constexpr int kAreaSize = 256;
constexpr int kRecordSize = 264;
constexpr int kNameSlot = 51;

// Records the code as the last error when it is nonzero.
int Fail(int code);
void NoteFileError(int code, int systemError, const std::string &fileName);

} // namespace sd

struct SDFile {
    int fd = -1;                          // -1 when reading from memory
    const unsigned char *memory = nullptr;
    uint64_t size = 0;
    int text = 0;                         // 1 for the text encoding
    int mode = 0;                         // index comparison mode
    int access = 0;
    int32_t recordCount = 0;              // whole records in the file
    int32_t root = -1;                    // index root record
    std::string fileName;
    SDStream *streams = nullptr;          // open streams, linked
};

struct SDStream {
    SDStream *next = nullptr;
    SDFile *file = nullptr;
    int state = 0;                        // kSDReadMode once made
    int32_t first = -1, current = -1;
    int32_t nextRecord = -1;
    int position = 0, used = 0;
    int32_t steps = 0;                    // records entered since the start
    bool started = false;
    bool end = false;
    unsigned char pending[3] = {};        // decoded bytes of a text group
    int pendingCount = 0, pendingPos = 0;
    unsigned char buffer[sd::kRecordSize] = {};
};

namespace sd {
// Reads record n into buffer with its used count and next link.
int ReadRecord(SDFile *file, int32_t n, unsigned char *buffer, int *used, int32_t *next);
// The first record of the component (type, name) through the name index.
int FindComponent(SDFile *file, int type, const char *name, int32_t *first);
} // namespace sd
