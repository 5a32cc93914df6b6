// The slider sound-device puzzle over arbitrary bytes: its init file, the
// status, slider and knob values it reads back, and a script of frames and
// keys. A driver object of the same node turns each key into a slider or
// knob movement, a button click, a mouse release or the end of the current
// hint, as the controls, the input and the sound engine would send them.

#include "FuzzDisplays.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w5_z02_n031.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/InputEvents.h>

#include <cstddef>
#include <cstdint>

namespace {

class SliderPuzzleDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new SliderPuzzleDriver(); }

    void OnActivate() override
    {
        for (uint32_t category = 0; category < 5; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &SliderPuzzleDriver::OnKey);
    }

private:
    static ai::w5_z02_n031* Puzzle()
    {
        // Looked up again for each key. The cast gives null when the object is of another class,
        // and OnKey then leaves the key without effect.
        ai::ResPtr handle("w5_z02_n031.probe");
        return handle.Exist() ? dynamic_cast<ai::w5_z02_n031*>(ai::Ai::GetAiInstance(handle)) : nullptr;
    }

    void OnKey(const tavik::KeyEvent& event)
    {
        ai::w5_z02_n031* puzzle = Puzzle();
        if (!puzzle)
            return;
        // Modifiers move the same key to other cases: key 3 alone is a button click; with a
        // modifier value of 1 it becomes 10, and 10 % 6 = 4 is a mouse release.
        const uint32_t k = event.m_Key + 7u * event.m_Modifiers;
        // Runs from -0.5 to 1.5, so positions up to half a rail length beyond both ends are tried
        // as well.
        const float position = static_cast<float>(k % 23) / 11.0f - 0.5f;
        switch (k % 6) {
        case 0: puzzle->OnSliderMoved(k % 3 == 0 ? 0.5f : position, (k & 8) != 0, nullptr); break;
        case 1:
        case 2:
            // The user pointer carries a number from 0 to 3, not an address, so it must not be
            // dereferenced; it matches the four controls built in the scene. For k = 7, knob 3
            // gets 7 / 11 - 0.5 = 0.14 with moving false; for k = 8, knob 0 gets 0.23 with moving
            // true.
            puzzle->OnKnobMoved(position, (k & 8) != 0, reinterpret_cast<void*>(static_cast<uintptr_t>(k % 4)));
            break;
        case 3: {
            bool handled = false, stop = false;
            puzzle->OnButtonClicked(nullptr, handled, stop);
            break;
        }
        case 4: {
            tavik::MouseEvent mouse;
            mouse.m_Button = k % 2;
            mouse.m_State = tavik::MouseEvent::STATE_RELEASED;
            // Handed to the puzzle directly, not through the input signal, so no other listener
            // sees this release.
            puzzle->OnMouse(mouse);
            break;
        }
        default: {
            // The stop signal of the hint itself is sent, with the hint as its argument, as when a
            // sound runs out. Without a current hint the key does nothing.
            ai::ResPtr hint = puzzle->GetCurrentHint();
            if (hint.Exist())
                ai::SoundGetSignalStop(hint).Emit(hint.GetPtr());
            break;
        }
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
            ai::Ai::RegisterCreator("fuzz_slider_puzzle_driver", &SliderPuzzleDriver::Create);
        };
        scene.className = "w5_z02_n031";
        // The last two entries belong to the sound device: DeviceInit names them with a leading
        // "global.".
        scene.variables = {{"state.sp.status", "u32", "0"},
                           {"state.sp.enable", "bool", "true"},
                           {"state.sp.slider", "f32", "0.5"},
                           {"state.sp.u00", "f32", "0"},
                           {"state.sp.u01", "f32", "0"},
                           {"state.sp.u02", "f32", "0"},
                           {"state.sp.u10", "f32", "0"},
                           {"state.sp.u11", "f32", "0"},
                           {"state.sp.u12", "f32", "0"},
                           {"state.sp.completed", "bool", "false"},
                           {"state.sound_device.power_removed", "bool", "false"},
                           {"state.sound_device.flat_lines", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z02_n031");
        // Four controls, each a panel, a rail and a geometry with the same digit. The driver's k %
        // 4 counts on there being four, as does the list of rails below.
        for (int c = 0; c < 4; ++c)
            scene.node.Add("k" + std::to_string(c), "panel", {{"states", "turn:11"}})
                .Add("r" + std::to_string(c), "rail")
                .Add("g" + std::to_string(c), "geometry");
        scene.node.Add("b0", "panel", {{"states", "s:1"}})
            .Add("b1", "panel", {{"states", "s:1"}})
            .Add("button", "panel", {{"states", "press:5"}})
            .Add("device", "ai", {{"class", "SoundDevice"}, {"init", ai_all_fuzz::DeviceInit()}})
            .Add("driver", "ai", {{"class", "fuzz_slider_puzzle_driver"}});
        scene.geometries = {"button"};
        scene.rails = {"r0", "r1", "r2", "r3"};
        return scene;
    }());
    ai_all_fuzz::PlaceDisplays();
    // Described once and after the bench, which has to exist to take the description. "shared" is
    // a context of its own, apart from the node's.
    static const bool hints = [] {
        bench.Describe(ai_bench::ContextTable("shared")
                           .Add("sound.intro0", "sound")
                           .Add("sound.intro1", "sound")
                           .Add("sound.hint", "sound")
                           .Add("sound.done", "sound"));
        return true;
    }();
    (void)hints;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
