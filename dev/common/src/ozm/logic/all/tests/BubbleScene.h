#pragma once

// Bubbles on the logic bench: the square "global.bubble" as the model, with
// a glow node "glow" one level down, and "global.bubbles", a system of
// geometry particles that makes none itself, drawn as copies of it.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/ResourceManager.h>

#include <nevra/Node.h>

#include <selk/ParticleSystemManager.h>
#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <string>

namespace ai_all_test {

struct BubbleScene {
    selk_renderer::RendererOrvoGeometry* renderer = nullptr;
    std::string rendererName;

    // The bubbles' keys in reading order, at the scene's resources.
    ai_bench::KeyTable Keys(const std::string& glow, const oxa::Vector3& sun) const
    {
        return {{"m_particleSystem", "string", "global.bubbles"},
                {"m_renderer", "string", rendererName},
                {"m_referenceModel", "string", "global.bubble"},
                {"m_layerBirth", "u32", "4"},
                {"m_layerLife", "u32", "4"},
                {"m_glow_dummy_name", "string", glow},
                {"sunPositionX", "f32", std::to_string(sun.x)},
                {"sunPositionY", "f32", std::to_string(sun.y)},
                {"sunPositionZ", "f32", std::to_string(sun.z)}};
    }
};

// Makes the scene in the bench's global context; the effects engine runs.
inline BubbleScene MakeBubbleScene(ai_bench::Bench& bench, uint32_t slots)
{
    bench.Describe(ai_bench::ContextTable("global").Add("bubble", "shaded", {{"layers", "1"}}));
    BubbleScene scene;
    nevra::Node* model = ai::NevraNodeGetNode(ai::ResPtr("global.bubble"));
    if (!model)
        return scene;
    oxa::RefPtr<nevra::Node> holder(nevra::Node::Create());
    oxa::RefPtr<nevra::Node> glow(nevra::Node::Create());
    glow->SetInstanceName("glow");
    holder->AddChild(glow.Get());
    model->AddChild(holder.Get());

    auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
        selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(selk_partsyslib::PSGenericGeometry::ClassID));
    system->SetMaxPartCount(slots);
    system->SetGenerationRate(0.0f);
    scene.renderer = static_cast<selk_renderer::RendererOrvoGeometry*>(system->GetRenderer());
    auto* resource = new tavik::GeometryParticleSystem();
    resource->Adopt(system, "bubbles");
    tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext()->AddResource(resource);
    scene.rendererName = ai::ResPtr(resource->FindResourceInHolder("renderer")).GetName();
    return scene;
}

} // namespace ai_all_test
