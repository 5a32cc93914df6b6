// The binary records of lights and light sets from arbitrary bytes, read
// through the resource loader's factories, then activated and deactivated
// inside a node context.
//
// Input: bit 0 of the first byte picks the record (0 light set, 1 light);
// the rest is the stream, starting with its byte-order header, so either
// reader is reached. The context's folder does not exist: a light's bundle
// is looked for there and never found, so no input reaches real files.

#include "FuzzSetup.h"

#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/LightsetResource.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoLoader | kNevraLoader);
    if (!Accept(size))
        return 0;
    const uint32_t classId = (data[0] & 1) ? tavik::LightResource::ResourceID() : tavik::LightsetResource::ResourceID();

    // A new context per input, so nothing of one input outlives it.
    ScratchContext context;
    tavik::Resource* resource = context.Load([&] { return ReadRecord(classId, data + 1, size - 1); });
    if (context.Adopt(resource)) {
        resource->Activate();
        resource->Deactivate();
    }
    return 0;
}
