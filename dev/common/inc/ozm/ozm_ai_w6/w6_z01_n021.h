#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The node every run starts in: it plays the introduction's two videos on
// the intro panel, one after the other, with the interface bar and the 3D
// cursor hidden and the controls static, then hides the hand, plays its
// air-click and asks the menu manager for the main menu.
class w6_z01_n021 : public Ai {
public:
    static Ai* Create();

    // Where the introduction is.
    enum class Phase : uint8_t { Waiting, FirstPlay, SecondPlay, MainMenu };

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    Phase GetPhase() const { return m_phase; }

private:
    void OnStart(Timer& timer);
    void OnFirstFrame();
    void OnVideoLastFrame(tavik::Resource* video);

    ResPtr m_introPanel;
    ResPtr m_introState[2];
    ResPtr m_soundState[2];
    Timer m_startTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    OneShotFrame m_firstFrame;
    // The end of a play is told by the phase, not by the video alone: both
    // states may be one video (they are by default).
    Phase m_phase = Phase::Waiting;
};

} // namespace ai
