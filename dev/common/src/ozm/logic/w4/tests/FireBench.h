#pragma once

// A world-4 bench with fires: the effects engine runs under it, three idle
// particle systems "global.fire0" to "global.fire2" are there to be fed,
// and the hand's carried particle is a service of the global context.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/GlobalServices.h"
#include "world/ParticleEngine.h"

#include <ozm_ai_w4/Init.h>

#include <ozm_ai_tavik/AiCarryParticle.h>

#include <ozm_aisdk/Geometry.h>

#include <ozm_tavik/ParticleSystem.h>

#include <selk/ParticleSystemManager.h>
#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <string>

namespace ai_bench {

// The fire's own keys, for the node's fire hotspot "fire".
inline KeyTable FireKeys(const std::string& node)
{
    return {{"m_particleSystem[0]", "string", "global.fire0"}, {"m_particleSystem[1]", "string", "global.fire1"},
            {"m_particleSystem[2]", "string", "global.fire2"}, {"m_renderer[0]", "string", "unused0"},
            {"m_renderer[1]", "string", "unused1"},            {"m_renderer[2]", "string", "unused2"},
            {"m_fireHotspot", "string", node + ".fire"}};
}

// A world-4 node with fires: the effects engine runs under the bench, and
// the hand's carried particle is a service of the global context.
class FireBench : public Bench {
public:
    static ai::AiCarryParticle& Carry() { return ai::AiCarryParticle::GetInstance(); }
    static bool HotspotOn(const std::string& node)
    {
        ai::ResPtr hotspot((node + ".fire").c_str());
        return ai::GeometryIsEnable(hotspot);
    }

protected:
    void SetUp() override
    {
        ai_logic_test::StartParticleEngine();
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z02_n020");
        ai::InitAi_w4();
        for (const char* name : {"fire0", "fire1", "fire2"})
            System(name, 4);
        ai_logic_test::AddGlobalService(*this, ai::AiCarryParticle::Create(), "carry_particle", "");
        Describe(ContextTable("w4_z02_n020"));
    }
    void TearDown() override
    {
        Bench::TearDown();
        ai_logic_test::StopParticleEngine();
    }
    // "global.<name>": a system of `count` particles that makes none itself.
    void System(const char* name, uint32_t count)
    {
        auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
            selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(
                selk_partsyslib::PSGenericGeometry::ClassID));
        system->SetMaxPartCount(count);
        system->SetGenerationRate(0.0f);
        static_cast<selk_renderer::RendererOrvoGeometry*>(system->GetRenderer())->SetParticlesChildOfRenderer(false);
        auto* resource = new tavik::GeometryParticleSystem();
        resource->Adopt(system, name);
        Manager()->GetGlobalContext()->AddResource(resource);
    }
};

} // namespace ai_bench
