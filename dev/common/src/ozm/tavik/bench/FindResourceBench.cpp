// FindResource of a four-part path in a tree of 10,000 leaf resources (ten
// children per level, four levels) against the same walk through a chain
// of std::map lookups, and the dotted name resolved against one
// std::unordered_map lookup of the whole name.
#include <ozm_tavik/Resource.h>

#include <RatioBenchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// With these values Fill makes 10 + 100 + 1,000 + 10,000 = 11,110 resources below the root, and as
// many map nodes. Raising either constant therefore grows set-up time and memory steeply.
constexpr int kFanOut = 10;
constexpr int kDepth = 4;
// The number of names prepared in advance. The timed loops wrap their counter with this value, so
// lookup 1,024 uses entry 0 again and no name is built while the clock runs.
constexpr int kLookups = 1024;

// The result depends on level and index alone, so both trees and the lookup paths get identical
// names without sharing strings. Level 2 and index 7 give "level2_item07".
std::string PartName(int level, int index)
{
    char name[32];
    std::snprintf(name, sizeof(name), "level%d_item%02d", level, index);
    return name;
}

struct MapNode {
    std::map<std::string, std::unique_ptr<MapNode>> children;
};

// Builds the resource tree and the map tree in step, so that both have the same names at the same
// depth. The first call passes level 0. At level kDepth it returns without adding anything, which
// leaves the nodes of the fourth level childless.
void Fill(tavik::Resource& resource, MapNode& node, int level)
{
    if (level == kDepth)
        return;
    for (int i = 0; i < kFanOut; ++i) {
        auto* child = new tavik::Resource();
        child->SetName(PartName(level, i).c_str());
        resource.AddResource(child);
        // The reference stays valid through the recursion: std::map does not move its elements,
        // and the deeper calls insert into the child's own map.
        auto& mapped = node.children[PartName(level, i)];
        mapped = std::make_unique<MapNode>();
        Fill(*child, *mapped, level + 1);
    }
}

// Holds one tree in several forms, so that each benchmark looks up the same leaves. The pointers
// in byName lead into root's tree and do not own anything.
struct Fixture {
    tavik::Resource root;
    MapNode mapRoot;
    // paths, parts and dotted run in parallel: entry i of each spells the same leaf, as strings,
    // as a NameList and as one dotted text.
    std::vector<std::vector<std::string>> paths;
    std::vector<tavik::Resource::NameList> parts;
    std::vector<std::string> dotted;
    // Every leaf by its dotted name.
    std::unordered_map<std::string, tavik::Resource*> byName;

    Fixture()
    {
        Fill(root, mapRoot, 0);
        // The fixed seed makes the sequence of leaves repeat from run to run with the same
        // standard library.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, kFanOut - 1);
        for (int i = 0; i < kLookups; ++i) {
            std::vector<std::string> path;
            tavik::Resource::NameList list;
            std::string text;
            for (int level = 0; level < kDepth; ++level) {
                // Each level draws its own index from 0 to 9, and Fill made all ten children
                // everywhere, so each path ends at an existing leaf. The same leaf may be drawn
                // more than once.
                path.push_back(PartName(level, pick(random)));
                list.emplace_back(path.back().c_str());
                text += (level ? "." : "") + path.back();
            }
            paths.push_back(path);
            parts.push_back(list);
            dotted.push_back(text);
        }
        // Must follow Fill, because Index takes a resource without children for a leaf.
        Index(root, "");
    }

    void Index(tavik::Resource& resource, const std::string& prefix)
    {
        for (auto it = resource.Begin(); it != resource.End(); ++it) {
            tavik::Resource* child = it->second;
            const std::string name = prefix + (prefix.empty() ? "" : ".") + child->GetName();
            // Only childless resources enter the table; an inner one passes its dotted name down
            // as the prefix of its children.
            if (child->Begin() == child->End())
                byName.emplace(name, child);
            else
                Index(*child, name);
        }
    }
};

Fixture& Shared()
{
    // Built on the first call and then used by all the benchmarks here. They call this ahead of
    // their loops, so the construction is not timed.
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
            // A missing part turns node into null, and the check below ends the walk before it is
            // dereferenced.
            node = found == node->children.end() ? nullptr : found->second.get();
            if (!node)
                break;
        }
        benchmark::DoNotOptimize(node);
    }
}
BENCHMARK(StdMapChain);

// A four-part name, a different one each time, walked down the tree, against
// the whole name looked up in one hash table.
void FindDottedAgainstUnorderedMap(benchmark::State& state)
{
    Fixture& fixture = Shared();
    // Each side has its own counter, so both go through the same sequence of names from entry 0,
    // however the calls are interleaved.
    size_t ours = 0;
    size_t peer = 0;
    oxa::bench::CompareWithPeer(
        state, 0.3,
        [&] {
            tavik::Resource* found = fixture.root.FindResource(fixture.dotted[ours++ % kLookups].c_str());
            benchmark::DoNotOptimize(found);
        },
        [&] {
            const auto found = fixture.byName.find(fixture.dotted[peer++ % kLookups]);
            tavik::Resource* resource = found == fixture.byName.end() ? nullptr : found->second;
            benchmark::DoNotOptimize(resource);
        });
}
BENCHMARK(FindDottedAgainstUnorderedMap)->Name("Ratio/FindResource/FourPartName/UnorderedMap")->Iterations(200);

} // namespace
