#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ozm_base {
class Any;
}
namespace tavik {
class Resource;
}

namespace ai {

// Small scenes played as chains of videos on panels: a graph of states,
// each offering transitions (a video on a panel and the state after it);
// when a video ends the machine picks the next transition of the state it
// reached, by weighted chance or by whether the player clicked. What starts
// the machine is its trigger type.
class CCStateMachineBase : public Ai {
public:
    static constexpr char kInstanceName[] = "CCStateMachine";
    // Transition indices are 8-bit.
    static constexpr uint32_t kMaxTransitions = 255;

    enum TriggerType : uint32_t {
        TRIGGER_NONE = 0,
        TRIGGER_FRUSTUM = 1,
        TRIGGER_CLICK_ONCE = 2,
        TRIGGER_CLICK = 3,
        TRIGGER_TIMER = 4,
        TRIGGER_INTERPOLATOR = 5,
    };

    struct Transition {
        ResPtr m_panel;
        ResPtr m_video;
        ResPtr m_startKeyFrame;
        ResPtr m_stopKeyFrame;
        uint32_t m_nextState = 0;
        float m_probability = 0.0f;
        uint32_t m_optimization = 0;
    };
    struct State {
        std::vector<Transition> m_transitions;
    };

    ~CCStateMachineBase() override;
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    // Advances the machine by one transition.
    virtual void Step() = 0;

    // Makes the state the current one and steps, unless disabled.
    void Start(uint32_t state);
    // The command's switch: off stops the video and hides the panels, on
    // starts again at the starting state.
    void SetEnable(bool enable);

    bool IsEnabled() const { return m_enabled; }
    uint32_t GetTriggerType() const { return m_CC_type; }
    uint32_t GetCurrentState() const { return m_currentState; }
    uint32_t GetStartingState() const { return m_starting_node; }
    uint32_t GetPauseLength() const { return m_pauseLength; }
    const std::vector<State>& GetStates() const { return m_states; }
    const Timer& GetTriggerTimer() const { return m_triggerTimer; }
    // Whether the machine can run: it has states and state 0 a transition.
    bool CanStart() const;
    // Test hook: the machine's own generator, seeded from the clock in the
    // game, restarted from a seed.
    void Reseed(int64_t seed) { m_random.Randomize(seed); }

    // The weighted choice: the first transition at which the running sum of
    // the probabilities is not below the draw (or not below 1), else 0.
    static uint32_t ChooseByChance(const State& state, float draw);

protected:
    CCStateMachineBase();

    // The transitions read under the state's keys; `keyFrames` adds the two
    // key-frame keys of the key-frame form.
    void ReadStates(InitStruct& init, bool keyFrames);
    // The state now, or null at an end: a state beyond the machine's
    // behaves as one.
    const State* CurrentState() const;
    uint32_t FirstWayOut(const State& state) const;
    uint32_t FirstIdle(const State& state) const;
    // The transition a step takes from the state (one with transitions): by
    // weighted chance, or on a click trigger the first way out when the
    // player has clicked (`onClicked(found)`), else the first that stays
    // (`onIdle(index)` when there is one); the first transition when the
    // search finds none.
    template <class OnClicked, class OnIdle>
    uint32_t Choose(const State& state, OnClicked&& onClicked, OnIdle&& onIdle);
    void HidePrevious();
    void EnableClick(bool enable);
    ResPtr& FirstPanel() { return m_states[0].m_transitions[0].m_panel; }
    // What an end state does.
    void AtEnd();
    void Moved(uint32_t chosen);

    bool m_enabled = true;
    uint32_t m_CCNodeVectorSize = 0;
    uint32_t m_CC_type = TRIGGER_NONE;
    uint32_t m_min_time = 15;
    uint32_t m_max_time = 25;
    ResPtr m_fps_interpolator;
    ResPtr m_hotspot_to_disable;
    uint32_t m_starting_node = 0;
    std::vector<State> m_states;

    uint32_t m_currentState = 0;
    int32_t m_previousState = -1;
    int32_t m_previousTransition = -1;
    bool m_clicked = false;
    bool m_hotspotDisabled = false;
    ResPtr m_videoPlaying;
    uint32_t m_pauseLength = 0;
    uint32_t m_baseFps = 0;
    oxa::RandomUniform m_random{0};
    Timer m_triggerTimer{1000, false};
    Timer m_pauseTimer{1000, false};

private:
    void OnVideoEnd(tavik::Resource* video);
    void OnPauseTimer(Timer& timer);
    void OnTriggerTimer(Timer& timer);
    void OnEnterFrustum(tavik::Resource* panel);
    void OnInsideFrustum(tavik::Resource* panel, bool inside);
    void OnClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnSpeed(tavik::Resource* interpolator, ozm_base::Any& value);
    void StartFromFrustum();

    // Each video's panel, the last transition's for a video used twice.
    std::vector<std::pair<tavik::Resource*, ResPtr>> m_videoPanels;
};

// Transitions of whole videos; a transition without a panel is a pause.
class CCStateMachine : public CCStateMachineBase {
public:
    static Ai* Create();
    void OnLoadInitStruct(InitStruct& init) override;
    void Step() override;
};

// Transitions that play a video between key frames.
class CCStateMachineKf : public CCStateMachineBase {
public:
    static Ai* Create();
    void OnLoadInitStruct(InitStruct& init) override;
    void Step() override;
};

// A machine that resumes from, and saves its state to, a global state
// variable.
class CCStateMachineSave : public CCStateMachine {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_currentStateName;
};

} // namespace ai
