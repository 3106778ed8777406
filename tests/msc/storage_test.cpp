/*
 * Exercises a reader for diagram files that hold named attributes and streams, in a binary and a
 * text encoding. Support code builds the file bytes in memory, and the tests then open the file,
 * open a stream in it and walk its objects and items in nesting order: next object, header, begin
 * items, next item, item data. The walking calls return 0 when they enter an element, 1 when the
 * enclosing list ends and a larger code on failure. Later tests patch or cut the bytes of a good
 * file at known record offsets and check which code comes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "msc/storage/sdfile.h"
#include "tests/support/sdwrite.h"

namespace {

// One object, byte by byte: 5B "[" opens it, then ten header bytes give kind 39 (27 00), id 7 (07
// 00 00 00), 14 and 0, low byte first. 28 "(" starts the items and 21 "!" one item of length 4,
// which counts the two tag bytes (05 00) as well as "AB". 29, 5D and 7D are ")", "]" and "}",
// closing the items, the object and the stream.
const unsigned char kStream[] = {0x5B, 0x27, 0x00, 0x07, 0x00, 0x00, 0x00, 0x0E,
                                 0x00, 0x00, 0x00, 0x28, 0x21, 0x04, 0x00, 0x00,
                                 0x00, 0x05, 0x00, 0x41, 0x42, 0x29, 0x5D, 0x7D};
// The size is passed because the data holds zero bytes, at which a plain C string would end.
const std::string kStreamBytes(reinterpret_cast<const char *>(kStream), sizeof kStream);

// The order of the components fixes the record numbers that the patching tests use: the two
// attributes take records 0 and 1, and the stream starts at record 2. With raw set, the tests pass
// stream characters that are already in text encoding.
SDTestFile Diagram(bool text, const std::string &stream, bool raw = false) {
    SDTestFile f;
    f.text = text;
    f.components = {{"ObjectName", kSDAttribute, "Top"},
                    {"ObjectType", kSDAttribute, "39"},
                    {"S", kSDStream, stream, raw}};
    return f;
}

// Keeps an open file and its stream "S" for the length of a test. The destructor body runs before
// the members are destroyed, so the file is closed while bytes still exists. Do not copy an
// Opened, since both copies would close the same file.
struct Opened {
    std::string bytes;
    SDFile *file = nullptr;
    SDStream *stream = nullptr;
    int code = 0;
    // Stops at the first failing step and leaves its code in code, so stream is usable only when
    // code is 0.
    explicit Opened(const std::string &b) : bytes(b) {
        char *name = nullptr;
        int type, version;
        code = SDOpenMemory(bytes.data(), bytes.size(), kSDReadMode, &name, &type, &file, &version);
        free(name);
        if (code == 0) code = SDOpenStream(file, kSDStream, "S", &stream);
        if (code == 0) code = SDStartRead(stream);
    }
    // Also runs after a failed open, when file is null, and no separate close of the stream is
    // needed.
    ~Opened() { SDClose(file); }
};

// Folds error code and value into one result so that a table row can expect either, as with 2124
// for "p000".
int32_t Number(const char *text) {
    int32_t v = 0;
    int code = SDDecodeNumber(reinterpret_cast<const unsigned char *>(text), 1, &v);
    return code ? code : v;
}

// Text numbers are four base-64 digits, lowest first, where a digit is the character minus "0" and
// runs from "0" (0) to "o" (63). So "8400" is 8 + 4 * 64 = 264. "oooo" sets all 24 bits and must
// be sign-extended to -1, while "p" lies just past the last digit and is refused.
TEST(Storage, Numbers) {
    struct {
        const char *text;
        int32_t value;
    } cases[] = {{"1000", 1}, {"oooo", -1}, {"o000", 63}, {"0100", 64}, {"8400", 264}, {"p000", 2124}};
    for (auto &c : cases) EXPECT_EQ(Number(c.text), c.value) << c.text;
    // The binary form is four bytes with the high byte first: 1 * 256 + 8 = 264. Item lengths
    // inside a stream use the opposite byte order.
    const unsigned char binary[] = {0, 0, 1, 8};
    int32_t v;
    EXPECT_EQ(SDDecodeNumber(binary, 0, &v), 0);
    EXPECT_EQ(v, 264);
}

TEST(Storage, TextGroups) {
    // Three bytes become four characters: the low six bits of each byte, then one character with
    // the three top bit pairs, first byte highest. 5B 27 00 gives 27, 39 and 0, that is "K", "W"
    // and "0", and the pairs 01 00 00 make 16, which is "@".
    std::string groups = SDTestGroups(kStreamBytes);
    // Line breaks are dropped so that the expected text does not depend on where the lines are
    // wrapped.
    groups.erase(std::remove(groups.begin(), groups.end(), '\n'), groups.end());
    EXPECT_EQ(groups, "KW0@70000>0000X0Q400005001" "25YMm5");
}

// The same sequence of calls has to give the same results in both encodings, so code above the
// reader need not know which one a file uses.
TEST(Storage, BothEncodingsWalkAlike) {
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        Opened o(SDTestWrite(Diagram(text, kStreamBytes)));
        ASSERT_EQ(o.code, 0);
        EXPECT_EQ(SDNextObject(o.stream), 0);
        int kind, v1, v2, tag;
        int32_t id;
        EXPECT_EQ(SDReadObjectHeader(o.stream, &kind, &id, &v1, &v2), 0);
        EXPECT_EQ(kind, 39);
        EXPECT_EQ(id, 7);
        EXPECT_EQ(v1, 14);
        EXPECT_EQ(v2, 0);
        EXPECT_EQ(SDBeginItems(o.stream), 0);
        EXPECT_EQ(SDNextItem(o.stream), 0);
        char *data = nullptr;
        uint32_t length;
        EXPECT_EQ(SDReadItemData(o.stream, &tag, &data, &length), 0);
        EXPECT_EQ(tag, 5);
        EXPECT_EQ(std::string(data, length), "AB");
        // Item data belongs to the caller, who releases it with free.
        free(data);
        // The three results of 1 stand for ")", "]" and "}" in turn. The next call finds no more
        // data and fails with 2112, which SDLastError must then report too.
        EXPECT_EQ(SDNextItem(o.stream), 1);
        EXPECT_EQ(SDNextObject(o.stream), 1);
        EXPECT_EQ(SDNextObject(o.stream), 1);
        EXPECT_EQ(SDNextObject(o.stream), 2112);
        EXPECT_EQ(SDLastError(), 2112);
    }
}

TEST(Storage, OpenGivesNameTypeAndVersion) {
    std::string bytes = SDTestWrite(Diagram(true, kStreamBytes));
    char *name = nullptr;
    int type = 0, version = 0;
    SDFile *file;
    ASSERT_EQ(SDOpenMemory(bytes.data(), bytes.size(), kSDReadMode, &name, &type, &file, &version), 0);
    EXPECT_STREQ(name, "Top");
    EXPECT_EQ(type, 39);
    EXPECT_EQ(version, 14);
    free(name);
    SDStream *s;
    // An unknown name gives 2106, a component of another type 2108, and a name of 51 characters
    // 2102. A name slot in the index is 51 bytes with its terminator, so 50 characters is the
    // longest name.
    EXPECT_EQ(SDOpenStream(file, kSDStream, "T", &s), 2106);
    EXPECT_EQ(SDOpenStream(file, kSDStream, "ObjectName", &s), 2108);
    EXPECT_EQ(SDOpenStream(file, kSDStream, std::string(51, 'n').c_str(), &s), 2102);
    ASSERT_EQ(SDOpenStream(file, kSDStream, "S", &s), 0);
    SDStream *other;
    // The same component may be open twice. Closing one stream must leave the other alone, and
    // closing the same one again is reported as 2109.
    ASSERT_EQ(SDOpenStream(file, kSDStream, "S", &other), 0);
    EXPECT_EQ(SDCloseStream(file, s), 0);
    EXPECT_EQ(SDCloseStream(file, s), 2109);
    SDClose(file);   // frees the stream still open
}

TEST(Storage, OpenFromDisk) {
    // mkdtemp writes the final name into this array, so it has to be writable and not a pointer to
    // a literal.
    char dir[] = "/tmp/sdtestXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/d.mrh";
    std::string bytes = SDTestWrite(Diagram(false, kStreamBytes));
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    char *name = nullptr;
    int type, version;
    SDFile *file;
    ASSERT_EQ(SDOpen(path.c_str(), kSDReadMode, &name, &type, &file, &version), 0);
    SDStream *s;
    ASSERT_EQ(SDOpenStream(file, kSDStream, "S", &s), 0);
    int kind, v1, v2;
    int32_t id;
    EXPECT_EQ(SDNextObject(s), 0);
    EXPECT_EQ(SDReadObjectHeader(s, &kind, &id, &v1, &v2), 0);
    // Skipping straight after the header has to pass over the items and the closing "]", so that
    // the next call meets "}" and returns 1.
    EXPECT_EQ(SDSkipObject(s), 0);
    EXPECT_EQ(SDNextObject(s), 1);
    SDClose(file);
    free(name);
    // At this point file still holds the pointer closed above, so the null check shows that a
    // failed open overwrites it. The errno value and the file name of the failure can be queried
    // afterwards.
    EXPECT_EQ(SDOpen((path + "x").c_str(), kSDReadMode, &name, &type, &file, &version), 2004);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(SDLastErrno(), ENOENT);
    EXPECT_EQ(SDLastFileName(), path + "x");
    unlink(path.c_str());
    rmdir(dir);
}

TEST(Storage, ShortItemAndTextDetails) {
    // The item length is 2, just enough for the tag 9, so no data bytes follow. The explicit sizes
    // keep the zero bytes in the string.
    std::string item = "[" + std::string(10, '\0') + "(!" + std::string("\x02\0\0\0\x09\0", 6) + ")]}";
    Opened o(SDTestWrite(Diagram(true, item)));
    ASSERT_EQ(o.code, 0);
    int kind, v1, v2, tag;
    int32_t id;
    SDNextObject(o.stream);
    SDReadObjectHeader(o.stream, &kind, &id, &v1, &v2);
    SDBeginItems(o.stream);
    EXPECT_EQ(SDNextItem(o.stream), 0);
    char *data = nullptr;
    // Starts at a value other than 0 so that the check below proves the reader stored a length.
    uint32_t length = 7;
    EXPECT_EQ(SDReadItemData(o.stream, &tag, &data, &length), 0);
    EXPECT_EQ(tag, 9);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(SDReadItemData(o.stream, &tag, nullptr, &length), 3003);

    // "m" is 61, the low six bits, and "1" supplies the top bits: 61 + 64 = 125 = 7D. With a
    // newline in place of the second character the group is incomplete and gives 2124.
    Opened m1(SDTestWrite(Diagram(true, "m1", true)));
    EXPECT_EQ(SDNextObject(m1.stream), 1);   // the byte 7D is "}"
    Opened m(SDTestWrite(Diagram(true, "m\n", true)));
    EXPECT_EQ(SDNextObject(m.stream), 2124);
}

// The error code tells which character was found, not which one was expected: "(" gives 3111
// wherever it does not belong, "]" gives 3115, and a character without a meaning gives 3002. "}"
// ends an object list just as "]" does.
TEST(Storage, StructureCharacters) {
    struct {
        char c;
        int begin, object, item;
    } cases[] = {{'(', 0, 3111, 3111},    {')', 3112, 3112, 1},    {'!', 3113, 3113, 0},
                 {'[', 3114, 0, 3114},    {']', 3115, 1, 3115},    {'}', 3110, 1, 3110},
                 {'x', 3002, 3002, 3002}};
    for (auto &c : cases) {
        // Three copies, so that each of the three calls below has a character of its own to read.
        std::string one(3, c.c);
        Opened o(SDTestWrite(Diagram(false, one)));
        EXPECT_EQ(SDBeginItems(o.stream), c.begin) << c.c;
        EXPECT_EQ(SDNextObject(o.stream), c.object) << c.c;
        EXPECT_EQ(SDNextItem(o.stream), c.item) << c.c;
    }
}

TEST(Storage, ReadItemsInTurn) {
    SDTestObject o;
    o.items = {{1, "ab"}, {2, ""}, {3, "xyz"}};
    Opened f(SDTestWrite(Diagram(false, SDTestStreamBytes({o}))));
    int kind, v1, v2;
    int32_t id;
    SDNextObject(f.stream);
    SDReadObjectHeader(f.stream, &kind, &id, &v1, &v2);
    SDBeginItems(f.stream);
    SDItem *items;
    EXPECT_EQ(SDReadItems(f.stream, &items, 3), 0);
    EXPECT_EQ(std::string(items[0].data, items[0].length), "ab");
    EXPECT_EQ(items[1].length, 0u);
    EXPECT_EQ(std::string(items[2].data, items[2].length), "xyz");
    SDFreeItems(items, 3);
    // One more item is asked for than the list has, so ")" arrives where "!" is needed. The array
    // is released after this failure too, so SDReadItems must leave items in a state that
    // SDFreeItems can take.
    EXPECT_EQ(SDReadItems(f.stream, &items, 1), 3112);   // the list ends first
    SDFreeItems(items, 1);
}

TEST(Storage, RoundTrip) {
    for (bool text : {false, true}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::to_string(seed) + (text ? " text" : " binary"));
            std::vector<SDTestObject> tree = SDTestRandomObjects(seed);
            std::string first = SDTestWrite(Diagram(text, SDTestStreamBytes(tree)));
            Opened o(first);
            ASSERT_EQ(o.code, 0);
            std::vector<SDTestObject> back;
            ASSERT_EQ(SDTestReadObjects(o.stream, &back), 0);
            // The trees are compared as dumps, which makes a difference readable in the failure
            // message.
            EXPECT_EQ(SDTestDump(back), SDTestDump(tree));
            // Writing the tree that was read must reproduce the file byte for byte. Comparing the
            // bool keeps whole files out of the failure message.
            EXPECT_EQ(SDTestWrite(Diagram(text, SDTestStreamBytes(back))) == first, true);
        }
    }
}

TEST(Storage, ManyComponentsInTheIndex) {
    SDTestFile f = Diagram(true, kStreamBytes);
    // Makes 33 components. A record of 264 bytes has room for at most five names of 51 bytes, so
    // the index must spread over several records and the lookup of "C29" has to descend through
    // them.
    for (int i = 0; i < 30; ++i) f.components.push_back({"C" + std::to_string(i), kSDStream, "}"});
    std::string bytes = SDTestWrite(f);
    char *name;
    int type, version;
    SDFile *file;
    ASSERT_EQ(SDOpenMemory(bytes.data(), bytes.size(), kSDReadMode, &name, &type, &file, &version), 0);
    free(name);
    SDStream *s;
    ASSERT_EQ(SDOpenStream(file, kSDStream, "C29", &s), 0);
    EXPECT_EQ(SDNextObject(s), 1);
    SDClose(file);
}

TEST(Storage, ErrorTexts) {
    char buffer[200];
    struct {
        int code;
        const char *text;
    } cases[] = {{2123, "No SDL object"},
                 {3110, "End of information found when reading "},
                 {1010, "Tool is in unconnected mode in switchboard"},
                 {1068, "RPC Server does not exist"},
                 {9999, "No explanation available for error code 9999"}};
    for (auto &c : cases) {
        SDErrorText(buffer, c.code, sizeof buffer);
        EXPECT_STREQ(buffer, c.text);
    }
    // Ten bytes hold nine characters and the terminator, so a long text is cut but still ends
    // properly.
    char small[10];
    SDErrorText(small, 2123, sizeof small);
    EXPECT_STREQ(small, "No SDL ob");
    EXPECT_STREQ(SDErrnoText(2), "No such file or directory");
    EXPECT_STREQ(SDErrnoText(100000), "unknown error");
}

// Patching a written file.
void PutNumber(std::string &bytes, size_t offset, int32_t value, bool text) {
    // Both encodings store a number in four bytes, so a patch neither moves later data nor changes
    // the file size.
    bytes.replace(offset, 4, SDTestNumber(value, text));
}
// A header of 256 bytes is followed by records of 264. In a stream record the data comes first,
// the count of used bytes is at 256 and the number of the next record at 260. Record 2 thus starts
// at 784.
size_t RecordAt(int n) { return 256 + 264 * static_cast<size_t>(n); }

// Gives only the result of opening. File starts as null, so the close below gets a defined value
// even when the open fails.
int OpenCode(const std::string &bytes) {
    char *name = nullptr;
    int type, version;
    SDFile *file = nullptr;
    int code = SDOpenMemory(bytes.data(), bytes.size(), kSDReadMode, &name, &type, &file, &version);
    free(name);
    SDClose(file);
    return code;
}

// Reads the whole stream as skipped objects: the first failing code.
int WalkCode(const std::string &bytes) {
    // Nested objects are consumed by SDSkipObject, so a 1 from SDNextObject here means that the
    // outermost list has ended.
    Opened o(bytes);
    if (o.code) return o.code;
    for (;;) {
        int code = SDNextObject(o.stream);
        if (code == 1) return 0;
        if (code) return code;
        int kind, v1, v2;
        int32_t id;
        if ((code = SDReadObjectHeader(o.stream, &kind, &id, &v1, &v2))) return code;
        if ((code = SDSkipObject(o.stream))) return code;
    }
}

TEST(Storage, CorruptFiles) {
    SDTestObject big;
    // 600 bytes do not fit in one record, so the stream becomes a chain whose links can be
    // patched.
    big.items = {{1, std::string(600, 'x')}};
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        // Records: 0 ObjectName, 1 ObjectType, 2.. the stream, then the index.
        const std::string good = SDTestWrite(Diagram(text, SDTestStreamBytes({big})));
        // Makes sure the unpatched file reads without error, so the codes below come from the
        // patches.
        ASSERT_EQ(WalkCode(good), 0);
        // An item that never ends, in a record that links to itself.
        std::string endless = "[" + std::string(10, '\0') + "(!" + std::string("\xF0\xFF\xFF\xFF\x01\0", 6) +
                              std::string(300, 'y');
        std::string b = SDTestWrite(Diagram(text, endless));
        // The item claims 0xFFFFFFF0 bytes, so the reader would circle through record 2 almost
        // without end if it did not notice that the chain is too long.
        PutNumber(b, RecordAt(2) + 260, 2, text);
        EXPECT_EQ(WalkCode(b), 2203) << "next link to itself";
        b = good;
        // A negative link gives 2201, apart from the 2203 of a link that is too large. The last
        // record of a chain has -1 here.
        PutNumber(b, RecordAt(2) + 260, -5, text);
        EXPECT_EQ(WalkCode(b), 2201);
        b = good;
        // 300 used bytes are more than the 256 a record has room for.
        PutNumber(b, RecordAt(2) + 256, 300, text);
        EXPECT_EQ(WalkCode(b), 2202);
        b = good;
        PutNumber(b, RecordAt(2) + 260, 100000, text);
        EXPECT_EQ(WalkCode(b), 2203) << "chain leaves the file";
        b = SDTestWrite(Diagram(text, "KRV1"));
        // Replaces four bytes in the header, after which the file is no longer recognized,
        // whatever its records contain.
        b.replace(24, 4, "KRV1");
        EXPECT_EQ(OpenCode(b), 2123);
        // The header keeps the number of the index's root record at offset 44, so 47 bytes end one
        // byte short of it.
        EXPECT_EQ(OpenCode(good.substr(0, 47)), 2123);
        // With three components the index fits in one record, which is the last in the file.
        int index = static_cast<int>((good.size() - 256) / 264) - 1;
        b = good;
        // Offset 236 of an index record holds its first child. Pointing it at the record itself
        // would make a search descend forever.
        PutNumber(b, RecordAt(index) + 236, index, text);
        EXPECT_EQ(OpenCode(b), 2204) << "child is the root";
        b = good;
        PutNumber(b, RecordAt(index) + 256, 7, text);
        EXPECT_EQ(OpenCode(b), 2204) << "key count 7";
        b = good;
        // Fills the whole first name slot, so reading it as a C string would run on into the next
        // slot.
        b.replace(RecordAt(index), 51, std::string(51, 'n'));
        EXPECT_EQ(OpenCode(b), 2204) << "name slot without terminator";
    }
}

TEST(Storage, CutFileInsideAChain) {
    SDTestObject big;
    big.items = {{1, std::string(600, 'x')}};
    SDTestFile f;
    f.components = {{"ObjectName", kSDAttribute, "Top"},
                    {"ObjectType", kSDAttribute, "39"},
                    {"S", kSDStream, SDTestStreamBytes({big})}};
    std::string bytes = SDTestWrite(f);
    // Move the index to record 2 (stream records follow at 3..5), so the
    // file can be cut inside the stream's last record.
    int index = static_cast<int>((bytes.size() - 256) / 264) - 1;
    std::string indexRecord = bytes.substr(RecordAt(index), 264);
    std::string streamRecords = bytes.substr(RecordAt(2), RecordAt(index) - RecordAt(2));
    std::string moved = bytes.substr(0, RecordAt(2)) + indexRecord + streamRecords;
    // The header must name the new place of the index root before anything can be looked up.
    PutNumber(moved, 44, 2, false);
    // The index's stream key points at its old first record: fix it and the links.
    PutNumber(moved, RecordAt(2) + 220 + 4 * 2, 3, false);
    int streamCount = static_cast<int>(streamRecords.size() / 264);
    for (int i = 0; i < streamCount; ++i)
        PutNumber(moved, RecordAt(3 + i) + 260, i + 1 < streamCount ? 4 + i : -1, false);
    // Shows that the rearranged file is still valid, so that the failure below is due to the cut
    // alone.
    ASSERT_EQ(WalkCode(moved), 0);
    // Removes the end of record 5 together with its count and link, while the header, the index
    // and the start of the chain stay whole.
    moved.resize(moved.size() - 100);
    EXPECT_EQ(WalkCode(moved), 2203);
}

TEST(Storage, HugeItemLengthInAShortStream) {
    // The length field claims 4 GB but only 400 bytes follow.
    std::string item = "[" + std::string(10, '\0') + "(!" + std::string("\xFF\xFF\xFF\xFF\x01\0", 6) +
                       std::string(400, 'y');
    Opened o(SDTestWrite(Diagram(false, item)));
    int kind, v1, v2, tag;
    int32_t id;
    SDNextObject(o.stream);
    SDReadObjectHeader(o.stream, &kind, &id, &v1, &v2);
    SDBeginItems(o.stream);
    SDNextItem(o.stream);
    char *data = nullptr;
    uint32_t length;
    EXPECT_EQ(SDReadItemData(o.stream, &tag, &data, &length), 2112);
    // The buffer has to grow with the data that really arrives. Allocating the claimed length at
    // once would exceed this bound. The caller frees the buffer after the error as well.
    EXPECT_LE(malloc_usable_size(data), 2048u);
    free(data);
    // A length of 1 cannot cover the two tag bytes. The stream ends right after it, so 3002
    // instead of 2112 shows that the length is checked before the tag is read.
    std::string one = "[" + std::string(10, '\0') + "(!" + std::string("\x01\0\0\0", 4);
    Opened p(SDTestWrite(Diagram(false, one)));
    SDNextObject(p.stream);
    SDReadObjectHeader(p.stream, &kind, &id, &v1, &v2);
    SDBeginItems(p.stream);
    SDNextItem(p.stream);
    EXPECT_EQ(SDReadItemData(p.stream, &tag, &data, &length), 3002);
}

TEST(Storage, DeepNestingSkipsWithoutRecursion) {
    std::string one = "[" + std::string(10, '\0') + "()";
    std::string deep;
    // Each level adds 13 bytes and opens an object inside the previous one without closing it. One
    // stack frame per level could exhaust the stack at this depth; the skip must instead run to
    // the end of the data and return 2112.
    for (int i = 0; i < 100000; ++i) deep += one;
    Opened o(SDTestWrite(Diagram(false, deep)));
    ASSERT_EQ(o.code, 0);
    int kind, v1, v2;
    int32_t id;
    EXPECT_EQ(SDNextObject(o.stream), 0);
    EXPECT_EQ(SDReadObjectHeader(o.stream, &kind, &id, &v1, &v2), 0);
    EXPECT_EQ(SDSkipObject(o.stream), 2112);
}

TEST(Storage, MissingAttributes) {
    SDTestFile f = Diagram(false, "}");
    // A missing or empty ObjectName gives 2107, whereas a missing ObjectType gives 2106, the code
    // for any unknown component. A type that is not wholly a number, like "3x", gives 2107 again.
    f.components.erase(f.components.begin());
    EXPECT_EQ(OpenCode(SDTestWrite(f)), 2107);
    f = Diagram(false, "}");
    f.components[0].bytes = "";
    EXPECT_EQ(OpenCode(SDTestWrite(f)), 2107);
    f = Diagram(false, "}");
    f.components.erase(f.components.begin() + 1);
    EXPECT_EQ(OpenCode(SDTestWrite(f)), 2106);
    f = Diagram(false, "}");
    f.components[1].bytes = "3x";
    EXPECT_EQ(OpenCode(SDTestWrite(f)), 2107);
}

} // namespace
