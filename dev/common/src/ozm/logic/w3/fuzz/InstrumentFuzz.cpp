// The instrument over arbitrary bytes: its init file, saved notes of any
// value, the tuned, statue and flap flags, and a script that grabs and
// drags its selectors.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(12, 10, 8); };
        scene.className = "w3_vt_music_instrument";
        ai_bench::ContextTable global = VantrelFuzzGlobal();
        global.Add("state.vantrel.note0", "variable", {{"type", "u8"}})
            .Add("state.vantrel.note1", "variable", {{"type", "u8"}})
            .Add("state.vantrel.note2", "variable", {{"type", "u8"}})
            .Add("state.vantrel.on_statue", "variable", {{"type", "bool"}})
            .Add("state.vantrel.bavette", "variable", {{"type", "bool"}, {"value", "1"}});
        scene.variables = FuzzVariables(global);
        scene.node = ai_bench::ContextTable(kRoom);
        AddInstrument(scene.node, "", 6, false);
        scene.geometries = {"sel_hs0", "sel_hs1", "sel_hs2"};
        scene.rails = {"sel_rail0", "sel_rail1", "sel_rail2"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
