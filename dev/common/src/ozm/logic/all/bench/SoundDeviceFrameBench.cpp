// One frame of the sound device (a 735-sample refill and its four traces on
// two 256 x 128 displays) against a plain loop of the same two sines into a
// buffer and a memset of the same texels. The traces' blended spans and 3 x 3
// brushes (tens of texel additions a column) are the device's own extra work
// over one pass of memset: a twentieth of the plain loop's speed is the aim.

#include "../tests/DisplayMaterial.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/SoundDevice.h>

#include <ozm_aisdk/Engine.h>

#include <ozm_tavik/MaterialResource.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr uint16_t kWidth = 256;
constexpr uint16_t kHeight = 128;

struct Display : ai_all_test::DisplayMaterial {
    Display() : DisplayMaterial(kWidth, kHeight) {}
};

// The bench's world with a node holding the device and its displays.
class DeviceWorld : public ai_bench::Bench {
public:
    DeviceWorld()
    {
        SetUp();
        ai::InitAi_all();
        Describe(ai_bench::ContextTable("global")
                     .Add("state.device.power", "variable", {{"type", "bool"}, {"value", "false"}})
                     .Add("state.device.flat", "variable", {{"type", "bool"}, {"value", "false"}}));
        const ai_bench::KeyTable keys = {{"m_removePowerVariable", "string", "global.state.device.power"},
                                         {"m_removePowerTransitionDuration", "u32", "1000"},
                                         {"m_forceFlatLinesVariable", "string", "global.state.device.flat"}};
        Describe(ai_bench::ContextTable("w5_z02_n030")
                     .Add("device", "ai", {{"class", "SoundDevice"}, {"init", ai_bench::InitFile(keys).Text()}}));
        Enter("w5_z02_n030");
        device = &Logic<ai::SoundDevice>("w5_z02_n030.device");
        Place(*Manager()->GetGlobalContext(), "displays.front", front = new Display());
        Place(*Manager()->GetGlobalContext(), "displays.back", back = new Display());
        ai::ResPtr frontHandle("global.displays.front"), backHandle("global.displays.back");
        device->SetDisplays(frontHandle, backHandle);
        device->SetSignal({30.0f, 40.0f, 0.1f}, {12.0f, 95.0f, 0.3f});
        device->SetTargetSignal({25.0f, 55.0f, 0.0f}, {20.0f, 70.0f, 0.7f});
        device->SetSelection(1);
    }
    ~DeviceWorld() override { TearDown(); }

    // One frame: a buffer reported played, then the frame signal that the
    // device redraws and refills on.
    void Frame()
    {
        ai::SoundDevice::OnBufferPlayed(device->GetVoice(), nullptr, reinterpret_cast<uintptr_t>(device));
        ai::EngineGetSignalDoFrame().Emit(16, ++m_Frame);
    }

    ai::SoundDevice* device = nullptr;
    Display* front = nullptr;
    Display* back = nullptr;

private:
    void TestBody() override {}
    uint32_t m_Frame = 1000;
};

void Ratio_SoundDeviceFrame(benchmark::State& state)
{
    DeviceWorld world;
    std::vector<int16_t> samples(ai::SoundDevice::kSamplesPerBuffer);
    std::vector<uint32_t> texels(2u * kWidth * kHeight);
    float t = 0.0f;
    oxa::bench::CompareWithPeer(
        state, 0.05, [&] { world.Frame(); },
        [&] {
            for (int16_t& sample : samples) {
                const float value = 30.0f * std::sin(6.2831855f * (40.0f * t - 0.1f)) +
                                    12.0f * std::sin(6.2831855f * (95.0f * t - 0.3f));
                sample = static_cast<int16_t>(value * 327.66f);
                t += 1.0f / 22050.0f;
            }
            std::memset(texels.data(), 0, texels.size() * sizeof(uint32_t));
            benchmark::DoNotOptimize(samples.data());
            benchmark::DoNotOptimize(texels.data());
        });
}

BENCHMARK(Ratio_SoundDeviceFrame)->Name("Ratio/SoundDeviceFrameAgainstPlainSinesAndMemset");

} // namespace
