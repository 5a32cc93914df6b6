// The zip check over arbitrary bytes: init files naming the characters'
// variables or not, the variables' values, and frames; the check runs at
// every activation the script leads to.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench zip([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_zip_check";
        scene.variables = {{"state.mainage_general.brennock_n130", "bool", "true"},
                           {"state.mainage_general.brennock_first", "bool", "false"},
                           {"state.mainage_general.shaman020", "bool", "true"},
                           {"state.mainage_general.shaman020_first", "bool", "false"},
                           {"state.mainage_general.shaman090", "bool", "false"},
                           {"state.mainage_general.shaman090_first", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z05_n130");
        return scene;
    }());
    zip.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
