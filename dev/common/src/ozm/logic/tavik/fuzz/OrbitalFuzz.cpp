// The particle-actor classes over arbitrary bytes. The first byte picks the
// class, the rest is the object's init file: points of orbit, actor groups,
// bounding-volume lists and every handle they name. The object is read,
// activated twice in a world holding a swarm, its actor groups, a panel and
// a plane to name, driven by frames with and without its system running,
// deactivated and destroyed. The world never closes: the rendering module
// stays down, so that nothing of it outlives the run's end.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/SwarmScene.h"
#include "world/World.h"

#include <ozm_ai_tavik/AiOrbitalActorGroups.h>
#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>
#include <ozm_ai_tavik/AiOrbitalBugs.h>
#include <ozm_ai_tavik/AiPSEmitActors.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/VariableResource.h>

#include <base/Exception.h>
#include <base/Loader.h>
#include <base/RefPtr.h>

#include <nevra/Node.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <vector>

namespace {

const ai::Ai::Creator kClasses[] = {
    &ai::AiPSEmitActors::Create,
    &ai::AiOrbitalBugs::Create,
    &ai::AiOrbitalActorGroups::Create,
    &ai::AiOrbitalBoundingVolumes::Create,
};

// The world, made once for the run: what init files may name.
class FuzzWorld : public ai_test::World {
public:
    FuzzWorld()
    {
        tavik::Node::Init();
        swarm_test::StartAnimation();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        swarm_test::StartEffects();
        tavik::Context& global = *Manager()->GetGlobalContext();
        tavik::VolmModel* model = swarm_test::Figure(global);
        swarm_test::Group(global, model, "crowd", 3, "global.moth");
        swarm_test::Group(global, model, "moths", 2, "global.figure");
        m_System = swarm_test::System(global, "swarm", 4, true);
        swarm_test::Panel(global, "high", 7);
        swarm_test::AddTo(global, new tavik::GeometryResource(), "plane")->Activate();
        swarm_test::AddTo(global, new tavik::VariableResource(), "on")->SetValue(ozm_base::Any(true));
        Frame(0);
        NoteHanging(global);
    }

    // The bugs' debug boxes hang under the figures of the world, which
    // outlive the object that hung them: each input takes down what it hung
    // under the world's nodes, so that the next one finds the scene as the
    // world made it.
    void TakeDownWhatHangs()
    {
        for (const auto& [node, hung] : m_Hanging) {
            const std::vector<nevra::Node*>& children = hung.children;
            for (uint32_t i = node->GetChildrenCount(); i-- > 0;) {
                nevra::Node* child = node->GetChild(i);
                if (std::find(children.begin(), children.end(), child) == children.end())
                    node->RemoveChild(child);
            }
        }
    }

    void Drive(ai::Ai& object)
    {
        object.OnActivate();
        object.OnActivate();
        Frame(16);
        if (auto* bugs = dynamic_cast<ai::AiOrbitalBugs*>(&object)) {
            bugs->InitVisual();
            bugs->OnDoFrame(16, 1);
        } else if (auto* carrier = dynamic_cast<ai::AiPSEmitActors*>(&object)) {
            carrier->OnDoFrame(16, 1);
        } else if (auto* volumes = dynamic_cast<ai::AiOrbitalBoundingVolumes*>(&object)) {
            float radius = 0.0f;
            oxa::Vector3 offset;
            volumes->GetBoundingVolume("global.moth", radius, offset);
        }
        ai::ResPtr swarm(m_System);
        ai::ParticleSystemStop(swarm);
        Frame(16);
    }

    tavik::GeometryParticleSystem* m_System = nullptr;

private:
    // Every node of the resources below `parent` with the children it has.
    void NoteHanging(tavik::Resource& parent)
    {
        for (auto it = parent.Begin(); it != parent.End(); ++it) {
            if (auto* holder = dynamic_cast<tavik::NevraNodeResource*>(it->second); holder && holder->GetNode())
                NoteHanging(*holder->GetNode());
            NoteHanging(*it->second);
        }
    }
    void NoteHanging(nevra::Node& node)
    {
        if (m_Hanging.count(&node))
            return;
        Hung& hung = m_Hanging[&node];
        hung.node = &node;
        std::vector<nevra::Node*>& children = hung.children;
        for (uint32_t i = 0; i < node.GetChildrenCount(); ++i)
            children.push_back(node.GetChild(i));
        for (nevra::Node* child : std::vector<nevra::Node*>(children))
            NoteHanging(*child);
    }

    struct Hung {
        // Held, so that a node an input took out of the scene is still there
        // to be looked at.
        oxa::RefPtr<nevra::Node> node;
        std::vector<nevra::Node*> children;
    };
    std::map<nevra::Node*, Hung> m_Hanging;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    if (size == 0)
        return 0;
    const ai::Ai::Creator create = kClasses[data[0] % std::size(kClasses)];
    drive.SetBytes(data + 1, size - 1);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = create();
    if (!object)
        return 0;
    auto* resource = ai_test::World::AddGlobal(new ai::AiResource(object), "probe");
    ai_fuzz::ReadInitAndDrive(*object, [](ai::Ai& probe) { world.Drive(probe); });
    try {
        world.Frame(16);
        object->OnDesactivate();
    } catch (const oxa::Exception&) {
    }
    delete resource;
    world.TakeDownWhatHangs();
    return 0;
}
