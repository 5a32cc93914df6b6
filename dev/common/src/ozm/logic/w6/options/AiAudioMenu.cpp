/*
 * Connects the sound page's sliders and check boxes with the options manager. Changes by the
 * player go straight to the manager, and RefreshControls carries the stored values back to the
 * widgets, on the second frame after activation and after the defaults are restored. Volumes are
 * kept in decibels but shown as slider positions, so each direction needs its own conversion, and
 * the two must stay inverse to each other. The music frequency is also held in m_pendingFrequency,
 * which is handed over once more when the page closes.
 */
#include <ozm_ai_w6/AiAudioMenu.h>

#include "../menu/MenuInit.h"
#include "NestedInit.h"
#include "OptionRange.h"
#include "WideText.h"

#include <ozm_ai_worldkit/WideFormat.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

#include <cmath>

namespace ai {

namespace {

using options::ClampPosition;
using options::ReadNested;

constexpr uint32_t kAudioMenuLevel = 5;
constexpr float kSilence = -96.0f;
// Positions below this are silence; 10^(dB / 19.2) maps the rest.
constexpr float kQuietestPosition = 0.00001f;
// Positions from 0.00001 to 1 span five decades, and 5 * 19.2 = 96, so the curve meets kSilence at
// its lower end without a jump.
constexpr float kDecibelsPerDecade = 19.2f;
constexpr float kLowestFrequency = 0.1f;

using menu::Options;

} // namespace

Ai* AiAudioMenu::Create() { return CreateLogic<AiAudioMenu>(); }

// Position 1 gives 0 dB, 0.5 about -5.8 dB and 0.1 gives -19.2 dB. Position 0 has no logarithm and
// is caught by the test for silence.
float AiAudioMenu::PositionToDecibels(float position)
{
    // NaN is silence too.
    if (!(position >= kQuietestPosition))
        return kSilence;
    return kDecibelsPerDecade * std::log10(position);
}

// The inverse of PositionToDecibels: -19.2 dB gives 0.1, and -96 dB gives 0.00001, which is next
// to the slider's lower end. Values above 0 dB come out greater than 1, hence the clamp.
float AiAudioMenu::DecibelsToPosition(float decibels)
{
    return ClampPosition(std::pow(10.0f, decibels / kDecibelsPerDecade));
}

// Maps position 0 to 0.1, 0.5 to 0.55 and 1 to 1.0; the clamp also absorbs rounding at both ends.
// RefreshControls holds the inverse, so a change here needs one there.
float AiAudioMenu::FrequencyAt(float position)
{
    return options::ClampToRange(0.9f * position + kLowestFrequency, kLowestFrequency, 1.0f);
}

void AiAudioMenu::OnLoadInitStruct(InitStruct& init)
{
    AiOptions::OnLoadInitStruct(init);
    ReadNested(init, "m_checkBoxOverall", m_checkBoxOverall);
    ReadNested(init, "m_checkBoxMusic", m_checkBoxMusic);
    ReadNested(init, "m_overallSlider", m_overallSlider);
    ReadNested(init, "m_musicSlider", m_musicSlider);
    ReadNested(init, "m_frequencySlider", m_frequencySlider);
    ReadNested(init, "m_zones", m_zones);
}

void AiAudioMenu::OnActivate()
{
    AiOptions::OnActivate();
    CameraSetViewport(0.0f, 0.0f, 1.0f, 1.0f);
    HideInterfaceBar();
    WidgetButtonSetState(m_soundButton, BUTTON_STATE_SELECTED);
    m_overallSlider.OnActivate();
    m_musicSlider.OnActivate();
    m_frequencySlider.OnActivate();
    m_frequencySlider.UpdateText(false);
    Connect(WidgetSliderGetSignalPositionChange(m_overallSlider.GetSliderWidget()), this,
            &AiAudioMenu::OnOverallVolume, 0);
    Connect(WidgetSliderGetSignalPositionChange(m_musicSlider.GetSliderWidget()), this, &AiAudioMenu::OnMusicVolume,
            0);
    Connect(WidgetSliderGetSignalPositionChange(m_frequencySlider.GetSliderWidget()), this,
            &AiAudioMenu::OnFrequency, 0);
    m_checkBoxOverall.OnActivate();
    m_checkBoxMusic.OnActivate();
    Connect(m_checkBoxOverall.m_signalCheckChanged, this, &AiAudioMenu::OnOverallSwitch, 0);
    Connect(m_checkBoxMusic.m_signalCheckChanged, this, &AiAudioMenu::OnMusicSwitch, 0);
    for (MenuElementZone& zone : m_zones)
        zone.OnActivate();
    // Has to start from 0 on every activation: OnFrame lets the first call pass, refreshes on the
    // second and then disables its own connection.
    m_frameCounter = 0;
    Connect(EngineGetSignalDoFrame(), this, &AiAudioMenu::OnFrame, kAudioMenuLevel);
}

void AiAudioMenu::OnDesactivate()
{
    // The frequency the player saw is the one the service keeps.
    Options().SetFrequencyOfMusic(m_pendingFrequency);
    AiOptions::OnDesactivate();
    AiMenuManager::GetInstance().SetLastOptionsMenu(static_cast<AiMenuManager::eMenu>(5));
}

void AiAudioMenu::OnFrame(uint32_t, uint32_t)
{
    // The options show from the second frame on.
    if (m_frameCounter++ != 1)
        return;
    DisableConnection(EngineGetSignalDoFrame(), this, &AiAudioMenu::OnFrame);
    RefreshControls();
}

void AiAudioMenu::OnOverallVolume(tavik::Resource*, float position)
{
    Options().SetOverallVolume(PositionToDecibels(position));
}

void AiAudioMenu::OnMusicVolume(tavik::Resource*, float position)
{
    Options().SetMusicVolume(PositionToDecibels(position));
}

void AiAudioMenu::OnFrequency(tavik::Resource*, float position)
{
    const float frequency = FrequencyAt(position);
    tavik::WideString text;
    // Shown as a whole percentage. The cast cuts off instead of rounding, so 0.558 appears as 55.
    AppendWideDecimal(text, static_cast<int64_t>(frequency * 100.0f));
    options::SetWideText(m_frequencySlider.GetTextWidget(), text);
    m_pendingFrequency = frequency;
    Options().SetFrequencyOfMusic(frequency);
}

void AiAudioMenu::OnOverallSwitch(CheckboxHandler*, bool value) { Options().SetOverallSoundEnable(value); }

void AiAudioMenu::OnMusicSwitch(CheckboxHandler*, bool value) { Options().SetMusicEnable(value); }

void AiAudioMenu::RefreshControls()
{
    const AiOptionsManager& options = Options();
    m_pendingFrequency = options.GetFrequencyOfMusic();
    WidgetSliderSetPosition(m_overallSlider.GetSliderWidget(), DecibelsToPosition(options.GetOverallVolume()));
    WidgetSliderSetPosition(m_musicSlider.GetSliderWidget(), DecibelsToPosition(options.GetMusicVolume()));
    // Undoes FrequencyAt: 1.1111112 is 1 / 0.9, so a frequency of 0.55 gives 0.45 * 1.1111112,
    // about 0.5.
    WidgetSliderSetPosition(m_frequencySlider.GetSliderWidget(),
                            ClampPosition((m_pendingFrequency - kLowestFrequency) * 1.1111112f));
    m_checkBoxOverall.Check(options.GetOverallSoundEnable());
    m_checkBoxMusic.Check(options.GetMusicEnable());
}

// The manager must take its defaults first, since RefreshControls reads the values back from it.
void AiAudioMenu::ApplyDefaults()
{
    Options().DefaultSoundOptions();
    RefreshControls();
}

} // namespace ai
