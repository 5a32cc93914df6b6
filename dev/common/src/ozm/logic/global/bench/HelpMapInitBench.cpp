// Reading the help map's init file (its 1,350 numeric and name keys through
// the SDK's sequential reader, the file parsed each time) against
// std::from_chars over the same numbers laid out in one buffer. The reader
// parses text entries, builds each key from its scopes and matches it: a
// two-hundredth of the bare conversion's speed is the aim.
#include "world/World.h"

#include <ozm_ai_global/AiHelpMapManager.h>

#include <ozm_aisdk/InitStruct.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kPuzzles = 25;
constexpr uint32_t kSlots = 17;
constexpr uint32_t kKeys = kPuzzles * 2 + kPuzzles * kSlots * 3 + kPuzzles;

// The world with the file written into its data, made once.
struct HelpMapScene {
    HelpMapScene()
    {
        world.Open();
        world.Start();
        std::string text;
        for (const char* array : {"m_puzzleVisitedRes", "m_puzzleCompletedRes"})
            for (uint32_t p = 0; p < kPuzzles; ++p)
                text += std::string(array) + "[" + std::to_string(p) + "](string, global.state.puzzle" +
                        std::to_string(p) + ")\n";
        for (uint32_t p = 0; p < kPuzzles; ++p)
            for (uint32_t s = 0; s < kSlots; ++s)
                for (uint32_t c = 0; c < 3; ++c) {
                    const uint32_t value = (p * 131 + s * 17 + c * 7) % 200;
                    text += "m_puzzleNode[" + std::to_string(p) + "][" + std::to_string(s) + "][" +
                            std::to_string(c) + "](u32, " + std::to_string(value) + ")\n";
                    numbers += std::to_string(value) + " ";
                }
        for (uint32_t p = 0; p < kPuzzles; ++p)
        {
            text += "m_puzzleNodeCount[" + std::to_string(p) + "](u32, " + std::to_string(p % 18) + ")\n";
            numbers += std::to_string(p % 18) + " ";
        }
        world.m_Data.WriteText("help_map.ai", text);
    }

    ai_test::World world;
    std::string numbers;
};

void Ratio_HelpMapInitFile(benchmark::State& state)
{
    static HelpMapScene scene;
    auto map = std::make_unique<ai::AiHelpMapManager>();
    const std::string& numbers = scene.numbers;
    uint64_t sum = 0;
    oxa::bench::CompareWithPeer(
        state, 0.005,
        [&] {
            ai::InitStruct init("/gamedata/help_map.ai");
            map->OnLoadInitStruct(init);
            sum += init.GetEntriesLeft();
        },
        [&] {
            const char* at = numbers.data();
            const char* const end = at + numbers.size();
            while (at < end) {
                uint32_t value = 0;
                at = std::from_chars(at, end, value).ptr + 1;
                sum += value;
            }
        },
        kKeys);
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(Ratio_HelpMapInitFile)->Name("Ratio/HelpMapInitFileOf1350Keys");

} // namespace
