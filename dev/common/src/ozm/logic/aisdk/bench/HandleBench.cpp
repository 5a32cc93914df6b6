// Resolving the four-part handle name "global.state.game.last_node" in the
// test world, cold (a new handle looks the name up) and cached (the handle
// has resolved it before), each against a std::unordered_map lookup of the
// whole name.
#include "BenchWorld.h"

#include <ozm_aisdk/ResPtr.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace {

constexpr const char* kName = "global.state.game.last_node";

// The peer: every resource of the world by full name.
std::unordered_map<std::string, tavik::Resource*> NameTable()
{
    std::unordered_map<std::string, tavik::Resource*> table;
    ai::ResPtrList all;
    for (const char* root : {"global", "shared", "w6_z01_n021"}) {
        ai::ResPtr context(root);
        context.GetChildrenRecursive(all);
        for (ai::ResPtr& handle : all)
            table.emplace(handle.GetName(), handle.GetPtr());
    }
    return table;
}

void Ratio_HandleCold(benchmark::State& state)
{
    ai_bench::OpenWorld();
    const auto table = NameTable();
    const std::string name(kName);
    oxa::bench::CompareWithPeer(
        state, 0.05,
        [] {
            ai::ResPtr handle(kName);
            benchmark::DoNotOptimize(handle.GetPtr());
        },
        [&] { benchmark::DoNotOptimize(table.find(name)->second); });
}

void Ratio_HandleCached(benchmark::State& state)
{
    ai_bench::OpenWorld();
    const auto table = NameTable();
    const std::string name(kName);
    ai::ResPtr handle(kName);
    handle.GetPtr();
    oxa::bench::CompareWithPeer(
        state, 1.0, [&] { benchmark::DoNotOptimize(handle.GetPtr()); },
        [&] { benchmark::DoNotOptimize(table.find(name)->second); });
}

BENCHMARK(Ratio_HandleCold)->Name("Ratio/HandleFourPartsCold");
BENCHMARK(Ratio_HandleCached)->Name("Ratio/HandleFourPartsCached");

} // namespace
