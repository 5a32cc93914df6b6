// Uploading a texture through the back end (ModifyBegin, the pixels already
// in its copy, ModifyEnd) against the same pixels handed to OpenGL directly.
// The back end adds a bind and its bookkeeping to the driver's own copy.

#include "support/platform/gl/RawUpload.h"

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo/Texture.h>
#include <orvo_gl/Window.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <cstring>
#include <memory>

namespace {

constexpr uint16_t kSide = 1024;
constexpr uint8_t kChainLevels = 11; // 1024 down to 1

// The module, a hidden window and a device, for the whole run.
struct Rendering {
    Rendering()
    {
        gl_bench::ChooseHeadlessVideo();
        orvo::Init();
        window = std::make_unique<orvo_gl::Window>("upload benchmark", 64, 64);
        device = orvo::Device::Create(window->GetHandle(), 64, 64, 64, 64, false);
    }
    ~Rendering()
    {
        device.Reset();
        window.reset();
        orvo::Shutdown();
    }

    std::unique_ptr<orvo_gl::Window> window;
    oxa::RefPtr<orvo::Device> device;
};

Rendering& GetRendering()
{
    static Rendering rendering;
    return rendering;
}

// Fills every level of the texture with a pattern and answers a copy of
// its bytes, levels one after another.
std::vector<uint8_t> Fill(orvo::Texture& texture)
{
    std::vector<uint8_t> bytes;
    texture.ModifyBegin(false);
    for (uint8_t level = 0; level < texture.GetNumberOfLOD(); ++level) {
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture.GetImageLODAddress(level, address, pitch, slicePitch);
        const uint32_t size = texture.GetSizeOfLODInBytes(level);
        for (uint32_t i = 0; i < size; ++i)
            address[i] = static_cast<uint8_t>(i * 7 + level);
        bytes.insert(bytes.end(), address, address + size);
    }
    texture.ModifyEnd();
    return bytes;
}

void Ratio_UploadRgba8(benchmark::State& state)
{
    GetRendering();
    oxa::RefPtr<orvo::Texture> texture = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kSide, kSide, 1, 1,
                                                               orvo::ACCESS_DEFAULT, nullptr);
    const std::vector<uint8_t> pixels = Fill(*texture);
    gl_bench::RawTexture raw;
    oxa::bench::CompareWithPeer(
        state, 0.95,
        [&] {
            texture->ModifyBegin(false);
            texture->ModifyEnd();
        },
        [&] { raw.UploadBgra(kSide, kSide, pixels.data()); });
}
BENCHMARK(Ratio_UploadRgba8)->Iterations(10)->Unit(benchmark::kMillisecond);

void Ratio_UploadDxt1Chain(benchmark::State& state)
{
    GetRendering();
    oxa::RefPtr<orvo::Texture> texture = orvo::Texture::Create(gfx_tools::PIXELFORMAT_DXT1, kSide, kSide, 1,
                                                               kChainLevels, orvo::ACCESS_DEFAULT, nullptr);
    const std::vector<uint8_t> blocks = Fill(*texture);
    gl_bench::RawTexture raw;
    oxa::bench::CompareWithPeer(
        state, 0.95,
        [&] {
            texture->ModifyBegin(false);
            texture->ModifyEnd();
        },
        [&] { raw.UploadDxt1Chain(kSide, kSide, kChainLevels, blocks.data()); });
}
BENCHMARK(Ratio_UploadDxt1Chain)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
