// The gate's lock over arbitrary bytes: its init file, the ten variables of
// the mechanism at any value, and a script of frames, clicks of the lid,
// sliders and levers, drags of their rails and back requests (keys).
#include "../tests/Zone12Scene.h"
#include "BackRequestDriver.h"

#include "StandardBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Builds the lock's scene on the first input and keeps the bench in a static, so later inputs
// replay on that same bench instead of building another. The first lambda lists variables,
// resources, hotspots and rails, and the second describes one more context on the finished bench.
// Each input then goes through PlayInput, whose result is returned to libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench& bench = ai_bench::w2fuzz::StandardBench(
        [] {
            ai_bench::FuzzScene scene;
            // The driver is registered next to the world's own classes because the node's "driver"
            // entry names it by kClassName.
            scene.registerClasses = [] {
                ai::InitAi_w2();
                ai_bench::w2fuzz::BackRequestDriver::Register();
            };
            scene.className = "w2_z12_n151";
            for (uint32_t s = 1; s <= 3; ++s)
                scene.variables.push_back({"state.scavenger_part1.sliderPos" + std::to_string(s), "u8", "0"});
            for (uint32_t k = 1; k <= 2; ++k) {
                const std::string n = std::to_string(k);
                scene.variables.push_back({"state.scavenger_part1.hammerPos" + n, "u8", "0"});
                scene.variables.push_back({"state.scavenger_part1.hammerCPPos" + n, "f32", "0"});
                scene.variables.push_back({"state.scavenger_part1.hammerKeyEnter" + n, "bool", "false"});
            }
            scene.variables.push_back({"state.scavenger_part1.puzzleGateFinish", "bool", "false"});
            scene.node = ai_bench::ContextTable(ai_bench::zone12::kLock);
            ai_bench::zone12::AddLockResources(scene.node);
            // Turns keys into back requests for world 2, zone 12 and node key % 256, so key 300
            // asks for node 44.
            scene.node.Add("driver", "ai", {{"class", ai_bench::w2fuzz::BackRequestDriver::kClassName}});
            scene.geometries = {"h_lid", "slider0", "slider1", "slider2"};
            scene.rails = {"r_lid", "r_slider0", "r_slider1", "r_slider2"};
            // Two levers with six places each add 12 hotspots and 12 rails, making 16 of each with
            // the lid and sliders.
            for (uint32_t k = 0; k < 2; ++k)
                for (uint32_t j = 0; j < 6; ++j) {
                    scene.geometries.push_back(ai_bench::zone12::Num("h_lever", k, j));
                    scene.rails.push_back(ai_bench::zone12::Num("r_lever", k, j));
                }
            return scene;
        },
        [](ai_bench::FuzzBench& bench) {
            bench.Describe(ai_bench::ContextTable("w2_z12_n150"));
        });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
