#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class VolmActor;
class VolmClip;
}

namespace ai {

// The node in front of the colour-ball board. It offers the way into the
// board; back from a solved board it plays the reward once: the controls
// go, the drawer opens three seconds later, and when its animation ends the
// controls come back with the way on to node 130.
class w4_z06_n060 : public Ai {
public:
    static constexpr uint32_t kRewardDelayMs = 3000;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrame();
    void OnDrawerTimer(Timer& timer);
    void OnDrawerAnimFinished(tavik::VolmActor* actor, tavik::VolmClip* clip);

    bool IsPuzzleSolved() const { return m_isPuzzleSolved; }
    bool IsDreamworld() const { return m_isDreamworld; }
    const Timer& GetTimer() const { return m_timer; }

private:
    ResPtr m_dreamworld_variable;
    ResPtr m_doorHotspot;
    ResPtr m_puzzleHotspot[2];
    ResPtr m_isPuzzleSolved_variable;
    ResPtr m_layer;
    oxa::BasicString m_state[2];
    ResPtr m_memories02AnimMac;
    ResPtr m_memories02AnimClip;

    bool m_isPuzzleSolved = false;
    bool m_isDreamworld = false;
    Timer m_timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    OneShotFrame m_firstFrame;
};

} // namespace ai
