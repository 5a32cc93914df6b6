// Node 50's two-part speech over arbitrary bytes: its init file (which may
// point its parts at short or long videos, so that the markers and the
// closing door are reached), the story's flags, and a script of frames and
// clicks on its hotspots while the speech plays.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z04_n050";
        scene.variables = {{"state.mainage_general.is_z04_door_open", "bool", "true"},
                           {"state.fuzz.dreamworld_resolved", "bool", "true"},
                           {"state.fuzz.shaman_first_time_n050", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z04_n050");
        scene.node.Add("part1", "panel", {{"states", "short:6 speech:510"}})
            .Add("part2", "panel", {{"states", "short:6 speech:250"}})
            .Add("door0", "panel", {{"states", "open:2 closed:2 closing:4"}})
            .Add("door1", "panel", {{"states", "open:2 closed:2 closing:4"}})
            .Add("pause_while_doors_close", "block")
            .Add("resume_after_doors_close", "block")
            .Add("h0", "geometry")
            .Add("h1", "geometry")
            .Add("h2", "geometry")
            .Add("h3", "geometry");
        scene.geometries = {"h0", "h1", "h2", "h3"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
