// Arbitrary bytes through the TGA loader: header, then level 0 in two
// destination formats, which must stay inside their buffers.

#include "LoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return loader_fuzz::DecodeEverything("TGA", data, size);
}
