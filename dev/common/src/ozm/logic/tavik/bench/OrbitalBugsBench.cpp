// A frame of orbital bugs carrying 500 actors, each tested as a sphere
// against the view's planes and frozen and detached or resumed and attached,
// the view turning every frame so that actors leave and enter it, against a
// plain loop of the same sphere-plane tests over float arrays.
#include "world/RenderModule.h"
#include "world/SwarmScene.h"
#include "world/World.h"

#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>
#include <ozm_ai_tavik/AiOrbitalBugs.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/Node.h>

#include <nevra/Node.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kActors = 500;
constexpr float kRadius = 0.5f;

// The world, the swarm and its bugs, made once for every run: the actors sit
// on a circle of radius 50 around the eye.
struct Scene {
    Scene()
    {
        tavik::Node::Init();
        swarm_test::StartAnimation();
        if (!world.Open())
            return;
        world.Start();
        if (!ai_test::StartRenderModule())
            return;
        swarm_test::StartEffects();
        tavik::Context& global = *world.Manager()->GetGlobalContext();
        tavik::VolmModel* model = swarm_test::Figure(global);
        swarm_test::Group(global, model, "crowd", kActors, "global.moth");
        system = swarm_test::System(global, "swarm", kActors, false);

        world.m_Data.WriteText("bench/volumes.ai", "bounding_volumes.size(u32, 1)\n"
                                                   "bounding_volumes.item[0].m_modelName(string, global.moth)\n"
                                                   "bounding_volumes.item[0].m_boundingSphereRadius(f32, 0.5)\n");
        volumes = std::make_unique<ai::AiOrbitalBoundingVolumes>();
        ai::InitStruct volumesInit("/gamedata/bench/volumes.ai");
        volumes->OnLoadInitStruct(volumesInit);

        world.m_Data.WriteText("bench/bugs.ai", "m_particleSystem(string, global.swarm)\n"
                                                "points_of_orbit.size(u32, 0)\n"
                                                "m_emitter(string, global.swarm.emitter)\n"
                                                "m_renderer(string, global.swarm.renderer)\n"
                                                "m_multiActor(string, global.crowd)\n"
                                                "m_clip(string, global.figure.fly)\n");
        bugs = std::make_unique<ai::AiOrbitalBugs>();
        ai::InitStruct bugsInit("/gamedata/bench/bugs.ai");
        bugs->OnLoadInitStruct(bugsInit);
        bugs->OnActivate();
        for (uint32_t i = 0; i < kActors; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kActors;
            const oxa::Vector3 position(50.0f * std::sin(angle), 50.0f * std::cos(angle), 0.0f);
            swarm_test::Place(*system, i, position);
            x.push_back(position.x);
            y.push_back(position.y);
            z.push_back(position.z);
        }
        ready = bugs->GetBugs().size() == kActors;
    }
    // In the order the framework was raised, backwards: the swarm's objects
    // hold nodes and handles of the world.
    ~Scene()
    {
        bugs.reset();
        volumes.reset();
        world.Close();
        swarm_test::StopEffects();
        ai_test::StopRenderModule();
        tavik::Node::DeInit();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ai_test::World world;
    tavik::GeometryParticleSystem* system = nullptr;
    std::unique_ptr<ai::AiOrbitalBoundingVolumes> volumes;
    std::unique_ptr<ai::AiOrbitalBugs> bugs;
    std::vector<float> x, y, z;
    bool ready = false;
};

// Made on first use, taken down by main once every benchmark ran.
std::unique_ptr<Scene> g_scene;

void Ratio_OrbitalBugsFrame(benchmark::State& state)
{
    if (!g_scene)
        g_scene = std::make_unique<Scene>();
    Scene* scene = g_scene.get();
    if (!scene->ready) {
        state.SkipWithError("the swarm could not be made");
        return;
    }
    if (ai::CameraGetFrustumPlanesInWorldSpace().size() != 6) {
        state.SkipWithError("the camera has no view");
        return;
    }
    // The view holds a part of the circle: some actors shown, the others not.
    scene->bugs->OnDoFrame(16, 0);
    uint32_t shown = 0;
    for (const ai::AiOrbitalBugs::Bug& bug : scene->bugs->GetBugs())
        shown += bug.m_node->GetFather() != nullptr ? 1u : 0u;
    if (shown == 0 || shown == kActors) {
        state.SkipWithError("the view does not split the swarm");
        return;
    }
    std::vector<uint8_t> culled(kActors, 0);
    float yaw = 0.0f;
    uint32_t frame = 0;
    auto turn = [&] {
        yaw = yaw >= 358.5f ? 0.0f : yaw + 1.5f;
        ai::CameraSetYaw(yaw);
    };
    oxa::bench::CompareWithPeer(
        state, 0.2,
        [&] {
            turn();
            scene->bugs->OnDoFrame(16, ++frame);
        },
        [&] {
            turn();
            const oxa::Frustum& planes = ai::CameraGetFrustumPlanesInWorldSpace();
            const std::size_t count = planes.size();
            for (uint32_t i = 0; i < kActors; ++i) {
                bool out = false;
                for (std::size_t p = 0; p < count && !out; ++p) {
                    const oxa::Vector3& n = planes[p].Normal();
                    out = n.x * scene->x[i] + n.y * scene->y[i] + n.z * scene->z[i] - planes[p].Constant() < -kRadius;
                }
                culled[i] = out;
            }
            benchmark::DoNotOptimize(culled.data());
        },
        kActors);
}

BENCHMARK(Ratio_OrbitalBugsFrame)->Name("Ratio/OrbitalBugsFrameOf500");

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_scene.reset();
    benchmark::Shutdown();
    return 0;
}
