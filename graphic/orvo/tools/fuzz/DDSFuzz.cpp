// Arbitrary bytes through the DDS reader, over the recording back end.

#include <orvo_tools/DDSTexture.h>

#include <orvo/Device.h>
#include <orvo/Module.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        orvo::Init();
        // The device lives as long as the process and is never torn down:
        // module statics may be gone by the time a static holder let go.
        static orvo::Device* const device = orvo::Device::Create(nullptr, 64, 64, 64, 64, false);
        if (device)
            device->AddRef();
        return true;
    }();
    (void)started;
    if (size > (1u << 24))
        return 0;
    oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadDDSTextureFromMemory(static_cast<uint32_t>(size), data));
    return 0;
}
