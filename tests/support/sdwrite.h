// A writer of diagram storage files for the tests, and a reader of their
// object trees through the library, so that files can be made, read back
// and compared.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "msc/storage/sdfile.h"

struct SDTestObject {
    int kind = 0;
    int32_t id = 0;
    int value1 = 0, value2 = 0;
    std::vector<std::pair<int, std::string>> items;   // (tag, data)
    std::vector<SDTestObject> children;
};

struct SDTestComponent {
    std::string name;
    int type;              // kSDAttribute or a stream type
    std::string bytes;     // attribute text or stream bytes
    bool raw = false;      // bytes are the record data as it stands
};

struct SDTestFile {
    bool text = false;
    int version = 14;
    int mode = 2;
    std::vector<SDTestComponent> components;
};

// The four bytes of a number.
std::string SDTestNumber(int32_t value, bool text);
// Stream bytes in the text encoding's groups, a line break after every 16
// characters.
std::string SDTestGroups(const std::string &bytes);
// The object syntax of a list of objects, ended by "}".
std::string SDTestStreamBytes(const std::vector<SDTestObject> &objects);
// The whole file: header, components in order, then the index records.
std::string SDTestWrite(const SDTestFile &file);
// A readable dump of objects.
std::string SDTestDump(const std::vector<SDTestObject> &objects);
// Objects up to the stream's end, read with the library; the code of the
// first failure.
int SDTestReadObjects(SDStream *stream, std::vector<SDTestObject> *objects);
// A random tree from a seed, with items long enough to span records and
// data holding bytes 0A and FF.
std::vector<SDTestObject> SDTestRandomObjects(unsigned seed);
