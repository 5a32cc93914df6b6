#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace ai {

// Holds back every context change or resume for a short sound fade-out:
// input goes off, the sounds the next node does not need are stopped, and
// the change (or resume) is made 550 ms later by this object, whose own
// second request is let through.
class AiSndTransition : public Ai, public LogicSingleton<AiSndTransition> {
public:
    static constexpr char kInstanceName[] = "AiSndTransition";
    static constexpr uint32_t kFadeTime = 550;

    static Ai* Create();

    AiSndTransition();
    void OnActivate() override;

    // Stops the sounds at the next transition even where they would go on.
    void ForceStopSound(bool force) { m_forceStop = force; }
    bool IsForcingStop() const { return m_forceStop; }

private:
    void OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead, bool updateLastNode);
    void OnRequestContextResume(uint32_t world, uint32_t zone, uint32_t node, bool& goAhead);
    void OnContextChange(uint32_t world, uint32_t zone, uint32_t node);
    void OnTimer(Timer& timer);
    void Hold(uint32_t world, uint32_t zone, uint32_t node);
    void FadeOutSound(uint32_t world, uint32_t zone, uint32_t node);
    void ChangeContextNow();

    uint32_t m_world = 0;
    uint32_t m_zone = 0;
    uint32_t m_node = 0;
    uint32_t m_previousWorld = 0;
    bool m_updateLastNode = false;
    bool m_ownChangePending = false;
    bool m_resumePending = false;
    bool m_forceStop = false;
    Timer m_timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
};

} // namespace ai
