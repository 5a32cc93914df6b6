// The vantrel puzzle's three-selector instrument.
#include <ozm_ai_w3/w3_vt_music_instrument.h>
#include <ozm_ai_w3/w3_vt_utils.h>

#include "Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>

namespace ai {

namespace {

// Turns three rail-driven selectors into a chord of notes that draws on a shared power budget. A
// click on a rail hotspot limits the rail's travel to the power left and grabs it; dragging then
// scrubs the selector's video and derives the note from the frame, and the release brings the
// video to that note's key frame. Steps and releases send the chord out through m_railKeySignal.
// Off the statue a timer swaps the sounds; on the statue the glows show the share of power spent.
// Activation loads the notes before anything derived from them, and deactivation writes them back.
constexpr uint32_t kVtMusicInstrumentClickLevel = 5;
// A selector video shows note n from frame 5 (n + 1) + 1 to the frame before
// the next note's.
constexpr uint32_t kFramesPerNote = 5;
// The formula above with n = 0: 5 * (0 + 1) + 1 = 6.
constexpr uint32_t kFirstNoteFrame = 6;
// The glows show once the notes spend more than this share of the power.
constexpr float kGlowShare = 0.05f;
// The glares get 0.85 of the glows' alpha: with half the power spent, a glow is at 0.5 and a glare
// at 0.425.
constexpr float kGlareShare = 0.85f;

// The note a selector's video frame shows, held to the notes there are: a
// frame before the first note's shows note 0.
uint8_t NoteOfFrame(uint32_t frame)
{
    // Without this test frame 3 would compute 3 - 6, which wraps as unsigned and would come out as
    // the highest note.
    if (frame < kFirstNoteFrame)
        return 0;
    // Before the cap below, frames 6 to 10 give 0, frame 11 gives (11 - 6) / 5 = 1 and frame 16
    // gives 2.
    const uint32_t note = (frame - kFirstNoteFrame) / kFramesPerNote;
    return static_cast<uint8_t>(note < w3_vt_music_instrument::kHighestNote ? note
                                                                            : w3_vt_music_instrument::kHighestNote);
}

// Whether the frame is one of the key frames `spacing` frames apart from
// frame 1; with no spacing only frame 1 is.
bool IsKeyFrame(uint32_t frame, uint32_t spacing)
{
    // With a spacing of 5 the key frames are 1, 6, 11, 16 and so on, so the first frame of a note
    // is a key frame too. The zero test must come first, as a remainder by zero is undefined.
    const uint32_t offset = frame - 1;
    return spacing == 0 ? offset == 0 : offset % spacing == 0;
}

} // namespace

Ai* w3_vt_music_instrument::Create() { return CreateLogic<w3_vt_music_instrument>(); }

void w3_vt_music_instrument::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_current_note_variable", m_current_note_variable, "");
    init.ReadMember("m_instrument_well_tuned_variable", m_instrument_well_tuned_variable, ResPtr(""));
    init.ReadMember("m_selecteur_on_statue_variable", m_selecteur_on_statue_variable, ResPtr(""));
    InitReadArray(init, "m_select_panel", m_select_panel, "");
    InitReadArray(init, "m_select_panel_state", m_select_panel_state, "");
    InitReadArray(init, "m_select_panel_state_keyframe", m_select_panel_state_keyframe, "");
    InitReadArray(init, "m_rail", m_rail, "");
    InitReadArray(init, "m_rail_hotspot", m_rail_hotspot, "");
    InitReadArray(init, "m_sound", m_sound, "");
    // The default equals kFramesPerNote; with another spacing, OnSelectorMoved would also treat
    // frames in the middle of a note as steps.
    init.ReadMember("m_nb_frames_between_keyframes", m_nb_frames_between_keyframes, 5u);
    init.ReadMember("m_rail_sensitivity", m_rail_sensitivity, 0.3f);
    init.ReadMember("m_bavette_position_variable", m_bavette_position_variable, ResPtr(""));
    InitReadArray(init, "m_figurines_glow", m_figurines_glow, "");
    InitReadArray(init, "m_glare", m_glare, "");
}

void w3_vt_music_instrument::OnActivate()
{
    // Selector 0's key frame for note 0 serves as the first frame for the rails of all three
    // selectors.
    VariableGetValue(m_select_panel_state_keyframe[0][1], m_firstFrame);
    VariableGetValue(m_instrument_well_tuned_variable, m_wellTuned);
    VariableGetValue(m_selecteur_on_statue_variable, m_onStatue);
    VariableGetValue(m_bavette_position_variable, m_flapLowered);
    // Stays true only if the three notes are 0 and the flap is lowered; then the intro waits for
    // panel 1 to come into view.
    bool allZero = true;
    for (uint32_t i = 0; i < kSelectors; ++i) {
        // A saved note outside the instrument's range would index past the
        // key frames and the sounds: it is reported and the selector starts
        // at note 0.
        ReadSavedValue(m_current_note_variable[i], m_notes[i], 0, kHighestNote, 0);
        if (m_notes[i] != 0)
            allZero = false;
        CursorRailSetSensitivity(m_rail[i], -1, m_rail_sensitivity);
        // Slot n + 1 of the key frame list belongs to note n, so note 0 uses slot 1.
        PanelSetStateWithKeyFrame(m_select_panel[i], m_select_panel_state[i],
                                  m_select_panel_state_keyframe[i][m_notes[i] + 1]);
        CursorRailSetControlPointPosition(m_rail[i], static_cast<float>(m_notes[i]) / kHighestNote);
        vantrel::BindHotspotHand(*this, m_rail_hotspot[i], vantrel::kCursorOverRail);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_rail_hotspot[i]), this,
                            &w3_vt_music_instrument::OnSelectorHotspotClick, i, kVtMusicInstrumentClickLevel);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_rail[i]), this,
                            &w3_vt_music_instrument::OnSelectorMoved, i);
        ConnectWithUserData(CursorGetSignalRailReleased(m_rail[i]), this, &w3_vt_music_instrument::OnSelectorReleased,
                            i);
        ConnectWithUserData(VideoGetSignalLastFrame(m_select_panel_state[i]), this,
                            &w3_vt_music_instrument::OnSelectorVideoLastFrame, i);
    }
    Connect(VariableGetSignalValueChanged(m_bavette_position_variable), this,
            &w3_vt_music_instrument::OnBavettePositionChanged);
    if (!m_flapLowered) {
        allZero = false;
        EnableRailHotspots(false);
    }
    if (allZero)
        Connect(PanelGetSignalEnterFrustum(m_select_panel[1]), this,
                &w3_vt_music_instrument::OnSelectPanelEnterFrustum);
    // The total must be read before the calls that use it: ComputeRemainingPower subtracts the
    // notes from it and UpdateGlows divides by it.
    m_totalPower = w3_vt_utils::GetTotalPower();
    ComputeRemainingPower();
    for (uint32_t i = 0; i < kSelectors; ++i) {
        m_soundingNotes[i] = 0;
        // Note 0 is silence and starts no sound. m_soundingNotes records what is playing, so that
        // the timer and ResetSelectors can stop the right sound later.
        if (!m_onStatue && m_notes[i] != 0) {
            SoundPlay(Sound(i, m_notes[i]));
            m_soundingNotes[i] = m_notes[i];
        }
    }
    UpdateGlows();
    m_noteTimer.SetTick(kNoteTimerTick);
    Connect(m_noteTimer, this, &w3_vt_music_instrument::OnNoteTimer);
}

void w3_vt_music_instrument::OnDesactivate()
{
    for (uint32_t i = 0; i < kSelectors; ++i)
        VariableSetValue(m_current_note_variable[i], m_notes[i]);
}

void w3_vt_music_instrument::ComputeRemainingPower()
{
    // The result is a byte: a power of 3 with notes 2, 2 and 2 gives 253, not -3.
    // OnSelectorHotspotClick does its own signed count for that reason.
    m_remainingPower = static_cast<uint8_t>(m_totalPower - m_notes[0] - m_notes[1] - m_notes[2]);
}

void w3_vt_music_instrument::ReleaseRails()
{
    for (ResPtr& rail : m_rail)
        CursorRailRelease(rail);
}

// Sends the selectors back to frame 1 with their notes at 0. The end is not reached here:
// OnSelectorVideoLastFrame sees frame 1 and, once no selector video is playing, emits
// m_selectorsAtZeroSignal.
void w3_vt_music_instrument::ResetSelectors()
{
    EnableRailHotspots(false);
    if (!m_onStatue)
        for (uint32_t i = 0; i < kSelectors; ++i)
            if (m_soundingNotes[i] != 0)
                SoundStop(Sound(i, m_soundingNotes[i]));
    for (uint32_t i = 0; i < kSelectors; ++i) {
        VideoPlayReverse(m_select_panel_state[i], VideoGetCurrentFrame(m_select_panel_state[i]), 1u);
        m_notes[i] = 0;
        UpdateGlows();
    }
}

void w3_vt_music_instrument::ShowSelectPanels(bool visible)
{
    for (ResPtr& panel : m_select_panel)
        GeometrySetVisibility(panel, visible);
}

void w3_vt_music_instrument::EnableRailHotspots(bool enable)
{
    for (ResPtr& hotspot : m_rail_hotspot)
        GeometryEnable(hotspot, enable);
}

// Runs each selector from frame 1 to note 0's key frame. The rails stay off until
// OnSelectorVideoLastFrame finds a video that ended on a frame other than 1.
void w3_vt_music_instrument::PlaySelectorsIntro()
{
    EnableRailHotspots(false);
    for (uint32_t i = 0; i < kSelectors; ++i) {
        GeometrySetVisibility(m_select_panel[i], true);
        VideoPlay(m_select_panel_state[i], 1u, m_select_panel_state_keyframe[i][1]);
    }
}

void w3_vt_music_instrument::UpdateGlows()
{
    float ratio = 0.0f;
    bool visible = false;
    // A total of 0 would divide by zero below, so it leaves the ratio at 0 and the glows hidden.
    if (m_totalPower != 0 && m_onStatue) {
        // The notes add up as int and can't wrap a byte: notes 1, 2 and 2 with a power of 10 give
        // 5 / 10 = 0.5, which is above kGlowShare, so the glows show at half alpha.
        ratio = static_cast<float>(m_notes[0] + m_notes[1] + m_notes[2]) / static_cast<float>(m_totalPower);
        visible = ratio > kGlowShare;
    }
    for (ResPtr& glow : m_figurines_glow) {
        GeometrySetBlendAlpha(glow, ratio);
        GeometrySetVisibility(glow, visible);
    }
    for (ResPtr& glare : m_glare) {
        GeometrySetBlendAlpha(glare, kGlareShare * ratio);
        GeometrySetVisibility(glare, visible);
    }
}

void w3_vt_music_instrument::OnSelectorHotspotClick(tavik::Resource*, bool& handled, bool& stop, uint32_t selector)
{
    if (selector >= kSelectors)
        return;
    TakeClick(handled, stop);
    ChangeCursorState(vantrel::kCursorHoldsRail);
    // The slider rises only as far as the power left allows. The power left
    // is counted without wrapping: notes above the power leave nothing to
    // rise by, rather than a wrapped byte's whole rail.
    const int note = m_notes[selector];
    // With a power of 5 and notes 2, 1 and 1, one unit is left, so the selector at 2 may rise to 3
    // and its rail ends at 3 / kHighestNote. With a power of 3 and notes 2, 2 and 2, left is -3
    // and the range closes to 0.
    const int left = static_cast<int>(m_totalPower) - m_notes[0] - m_notes[1] - m_notes[2];
    if (left < kHighestNote - note)
        CursorRailSetRange(m_rail[selector], 0.0f,
                           static_cast<float>(std::max(left + note, 0)) / static_cast<float>(kHighestNote));
    else
        CursorRailSetRange(m_rail[selector], 0.0f, 1.0f);
    CursorRailGrab(m_rail[selector], true);
}

void w3_vt_music_instrument::OnSelectorMoved(tavik::Resource*, float position, uint32_t selector)
{
    if (selector >= kSelectors)
        return;
    ResPtr& video = m_select_panel_state[selector];
    const uint32_t last = VideoGetLastFrame(video);
    // The range stops one frame short of the video's last; the test keeps the unsigned subtraction
    // from wrapping when the last frame is 0.
    const uint32_t frame = RailPositionToFrame(m_firstFrame, last > 0 ? last - 1 : 0, position);
    const uint8_t candidate = NoteOfFrame(frame);
    // Inside the current note and off the key frames, a drag just scrubs the video: no signal goes
    // out and the timer is left alone.
    if (!IsKeyFrame(frame, m_nb_frames_between_keyframes) && candidate == m_notes[selector]) {
        VideoGoto(video, frame);
        UpdateGlows();
        return;
    }
    // The chord heard is the one before this step.
    ComputeRemainingPower();
    m_railKeySignal.Emit(Notes());
    if (!m_onStatue) {
        // Restarting the timer at each step puts the sound change off while the slider keeps
        // stepping.
        m_timerSelector = static_cast<uint8_t>(selector);
        m_noteTimer.Reset();
        m_noteTimer.Start();
    }
    m_notes[selector] = candidate;
    VideoGoto(video, frame);
    UpdateGlows();
}

void w3_vt_music_instrument::OnSelectorReleased(tavik::Resource*, float, uint32_t selector)
{
    if (selector >= kSelectors)
        return;
    ResPtr& video = m_select_panel_state[selector];
    const uint32_t current = VideoGetCurrentFrame(video);
    uint32_t target = 0;
    VariableGetValue(m_select_panel_state_keyframe[selector][m_notes[selector] + 1], target);
    // The rails go off only when a video is started, because its last frame is what turns them on
    // again. With current equal to target nothing plays, so they must stay on.
    if (current < target) {
        VideoPlay(video, current, target);
        EnableRailHotspots(false);
    } else if (current > target) {
        VideoPlayReverse(video, current, target);
        EnableRailHotspots(false);
    }
    // Steps send the chord from before the move, so the release is what delivers the final one:
    // going from 1 to 2 sends 1 at the step and 2 here.
    m_railKeySignal.Emit(Notes());
}

void w3_vt_music_instrument::OnSelectorVideoLastFrame(tavik::Resource*, uint32_t selector)
{
    if (selector >= kSelectors)
        return;
    // Frame 1 is where ResetSelectors ends; any other frame means the intro or a release has
    // settled, and the rail is lined up with the note.
    if (VideoGetCurrentFrame(m_select_panel_state[selector]) != 1) {
        EnableRailHotspots(true);
        CursorRailSetControlPointPosition(m_rail[selector],
                                          static_cast<float>(m_notes[selector]) / kHighestNote);
        return;
    }
    for (ResPtr& video : m_select_panel_state)
        if (VideoIsPlaying(video))
            return;
    m_selectorsAtZeroSignal.Emit();
}

void w3_vt_music_instrument::OnNoteTimer(Timer&)
{
    const uint8_t s = m_timerSelector;
    // The slider may have returned to the note that is already sounding, which then plays on
    // without a break.
    if (m_notes[s] == m_soundingNotes[s])
        return;
    if (m_soundingNotes[s] != 0)
        SoundStop(Sound(s, m_soundingNotes[s]));
    if (m_notes[s] != 0)
        SoundPlay(Sound(s, m_notes[s]));
    m_soundingNotes[s] = m_notes[s];
}

void w3_vt_music_instrument::OnBavettePositionChanged(tavik::Resource*)
{
    VariableGetValue(m_bavette_position_variable, m_flapLowered);
    EnableRailHotspots(m_flapLowered);
}

void w3_vt_music_instrument::OnSelectPanelEnterFrustum(tavik::Resource*)
{
    // Played once per activation: the connection is dropped so that the panel coming back into
    // view doesn't restart the intro.
    PlaySelectorsIntro();
    DisableConnection(PanelGetSignalEnterFrustum(m_select_panel[1]), this,
                      &w3_vt_music_instrument::OnSelectPanelEnterFrustum);
}

} // namespace ai
