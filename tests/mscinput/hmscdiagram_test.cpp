/*
 * Reads HMSC storage files built in memory and checks the resulting diagram or the error text.
 * Tests start from FlowShape, change what they need and turn it into bytes with HmscFileBytes.
 * Read then runs the reader and owns the diagram, while symbols and lines flatten its contents
 * into strings that can be compared whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "mscinput/hmscdiagram.h"
#include "tests/support/hmsc_files.h"

namespace {

struct Read {
    HmscDiagram diagram;
    int ok = 0;
    std::string message;
    explicit Read(const std::string &bytes)
    {
        const char *text = nullptr;
        ok = xReadHmscDiagramBytes(bytes.data(), bytes.size(), &diagram, &text);
        message = text ? text : "(none)";
    }
    // Runs after failed reads too, so the reader must leave even a partly read diagram fit to be
    // freed.
    ~Read() { xFreeHmscDiagram(&diagram); }
};

// Gives name:kind in list order, with the text in quotes only when there is one, as in
// 11:117'SetTime'.
std::string symbols(const HmscDiagram &d)
{
    std::string out;
    for (const HmscSymbol *s : d.symbols)
        out += s->name + ":" + std::to_string(s->kind) + (s->text.empty() ? "" : "'" + s->text + "'") + " ";
    return out;
}

// An end that was not resolved to a symbol is shown as a dash, as in 12>-.
std::string lines(const HmscDiagram &d)
{
    std::string out;
    for (const HmscLine *l : d.lines)
        out += (l->source ? l->source->name : "-") + ">" + (l->target ? l->target->name : "-") + " ";
    return out;
}

TEST(HmscDiagramReader, FlowInBothEncodings)
{
    // The same expectations serve both encodings, so the encoding must not show in the result.
    for (bool text : {false, true}) {
        HmscFileShape shape = FlowShape();
        shape.text = text;
        Read r(HmscFileBytes(shape));
        ASSERT_EQ(r.ok, 1) << r.message;
        const HmscDiagram &d = r.diagram;
        EXPECT_EQ(d.name, "Flow");
        EXPECT_EQ(d.source, 1);
        EXPECT_EQ(d.version, 14);
        EXPECT_EQ(d.heading, "Flow heading");
        EXPECT_EQ(symbols(d), "10:124 11:117'SetTime' 12:125 ");
        EXPECT_EQ(lines(d), "10>11 11>12 ");
        EXPECT_EQ(d.symbols[1]->objectId, 11);
        EXPECT_EQ(d.symbols[1]->x, 111);
        EXPECT_EQ(d.symbols[1]->y, 200);
        EXPECT_EQ(d.lines[0]->kind, 128);
        EXPECT_EQ(d.lines[0]->points, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 4}}));
        ASSERT_EQ(d.linkEndpoints.size(), 1u);
        EXPECT_EQ(d.linkEndpoints[0]->value11, 7);
        EXPECT_EQ(d.linkEndpoints[0]->text12 + d.linkEndpoints[0]->text72, "ab");
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(d.pageCount, 1);
        EXPECT_EQ(d.pages[0]->name, "Page1");
        EXPECT_EQ(d.pages[0]->value29, 5);
        // The page lists the same number of symbols and lines as the whole diagram, which has just
        // this page.
        EXPECT_EQ(d.pages[0]->symbols.size(), 3u);
        EXPECT_EQ(d.pages[0]->lines.size(), 2u);
    }
}

TEST(HmscDiagramReader, PagesInTheirNestingOrderAndLinesAcrossThem)
{
    HmscFileShape shape = FlowShape();
    shape.pages = {"First", "Second", "Third"};
    SDTestObject note = HmscSymbolObject(57, 13, "a note");
    SDTestObject frame = HmscSymbolObject(16, 14);
    shape.contents = {{HmscSymbolObject(124, 10), HmscLineObject(20, 10, 11)},
                      {HmscSymbolObject(117, 11, "A alt B"), note, frame, HmscLineObject(21, 11, 12)},
                      {HmscSymbolObject(125, 12), HmscLineObject(22, 12, 99)}};
    Read r(HmscFileBytes(shape));
    ASSERT_EQ(r.ok, 1) << r.message;
    // Symbols follow page order and then their order within the page, not their ids: 13 comes
    // before 12. The frame, 14, is not among them.
    EXPECT_EQ(symbols(r.diagram), "10:124 11:117'A alt B' 13:57'a note' 12:125 ");
    // A target that names no symbol is left open for the loader to report.
    EXPECT_EQ(lines(r.diagram), "10>11 11>12 12>- ");
    ASSERT_EQ(r.diagram.pages.size(), 3u);
    EXPECT_EQ(r.diagram.pages[1]->name, "Second");
    EXPECT_EQ(r.diagram.pages[1]->value50, 1);
    // The frame is kept here instead, while the note counts as a symbol.
    EXPECT_EQ(r.diagram.pages[1]->objects.size(), 1u);
    EXPECT_EQ(r.diagram.pageCount, 3);
}

TEST(HmscDiagramReader, WrongFilesAndBadShapes)
{
    auto with = [](auto change) {
        HmscFileShape shape = FlowShape();
        change(shape);
        return HmscFileBytes(shape);
    };
    // Adds one tagged item to the end of the second object on the first page, which is symbol 11.
    auto item = [&](int tag, const std::string &data) {
        return with([=](HmscFileShape &s) { s.contents[0][1].items.push_back({tag, data}); });
    };
    // Several cases hold data of the wrong length: four bytes are too few for a position, two too
    // few for a value, and seven do not divide into points.
    struct {
        const char *name;
        std::string bytes, message;
    } cases[] = {
        {"version 13", with([](HmscFileShape &s) { s.version = 13; }),
         "MSC diagram is a version which is not accepted: 13"},
        {"an MSC diagram", with([](HmscFileShape &s) { s.type = 16; }), "The file does not contain an HMSC diagram"},
        {"no page", with([](HmscFileShape &s) { s.pages = {}; s.contents = {}; }), "Error when reading information "},
        {"not a storage file", "msc M;" + std::string(400, ' '), "No SDL object"},
        {"announced items missing", item(57, std::string("\x40\x42\x0f\0", 4)), "Error when reading information "},
        {"short position", item(54, "abcd"), "Error when reading information "},
        {"short value", item(70, "ab"), "Error when reading information "},
        {"odd point list",
         with([](HmscFileShape &s) { s.contents[0][3].items[0].second = "1234567"; }),
         "Error when reading information "},
        {"unknown object", with([](HmscFileShape &s) { s.contents[0].push_back(HmscSymbolObject(99, 30)); }),
         "Error when reading information "},
    };
    for (auto &c : cases) {
        Read r(c.bytes);
        // An accepted file yields a text that no case expects, so wrongly accepting one fails the
        // comparison.
        EXPECT_EQ(r.ok ? "(accepted)" : r.message, c.message) << c.name;
    }
}

TEST(HmscDiagramReader, AnnouncedItemsAreKept)
{
    HmscFileShape shape = FlowShape();
    auto &items = shape.contents[0][1].items;
    // The length is given explicitly, because a string made from the literal alone would stop at
    // its first zero byte. The item announces two entries, which must follow it directly, hence
    // the insertion at position 2.
    items[1].second = std::string("\x02\0\0\0", 4);
    items.insert(items.begin() + 2, {{1, "x"}, {2, "yz"}});
    Read r(HmscFileBytes(shape));
    ASSERT_EQ(r.ok, 1) << r.message;
    EXPECT_EQ(r.diagram.symbols[1]->items, (std::vector<std::string>{"x", "yz"}));
    EXPECT_EQ(r.diagram.symbols[1]->value70, 1);
}

TEST(HmscDiagramReader, EveryCutOfTheFileFailsCleanly)
{
    for (bool text : {false, true}) {
        HmscFileShape shape = FlowShape();
        shape.text = text;
        std::string bytes = HmscFileBytes(shape);
        // Starts with an empty file. Steps of 7 leave remainders 0, 3, 2 and 1 when divided by 4,
        // so the cuts also fall inside four-byte fields.
        for (size_t size = 0; size < bytes.size(); size += 7) {
            Read r(bytes.substr(0, size));
            EXPECT_EQ(r.ok, 0) << size;
            EXPECT_NE(r.message, "(none)") << size;
        }
        Read half(bytes.substr(0, bytes.size() / 2));
        EXPECT_EQ(half.message, "Confusion in file - illegal block pointer");
    }
}

TEST(HmscDiagramReader, PathsAndFileErrors)
{
    ScratchDir dir;
    std::string flow = dir.file("flow.sdt", HmscFileBytes(FlowShape()));
    HmscDiagram d;
    const char *message = nullptr;
    EXPECT_EQ(xReadHmscDiagram(flow.c_str(), &d, &message), 1);
    EXPECT_EQ(symbols(d), "10:124 11:117'SetTime' 12:125 ");
    // d still holds the diagram from the first read when it is passed in again.
    EXPECT_EQ(xReadHmscDiagram((dir.path + "/nosuch.sdt").c_str(), &d, &message), 0);
    EXPECT_STREQ(message, "No such file or directory");
    xFreeHmscDiagram(&d);
    // Freeing also resets the diagram: the lists are empty and the version is back at -1.
    EXPECT_TRUE(d.symbols.empty());
    EXPECT_EQ(d.version, -1);
}

}  // namespace
