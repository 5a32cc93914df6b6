// The joyride trigger over arbitrary bytes: its init file, the puzzle and
// ride variables, and a script of frames. The harness's key steps end the
// view's look-at, under the joyride's name when the key is even.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik/InputEvents.h>

#include <cstddef>
#include <cstdint>

namespace {

class KeysAsLookAts : public ai::Ai {
public:
    KeysAsLookAts()
    {
        for (uint32_t category = 0; category <= ai::INPUT_CATEGORY_ALWAYS; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &KeysAsLookAts::OnKey);
    }

private:
    void OnKey(const tavik::KeyEvent& key)
    {
        ai::OrientationGetSignalEndOfLookAt().Emit(
            oxa::BasicString(key.m_Key % 2u == 0 ? "look_at_fullscr_panel" : "look_at_other"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_joyride";
        scene.variables = {{"state.comm2_puzzle.done", "bool", "true"},
                           {"state.dremmon_general.joyride_done", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w2_z05_n160");
        scene.node.Add("fullscr", "panel", {{"states", "ride:8 one:1"}}).Add("layer", "geometry");
        scene.geometries = {"layer"};
        return scene;
    }());
    static KeysAsLookAts lookAts;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
