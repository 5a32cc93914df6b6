#pragma once

#include <ozm_ai_global/AiAmulet.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

namespace ai {

// A vision shown as a video on a panel: the camera turns to the panel for
// the length of the video and comes back where it was when the effect ends.
class AiAmuletCinematic : public AiAmulet {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnExecuteFlashback() override;
    void OnInterpolatorFinished(tavik::Resource* interpolator) override;
    void InterruptLoopingEffect() override;

    ResPtr& Panel() { return m_panel; }
    ResPtr& Video() { return m_video; }

private:
    void OnVideoLastFrame(tavik::Resource* video);

    ResPtr m_video{"---"};
    ResPtr m_panel;
    float m_savedPitch = 0.0f;
    float m_savedYaw = 0.0f;
    float m_savedMinPitch = 0.0f;
    float m_savedMaxPitch = 0.0f;
    float m_savedStartYaw = 0.0f;
    float m_savedEndYaw = 0.0f;
    AiUserControls::GameMode m_savedGameMode = AiUserControls::GAME_MODE_FREE_LOOK;
};

} // namespace ai
