// The predator's attack over arbitrary bytes: its init file (the warp list
// and its handles), the first-visit and zone-12 flags, and a script of
// frames and keys: a key brings the predator into view, shows a frame of its
// starting video (up to 1020, past both of its steps) or ends the warp's
// first interpolator, as the key's number chooses.

#include "StandardBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/Injected.h>

#include <ozm_ai_w2/Init.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kNode = "w2_z07_n060";

std::string At(const char* name) { return std::string(kNode) + "." + name; }

class AttackDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new AttackDriver(); }
    void OnActivate() override { Connect(ai::InputGetSignalKey(ai::InputCategory(0)), this, &AttackDriver::OnKey); }

private:
    void OnKey(const tavik::KeyEvent& event)
    {
        switch (event.m_Key % 3u) {
        case 0:
            ai_bench::PanelEntersView(At("pStart"));
            break;
        case 1: {
            ai::ResPtr video(At("vStart").c_str());
            ai::VideoGetSignalFrameChange(video).Emit(video.GetPtr(), event.m_Key * 4u);
            break;
        }
        default: {
            ai::ResPtr interpolator(At("warp0").c_str());
            ai::InterpolatorGetSignalFinished(interpolator).Emit(interpolator.GetPtr());
            break;
        }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench& bench = ai_bench::w2fuzz::StandardBench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] {
            ai::InitAi_w2();
            ai::Ai::RegisterCreator("fuzz_w2_attack_driver", &AttackDriver::Create);
        };
        scene.className = kNode;
        scene.variables = {{"state.dremmon_general.firstTime_w2_z07_n060", "bool", "true"},
                           {"state.dremmon_general.leave_to_w2_z12", "bool", "false"}};
        scene.node = ai_bench::ContextTable(kNode);
        scene.node.Add("pStart", "panel")
            .Add("vStart", "video", {{"frames", "600"}})
            .Add("pEnd", "panel")
            .Add("vEnd", "video", {{"frames", "6"}})
            .Add("vBreath", "video", {{"frames", "6"}})
            .Add("warped", "geometry")
            .Add("warp0", "interpolator", {{"duration", "200"}})
            .Add("warp1", "interpolator", {{"duration", "300"}})
            .Add("driver", "ai", {{"class", "fuzz_w2_attack_driver"}});
        return scene;
    });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
