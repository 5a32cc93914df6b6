#pragma once

#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The trapdoor node: unless lever 0 was pulled in the ending node, the
// handle is there to be dragged along its rail; let go near its end it
// glides on and the trapdoor's transition starts.
class w4_z06_n160 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailRelease(tavik::Resource* rail, float position);
    void OnRailMoveToFinished(tavik::Resource* rail);

    int8_t GetPulledLever() const { return m_pulledLever; }
    Transition* GetTransition() const { return m_transition.Get(); }

private:
    ResPtr m_trappe_panel;
    ResPtr m_trappe_panel_video;
    ResPtr m_poignee_panel;
    ResPtr m_poignee_panel_state;
    ResPtr m_poignee_r;
    ResPtr m_poignee_h;
    ResPtr m_cinematicPlayedVariable;
    ResPtr m_pulledLeverVariable;
    ResPtr m_layer;
    oxa::BasicString m_state[2];
    int8_t m_pulledLever = 0;
    OwnedTransition m_transition;
};

// The node where the character's cinematic plays once on arrival, while
// lever 0 was pulled in the ending node; the player cannot go back during
// it, and an idle loop follows.
class w4_z06_n161 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnBackRequest(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);
    void OnCinematicEnd(tavik::Resource* video);

    bool IsCinematicPlayed() const { return m_cinematicPlayed; }

private:
    ResPtr m_drem_panel;
    ResPtr m_drem_panel_state[2];
    ResPtr m_cinematicPlayedVariable;
    ResPtr m_pulledLeverVariable;
    bool m_cinematicPlayed = false;
    int8_t m_pulledLever = 0;
};

} // namespace ai
