// The three-wheel instrument of world 2.
#include <ozm_ai_w2/w2_instrument_music.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr uint32_t kInstrumentMusicCursorHoldingRail = 6;
// Equal to kCursorOverWheel but used apart from it: this one is the state set when a rail is let
// go, the other goes with the click connection of a wheel.
constexpr uint32_t kCursorReleased = 4;
constexpr uint32_t kCursorOverWheel = 4;
constexpr uint32_t kInstrumentMusicClickLevel = 5;
constexpr uint32_t kInstrumentMusicFrameLevel = 5;

// The fade of a wheel's sound: out when it stands, in when it turns.
constexpr float kSilentVolume = -96.0f;
constexpr float kFadeOutTime = 3.0f;
constexpr float kSoundingVolume = 0.0f;
constexpr float kFadeInTime = 0.3f;

// Without an options manager subtitles count as off.
bool SubtitlesOn()
{
    return AiOptionsManager::HasInstance() && AiOptionsManager::GetInstance().GetSubtitlesEnable();
}

} // namespace

Ai* w2_instrument_music::Create() { return CreateLogic<w2_instrument_music>(); }

void w2_instrument_music::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_posWheel", m_posWheel, 0.0f);
    InitReadArray(init, "m_rail", m_rail, "---");
    InitReadArray(init, "m_hotspotRail", m_hotspotRail, "---");
    // The defaults of wheels 1 and 2 stand in this order.
    init.ReadMember("m_soundWheel[0]", m_soundWheel[0], ResPtr("shared.sound.Play_SFX_PT_Corde1"));
    init.ReadMember("m_soundWheel[1]", m_soundWheel[1], ResPtr("shared.sound.Play_SFX_PT_Corde3"));
    init.ReadMember("m_soundWheel[2]", m_soundWheel[2], ResPtr("shared.sound.Play_SFX_PT_Corde2"));
    // Each row is one tune of up to three notes. A note is 10, 20 or 30 for the wheel, plus 1 when
    // long, and a 0 in the third place marks a tune of two notes. The row 10, 21, 0 is a short
    // turn of the first wheel, then a long turn of the second.
    InitReadArray(init, "m_resultatOmni", m_resultatOmni, uint16_t{0});
    init.ReadMember("m_posWheelName[0]", m_posWheelName[0], oxa::BasicString("global.state.comm1_puzzle.posWheel1"));
    init.ReadMember("m_posWheelName[1]", m_posWheelName[1], oxa::BasicString("global.state.comm1_puzzle.posWheel2"));
    init.ReadMember("m_posWheelName[2]", m_posWheelName[2], oxa::BasicString("global.state.comm1_puzzle.posWheel3"));
    InitReadArray(init, "m_panelWheel", m_panelWheel, "---");
    InitReadArray(init, "m_videoWheel", m_videoWheel, "---");
    init.ReadMember("m_shortNoteMin", m_shortNoteMin, uint16_t{400});
    init.ReadMember("m_shortNoteMax", m_shortNoteMax, uint16_t{600});
    init.ReadMember("m_longNoteMin", m_longNoteMin, uint16_t{900});
    init.ReadMember("m_longNoteMax", m_longNoteMax, uint16_t{1100});
    // The smallest change of rail position that counts as turning, measured from the last position
    // that counted.
    init.ReadMember("m_deplacementTolerence", m_deplacementTolerence, 0.05f);
    init.ReadMember("m_timeCursorStop", m_timeCursorStop, uint16_t{100});
    init.ReadMember("m_timeBeforeReset", m_timeBeforeReset, uint16_t{3000});
    init.ReadMember("m_isDebug", m_isDebug, false);
    init.ReadMember("m_widgetText[0]", m_widgetText[0], ResPtr("w2_z05_n080.left"));
    init.ReadMember("m_widgetText[1]", m_widgetText[1], ResPtr("w2_z05_n080.center"));
    init.ReadMember("m_widgetText[2]", m_widgetText[2], ResPtr("w2_z05_n080.right"));
}

// Starts with no wheel held and no notes, then joins each wheel's hotspot, rail, panel and video
// and puts the wheel back at its saved position.
void w2_instrument_music::OnActivate()
{
    m_lastPosition = m_position = 0.0f;
    m_grabbed = false;
    m_noteCount = 0;
    m_silent = true;
    m_cursorStopTimer.SetTick(m_timeCursorStop);
    m_betweenNotesTimer.SetTick(m_timeBeforeReset);
    Connect(EngineGetSignalDoFrame(), this, &w2_instrument_music::OnDoFrame, kInstrumentMusicFrameLevel);
    Connect(m_cursorStopTimer, this, &w2_instrument_music::OnCursorStopTimer);
    Connect(m_betweenNotesTimer, this, &w2_instrument_music::OnBetweenNoteExpire);
    for (uint32_t i = 0; i < kWheels; ++i) {
        m_soundStarted[i] = false;
        ConnectCursorClick(*this, m_hotspotRail[i], &w2_instrument_music::OnWheelClick, kCursorOverWheel);
        Connect(CursorGetSignalRailReleased(m_rail[i]), this, &w2_instrument_music::OnRailReleased);
        Connect(CursorGetSignalRailControlPointChanged(m_rail[i]), this, &w2_instrument_music::OnControlPointChanged);
        // Finds the click connection just made and only enables it again.
        Connect(GeometryGetSignalCursorClick(m_hotspotRail[i]), this, &w2_instrument_music::OnWheelClick,
                kInstrumentMusicClickLevel);
        CursorRailAttachHotspot(m_rail[i], m_hotspotRail[i]);
        PanelSetState(m_panelWheel[i], m_videoWheel[i]);
        // The wheel's video follows its rail over its start frame to the
        // frame before its stop frame; a video too short for that range
        // stays on its start frame instead of wrapping past its end.
        const uint32_t first = VideoGetStartFrame(m_videoWheel[i]);
        const uint32_t stop = VideoGetStopFrame(m_videoWheel[i]);
        m_railBindVideo[i].SetRail(m_rail[i]);
        // Removed before it is added, so that a second activation doesn't bind the same video
        // twice.
        m_railBindVideo[i].RemoveVideo(m_videoWheel[i]);
        // With start 0 and stop 30 the rail covers frames 0 to 29. With start 10 and stop 10 the
        // end would be 9, so it is raised to 10.
        m_railBindVideo[i].AddVideo(m_videoWheel[i], first, std::max(first, stop > 0 ? stop - 1 : 0u));
        // A saved position outside the rail's [0, 1] puts the wheel at its
        // start (reported).
        ResPtr saved(m_posWheelName[i]);
        float position = 0.0f;
        ReadSavedValue(saved, position, 0.0f, 1.0f, 0.0f);
        CursorRailSetControlPointPosition(m_rail[i], position);
        WidgetVisible(m_widgetText[i], false);
    }
}

void w2_instrument_music::OnWheelClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kInstrumentMusicCursorHoldingRail);
    for (uint32_t i = 0; i < kWheels; ++i) {
        if (m_hotspotRail[i].Exist() && m_hotspotRail[i] == hotspot) {
            // Wheels 0, 1 and 2 give 10, 20 and 30, which leaves room for the 1 that marks a long
            // note.
            m_noteBase = static_cast<uint8_t>(10 * (i + 1));
            m_wheel = static_cast<uint8_t>(i);
            CursorRailGrab(m_rail[i], true);
            break;
        }
    }
    // Both positions start equal, so the wheel counts as standing and makes no sound until it has
    // really been moved.
    m_position = m_lastPosition = CursorRailGetControlPointPosition(m_rail[m_wheel]);
    m_silent = true;
    m_grabbed = true;
    m_noteLength = 0.0f;
}

void w2_instrument_music::OnControlPointChanged(tavik::Resource*, float position) { m_position = position; }

// Turns the movement of the held wheel into sound and note length. Standing fades the sound and
// starts the stop timer, whose end closes the note; turning again before that carries on the same
// note.
void w2_instrument_music::OnDoFrame(uint32_t elapsed, uint32_t)
{
    if (!m_grabbed)
        return;
    // Time also counts while the wheel stands, until the stop timer closes the note. With the
    // defaults, a turn of 450 ms followed by the 100 ms wait measures about 550 ms and is a short
    // note.
    if (!m_noteClosed)
        m_noteLength += static_cast<float>(elapsed);
    // Written as "not turning" so that a NaN difference counts as turning.
    const bool standing = std::fabs(m_lastPosition - m_position) < m_deplacementTolerence;
    if (standing) {
        // The timer is started only on the change from turning to standing. Restarting it every
        // frame would keep it from ever running out.
        if (m_silent)
            return;
        Silence();
        m_cursorStopTimer.Reset();
        m_cursorStopTimer.Start();
        return;
    }
    if (m_silent) {
        // A wheel in motion holds back both timers: the note must not be closed, nor the notes
        // before it dropped, while this one is being played.
        m_cursorStopTimer.Stop();
        m_betweenNotesTimer.Stop();
        m_silent = false;
        // Each wheel's sound is started once per activation; after that only its volume is faded
        // up and down.
        if (!m_soundStarted[m_wheel]) {
            m_soundStarted[m_wheel] = true;
            SoundPlay(m_soundWheel[m_wheel]);
        }
        SoundSetVolumeWithTime(m_soundWheel[m_wheel], kSoundingVolume, kFadeInTime);
        ShowCaption(true);
    }
    // Moved on only when the wheel turns, so slow movement adds up: with a tolerance of 0.05, two
    // steps of 0.03 make 0.06 and count as turning.
    m_lastPosition = m_position;
    m_noteClosed = false;
}

// Ends the sound and the caption but not the note, which stays open until AnalyseNote.
void w2_instrument_music::Silence()
{
    m_silent = true;
    SoundSetVolumeWithTime(m_soundWheel[m_wheel], kSilentVolume, kFadeOutTime);
    ShowCaption(false);
}

void w2_instrument_music::ShowCaption(bool show)
{
    if (SubtitlesOn())
        WidgetVisible(m_widgetText[m_wheel], show);
}

void w2_instrument_music::OnCursorStopTimer(Timer&)
{
    m_cursorStopTimer.Stop();
    AnalyseNote();
}

// Closes the current note, sorts it by length and compares the latest notes with the tunes.
// Reached from the stop timer or, sooner, from the release of the rail.
void w2_instrument_music::AnalyseNote()
{
    // On a release the timer may still be running, and its end would analyse a second, empty note.
    m_cursorStopTimer.Stop();
    m_betweenNotesTimer.Reset();
    m_betweenNotesTimer.Start();
    m_noteClosed = true;
    if (m_isDebug)
        ConsolePrint("**AnalyseNote** -- CurrentNote=%d -- LengthNote=%5.2f\n", m_noteCount,
                     static_cast<double>(m_noteLength));
    // Both bounds are open: with the defaults a turn of exactly 600 ms is no
    // note.
    const float length = m_noteLength;
    // A length outside both ranges leaves 0, which still takes a slot and so breaks up a tune. On
    // the second wheel 500 ms gives 20, 1000 ms gives 21 and 700 ms gives 0.
    uint16_t note = 0;
    if (m_shortNoteMin < length && length < m_shortNoteMax)
        note = m_noteBase;
    else if (m_longNoteMin < length && length < m_longNoteMax)
        note = static_cast<uint16_t>(m_noteBase + 1);
    // The first three notes fill the slots in turn; after that the oldest drops out, so the slots
    // hold the last three in the order played.
    if (m_noteCount < kWheels) {
        m_notes[m_noteCount] = note;
    } else {
        m_notes[0] = m_notes[1];
        m_notes[1] = m_notes[2];
        m_notes[2] = note;
    }
    // The count doesn't include the new note yet, so comparing begins with the second note, the
    // shortest tune there is.
    if (m_noteCount >= 1)
        DetectionValidSound();
    ++m_noteCount;
    m_noteLength = 0.0f;
}

// Emits the tune signal once per comparison, with the row's index on a match and kNoTune
// otherwise, so listeners hear of failed attempts too.
void w2_instrument_music::DetectionValidSound()
{
    if (m_isDebug)
        ConsolePrint("**DetectionValidSound** -- Note1=%d -- Note2=%d -- Note3=%d\n", m_notes[0], m_notes[1],
                     m_notes[2]);
    uint8_t tune = kNoTune;
    for (uint32_t r = 0; r < kSolutions; ++r) {
        const uint16_t(&row)[kWheels] = m_resultatOmni[r];
        // A two-note row may match the first two slots or the last two. The row 10, 21, 0 fits the
        // notes 10, 21, 0 right after the second note, and also 30, 10, 21, where another note
        // came before.
        const bool matched = row[2] == 0
                                 ? (row[0] == m_notes[0] && row[1] == m_notes[1]) ||
                                       (row[0] == m_notes[1] && row[1] == m_notes[2])
                                 : row[0] == m_notes[0] && row[1] == m_notes[1] && row[2] == m_notes[2];
        if (!matched)
            continue;
        tune = static_cast<uint8_t>(r);
        // The increment that follows the comparison leaves the count at 1:
        // the next note lands in the second slot and is compared at once.
        m_noteCount = 0;
        std::fill(std::begin(m_notes), std::end(m_notes), uint16_t{0});
        if (m_isDebug)
            ConsolePrint("**Good solution**\n");
        break;
    }
    m_tuneSignal.Emit(tune);
}

// Too long a pause drops the notes so far, so the next one begins a new tune in the first slot.
void w2_instrument_music::OnBetweenNoteExpire(Timer&)
{
    if (m_isDebug)
        ConsolePrint("**BetweenNote Expire**\n");
    m_betweenNotesTimer.Stop();
    m_noteCount = 0;
    std::fill(std::begin(m_notes), std::end(m_notes), uint16_t{0});
}

void w2_instrument_music::OnRailReleased(tavik::Resource*, float position)
{
    // A length above 0 means that a note is still open. It is closed here, before the hold ends,
    // since OnDoFrame does nothing without a hold.
    if (m_noteLength > 0.0f)
        AnalyseNote();
    if (!m_silent)
        Silence();
    ChangeCursorState(kCursorReleased);
    // The hold ends before the write, which raises for a name that names no
    // variable: a hold left on would go on counting and make notes of the
    // wheel standing still.
    m_grabbed = false;
    VariableSetValue(ResPtr(m_posWheelName[m_wheel]), position);
}

void w2_instrument_music::OnDesactivate()
{
    // A wheel still held is let go without its position being stored.
    for (ResPtr& rail : m_rail) {
        // Disabled before the rail is let go, so that a release signal raised by that call can't
        // reach OnRailReleased and write the position.
        DisableConnection(CursorGetSignalRailReleased(rail), this, &w2_instrument_music::OnRailReleased);
        CursorRailRelease(rail);
    }
}

void w2_instrument_music::ResPause() { PauseWithSavePoint(*this); }

} // namespace ai
