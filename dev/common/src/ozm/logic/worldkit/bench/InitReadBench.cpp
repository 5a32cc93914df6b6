// A node's init file of 1,000 entries read member by member through the
// SDK's sequential reader (the file parsed each time, every key built from
// its scopes and matched at the cursor) against a std::map built from the
// same text and looked up once per member. The reader finds each member
// where it expects it, the map searches: a tenth of the map's speed is the
// aim.
#include "world/World.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_aisdk/InitStruct.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr uint32_t kRows = 100;
constexpr uint32_t kColumns = 10;
constexpr uint32_t kKeys = kRows * kColumns;

struct Scene {
    Scene()
    {
        world.Open();
        world.Start();
        for (uint32_t r = 0; r < kRows; ++r)
            for (uint32_t c = 0; c < kColumns; ++c)
                text += "m_grid[" + std::to_string(r) + "][" + std::to_string(c) + "](u32, " +
                        std::to_string((r * 31 + c * 7) % 1000) + ")\n";
        world.m_Data.WriteText("grid.ai", text);
    }

    ai_test::World world;
    std::string text;
};

// The peer: every line "key(type, value)" into a map, then one lookup and
// conversion per member.
uint64_t ReadWithMap(const std::string& text)
{
    std::map<std::string, std::string> entries;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t open = text.find('(', start);
        const size_t comma = text.find(',', open);
        const size_t close = text.find(')', comma);
        if (open < end && comma < end && close < end)
            entries.emplace(text.substr(start, open - start), text.substr(comma + 2, close - comma - 2));
        start = end + 1;
    }
    uint64_t sum = 0;
    std::string key;
    for (uint32_t r = 0; r < kRows; ++r)
        for (uint32_t c = 0; c < kColumns; ++c) {
            key = "m_grid[" + std::to_string(r) + "][" + std::to_string(c) + "]";
            const auto found = entries.find(key);
            sum += found != entries.end() ? std::strtoul(found->second.c_str(), nullptr, 10) : 0;
        }
    return sum;
}

void Ratio_InitFileMembers(benchmark::State& state)
{
    static Scene scene;
    uint64_t sum = 0;
    uint32_t grid[kRows][kColumns] = {};
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] {
            ai::InitStruct init("/gamedata/grid.ai");
            ai::InitReadArray(init, "m_grid", grid, 0u);
            sum += grid[kRows - 1][kColumns - 1];
        },
        [&] { sum += ReadWithMap(scene.text); }, kKeys);
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(Ratio_InitFileMembers)->Name("Ratio/InitFileOf1000MembersAgainstAMap");

} // namespace
