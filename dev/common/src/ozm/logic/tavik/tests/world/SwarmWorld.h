#pragma once

// The logic test world with the effects engine and the animation libraries
// up: a model "global.figure" with a two-second clip "fly", groups of its
// actors made on demand, and geometry particle systems whose forces are two
// points of orbit ("orbit0", "orbit1") and a ray repulsor ("push").

#include "world/LogicWorld.h"

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include "ActorTestSupport.h"
#include "TestObject.h"

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RegisterRenderers.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>

#include <orvo_shaderlib/Module.h>

#include <base/Parser.h>

#include <memory>
#include <string>

namespace ai_logic_test {

// A panel made in memory from its plane values, as loading makes it.
class MemoryPanel : public tavik::PanelResource {
public:
    void Build(const std::string& values)
    {
        const std::string text = "{panel " + values + "}";
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "panel.dsc"));
        LoadParameters(file.get(), nullptr);
    }
};

class SwarmWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        LogicWorld::SetUp();
        orvo_shader::Init();
        selk::ParticleSystemManager::Initialize();
        selk_renderer::RegisterRenderers();
        selk_forcelib::SelkInitLibrary();
        selk_partsyslib::SelkInitLibrary();
        oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
        volmactortest::MakeFigure(*figure);
        m_Model = new tavik::VolmModel();
        m_Model->SetActorModel(figure.Get());
        Add(m_Model, "figure");
        oxa::RefPtr<VOLM::Animation> animation =
            volmtest::MakeAnimation(2.0f, {volmtest::Walk("displacement", 2.0f, 1.0f)});
        oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, animation.Get(), false));
        m_Clip = m_Model->AddClip("fly", clip.Get());
    }
    void TearDown() override
    {
        LogicWorld::TearDown();
        selk_partsyslib::SelkShutdownLibrary();
        selk_forcelib::SelkShutdownLibrary();
        selk::ParticleSystemManager::Shutdown();
        orvo_shader::Shutdown();
    }

    // "global.<name>": `count` actors of the figure, their model named
    // `modelPath` for the bounding volumes.
    tavik::VolmMultiActor* Group(const char* name, uint32_t count, const char* modelPath = "global.figure")
    {
        auto* group = new tavik::VolmMultiActor();
        tavik::MultiGeometry::SerializerData data;
        data.m_CloneCount = count;
        data.m_ModelPath = modelPath;
        group->SetSerializerData(data);
        group->MakeActors(m_Model, data);
        return Add(group, name);
    }

    // "global.<name>": a geometry system of `maximum` particles that live
    // until killed, emitted only when asked; a scaled one has a scale per
// particle.
    tavik::GeometryParticleSystem* System(const char* name, uint32_t maximum, bool scaled = false)
    {
        using selk_partsyslib::PSGenericBase;
        selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
        auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
            manager->CreateParticleSystem(selk_partsyslib::PSGenericGeometry::ClassID));
        system->SetMaxPartCount(maximum);
        system->SetGenerationRate(0.0f);
        system->SetHasLifeTime(false);
        PSGenericBase::OrbitalParams orbital;
        orbital.m_Enabled = true;
        orbital.m_NbrOfOrbitalForces = 2;
        system->SetOrbitalParams(orbital);
        if (scaled) {
            PSGenericBase::LifeStageParameters<selk::StageScale3D> scale;
            scale.m_Enabled = true;
            system->SetScale3DParams(scale);
        }
        for (const char* force : {"orbit0", "orbit1"}) {
            selk::Force* orbit = manager->CreateForce(selk_forcelib::FOrbital::ClassID);
            orbit->SetInstanceName(force);
            manager->ApplyForce(orbit, system);
        }
        selk::Force* push = manager->CreateForce(selk_forcelib::FRayRepulsor::ClassID);
        push->SetInstanceName("push");
        manager->ApplyForce(push, system);
        auto* resource = new tavik::GeometryParticleSystem();
        resource->Adopt(system, name);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }

    // "global.<name>": a flat panel 20 ahead, on its layer.
    MemoryPanel* Panel(const char* name, uint32_t layer)
    {
        auto* panel = Add(new MemoryPanel(), name);
        panel->Build("distance(f32, 20) width(f32, 4) height(f32, 4) nx(u32, 1) ny(u32, 1)");
        panel->SetLayerIndex(layer);
        return panel;
    }

    // Puts particle `index` of the system at `position` with `scale`, as
    // the solvers would have left it.
    static void Place(tavik::GeometryParticleSystem& system, uint32_t index, const oxa::Vector3& position,
                      const oxa::Vector3& scale = oxa::Vector3(1.0f, 1.0f, 1.0f))
    {
        selk::ParticleSystem* selk = system.GetSelkBaseParticleSystem();
        selk->GetInterface<selk::IPositionV3>()->GetData()[index] = position;
        if (auto* scales = selk->GetInterface<selk::IScaleV3>())
            scales->GetData()[index] = scale;
    }

    tavik::VolmModel* m_Model = nullptr;
    tavik::VolmClip* m_Clip = nullptr;
};

} // namespace ai_logic_test
