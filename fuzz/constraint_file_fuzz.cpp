// The constraint file reader on arbitrary bytes.
#include "fuzz/file_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzFileReader(data, size, xReadConstraints);
}
