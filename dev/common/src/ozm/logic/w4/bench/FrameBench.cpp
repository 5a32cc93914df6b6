// The connection registry of a node as the world plug-ins use it: 100
// handlers connected to one signal, all disabled, re-enabled (each moving to
// the front of its level) and the signal emitted, against the plain peer of
// a std::map from key to a std::function with its enabled flag and a
// std::vector of keys in calling order.
#include <ozm_aisdk/Ai.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr uint32_t kConnections = 100;

using FrameSignal = oxa::Signal<oxa::DescArg1<void, uint32_t>, 1>;

struct Target {
    void On(uint32_t value) { total += value; }
    uint64_t total = 0;
};

class Owner : public ai::Ai {};

void Ours(FrameSignal& signal, Target (&targets)[kConnections])
{
    Owner owner;
    for (Target& target : targets)
        owner.Connect(signal, &target, &Target::On);
    for (Target& target : targets)
        owner.DisableConnection(signal, &target, &Target::On);
    for (Target& target : targets)
        owner.Connect(signal, &target, &Target::On);
    signal.Emit(1u);
}

struct PeerEntry {
    std::function<void(uint32_t)> call;
    bool enabled = true;
};

void Peer(Target (&targets)[kConnections])
{
    std::map<const Target*, PeerEntry> entries;
    std::vector<const Target*> order;
    for (Target& target : targets) {
        entries.emplace(&target, PeerEntry{[&target](uint32_t value) { target.On(value); }});
        order.push_back(&target);
    }
    for (Target& target : targets)
        entries.find(&target)->second.enabled = false;
    for (Target& target : targets) {
        entries.find(&target)->second.enabled = true;
        // Re-enabled: called first, as the registry does.
        order.erase(std::find(order.begin(), order.end(), &target));
        order.push_back(&target);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const PeerEntry& entry = entries.find(*it)->second;
        if (entry.enabled)
            entry.call(1u);
    }
}

void Ratio_RegistryOf100Connections(benchmark::State& state)
{
    FrameSignal signal;
    Target ours[kConnections];
    Target peer[kConnections];
    oxa::bench::CompareWithPeer(
        state, 1.0, [&] { Ours(signal, ours); }, [&] { Peer(peer); }, kConnections);
    benchmark::DoNotOptimize(ours[0].total + peer[0].total);
}

BENCHMARK(Ratio_RegistryOf100Connections)->Name("Ratio/RegistryConnectDisableReEnableEmitOf100");

} // namespace
