// The HMSC diagram reader on arbitrary file images: every read ends, with
// a result and a message on failure, and frees what it made; every line
// end is a symbol of the diagram.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mscinput/hmscdiagram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HmscDiagram diagram;
    const char *message = nullptr;
    int ok = xReadHmscDiagramBytes(data, size, &diagram, &message);
    if (!ok && !message)
        std::abort();
    for (const HmscLine *line : diagram.lines)
        for (const HmscSymbol *end : {line->source, line->target})
            if (end && std::find(diagram.symbols.begin(), diagram.symbols.end(), end) == diagram.symbols.end())
                std::abort();
    xFreeHmscDiagram(&diagram);
    return 0;
}
