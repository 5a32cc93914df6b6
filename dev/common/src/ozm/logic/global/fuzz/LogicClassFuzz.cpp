// The global logic classes over arbitrary bytes. The first byte picks the
// class; the bytes up to the first zero byte after it are the object's init
// file, the rest the argument text of the pointer-event and geometry-fader
// commands. The object is read, activated in the test world with a
// geometry, a button, a command block, an interpolator and a light set to
// name, driven by frames and cursor events, commanded, deactivated and
// destroyed.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/World.h"

#include <ozm_ai_global/AiEvent.h>
#include <ozm_ai_global/AiExecCommandBlockOnContextChange.h>
#include <ozm_ai_global/AiGenericContextEnter.h>
#include <ozm_ai_global/AiGeometricEvent.h>
#include <ozm_ai_global/AiSequenceFader.h>
#include <ozm_ai_global/AiWidgetButtonEvent.h>
#include <ozm_ai_global/AiWidgetEvent.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/Node.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kCommands[] = {
    "AiGeometricEventEnableClick", "AiGeometricEventEnableEnter",  "AiGeometricEventEnableLeave",
    "AiGeometricEventEnableAll",   "AiGeometricEventDisableClick", "AiGeometricEventDisableEnter",
    "AiGeometricEventDisableLeave", "AiGeometricEventDisableAll",  "GeometryFaderSetDestination",
    "GeometryFaderSetTargetYaw",   "GeometryFaderSetTargetPitch",  "GeometryFaderSetTarget",
    "GeometryFaderSetAngleMin",    "GeometryFaderSetAngleMax",     "GeometryFaderSetSpeedIn",
    "GeometryFaderSetSpeedOut",    "GeometryFaderSetExponent",     "GeometryFaderSetIntensity",
    "GeometryFaderSetInterpolator", "GeometryFaderSetSourceBlend", "GeometryFaderSetDestBlend",
    "GeometryFaderSetAlphaMin",    "GeometryFaderSetAlphaMax",     "GeometryFaderIgnoreEnable",
};

const ai::Ai::Creator kLogicClasses[] = {
    &ai::AiEvent::Create,
    &ai::AiGeometricEvent::Create,
    &ai::AiWidgetEvent::Create,
    &ai::AiWidgetButtonEvent::Create,
    &ai::AiGeometryFader::Create,
    &ai::AiGenericContextEnter::Create,
    &ai::AiExecCommandBlockOnContextChange::Create,
    &ai::AiSequenceFader::Create,
};

// The world, made once for the run: what init files and commands may name.
class LogicClassWorld : public ai_test::World {
public:
    LogicClassWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
        ai::RegisterCommandsGeometry();
        ai::RegisterCommandsWidget();
        ai::InitAi_global();
        ai::RegisterCommandsGeometryFader();
        m_Door = AddGlobal(new tavik::GeometryResource(), "door");
        m_Door->Activate();
        m_Play = AddGlobal(new tavik::Button(), "play");
        AddGlobal(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000), "ramp");
        AddGlobal(new tavik::LightsetResource(), "lights");
        m_Data.WriteText("common/command_block/block.cmd", "GeometryEnable(global.door, false)\n");
        auto* block = AddGlobal(new ai::CommandBlock(), "block");
        block->Load(nullptr, Manager()->GetGlobalContext());
        Frame(0);
    }

    void Drive(ai::Ai& object)
    {
        object.OnActivate();
        object.OnActivate();
        tavik::Camera::GetSingletonInstance()->SignalOrientationChanged.Emit(10.0f, 20.0f);
        Frame(16);
        m_Door->CursorEnter();
        bool handled = false;
        bool stop = false;
        m_Door->CursorClick(handled, stop);
        m_Door->CursorLeave();
        handled = false;
        stop = false;
        m_Play->SignalEnter.Emit(m_Play);
        m_Play->SignalClick.EmitUntilStopped(m_Play, handled, stop);
        m_Play->SignalLeave.Emit(m_Play);
        Frame(16);
    }

    tavik::GeometryResource* m_Door = nullptr;
    tavik::Button* m_Play = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LogicClassWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    ai::Ai* object = ai_fuzz::CreateForInput(data, size, kLogicClasses, drive, input);
    if (!object)
        return 0;
    const std::string& arguments = input.arguments;
    auto* resource = ai_test::World::AddGlobal(new ai::AiResource(object), "probe");
    ai_fuzz::ReadInitAndDrive(*object, [](ai::Ai& probe) { world.Drive(probe); });
    for (const char* command : kCommands) {
        try {
            ai::CommandManager::Execute((std::string(command) + "(global.probe, " + arguments + ")").c_str());
        } catch (const oxa::Exception&) {
        }
    }
    try {
        world.Frame(16);
        object->OnDesactivate();
    } catch (const oxa::Exception&) {
    }
    delete resource;
    // The next input starts from a hotspot again.
    world.m_Door->EnableCollisionEvents(true);
    return 0;
}
