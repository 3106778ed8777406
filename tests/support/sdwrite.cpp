/*
 * Lays out a diagram storage file byte by byte in memory and reads object trees back through the
 * library. SDTestStreamBytes turns a tree into stream syntax, which goes into a component's bytes;
 * SDTestWrite puts the components into records, adds the index records and sets the header in
 * front. SDTestReadObjects is the way back, and SDTestDump gives a text by which two trees can be
 * compared. Numbers within a stream have their low byte first, while the binary numbers of records
 * and header have their high byte first.
 */
#include "tests/support/sdwrite.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// Keeps just the low bytes of the value, so 0x1234 in two bytes gives 34 12 and anything above
// 65535 loses its upper part there.
void Little(std::string &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes each object as "[", header, "(", items, ")", children, "]". The children come after the
// items are closed, the order in which SDTestReadObjects expects them.
void Objects(std::string &out, const std::vector<SDTestObject> &objects) {
    for (const SDTestObject &o : objects) {
        out += '[';
        Little(out, static_cast<uint32_t>(o.kind), 2);
        Little(out, static_cast<uint32_t>(o.id), 4);
        Little(out, static_cast<uint32_t>(o.value1), 2);
        Little(out, static_cast<uint32_t>(o.value2), 2);
        out += '(';
        for (auto &[tag, data] : o.items) {
            out += '!';
            // The length covers the two tag bytes as well: three bytes of data are written with
            // length 5.
            Little(out, static_cast<uint32_t>(data.size() + 2), 4);
            Little(out, static_cast<uint32_t>(tag), 2);
            out += data;
        }
        out += ')';
        Objects(out, o.children);
        out += ']';
    }
}

// A record: data, then the used count and next link.
std::string Record(const std::string &data, int used, int32_t next, bool text) {
    std::string r = data;
    // The fill shows which encoding the record has and is not counted in used, so a reader can
    // tell it from data.
    char fill = text ? '+' : '-';
    while (r.size() < 256) r += fill;
    // Two numbers of four bytes follow the 256 data bytes, which makes 264 for a record. Data
    // longer than 256 bytes would shift every record after it.
    return r + SDTestNumber(used, text) + SDTestNumber(next, text);
}

// A slot is 51 bytes with the end mark included, so a name may have at most 50 characters; a
// longer one would make the fill count wrap around.
std::string NameSlot(const std::string &name, bool text) {
    std::string slot = name + (text ? '\n' : '\0');
    return slot + std::string(51 - slot.size(), '\0');
}

void Dump(std::string &out, const std::vector<SDTestObject> &objects, int depth) {
    for (const SDTestObject &o : objects) {
        out += std::string(depth * 2, ' ') + "object " + std::to_string(o.kind) + " " +
               std::to_string(o.id) + " " + std::to_string(o.value1) + " " +
               std::to_string(o.value2) + "\n";
        for (auto &[tag, data] : o.items) {
            out += std::string(depth * 2 + 2, ' ') + "item " + std::to_string(tag) + ":";
            // The unsigned type makes byte FF print as 255 and not as a negative number.
            for (unsigned char c : data) out += " " + std::to_string(c);
            out += "\n";
        }
        Dump(out, o.children, depth + 1);
    }
}

} // namespace

// In binary four bytes, high byte first. In text four characters of six bits each, low bits first,
// counted from '0': 14 becomes ">000".
std::string SDTestNumber(int32_t value, bool text) {
    std::string out;
    if (!text) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
        return out;
    }
    // Four characters hold 24 bits, so -1 is cut to FFFFFF and written as "oooo".
    uint32_t v = static_cast<uint32_t>(value) & 0xFFFFFF;
    for (int i = 0; i < 4; ++i) out += static_cast<char>('0' + ((v >> (6 * i)) & 63));
    return out;
}

// Three bytes become four characters: the low six bits of each byte, then one character with their
// top two bits, the first byte's highest. FF 41 0A gives 'o', '1' and ':', then 3*16 + 1*4 + 0 =
// 52, which is 'd'.
std::string SDTestGroups(const std::string &bytes) {
    std::string out;
    int column = 0;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t n = std::min<size_t>(3, bytes.size() - i);
        int last = 0;
        for (size_t j = 0; j < n; ++j) {
            unsigned char b = static_cast<unsigned char>(bytes[i + j]);
            out += static_cast<char>('0' + (b & 63));
            last |= (b >> 6) << (2 * (n - 1 - j));
        }
        out += static_cast<char>('0' + last);
        column += static_cast<int>(n) + 1;
        // A short last group also ends its line, while a full one that leaves the line under 16
        // characters does not.
        if (n < 3 || column >= 16) {
            out += '\n';
            column = 0;
        }
    }
    return out;
}

std::string SDTestStreamBytes(const std::vector<SDTestObject> &objects) {
    std::string out;
    Objects(out, objects);
    return out + '}';
}

std::string SDTestWrite(const SDTestFile &file) {
    bool text = file.text;
    std::vector<std::string> records;
    struct Key {
        std::string name;
        int type;
        int32_t first;
    };
    std::vector<Key> keys;
    for (const SDTestComponent &c : file.components) {
        int32_t first = static_cast<int32_t>(records.size());
        keys.push_back({c.name, c.type, first});
        // An attribute is put into a single record without being split or grouped, so its text
        // must fit in 256 bytes.
        if (c.type == kSDAttribute) {
            records.push_back(Record(c.bytes, static_cast<int>(c.bytes.size()), -1, text));
            continue;
        }
        std::string data = text && !c.raw ? SDTestGroups(c.bytes) : c.bytes;
        // In text each stream record starts with a "+", which takes one of the 256 places and is
        // counted as used.
        size_t room = text ? 255 : 256;
        // An empty stream still gets one record, so that its key has something to point at. In
        // binary 600 bytes give three records, using 256, 256 and 88.
        size_t count = std::max<size_t>(1, (data.size() + room - 1) / room);
        for (size_t i = 0; i < count; ++i) {
            std::string part = data.substr(std::min(data.size(), i * room), room);
            // The record being made will get index records.size(), so the one after it is that
            // plus one; -1 ends the chain.
            int32_t next = i + 1 < count ? static_cast<int32_t>(records.size() + 1) : -1;
            std::string body = text ? "+" + part : part;
            records.push_back(Record(body, static_cast<int>(body.size()), next, text));
        }
    }
    // Only the keys are sorted, by type and then by name; the records keep the order of the
    // components, which first refers to.
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        return a.type != b.type ? a.type < b.type : a.name < b.name;
    });
    // Index records of up to four keys, each next one hung on the last link.
    int32_t root = keys.empty() ? -1 : static_cast<int32_t>(records.size());
    for (size_t k = 0; k < keys.size(); k += 4) {
        size_t n = std::min<size_t>(4, keys.size() - k);
        std::string names, types, firsts, children;
        for (size_t i = 0; i < 4; ++i) {
            bool has = i < n;
            names += has ? NameSlot(keys[k + i].name, text) : std::string(51, '\0');
            types += SDTestNumber(has ? keys[k + i].type : 0, text);
            firsts += SDTestNumber(has ? keys[k + i].first : -1, text);
        }
        for (size_t i = 0; i < 5; ++i) {
            // Only a full index record with keys still to come has a child, in its fifth link. Six
            // keys give a record of four that points to the next and a record of two with five
            // links of -1.
            bool more = i == n && k + 4 < keys.size();
            children += SDTestNumber(more ? static_cast<int32_t>(records.size() + 1) : -1, text);
        }
        // The parts fill the data exactly: 4*51 for names, 16 for types, 16 for first records and
        // 20 for links make 256.
        records.push_back(Record(names + types + firsts + children, static_cast<int>(n), -1, text));
    }
    std::string header(256, text ? '+' : '-');
    header[0] = text ? 'A' : 'B';
    header.replace(24, 4, "KRV2");
    header.replace(28, 4, SDTestNumber(file.version, text));
    header.replace(32, 4, SDTestNumber(file.mode, text));
    header.replace(36, 4, SDTestNumber(-1, text));
    // The index of the last record, or -1 if there are none. The header has no trailing numbers,
    // so record i starts at 256 + 264*i.
    header.replace(40, 4, SDTestNumber(static_cast<int32_t>(records.size()) - 1, text));
    header.replace(44, 4, SDTestNumber(root, text));
    std::string out = header;
    for (const std::string &r : records) out += r;
    return out;
}

std::string SDTestDump(const std::vector<SDTestObject> &objects) {
    std::string out;
    Dump(out, objects, 0);
    return out;
}

int SDTestReadObjects(SDStream *stream, std::vector<SDTestObject> *objects) {
    // An explicit stack of the objects being filled.
    std::vector<std::vector<SDTestObject> *> open{objects};
    for (;;) {
        int code = SDNextObject(stream);
        if (code == 1) {
            // Code 1 ends the current list of children, or the whole stream if it was the top
            // list.
            open.pop_back();
            if (open.empty()) return 0;
            continue;
        }
        if (code) return code;
        SDTestObject o;
        if ((code = SDReadObjectHeader(stream, &o.kind, &o.id, &o.value1, &o.value2))) return code;
        if ((code = SDBeginItems(stream))) return code;
        while ((code = SDNextItem(stream)) == 0) {
            int tag;
            char *data = nullptr;
            uint32_t length;
            code = SDReadItemData(stream, &tag, &data, &length);
            o.items.emplace_back(tag, std::string(data ? data : "", length));
            // The buffer is released before the code is checked, so a failed read does not leak
            // it.
            free(data);
            if (code) return code;
        }
        if (code != 1) return code;
        // Growing this list moves its objects, but no pointer into them is left on the stack: the
        // child lists of earlier siblings were popped before.
        open.back()->push_back(o);
        open.push_back(&open.back()->back().children);
    }
}

std::vector<SDTestObject> SDTestRandomObjects(unsigned seed) {
    std::mt19937 rng(seed);
    // A plain remainder is used because the standard fixes the output of mt19937 but not that of
    // its distributions, so a seed gives the same tree everywhere.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<SDTestObject> top;
    std::vector<std::vector<SDTestObject> *> places{&top};
    int count = 1 + pick(12);
    for (int i = 0; i < count; ++i) {
        SDTestObject o;
        o.kind = pick(65536);
        o.id = static_cast<int32_t>(rng());
        o.value1 = pick(65536);
        o.value2 = pick(65536);
        for (int items = pick(4); items > 0; --items) {
            // One item in three on average has 300 to 699 bytes, more than a record holds; the
            // others have 0 to 11.
            std::string data(static_cast<size_t>(pick(3) == 0 ? 300 + pick(400) : pick(12)), '\0');
            for (char &c : data) c = static_cast<char>(pick(256));
            // In an item of one byte both writes hit the same place and FF remains.
            if (!data.empty()) data[0] = '\n', data.back() = '\xFF';
            o.items.emplace_back(pick(65536), data);
        }
        auto *place = places[static_cast<size_t>(pick(static_cast<int>(places.size())))];
        place->push_back(o);
        // Pointers into vectors move when they grow: rebuild the places.
        places.clear();
        std::vector<std::vector<SDTestObject> *> todo{&top};
        while (!todo.empty()) {
            auto *v = todo.back();
            todo.pop_back();
            places.push_back(v);
            for (SDTestObject &c : *v) todo.push_back(&c.children);
        }
    }
    return top;
}
