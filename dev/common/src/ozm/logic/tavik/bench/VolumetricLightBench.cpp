// One intensity step of a volumetric light over a shaft of 2,000 vertices
// (the engine's frame: the glide advances and the shaft's colours are
// recomputed from its modelled ones) against a plain loop that scales the
// same 8,000 bytes by an intensity.
#include "world/MeshNode.h"
#include "world/World.h"

#include <ozm_ai_tavik/AiVolumetricLight.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Node.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/Module.h>
#include <orvo/RenderTask.h>

#include <base/ColorPacked.h>
#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kVertices = 2000;

// The world and the node w6_z01_n021 holding one volumetric light whose
// only shaft, "global.shaft", brightens between 0 and 2 in glides of 10 s.
struct VolumetricLightScene {
    // The rendering core for the scene's life: it stops once the world,
    // closed when it goes, has destroyed the shaft.
    struct RenderingCore {
        RenderingCore() { orvo::Init(); }
        ~RenderingCore() { orvo::Shutdown(); }
        RenderingCore(const RenderingCore&) = delete;
        RenderingCore& operator=(const RenderingCore&) = delete;
    };

    VolumetricLightScene()
    {
        tavik::Node::Init();
        world.Open();
        world.Start();
        std::vector<oxa::Vector3> positions(kVertices);
        // The first three components run at different strides, so neighbouring vertices differ:
        // vertex 0 is (0, 0, 0) and vertex 1 is (1, 3, 7), both with 255 as the fourth.
        for (uint32_t i = 0; i < kVertices; ++i) {
            positions[i] = oxa::Vector3(static_cast<float>(i % 7), static_cast<float>(i), 0.0f);
            modelled.emplace_back(static_cast<int32_t>(i % 256), static_cast<int32_t>((i * 3) % 256),
                                  static_cast<int32_t>((i * 7) % 256), 255);
        }
        oxa::RefPtr<nevra::Node> node = ai_logic_test::MeshNode(positions, {}, modelled);
        auto* shaft = new tavik::GeometryResource();
        shaft->Set(node.Get());
        shaft->SetName("shaft");
        // Added before the node is entered, because light.ai names the shaft as "global.shaft".
        world.Manager()->GetGlobalContext()->AddResource(shaft);
        // Borrowed from the mesh and usable only while the shaft's primitive lives. The cast
        // relies on the first render task of LOD 0 holding an editable primitive.
        colours = static_cast<orvo::EditablePrimitive*>(
                      node->GetObject()->GetGeometricInstance()->GetLOD(0)->GetRenderTask(0)->GetPrimitive())
                      ->GetArrayVertexColor();

        // The creator and both files have to be in place before ChangeTo enters the node, which is
        // what brings the light into being.
        ai::Ai::RegisterCreator("AiVolumetricLight", &ai::AiVolumetricLight::Create);
        const std::string folder = ai_test::NodeFolder(6, 1, 21);
        world.m_Data.WriteText(folder + "binarizer_loader.log", "ai/AiVolumetricLight/light.ai\n");
        // Length and width are pinned to 1 and their animation is off, so a frame's work on the
        // shaft comes from the intensity alone.
        world.m_Data.WriteText(folder + "ai/AiVolumetricLight/light.ai",
                               "m_length.min(f32, 1)\nm_length.max(f32, 1)\n"
                               "m_lengthSpeed.min(f32, 1)\nm_lengthSpeed.max(f32, 1)\n"
                               "m_width.min(f32, 1)\nm_width.max(f32, 1)\n"
                               "m_widthSpeed.min(f32, 1)\nm_widthSpeed.max(f32, 1)\n"
                               "m_intensity.min(f32, 0)\nm_intensity.max(f32, 2)\n"
                               "m_intensitySpeed.min(f32, 10000)\nm_intensitySpeed.max(f32, 10000)\n"
                               "m_animateWidthVariation(bool, false)\nm_animateLengthVariation(bool, false)\n"
                               "m_animateIntensityVariation(bool, true)\n"
                               "m_geometry.size(u32, 1)\nm_geometry.item[0].m_geometryRes(string, global.shaft)\n");
        world.ChangeTo(6, 1, 21);
        ai::ResPtr handle("w6_z01_n021.light");
        light = static_cast<ai::AiVolumetricLight*>(ai::Ai::GetAiInstance(handle));
    }

    // First member, hence destroyed last, after the world.
    RenderingCore core;
    ai_test::World world;
    // Kept apart from the shaft's live colours, which the light overwrites: it is the peer's input
    // and the reference for the check after the runs.
    std::vector<oxa::ColorPacked> modelled;
    orvo::ArrayVertexColor* colours = nullptr;
    ai::AiVolumetricLight* light = nullptr;
};

void Ratio_VolumetricIntensityStep(benchmark::State& state)
{
    static VolumetricLightScene scene;
    using Shaft = ai::AiVolumetricLight::GeometryVolumetricLight;
    // The tests go from the light to its first shaft to that shaft's intensity interpolator, each
    // needed before the next can be asked. Without an interpolator the frames would recolour
    // nothing and the timing would mean nothing.
    if (!scene.light || scene.light->Begin() == scene.light->End() ||
        !scene.light->Begin()->GetInterpolator(Shaft::Intensity)) {
        state.SkipWithError("the shaft does not glide");
        return;
    }
    // The light is driven through the engine's frame signal, as in the running engine, so the cost
    // of the signal's dispatch is part of the measurement.
    tavik::Engine::DoFrameSignalType& frame = ai::EngineGetSignalDoFrame();
    // Views each packed colour as four bytes, 8,000 in all. This holds only while ColorPacked is
    // exactly four bytes wide.
    std::vector<uint8_t> modelled(reinterpret_cast<const uint8_t*>(scene.modelled.data()),
                                  reinterpret_cast<const uint8_t*>(scene.modelled.data()) + 4 * kVertices);
    std::vector<uint8_t> out(modelled.size());
    uint32_t frameNumber = 0;
    float intensity = 0.0f;
    oxa::bench::CompareWithPeer(
        state, 0.5, [&] { frame.Emit(1, ++frameNumber); },
        [&] {
            // Climbs by 0.001 a call and starts again from 0 once past 2, about 2,000 calls a
            // round, so the peer covers the same range of intensities as the light.
            intensity = intensity > 2.0f ? 0.0f : intensity + 0.001f;
            for (size_t i = 0; i < modelled.size(); ++i) {
                const float value = static_cast<float>(modelled[i]) * intensity;
                // Saturates before the cast, since converting a float beyond 255 to uint8_t is
                // undefined. At intensity 1.5 a byte of 200 gives 300 and is stored as 255, while
                // 100 gives 150.
                out[i] = value >= 255.0f ? 255 : static_cast<uint8_t>(value);
            }
            benchmark::DoNotOptimize(out.data());
        },
        kVertices);
    // Looks at vertex 1 because vertex 0 is black, and scaling black shows nothing. An intensity
    // of exactly 1 is let through, as it reproduces the modelled colour.
    if (scene.colours->GetArray()[1].GetValue() == scene.modelled[1].GetValue() &&
        scene.light->Begin()->GetIntensity() != 1.0f)
        state.SkipWithError("the shaft was not recoloured");
}

BENCHMARK(Ratio_VolumetricIntensityStep)->Name("Ratio/VolumetricIntensityStepOf2000Vertices");

} // namespace
