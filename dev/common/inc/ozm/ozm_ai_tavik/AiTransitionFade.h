#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// The cross-fade between two nodes, run when a context change is requested.
// The global context holds the one instance.
class AiTransitionFade : public Ai, public LogicSingleton<AiTransitionFade> {
public:
    static constexpr char kInstanceName[] = "AiTransitionFade";
    static Ai* Create();

    // Whether the node resumed next stays hidden while the transition runs:
    // the menus ask it when the game they leave to is reloaded anyway.
    void HideResumedNode(bool hide) { m_hideResumedNode = hide; }
    bool IsHidingResumedNode() const { return m_hideResumedNode; }

    // Switch the cross-fade on a change request on and off.
    void EnableFade();
    void DisableFade();

private:
    bool m_hideResumedNode = false;
};

} // namespace ai
