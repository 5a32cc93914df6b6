/*
 * Runs a two-stage signal puzzle: three knobs set amplitude, frequency and phase of the component
 * picked by a slider, until both components match the stage's targets. Slider and knob callbacks
 * store positions in variables, ComputeDifferences turns them into errors in m_d, and UpdateDevice
 * sends the signal to the sound device. Spoken hints work on the same errors: knob moves and the
 * inactivity timer ask for them, one plays at a time, and OnHintEnded replays a waiting move or
 * changes the stage. While m_updating is set, knob changes made by the code itself are stored but
 * bring no hints.
 */
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_all/w5_z02_n031.h>

#include "../core/UserControls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/InputEvents.h>

#include <cmath>
#include <cstddef>

namespace ai {

namespace {

constexpr const char* kSliderLoop = "shared.sound.w5_z02_n031_Slider_LP";
constexpr float kMiddle = 0.5f;
// Slider positions from 0.4999 to 0.5001 count as the middle, where no component is selected.
constexpr float kMiddleTolerance = 0.0001f;
constexpr uint32_t kSlider = 3;
// The user controls' enumerations: the hand's press on a button, and the
// hand's state over the button.
constexpr uint32_t kButtonAction = 1;
constexpr uint32_t kZ02N031ButtonCursorState = 7;

void ReadTarget(InitStruct& init, const oxa::BasicString& key, w5_z02_n031::Target& target)
{
    InitScope scope(init, key.c_str());
    init.ReadMember("m_amplitude", target.m_amplitude, 0.0f);
    init.ReadMember("m_frequency", target.m_frequency, 0.0f);
    init.ReadMember("m_phase", target.m_phase, 0.0f);
}

void ReadVoices(InitStruct& init, const oxa::BasicString& key, w5_z02_n031::ControlVoices& voices)
{
    InitScope scope(init, key.c_str());
    init.ReadMember("m_select", voices.m_select, ResPtr());
    init.ReadMember("m_wrong", voices.m_wrong, ResPtr());
    init.ReadMember("m_change", voices.m_change, ResPtr());
    init.ReadMember("m_up", voices.m_up, ResPtr());
    init.ReadMember("m_down", voices.m_down, ResPtr());
    init.ReadMember("m_correct", voices.m_correct, ResPtr());
    init.ReadMember("m_error", voices.m_error, ResPtr());
}

// Fixes the parameter order used throughout: 0 is amplitude, 1 frequency, 2 phase.
// ParameterOffset, ParameterScale, m_d, m_signalSettings and the knobs go by the same index.
float Parameter(const w5_z02_n031::Target& target, uint32_t parameter)
{
    return parameter == 0 ? target.m_amplitude : parameter == 1 ? target.m_frequency : target.m_phase;
}

// Undoes the cast made in OnActivate, where the index of a knob travels as its user data pointer.
uint32_t KnobOf(void* data) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data)); }

} // namespace

// This name stands for no current hint. OnHintEnded puts it back, and PlayHint tests it with Exist
// before disconnecting anything.
w5_z02_n031::w5_z02_n031() { m_currentHint = "NULL"; }

w5_z02_n031::~w5_z02_n031() = default;

void w5_z02_n031::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_soundDeviceRes", m_soundDeviceRes, ResPtr());
    init.ReadMember("m_sliderPositionVariable", m_sliderPositionVariable, ResPtr());
    init.ReadMember("m_enableVariable", m_enableVariable, ResPtr());
    init.ReadMember("m_statusVariable", m_statusVariable, ResPtr());
    init.ReadMember("m_completionVariable", m_completionVariable, ResPtr());
    init.ReadMember("m_completionTolerance", m_completionTolerance, 0.01f);
    InitReadArray(init, "m_signalSettings", m_signalSettings, "");
    InitReadArray(init, "m_signalFrontPannels", m_signalFrontPannels, "");
    InitReadArray(init, "m_signalFrontPannelsState", m_signalFrontPannelsState, "");
    InitReadArray(init, "m_signalBackPannels", m_signalBackPannels, "");
    InitReadArray(init, "m_signalBackPannelsState", m_signalBackPannelsState, "");
    InitReadArray(init, "m_signalAmplitudeRange", m_signalAmplitudeRange, 0.0f);
    InitReadArray(init, "m_signalFrequencyRange", m_signalFrequencyRange, 0.0f);
    InitReadArray(init, "m_signalPhaseRange", m_signalPhaseRange, 0.0f);
    for (std::size_t s = 0; s < 2; ++s) {
        const oxa::BasicString stage = detail::IndexedKey("m_targetSignalSettings", s);
        for (std::size_t i = 0; i < 2; ++i)
            ReadTarget(init, detail::IndexedKey(stage.c_str(), i), m_targetSignalSettings[s][i]);
    }
    // Entries 0 to 2 are the knobs and entry 3 is the slider; the voices in m_helpControlVoices
    // are numbered the same way.
    for (std::size_t c = 0; c < 4; ++c) {
        InitScope scope(init, detail::IndexedKey("m_controls", c).c_str());
        m_controls[c].Serialize(init);
    }
    InitReadArray(init, "m_helpIntroductionVoice", m_helpIntroductionVoice, "");
    InitReadArray(init, "m_helpReIntroductionVoices", m_helpReIntroductionVoices, "");
    for (std::size_t s = 0; s < 2; ++s) {
        const oxa::BasicString stage = detail::IndexedKey("m_helpControlVoices", s);
        for (std::size_t c = 0; c < 4; ++c)
            ReadVoices(init, detail::IndexedKey(stage.c_str(), c), m_helpControlVoices[s][c]);
    }
    InitReadArray(init, "m_helpFirstSelectionOfControl_Variables", m_helpFirstSelectionOfControl_Variables, "");
    InitReadArray(init, "m_helpFirstSelectionOfControl_Voices", m_helpFirstSelectionOfControl_Voices, "");
    InitReadArray(init, "m_helpCompletionVoices", m_helpCompletionVoices, "");
    init.ReadMember("m_helpMinimumAmplitude", m_helpMinimumAmplitude, 0.05f);
    init.ReadMember("m_helpMinimumMovement", m_helpMinimumMovement, 0.01f);
    init.ReadMember("m_helpControlWrongDelay", m_helpControlWrongDelay, 10000u);
    InitReadArray(init, "m_helpCompletionTolerance", m_helpCompletionTolerance, 0.15f);
    InitReadArray(init, "m_helpCompletionSteps", m_helpCompletionSteps, 2u);
    InitReadArray(init, "m_helpRegressionTolerance", m_helpRegressionTolerance, 0.2f);
    init.ReadMember("m_helpRegressionVoice", m_helpRegressionVoice, ResPtr());
    init.ReadMember("m_inactivityDelay_postMovement", m_inactivityDelay_postMovement, 1500u);
    InitReadArray(init, "m_inactivityDelay_noMovement", m_inactivityDelay_noMovement, 10000u);
    init.ReadMember("m_button_signal", m_button_signal, ResPtr());
    init.ReadMember("m_button_signal_state", m_button_signal_state, ResPtr());
}

float w5_z02_n031::ParameterOffset(uint32_t parameter) const
{
    return parameter == 0 ? m_signalAmplitudeRange[0] : parameter == 1 ? m_signalFrequencyRange[0] : m_signalPhaseRange[0];
}

float w5_z02_n031::ParameterScale(uint32_t parameter) const
{
    return parameter == 0 ? m_signalAmplitudeRange[1] : parameter == 1 ? m_signalFrequencyRange[1] : m_signalPhaseRange[1];
}

void w5_z02_n031::OnActivate()
{
    m_firstFrame.Arm<&w5_z02_n031::FirstFrame>(*this, 5);
    // A scale of 0 would divide by zero: that parameter counts as exact.
    for (uint32_t j = 0; j < 3; ++j)
        if (ParameterScale(j) == 0.0f)
            AI_WARNING("w5_z02_n031: parameter %u has a scale of 0 and counts as exact", j);
    for (uint32_t s = 0; s < 2; ++s)
        for (uint32_t i = 0; i < 2; ++i)
            for (uint32_t j = 0; j < 3; ++j) {
                const float scale = ParameterScale(j);
                // The range formula turned round gives the knob position at which the target lies:
                // at offset 0.5 and scale 2, a target of 1.5 lies at position 0.5.
                m_targetPosition[s][i][j] =
                    scale == 0.0f ? 0.0f : (Parameter(m_targetSignalSettings[s][i], j) - ParameterOffset(j)) / scale;
            }

    float slider = kMiddle;
    VariableGetValue(m_sliderPositionVariable, slider);
    Control& sliderControl = m_controls[kSlider];
    sliderControl.Init(true, slider);
    Connect(sliderControl.m_signalPositionChanged, this, &w5_z02_n031::OnSliderMoved);
    for (uint32_t j = 0; j < 3; ++j) {
        Control& knob = m_controls[j];
        knob.Init(false, 0.0f);
        knob.SetStayAtInitialPosition(true, 0.0f);
        knob.SetRealTimeUpdate(true);
        knob.SetUpdateUserData(reinterpret_cast<void*>(static_cast<uintptr_t>(j)));
        Connect(knob.m_signalPositionChanged, this, &w5_z02_n031::OnKnobMoved);
        VariableGetValue(m_helpFirstSelectionOfControl_Variables[j], m_firstUse[j]);
    }
    VariableGetValue(m_enableVariable, m_enabled);
    ReadSavedValue(m_statusVariable, m_status, 0u, uint32_t{STATUS_DONE}, uint32_t{STATUS_NEVER_PLAYED});

    bool disabled = !m_enabled;
    m_soundDevice = m_soundDeviceRes.Exist() ? FindLogic<SoundDevice>(m_soundDeviceRes, "SoundDevice") : nullptr;
    if (m_soundDevice) {
        for (uint32_t i = 0; i < 2; ++i) {
            PanelSetState(m_signalFrontPannels[i], m_signalFrontPannelsState[i]);
            PanelSetState(m_signalBackPannels[i], m_signalBackPannelsState[i]);
        }
        m_soundDevice->SetDisplays(m_signalBackPannelsState[0], m_signalBackPannelsState[1]);
    } else {
        // Without the device there is nothing to tune, so the puzzle counts as done. The status is
        // set before OnSliderMoved is called below, which then returns at once.
        disabled = true;
        m_status = STATUS_DONE;
    }
    OnSliderMoved(slider, false, nullptr);
    Connect(m_inactivityTimer, this, &w5_z02_n031::OnInactivity);
    if (disabled) {
        m_status = STATUS_DONE;
        VariableSetValue(m_statusVariable, m_status);
    }
    // The controls can still be moved when the puzzle is done, but OnSliderMoved and KnobMoved
    // return early on STATUS_DONE, so nothing is stored or hinted.
    if (m_status == STATUS_DONE) {
        sliderControl.SetStayAtInitialPosition(true, kMiddle);
        for (Control& control : m_controls)
            control.SetActivity(true);
    } else {
        if (m_status == STATUS_STAGE_1)
            m_stage = 1;
        // Has to come after m_stage is set, because the tolerances are chosen per stage.
        StartHelp();
        m_introRunning = true;
        // The new status is stored before the voice starts, so a player who leaves and returns
        // gets the re-introduction of the stage and not the first introduction again.
        if (m_status == STATUS_NEVER_PLAYED) {
            m_status = STATUS_STAGE_0;
            VariableSetValue(m_statusVariable, m_status);
            PlayHint(m_helpIntroductionVoice[0]);
        } else {
            PlayHint(m_helpReIntroductionVoices[m_stage]);
        }
        UpdateDevice();
    }

    PanelSetState(m_button_signal, m_button_signal_state);
    if (AiUserControls* const controls = all::UserControls())
        controls->ConnectContextualClick(GeometryGetSignalCursorClick(m_button_signal), this,
                                         &w5_z02_n031::OnButtonClicked, m_button_signal,
                                         static_cast<AiUserControls::CursorState>(kZ02N031ButtonCursorState));
    else
        Connect(GeometryGetSignalCursorClick(m_button_signal), this, &w5_z02_n031::OnButtonClicked, 5);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w5_z02_n031::OnMouse);
    // Stays off until OnButtonClicked turns it on for the length of one press.
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w5_z02_n031::OnMouse);
}

// Holds the player still while the introduction is spoken; OnHintEnded later gives hand and
// controls back through ShowHandAndWork. Without an introduction there is nothing to do.
void w5_z02_n031::FirstFrame()
{
    if (!m_introRunning)
        return;
    if (AiUserControls* const controls = all::UserControls())
        controls->ShowHand(false, false);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    if (m_soundDevice) {
        m_soundDevice->SetTargetSignal(
            {m_targetSignalSettings[m_stage][0].m_amplitude, m_targetSignalSettings[m_stage][0].m_frequency,
             m_targetSignalSettings[m_stage][0].m_phase},
            {m_targetSignalSettings[m_stage][1].m_amplitude, m_targetSignalSettings[m_stage][1].m_frequency,
             m_targetSignalSettings[m_stage][1].m_phase});
        m_soundDevice->SetPowerRemoved(false);
    }
}

void w5_z02_n031::ResPause()
{
    // Both values go to their variables before the save point is updated, so that the update can
    // take them in.
    VariableSetValue(m_statusVariable, m_status);
    VariableSetValue(m_sliderPositionVariable, m_controls[kSlider].GetPosition());
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
    Ai::ResPause();
}

void w5_z02_n031::OnDesactivate()
{
    // Without a device the status was already stored as done in OnActivate, so nothing is lost by
    // skipping this.
    if (m_soundDevice) {
        VariableSetValue(m_statusVariable, m_status);
        VariableSetValue(m_sliderPositionVariable, m_controls[kSlider].GetPosition());
        m_soundDevice->ClearDisplays();
    }
    DisableConnection(m_controls[kSlider].m_signalPositionChanged, this, &w5_z02_n031::OnSliderMoved);
    for (uint32_t j = 0; j < 3; ++j)
        DisableConnection(m_controls[j].m_signalPositionChanged, this, &w5_z02_n031::OnKnobMoved);
    DisableConnection(m_inactivityTimer, this, &w5_z02_n031::OnInactivity);
    DisableConnection(GeometryGetSignalCursorClick(m_button_signal), this, &w5_z02_n031::OnButtonClicked);
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w5_z02_n031::OnMouse);
}

bool w5_z02_n031::Within(uint32_t component, float tolerance) const
{
    // The mask maps any component number to one of the two rows. The negated test makes a
    // difference that is not a number fail, where a plain greater-than test would let it pass.
    for (float d : m_d[component & 1u])
        if (!(std::fabs(d) <= tolerance))
            return false;
    return true;
}

// With crossed set, component i is compared with target 1 - i. Errors are divided by the scale, so
// they are in knob travel and one tolerance serves all three parameters: at offset 0.5 and scale
// 2, position 0.25 gives 1.0, and a target of 1.4 leaves an error of 0.2. m_d belongs to the last
// pairing computed.
void w5_z02_n031::ComputeDifferences(bool crossed)
{
    for (uint32_t i = 0; i < 2; ++i) {
        const Target& target = m_targetSignalSettings[m_stage][crossed ? 1 - i : i];
        for (uint32_t j = 0; j < 3; ++j) {
            float u = 0.0f;
            VariableGetValue(m_signalSettings[i][j], u);
            const float scale = ParameterScale(j);
            m_current[i][j] = ParameterOffset(j) + scale * u;
            m_d[i][j] = scale == 0.0f ? 0.0f : (Parameter(target, j) - m_current[i][j]) / scale;
        }
    }
}

// Decides which target each component is matched with, then sends the signal. The opposite pairing
// is tried first and its result kept in passed, because the next ComputeDifferences overwrites
// m_d. On leaving, m_d fits the pairing in m_crossed.
void w5_z02_n031::UpdateDevice()
{
    if (m_status == STATUS_DONE)
        return;
    // The player may build either target component on either knob set.
    ComputeDifferences(!m_crossed);
    const bool passed = m_selection == kSelectNone ? BothWithin(m_tolerance) : Within(m_selection, m_tolerance);
    ComputeDifferences(m_crossed);
    const uint32_t other = m_selection == 0 ? 1 : 0;
    // The pairing changes only if the opposite one fits what the player is working on and the
    // present one does not already have the other component right; otherwise a finished component
    // would stop counting.
    if (passed && !Within(other, m_tolerance)) {
        m_crossed = !m_crossed;
        ComputeDifferences(m_crossed);
    }
    if (m_soundDevice)
        m_soundDevice->SetSignal({m_current[0][0], m_current[0][1], m_current[0][2]},
                                 {m_current[1][0], m_current[1][1], m_current[1][2]});
}

// Picks the parameter to talk about next in a fixed order: an amplitude that is too small, then
// frequency, phase and any other amplitude error, or kNone when all three are within tolerance.
// The flag goes first because KnobMoved passes over the other knobs while it is set.
uint32_t w5_z02_n031::ParameterOff() const
{
    const uint32_t c = m_selection & 1u;
    if (m_amplitudeTooSmall)
        return 0;
    if (std::fabs(m_d[c][1]) > m_tolerance)
        return 1;
    if (std::fabs(m_d[c][2]) > m_tolerance)
        return 2;
    if (std::fabs(m_d[c][0]) <= m_tolerance)
        return kNone;
    return 0;
}

// Reached only while no hint plays. That matters because the first-use flag is cleared and saved
// before PlayHint, which drops a voice without telling the caller when another is playing.
void w5_z02_n031::PlaySelectHint(uint32_t control)
{
    if (control < 3 && m_firstUse[control]) {
        m_firstUse[control] = false;
        VariableSetValue(m_helpFirstSelectionOfControl_Variables[control], false);
        PlayHint(m_helpFirstSelectionOfControl_Voices[control]);
        return;
    }
    PlayHint(Voices(control).m_select);
}

// A voice that does not exist is skipped without setting m_hintPlaying, so the puzzle goes on
// silently. Otherwise the flag stays set until OnHintEnded, the one place that clears it.
void w5_z02_n031::PlayHint(ResPtr& hint)
{
    // Hints never overlap.
    if (m_hintPlaying || !hint.Exist())
        return;
    m_hintPlaying = true;
    if (m_currentHint.Exist())
        DisableConnection(SoundGetSignalStop(m_currentHint), this, &w5_z02_n031::OnHintEnded);
    Connect(SoundGetSignalStop(hint), this, &w5_z02_n031::OnHintEnded);
    SoundPlay(hint);
    m_currentHint = hint;
}

// The three clearing methods build on each other. This one drops the hinted knob and the
// wrong-knob clocks but keeps the last move.
void w5_z02_n031::ForgetHintedControl()
{
    m_hintControl = kNone;
    for (uint32_t j = 0; j < 3; ++j) {
        m_wrongStarted[j] = false;
        m_wrongStart[j] = 0;
    }
}

// Also forgets the last move. The marks in m_correct stay, as they are kept per component and
// still hold after the slider has moved.
void w5_z02_n031::ResetHintState()
{
    ForgetHintedControl();
    m_moved = false;
    m_lastMoved = kNone;
    m_lastHinted = kNone;
}

// Also drops the correct marks and the waiting move, for when the tolerance gets tighter or the
// stage ends and earlier verdicts no longer count.
void w5_z02_n031::ClearHelpMarks()
{
    for (auto& row : m_correct)
        for (bool& mark : row)
            mark = false;
    ResetHintState();
    m_pendingControl = kNone;
}

uint32_t w5_z02_n031::NoMovementDelay()
{
    const uint32_t base = m_inactivityDelay_noMovement[0];
    const uint32_t extra = m_inactivityDelay_noMovement[1];
    if (extra == 0)
        return base;
    m_random.Randomize(EngineGetCurrentFrameNumber());
    const double x = std::fmin(static_cast<double>(m_random.Random()), 0.999999);
    // Added as double because the sum of two uint32_t values can exceed their range; the return
    // clamps it to the largest value.
    const double delay = static_cast<double>(base) + std::trunc(x * extra);
    return delay >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(delay);
}

void w5_z02_n031::RestartInactivity(uint32_t delay)
{
    m_inactivityTimer.Stop();
    m_inactivityTimer.Reset();
    m_inactivityTimer.SetTick(delay);
    m_inactivityTimer.Start();
}

// With fewer than 2 steps the final tolerance applies from the start. A regression of 0 switches
// off the fall-back test in KnobMoved, as there is no earlier step to return to.
void w5_z02_n031::StartHelp()
{
    m_step = 0;
    m_regression = 0.0f;
    m_tolerance = m_helpCompletionSteps[m_stage] >= 2 ? m_helpCompletionTolerance[m_stage] : m_completionTolerance;
}

// Moves to a tighter step and passes over steps the signal already meets, but not beyond the last.
// With 3 steps, help tolerance 0.15, regression tolerance 0.2 and final tolerance 0.01, step 1
// uses 0.075 with regression 0.2, and step 2 uses 0.01 with regression 0.1.
void w5_z02_n031::AdvanceHelp()
{
    const uint32_t steps = m_helpCompletionSteps[m_stage];
    do {
        ++m_step;
        m_tolerance = m_step + 1 == steps ? m_completionTolerance
                                          : m_helpCompletionTolerance[m_stage] / static_cast<float>(m_step + 1);
        m_regression = m_helpRegressionTolerance[m_stage] / static_cast<float>(m_step);
    } while (BothWithin(m_tolerance) && m_step + 1 < steps);
    ClearHelpMarks();
}

// Goes back until both components lie within the new regression limit or step 0 is reached. From
// step 2 with a help tolerance of 0.15, step 1 gets tolerance 0.075 and regression 0.15, and step
// 0 gets tolerance 0.15 and no regression.
void w5_z02_n031::RegressHelp()
{
    // The regression tolerance comes from the completion tolerance here.
    while (m_step > 0) {
        --m_step;
        m_tolerance = m_helpCompletionTolerance[m_stage] / static_cast<float>(m_step + 1);
        m_regression = m_step == 0 ? 0.0f : m_helpCompletionTolerance[m_stage] / static_cast<float>(m_step);
        if (BothWithin(m_regression))
            break;
    }
    PlayHint(m_helpRegressionVoice);
}

// CompletionCheck only notes that a step is due; the advance itself waits for a change of
// selection. Callers set m_selection first, since the test below looks at the selected component
// alone.
void w5_z02_n031::HandlePendingAdvance()
{
    if (!m_advancePending)
        return;
    m_advancePending = false;
    AdvanceHelp();
    const bool within = m_selection == kSelectNone ? BothWithin(m_tolerance) : Within(m_selection, m_tolerance);
    if (within)
        PlayHint(Voices(3).m_wrong);
}

// The controls compare positions, hence m_targetPosition rather than the targets' own units.
// m_selection has to name the intended component at the time of the call.
void w5_z02_n031::SetKnobTargets()
{
    for (uint32_t j = 0; j < 3; ++j) {
        if (m_selection == kSelectNone)
            m_controls[j].RemoveTargetValue();
        else
            m_controls[j].SetTargetValue(m_targetPosition[m_stage][m_selection][j], m_completionTolerance);
    }
}

void w5_z02_n031::ShowHandAndWork()
{
    if (AiUserControls* const controls = all::UserControls())
        controls->ShowHand(true, false);
    all::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    m_controls[kSlider].SetActivity(true);
    RestartInactivity(NoMovementDelay());
}

// Turns the slider position into a selection: 0.0 gives component 0, 0.5 gives none and 1.0 gives
// component 1. The knob targets are renewed on every call, the rest runs only when the selection
// changes.
void w5_z02_n031::OnSliderMoved(float position, bool moving, void*)
{
    if (m_status == STATUS_DONE)
        return;
    uint32_t selection = kSelectNone;
    if (!(std::fabs(position - kMiddle) <= kMiddleTolerance))
        selection = position < 1.0f ? 0 : 1;
    {
        // SetKnobTargets reads m_selection, so the new value is put there for the call and taken
        // back; the comparison that follows still needs the old one.
        const uint32_t previous = m_selection;
        m_selection = selection;
        SetKnobTargets();
        m_selection = previous;
    }
    if (selection == m_selection)
        return;
    VariableSetValue(m_sliderPositionVariable, position);
    m_selection = selection;
    // Covers the placing of the knobs below. Positions they report are stored for the new
    // m_selection, but KnobMoved stops before choosing a hint.
    m_updating = true;
    if (!BothWithin(m_completionTolerance))
        m_pendingControl = kNone;
    HandlePendingAdvance();
    for (uint32_t j = 0; j < 3; ++j) {
        Control& knob = m_controls[j];
        if (m_selection == kSelectNone) {
            knob.SetActivity(false);
            knob.ResetPosition();
        } else {
            knob.SetActivity(true);
            float value = 0.0f;
            // Both components share the three knobs, so each knob takes over the stored position
            // of the component now selected.
            VariableGetValue(m_signalSettings[m_selection][j], value);
            knob.SetPosition(value, moving);
        }
    }
    RestartInactivity(m_selection == kSelectNone ? NoMovementDelay() : m_inactivityDelay_postMovement);
    ResetHintState();
    m_updating = false;
    UpdateDevice();
    if (m_soundDevice)
        m_soundDevice->SetSelection(m_selection);
}

void w5_z02_n031::OnKnobMoved(float position, bool moving, void* data)
{
    const uint32_t knob = KnobOf(data);
    if (knob < 3)
        KnobMoved(knob, position, moving, false);
}

// Stores the position, then decides whether the move deserves a hint. replayed marks a move that
// had to wait for a voice and comes back from OnHintEnded with its stored position.
void w5_z02_n031::KnobMoved(uint32_t j, float p, bool moving, bool replayed)
{
    // Judged on live moves only, since a replay may carry an older position than the knob has now.
    if (j == 0 && !replayed)
        m_amplitudeTooSmall = std::fabs(p) <= m_helpMinimumAmplitude;
    if (m_selection == kSelectNone || m_status == STATUS_DONE)
        return;
    VariableSetValue(m_signalSettings[m_selection][j], p);
    if (m_updating)
        return;
    ComputeDifferences(m_crossed);
    // A move is already waiting, so the newest one takes its place and at most one is replayed.
    if (m_pendingControl != kNone) {
        m_pendingControl = j;
        m_pendingPosition = p;
    }
    // Falling back is judged once the knob has stopped or on a replay, so sweeping through a bad
    // position during a move does not cost a step.
    if ((replayed || !moving) && m_regression > 0.0001f && !BothWithin(m_regression)) {
        if (m_hintPlaying) {
            m_pendingControl = j;
            m_pendingPosition = p;
        } else {
            RegressHelp();
        }
    }
    if (!replayed) {
        // m_lastPosition is kept on a small step, so slow turning adds up: with a minimum of 0.01,
        // going from 0.500 to 0.505 only updates the display, and reaching 0.511 counts as a move.
        // A replay skips this test, as its position may already be recorded and would look like no
        // move.
        if (std::fabs(p - m_lastPosition[m_selection][j]) < m_helpMinimumMovement) {
            UpdateDevice();
            return;
        }
        m_lastPosition[m_selection][j] = p;
    }
    if (m_amplitudeTooSmall && j != 0) {
        UpdateDevice();
        return;
    }
    if (m_hintPlaying) {
        m_pendingControl = j;
        m_pendingPosition = p;
    } else if (m_correct[m_selection][j] && std::fabs(m_d[m_selection][j]) > m_tolerance) {
        // A parameter once marked correct has left the tolerance, so it loses its mark and has to
        // be confirmed again.
        m_correct[m_selection][j] = false;
        ForgetHintedControl();
        PlayHint(Voices(j).m_error);
        m_lastHinted = kNone;
    } else if (m_hintControl < 3 && m_hintControl != j) {
        const uint32_t now = EngineGetCurrentTimer();
        // The first move of a knob other than the hinted one plays its wrong voice and starts its
        // clock. With the default delay of 10000, a further move after 4000 is passed over and one
        // after 10001 plays the change voice.
        if (!m_wrongStarted[j]) {
            m_wrongStarted[j] = true;
            m_wrongStart[j] = now;
            PlayHint(Voices(j).m_wrong);
            m_lastHinted = kNone;
        } else if (now - m_wrongStart[j] > m_helpControlWrongDelay) {
            // Insisting on the wrong knob: the hinted one is forgotten.
            ForgetHintedControl();
            PlayHint(Voices(j).m_change);
            m_lastHinted = kNone;
        }
    } else if (m_lastMoved < 3 && m_lastMoved != j && !m_wrongStarted[m_lastMoved] && m_moved) {
        // The player has gone on to another knob, so the one just left is judged now.
        ControlFeedback(m_lastMoved);
    }
    // A knob moved against the hint does not become the last moved one, so later feedback stays
    // with the earlier knob.
    if (!m_wrongStarted[j]) {
        m_lastMoved = j;
        m_moved = true;
    }
    RestartInactivity(m_inactivityDelay_postMovement);
    UpdateDevice();
}

// Judges knob c of the selected component. It returns true only after the correct voice, with
// other parameters still off; OnInactivity then uses the short delay so that the next hint follows
// soon.
bool w5_z02_n031::ControlFeedback(uint32_t c)
{
    if (m_selection == kSelectNone || c >= 3)
        return false;
    const float d = m_d[m_selection][c];
    m_lastHinted = c;
    if (std::fabs(d) > m_tolerance) {
        // m_d is target minus current in knob travel, so an error of 0.2 asks for up and -0.2 for
        // down.
        PlayHint(d > 0.0f ? Voices(c).m_up : Voices(c).m_down);
        return false;
    }
    // This knob was confirmed before, so the hint moves on to the next parameter that is off.
    if (m_correct[m_selection][c]) {
        m_hintControl = ParameterOff();
        PlaySelectHint(m_hintControl);
        return false;
    }
    m_correct[m_selection][c] = true;
    ForgetHintedControl();
    if (!Within(m_selection, m_tolerance)) {
        PlayHint(Voices(c).m_correct);
        return true;
    }
    if (!BothWithin(m_tolerance))
        PlayHint(Voices(3).m_select);
    else
        CompletionCheck();
    return false;
}

// Called with both components within m_tolerance. If steps remain and the final tolerance is not
// met, the advance is only noted. On the last step m_tolerance is the final tolerance, so the
// stage ends here and OnHintEnded carries out the change.
void w5_z02_n031::CompletionCheck()
{
    if (!BothWithin(m_completionTolerance) && m_step + 1 < m_helpCompletionSteps[m_stage]) {
        m_advancePending = true;
        PlayHint(Voices(3).m_select);
        return;
    }
    m_stageComplete = true;
    if (AiUserControls* const controls = all::UserControls())
        controls->ShowHand(false, false);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    PlayHint(m_helpCompletionVoices[m_stage]);
    if (m_soundDevice)
        m_soundDevice->SetForceFlatLines(true);
    ClearHelpMarks();
    for (auto& row : m_lastPosition)
        for (float& position : row)
            position = 0.0f;
    m_advancePending = false;
    m_updating = true;
    // m_selection names each component in turn, so that a position reported by the resets is
    // stored for that component, while m_updating holds back the hints.
    for (uint32_t selection = 0; selection < 3; ++selection) {
        m_selection = selection;
        for (uint32_t j = 0; j < 3; ++j) {
            m_controls[j].SetActivity(false);
            m_controls[j].ResetPosition();
        }
    }
    m_selection = kSelectNone;
    m_controls[kSlider].ReInit(true, kMiddle);
    ResPtr loop(kSliderLoop);
    if (loop.Exist())
        SoundSetVolumeWithTime(loop, -96.0f, 0.0f);
    if (m_soundDevice)
        m_soundDevice->SetSelection(kSelectNone);
    m_updating = false;
}

void w5_z02_n031::OnInactivity(Timer&)
{
    if (m_hintPlaying) {
        RestartInactivity(m_inactivityDelay_postMovement);
        return;
    }
    bool shortDelay = false;
    if (m_selection != kSelectNone) {
        // Too small an amplitude comes before everything else, unless the amplitude knob is the
        // one just moved, which then gets its ordinary feedback.
        if (m_amplitudeTooSmall && !(m_lastMoved == 0 && m_moved)) {
            m_hintControl = 0;
            PlaySelectHint(0);
        } else if (m_lastMoved == kNone) {
            m_hintControl = ParameterOff();
            PlaySelectHint(m_hintControl);
        } else {
            shortDelay = ControlFeedback(m_lastMoved);
        }
    } else {
        PlayHint(Voices(3).m_select);
    }
    m_moved = false;
    RestartInactivity(shortDelay ? m_inactivityDelay_postMovement : NoMovementDelay());
}

void w5_z02_n031::OnHintEnded(tavik::Resource* sound)
{
    // Cleared first, because PlayHint refuses every voice while the flag is set, including those
    // started further down.
    m_hintPlaying = false;
    ResPtr ended;
    ended = sound;
    m_currentHint = "NULL";
    if (m_introRunning) {
        // The introduction has two parts: the second starts when the first ends, and the flat
        // lines are lifted with it. The end of any other voice closes the introduction and lets
        // the player work.
        if (ended == m_helpIntroductionVoice[0]) {
            PlayHint(m_helpIntroductionVoice[1]);
            UpdateDevice();
            if (m_soundDevice)
                m_soundDevice->SetForceFlatLines(false);
        } else {
            m_introRunning = false;
            ShowHandAndWork();
            if (AiUserControls* const controls = all::UserControls())
                controls->WakeUp();
        }
    }
    if (m_pendingControl != kNone) {
        const uint32_t control = m_pendingControl;
        // Emptied before the replay, since KnobMoved stores the move again when it finds one
        // waiting, and the same move would then come back after each voice.
        m_pendingControl = kNone;
        KnobMoved(control, m_pendingPosition, false, true);
    }
    if (!m_stageComplete)
        return;
    m_stageComplete = false;
    ++m_stage;
    if (m_stage >= 2) {
        // Brought back into range, since the per-stage arrays have two entries.
        m_stage = 1;
        m_status = STATUS_DONE;
        VariableSetValue(m_statusVariable, m_status);
        VariableSetValue(m_completionVariable, true);
        ContextChange(5, 2, 30);
        return;
    }
    m_status = STATUS_STAGE_1;
    VariableSetValue(m_statusVariable, m_status);
    ShowHandAndWork();
    StartHelp();
    m_hintControl = 0;
    // A pairing found for the previous targets says nothing about the new ones. It is reset before
    // UpdateDevice, which starts from the current pairing.
    m_crossed = false;
    UpdateDevice();
    if (m_soundDevice) {
        const Target* target = m_targetSignalSettings[m_stage];
        m_soundDevice->SetTargetSignal({target[0].m_amplitude, target[0].m_frequency, target[0].m_phase},
                                       {target[1].m_amplitude, target[1].m_frequency, target[1].m_phase});
        m_soundDevice->SetForceFlatLines(false);
    }
    if (AiUserControls* const controls = all::UserControls())
        controls->WakeUp();
}

// Lifts the selection while the button is held and remembers it for OnMouse. Knob moves are not
// stored in the meantime, as KnobMoved returns when nothing is selected.
void w5_z02_n031::OnButtonClicked(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    if (AiUserControls* const controls = all::UserControls())
        controls->PlayActionAnim(static_cast<AiUserControls::CursorActionAnim>(kButtonAction));
    VideoPlay(m_button_signal_state);
    if (m_status == STATUS_DONE || m_selection == kSelectNone)
        return;
    // The target plays until the main button is next released.
    EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w5_z02_n031::OnMouse);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    for (uint32_t j = 0; j < 3; ++j)
        m_controls[j].RemoveTargetValue();
    m_rememberedSelection = m_selection;
    m_selection = kSelectNone;
    m_updating = true;
    m_pendingControl = kNone;
    if (m_advancePending) {
        m_advancePending = false;
        AdvanceHelp();
        if (BothWithin(m_tolerance))
            PlayHint(Voices(3).m_wrong);
    }
    RestartInactivity(NoMovementDelay());
    ResetHintState();
    m_updating = false;
    UpdateDevice();
    if (m_soundDevice)
        m_soundDevice->SetSelection(kSelectNone);
}

// Restores what OnButtonClicked set aside, then disables itself so that later releases are ignored
// until the next press.
void w5_z02_n031::OnMouse(const tavik::MouseEvent& event)
{
    if (event.m_Button != tavik::MouseEvent::BUTTON_LEFT || event.m_State != tavik::MouseEvent::STATE_RELEASED)
        return;
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w5_z02_n031::OnMouse);
    all::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    // SetKnobTargets would not do here: it reads m_selection, which may still be none, so the
    // targets are taken from the remembered selection.
    for (uint32_t j = 0; j < 3; ++j)
        m_controls[j].SetTargetValue(m_targetPosition[m_stage][m_rememberedSelection & 1u][j], m_completionTolerance);
    if (m_rememberedSelection == m_selection)
        return;
    m_selection = m_rememberedSelection;
    m_updating = true;
    m_pendingControl = kNone;
    HandlePendingAdvance();
    RestartInactivity(m_selection == kSelectNone ? NoMovementDelay() : m_inactivityDelay_postMovement);
    ResetHintState();
    m_updating = false;
    UpdateDevice();
    if (m_soundDevice)
        m_soundDevice->SetSelection(m_selection);
}

} // namespace ai
