// Scratch directories and the diagram storage files of the HMSC reader
// tests: flow.sdt (Start, a reference to SetTime, End) and files shaped from
// it.
#pragma once
#include <string>
#include <vector>

#include "tests/support/sdwrite.h"

struct ScratchDir {
    std::string path;
    ScratchDir();
    ~ScratchDir();
    std::string file(const std::string &name, const std::string &bytes) const;
};

// Little-endian 32-bit numbers as item data.
std::string HmscNumbers(std::initializer_list<int32_t> values);
SDTestObject HmscSymbolObject(int kind, int32_t id, const std::string &text = "");
SDTestObject HmscLineObject(int32_t id, int32_t from, int32_t to);

struct HmscFileShape {
    int type = 39;
    int version = 14;
    std::string name = "Flow";
    std::vector<std::string> pages = {"Page1"};
    // Children of each page's kind-31 object, by page.
    std::vector<std::vector<SDTestObject>> contents;
    bool text = false;
};
// flow.sdt: symbols 124 (10), 117 (11, "SetTime"), 125 (12) and lines from
// 10 to 11 and from 11 to 12 on one page.
HmscFileShape FlowShape();
std::string HmscFileBytes(const HmscFileShape &shape);
