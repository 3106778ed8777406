// Diagram storage files: open any bytes from memory, then read every stream
// the diagram readers ask for, once walking each object and its items and
// once skipping. Nothing may crash, hang or keep memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "msc/storage/sdfile.h"

namespace sdfuzz {

const char *const kStreams[] = {"S", "!%()HeadingText", "!%&()LinkEndpoints", "Page1"};

// Codes from SDNextObject steer the walk: 0 opens an object, 1 closes one. With one object inside
// another the depth goes 1, 2, 1, 0, and the next 1 ends the walk.
void Walk(SDStream *s) {
    long depth = 0;
    char *data = nullptr;
    for (;;) {
        int code = SDNextObject(s);
        if (code == 1 && depth-- > 0) continue;
        if (code) break;
        int kind, v1, v2, tag;
        int32_t id;
        uint32_t length;
        if (SDReadObjectHeader(s, &kind, &id, &v1, &v2) || SDBeginItems(s)) break;
        while ((code = SDNextItem(s)) == 0)
            if (SDReadItemData(s, &tag, &data, &length)) break;
        // A failed SDReadItemData leaves code at 0 and a failed SDNextItem leaves it at another
        // value; just 1 means that the items ran out.
        if (code != 1) break;
        ++depth;
    }
    free(data);
}

void Skip(SDStream *s) {
    int kind, v1, v2;
    int32_t id;
    SDItem *items = nullptr;
    if (SDBeginItems(s) == 0) SDSkipItems(s);
    while (SDNextObject(s) == 0) {
        if (SDReadObjectHeader(s, &kind, &id, &v1, &v2)) break;
        if (SDBeginItems(s) || SDReadItems(s, &items, 1)) break;
        SDFreeItems(items, 1);
        // Cleared so that the release after the loop, which also covers a failed SDReadItems, does
        // not free these items twice.
        items = nullptr;
        if (SDSkipItems(s)) break;
    }
    SDFreeItems(items, 1);
}

} // namespace sdfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace sdfuzz;
    char *name = nullptr;
    int type, version;
    SDFile *file = nullptr;
    if (SDOpenMemory(data, size, kSDReadMode, &name, &type, &file, &version) == 0) {
        for (const char *stream : kStreams) {
            for (int streamType : {int(kSDStream), 10}) {
                SDStream *s;
                if (SDOpenStream(file, streamType, stream, &s)) continue;
                Walk(s);
                // Each pass must start from the beginning again, since the one before leaves the
                // stream where it stopped.
                SDStartRead(s);
                Skip(s);
                SDStartRead(s);
                if (SDNextObject(s) == 0) {
                    int kind, v1, v2;
                    int32_t id;
                    if (SDReadObjectHeader(s, &kind, &id, &v1, &v2) == 0) SDSkipObject(s);
                }
                SDCloseStream(file, s);
            }
        }
    }
    // Reached after a failed open too, with whatever name and file then hold.
    free(name);
    SDClose(file);
    return 0;
}
