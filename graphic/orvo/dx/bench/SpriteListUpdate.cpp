// A sprite-list update of 10,000 sprites against a plain loop writing the
// same camera-facing vertices (position and default coordinates) into a
// buffer of its own. The unit is one update.

#include <orvo_dx/platform/d3d9/DeviceBody.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <orvo/Array.h>
#include <orvo/Configuration.h>
#include <orvo_api/Camera.h>
#include <orvo_api/Device.h>
#include <orvo_api/Module.h>
#include <orvo_api/Primitives.h>

#include <base/Vector3.h>

#include <RatioBenchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kSprites = 10000;

void BM_SpriteListUpdate(benchmark::State& state)
{
    orvo_dx::standin::GetScript().logCalls = false;
    orvo_api::Init();
    orvo::Configuration::InitSingleton();
    void* window = nullptr;
    auto device = std::make_unique<orvo_api::Device>(nullptr);
    device->CreateDevice(&window, 640, 480, 0, 0, false);
    device->MakeCurrent();
    oxa::RefPtr<orvo_api::Camera> camera(new orvo_api::CameraPerspective);
    // Identity matrices leave the camera's right and up along +x and +y, the axes the peer has
    // hard-coded.
    camera->SetCameraMatrices(oxa::Matrix44::Identity, oxa::Matrix44::Identity, oxa::Matrix44::Identity,
                              oxa::Matrix44::Identity);

    std::vector<oxa::Vector3> centres(kSprites);
    // Rows of 100 in the plane z = 1: sprite 250 is centred at (50, 2, 1).
    for (uint32_t i = 0; i < kSprites; ++i)
        centres[i] = oxa::Vector3(static_cast<float>(i % 100), static_cast<float>(i / 100), 1.0f);
    oxa::RefPtr<orvo::ArrayVertexPos> positions = orvo::ArrayVertexPos::Create(kSprites, centres.data());
    oxa::RefPtr<orvo_api::SpriteList> list(new orvo_api::SpriteList);
    const bool coordinates[2] = {false, false};
    auto ours = [&] {
        list->Update(kSprites, positions.Get(), nullptr, nullptr, nullptr, 2.0f, 4.0f, false, coordinates, 1, false);
    };
    // Four corners a sprite at 20 bytes each, 12 for the position and 8 for the coordinates:
    // 800,000 bytes in all.
    std::vector<uint8_t> vertices(std::size_t{kSprites} * 4u * 20u);
    auto peer = [&] {
        // Half extents: a spans the 4.0 height and b the 2.0 width that ours passes to Update.
        const oxa::Vector3 a(0.0f, 2.0f, 0.0f);
        const oxa::Vector3 b(1.0f, 0.0f, 0.0f);
        static constexpr float kUV[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        uint8_t* out = vertices.data();
        for (uint32_t i = 0; i < kSprites; ++i) {
            const oxa::Vector3& p = centres[i];
            // The order must match kUV. For a centre of (50, 2, 1) the corners are (49, 4), (49,
            // 0), (51, 4) and (51, 0), paired with (0, 0), (0, 1), (1, 0) and (1, 1).
            const oxa::Vector3 corner[4] = {p + a - b, p - a - b, p + a + b, p - a + b};
            for (int k = 0; k < 4; ++k) {
                std::memcpy(out, &corner[k], 12);
                std::memcpy(out + 12, kUV[k], 8);
                out += 20;
            }
        }
        benchmark::DoNotOptimize(vertices.data());
    };
    // At 0.5 the update may take up to twice the peer's time.
    oxa::bench::CompareWithPeer(state, 0.5, ours, peer);

    // The list and the camera are released while the device and the module are still up.
    list = nullptr;
    camera = nullptr;
    device.reset();
    orvo::Configuration::ShutdownSingleton();
    orvo_api::Shutdown();
    orvo_dx::standin::Reset();
}

BENCHMARK(BM_SpriteListUpdate)->Name("Ratio/SpriteList/UpdateTenThousand")->Iterations(20);

} // namespace
