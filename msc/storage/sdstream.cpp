// Streams of a storage file: bytes across chained records, the text
// encoding's groups, and the object syntax.
#include <cstdlib>
#include <cstring>

#include "msc/storage/sdinternal.h"

using namespace sd;

namespace {

// Makes the record current. In the text encoding the first byte of each record is not data and is
// passed over.
int Load(SDStream *s, int32_t record) {
    if (int code = ReadRecord(s->file, record, s->buffer, &s->used, &s->nextRecord)) return code;
    s->current = record;
    s->position = s->file->text ? 1 : 0;
    return 0;
}

// Goes back to the first record and drops decoded bytes left from an earlier read, which would
// otherwise come out first.
int Start(SDStream *s) {
    s->started = true;
    s->end = false;
    // The first record counts as entered, so RawByte can compare steps with the record count
    // directly.
    s->steps = 1;
    s->pendingCount = s->pendingPos = 0;
    return Load(s, s->first);
}

// The next data byte of the record chain. A chain longer than the file has
// records loops, which is a bad pointer.
int RawByte(SDStream *s, int *byte) {
    if (!s->started)
        if (int code = Start(s)) return code;
    for (;;) {
        // The end is sticky: each further read gives 2112 until the stream is started again.
        if (s->end) return Fail(2112);
        if (s->position < s->used) {
            *byte = s->buffer[s->position++];
            return 0;
        }
        // The loop goes round again rather than returning, so records without data are passed
        // over.
        if (s->nextRecord == -1) {
            s->end = true;
            continue;
        }
        // In a file of 3 records, entering a fourth means that some record came twice.
        if (++s->steps > s->file->recordCount) return Fail(2203);
        if (int code = Load(s, s->nextRecord)) return code;
    }
}

// A text group: 2 to 4 characters ended by a line break or the fourth; each
// gives 6 bits, and the last one's bits complete the bytes before it.
int DecodeGroup(SDStream *s) {
    int v[4];
    int k = 0;
    while (k < 4) {
        int c;
        int code = RawByte(s, &c);
        // The end of the data may close a group just as a line break does. With no character read
        // yet it is the real end and is passed on.
        if (code == 2112 && k > 0) break;
        if (code) return code;
        if (c == '\n') {
            // Line breaks between groups are skipped, so a full group of 4 may be followed by one.
            if (k == 0) continue;
            break;
        }
        if (c < '0' || c > 'o') return Fail(2124);
        v[k++] = c - '0';
    }
    // A single character has no partner to supply its upper two bits.
    if (k < 2) return Fail(2124);
    // "11" and a line break give v = {1, 1}: low bits 1, upper bits 1 << 6, so the byte 65. With
    // four characters the last one serves three bytes, its highest pair going to the first.
    int last = v[k - 1];
    for (int j = 0; j < k - 1; ++j)
        s->pending[j] = static_cast<unsigned char>(v[j] | (((last >> (2 * (k - 2 - j))) & 3) << 6));
    s->pendingCount = k - 1;
    s->pendingPos = 0;
    return 0;
}

// Everything above this level sees plain bytes and need not know the encoding. A new group is
// decoded once the pending bytes are used up.
int NextByte(SDStream *s, int *byte) {
    if (!s->file->text) return RawByte(s, byte);
    if (s->pendingPos == s->pendingCount)
        if (int code = DecodeGroup(s)) return code;
    *byte = s->pending[s->pendingPos++];
    return 0;
}

// Numbers inside a stream have their low byte first, unlike the binary numbers of the record
// structure: 0x34, 0x12 is 0x1234.
int ReadLittle(SDStream *s, int bytes, uint32_t *value) {
    *value = 0;
    for (int i = 0; i < bytes; ++i) {
        int b;
        if (int code = NextByte(s, &b)) return code;
        *value |= uint32_t(b) << (8 * i);
    }
    return 0;
}

// The code of a structure character in each of the three reading states.
struct Expect {
    // Per character: 0 to go on, 1 for the end of the list being read, otherwise the error that
    // names what was found.
    int open, close, item, object, endObject, endAll;
};
constexpr Expect kBegin = {0, 3112, 3113, 3114, 3115, 3110};
// Both ']' and '}' end a list of objects, while ')' ends a list of items.
constexpr Expect kObject = {3111, 3112, 3113, 0, 1, 1};
constexpr Expect kItem = {3111, 1, 0, 3114, 3115, 3110};

int ReadStructure(SDStream *s, const Expect &e) {
    int b;
    if (int code = NextByte(s, &b)) return code;
    int code;
    switch (b) {
    case '(': code = e.open; break;
    case ')': code = e.close; break;
    case '!': code = e.item; break;
    case '[': code = e.object; break;
    case ']': code = e.endObject; break;
    case '}': code = e.endAll; break;
    default: code = 3002;
    }
    // 1 is a normal end and must not be recorded as the last error.
    return code > 1 ? Fail(code) : code;
}

// Reads what stands before an item's data. The stored length includes the 2-byte tag, so 12 means
// 10 data bytes.
int ItemLength(SDStream *s, int *tag, uint32_t *length) {
    uint32_t total, t;
    if (int code = ReadLittle(s, 4, &total)) return code;
    // Below 2 the subtraction would wrap round to a huge unsigned length.
    if (total < 2) return Fail(3002);
    if (int code = ReadLittle(s, 2, &t)) return code;
    *tag = static_cast<int>(t);
    *length = total - 2;
    return 0;
}

int SkipItemData(SDStream *s) {
    int tag;
    uint32_t length;
    if (int code = ItemLength(s, &tag, &length)) return code;
    // Goes byte by byte, as the data may cross records and text groups. A length beyond the data
    // ends with 2112.
    for (uint32_t i = 0; i < length; ++i) {
        int b;
        if (int code = NextByte(s, &b)) return code;
    }
    return 0;
}

} // namespace

int SDOpenStream(SDFile *handle, int type, const char *name, SDStream **stream) {
    *stream = nullptr;
    int32_t first;
    // Only the index is searched here; the first record is loaded by SDStartRead or by the first
    // read.
    if (int code = FindComponent(handle, type, name, &first)) return code;
    SDStream *s = new SDStream;
    s->file = handle;
    s->state = kSDReadMode;
    s->first = s->current = first;
    // Linked into the file's list so that SDClose can free streams left open.
    s->next = handle->streams;
    handle->streams = s;
    *stream = s;
    return 0;
}

int SDCloseStream(SDFile *handle, SDStream *stream) {
    // Compares pointers only: a stream that is not in this file's list gives 2109 and is left
    // alone.
    for (SDStream **p = &handle->streams; *p; p = &(*p)->next) {
        if (*p == stream) {
            *p = stream->next;
            delete stream;
            return 0;
        }
    }
    return Fail(2109);
}

int SDStartRead(SDStream *stream) { return Start(stream); }

int SDBeginItems(SDStream *stream) { return ReadStructure(stream, kBegin); }
int SDNextObject(SDStream *stream) { return ReadStructure(stream, kObject); }
int SDNextItem(SDStream *stream) { return ReadStructure(stream, kItem); }

// Ten bytes: kind 2, id 4, and two values of 2 each. They come right after the '[' that
// SDNextObject took, and the results are set only when all were read.
int SDReadObjectHeader(SDStream *s, int *kind, int32_t *id, int *value1, int *value2) {
    uint32_t k, i, v1, v2;
    if (int code = ReadLittle(s, 2, &k)) return code;
    if (int code = ReadLittle(s, 4, &i)) return code;
    if (int code = ReadLittle(s, 2, &v1)) return code;
    if (int code = ReadLittle(s, 2, &v2)) return code;
    *kind = static_cast<int>(k);
    *id = static_cast<int32_t>(i);
    *value1 = static_cast<int>(v1);
    *value2 = static_cast<int>(v2);
    return 0;
}

// The buffer grows as bytes arrive, never past what the file holds, so a
// length from the file cannot make a large allocation by itself.
int SDReadItemData(SDStream *s, int *tag, char **data, uint32_t *length) {
    if (!data) return Fail(3003);
    *length = 0;
    uint32_t need;
    if (int code = ItemLength(s, tag, &need)) return code;
    // An empty item leaves *data as it was, possibly null, so callers must go by the length.
    if (need == 0) return 0;
    uint64_t bound = uint64_t(s->file->recordCount) * kAreaSize;
    uint64_t capacity = 0;
    for (uint32_t have = 0; have < need; ++have) {
        if (have == capacity) {
            // For 1000 bytes the sizes are 256, 512 and 1000, with one more byte for the NUL.
            capacity = capacity ? capacity * 2 : 256;
            if (capacity > need) capacity = need;
            // Stops at what all records together can hold, but leaves room for the byte about to
            // be stored.
            if (capacity > bound) capacity = bound > have ? bound : have + 1;
            char *grown = static_cast<char *>(realloc(*data, capacity + 1));
            // The old block is still valid and still belongs to the caller.
            if (!grown) return Fail(3003);
            *data = grown;
        }
        int b;
        // On a failure *data and *length describe the bytes read so far.
        if (int code = NextByte(s, &b)) return code;
        (*data)[have] = static_cast<char>(b);
        (*data)[have + 1] = '\0';
        *length = have + 1;
    }
    return 0;
}

int SDReadItems(SDStream *s, SDItem **items, int count) {
    *items = count > 0 ? static_cast<SDItem *>(calloc(static_cast<size_t>(count), sizeof(SDItem)))
                       : nullptr;
    // calloc leaves each data pointer null, so realloc can start from it and SDFreeItems can take
    // a half-filled array.
    if (count > 0 && !*items) return Fail(3003);
    for (int i = 0; i < count; ++i) {
        int code = SDNextItem(s);
        // Fewer items than asked for is an error here. The ')' after the last item is not
        // consumed; SDSkipItems can take it.
        if (code == 1) return Fail(3112);
        if (code) return code;
        int tag;
        if ((code = SDReadItemData(s, &tag, &(*items)[i].data, &(*items)[i].length))) return code;
    }
    return 0;
}

// Needs the same count as SDReadItems, after a failure too; items never reached hold null, which
// free accepts.
void SDFreeItems(SDItem *items, int count) {
    if (!items) return;
    for (int i = 0; i < count; ++i) free(items[i].data);
    free(items);
}

int SDSkipItems(SDStream *s) {
    for (;;) {
        int code = SDNextItem(s);
        // The ')' has been consumed, so the objects follow.
        if (code == 1) return 0;
        if (code) return code;
        if ((code = SkipItemData(s))) return code;
    }
}

// Iterative, so that deep nesting in a file costs no stack.
int SDSkipObject(SDStream *s) {
    // Expects the object's header to have been read, so the next character is the '(' of its
    // items.
    if (int code = SDBeginItems(s)) return code;
    if (int code = SDSkipItems(s)) return code;
    // Depth counts the objects still open. For "()[...()]]" it goes from 1 to 2 at the '[' and
    // back through 1 to 0 at the two ']'.
    for (long depth = 1;;) {
        int code = SDNextObject(s);
        if (code == 1) {
            if (--depth == 0) return 0;
            continue;
        }
        if (code) return code;
        int kind, v1, v2;
        int32_t id;
        // The values are not used, but the header's bytes must be consumed to reach the '(' behind
        // them.
        if ((code = SDReadObjectHeader(s, &kind, &id, &v1, &v2))) return code;
        if ((code = SDBeginItems(s))) return code;
        if ((code = SDSkipItems(s))) return code;
        ++depth;
    }
}
