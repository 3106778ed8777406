// The HMSC text reader on arbitrary bytes: a read ends with a result that
// agrees with its message, every line starts at one of the symbols, and
// the record is freed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mscinput/hmsctext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HmscDiagram diagram;
    const char *message = nullptr;
    int ok = xReadHmscTextBuffer(reinterpret_cast<const char *>(data), size, &diagram, &message);
    if (!message || ok != (*message == '\0'))
        std::abort();
    const auto &symbols = diagram.symbols;
    for (const HmscLine *line : diagram.lines) {
        if (!line->source || std::find(symbols.begin(), symbols.end(), line->source) == symbols.end())
            std::abort();
        if (line->target && std::find(symbols.begin(), symbols.end(), line->target) == symbols.end())
            std::abort();
    }
    xFreeHmscDiagram(&diagram);
    return 0;
}
