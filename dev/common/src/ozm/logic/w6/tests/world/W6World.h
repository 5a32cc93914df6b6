#pragma once

// The logic world of world 6's nodes: the panel "global.p" with its video
// states "slide" and "other" (ten frames at 25 a second), the library's
// creators, the user controls with the hand "global.cursor.hand_a" (an
// actor of the model "global.cursor.hand" with the clip
// "hand_air_clicking", whose starts are written down), the menu
// manager (its main menu at w6_z06_n011), sounds "global.<name>" and every
// context change the logic asks for written down and refused.

#include "world/GlobalServices.h"
#include "world/HandWorld.h"
#include "world/Listener.h"
#include "world/PanelVideoWorld.h"

#include <ozm_ai_w6/Init.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/VolmActor.h>

#include <ozm_snd/Sound.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace ai_logic_test {

class W6World : public PanelVideoWorld {
protected:
    void SetUp() override
    {
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        PanelVideoWorld::SetUp();
        m_Slide->FrameRate(25.0f);
        m_Other->FrameRate(25.0f);
        ai::InitAi_w6();
        tavik::ContainerResource* cursor = tavik::ContainerResource::Create();
        cursor->SetName("cursor");
        auto* description = new tavik::CursorResource();
        description->SetName("hand_cursor");
        cursor->AddChild(description);
        Manager()->GetGlobalContext()->AddResource(cursor);
        oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
        volmactortest::MakeFigure(*figure);
        auto* model = new tavik::VolmModel();
        model->SetName("hand");
        model->SetActorModel(figure.Get());
        cursor->AddChild(model);
        oxa::RefPtr<VOLM::Animation> animation =
            volmtest::MakeAnimation(0.5f, {volmtest::Walk("displacement", 0.5f, 1.0f)});
        oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, animation.Get(), false));
        model->AddClip("hand_air_clicking", clip.Get())->GetClip()->SetTransitionIn(0.0f);
        auto* hand = new tavik::VolmActor();
        hand->SetName("hand_a");
        hand->SetModel(model);
        ASSERT_TRUE(hand->CreateActor());
        cursor->AddChild(hand);
        ai::GetSignalAnimClipApply(ai::ResPtr("global.cursor.hand_a")).Connect(m_Applied.slot);
        m_Controls = &static_cast<ai::AiUserControls&>(
            AddGlobalService(*this, ai::AiUserControls::Create(), "user_controls", ""));
        m_Menu = &static_cast<ai::AiMenuManager&>(
            AddGlobalService(*this, ai::AiMenuManager::Create(), "menu_manager", MenuInit()));
        ai::ContextGetSignalRequestChange().Connect(m_Requests);
        ai::InitStruct::SetKeyHook([this](const char* key, bool matched) {
            m_Keys.push_back(std::string(key) + (matched ? " +" : " -"));
        });
    }
    void TearDown() override
    {
        ai::InitStruct::SetKeyHook(nullptr);
        m_Requests.Disconnect();
        m_Applied.slot.Disconnect();
        PanelVideoWorld::TearDown();
        m_Sounds.clear();
    }

    // The menu pages' nodes: the main menu at w6_z06_n011, the others at
    // w6_z06_n0x1.
    static std::string MenuInit()
    {
        std::string text;
        for (uint32_t page = 0; page <= ai::AiMenuManager::MENU_COUNT; ++page) {
            const std::string scope = page < ai::AiMenuManager::MENU_COUNT
                                          ? "m_MenuNode[" + std::to_string(page) + "]"
                                          : "m_newGameNode";
            text += scope + ".m_world(u32, 6)\n" + scope + ".m_zone(u32, " + (page < 8 ? "6" : "1") + ")\n" +
                    scope + ".m_node(u32, " + std::to_string(page < 8 ? 11 + 10 * page : 21) + ")\n";
        }
        return text;
    }

    // A sound "global.<name>" that plays for `seconds`.
    tavik::SoundResource* Sound(const char* name, float seconds = 2.5f)
    {
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = seconds;
        m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
        m_Sounds.back()->Init();
        auto* sound = new tavik::SoundResource(name, m_Sounds.back().get());
        Manager()->GetGlobalContext()->AddResource(sound);
        return sound;
    }

    // The node's logic object of that class, loaded from the init text, and
    // the node entered; the keys its reading asked for are in m_Keys.
    template <class T>
    T& Start(const char* className, const std::string& init)
    {
        AddLogic(className, "logic", init);
        m_Keys.clear();
        Enter();
        return Object<T>("logic");
    }

    std::vector<std::string> TakeRequests() { return std::exchange(m_Requested, {}); }
    std::vector<std::string> TakeKeys() { return std::exchange(m_Keys, {}); }
    void Frames(int count, uint32_t ms = 40)
    {
        for (int i = 0; i < count; ++i)
            Frame(ms);
    }
    std::string PanelState() const
    {
        const tavik::Resource* state = m_Panel->GetCurrentState();
        return state ? state->GetName() : "";
    }

    ai::AiUserControls* m_Controls = nullptr;
    ai::AiMenuManager* m_Menu = nullptr;
    ClipLog m_Applied;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    std::vector<std::string> m_Keys;
    std::vector<std::string> m_Requested;
    ai_test::FunctionListener<uint32_t, uint32_t, uint32_t, bool&, bool> m_Requests{
        [this](uint32_t world, uint32_t zone, uint32_t node, bool& allowed, bool update) {
            m_Requested.push_back(std::to_string(world) + "/" + std::to_string(zone) + "/" + std::to_string(node) +
                                  (update ? "" : " keep"));
            allowed = false;
        }};
};

} // namespace ai_logic_test
