// The rock ship's cabin over arbitrary bytes: its init file (waits, shakes
// and camera limits included), the ship's zone and the bottom console's
// power, and a script of lever clicks, drags and frames.

#include "../tests/CabinScene.h"
#include "ConsoleFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene =
            ai_bench::rockship::ConsoleFuzzScene("w3_z02_n500", ai_bench::rockship::CabinResources());
        scene.geometries = {"lever_hs", "h_to_w3_z02_n220"};
        return scene;
    }());
    static const bool prepared = (ai_bench::rockship::PreparePuzzle(bench), true);
    (void)prepared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
