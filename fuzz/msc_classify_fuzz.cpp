// The text side of MSC file classification on arbitrary bytes: the HMSC
// header recogniser and the kind of a text. The kind must be one of the
// four text kinds, and an HMSC header must also classify as HMSC text
// unless the log mark comes first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mscinput/classify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    int hmsc = xIsHmscText(text, size);
    int kind = xClassifyMscText(text, size);
    if (kind != 0 && kind != 100 && kind != 101 && kind != 102)
        std::abort();
    if (hmsc && size <= 1023 && kind != 102 && kind != 100)
        std::abort();
    return 0;
}
