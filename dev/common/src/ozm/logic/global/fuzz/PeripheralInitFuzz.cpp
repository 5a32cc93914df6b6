// The effect, sound, capture and subtitle logic classes over arbitrary init
// files. The first byte picks the class, the rest is the object's init file.
// The object is read, activated in the test world with a geometry, a flare,
// sounds, a subtitle and its widget to name, driven by frames, camera turns,
// water interactions, subtitle signals and capture keys, deactivated and
// destroyed.

#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/World.h"

#include <ozm_ai_global/AiBillboardingSpherical.h>
#include <ozm_ai_global/AiDepthFlareScaling.h>
#include <ozm_ai_global/AiFrameGrab.h>
#include <ozm_ai_global/AiOverlay.h>
#include <ozm_ai_global/AiSoundWater.h>
#include <ozm_ai_global/AiTextureScroll.h>
#include <ozm_ai_global/AiWarpBase.h>

#include <ozm_ai_tavik/AiShootingStar.h>
#include <ozm_ai_tavik/AiSubtitle.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/Subtitle.h>
#include <ozm_tavik/TextWidget.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const ai::Ai::Creator kPeripheralInitClasses[] = {
    &ai::AiOverlay::Create,         &ai::AiTextureScroll::Create, &ai::AiBillboardingSpherical::Create,
    &ai::AiDepthFlareScaling::Create, &ai::AiSoundWater::Create, &ai::AiFrameGrab::Create,
    &ai::AiWarpBase::Create,        &ai::AiShootingStar::Create,  &ai::AiSubtitle::Create,
};

template <class T>
T* AddGlobal(T* resource, const char* name)
{
    resource->SetName(name);
    ai_test::World::Manager()->GetGlobalContext()->AddResource(resource);
    return resource;
}

// The world, made once for the run: what init files may name.
class PeripheralInitWorld : public ai_test::World {
public:
    PeripheralInitWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        AddGlobal(new tavik::GeometryResource(), "door")->Activate();
        auto* flare = AddGlobal(new tavik::FlareResource(), "sun");
        flare->AddElement(nullptr, 1.0f, 0.2f);
        AddGlobal(new tavik::TextWidget(), "caption");
        m_Subtitle = AddGlobal(new tavik::Subtitle(), "speech");
        Frame(0);
    }

    void Drive(ai::Ai& object)
    {
        object.OnActivate();
        object.OnActivate();
        tavik::Camera::GetSingletonInstance()->SignalOrientationChanged.Emit(10.0f, 20.0f);
        Frame(16);
        bool allowed = true;
        float drop = 0.0f;
        ai::WaterGetSignalStartOfInteraction().Emit(nullptr, allowed, drop);
        tavik::Subtitle::GetPlaySignal().Emit(m_Subtitle);
        m_Subtitle->GetCaptionUpdatedSignal().Emit(u"caption");
        if (auto* grab = dynamic_cast<ai::AiFrameGrab*>(&object)) {
            for (const tavik::KeyEvent::KeyType key : {ai::AiFrameGrab::KEY_G, ai::AiFrameGrab::KEY_S,
                                                       ai::AiFrameGrab::KEY_E}) {
                tavik::KeyEvent event;
                event.m_Key = key;
                event.m_Modifiers = tavik::KeyEvent::MODIFIER_CTRL;
                grab->OnKeyPress(event);
            }
        }
        for (int i = 0; i < 4; ++i)
            Frame(60);
        tavik::Camera::GetSingletonInstance()->SignalOrientationChanged.Emit(-30.0f, 200.0f);
        Frame(16);
        ai::WaterGetSignalEndOfInteraction().Emit(nullptr);
        m_Subtitle->GetStopSignal().Emit(m_Subtitle);
    }

    tavik::Subtitle* m_Subtitle = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PeripheralInitWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    if (size == 0)
        return 0;
    const ai::Ai::Creator create = kPeripheralInitClasses[data[0] % std::size(kPeripheralInitClasses)];
    drive.SetBytes(data + 1, size - 1);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = create();
    if (!object)
        return 0;
    auto* resource = AddGlobal(new ai::AiResource(object), "probe");
    try {
        ai::InitStruct init("/fuzz/probe.ai");
        object->OnLoadInitStruct(init);
        world.Drive(*object);
    } catch (const oxa::Exception&) {
        // The SDK's own errors (a name that resolves to nothing, a cast).
    }
    try {
        world.Frame(16);
        object->OnDesactivate();
    } catch (const oxa::Exception&) {
    }
    delete resource;
    return 0;
}
