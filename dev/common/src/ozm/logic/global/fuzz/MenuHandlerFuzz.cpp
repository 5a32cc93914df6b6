// The menus' widget handlers, the draggable control and the text-entry
// sounds over arbitrary bytes. The first byte picks the class; the bytes up
// to the first zero byte after it are the owner's init file, whose handler
// keys stand in the scope "m_handler"; the rest, four bytes at a time, are
// the slider positions, fade values, rail moves and releases that are
// played to the object once it is activated twice.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/HandlerOwner.h"
#include "world/MenuPanel.h"
#include "world/CountedVideoSource.h"
#include "world/Rails.h"
#include "world/World.h"

#include <ozm_ai_global/CheckboxHandler.h>
#include <ozm_ai_global/Control.h>
#include <ozm_ai_global/MenuElementZone.h>
#include <ozm_ai_global/SliderHandler.h>
#include <ozm_ai_global/TextWidgetSound.h>
#include <ozm_ai_global/WidgetTransitionFade.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/Widget2D.h>

#include <ozm_snd/Sound.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using ai_logic_test::HandlerOwner;

template <class T>
ai::Ai* CreateOwner()
{
    return new HandlerOwner<T>();
}

// The control's activation, as its owner would make it, for the input's
// position.
class ControlOwner : public HandlerOwner<ai::Control> {
public:
    void OnActivate() override { m_handler.Init(true, 0.5f); }
};

ai::Ai* CreateControlOwner() { return new ControlOwner(); }

const ai::Ai::Creator kClasses[] = {
    &CreateOwner<ai::CheckboxHandler>,
    &CreateOwner<ai::MenuElementZone>,
    &CreateOwner<ai::SliderHandler>,
    &CreateOwner<ai::WidgetTransitionFade>,
    &CreateControlOwner,
    &ai::TextWidgetSound::Create,
};

// The world, made once for the run: a panel with two picture states and a
// video of ten frames, a widget group, a slider with its text, an
// interpolator, a rail, the menus' sounds under "shared.sound", and the user
// controls.
class FuzzWorld : public ai_test::World {
public:
    FuzzWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        m_Panel = AddGlobal(new ai_logic_test::MenuPanel(), "panel");
        m_Panel->Build();
        for (const char* state : {"on", "off"})
            m_Panel->GetStatesContainer()->AddResource(tavik::TextureResource::CreateResource(state, nullptr));
        auto* video = new tavik::Video();
        video->SetName("slide");
        m_Panel->GetStatesContainer()->AddResource(video);
        video->Panel(m_Panel);
        video->Initialize();
        m_Panel->Activate();
        m_Zone = AddGlobal(new tavik::Widget2D(), "zone");
        for (const char* name : {"a", "b"}) {
            auto* child = new tavik::Widget2D();
            child->SetName(name);
            m_Zone->AddResource(child);
        }
        m_Slider = AddGlobal(new tavik::Slider(), "slider");
        AddGlobal(new tavik::TextWidget(), "text");
        m_Ramp = AddGlobal(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000), "ramp");
        m_Rail = ai_test::AddRail(*this, "rail");
        if (!m_Rail)
            std::abort();
        auto* folder = tavik::ContainerResource::Create();
        folder->SetName("sound");
        for (const char* name : {"SFX_GL_Menu_Box_Check", "SFX_GL_Menu_Box_UnCheck", "SFX_GL_Menu_Selection_MouseOver",
                                 "SFX_GL_Menu_Slider_Tic", "SFX_GL_Menu_Dactylo_Typing_RND",
                                 "Sfx_Gl_Menu_Dactylo_Delete", "SFX_GL_Menu_Dactylo_Enter"}) {
            m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
            m_Sounds.back()->Init();
            folder->AddChild(new tavik::SoundResource(name, m_Sounds.back().get()));
        }
        Manager()->GetSharedContext()->AddResource(folder);
        m_Controls = std::make_unique<ai::AiUserControls>();
        Frame(0);
    }

    void Drive(ai::Ai& object, const uint8_t* values, size_t size)
    {
        object.OnActivate();
        object.OnActivate();
        bool handled = false;
        bool stop = false;
        m_Panel->CursorEnter();
        m_Panel->CursorClick(handled, stop);
        m_Panel->CursorLeave();
        m_Zone->SignalEnter.Emit(m_Zone);
        m_Zone->SignalLeave.Emit(m_Zone);
        for (size_t at = 0; at + sizeof(float) <= size; at += sizeof(float)) {
            float value = 0.0f;
            std::memcpy(&value, values + at, sizeof value);
            m_Slider->SignalPositionChange.Emit(m_Slider, value);
            ozm_base::Any fade(value);
            m_Ramp->ForceValue(fade);
            m_Rail->m_SignalControlPointChanged.Emit(m_Rail, value);
            m_Rail->m_SignalReleased.Emit(m_Rail, value);
            Frame(16);
        }
        m_Slider->SignalReleased.Emit(m_Slider, 0.5f);
        tavik::TextWidget::SignalInsertChar.Emit(m_Zone);
        tavik::TextWidget::SignalDeleteChar.Emit(m_Zone);
        tavik::TextWidget::SignalNewLine.Emit(m_Zone);
        Frame(16);
    }

    std::unique_ptr<ai::AiUserControls> m_Controls;
    ai_test::InstalledVideoSource m_Source;
    ai_logic_test::MenuPanel* m_Panel = nullptr;
    tavik::Widget2D* m_Zone = nullptr;
    tavik::Slider* m_Slider = nullptr;
    tavik::InterpolatorLinear<float>* m_Ramp = nullptr;
    tavik::RailResource* m_Rail = nullptr;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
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
    auto* resource = ai_test::World::AddGlobal(new ai::AiResource(object), "probe");
    const auto* values = reinterpret_cast<const uint8_t*>(input.arguments.data());
    ai_fuzz::ReadInitAndDrive(*object, [&](ai::Ai& probe) { world.Drive(probe, values, input.arguments.size()); });
    try {
        object->OnDesactivate();
    } catch (const oxa::Exception&) {
    }
    delete resource;
    return 0;
}
