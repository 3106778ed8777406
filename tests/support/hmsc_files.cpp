/*
 * Composes diagram storage files in memory from nested objects and puts files into scratch
 * directories that vanish with their owner. HmscNumbers encodes the item data, the object helpers
 * build symbols and lines from it, and HmscFileBytes wraps a shape's pages in the surrounding
 * components before SDTestWrite turns everything into bytes. Tests can start from FlowShape and
 * change single fields to get variants.
 */
#include "tests/support/hmsc_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

ScratchDir::ScratchDir()
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char name[] = "/tmp/hmsctestXXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    path = name;
}

// Deletes the whole tree, so the object must outlive all use of the paths that file() returned.
ScratchDir::~ScratchDir() { std::filesystem::remove_all(path); }

std::string ScratchDir::file(const std::string &name, const std::string &bytes) const
{
    std::string full = path + "/" + name;
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
}

std::string HmscNumbers(std::initializer_list<int32_t> values)
{
    std::string out;
    for (int32_t v : values)
        for (int i = 0; i < 4; i++)
            out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

SDTestObject HmscSymbolObject(int kind, int32_t id, const std::string &text)
{
    SDTestObject o;
    o.kind = kind;
    o.id = id;
    o.items = {{54, HmscNumbers({100 + id, 200})}, {57, HmscNumbers({0})}, {70, HmscNumbers({1})},
               {69, HmscNumbers({2})}, {17, HmscNumbers({3})}};
    // An empty text adds no child object at all, rather than a child with an empty item.
    if (!text.empty()) {
        SDTestObject t;
        t.kind = 56;
        t.items = {{12, text}};
        o.children.push_back(t);
    }
    return o;
}

SDTestObject HmscLineObject(int32_t id, int32_t from, int32_t to)
{
    SDTestObject o;
    o.kind = 128;
    o.id = id;
    // Items 67 and 68 hold the ids of the two symbols joined; nothing here checks that such
    // symbols exist.
    o.items = {{2, HmscNumbers({1, 2, 3, 4})}, {57, HmscNumbers({0})}, {70, HmscNumbers({0})},
               {17, HmscNumbers({0})}, {60, HmscNumbers({0})}, {67, HmscNumbers({from})},
               {68, HmscNumbers({to})}};
    return o;
}

HmscFileShape FlowShape()
{
    HmscFileShape shape;
    shape.contents = {{HmscSymbolObject(124, 10), HmscSymbolObject(117, 11, "SetTime"), HmscSymbolObject(125, 12),
                       HmscLineObject(20, 10, 11), HmscLineObject(21, 11, 12)}};
    return shape;
}

std::string HmscFileBytes(const HmscFileShape &shape)
{
    SDTestFile f;
    f.text = shape.text;
    f.version = shape.version;
    f.components = {{"ObjectName", kSDAttribute, shape.name},
                    {"ObjectType", kSDAttribute, std::to_string(shape.type)}};
    // Each stream starts with its own (empty) item list.
    SDTestObject heading;
    heading.kind = 56;
    heading.items = {{12, "Flow heading"}};
    f.components.push_back({"!%()HeadingText", kSDStream, "()" + SDTestStreamBytes({heading})});
    SDTestObject links;
    links.kind = 119;
    links.items = {{71, HmscNumbers({0})}};
    SDTestObject end;
    end.kind = 120;
    end.items = {{11, HmscNumbers({7})}, {12, "a"}, {72, "b"}};
    links.children = {end};
    f.components.push_back({"!%&()LinkEndpoints", kSDStream, "()" + SDTestStreamBytes({links})});
    // Page objects nest: each holds the next page as its child.
    std::vector<SDTestObject> order;
    // Works from the last page back, so that each page can take the finished rest as its child.
    // For pages A and B, B is built first without children, then A around it, and order ends with
    // A alone.
    for (size_t i = shape.pages.size(); i-- > 0;) {
        SDTestObject page;
        page.kind = 33;
        page.items = {{12, shape.pages[i]}, {29, HmscNumbers({5})}, {8, HmscNumbers({0})},
                      {50, HmscNumbers({int32_t(i)})}, {51, HmscNumbers({9})}};
        page.children = order;
        order = {page};
    }
    // The literals contain zero bytes, so their lengths are given explicitly; a plain conversion
    // would stop at the first zero.
    f.components.push_back({"!%()PageOrder", kSDStream,
                            "(!" + std::string("\x06\0\0\0", 4) + std::string("\x34\0", 2) +
                                HmscNumbers({int32_t(shape.pages.size())}) + ")" + SDTestStreamBytes(order)});
    for (size_t i = 0; i < shape.pages.size(); i++) {
        SDTestObject frame;
        frame.kind = 31;
        frame.items = {{7, HmscNumbers({1900, 2300})}, {5, HmscNumbers({50, 50})}, {40, HmscNumbers({100})}};
        // Pages without an entry in contents get a frame with no children.
        if (i < shape.contents.size())
            frame.children = shape.contents[i];
        f.components.push_back({shape.pages[i], 10, "()" + SDTestStreamBytes({frame})});
    }
    return SDTestWrite(f);
}
