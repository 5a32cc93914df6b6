// The node-flow classes over arbitrary bytes: the first byte picks the
// class, the bytes up to the first zero byte after it are the object's init
// file, the rest the text of the last node (as a saved game may bring it
// back). The object is read and activated beside a transition panel with
// its video, two rails with hotspots, the user controls and the game's
// variables; the last node is set before the first frame and before an exit
// request, then clicks, rail moves, releases, the video's play and a
// transition run, and the object is deactivated and destroyed.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RenderFuzzWorld.h"
#include "RunLogs.h"
#include "world/BuiltPanel.h"
#include "world/CountedVideoSource.h"
#include "world/Rails.h"
#include "world/RenderModule.h"
#include "world/World.h"

#include <ozm_ai_global/AiFullRailOpenToSubnode.h>
#include <ozm_ai_global/AiGenericRail.h>
#include <ozm_ai_global/AiGroupRailOpenToSubnode.h>
#include <ozm_ai_global/AiOpenToSubnode.h>
#include <ozm_ai_global/AiRailOpenToSubnode.h>
#include <ozm_ai_global/AiSubnode.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using ai_fuzz::AddTo;
using ai_fuzz::AddVariable;
using ai_fuzz::Try;

const ai::Ai::Creator kNodeFlowClasses[] = {
    &ai::AiTransition::Create,         &ai::AiSubnode::Create,          &ai::AiOpenToSubnode::Create,
    &ai::AiRailOpenToSubnode::Create,  &ai::AiGroupRailOpenToSubnode::Create,
    &ai::AiFullRailOpenToSubnode::Create, &ai::AiGenericRail::Create,
    &ai::AiTransitionFade::Create,
};

// The world, made once for the run: what init files may name.
class NodeFlowWorld : public ai_fuzz::RenderFuzzWorld {
public:
    NodeFlowWorld()
    {
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
        ai::InitAi_global();
        tavik::Context* global = Manager()->GetGlobalContext();
        tavik::Resource* game = tavik::Resource::GetResource("global.state.game");
        AddVariable(game, "can_transit", true);
        AddVariable(game, "can_orient_after_subnode", true);
        AddVariable(game, "can_open_to_subnode", true);
        AddVariable(game, "drawer_open", false);
        m_Panel = AddTo(global, new ai_logic_test::BuiltPanel(), "p");
        m_Panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2)");
        m_Video = AddTo(m_Panel->GetStatesContainer(), new tavik::Video(), "slide");
        m_Video->Panel(m_Panel);
        m_Video->Initialize();
        auto* keyframe = AddTo(m_Video, new tavik::VariableResource(), "open");
        keyframe->InitValue(ozm_base::Any(uint32_t(5)));
        m_Video->AddKeyframe(keyframe);
        AddTo(global, new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), "transition_interpolator");
        for (const char* name : {"door", "grip", "knob_grip"}) {
            auto* hotspot = AddTo(global, new tavik::GeometryResource(), name);
            hotspot->Activate();
        }
        m_Rails[0] = ai_test::AddRail(*this, "lever");
        m_Rails[1] = ai_test::AddRail(*this, "knob");
        if (!m_Rails[0] || !m_Rails[1])
            std::abort();
        ai::CursorRailAttachHotspot(ai::ResPtr("global.lever"), ai::ResPtr("global.grip"));
        m_Controls = static_cast<ai::AiUserControls*>(ai::AiUserControls::Create());
        AddTo(global, new ai::AiResource(m_Controls), "user_controls");
        Frame(0);
    }

    static void SetLastNode(const std::string& text)
    {
        Try([&] { ai::VariableSetValue(ai::ResPtr("global.state.game.last_node"), oxa::BasicString(text.c_str())); });
    }
    static void ClickOn(const char* name)
    {
        Try([&] {
            bool handled = false;
            bool stop = false;
            ai::GeometryGetSignalCursorClick(ai::ResPtr(name))
                .EmitUntilStopped(tavik::Resource::GetResource(name), handled, stop);
        });
    }

    void Drive(ai::Ai& object, const std::string& lastNode)
    {
        SetLastNode(lastNode);
        Try([&] { object.OnActivate(); });
        Try([&] { object.OnActivate(); });
        Try([&] { Frame(16); });
        for (const char* hotspot : {"global.p", "global.grip", "global.knob_grip", "global.door"})
            ClickOn(hotspot);
        for (tavik::RailResource* rail : m_Rails) {
            Try([&] {
                ai::ResPtr handle(rail);
                ai::CursorRailSetControlPointPosition(handle, 0.5f);
                ai::CursorRailSetControlPointPosition(handle, 1.0f);
                rail->m_SignalControlPointAtVertex.Emit(rail, 2u, 1.0f);
                rail->m_SignalReleased.Emit(rail, 0.5f);
                rail->m_SignalReleased.Emit(rail, 0.7f);
            });
        }
        Try([&] { ai::CursorRailGrab(ai::ResPtr("global.knob"), true); });
        if (auto* transition = dynamic_cast<ai::AiTransition*>(&object)) {
            Try([&] { transition->PlayTransition(); });
            Try([&] { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("global.p")); });
        }
        for (int i = 0; i < 12; ++i)
            Try([&] { Frame(40); });
        SetLastNode(lastNode);
        Try([&] {
            uint32_t exit[4] = {6, 1, 21, 0};
            m_Controls->m_signalExitSubnode.Emit(exit[0], exit[1], exit[2], exit[3]);
        });
        Try([&] { object.OnDesactivate(); });
    }

    ai_test::InstalledVideoSource m_Source;
    ai_logic_test::BuiltPanel* m_Panel = nullptr;
    tavik::Video* m_Video = nullptr;
    tavik::RailResource* m_Rails[2] = {};
    ai::AiUserControls* m_Controls = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NodeFlowWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    ai::Ai* object = ai_fuzz::CreateForInput(data, size, kNodeFlowClasses, drive, input);
    if (!object)
        return 0;
    // What follows the init file is the last node's text.
    const std::string& lastNode = input.arguments;
    auto* resource = AddTo(ai_test::World::Manager()->GetGlobalContext(), new ai::AiResource(object), "probe");
    ai_fuzz::ReadInitAndDrive(*object, [&lastNode](ai::Ai& probe) { world.Drive(probe, lastNode); });
    delete resource;
    // The next input starts from a still video, rails at rest, no key bound
    // to skip a video and a camera no modifier turns: the world never leaves
    // its node, whose change would drop the bindings a transition made and
    // the look-ats it started (the user controls reset the orientation then).
    // A look-at left running would finish inputs later, each input keeping
    // what the one before it started.
    Try([&] { world.m_Video->Stop(); });
    Try([] { ai::OrientationReset(); });
    if (ai::VideoSkipManager* skips = ai::VideoSkipManager::GetInstanceFast())
        skips->OnContextDeactivate(0, 0, 0);
    return 0;
}
