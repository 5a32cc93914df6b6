// The scene's share of a frame: the compile and replay of clean render tasks
// against a flat loop of virtual calls over as many objects, and the
// depth-and-priority sort of a sorted scene manager's elements (which hold
// counted references) against sorting plain {priority, depth} pairs. A clean
// task's frame (the light check, the compiled signal, the replay) may cost
// up to fifty plain virtual calls; the sort, twice a sort of bare pairs.

#include "StillTask.h"

#include <RatioBenchmark.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo/RenderTask.h>
#include <orvo/SortedElement.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kCount = 10000;

using orvo_bench::g_sink;
using orvo_bench::StillPrimitive;
// One command per task, which does next to nothing.
using SceneFrameEffect = orvo_bench::StillEffect<1, 0x7E5700B2u>;

class PlainSceneObject {
public:
    virtual ~PlainSceneObject() = default;
    virtual void Draw() { g_sink = g_sink + 1; }
};

void RatioCleanTasks(benchmark::State& state)
{
    orvo::Init();
    {
        oxa::RefPtr<orvo::Device> device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
        const oxa::RefPtr<SceneFrameEffect> effect = new SceneFrameEffect;
        std::vector<oxa::RefPtr<orvo::RenderTask>> tasks;
        std::vector<std::unique_ptr<PlainSceneObject>> plain;
        for (int i = 0; i < kCount; ++i) {
            tasks.emplace_back(orvo::RenderTask::Create(new StillPrimitive, effect.Get(), nullptr));
            tasks.back()->Compile();
            plain.push_back(std::make_unique<PlainSceneObject>());
        }
        oxa::bench::CompareWithPeer(
            state, 0.02,
            [&] {
                for (const oxa::RefPtr<orvo::RenderTask>& task : tasks) {
                    task->Compile();
                    task->Render();
                }
            },
            [&] {
                for (const std::unique_ptr<PlainSceneObject>& object : plain)
                    object->Draw();
            },
            kCount);
    }
    orvo::Shutdown();
}
BENCHMARK(RatioCleanTasks)->Name("Ratio/Scene/CompileAndRenderCleanTasks");

struct Pair {
    int32_t priority;
    float depth;
    bool operator<(const Pair& other) const
    {
        return priority != other.priority ? priority > other.priority : depth < other.depth;
    }
};

class Counted : public orvo::Resource {};

void RatioDepthAndPrioritySort(benchmark::State& state)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> priorities(0, 7);
    std::uniform_real_distribution<float> depths(-100.0f, 0.0f);
    std::vector<oxa::RefPtr<Counted>> objects;
    std::vector<orvo::DepthAndPrioritySortedElement> source;
    std::vector<Pair> sourcePairs;
    for (int i = 0; i < kCount; ++i) {
        const int32_t priority = priorities(random);
        const float depth = depths(random);
        objects.emplace_back(new Counted);
        source.emplace_back(depth, objects.back().Get(), orvo::ELEMENT_TASK, priority);
        sourcePairs.push_back({priority, depth});
    }
    std::vector<orvo::DepthAndPrioritySortedElement> elements;
    std::vector<Pair> pairs;
    elements.reserve(kCount);
    pairs.reserve(kCount);
    // Each side copies the same unsorted input, then sorts it.
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            elements.assign(source.begin(), source.end());
            orvo::SortElements(elements);
            benchmark::DoNotOptimize(elements.data());
        },
        [&] {
            pairs.assign(sourcePairs.begin(), sourcePairs.end());
            std::sort(pairs.begin(), pairs.end());
            benchmark::DoNotOptimize(pairs.data());
        },
        kCount);
}
BENCHMARK(RatioDepthAndPrioritySort)->Name("Ratio/Scene/DepthAndPrioritySort");

} // namespace
