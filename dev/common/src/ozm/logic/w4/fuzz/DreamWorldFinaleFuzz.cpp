// The dream world's final sequence over arbitrary bytes: the first byte
// picks the node the player comes from (the entry, node 310, node 320 or
// another), the rest is the init file (resources, clips, sounds and waits
// of any name and value), the final puzzle's state and frames that run the
// chains, clips and look-ats.

#include "../tests/DreamWorldFinaleScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace scene = ai_bench::finale_scene;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene made;
        made.registerClasses = &ai::InitAi_w4;
        made.className = "w4_dreamworld_final_part_a";
        made.node = scene::FinaleResources();
        made.variables = {{scene::kState, "u32", "0"}};
        return made;
    }());
    static const bool described = [] {
        const ai_bench::ContextTable global = scene::AroundGlobal(0);
        bench.Describe(global);
        for (const char* node : {"w4_z06_n310", "w4_z06_n320", "w4_z06_n330"})
            bench.Describe(ai_bench::ContextTable(node));
        return true;
    }();
    (void)described;
    static const char* const kFrom[] = {"w4_z06_n330", "w4_z06_n310", "w4_z06_n320", "w6_z01_n030"};
    if (size == 0)
        return 0;
    try {
        bench.Enter(kFrom[data[0] % 4]);
    } catch (const oxa::Exception&) {
    }
    bench.Play(ai_bench::SplitFuzzInput(data + 1, size - 1));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
