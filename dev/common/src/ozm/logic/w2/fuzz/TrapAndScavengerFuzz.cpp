// Node 150's landing scavenger over arbitrary bytes: its init file, its
// first-visit flag and the trap's state, and a script of frames and clicks;
// node 140's trap stands beside it with its own init file.

#include "../tests/Zone1Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::zone1;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = kScavengerNode;
        scene.variables = {{"state.dremmon_general.firstTime_w2_z01_n150", "bool", "true"},
                           {"state.dremmon_general.shipwreck_piege_ouvert", "bool", "false"}};
        scene.node = ai_bench::ContextTable(kScavengerNode);
        AddScavengerResources(scene.node);
        // The trap, named within this node.
        const auto at = [](const char* name) { return In(kScavengerNode, name); };
        scene.node.Add("trap", "panel", {{"states", "open:6 close:6"}})
            .Add("chime", "panel", {{"states", "swing:6"}})
            .Add("trap_logic", "ai",
                 {{"class", kTrapNode},
                  {"init", ai_bench::InitFile({{"m_piege_panel", "string", at("trap")},
                                               {"m_chime_panel", "string", at("chime")},
                                               {"m_piegeOuvre_panel_video", "string", at("trap.states.open")},
                                               {"m_piegeFerme_panel_video", "string", at("trap.states.close")},
                                               {"m_chime_panel_video", "string", at("chime.states.swing")}})
                               .Text()}});
        scene.geometries = {"scav", "h_to_w2_z01_n160", "trap"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
