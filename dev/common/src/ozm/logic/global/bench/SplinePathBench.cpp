// 100 spline paths, each moving its own scene node, stepping one frame each
// over 100 frames through the engine's per-frame signal, against a plain
// loop evaluating the same cubic curves from float arrays into a float
// matrix per path. A step of ours goes through the signal, the connection
// registry, the node handle's casts and the node's matrix write: a tenth of
// the bare loop's speed is the aim.
#include "world/World.h"

#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_aisdk/NevraNode.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kPaths = 100;
constexpr uint32_t kFrames = 100;
constexpr uint32_t kFrameMs = 16;

// A path whose curve the peer copies.
class ReadablePath : public ai::AiSplinePath {
public:
    using AiSplinePath::GetCurves;
};

// The world, the nodes and their running paths, made once for every run of
// the benchmark.
struct SplinePathScene {
    SplinePathScene()
    {
        world.Open();
        world.Start();
        ai::AiSplinePath::GetRandom().Randomize(1);
        tavik::Context* global = world.Manager()->GetGlobalContext();
        for (uint32_t i = 0; i < kPaths; ++i) {
            const std::string name = "spline_node_" + std::to_string(i);
            oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
            node->SetLocalMatrix(oxa::Matrix44::Identity);
            auto* geometry = new tavik::GeometryResource();
            geometry->Set(node.Get());
            geometry->SetName(name.c_str());
            global->AddResource(geometry);
            auto path = std::make_unique<ReadablePath>();
            path->SetGeometry(ai::ResPtr(("global." + name).c_str()));
            path->SetSpeed(1.0f + 0.01f * static_cast<float>(i));
            const float x = static_cast<float>(i);
            path->AddWaypoint(oxa::Vector3(x, 0.0f, 0.0f));
            path->AddWaypoint(oxa::Vector3(x, 10.0f, 2.0f));
            path->AddWaypoint(oxa::Vector3(x + 5.0f, 10.0f, 8.0f));
            path->Start();
            paths.push_back(std::move(path));
        }
    }

    ai_test::World world;
    std::vector<std::unique_ptr<ReadablePath>> paths;
};

// The peer's side: one curve's control points and its motion as floats.
struct PlainCurve {
    float points[12];
    float speed;
    float chord;
    uint32_t elapsed;
    float matrix[16];
};

void Ratio_SplinePathFrames(benchmark::State& state)
{
    static SplinePathScene scene;
    std::vector<PlainCurve> curves(kPaths);
    for (uint32_t i = 0; i < kPaths; ++i) {
        const oxa::BezierCurve& curve = scene.paths[i]->GetCurves()[0];
        PlainCurve& plain = curves[i];
        for (uint32_t k = 0; k < 4; ++k) {
            plain.points[3 * k] = curve[k].x;
            plain.points[3 * k + 1] = curve[k].y;
            plain.points[3 * k + 2] = curve[k].z;
        }
        plain.speed = 1.0f + 0.01f * static_cast<float>(i);
        plain.chord = (curve.GetEnd() - curve.GetStart()).GetLength();
        plain.elapsed = 0;
        for (uint32_t k = 0; k < 16; ++k)
            plain.matrix[k] = k % 5 == 0 ? 1.0f : 0.0f;
    }
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    uint32_t frame = 0;
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] {
            for (uint32_t f = 0; f < kFrames; ++f)
                engine->SignalDoFrame.Emit(kFrameMs, ++frame);
        },
        [&] {
            for (uint32_t f = 0; f < kFrames; ++f) {
                for (PlainCurve& plain : curves) {
                    plain.elapsed += kFrameMs;
                    float t = plain.speed * (static_cast<float>(plain.elapsed) * 0.001f) / plain.chord;
                    if (t >= 1.0f) {
                        t = 1.0f;
                        plain.elapsed = 0;
                    }
                    const float s = 1.0f - t;
                    const float w[4] = {s * s * s, 3.0f * t * s * s, 3.0f * t * t * s, t * t * t};
                    for (uint32_t c = 0; c < 3; ++c)
                        plain.matrix[4 * c + 3] = w[0] * plain.points[c] + w[1] * plain.points[3 + c] +
                                                  w[2] * plain.points[6 + c] + w[3] * plain.points[9 + c];
                }
                benchmark::ClobberMemory();
            }
        },
        kPaths * kFrames);
    benchmark::DoNotOptimize(curves.data());
    // Every node was moved: the paths are running.
    const oxa::Matrix44& moved = ai::NevraNodeGetLocalMatrix(ai::ResPtr("global.spline_node_0"));
    if (moved(1, 3) == 0.0f && moved(2, 3) == 0.0f)
        state.SkipWithError("the spline paths did not move their nodes");
}

BENCHMARK(Ratio_SplinePathFrames)->Name("Ratio/SplinePathFramesOf100x100");

} // namespace
