#pragma once

// Comets on the logic bench, in the global context: the comet mesh
// "global.comet" (two layers, whose effects "comet_layer0" and
// "comet_layer1" stand for the fire and the glow, and a node "dummy" inside
// it), its copies "global.meshes", the comet system "global.sky" (geometry
// particles whose crossing of the plane y = 0 is signalled, not killed) and
// the impact system "global.impact" (sprites).

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/ParticleSystem.h>

#include <selk/ParticleInterfaces.h>
#include <selk_partsyslib/PSGenericGeometry.h>

#include <nevra/Node.h>

#include <base/Plane.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <string>

namespace ai_all_test {

struct CometSceneSize {
    uint32_t meshes = 3;
    uint32_t slots = 3;
    uint32_t impactParticles = 4;
};

// The effects engine must run (ai_logic_test::StartParticleEngine).
inline void MakeCometScene(ai_bench::Bench& bench, const CometSceneSize& size = {})
{
    bench.Describe(ai_bench::ContextTable("global").Add("comet", "shaded", {{"layers", "2"}}));
    if (nevra::Node* mesh = ai::NevraNodeGetNode(ai::ResPtr("global.comet"))) {
        oxa::RefPtr<nevra::Node> holder(nevra::Node::Create());
        oxa::RefPtr<nevra::Node> dummy(nevra::Node::Create());
        dummy->SetName("comet/dummy");
        holder->AddChild(dummy.Get());
        mesh->AddChild(holder.Get());
    }
    bench.Describe(
        ai_bench::ContextTable("global")
            .Add("meshes", "multigeometry", {{"model", "global.comet"}, {"copies", std::to_string(size.meshes)}})
            .Add("sky", "particles",
                 {{"type", "geometry"}, {"maximum", std::to_string(size.slots)}, {"orbital", "0"}, {"rate", "0"}})
            .Add("impact", "particles",
                 {{"type", "sprite"}, {"maximum", std::to_string(size.impactParticles)}, {"orbital", "0"},
                  {"rate", "0"}}));
    ai::ResPtr sky("global.sky");
    if (!sky.Exist())
        return;
    selk_partsyslib::PSGenericBase::DeathPlaneParams planes;
    planes.m_Enabled = true;
    planes.m_Planes.push_back(oxa::Plane(0.0f, 1.0f, 0.0f, 0.0f));
    sky.Cast<tavik::GeometryParticleSystem>()->GetSelkParticleSystem()->SetDeathPlaneParams(planes);
}

// The comets' keys in reading order: `controls` sources, each on the
// scene's system and meshes with the scene's materials, the default scroll
// speeds and intervals, then the impact pool.
inline ai_bench::KeyTable CometKeys(uint32_t controls = 1, const std::string& spawn = "global.impact",
                                    uint32_t clones = 1)
{
    ai_bench::KeyTable keys = {{"comet_controls.size", "u32", std::to_string(controls)}};
    for (uint32_t i = 0; i < controls; ++i) {
        const std::string item = "comet_controls.item[" + std::to_string(i) + "].";
        const ai_bench::KeyTable control = {
            {item + "m_particleSystem", "string", "global.sky"},
            {item + "m_multiGeometry", "string", "global.meshes"},
            {item + "m_nodeToTargetName", "string", "dummy"},
            {item + "m_fireMaterial", "string", "comet_layer0"},
            {item + "m_glowMaterial", "string", "comet_layer1"},
            {item + "m_scrollFireU", "f32", "-4"},
            {item + "m_scrollFireV", "f32", "0"},
            {item + "m_scrollGlowU", "f32", "-2"},
            {item + "m_scrollGlowV", "f32", "2"},
            {item + "m_intervalMin", "f32", "4"},
            {item + "m_intervalMax", "f32", "5"},
        };
        keys.insert(keys.end(), control.begin(), control.end());
    }
    keys.push_back({"m_psSpawn", "string", spawn});
    keys.push_back({"m_nbrOfClones", "u32", std::to_string(clones)});
    return keys;
}

// Places live particle i of a system; nothing for a particle it does not
// hold.
inline void SetParticle(const std::string& system, uint32_t i, const oxa::Vector3& position,
                        const oxa::Vector3& velocity)
{
    ai::ResPtr handle(system.c_str());
    selk::ParticleSystem* engine = handle.Cast<tavik::ParticleSystemBase>()->GetSelkBaseParticleSystem();
    auto* positions = engine ? engine->GetInterface<selk::IPositionV3>() : nullptr;
    auto* velocities = engine ? engine->GetInterface<selk::IVelocityV3>() : nullptr;
    // A system never started has no channels yet.
    if (!positions || !velocities || i >= positions->GetData().m_Count || i >= velocities->GetData().m_Count)
        return;
    positions->GetData()[i] = position;
    velocities->GetData()[i] = velocity;
}

} // namespace ai_all_test
