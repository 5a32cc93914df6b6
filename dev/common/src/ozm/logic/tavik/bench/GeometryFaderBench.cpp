// A frame of 300 geometry faders, half of them tinted by interpolators that
// send a value each frame, the camera turning every frame so that each
// fader computes its angle rule again, against a plain loop that computes
// the same rule, easing and tint over 300 records.
#include "world/World.h"

#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Util.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFaders = 300;

// What the plain loop keeps per geometry.
struct Record {
    // The target angles are in radians, as GetDeltaAngle gets them in the plain loop; angleMin and
    // angleMax are in degrees.
    float targetPitch = 0.0f;
    float targetYaw = 0.0f;
    float angleMin = 30.0f;
    float angleMax = 5.0f;
    float alphaMin = 0.0f;
    float alphaMax = 1.0f;
    float exponent = 1.0f;
    float speedIn = 1.0f;
    float speedOut = 1.0f;
    float alpha = 0.0f;
    oxa::Vector3 intensity{1.0f, 1.0f, 1.0f};
    oxa::Vector3 colour{0.0f, 0.0f, 0.0f};
};

// The world, the geometries, the faders and their interpolators, made once
// for every run of the benchmark.
struct Scene {
    Scene()
    {
        // The world has to be open and started before its global context can take the geometries
        // and ramps.
        world.Open();
        world.Start();
        tavik::Context* global = world.Manager()->GetGlobalContext();
        for (uint32_t i = 0; i < kFaders; ++i) {
            const std::string geometryName = "fade_geometry_" + std::to_string(i);
            auto* geometry = new tavik::GeometryResource();
            // The name must be set before the resource joins the context, because the handle made
            // below finds it by the path "global.<name>".
            geometry->SetName(geometryName.c_str());
            global->AddResource(geometry);
            auto fader = std::make_unique<ai::AiGeometryFader>();
            ai::ResPtr handle(("global." + geometryName).c_str());
            fader->Destination(handle);
            // Targets spread over 0 to 89 degrees, so the faders do not all get the same angle:
            // fader 95 looks to 5.
            fader->TargetYaw(static_cast<float>(i % 90));
            // Every even fader gets a ramp of its own, which makes the tinted half; the plain loop
            // picks its records by the same test.
            if (i % 2 == 0) {
                const std::string rampName = "fade_ramp_" + std::to_string(i);
                auto* ramp = new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000);
                ramp->SetName(rampName.c_str());
                global->AddResource(ramp);
                ai::ResPtr rampHandle(("global." + rampName).c_str());
                fader->Interpolator(rampHandle);
                // A plain pointer kept for sending values; the ramp itself was handed to the
                // global context.
                interpolators.push_back(ramp);
            }
            faders.push_back(std::move(fader));
        }
    }

    // Members are destroyed in reverse order, so the world, declared first, outlives the faders
    // that were made in it.
    ai_test::World world;
    std::vector<std::unique_ptr<ai::AiGeometryFader>> faders;
    std::vector<tavik::Interpolator*> interpolators;
};

void Ratio_GeometryFaderFrame(benchmark::State& state)
{
    // Static, because the benchmark library may call this function several times while it settles
    // the number of iterations, and the scene is costly to build.
    static Scene scene;
    const std::vector<tavik::Interpolator*>& interpolators = scene.interpolators;
    std::vector<Record> records(kFaders);
    // The same targets as the scene's faders, turned from degrees into radians.
    for (uint32_t i = 0; i < kFaders; ++i)
        records[i].targetYaw = static_cast<float>(i % 90) * 0.017453292f;

    tavik::Engine::DoFrameSignalType& frame = ai::EngineGetSignalDoFrame();
    tavik::Camera& camera = *tavik::Camera::GetSingletonInstance();
    uint32_t frameNumber = 0;
    // Every fader is bound and applies an alpha in the frame.
    frame.Emit(16, ++frameNumber);
    for (const auto& fader : scene.faders) {
        // An alpha above 1 marks a fader that has not applied one yet. Without this check an
        // unbound fader would do almost no work and flatter the result.
        if (fader->GetCurrentAlpha() > 1.0f) {
            state.SkipWithError("a geometry fader is not bound");
            return;
        }
    }
    // Both sides advance the same two variables, so yaw and value carry on from wherever the other
    // side left them.
    float yaw = 0.0f;
    float value = 0.0f;
    oxa::bench::CompareWithPeer(
        state, 0.25,
        [&] {
            // Half a degree a frame keeps the camera moving, so no fader can keep its old angle.
            // The yaw runs up to 90.5 and then starts again from 0.
            yaw = yaw > 90.0f ? 0.0f : yaw + 0.5f;
            value = value > 1.0f ? 0.0f : value + 0.01f;
            // The signal is sent the yaw in degrees, while the plain loop converts its copy to
            // radians.
            camera.SignalOrientationChanged.Emit(0.0f, yaw);
            ozm_base::Any sent(value);
            // The camera and the interpolators speak before the frame signal, so the frame works
            // with this round's angle and tint.
            for (tavik::Interpolator* interpolator : interpolators)
                interpolator->ForceValue(sent);
            frame.Emit(16, ++frameNumber);
        },
        [&] {
            yaw = yaw > 90.0f ? 0.0f : yaw + 0.5f;
            value = value > 1.0f ? 0.0f : value + 0.01f;
            const float cameraYaw = yaw * 0.017453292f;
            for (uint32_t i = 0; i < kFaders; ++i) {
                Record& record = records[i];
                if (i % 2 == 0)
                    record.intensity = oxa::Vector3(value, value, value);
                const float angle =
                    ai::Util::GetDeltaAngle(0.0f, cameraYaw, record.targetPitch, record.targetYaw) * 57.29578f;
                const float target = ai::AiGeometryFader::AlphaForAngle(angle, record.angleMin, record.angleMax,
                                                                        record.alphaMin, record.alphaMax,
                                                                        record.exponent);
                // Moves the alpha towards its target by speed times 0.016 seconds, the 16 ms of
                // the emitted frame, and never past it: from 0.5 with a target of 0.505, the step
                // to 0.516 is held at 0.505.
                record.alpha = record.alpha < target ? std::min(record.alpha + record.speedIn * 0.016f, target)
                                                     : std::max(record.alpha - record.speedOut * 0.016f, target);
                record.colour = record.intensity;
            }
            // Nothing reads the records afterwards, so without this the compiler could drop the
            // loop being timed.
            benchmark::DoNotOptimize(records.data());
        },
        kFaders);
}

// The count in the name is plain text and has to be changed along with kFaders.
BENCHMARK(Ratio_GeometryFaderFrame)->Name("Ratio/GeometryFaderFrameOf300");

} // namespace
