#pragma once

#include <ozm_ai_global/AiWarpBase.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class AiUserControls;

// The joyride's start, once its puzzle is done: when the view's look-at
// "look_at_fullscr_panel" ends, the view is fixed on a full-screen panel
// whose video plays with the hand faded out; at the video's last frame the
// view is given back, the joyride recorded and the player sent to its
// destination. Whether it is armed is decided at each activation.
class w2_joyride : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsArmed() const { return m_puzzleDone; }

private:
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnJoyrideVideoLastFrame(tavik::Resource* video);

    // Read and kept; nothing uses it.
    ResPtr m_triggerHotspot;
    ResPtr m_joyride_panel;
    ResPtr m_joyride_panel_video;
    // Found at activation; null without the user controls (reported then).
    AiUserControls* m_userControls = nullptr;
    // The orientation modifier that fixes the view on the panel; 0 for none.
    uint32_t m_lookAtModifier = 0;
    ResPtr m_layerdefault;
    ResPtr m_joyrideVariable;
    oxa::BasicString m_puzzleDoneVariable;
    bool m_puzzleDone = false;
    uint8_t m_worldToGo = 2;
    uint8_t m_zoneToGo = 2;
    uint8_t m_nodeToGo = 50;
};

// The poison jar: at its node a click plays the squeeze video, after which
// the screen-warp effect runs with two drowsy-screen interpolators until the
// first ends. Whether the effect runs is kept in a state variable. The jar
// is set up at every activation of its node and hidden at every other.
class w2_poison : public AiWarpBase {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsEffectRunning() const { return m_poisonActive; }

private:
    void OnContextActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnPoisonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnPoisonVideoLastFrame(tavik::Resource* video);
    void OnInterpolatorFinished(tavik::Resource* interpolator);

    ResPtr m_interpolator[2];
    ResPtr m_poison_panel;
    ResPtr m_poison_panel_video;
    ResPtr m_poisonActive_variable;
    bool m_poisonActive = false;
    uint32_t m_poisonWorld = 2;
    uint32_t m_poisonZone = 1;
    uint32_t m_poisonNode = 140;
};

} // namespace ai
