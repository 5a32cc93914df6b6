// The telescope view of node 180 (the telescope base with its lens) over
// arbitrary bytes: its init file and a script of frames and mouse buttons.
// The harness's key steps of category 3 are played as the mouse buttons
// the telescope listens to: the key's value picks the button and state.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>

#include <ozm_tavik/InputEvents.h>

#include <cstddef>
#include <cstdint>

namespace {

class KeysAsMouse : public ai::Ai {
public:
    KeysAsMouse() { Connect(ai::InputGetSignalKey(ai::INPUT_CATEGORY_ALWAYS), this, &KeysAsMouse::OnKey); }

private:
    void OnKey(const tavik::KeyEvent& key)
    {
        tavik::MouseEvent event;
        event.m_Button = (key.m_Key / 5u) % 3u;
        event.m_State = (key.m_Key / 15u) % 3u;
        ai::InputGetSignalMouse(ai::INPUT_CATEGORY_ALWAYS).Emit(event);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z06_n180";
        scene.node = ai_bench::ContextTable("w2_z06_n180");
        scene.node.Add("zoom_in", "interpolator", {{"duration", "100"}, {"start", "60"}, {"end", "30"}})
            .Add("zoom_out", "interpolator", {{"type", "f64"}, {"duration", "100"}, {"start", "30"}, {"end", "60"}})
            .Add("odd", "interpolator", {{"type", "vector3"}, {"start", "0,0,0"}, {"end", "1,1,1"}})
            .Add("scope", "geometry")
            .Add("scopr_lense_hlt01", "geometry");
        return scene;
    }());
    static KeysAsMouse mouse;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
