#pragma once

#include <ozm_ai_w4/LiveActionStep.h>

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_ai_global/Age_Key.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>
#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// Node 130 of zone 5: once the key puzzle is won, Brennock waits here. The
// first time he speaks, opening the personality test, with the player's
// view held on him until the speech's marker; later he idles in a loop.
class w4_z05_n130 : public Ai {
public:
    static constexpr uint32_t kNormalPitchFrame = 2900;
    static constexpr float kSpeechFieldOfView = 71.0f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnFirstFrame();
    void OnLookAtEnded(const oxa::BasicString& name);
    void OnNormalPitch(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnSpeechEnded(tavik::Resource* video);

    const w4::LiveActionStep& GetLiveAction() const { return m_liveAction; }

private:
    ResPtr m_brennock_panel;
    ResPtr m_brennock_panel_state[2];
    ResPtr m_is_brennock_n130_variable;
    ResPtr m_is_brennock_first_time_n130_variable;
    ResPtr m_keyResolvedVariable;
    ResPtr m_testPersonalityBeginVariable;
    ResPtr m_h_w4_z05_n030;
    ResPtr m_h_w4_z05_n131;
    float m_liveActionMinPitch = 0.0f;
    OneShotFrame m_firstFrame;
    w4::LiveActionStep m_liveAction{true};
};

// Node 30 of zone 5: Brennock seen from afar while he waits in node 130.
class w4_z05_n030 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_brennock_panel;
    ResPtr m_brennock_panel_state;
    ResPtr m_is_brennock_n130_variable;
    ResPtr m_keyResolvedVariable;
};

// The horn that sounds at random intervals while Brennock waits. Its timer
// runs as long as the object lives.
class w4_z05_horn : public Ai {
public:
    static constexpr uint32_t kFirstTick = 1000;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    void OnHornTimer(Timer& timer);

    // A drawn interval in whole milliseconds: truncated, negative or NaN as
    // 0, beyond the timer's range as its largest tick.
    static uint32_t IntervalTicks(float milliseconds);

    const Timer& GetTimer() const { return m_timer; }

private:
    ResPtr m_horn_sound;
    ResPtr m_is_brennock_in_n130_variable;
    ResPtr m_dremmon_key_resolved_variable;
    float m_min_timer_length = 5000.0f;
    float m_max_timer_length = 10000.0f;
    // Seeded from the clock.
    oxa::RandomUniform m_random{0};
    Timer m_timer{kFirstTick, false, Timer::TIMER_TYPE_CONTEXT};
};

// Node 121 of zone 5: the key puzzle, which gives the hand back on leaving.
class w4_z05_n121 : public Age_Key {
public:
    static Ai* Create();

    void OnDesactivate() override;
};

} // namespace ai
