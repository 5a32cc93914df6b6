// Arbitrary bytes through the DDS reader, over the recording back end: from
// memory, and from a file by its path, as a ".dds" texture file is read;
// both must agree on whether the bytes make a texture.

#include <orvo_tools/DDSTexture.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/RefPtr.h>

#include <test_support/TempFolder.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        orvo::Init();
        return true;
    }();
    (void)started;
    // The run's folder under the temporary folder, removed at its end.
    static const oxa::test::TempFolder folder("orvo-dds-fuzz");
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

    folder.WriteText("fuzz.dds", std::string(reinterpret_cast<const char*>(data), size));
    const oxa::RefPtr<orvo::Texture> fromFile(orvo_tools::LoadDDSTextureFromFile(folder.Virtual("fuzz.dds").c_str()));
    // An empty file reads as no bytes at all, which no texture is made of.
    if (size > 0 && !texture != !fromFile)
        std::abort();
    return 0;
}
