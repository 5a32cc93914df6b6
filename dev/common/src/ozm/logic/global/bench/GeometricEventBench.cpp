// 100 geometric events, each taking a click on its hotspot, switching its
// handler off, starting its (empty) command block and switched on again by
// the block's stop, against a std::vector of 100 std::function slots that
// each take a click. A click goes through the connection registry, the
// block and the SDK's handle casts: a fiftieth of the bare calls' speed is
// the aim.
#include "world/World.h"

#include <ozm_ai_global/AiGeometricEvent.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/GeometryResource.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kEvents = 100;

// The world, the hotspots and their events, made once for every run of the
// benchmark.
struct Scene {
    Scene()
    {
        world.Open();
        world.Start();
        tavik::Context* global = world.Manager()->GetGlobalContext();
        for (uint32_t i = 0; i < kEvents; ++i) {
            const std::string name = std::to_string(i);
            auto* geometry = new tavik::GeometryResource();
            geometry->SetName(("click_hotspot_" + name).c_str());
            global->AddResource(geometry);
            geometry->Activate();
            hotspots.push_back(geometry);
            auto* block = new ai::CommandBlock();
            block->SetName(("click_block_" + name).c_str());
            global->AddResource(block);
            world.m_Data.WriteText("bench_event_" + name + ".ai",
                                   "m_geo(string, global.click_hotspot_" + name +
                                       ")\nm_cmd_enter(string, NULL)\nm_cmd_leave(string, NULL)\n"
                                       "m_cmd_click(string, global.click_block_" + name + ")\n");
            auto event = std::make_unique<ai::AiGeometricEvent>();
            ai::InitStruct init(("/gamedata/bench_event_" + name + ".ai").c_str());
            event->OnLoadInitStruct(init);
            event->OnActivate();
            events.push_back(std::move(event));
        }
    }

    ai_test::World world;
    std::vector<tavik::GeometryResource*> hotspots;
    std::vector<std::unique_ptr<ai::AiGeometricEvent>> events;
};

void Ratio_GeometricEventClicks(benchmark::State& state)
{
    static Scene scene;
    const std::vector<tavik::GeometryResource*>& hotspots = scene.hotspots;
    uint32_t taken = 0;
    // Every hotspot takes its click: the events are connected.
    for (tavik::GeometryResource* hotspot : hotspots) {
        bool handled = false;
        bool stop = false;
        hotspot->CursorClick(handled, stop);
        if (!handled) {
            state.SkipWithError("a geometric event did not take its click");
            return;
        }
    }
    std::vector<std::function<void(tavik::Resource*, bool&, bool&)>> slots;
    for (uint32_t i = 0; i < kEvents; ++i)
        slots.emplace_back([&taken](tavik::Resource*, bool& handled, bool& stop) {
            ++taken;
            handled = true;
            stop = true;
        });
    oxa::bench::CompareWithPeer(
        state, 0.02,
        [&] {
            for (tavik::GeometryResource* hotspot : hotspots) {
                bool handled = false;
                bool stop = false;
                hotspot->CursorClick(handled, stop);
                taken += handled;
            }
        },
        [&] {
            for (uint32_t i = 0; i < kEvents; ++i) {
                bool handled = false;
                bool stop = false;
                slots[i](hotspots[i], handled, stop);
            }
        },
        kEvents);
    benchmark::DoNotOptimize(taken);
}

BENCHMARK(Ratio_GeometricEventClicks)->Name("Ratio/GeometricEventClicksOf100");

} // namespace
