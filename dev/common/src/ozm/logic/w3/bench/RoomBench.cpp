// Two paths of the vantrel room against plain peers doing the same work:
// one frame of the light chain (every light's and glow group's clone
// broadcasting its value, each value set as the blend alpha of its
// geometries) against the same 40 alphas set through 40 std::function
// calls; and reading the locks' init file with all their chord lists and
// activating them against std::from_chars over the same numbers.
#include "../tests/VantrelScene.h"

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_vt_locks.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lights = ai::w3_vantrel_lights;

// The logic test bench outside a test: the room with its light chain and
// locks, entered once.
class RoomWorld : public ai_bench::Bench {
public:
    RoomWorld()
    {
        SetUp();
        ai::InitAi_w3();
        ai_bench::ContextTable global = ai_bench::vantrel::VantrelGlobal();
        ai_bench::vantrel::AddLockGlobal(global);
        Describe(global);
        ai_bench::vantrel::PlaceLightCurves();
        ai_bench::ContextTable room(ai_bench::vantrel::kRoom);
        ai_bench::vantrel::AddLightChain(room);
        ai_bench::vantrel::AddLocks(room, ai_bench::InitFile(ai_bench::vantrel::LockKeys()).Text());
        Describe(room);
        Enter(ai_bench::vantrel::kRoom);
        Bench::Step();
    }
    ~RoomWorld() override { TearDown(); }

private:
    void TestBody() override {}
};

RoomWorld& World()
{
    static RoomWorld world;
    return world;
}

void Ratio_LightChainFrame(benchmark::State& state)
{
    RoomWorld& world = World();
    Lights& lights = world.Logic<Lights>(ai_bench::vantrel::In(ai_bench::vantrel::kRoom, "lights"));
    std::vector<ai::ResPtr> clones;
    for (uint32_t i = 0; i < Lights::kLights; ++i)
        clones.push_back(lights.GetLightClone(i));
    for (uint32_t g = 0; g < Lights::kGroups; ++g)
        clones.push_back(lights.GetGroupClone(g));
    // A value between the chain's thresholds moves nothing but the alphas.
    ozm_base::Any value(0.3f);
    auto ours = [&] {
        for (ai::ResPtr& clone : clones)
            ai::InterpolatorGetSignalValueChanged(clone).Emit(clone.GetPtr(), value);
    };
    // The peer sets the same geometries' alphas: a light's own, a group's
    // two side glows (and the tuning glow for the last group).
    std::vector<std::function<void(float)>> setters;
    std::vector<ai::ResPtr> geometries;
    geometries.reserve(Lights::kLights + Lights::kSideGlows + 1);
    for (uint32_t i = 0; i < Lights::kLights; ++i)
        geometries.emplace_back(ai_bench::vantrel::In(ai_bench::vantrel::kRoom, "light" + std::to_string(i)).c_str());
    for (uint32_t i = 0; i < Lights::kSideGlows; ++i)
        geometries.emplace_back(ai_bench::vantrel::In(ai_bench::vantrel::kRoom, "glow" + std::to_string(i)).c_str());
    geometries.emplace_back(ai_bench::vantrel::In(ai_bench::vantrel::kRoom, "tuning_glow").c_str());
    for (uint32_t i = 0; i < Lights::kLights; ++i)
        setters.emplace_back([&geometries, i](float alpha) { ai::GeometrySetBlendAlpha(geometries[i], alpha); });
    for (uint32_t g = 0; g < Lights::kGroups; ++g)
        setters.emplace_back([&geometries, g](float alpha) {
            ai::GeometrySetBlendAlpha(geometries[Lights::kLights + 2 * g], alpha);
            ai::GeometrySetBlendAlpha(geometries[Lights::kLights + 2 * g + 1], alpha);
            if (g == Lights::kGroups - 1)
                ai::GeometrySetBlendAlpha(geometries.back(), alpha);
        });
    auto peer = [&] {
        for (const std::function<void(float)>& set : setters)
            set(0.3f);
    };
    oxa::bench::CompareWithPeer(state, 0.5, ours, peer, Lights::kLights + Lights::kGroups);
}

void Ratio_LocksLoadAndActivate(benchmark::State& state)
{
    RoomWorld& world = World();
    auto& locks = world.Logic<ai::w3_vt_locks>(ai_bench::vantrel::In(ai_bench::vantrel::kRoom, "locks"));
    const std::string text = ai_bench::InitFile(ai_bench::vantrel::LockKeys()).Text();
    // The chord lists' numbers, as the peer reads them back.
    std::vector<std::string> numbers;
    for (const ai_bench::InitKey& key : ai_bench::vantrel::LockKeys())
        if (key.type == "u32")
            numbers.push_back(key.value);
    auto ours = [&] {
        world.ReadInit(locks, text);
        locks.OnActivate();
    };
    uint64_t sum = 0;
    auto peer = [&] {
        for (const std::string& number : numbers) {
            uint32_t parsed = 0;
            std::from_chars(number.data(), number.data() + number.size(), parsed);
            sum += parsed;
        }
    };
    oxa::bench::CompareWithPeer(state, 0.01, ours, peer, numbers.size());
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(Ratio_LightChainFrame)->Name("Ratio/LightChainFrameOf40ClonesAgainst40Functions");
BENCHMARK(Ratio_LocksLoadAndActivate)->Name("Ratio/LocksLoadAndActivateAgainstFromChars");

} // namespace
