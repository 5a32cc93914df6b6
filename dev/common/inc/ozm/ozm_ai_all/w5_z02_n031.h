#pragma once

#include <ozm_ai_all/SoundDevice.h>

#include <ozm_ai_global/Control.h>

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
} // namespace tavik

namespace ai {

// The world-5 puzzle of reproducing a target tone on the sound device: three
// knobs set the amplitude, frequency and phase of one of its two sine
// components, a slider picks the component (its middle, neither) and a
// button plays the target. Two stages, each with its target; spoken hints
// name the control to use, say up or down, confirm and warn, and the
// tolerance to pass tightens step by step. Solving the second stage writes
// the completion variable and leads to the explosion room. Positions live in
// state variables, so the puzzle survives leaving and saving.
class w5_z02_n031 : public Ai {
public:
    // The status variable's values.
    enum Status : uint32_t { STATUS_NEVER_PLAYED = 0, STATUS_STAGE_0 = 1, STATUS_STAGE_1 = 2, STATUS_DONE = 3 };
    static constexpr uint32_t kNone = 3;      // no control
    static constexpr uint32_t kSelectNone = 2;  // the slider's middle

    // One stage's target component in signal units.
    struct Target {
        float m_amplitude = 0.0f;
        float m_frequency = 0.0f;
        float m_phase = 0.0f;
    };
    // The hints of one stage and control (control 3: the general ones).
    struct ControlVoices {
        ResPtr m_select, m_wrong, m_change, m_up, m_down, m_correct, m_error;
    };

    w5_z02_n031();
    ~w5_z02_n031() override;
    w5_z02_n031(const w5_z02_n031&) = delete;
    w5_z02_n031& operator=(const w5_z02_n031&) = delete;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    // Probes.
    uint32_t GetStatus() const { return m_status; }
    uint32_t GetStage() const { return m_stage; }
    uint32_t GetSelection() const { return m_selection; }
    bool IsCrossed() const { return m_crossed; }
    uint32_t GetHelpStep() const { return m_step; }
    float GetTolerance() const { return m_tolerance; }
    float GetRegressionTolerance() const { return m_regression; }
    bool IsAdvancePending() const { return m_advancePending; }
    bool IsHintPlaying() const { return m_hintPlaying; }
    bool IsIntroRunning() const { return m_introRunning; }
    uint32_t GetPendingControl() const { return m_pendingControl; }
    uint32_t GetHintControl() const { return m_hintControl; }
    const ResPtr& GetCurrentHint() const { return m_currentHint; }
    float GetDifference(uint32_t component, uint32_t parameter) const { return m_d[component & 1u][parameter % 3u]; }
    float GetTargetPosition(uint32_t stage, uint32_t component, uint32_t parameter) const
    {
        return m_targetPosition[stage & 1u][component & 1u][parameter % 3u];
    }
    Control& GetControl(uint32_t index) { return m_controls[index & 3u]; }
    const Timer& GetInactivityTimer() const { return m_inactivityTimer; }

    // The handlers the controls, the button and the hints reach; public for
    // the tests that play them without a drag.
    void OnSliderMoved(float position, bool moving, void* data);
    void OnKnobMoved(float position, bool moving, void* data);
    void OnButtonClicked(tavik::Resource* button, bool& handled, bool& stop);
    void OnMouse(const tavik::MouseEvent& event);
    void OnHintEnded(tavik::Resource* sound);

private:
    void FirstFrame();
    void OnInactivity(Timer& timer);

    bool Within(uint32_t component, float tolerance) const;
    bool BothWithin(float tolerance) const { return Within(0, tolerance) && Within(1, tolerance); }
    void ComputeDifferences(bool crossed);
    void UpdateDevice();
    uint32_t ParameterOff() const;
    void PlaySelectHint(uint32_t control);
    void PlayHint(ResPtr& hint);
    ControlVoices& Voices(uint32_t control) { return m_helpControlVoices[m_stage][control & 3u]; }
    bool ControlFeedback(uint32_t control);
    void CompletionCheck();
    void StartHelp();
    void AdvanceHelp();
    void RegressHelp();
    // No hinted control, and no knob touched against the hint.
    void ForgetHintedControl();
    void ResetHintState();
    void ClearHelpMarks();
    void RestartInactivity(uint32_t delay);
    uint32_t NoMovementDelay();
    void HandlePendingAdvance();
    void KnobMoved(uint32_t knob, float position, bool moving, bool fromHint);
    void SetKnobTargets();
    void ShowHandAndWork();
    float ParameterScale(uint32_t parameter) const;
    float ParameterOffset(uint32_t parameter) const;

    // Init-file members.
    ResPtr m_soundDeviceRes;
    ResPtr m_sliderPositionVariable;
    ResPtr m_enableVariable;
    ResPtr m_statusVariable;
    ResPtr m_completionVariable;
    float m_completionTolerance = 0.01f;
    ResPtr m_signalSettings[2][3];
    ResPtr m_signalFrontPannels[2];
    ResPtr m_signalFrontPannelsState[2];
    ResPtr m_signalBackPannels[2];
    ResPtr m_signalBackPannelsState[2];
    float m_signalAmplitudeRange[2] = {};
    float m_signalFrequencyRange[2] = {};
    float m_signalPhaseRange[2] = {};
    Target m_targetSignalSettings[2][2];
    Control m_controls[4];
    ResPtr m_helpIntroductionVoice[2];
    ResPtr m_helpReIntroductionVoices[2];
    ControlVoices m_helpControlVoices[2][4];
    ResPtr m_helpFirstSelectionOfControl_Variables[3];
    ResPtr m_helpFirstSelectionOfControl_Voices[3];
    ResPtr m_helpCompletionVoices[2];
    float m_helpMinimumAmplitude = 0.05f;
    float m_helpMinimumMovement = 0.01f;
    uint32_t m_helpControlWrongDelay = 10000;
    float m_helpCompletionTolerance[2] = {0.15f, 0.15f};
    uint32_t m_helpCompletionSteps[2] = {2, 2};
    float m_helpRegressionTolerance[2] = {0.2f, 0.2f};
    ResPtr m_helpRegressionVoice;
    uint32_t m_inactivityDelay_postMovement = 1500;
    uint32_t m_inactivityDelay_noMovement[2] = {10000, 10000};
    ResPtr m_button_signal;
    ResPtr m_button_signal_state;

    // Run-time state.
    uint32_t m_status = STATUS_NEVER_PLAYED;
    uint32_t m_stage = 0;
    uint32_t m_selection = kSelectNone;
    uint32_t m_rememberedSelection = kSelectNone;
    float m_targetPosition[2][2][3] = {};
    float m_d[2][3] = {};
    float m_current[2][3] = {};
    bool m_crossed = false;
    bool m_enabled = false;
    uint32_t m_step = 0;
    float m_tolerance = 0.0f;
    float m_regression = 0.0f;
    bool m_advancePending = false;
    bool m_hintPlaying = false;
    ResPtr m_currentHint;
    bool m_introRunning = false;
    uint32_t m_pendingControl = kNone;
    float m_pendingPosition = 0.0f;
    float m_lastPosition[3][3] = {};
    bool m_correct[3][3] = {};
    bool m_firstUse[3] = {};
    bool m_wrongStarted[3] = {};
    uint32_t m_wrongStart[3] = {};
    bool m_amplitudeTooSmall = false;
    bool m_moved = false;
    uint32_t m_lastMoved = kNone;
    uint32_t m_lastHinted = kNone;
    uint32_t m_hintControl = kNone;
    bool m_stageComplete = false;
    bool m_updating = false;
    Timer m_inactivityTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    SoundDevice* m_soundDevice = nullptr;
    OneShotFrame m_firstFrame;
    oxa::RandomUniform m_random{0};
};

} // namespace ai
