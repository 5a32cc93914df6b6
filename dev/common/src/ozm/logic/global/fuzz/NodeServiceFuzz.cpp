// The node services over arbitrary bytes: the help map, the easter egg, show
// by world, video markers, the key puzzle base, interactive particles and
// spawn on death. The first byte picks the class; the bytes up to the first
// zero byte after it are the object's init file (the help map's keys,
// marker and particle lists, the puzzle's names), the first byte after the
// zero the worlds the player moves through. The object is read,
// activated in the test world with geometries, a rail, a video and command
// blocks to name, driven by clicks, context activations, rail moves and the
// video's frames, deactivated and destroyed.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RunLogs.h"
#include "ScriptedVideoSource.h"
#include "world/Rails.h"
#include "world/World.h"

#include <ozm_ai_global/Age_Key.h>
#include <ozm_ai_global/AiGeometryShowByWorld.h>
#include <ozm_ai_global/AiHelpMapManager.h>
#include <ozm_ai_global/AiInteractiveParticles.h>
#include <ozm_ai_global/AiPSSpawnOnDeath.h>
#include <ozm_ai_global/AiVideoMarkers.h>
#include <ozm_ai_global/WelkmoorJoyride.h>
#include <ozm_ai_global/Init.h>
#include <ozm_ai_global/easter_egg.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoSource.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

ai::Ai* CreateKey() { return ai::CreateLogic<ai::Age_Key>(); }

// An elevator ride whose lever changes run a whole ride at once.
class FuzzRide : public ai::WelkmoorJoyride {
public:
    void OnLeverMoved(uint8_t, uint8_t, uint8_t) override
    {
        BlockRails();
        StartRide(0);
        OnJoyrideLastFrame(nullptr);
    }
    void StartRide(uint8_t) override
    {
        SetElevatorStateVariables();
        InitGlows(GetElevatorPosition());
        CameraShake(SHAKE_PERPETUAL);
        InitInterpolators();
    }
    void SetRidePanels(uint8_t) override {}
    void AddLightsetMarkers() override {}
    void AddSoundMarkers() override {}
    bool IsRideSoundAllowed() override { return true; }
    void EnableLightsetMarkers(bool) override {}
    void EnableSoundMarker(uint8_t, bool) override {}
};

ai::Ai* CreateRide() { return ai::CreateLogic<FuzzRide>(); }

const ai::Ai::Creator kClasses[] = {
    &ai::AiHelpMapManager::Create,       &ai::easter_egg::Create,        &ai::AiGeometryShowByWorld::Create,
    &ai::AiVideoMarkers::Create,         &CreateKey,                     &ai::AiInteractiveParticles::Create,
    &ai::AiPSSpawnOnDeath::Create,       &ai::AiPSSpawnOnDeathPlane::Create,
    &CreateRide,
};

// The world, made once for the run: what init files may name.
class FuzzWorld : public ai_test::World {
public:
    FuzzWorld()
    {
        tavik::VideoSource::Install(&m_Source);
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
        ai::RegisterCommandsVideo();
        ai::InitAi_global();
        for (const char* name : {"door", "key", "face"}) {
            auto* geometry = AddGlobal(new tavik::GeometryResource(), name);
            geometry->Activate();
            m_Geometries.push_back(geometry);
        }
        m_Rail = ai_test::AddRail(*this, "rail");
        if (!m_Rail)
            std::abort();
        m_Clip = AddGlobal(new tavik::Video(), "clip");
        m_Clip->FileName("clips/clip.bik");
        m_Clip->Initialize();
        m_Clip->FrameRate(25.0f);
        m_Data.WriteText("common/command_block/block.cmd", "VideoStop(global.clip)\n");
        auto* block = AddGlobal(new ai::CommandBlock(), "block");
        block->Load(nullptr, Manager()->GetGlobalContext());
        Frame(0);
    }

    void Drive(ai::Ai& object, uint8_t moves)
    {
        object.OnActivate();
        // Worlds 0 to 15, some of them twice in a row.
        for (int i = 0; i < 4; ++i)
            ai::ContextGetSignalActivate().Emit((moves >> i) & 0x0f, 1, 10 + i);
        for (tavik::GeometryResource* geometry : m_Geometries) {
            bool handled = false;
            bool stop = false;
            geometry->CursorClick(handled, stop);
        }
        ai::ResPtr rail(m_Rail);
        for (uint32_t vertex : {1u, 2u, 3u, 2u, 3u})
            ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(m_Rail, vertex, 0.0f);
        ai::CursorGetSignalRailBustedMaxAngle(rail).Emit(m_Rail);
        ai::CursorGetSignalRailReleased(rail).Emit(m_Rail, 0.0f);
        ai::VideoPlay(ai::ResPtr(m_Clip), 1, 9);
        for (int i = 0; i < 12; ++i)
            Frame(40);
        object.OnDesactivate();
        object.OnActivate();
    }

    tavik_test::ScriptedSource m_Source;
    std::vector<tavik::GeometryResource*> m_Geometries;
    tavik::RailResource* m_Rail = nullptr;
    tavik::Video* m_Clip = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    ai::Ai* object = ai_fuzz::CreateForInput(data, size, kClasses, drive, input);
    if (!object)
        return 0;
    const uint8_t moves = input.arguments.empty() ? 0 : static_cast<uint8_t>(input.arguments[0]);
    auto* resource = ai_test::World::AddGlobal(new ai::AiResource(object), "probe");
    ai_fuzz::ReadInitAndDrive(*object, [moves](ai::Ai& probe) { world.Drive(probe, moves); });
    try {
        object->OnDesactivate();
    } catch (const oxa::Exception&) {
    }
    delete resource;
    world.Frame(16);
    return 0;
}
