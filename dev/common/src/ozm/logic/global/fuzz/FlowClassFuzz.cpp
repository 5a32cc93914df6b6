// The node-flow classes over arbitrary bytes. The first byte picks the
// class; the next twelve are the values a saved game gives back (the minutes
// played, the time in the prison worlds, its flag and the saving machine's
// state); the bytes up to the
// first zero byte after them are the object's init file, the rest drive it:
// each group of four bytes is one frame's length, the camera's yaw, and a
// context signal with its world, zone and node (the yaw byte is also a frame
// of the transition video). The object is read,
// activated, driven, deactivated and destroyed.

#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/Rails.h"
#include "world/World.h"

#include <ozm_ai_global/AiAutoSave.h>
#include <ozm_ai_global/AiFootstepNode.h>
#include <ozm_ai_global/AiFootstepTransition.h>
#include <ozm_ai_global/AiFootstepTransitionFade.h>
#include <ozm_ai_global/AiLoading.h>
#include <ozm_ai_global/AiPlayingTime.h>
#include <ozm_ai_global/AiSndTransition.h>
#include <ozm_ai_global/AiSoundRail.h>
#include <ozm_ai_global/CCStateMachine.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiTransition.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const ai::Ai::Creator kClasses[] = {
    &ai::AiFootstepNode::Create, &ai::AiPlayingTime::Create, &ai::AiPlayingTimePrisonAges::Create,
    &ai::AiSndTransition::Create, &ai::AiLoading::Create,     &ai::AiAutoSave::Create,
    &ai::AiSoundRail::Create,    &ai::CCStateMachine::Create,  &ai::CCStateMachineKf::Create,
    &ai::CCStateMachineSave::Create,
    &ai::AiFootstepTransition::Create, &ai::AiFootstepTransitionFade::Create,
};

// The transition "global.walk" that the transition footsteps follow, through
// the video "global.clip".
class WalkTransition : public ai::AiTransition {
public:
    WalkTransition() { m_video = ai::ResPtr("global.clip"); }
};

constexpr size_t kStoredSize = 12;

uint32_t U32(const uint8_t* bytes)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The world, made once for the run: what init files may name, among it the
// state variables the classes read.
class FuzzWorld : public ai_test::World {
public:
    FuzzWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsVariable();
        ai::InitAi_global();
        tavik::Context* global = Manager()->GetGlobalContext();
        auto* icon = new tavik::Button();
        icon->SetName("icon");
        global->AddResource(icon);
        m_Rail = ai_test::AddRail(*this, "lever");
        m_Clip = new tavik::Video();
        m_Clip->SetName("clip");
        global->AddResource(m_Clip);
        auto* walk = new ai::AiResource(new WalkTransition());
        walk->SetName("walk");
        global->AddResource(walk);
        auto* state = ai::ResPtr("global.state").Cast<tavik::ContainerResource>();
        auto* personality = Group(*state, "personality_test");
        Variable(*personality, "player_personality_TimeInGame", ozm_base::Any(uint32_t(0)));
        auto* prison = Group(*state, "prison");
        Variable(*prison, "been", ozm_base::Any(false));
        Variable(*prison, "time", ozm_base::Any(uint32_t(0)));
        Variable(*Group(*state, "machine"), "state", ozm_base::Any(uint32_t(0)));
        auto* footstep = Group(*state, "footstep");
        for (const char* name : {"rotationPivotAngleMin", "rotationPivotAngleMax", "rotationSpeedMaxSound",
                                 "dbSoundMin"})
            Variable(*footstep, name, ozm_base::Any(10.0f));
        Frame(0);
    }

    static tavik::ContainerResource* Group(tavik::ContainerResource& parent, const char* name)
    {
        auto* group = tavik::ContainerResource::Create();
        group->SetName(name);
        parent.AddChild(group);
        return group;
    }
    static void Variable(tavik::ContainerResource& parent, const char* name, const ozm_base::Any& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        parent.AddChild(variable);
    }

    // The values a saved game restores.
    static void Restore(const uint8_t* stored)
    {
        ai::VariableSetValue(ai::ResPtr("global.state.personality_test.player_personality_TimeInGame"),
                             U32(stored));
        ai::VariableSetValue(ai::ResPtr("global.state.prison.time"), U32(stored + 4));
        ai::VariableSetValue(ai::ResPtr("global.state.prison.been"), (stored[8] & 1) != 0);
        ai::VariableSetValue(ai::ResPtr("global.state.machine.state"), U32(stored + 8) >> 1);
    }

    tavik::RailResource* m_Rail = nullptr;
    tavik::Video* m_Clip = nullptr;

    void Drive(ai::Ai& object, const uint8_t* steps, size_t size)
    {
        object.OnActivate();
        object.OnActivate();
        for (size_t i = 0; i + 4 <= size; i += 4) {
            const uint8_t* step = steps + i;
            ai::CameraSetYaw(static_cast<float>(step[1]) * 1.5f);
            const uint32_t world = step[3] & 7;
            const uint32_t zone = (step[3] >> 3) & 7;
            const uint32_t node = step[2];
            bool allowed = true;
            switch (step[3] >> 6) {
            case 0:
                ai::ContextGetSignalActivate().Emit(world, zone, node);
                break;
            case 1:
                ai::ContextGetSignalDeactivate().Emit(world, zone, node);
                break;
            case 2:
                ai::ContextGetSignalRequestChange().Emit(world, zone, node, allowed, (step[2] & 1) != 0);
                break;
            default:
                ai::AfxGrabGetSignalGrab().Emit(nullptr);
                if (m_Rail) {
                    ai::CursorGetSignalGrabRail().Emit(m_Rail);
                    ai::CursorGetSignalRailControlPointChanged(ai::ResPtr("global.lever")).Emit(m_Rail, static_cast<float>(step[1]) * 0.01f);
                }
                break;
            }
            // A frame of the walk's video, now and then far ahead.
            const uint32_t videoFrame = step[1] * ((step[2] & 0x80) ? 0x1000000u : 1u);
            ai::VideoGetSignalFrameChange(ai::ResPtr("global.clip")).Emit(m_Clip, videoFrame);
            // Frame lengths from a byte, and now and then one long step past
            // the engine's cap that only the per-frame signal carries.
            Frame(step[0]);
            if (step[0] == 0xff)
                ai::EngineGetSignalDoFrame().Emit(0xffffffffu - step[1], static_cast<uint32_t>(i));
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("flow.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    if (size < 1 + kStoredSize)
        return 0;
    const ai::Ai::Creator create = kClasses[data[0] % std::size(kClasses)];
    FuzzWorld::Restore(data + 1);
    const auto* text = data + 1 + kStoredSize;
    const size_t rest = size - 1 - kStoredSize;
    const void* zero = std::memchr(text, 0, rest);
    const size_t initSize = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - text) : rest;
    const uint8_t* steps = text + initSize + (zero ? 1 : 0);
    const size_t stepSize = rest - initSize - (zero ? 1 : 0);

    drive.SetBytes(text, initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = create();
    if (!object)
        return 0;
    auto* resource = new ai::AiResource(object);
    resource->SetName("probe");
    world.Manager()->GetGlobalContext()->AddResource(resource);
    try {
        ai::InitStruct init("/fuzz/flow.ai");
        object->OnLoadInitStruct(init);
        world.Drive(*object, steps, stepSize);
    } catch (const oxa::Exception&) {
        // The SDK's own errors (a name that resolves to nothing, a cast).
    }
    try {
        ai::CommandManager::Execute("AiAutoSaveGame()");
    } catch (const oxa::Exception&) {
    }
    try {
        ai::CommandManager::Execute("AiSoundRailBlockFrameChange(global.probe, true)");
    } catch (const oxa::Exception&) {
    }
    for (const char* flag : {"false", "true"}) {
        try {
            ai::CommandManager::Execute((std::string("AiCCStateMachineSetEnable(global.probe, ") + flag + ")").c_str());
        } catch (const oxa::Exception&) {
        }
    }
    try {
        world.Frame(16);
        object->OnDesactivate();
    } catch (const oxa::Exception&) {
    }
    delete resource;
    return 0;
}
