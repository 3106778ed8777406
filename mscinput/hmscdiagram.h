// The HMSC as read from a file, before the loader builds its records: the
// symbols and flow lines (all the loader uses), and the pages, link
// endpoints and heading of a diagram storage file. Both HMSC readers fill
// it: the diagram reader here from a storage file of object type 39, the
// text reader (hmsctext.h) from HMSC phrase text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum {
    xHmscStart = 124, xHmscEnd = 125, xHmscConnection = 126, xHmscCondition = 127, xHmscReference = 117,
    xHmscTextSymbol = 57, xHmscOtherText = 7
};

struct HmscSymbol {
    std::string name;                 // diagram: the object id in decimal; text: the label
    int32_t kind;
    std::string text;                 // reference expression, condition names; empty for none
    int32_t objectId;                 // -1 when read from text
    int32_t x, y;
    std::vector<std::string> items;   // the further items of item 57
    int32_t value70, value69, value17;
};

struct HmscLine {
    int32_t objectId;                 // 0 from text
    int32_t kind;                     // 128 or 137; 0 from text
    HmscSymbol *source;               // null when no symbol has the name
    HmscSymbol *target;
    std::vector<std::pair<int32_t, int32_t>> points;
    std::vector<std::string> items;
    int32_t value70, value17, value60;
};

struct HmscPage {
    std::string name;
    int32_t value29 = -1;
    int32_t width = 1900, height = 2300;   // item 7
    int32_t left = 50, top = 50;           // item 5
    int32_t scale = 100;                   // item 40
    int32_t value50 = 0, value51 = 0;
    std::vector<HmscSymbol *> symbols;     // the diagram's
    std::vector<HmscLine *> lines;         // the diagram's
    std::vector<HmscSymbol *> objects;     // kinds 16, 17 and 32, owned
};

struct HmscLinkEndpoint {
    int32_t value11;
    std::string text12, text72;
};

struct HmscDiagram {
    std::string name;
    int32_t source = 0;                    // 1 from a diagram, 0 from text
    std::vector<HmscSymbol *> symbols;     // owned, in reading order
    std::vector<HmscLine *> lines;         // owned
    std::vector<HmscLinkEndpoint *> linkEndpoints;
    std::vector<HmscPage *> pages;
    std::string heading;
    int32_t pageCount = -1;
    int32_t unused = -1;
    int32_t version = -1;
};

// Empties the record and gives it a name and a source.
void xStartHmscDiagram(HmscDiagram *diagram, const char *name, int32_t source);
// 1, or 0 with *message (static; null for none). The file is closed in every
// case; what was read stays in the record for xFreeHmscDiagram.
int xReadHmscDiagram(const char *path, HmscDiagram *diagram, const char **message);
// The same over the bytes of a file, which must outlive the call.
int xReadHmscDiagramBytes(const void *bytes, size_t size, HmscDiagram *diagram, const char **message);
void xFreeHmscDiagram(HmscDiagram *diagram);
