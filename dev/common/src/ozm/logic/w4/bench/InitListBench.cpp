// An init file of about 3,000 entries in nested lists (ten groups of a
// hundred records of three members) read through the SDK's reader (lists
// sized from their own entries, every key built from its scopes and matched
// at the cursor), against a plain line parser that splits the same text into
// lines and converts them in their order.
#include "world/World.h"

#include <ozm_aisdk/InitStruct.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kGroups = 10;
constexpr uint32_t kItems = 100;
constexpr uint32_t kEntries = 1 + kGroups * (1 + kItems * 3);

struct Item {
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    void Serialize(ai::InitStruct& init)
    {
        init.ReadMember("m_a", a, 0u);
        init.ReadMember("m_b", b, 0u);
        init.ReadMember("m_c", c, 0u);
    }
};

struct Group {
    std::vector<Item> items;
    void Serialize(ai::InitStruct& init) { init.ReadList("m_items", items); }
};

std::string MakeText()
{
    std::string text = "m_groups.size(u32, " + std::to_string(kGroups) + ")\n";
    for (uint32_t g = 0; g < kGroups; ++g) {
        const std::string group = "m_groups.item[" + std::to_string(g) + "].m_items.";
        text += group + "size(u32, " + std::to_string(kItems) + ")\n";
        for (uint32_t i = 0; i < kItems; ++i) {
            const std::string item = group + "item[" + std::to_string(i) + "].";
            for (const char* member : {"m_a", "m_b", "m_c"})
                text += item + member + "(u32, " + std::to_string((g * 131 + i * 7) % 997) + ")\n";
        }
    }
    return text;
}

struct Scene {
    Scene() : text(MakeText())
    {
        world.Open();
        world.Start();
        world.m_Data.WriteText("groups.ai", text);
    }
    ai_test::World world;
    std::string text;
};

uint64_t Sum(const std::vector<Group>& groups)
{
    uint64_t sum = 0;
    for (const Group& group : groups)
        for (const Item& item : group.items)
            sum += item.a + item.b + item.c;
    return sum;
}

// The peer: lines split into their values, read back in order.
uint64_t ReadWithLines(const std::string& text)
{
    std::vector<uint32_t> values;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t comma = text.find(',', start);
        if (comma < end)
            values.push_back(static_cast<uint32_t>(std::strtoul(text.c_str() + comma + 1, nullptr, 10)));
        start = end + 1;
    }
    size_t next = 0;
    auto take = [&values, &next] { return next < values.size() ? values[next++] : 0u; };
    std::vector<Group> groups(take());
    for (Group& group : groups) {
        group.items.resize(take());
        for (Item& item : group.items) {
            item.a = take();
            item.b = take();
            item.c = take();
        }
    }
    return Sum(groups);
}

void Ratio_NestedListsOf3000Entries(benchmark::State& state)
{
    static Scene scene;
    uint64_t ours = 0;
    uint64_t peer = 0;
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] {
            ai::InitStruct init("/gamedata/groups.ai");
            std::vector<Group> groups;
            init.ReadList("m_groups", groups);
            ours += Sum(groups);
        },
        [&] { peer += ReadWithLines(scene.text); }, kEntries);
    benchmark::DoNotOptimize(ours + peer);
}

BENCHMARK(Ratio_NestedListsOf3000Entries)->Name("Ratio/InitFileOf3000EntriesInNestedListsAgainstALineParser");

} // namespace
