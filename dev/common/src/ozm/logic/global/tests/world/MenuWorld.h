#pragma once

// The logic test world with what the option menus need: the user controls'
// service, a hotspot panel "global.box" with the states "on", "normal",
// "selected" and "off", and sounds under "shared.sound" that last while the
// test looks (each counts the instances it started).

#include "world/GlobalServices.h"
#include "HandlerOwner.h"
#include "MenuPanel.h"
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/TextureResource.h>

#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace ai_logic_test {

class MenuWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        engine.eventHandle = 0x5000;
        engine.eventLength = 60.0f;
        m_Controls = std::make_unique<ai::AiUserControls>();
        m_Panel = Add(new MenuPanel(), "box");
        m_Panel->Build();
        for (const char* state : {"on", "normal", "selected", "off"})
            m_Panel->GetStatesContainer()->AddResource(tavik::TextureResource::CreateResource(state, nullptr));
    }
    void TearDown() override
    {
        LogicWorld::TearDown();
        m_Controls.reset();
        m_Sounds.clear();
    }

    // Sounds "shared.sound.<name>".
    void Sounds(std::initializer_list<const char*> names)
    {
        auto* folder = tavik::ContainerResource::Create();
        folder->SetName("sound");
        for (const char* name : names) {
            auto sound = std::make_unique<snd::Sound>(name, 1, 1);
            sound->Init();
            folder->AddChild(new tavik::SoundResource(name, sound.get()));
            m_Sounds[name] = std::move(sound);
        }
        Manager()->GetSharedContext()->AddResource(folder);
    }
    uint32_t Played(const char* sound) const { return m_Sounds.at(sound)->GetInstanceNumber(); }

    // The owner of a handler, loaded from `init` (the handler's keys with
    // their scope) and activated.
    template <class Handler>
    Handler& Own(const std::string& init)
    {
        const std::string name = "owner" + std::to_string(m_Owners++);
        return MakeGlobalService<HandlerOwner<Handler>>(*this, name.c_str(), init).m_handler;
    }

    std::string PanelState() const
    {
        const tavik::Resource* state = m_Panel->GetCurrentState();
        return state ? state->GetName() : "";
    }

    std::unique_ptr<ai::AiUserControls> m_Controls;
    MenuPanel* m_Panel = nullptr; // held by the global context
    std::map<std::string, std::unique_ptr<snd::Sound>> m_Sounds;
    int m_Owners = 0;
};

} // namespace ai_logic_test
