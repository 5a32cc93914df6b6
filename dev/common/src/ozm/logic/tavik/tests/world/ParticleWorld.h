#pragma once

// The behaviours' world with the effects engine and the animation libraries
// up (as the swarms' world starts them): generic particle systems of eight
// particles living a second, made at test time in the global context.

#include "world/BehaviourWorld.h"
#include "world/SwarmScene.h"

#include <ozm_tavik/IDynamicLayer.h>
#include <ozm_tavik/PSRenderer.h>
#include <ozm_tavik/ParticleSystem.h>

#include <selk_renderersorvo/RendererOrvoGeometry.h>


#include <functional>

namespace ai_logic_test {

class ParticleWorld : public BehaviourWorld {
protected:
    void SetUp() override
    {
        swarm_test::StartAnimation();
        BehaviourWorld::SetUp();
        swarm_test::StartEffects();
    }
    void TearDown() override
    {
        BehaviourWorld::TearDown();
        swarm_test::StopEffects();
    }

    // A geometry system "global.<name>" whose particles are born for 0.1 s,
    // grow for 0.5 s and live 0.4 s more, emitted only when asked; its
    // renderer is its child "renderer".
    tavik::GeometryParticleSystem* Geometries(
        const char* name, const std::function<void(selk_partsyslib::PSGenericBase&)>& configure = {})
    {
        selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
        auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
            manager->CreateParticleSystem(selk_partsyslib::PSGenericGeometry::ClassID));
        system->SetMaxPartCount(kMax);
        system->SetGenerationRate(0.0f);
        system->SetHasLifeTime(true);
        system->SetLifeStagesTime({0.1f, 0.1f}, {0.5f, 0.5f}, {0.4f, 0.4f});
        // A stage parameter gives the particles their stages and signals.
        selk_partsyslib::PSGenericBase::LifeStageParameters<selk::StageOpacity> opacity;
        opacity.m_Enabled = true;
        opacity.m_Interpolate = true;
        system->SetOpacityParams(opacity);
        if (configure)
            configure(*system);
        auto* resource = new tavik::GeometryParticleSystem();
        resource->Adopt(system, name);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }
    static selk_renderer::RendererOrvoGeometry& Renderer(tavik::GeometryParticleSystem& system)
    {
        return *static_cast<selk_renderer::RendererOrvoGeometry*>(system.GetSelkBaseParticleSystem()->GetRenderer());
    }
    static selk_partsyslib::PSGenericBase& Generic(tavik::GeometryParticleSystem& system)
    {
        return *static_cast<selk_partsyslib::PSGenericBase*>(system.GetSelkBaseParticleSystem());
    }

    static constexpr uint32_t kMax = 8;
};

} // namespace ai_logic_test
