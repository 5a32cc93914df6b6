// The energy tutorial device: the crank, the stone, the pedestal and the
// statuette, and the delays after which their charges fade.
#include <ozm_ai_w3/w3_tutorial_device.h>

#include "ChargeDelay.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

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

constexpr uint32_t kCursorOverRail = 4;
constexpr uint32_t kCursorHoldsCrank = 5;
constexpr uint32_t kCursorHoldsPedestal = 6;
constexpr uint32_t kActionTakeCharge = 4;
constexpr uint32_t kTutorialDeviceClickLevel = 5;
constexpr float kRailTime = 1.0f;

} // namespace

Ai* w3_tutorial_device::Create() { return CreateLogic<w3_tutorial_device>(); }

void w3_tutorial_device::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_delay1_final", m_delay1_final, ResPtr(""));
    init.ReadMember("m_delay2_final", m_delay2_final, ResPtr(""));
    init.ReadMember("m_n052_pierre_charged", m_n052_pierre_charged, ResPtr(""));
    init.ReadMember("m_n052_statuette_charged", m_n052_statuette_charged, ResPtr(""));
    init.ReadMember("m_Last_ID", m_Last_ID, ResPtr(""));
    init.ReadMember("m_manivelle_panel", m_manivelle_panel, ResPtr(""));
    init.ReadMember("m_manivelle_panel_video", m_manivelle_panel_video, ResPtr(""));
    init.ReadMember("m_manivelle_rail", m_manivelle_rail, ResPtr(""));
    init.ReadMember("m_manivelle_h_rail", m_manivelle_h_rail, ResPtr(""));
    init.ReadMember("m_socle_panel", m_socle_panel, ResPtr(""));
    init.ReadMember("m_socle_panel_video_monte", m_socle_panel_video_monte, ResPtr(""));
    init.ReadMember("m_socle_panel_video_descend", m_socle_panel_video_descend, ResPtr(""));
    init.ReadMember("m_socle_rail", m_socle_rail, ResPtr(""));
    init.ReadMember("m_socle_h_rail", m_socle_h_rail, ResPtr(""));
    init.ReadMember("m_pierre_h", m_pierre_h, ResPtr(""));
    init.ReadMember("m_statuette_h", m_statuette_h, ResPtr(""));
    init.ReadMember("m_pierre_charged", m_pierre_charged, ResPtr(""));
    init.ReadMember("m_statuette_charged_glow", m_statuette_charged_glow, ResPtr(""));
    init.ReadMember("m_statuette_charged_lo", m_statuette_charged_lo, ResPtr(""));
    init.ReadMember("m_energy_transfer", m_energy_transfer, ResPtr(""));
    init.ReadMember("m_energy_fade_speed", m_energy_fade_speed, 800u);
    init.ReadMember("m_energy_fade_method", m_energy_fade_method, 1u);
    init.ReadMember("m_shake_time", m_shake_time, 0.3f);
    init.ReadMember("m_shakeAmplitude", m_shakeAmplitude, 0.5f);
    init.ReadMember("m_shakeFrequency", m_shakeFrequency, 10.0f);
    init.ReadMember("m_shakeTheta", m_shakeTheta, 0.1f);
    init.ReadMember("m_shakeChaos", m_shakeChaos, 4.0f);
    InitReadArray(init, "m_sounds", m_sounds, "");
    init.ReadMember("m_choc_command_block", m_choc_command_block, ResPtr("?"));
    init.ReadMember("m_TimerLength", m_TimerLength, 0u);
}

// Picks up the charges where OnDesactivate left them. The stored delays are the times remaining,
// so they become the timers' ticks. The handlers are connected and the faders set to the stored
// charges before any timer starts, since OnDelayTimer uses both faders.
void w3_tutorial_device::OnActivate()
{
    uint32_t delay1 = 0;
    uint32_t delay2 = 0;
    VariableGetValue(m_delay1_final, delay1);
    VariableGetValue(m_delay2_final, delay2);
    VariableGetValue(m_n052_pierre_charged, m_pierreCharged);
    VariableGetValue(m_n052_statuette_charged, m_statuetteCharged);
    VariableGetValue(m_Last_ID, m_lastId);
    // The statuette holds one charge: more, read back, would fade it past
    // its two geometries.
    m_statuetteCharged = std::min(m_statuetteCharged, 1u);
    // With nothing charged the stored delays mean nothing: both timers go back to the full length,
    // and m_lastId 0 makes the next stone charge use timer 1.
    const bool charged = m_pierreCharged || m_statuetteCharged != 0;
    if (!charged) {
        delay1 = delay2 = m_TimerLength;
        m_lastId = 0;
    }
    m_delayTimer1.SetTick(delay1);
    m_delayTimer2.SetTick(delay2);
    Connect(m_delayTimer1, this, &w3_tutorial_device::OnDelayTimer);
    Connect(m_delayTimer2, this, &w3_tutorial_device::OnDelayTimer);

    GeometrySetVisibility(m_energy_transfer, false);
    Connect(GeometryGetSignalCursorClick(m_pierre_h), this, &w3_tutorial_device::OnPierreClick,
            kTutorialDeviceClickLevel);
    Connect(GeometryGetSignalCursorClick(m_statuette_h), this, &w3_tutorial_device::OnStatuetteClick,
            kTutorialDeviceClickLevel);

    ConnectHotspot(*this, m_manivelle_h_rail, &w3_tutorial_device::OnManivelleHotspotClick, kCursorOverRail);
    Connect(CursorGetSignalRailControlPointChanged(m_manivelle_rail), this, &w3_tutorial_device::OnManivelleMoved);
    Connect(CursorGetSignalRailReleased(m_manivelle_rail), this, &w3_tutorial_device::OnManivelleReleased);
    ConnectHotspot(*this, m_socle_h_rail, &w3_tutorial_device::OnSocleHotspotClick, kCursorOverRail);
    Connect(CursorGetSignalRailControlPointChanged(m_socle_rail), this, &w3_tutorial_device::OnSocleMoved);
    Connect(CursorGetSignalRailReleased(m_socle_rail), this, &w3_tutorial_device::OnSocleReleased);
    Connect(VideoGetSignalLastFrame(m_socle_panel_video_descend), this, &w3_tutorial_device::OnSocleDescendEnd);

    PanelSetState(m_manivelle_panel, m_manivelle_panel_video);
    PanelSetState(m_socle_panel, m_socle_panel_video_monte);

    SequenceFader& statuette = m_statuetteFader.Make(m_energy_fade_method);
    statuette.AddGeometry(m_statuette_charged_glow);
    statuette.AddGeometry(m_statuette_charged_lo);
    // The fader counts geometries, here the glow and then the second one: a charge of 1 becomes 2
    // and shows both, and no charge becomes 0 and shows neither.
    statuette.SetTo(m_statuetteCharged != 0 ? m_statuetteCharged + 1 : 0);
    statuette.SetGeometryFadingSpeed(m_energy_fade_speed);
    Connect(statuette.GetSignalFadingFinished(), this, &w3_tutorial_device::OnStatuetteFadeFinished);

    SequenceFader& stone = m_pierreFader.Make(m_energy_fade_method);
    stone.AddGeometry(m_pierre_charged);
    stone.SetTo(m_pierreCharged ? 1 : 0);
    stone.SetGeometryFadingSpeed(m_energy_fade_speed);

    if (charged) {
        // A stored delay of 0 means that the timer was not running, or had run out, when the node
        // was left, so it is not started again.
        if (delay1 != 0)
            m_delayTimer1.Start();
        if (delay2 != 0)
            m_delayTimer2.Start();
    }
}

void w3_tutorial_device::OnDesactivate()
{
    // A timer with a tick of 5000 that has counted 1200 is stored as 3800, which the next
    // activation uses as its tick.
    VariableSetValue(m_delay1_final, w3::RemainingDelay(m_delayTimer1));
    VariableSetValue(m_delay2_final, w3::RemainingDelay(m_delayTimer2));
    VariableSetValue(m_n052_pierre_charged, m_pierreCharged);
    VariableSetValue(m_n052_statuette_charged, m_statuetteCharged);
    VariableSetValue(m_Last_ID, m_lastId);
    m_statuetteFader.FadeTo(0);
    m_pierreFader.FadeTo(0);
    // The faders are made anew by OnActivate, so nothing of them has to outlive the node's
    // activity; the charges live on in the variables.
    m_statuetteFader.Clear();
    m_pierreFader.Clear();
}

void w3_tutorial_device::ResPause()
{
    Ai::ResPause();
    // The fades stop and go on together with the node; ResResume is the counterpart.
    m_statuetteFader.Pause();
    m_pierreFader.Pause();
}

void w3_tutorial_device::ResResume()
{
    Ai::ResResume();
    m_statuetteFader.Resume();
    m_pierreFader.Resume();
}

// The last frame the rails drive to, one short of the video's own last frame and at least 1: a
// video ending at 40 gives 39, one ending at 1 or 0 gives 1. That keeps the range from 1 to this
// frame from running backwards.
uint32_t w3_tutorial_device::LastFrame(const ResPtr& video)
{
    const uint32_t last = VideoGetLastFrame(video);
    return last > 1 ? last - 1 : 1;
}

// Gives a newly charged stone a full delay on the timer that the previous stone charge did not
// use, so that a delay still running for the statuette goes on undisturbed. From m_lastId 0 or 2
// it takes timer 1, from 1 it takes timer 2.
void w3_tutorial_device::StartChargeDelay()
{
    Timer& timer = m_lastId == 1 ? m_delayTimer2 : m_delayTimer1;
    // The tick may still be the shortened one set by OnActivate, so the full length is put back
    // for each charge.
    timer.SetTick(m_TimerLength);
    timer.Start();
    // Must follow the choice of the timer above, which reads the old value; from here m_lastId
    // names the timer that runs the stone's delay.
    m_lastId = m_lastId == 1 ? 2 : 1;
}

// Stops the stone's own delay and leaves the other timer alone. With m_lastId 0 no stone delay was
// started, so neither is stopped.
void w3_tutorial_device::StopLastTimer()
{
    if (m_lastId == 1)
        m_delayTimer1.Stop();
    else if (m_lastId == 2)
        m_delayTimer2.Stop();
}

// --- the crank ---------------------------------------------------------------

void w3_tutorial_device::OnManivelleHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kCursorHoldsCrank);
    CursorRailGrab(m_manivelle_rail, true);
}

void w3_tutorial_device::OnManivelleMoved(tavik::Resource* rail, float position)
{
    const uint32_t last = LastFrame(m_manivelle_panel_video);
    const uint32_t frame = RailPositionToFrame(1, last, position);
    VideoGoto(m_manivelle_panel_video, frame);
    // A full turn lets go of the crank by itself, and the release handler then charges the stone.
    if (frame == last)
        CursorRailRelease(ResPtr(rail));
}

void w3_tutorial_device::OnManivelleReleased(tavik::Resource*, float position)
{
    const uint32_t last = LastFrame(m_manivelle_panel_video);
    const uint32_t frame = RailPositionToFrame(1, last, position);
    // Less than half a turn springs back without charging. With a last frame of 39 the limit is
    // 19: frame 18 returns to the start, and frame 19 counts as a full turn.
    if (frame < last / 2) {
        CursorRailMoveTo(m_manivelle_rail, 0.0f, kRailTime);
        return;
    }
    if (frame != last)
        CursorRailMoveTo(m_manivelle_rail, 1.0f, kRailTime);
    // Turning the crank with the stone already charged adds nothing and does not renew its delay.
    if (!m_pierreCharged) {
        GeometryEnable(m_manivelle_h_rail, false);
        m_pierreFader.FadeTo(1);
        m_pierreCharged = true;
        SoundPlayOver(m_sounds[SOUND_STONE]);
        StartChargeDelay();
    }
    VideoPlay(m_manivelle_panel_video);
    GeometryEnable(m_manivelle_h_rail, true);
    CursorRailSetControlPointPosition(m_manivelle_rail, 0.0f);
}

// --- the stone and the statuette --------------------------------------------

void w3_tutorial_device::OnPierreClick(tavik::Resource*, bool&, bool&)
{
    // An uncharged stone ignores the click and leaves handled and stop untouched.
    if (!m_pierreCharged)
        return;
    SoundStop(m_sounds[SOUND_STONE]);
    SoundPlay(m_sounds[SOUND_STONE_EMPTIED]);
    PlayHandAction(kActionTakeCharge);
    // Only the stone's delay ends; a charged statuette keeps its own timer running.
    StopLastTimer();
    m_pierreFader.SetTo(0);
    m_pierreCharged = false;
}

void w3_tutorial_device::OnStatuetteClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    if (m_pierreCharged) {
        // The stone keeps its own delay.
        if (m_lastId == 1)
            m_delayTimer2.Stop();
        else if (m_lastId == 2)
            m_delayTimer1.Stop();
    } else {
        // With the stone empty too, no charge is left for either timer to end.
        m_delayTimer1.Stop();
        m_delayTimer2.Stop();
    }
    if (m_statuetteCharged == 1) {
        SoundStop(m_sounds[SOUND_STATUETTE]);
        SoundPlay(m_sounds[SOUND_STATUETTE_EMPTIED]);
        PlayHandAction(kActionTakeCharge);
        m_statuetteFader.SetTo(0);
    }
    // The empty statuette takes no clicks until OnSocleReleased charges it again.
    GeometryEnable(m_statuette_h, false);
    m_statuetteCharged = 0;
}

// --- the pedestal -------------------------------------------------------------

void w3_tutorial_device::OnSocleHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kCursorHoldsPedestal);
    CursorRailGrab(m_socle_rail, true);
}

void w3_tutorial_device::OnSocleMoved(tavik::Resource* rail, float position)
{
    const uint32_t last = LastFrame(m_socle_panel_video_monte);
    const uint32_t frame = RailPositionToFrame(1, last, position);
    VideoGoto(m_socle_panel_video_monte, frame);
    // Lets go one frame before the end, at 38 when the last is 39. OnSocleReleased uses the same
    // limit, so a pedestal released here counts as fully raised.
    if (frame + 1 >= last)
        CursorRailRelease(ResPtr(rail));
}

void w3_tutorial_device::OnSocleReleased(tavik::Resource*, float position)
{
    const uint32_t last = LastFrame(m_socle_panel_video_monte);
    const uint32_t frame = RailPositionToFrame(1, last, position);
    // The charge passes over only from a charged stone to an empty statuette with the pedestal
    // fully raised. If one of these fails, the pedestal sinks back and both charges stay as they
    // were.
    if (!(m_pierreCharged && frame + 1 >= last && m_statuetteCharged == 0)) {
        CursorRailMoveTo(m_socle_rail, 0.0f, kRailTime);
        return;
    }
    // No delay may run out during the transfer, so both timers stand still until OnSocleDescendEnd
    // starts them.
    m_delayTimer1.Stop();
    m_delayTimer2.Stop();
    // Stays off until the pedestal has come down again, so that it can't be grabbed in the middle
    // of the transfer.
    GeometryEnable(m_socle_h_rail, false);
    m_pierreFader.FadeTo(0);
    m_pierreCharged = false;
    GeometrySetVisibility(m_energy_transfer, true);
    if (m_statuetteCharged < 1)
        ++m_statuetteCharged;
    GeometryEnable(m_statuette_h, true);
    // The charge is now 1, so the target is 2: both statuette geometries fade in. The end of this
    // fade is what brings the pedestal down.
    m_statuetteFader.FadeTo(m_statuetteCharged + 1);
    SoundPlay(m_sounds[SOUND_TRANSFER]);
    SoundStop(m_sounds[SOUND_STONE]);
}

void w3_tutorial_device::OnStatuetteFadeFinished(SequenceFader* fader)
{
    // The statuette's fade to nothing ends here as well and moves no pedestal. A rail at exactly 0
    // means that the pedestal is already down; after a transfer it is still raised, because
    // OnSocleReleased does not move it back in that case.
    if (fader->GetTargetValue() == 0 || CursorRailGetControlPointPosition(m_socle_rail) == 0.0f)
        return;
    CursorRailSetControlPointPosition(m_socle_rail, 0.0f);
    PanelSetState(m_socle_panel, m_socle_panel_video_descend);
    VideoPlay(m_socle_panel_video_descend);
    SoundPlay(m_sounds[SOUND_STATUETTE]);
}

void w3_tutorial_device::OnSocleDescendEnd(tavik::Resource*)
{
    GeometrySetVisibility(m_energy_transfer, false);
    // The next drag steps through the raising video, so the panel has to leave the descending one
    // first.
    PanelSetState(m_socle_panel, m_socle_panel_video_monte);
    GeometryEnable(m_socle_h_rail, true);
    // Takes up the delays stopped by OnSocleReleased. Both are started, and on the next tick
    // RunStatuetteDown stops the one that m_lastId does not name.
    m_delayTimer1.Start();
    m_delayTimer2.Start();
}

// --- the delays ---------------------------------------------------------------

void w3_tutorial_device::OnDelayTimer(Timer&)
{
    // Both timers report here, and the charges rather than the timer decide what fades. A stone
    // charged alone loses its charge; in any other case the tick goes to the statuette, and a
    // charged stone keeps its own.
    if (m_pierreCharged && m_statuetteCharged == 0) {
        m_pierreFader.FadeTo(0);
        m_pierreCharged = false;
        SoundStop(m_sounds[SOUND_STONE]);
        StopLastTimer();
        return;
    }
    SoundStop(m_sounds[SOUND_STATUETTE]);
    // A charge of 1 is not above 1, so the statuette fades to 0 and the call returns true, which
    // turns off its clicks.
    if (w3::RunStatuetteDown(m_lastId, m_delayTimer1, m_delayTimer2, m_statuetteFader, m_statuetteCharged))
        GeometryEnable(m_statuette_h, false);
}

} // namespace ai
