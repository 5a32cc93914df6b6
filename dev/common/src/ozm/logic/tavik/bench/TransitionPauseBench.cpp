// Pausing and resuming the scene behind a transition: the depth-first walk
// over a context of 10,000 resources (100 groups of 99 geometries), with its
// class tests on each, against a recursive walk over a plain tree of as many
// nodes with one virtual call each. Each geometry's own pause (leaving the
// collision manager, hiding) is part of the walk's cost, so a hundredth of
// the bare walk's speed is the aim.
#include "world/World.h"

#include <ozm_ai_tavik/Transition.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Video.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kGroups = 100;
constexpr uint32_t kPerGroup = 99;
constexpr uint32_t kResources = kGroups * (kPerGroup + 1);

// The walks of the transition, reached from outside.
class SceneWalk : public ai::Transition {
public:
    using Transition::Transition;
    using Transition::PauseContextResources;
    using Transition::ResumeContextResources;
};

// The peer: a tree of plain nodes, each visited through one virtual call.
class PlainNode {
public:
    virtual ~PlainNode() = default;
    virtual void Visit(bool pause) { m_paused = pause; }
    void Walk(bool pause)
    {
        for (const std::unique_ptr<PlainNode>& child : m_children) {
            child->Visit(pause);
            child->Walk(pause);
        }
    }
    std::vector<std::unique_ptr<PlainNode>> m_children;
    bool m_paused = false;
};

template <class T>
T* AddTo(tavik::Resource* parent, T* resource, const std::string& name)
{
    resource->SetName(name.c_str());
    parent->AddResource(resource);
    return resource;
}

struct TransitionPauseScene {
    TransitionPauseScene()
    {
        tavik::Node::Init();
        world.Open();
        world.Start();
        world.ChangeTo(6, 1, 21);
        tavik::Context* global = world.Manager()->GetGlobalContext();
        AddTo(global, new tavik::GeometryResource(), "panel");
        AddTo(global, new tavik::Video(), "video");
        AddTo(global, new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), "fade");
        tavik::Resource* node = tavik::Resource::GetResource("w6_z01_n021");
        for (uint32_t group = 0; group < kGroups; ++group) {
            tavik::ContainerResource* container = tavik::ContainerResource::Create();
            AddTo(node, container, "group" + std::to_string(group));
            auto& plainGroup = plain.m_children.emplace_back(std::make_unique<PlainNode>());
            for (uint32_t i = 0; i < kPerGroup; ++i) {
                AddTo(container, new tavik::GeometryResource(), "geometry" + std::to_string(i));
                plainGroup->m_children.emplace_back(std::make_unique<PlainNode>());
            }
        }
        walk = std::make_unique<SceneWalk>(ai::ResPtr("global.panel"), ai::ResPtr("global.video"),
                                           ai::ResPtr("global.fade"), ai::ResPtr(), 6, 1, 30, 0.5f, false);
    }

    ai_test::World world;
    PlainNode plain;
    std::unique_ptr<SceneWalk> walk;
};

void Ratio_TransitionScenePause(benchmark::State& state)
{
    static TransitionPauseScene scene;
    tavik::Resource* first = tavik::Resource::GetResource("w6_z01_n021.group0.geometry0");
    scene.walk->PauseContextResources();
    if (!first || !first->IsPaused()) {
        state.SkipWithError("the walk did not pause the scene");
        return;
    }
    scene.walk->ResumeContextResources();
    oxa::bench::CompareWithPeer(
        state, 0.01,
        [&] {
            scene.walk->PauseContextResources();
            scene.walk->ResumeContextResources();
        },
        [&] {
            scene.plain.Walk(true);
            scene.plain.Walk(false);
        },
        kResources);
    benchmark::DoNotOptimize(scene.plain.m_children.front()->m_paused);
}

BENCHMARK(Ratio_TransitionScenePause)->Name("Ratio/TransitionScenePauseOf10000");

} // namespace
