#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Lightning over zone 12: each flash plays a panel's video with a light set
// and an interpolator restarted; when the video ends the panel hides and a
// timer waits a random number of seconds, between the node's bounds, before
// the next. The first flash comes at activation.
class w3_z12_n010 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    const Timer& GetTimer() const { return m_timer; }

    // The wait before the next flash, in whole milliseconds, from a delay
    // drawn in seconds; a delay beyond what the timer holds waits the longest
    // it can, and a negative or undefined one not at all.
    static uint32_t DelayTicks(float seconds);

    void OnLightningVideoEnd(tavik::Resource* video);
    void OnLightningTimer(Timer& timer);

private:
    void Flash();

    ResPtr m_lightning_panel;
    ResPtr m_lightning_panel_state;
    ResPtr m_light_set;
    ResPtr m_interpolator;
    // Seeded by the clock.
    oxa::RandomUniform m_random{0};
    Timer m_timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_min_time = 10;
    uint32_t m_max_time = 20;
    uint32_t m_lightning_panel_state_opt = 3;
};

} // namespace ai
