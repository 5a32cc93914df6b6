// The sound device over arbitrary bytes: its init file, the power and
// flat-lines variables it reads back, and a script of frames and keys. A
// driver object of the same node plays the sound engine (played reports each
// frame) and the puzzles (each key sets a signal, the selection, a state, the
// displays, or pauses and resumes the device).

#include "../tests/DisplayMaterial.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/SoundDevice.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/MaterialResource.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using FuzzDisplay = ai_all_test::DisplayMaterial;

// Two displays for the whole run.
FuzzDisplay* Display(int which)
{
    // Made on the first call and kept until the process ends, so a handle set during an earlier
    // input still points at a live display. The low bit of the index chooses: 3 is the small one.
    static FuzzDisplay* const displays[2] = {new FuzzDisplay(64, 32), new FuzzDisplay(16, 8)};
    return displays[which & 1];
}

class SoundDeviceDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new SoundDeviceDriver(); }

    void OnActivate() override
    {
        Connect(ai::EngineGetSignalDoFrame(), this, &SoundDeviceDriver::OnFrame, 5);
        for (uint32_t category = 0; category < 5; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &SoundDeviceDriver::OnKey);
    }

private:
    ai::SoundDevice* Device()
    {
        // The node name here and the one in the scene below must be the same, or keys and frames
        // find no device to act on.
        ai::ResPtr handle("w5_z02_n030.probe");
        return handle.Exist() ? dynamic_cast<ai::SoundDevice*>(ai::Ai::GetAiInstance(handle)) : nullptr;
    }

    void OnFrame(uint32_t, uint32_t frame)
    {
        // Stands for the sound engine's callback: one to three buffers are reported as played, 1
        // for frame 3 and 3 for frame 5. The device's address travels as the callback's integer
        // argument.
        if (ai::SoundDevice* device = Device())
            for (uint32_t i = 0; i < 1 + frame % 3; ++i)
                ai::SoundDevice::OnBufferPlayed(device->GetVoice(), nullptr, reinterpret_cast<uintptr_t>(device));
    }

    void OnKey(const tavik::KeyEvent& event)
    {
        ai::SoundDevice* device = Device();
        if (!device)
            return;
        const uint32_t k = event.m_Key + 7u * event.m_Modifiers;
        // x runs from -20 to 40, so first takes negative and positive values: k = 0 gives {-40,
        // -740, -2.86}.
        const float x = static_cast<float>(k % 61) - 20.0f;
        const ai::SignalComponent first{x * 2.0f, x * 37.0f, x / 7.0f};
        // Huge values beside small ones: an odd k puts 1e30 in the first component, an even one 0.
        // For k = 1 the whole signal is {1e30, 1e9, 19}.
        const ai::SignalComponent second{1e30f * static_cast<float>(k % 2), 1e9f, -x};
        switch (k % 8) {
        case 0: device->SetSignal(first, second); break;
        case 1: device->SetTargetSignal(second, first); break;
        case 2: device->SetSelection(k % 4); break;
        case 3: device->SetPowerRemoved((k & 8) != 0); break;
        case 4: device->SetForceFlatLines((k & 8) != 0); break;
        case 5: {
            ai::ResPtr front, back;
            // Bit 8 picks the front display and bit 16 the back one, so both can be the same
            // material: k = 5 gives the large one twice, k = 13 the small one in front and the
            // large one behind.
            front = Display(static_cast<int>(k / 8));
            back = Display(static_cast<int>(k / 16));
            device->SetDisplays(front, back);
            break;
        }
        case 6: device->ClearDisplays(); break;
        default:
            // Paused and resumed in one go, so that no frame comes between.
            device->ResPause();
            device->ResResume();
            break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] {
            ai::InitAi_all();
            ai::Ai::RegisterCreator("fuzz_sound_device_driver", &SoundDeviceDriver::Create);
        };
        scene.className = "SoundDevice";
        scene.variables = {{"state.sound_device.power_removed", "bool", "false"},
                           {"state.sound_device.flat_lines", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z02_n030");
        scene.node.Add("driver", "ai", {{"class", "fuzz_sound_device_driver"}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
