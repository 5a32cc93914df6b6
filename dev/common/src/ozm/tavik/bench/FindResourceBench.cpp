// FindResource of a four-part path in a tree of 10,000 leaf resources (ten
// children per level, four levels) against the same walk through a chain
// of std::map lookups. Run both in one invocation and compare the times.
#include <ozm_tavik/Resource.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kFanOut = 10;
constexpr int kDepth = 4;
constexpr int kLookups = 1024;

std::string PartName(int level, int index)
{
    char name[32];
    std::snprintf(name, sizeof(name), "level%d_item%02d", level, index);
    return name;
}

struct MapNode {
    std::map<std::string, std::unique_ptr<MapNode>> children;
};

void Fill(tavik::Resource& resource, MapNode& node, int level)
{
    if (level == kDepth)
        return;
    for (int i = 0; i < kFanOut; ++i) {
        auto* child = new tavik::Resource();
        child->SetName(PartName(level, i).c_str());
        resource.AddResource(child);
        auto& mapped = node.children[PartName(level, i)];
        mapped = std::make_unique<MapNode>();
        Fill(*child, *mapped, level + 1);
    }
}

struct Fixture {
    tavik::Resource root;
    MapNode mapRoot;
    std::vector<std::vector<std::string>> paths;
    std::vector<tavik::Resource::NameList> parts;
    std::vector<std::string> dotted;

    Fixture()
    {
        Fill(root, mapRoot, 0);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, kFanOut - 1);
        for (int i = 0; i < kLookups; ++i) {
            std::vector<std::string> path;
            tavik::Resource::NameList list;
            std::string text;
            for (int level = 0; level < kDepth; ++level) {
                path.push_back(PartName(level, pick(random)));
                list.emplace_back(path.back().c_str());
                text += (level ? "." : "") + path.back();
            }
            paths.push_back(path);
            parts.push_back(list);
            dotted.push_back(text);
        }
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void FindResourceParts(benchmark::State& state)
{
    Fixture& fixture = Shared();
    size_t i = 0;
    for (auto _ : state) {
        tavik::Resource* found = fixture.root.FindResource(fixture.parts[i++ % kLookups], 0);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindResourceParts);

void FindResourceDotted(benchmark::State& state)
{
    Fixture& fixture = Shared();
    size_t i = 0;
    for (auto _ : state) {
        tavik::Resource* found = fixture.root.FindResource(fixture.dotted[i++ % kLookups].c_str());
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindResourceDotted);

void StdMapChain(benchmark::State& state)
{
    Fixture& fixture = Shared();
    size_t i = 0;
    for (auto _ : state) {
        const MapNode* node = &fixture.mapRoot;
        for (const std::string& part : fixture.paths[i++ % kLookups]) {
            const auto found = node->children.find(part);
            node = found == node->children.end() ? nullptr : found->second.get();
            if (!node)
                break;
        }
        benchmark::DoNotOptimize(node);
    }
}
BENCHMARK(StdMapChain);

} // namespace

BENCHMARK_MAIN();
