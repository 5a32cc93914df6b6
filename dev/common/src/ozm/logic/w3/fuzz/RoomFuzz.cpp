// The room's manager over arbitrary bytes, with the whole room around it:
// its init file (objects named or not, of the right class or not), the
// puzzle's flags, and a script that clicks the trap, its button, the side
// button, the lever and the selectors, and drags the lever and selectors.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/w3_vt_locks.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(12, 12, 12); };
        scene.className = "w3_vt_manager";
        ai_bench::ContextTable global = VantrelFuzzGlobal();
        AddInstrumentGlobal(global);
        AddLockGlobal(global);
        AddFigurineGlobal(global);
        AddManagerGlobal(global);
        scene.variables = FuzzVariables(global);
        scene.node = ai_bench::ContextTable(kRoom);
        AddUtils(scene.node);
        AddLightChain(scene.node);
        AddInstrument(scene.node, ai_bench::InitFile(InstrumentKeys()).Text());
        AddLocks(scene.node, ai_bench::InitFile(LockKeys()).Text());
        AddFigurines(scene.node, ai_bench::InitFile(FigurineKeys()).Text());
        AddManager(scene.node, "", false);
        scene.geometries = {"trap", "trap_button", "side_button", "hotspotRail", "sel_hs0", "sel_hs1", "sel_hs2"};
        scene.rails = {"rail", "sel_rail0", "sel_rail1", "sel_rail2"};
        return scene;
    }());
    ai::w3_vt_locks::ResetSharedLockStates();
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
