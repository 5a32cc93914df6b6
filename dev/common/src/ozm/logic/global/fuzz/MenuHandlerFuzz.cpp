// The menus' widget handlers and the text-entry sounds over arbitrary bytes.
// The first byte picks the class; the bytes up to the first zero byte after
// it are the owner's init file, whose handler keys stand in the scope
// "m_handler"; the rest, four bytes at a time, are the slider positions and
// fade values that are played to the object once it is activated twice.

#include "MemoryDrive.h"
#include "world/HandlerOwner.h"
#include "world/MenuPanel.h"
#include "world/World.h"

#include <ozm_ai_global/CheckboxHandler.h>
#include <ozm_ai_global/MenuElementZone.h>
#include <ozm_ai_global/SliderHandler.h>
#include <ozm_ai_global/TextWidgetSound.h>
#include <ozm_ai_global/WidgetTransitionFade.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Widget2D.h>

#include <ozm_snd/Sound.h>

#include <base/Exception.h>
#include <base/Loader.h>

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

const ai::Ai::Creator kClasses[] = {
    &CreateOwner<ai::CheckboxHandler>,
    &CreateOwner<ai::MenuElementZone>,
    &CreateOwner<ai::SliderHandler>,
    &CreateOwner<ai::WidgetTransitionFade>,
    &ai::TextWidgetSound::Create,
};

template <class T>
T* AddGlobal(T* resource, const char* name)
{
    resource->SetName(name);
    ai_test::World::Manager()->GetGlobalContext()->AddResource(resource);
    return resource;
}

// The world, made once for the run: a panel with two states, a widget group,
// a slider with its text, an interpolator, the menus' sounds under
// "shared.sound", and the user controls.
class FuzzWorld : public ai_test::World {
public:
    FuzzWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        m_Panel = AddGlobal(new ai_logic_test::MenuPanel(), "panel");
        m_Panel->Build();
        for (const char* state : {"on", "off"})
            m_Panel->GetStatesContainer()->AddResource(tavik::TextureResource::CreateResource(state, nullptr));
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
        }
        m_Slider->SignalReleased.Emit(m_Slider, 0.5f);
        tavik::TextWidget::SignalInsertChar.Emit(m_Zone);
        tavik::TextWidget::SignalDeleteChar.Emit(m_Zone);
        tavik::TextWidget::SignalNewLine.Emit(m_Zone);
        Frame(16);
    }

    std::unique_ptr<ai::AiUserControls> m_Controls;
    ai_logic_test::MenuPanel* m_Panel = nullptr;
    tavik::Widget2D* m_Zone = nullptr;
    tavik::Slider* m_Slider = nullptr;
    tavik::InterpolatorLinear<float>* m_Ramp = nullptr;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    if (size == 0)
        return 0;
    const ai::Ai::Creator create = kClasses[data[0] % std::size(kClasses)];
    const auto* text = reinterpret_cast<const char*>(data + 1);
    const size_t rest = size - 1;
    const void* zero = std::memchr(text, 0, rest);
    const size_t initSize = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : rest;
    const size_t valuesAt = initSize < rest ? initSize + 1 : rest;

    drive.SetBytes(reinterpret_cast<const uint8_t*>(text), initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = create();
    if (!object)
        return 0;
    auto* resource = AddGlobal(new ai::AiResource(object), "probe");
    try {
        ai::InitStruct init("/fuzz/probe.ai");
        object->OnLoadInitStruct(init);
        world.Drive(*object, data + 1 + valuesAt, rest - valuesAt);
    } catch (const oxa::Exception&) {
        // The SDK's own errors (a name that resolves to nothing, a cast).
    }
    try {
        object->OnDesactivate();
    } catch (const oxa::Exception&) {
    }
    delete resource;
    return 0;
}
