#pragma once

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The node of the trapdoor crank. Over the first third of its rail the
// crank video follows the handle; dragged further the crank turns through
// on its own, the camera looks at the trapdoor and the player flies through
// it. Let go earlier the crank turns back. The camera pitches through the
// whole vertical range while the node is active.
class w4_z06_n240 : public Ai {
public:
    // The share of the rail past which the crank turns through.
    static constexpr float kTurnThroughFrom = 0.33f;
    // The rail maps onto these frames of the crank video.
    static constexpr uint32_t kFirstFollowFrame = 1;
    static constexpr uint32_t kLastFollowFrame = 15;
    static constexpr float kRailReach = 0.99f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailRelease(tavik::Resource* rail, float position);
    void OnCrankVideoBack(tavik::Resource* video);
    void OnCrankVideoEnd(tavik::Resource* video);
    void OnEndOfLookAt(const oxa::BasicString& name);

    Transition* GetTransition() const { return m_transition.Get(); }

private:
    ResPtr m_manivelle_panel;
    ResPtr m_manivelle_panel_video;
    ResPtr m_trappe_panel;
    ResPtr m_trappe_panel_state;
    ResPtr m_h_poignee;
    ResPtr m_r_poignee;
    uint32_t m_railGrabState = 5;
    uint32_t m_railContextualState = 4;

    CameraLimits m_savedLimits;
    NamedLookAt m_lookAts;
    OwnedTransition m_transition;
};

} // namespace ai
