// The particle and light behaviours over arbitrary bytes. The first byte
// picks the class; the bytes up to the first zero byte after it are the
// object's init file, the rest the arguments of the vertex-emitter command.
// The object is read, activated twice in the test world (meshes with and
// without vertices, triangles and colours, an emitter node, a swarm of
// actors with glows, a geometry particle system), driven by frames and
// vertex moves, commanded, deactivated and destroyed.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/MeshNode.h"
#include "world/SwarmScene.h"
#include "world/World.h"

#include <ozm_ai_tavik/AiBugGlows.h>
#include <ozm_ai_tavik/AiEmitterByVertex.h>
#include <ozm_ai_tavik/AiPSBouncingPlanes.h>
#include <ozm_ai_tavik/AiPsDynamicLayer.h>
#include <ozm_ai_tavik/AiVolumetricLight.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/IDynamicLayer.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/VariableResource.h>

#include <selk/ParticleSystemManager.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <nevra/Module.h>
#include <nevra/Node.h>
#include <orvo/Module.h>

#include <base/ColorPacked.h>
#include <base/Exception.h>
#include <base/Loader.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using ai_logic_test::MeshNode;

const ai::Ai::Creator kClasses[] = {
    &ai::AiVolumetricLight::Create, &ai::AiEmitterByVertex::Create, &ai::AiPSBouncingPlanes::Create,
    &ai::AiBugGlows::Create,        &ai::AiPsDynamicLayer::Create,
};

// The world, made once for the run: what init files and commands may name.
// Each input gets its meshes afresh, since a light shaft replaces its
// geometry's node by its pivot.
class FuzzWorld : public ai_test::World {
public:
    FuzzWorld()
    {
        orvo::Init();
        nevra::Init();
        tavik::Node::Init();
        swarm_test::StartAnimation();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        swarm_test::StartEffects();
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsVariable();
        ai::RegisterAiEmitterByVertexCommands();
        ChangeTo(6, 1, 21);

        auto* on = AddGlobal(new tavik::VariableResource(), "glows_on");
        on->InitValue(ozm_base::Any(true));
        auto* count = AddGlobal(new tavik::VariableResource(), "count");
        count->InitValue(ozm_base::Any(3u));

        auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
            selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(
                selk_partsyslib::PSGenericGeometry::ClassID));
        system->SetMaxPartCount(8);
        system->SetGenerationRate(50.0f);
        system->SetHasLifeTime(true);
        system->SetLifeStagesTime({0.01f, 0.01f}, {0.02f, 0.02f}, {0.02f, 0.02f});
        selk_partsyslib::PSGenericBase::LifeStageParameters<selk::StageOpacity> opacity;
        opacity.m_Enabled = true;
        system->SetOpacityParams(opacity);
        static_cast<selk_renderer::RendererOrvoGeometry*>(system->GetRenderer())->SetParticlesChildOfRenderer(false);
        tavik::IDynamicLayer::Ensure(*system);
        m_System = new tavik::GeometryParticleSystem();
        m_System->Adopt(system, "swarm");
        Manager()->GetGlobalContext()->AddResource(m_System);

        tavik::Context& global = *Manager()->GetGlobalContext();
        m_Bugs = swarm_test::Group(global, swarm_test::Figure(global), "bugs", 3, "global.figure");
        Frame(0);
    }

    // Geometries "global.shaft" (colours, three vertices), "global.flat" (no
    // vertex), "global.line" (a flat triangle), the emitter node under a
    // father, and glows and targets in the bugs (one bug without a target).
    void MakeScene()
    {
        const std::vector<oxa::ColorPacked> colours = {oxa::ColorPacked(200, 100, 50, 255),
                                                      oxa::ColorPacked(1, 2, 3, 4), oxa::ColorPacked(9, 9, 9, 9)};
        Geometry("shaft", MeshNode({{1, 1, 0}, {3, 3, 3}, {0, 0, 0}}, {0, 1, 2}, colours));
        Geometry("place", MeshNode({{0, 0, 0}}, {}, {}));
        Geometry("flat", MeshNode({}, {}, {}));
        Geometry("line", MeshNode({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}, {}));
        Geometry("bare", oxa::RefPtr<nevra::Node>(nevra::Node::Create()));
        m_Father = nevra::Node::Create();
        oxa::RefPtr<nevra::Node> emitter(nevra::Node::Create());
        m_Father->AddChild(emitter.Get());
        auto* sparks = AddGlobal(new tavik::NevraNodeResource(), "sparks");
        sparks->Set(emitter.Get());
        m_Scene = nevra::Node::Create();
        for (uint32_t i = 0; i < m_Bugs->GetNbrOfClones(); ++i) {
            nevra::Node* bug = static_cast<tavik::NevraNodeResource*>(m_Bugs->GetClone(i))->GetNode();
            if (bug->GetFather())
                bug->GetFather()->RemoveChild(bug);
            if (i != 0)
                m_Scene->AddChild(bug);
            oxa::RefPtr<nevra::Node> glow = MeshNode({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {});
            glow->SetName("glow");
            bug->AddChild(glow.Get());
            if (i == 2)
                continue;
            oxa::RefPtr<nevra::Node> tail(nevra::Node::Create());
            tail->SetName("tail");
            bug->AddChild(tail.Get());
        }
    }

    // Takes back what MakeScene made, glows and targets included.
    void ClearScene()
    {
        for (const char* name : {"global.shaft", "global.place", "global.flat", "global.line", "global.bare",
                                 "global.sparks"}) {
            ai::ResPtr handle(name);
            if (handle.Exist())
                handle.Delete();
        }
        for (uint32_t i = 0; i < m_Bugs->GetNbrOfClones(); ++i) {
            nevra::Node* bug = static_cast<tavik::NevraNodeResource*>(m_Bugs->GetClone(i))->GetNode();
            while (bug->GetChildrenCount() > 0)
                bug->RemoveChild(bug->GetChild(bug->GetChildrenCount() - 1));
        }
        m_Scene = nullptr;
        m_Father = nullptr;
    }

    void Drive(ai::Ai& object)
    {
        object.OnActivate();
        Frame(16);
        object.OnActivate();
        for (const char* name : {"global.shaft", "global.flat", "global.line"}) {
            ai::ResPtr handle(name);
            static_cast<tavik::GeometryResource*>(handle.GetPtr())->VertexPosChanged();
        }
        Frame(50);
        Frame(5000);
    }

    tavik::GeometryParticleSystem* m_System = nullptr;
    tavik::VolmMultiActor* m_Bugs = nullptr;
    oxa::RefPtr<nevra::Node> m_Father;
    oxa::RefPtr<nevra::Node> m_Scene;

private:
    static void Geometry(const char* name, const oxa::RefPtr<nevra::Node>& node)
    {
        auto* geometry = new tavik::GeometryResource();
        geometry->Set(node.Get());
        AddGlobal(geometry, name);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    if (!ai_fuzz::SplitLogicClassInput(data, size, std::size(kClasses), input))
        return 0;
    const ai::Ai::Creator create = kClasses[input.classIndex];
    const std::string& arguments = input.arguments;

    world.MakeScene();
    drive.SetBytes(input.init, input.initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = create();
    if (!object)
        return 0;
    auto* resource = ai_test::World::AddGlobal(new ai::AiResource(object), "probe");
    ai_fuzz::ReadInitAndDrive(*object, [](ai::Ai& probe) { world.Drive(probe); });
    try {
        ai::CommandManager::Execute(("AiEmitterByVertexSetVertexIndex(global.probe, " + arguments + ")").c_str());
    } catch (const oxa::Exception&) {
    }
    try {
        world.Frame(16);
        object->OnDesactivate();
        world.Frame(16);
    } catch (const oxa::Exception&) {
    }
    delete resource;
    world.ClearScene();
    return 0;
}
