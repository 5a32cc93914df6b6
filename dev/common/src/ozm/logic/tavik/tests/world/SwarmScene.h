#pragma once

// What the particle-actor tests, the benchmark and the fuzzer build their
// swarms from: the effects engine and the animation libraries up, a model
// with a two-second clip "fly", groups of its actors, and geometry particle
// systems whose forces are two points of orbit ("orbit0", "orbit1") and a
// ray repulsor ("push"). Nothing here needs the test framework.

#include <ozm_tavik/Context.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include "ActorTestSupport.h"
#include "ParticleEngine.h"
#include "TestObject.h"

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>


#include <base/Parser.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <memory>
#include <string>

namespace swarm_test {

// Before the resource world opens, respectively after it closed.
inline void StartAnimation()
{
    VOLM::Globals::Init();
    VOLMActor::ActorGlobals::Init();
}

using ai_logic_test::StartEffects;
using ai_logic_test::StopEffects;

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

template <class T>
T* AddTo(tavik::Context& context, T* resource, const char* name)
{
    resource->SetName(name);
    context.AddResource(resource);
    return resource;
}

// "<context>.figure" with its clip "fly".
inline tavik::VolmModel* Figure(tavik::Context& context)
{
    oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
    volmactortest::MakeFigure(*figure);
    auto* model = new tavik::VolmModel();
    model->SetActorModel(figure.Get());
    AddTo(context, model, "figure");
    oxa::RefPtr<VOLM::Animation> animation =
        volmtest::MakeAnimation(2.0f, {volmtest::Walk("displacement", 2.0f, 1.0f)});
    oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, animation.Get(), false));
    model->AddClip("fly", clip.Get());
    return model;
}

// `count` actors of the model, their model named `modelPath` for the
// bounding volumes.
inline tavik::VolmMultiActor* Group(tavik::Context& context, tavik::VolmModel* model, const char* name,
                                    uint32_t count, const char* modelPath)
{
    auto* group = new tavik::VolmMultiActor();
    tavik::MultiGeometry::SerializerData data;
    data.m_CloneCount = count;
    data.m_ModelPath = modelPath;
    group->SetSerializerData(data);
    group->MakeActors(model, data);
    return AddTo(context, group, name);
}

// A geometry system of `maximum` particles that live until killed, emitted
// only when asked; a scaled one has a scale per particle.
inline tavik::GeometryParticleSystem* System(tavik::Context& context, const char* name, uint32_t maximum,
                                             bool scaled)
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
    context.AddResource(resource);
    return resource;
}

// A flat panel 20 ahead, on its layer.
inline MemoryPanel* Panel(tavik::Context& context, const char* name, uint32_t layer)
{
    auto* panel = AddTo(context, new MemoryPanel(), name);
    panel->Build("distance(f32, 20) width(f32, 4) height(f32, 4) nx(u32, 1) ny(u32, 1)");
    panel->SetLayerIndex(layer);
    return panel;
}

// Puts particle `index` at `position` with `scale`, as the solvers would
// have left it.
inline void Place(tavik::GeometryParticleSystem& system, uint32_t index, const oxa::Vector3& position,
                  const oxa::Vector3& scale = oxa::Vector3(1.0f, 1.0f, 1.0f))
{
    selk::ParticleSystem* selk = system.GetSelkBaseParticleSystem();
    selk->GetInterface<selk::IPositionV3>()->GetData()[index] = position;
    if (auto* scales = selk->GetInterface<selk::IScaleV3>())
        scales->GetData()[index] = scale;
}

} // namespace swarm_test
