#pragma once

// The logic world with the effects engine up: particle systems of the
// generic geometry kind made at test time in the global context, their
// particles placed by hand, and the hand actor "global.cursor.hand_a"
// whose clip signals a test emits itself.

#include "world/LogicWorld.h"
#include "world/ParticleEngine.h"

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/VolmActor.h>

#include <selk/ParticleInterfaces.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <initializer_list>
#include <string>

namespace ai_logic_test {

class HandParticleWorld : public LogicWorld {
public:
    // Frames of 50 ms up to `ms` (the engine takes at most 100 ms a frame).
    void Frames(uint32_t ms)
    {
        for (uint32_t done = 0; done < ms; done += 50)
            Frame(50);
    }

protected:
    void SetUp() override
    {
        StartParticleEngine();
        LogicWorld::SetUp();
        auto* cursor = tavik::ContainerResource::Create();
        cursor->SetName("cursor");
        m_Hand = new tavik::VolmActor();
        m_Hand->SetName("hand_a");
        cursor->AddChild(m_Hand);
        Manager()->GetGlobalContext()->AddResource(cursor);
    }
    void TearDown() override
    {
        ai::OrientationReset();
        LogicWorld::TearDown();
        StopParticleEngine();
    }
    // What the hand's particles need: the library's classes and the user
    // controls, a steady view, the hand's dummy "global.hand_dummy", the burst
    // system "global.pop" of three particles, and the guide sounds named as
    // shared blocks that log their names.
    void PrepareHand(std::initializer_list<const char*> sounds)
    {
        ai::InitAi_tavik();
        ai::Ai::RegisterCreator("AiUserControls", &ai::AiUserControls::Create);
        ai::OrientationReset();
        Square("hand_dummy", 0.0f);
        System("pop", 3);
        for (const char* block : sounds)
            SharedScript(block, std::string("Log(") + block + ")\n");
    }
    // A block "shared.<name>" read from a script of that text.
    void SharedScript(const std::string& name, const std::string& text)
    {
        tavik::Context* shared = Manager()->GetSharedContext();
        m_Data.WriteText("shared/command_block/" + name + ".cmd", text);
        auto* block = new ai::CommandBlock();
        block->SetName(name.c_str());
        shared->AddResource(block);
        block->Load(nullptr, shared);
    }

    // "global.<name>": a generic geometry system of `count` particles that
    // makes none by itself, its particles' nodes not under its renderer's.
    tavik::GeometryParticleSystem* System(const char* name, uint32_t count, bool lifeTime = false)
    {
        selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
        auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
            manager->CreateParticleSystem(selk_partsyslib::PSGenericGeometry::ClassID));
        system->SetMaxPartCount(count);
        system->SetGenerationRate(0.0f);
        system->SetHasLifeTime(lifeTime);
        if (lifeTime) {
            // Stages are kept only for what they interpolate.
            system->SetLifeStagesTime({0.1f, 0.1f}, {100.0f, 100.0f}, {0.1f, 0.1f});
            selk_partsyslib::PSGenericBase::LifeStageParameters<selk::StageOpacity> opacity;
            opacity.m_Enabled = true;
            opacity.m_Interpolate = true;
            system->SetOpacityParams(opacity);
        }
        static_cast<selk_renderer::RendererOrvoGeometry*>(system->GetRenderer())->SetParticlesChildOfRenderer(false);
        auto* resource = new tavik::GeometryParticleSystem();
        resource->Adopt(system, name);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }
    // Makes `count` particles of a system at once, then puts particle
    // `index` at `position` (relative to the eye).
    static void Emit(const char* system, uint32_t count)
    {
        ai::ResPtr handle(system);
        ai::ParticleSystemStart(handle);
        ai::ParticleSystemEnableManagement(handle, false);
        ai::ParticleSystemEmit(handle, count);
    }
    static void Place(tavik::GeometryParticleSystem* system, uint32_t index, const oxa::Vector3& position)
    {
        system->GetSelkParticleSystem()->GetInterface<selk::IPositionV3>()->GetData()[index] = position;
    }
    // The end of the hand's current action animation.
    void FinishHandAnimation() { m_Hand->VolmClipFinishSignal.Emit(m_Hand, nullptr); }

    tavik::VolmActor* m_Hand = nullptr;
};

} // namespace ai_logic_test
