// The gate lock's activation on the logic test bench (its lid, three
// sliders and twelve lever rails with their binders, about 70 connections
// made or enabled again, ten state variables read) against looking the same
// names up once each in a std::unordered_map.
#include "../tests/Zone12Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z12.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

ai_bench::FuzzBench& LockBench()
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = ai_bench::zone12::kLock;
        return scene;
    }());
    static const bool world = [] {
        ai_bench::MakeStandardGlobal(bench, "w2_z12_n110");
        ai_bench::ContextTable global("global");
        ai_bench::zone12::AddPart1Variables(global);
        bench.Describe(global);
        ai_bench::ContextTable node(ai_bench::zone12::kLock);
        ai_bench::zone12::AddLock(node, ai_bench::InitFile(ai_bench::zone12::LockKeys()).Text());
        bench.Describe(node);
        bench.Enter(ai_bench::zone12::kLock);
        return true;
    }();
    (void)world;
    return bench;
}

void Ratio_GateLockActivation(benchmark::State& state)
{
    LockBench();
    ai::w2_z12_n151& lock = ai_bench::Bench::Logic<ai::w2_z12_n151>(ai_bench::zone12::Lock("lock"));

    std::vector<std::string> names;
    std::unordered_map<std::string, const ai_bench::InitKey*> byName;
    const ai_bench::KeyTable keys = ai_bench::zone12::LockKeys();
    for (const ai_bench::InitKey& key : keys) {
        names.push_back(key.value);
        byName.emplace(key.value, &key);
    }
    size_t found = 0;
    oxa::bench::CompareWithPeer(
        state, 0.01,
        [&] {
            lock.OnDesactivate();
            lock.OnActivate();
        },
        [&] {
            for (const std::string& name : names)
                found += byName.count(name);
            benchmark::DoNotOptimize(found);
        });
    benchmark::DoNotOptimize(found);
}

BENCHMARK(Ratio_GateLockActivation)->Name("Ratio/GateLockActivationAgainstUnorderedMapLookups");

} // namespace
