// Zone 5's basin wheel over arbitrary bytes: its init file, any saved device
// state with the key won or not and gone or not, and turns of its grips let
// go anywhere, with frames for the key's flight and the water.

#include "IrrigationFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace nodes = ai_bench::irrigation_nodes::basin;
    static ai_bench::FuzzBench bench([] {
        std::vector<std::string> grips, rails;
        for (uint32_t i = 0; i < 4; ++i)
            for (uint32_t j = 0; j < 2; ++j) {
                grips.push_back(nodes::GripName("q", i, j).substr(nodes::N.size()));
                rails.push_back(nodes::GripName("r", i, j).substr(nodes::N.size()));
            }
        ai_bench::FuzzScene scene = ai_bench::irrigation_fuzz::Scene(
            "w4_z05_n120", nodes::Resources(), grips, rails,
            {{"state.w4_z05_121.key_success", "bool", "true"}, {"state.w4_z05_121.is_age_key_gone", "bool", "false"}});
        scene.registerClasses = [] {
            ai::InitAi_w4();
            ai::Ai::RegisterCreator("CCStateMachine", &ai::CCStateMachine::Create);
        };
        return scene;
    }());
    static const bool shared = (nodes::Shared(bench), true);
    (void)shared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
