// Arbitrary bytes through the DDS reader, over the recording back end.

#include <orvo_tools/DDSTexture.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        orvo::Init();
        return true;
    }();
    (void)started;
    if (size > (1u << 24))
        return 0;
    // A device per input: nothing of one input outlives it, the back end's
    // log included (no one reads it), so whatever is left at the end is a
    // leak of the reader.
    orvo_recording::Recorder::Get().Reset();
    orvo_recording::Recorder::Get().KeepCalls(false);
    const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
    const oxa::RefPtr<orvo::Texture> texture(
        orvo_tools::LoadDDSTextureFromMemory(static_cast<uint32_t>(size), data));
    return 0;
}
