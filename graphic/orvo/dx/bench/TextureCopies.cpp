// Texture clones and surface copies on the stand-in, whose rows are padded
// past their pixels as a device's are, against memcpy of the same bytes:
// the clone's cost beyond its copy is the platform texture it makes and the
// locks; the row copy's is the walk by pitch.

#include <orvo_dx/TextureMemory.h>
#include <orvo_dx/platform/d3d9/DeviceBody.h>
#include <orvo_dx/platform/d3d9/TextureBody.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>
#include <orvo_api/Device.h>
#include <orvo_api/Module.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint16_t kSide = 512;
constexpr size_t kBytes = size_t{kSide} * kSide * 4;

// A started module, configuration and device for one benchmark.
class StandInDevice {
public:
    StandInDevice()
    {
        orvo_dx::standin::GetScript().logCalls = false;
        orvo_api::Init();
        orvo::Configuration* const config = orvo::Configuration::InitSingleton();
        config->caps.texture.format[gfx_tools::PIXELFORMAT_ARGB_8888] = true;
        m_device = std::make_unique<orvo_api::Device>(nullptr);
        m_device->CreateDevice(&m_window, 640, 480, 0, 0, false);
        m_device->MakeCurrent();
    }

    ~StandInDevice()
    {
        m_device.reset();
        orvo::Configuration::ShutdownSingleton();
        orvo_api::Shutdown();
        orvo_dx::standin::Reset();
    }

    StandInDevice(const StandInDevice&) = delete;
    StandInDevice& operator=(const StandInDevice&) = delete;

    IDirect3DDevice9& D3D() const { return *m_device->GetBody().device; }

private:
    void* m_window = nullptr;
    std::unique_ptr<orvo_api::Device> m_device;
};

void BM_CloneWithContents(benchmark::State& state)
{
    const StandInDevice device;
    oxa::RefPtr<orvo::Texture> source(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kSide, kSide, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    const std::vector<uint8_t> from(kBytes, 7);
    auto ours = [&] {
        oxa::RefPtr<orvo::Texture> clone(static_cast<orvo::Texture*>(source->Clone(orvo::CLONE_DEEP)));
        benchmark::DoNotOptimize(clone.Get());
    };
    // The peer allocates its copy as the clone does.
    auto peer = [&] {
        std::vector<uint8_t> copy(kBytes);
        std::memcpy(copy.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(copy.data());
    };
    oxa::bench::CompareWithPeer(state, 0.5, ours, peer);
}

void BM_CopySurfaceRect(benchmark::State& state)
{
    const StandInDevice device;
    IDirect3DSurface9* source = nullptr;
    IDirect3DSurface9* destination = nullptr;
    device.D3D().CreateOffscreenPlainSurface(kSide, kSide, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &source, nullptr);
    device.D3D().CreateOffscreenPlainSurface(kSide, kSide, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &destination, nullptr);
    const RECT whole{0, 0, kSide, kSide};
    std::vector<uint8_t> from(kBytes, 7);
    std::vector<uint8_t> to(kBytes);
    auto ours = [&] { orvo_api::CopySurfaceRect(source, whole, destination, whole); };
    auto peer = [&] {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
    };
    oxa::bench::CompareWithPeer(state, 0.8, ours, peer);
    source->Release();
    destination->Release();
}

BENCHMARK(BM_CloneWithContents)->Name("Ratio/TextureCopies/CloneWithContents512")->Iterations(5);
BENCHMARK(BM_CopySurfaceRect)->Name("Ratio/TextureCopies/CopySurfaceRect512")->Iterations(5);

} // namespace
