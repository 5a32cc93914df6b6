// One polling pass of the worker over 16 active DirectInput 5 mice (factory
// lock, read and data locks, poll, state, swap, movement accumulation)
// against reading the same 16 states from the stand-in in a plain loop.
#include <input_win32/InputDI5.h>

#include "platform/standin/DirectInput.h"

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kDevices = 16;

void RatioWorkerPass(benchmark::State& state)
{
    standin::DirectInputScript& script = standin::DirectInputScript::Get();
    script.Reset();
    std::vector<uint8_t> sample(16, 0);
    sample[0] = 1;
    for (uint32_t i = 0; i < kDevices; ++i) {
        standin::ScriptedDevice& mouse = script.Add(standin::DIDEVTYPE_MOUSE, "Mouse", standin::GUID{i + 1, 0, 0, {}});
        standin::ScriptedObject x;
        x.guidType = standin::GUID_XAxis;
        x.dwType = standin::DIDFT_RELAXIS;
        mouse.objects.push_back(x);
        mouse.last = {standin::DI_OK, standin::DI_OK, sample};
    }
    auto factory = std::make_unique<input::CInputDI5Factory>(nullptr);
    factory->Initialize();
    for (input::CInputDevice* device : factory->m_devices)
        factory->Activate(device, nullptr);

    uint8_t states[kDevices][16];
    oxa::bench::CompareWithPeer(
        state, 0.3, [&] { factory->Read(); },
        [&] {
            for (uint32_t i = 0; i < kDevices; ++i)
                script.interfaces[i]->GetDeviceState(16, states[i]);
            benchmark::DoNotOptimize(states);
        },
        kDevices);
    factory.reset();
    script.Reset();
}
BENCHMARK(RatioWorkerPass)->Name("Ratio/InputWin32/WorkerPass/devices:16");

} // namespace
