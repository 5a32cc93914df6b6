/*
 * Builds a test world on which particle effects can run, by starting the shader module, the
 * particle manager, the renderers and the force and system libraries after the base world, and
 * stopping them after it. Tests make a system with the factory helper, let the logic act on it,
 * and read the outcome through helpers that resolve resources by their path. Those helpers keep
 * nothing themselves, so they work only while the world between SetUp and TearDown is open.
 */
#pragma once

// The node-service world with the effects engine up and sprite particle
// systems of the global context that live until reset, emitted only when
// asked.

#include "world/NodeServiceWorld.h"

#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/ParticleSystem.h>

#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/PSGenericSprite.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RegisterRenderers.h>

#include <orvo_shaderlib/Module.h>

#include <string>
#include <vector>

namespace ai_logic_test {

class ParticleWorld : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        NodeServiceWorld::SetUp();
        orvo_shader::Init();
        selk::ParticleSystemManager::Initialize();
        selk_renderer::RegisterRenderers();
        selk_forcelib::SelkInitLibrary();
        selk_partsyslib::SelkInitLibrary();
    }
    void TearDown() override
    {
        // The world goes first, so resources that wrap particle systems are released while the
        // manager and libraries still stand. The shutdowns then run in the reverse order of SetUp.
        NodeServiceWorld::TearDown();
        selk_partsyslib::SelkShutdownLibrary();
        selk_forcelib::SelkShutdownLibrary();
        selk::ParticleSystemManager::Shutdown();
        orvo_shader::Shutdown();
    }

    // "global.<name>", a sprite system of `maximum` particles.
    tavik::SpriteParticleSystem* System(const char* name, uint32_t maximum)
    {
        using selk_partsyslib::PSGenericSprite;
        // The cast is unchecked and rests on the class ID passed in the next line, so the two must
        // name the same class.
        auto* system = static_cast<PSGenericSprite*>(
            selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(PSGenericSprite::ClassID));
        system->SetMaxPartCount(maximum);
        system->SetGenerationRate(0.0f);
        system->SetHasLifeTime(false);
        auto* resource = new tavik::SpriteParticleSystem();
        // The resource takes its system and name before it joins the context, which is what makes
        // "global.<name>" resolvable afterwards.
        resource->Adopt(system, name);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }

    // The names of the logic resource's children, in name order.
    static std::vector<std::string> Children(const std::string& logic)
    {
        // Only logic of this one node can be asked for: "fx" becomes "w6_z01_n021.fx".
        ai::ResPtr handle(("w6_z01_n021." + logic).c_str());
        ai::ResPtrList children;
        handle.GetChildren(children);
        std::vector<std::string> names;
        for (ai::ResPtr& child : children)
            names.emplace_back(child.GetShortName());
        return names;
    }
    static uint32_t Live(const std::string& path)
    {
        ai::ResPtr handle(path.c_str());
        return ai::ParticleSystemGetCurPartCount(handle);
    }
    static oxa::Matrix44 EmitterMatrix(const std::string& system)
    {
        // The emitter is addressed as a child of its system: "global.smoke" leads to
        // "global.smoke.emitter".
        ai::ResPtr emitter((system + ".emitter").c_str());
        oxa::Matrix44 matrix;
        ai::PSPositionalGetGlobalMatrix(emitter, matrix);
        return matrix;
    }
};

} // namespace ai_logic_test
