/*
 * Runs the rockship cabin that travels between zones 2 and 4, and the hotspot of another node that
 * depends on the ship's level. Pulling the lever to its end sets m_leverPulled and sends it back;
 * when it is home, OnLeverBack decides between a trip and a false start. A trip goes through the
 * travel timer to the window videos, and the end of the first video swaps m_zone, stores it and
 * opens the matching exit. The lever's hotspot stays disabled from the pull until then, so trips
 * cannot overlap.
 */
#include <ozm_ai_w3/w3_z02_n500.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kZ02N500World = 3;
// The bottom console's power that lets the ship leave, and the one that
// nearly does.
constexpr int8_t kZ02N500FullPower = 7;
constexpr int8_t kNearlyFull = 6;
// The lever's pulled end, and its way back.
constexpr uint32_t kPulledVertex = 1;
constexpr float kLeverBackSpeed = 1.0f;
// The frame of the outbound trip at which the ship shakes loose.
constexpr uint32_t kDepartureShakeFrame = 28;

} // namespace

Ai* w3_z02_n500::Create() { return CreateLogic<w3_z02_n500>(); }

void w3_z02_n500::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_powerAtDock_variable", m_powerAtDock_variable,
                    ResPtr("global.state.rockship_puzzle.n230_power"));
    InitReadArray(init, "m_windowPanels", m_windowPanels, "");
    InitReadArray(init, "m_windowVideoZ02ToZ04", m_windowVideoZ02ToZ04, "");
    InitReadArray(init, "m_windowVideoZ04ToZ02", m_windowVideoZ04ToZ02, "");
    init.ReadMember("m_leverRail", m_leverRail, ResPtr("w3_z02_n500.r_manette_n500"));
    init.ReadMember("m_leverRailHotspot", m_leverRailHotspot, ResPtr("w3_z02_n500.h_manette_n500"));
    init.ReadMember("m_leverPanel", m_leverPanel, ResPtr("w3_z02_n500.p_manette"));
    init.ReadMember("m_leverVideo", m_leverVideo, ResPtr("w3_z02_n500.p_manette.states.p_manette_rail_f"));
    init.ReadMember("m_exitZone2Hotspot", m_exitZone2Hotspot, ResPtr("w3_z02_n500.h_to_w3_z02_n220"));
    init.ReadMember("m_exitZone4Hotspot", m_exitZone4Hotspot, ResPtr("w3_z02_n500.h_to_w3_z04_n100"));
    InitReadArray(init, "m_shakeParamsGo", m_shakeParamsGo, 1.0f);
    InitReadArray(init, "m_shakeParamsArrival", m_shakeParamsArrival, 1.0f);
    InitReadArray(init, "m_shakeParamsNoGo1", m_shakeParamsNoGo1, 1.0f);
    InitReadArray(init, "m_shakeParamsNoGo2", m_shakeParamsNoGo2, 1.0f);
    init.ReadMember("m_rockshipZoneVariable", m_rockshipZoneVariable,
                    ResPtr("global.state.rockship_puzzle.rockship_zone"));
    init.ReadMember("m_MinPitch", m_MinPitch, -40.0f);
    init.ReadMember("m_MaxPitch", m_MaxPitch, 70.0f);
    init.ReadMember("m_MinYaw", m_MinYaw, 137.0f);
    init.ReadMember("m_MaxYaw", m_MaxYaw, 277.0f);
    // The middle of the default yaw range: (137 + 277) / 2 = 207.
    init.ReadMember("m_initialYaw", m_initialYaw, 207.0f);
    init.ReadMember("m_initialPitch", m_initialPitch, -16.0f);
    init.ReadMember("m_soundFalseStart", m_soundFalseStart,
                    ResPtr("shared.sound.w3_z02_n500_Rockship_false_Start"));
    init.ReadMember("m_soundTrueStart", m_soundTrueStart, ResPtr("shared.sound.w3_z02_n500_Rockship_True_Start"));
    init.ReadMember("m_timeWaitZ02ToZ04", m_timeWaitZ02ToZ04, 2270u);
    init.ReadMember("m_timeWaitZ04ToZ02", m_timeWaitZ04ToZ02, 2270u);
    init.ReadMember("m_stelmosGeoToHide", m_stelmosGeoToHide, ResPtr("w3_z02_n500.st_elmostfire_lightning08"));
    init.ReadMember("m_elmo_fade_speed", m_elmo_fade_speed, 800u);
    init.ReadMember("m_elmo_fade_method", m_elmo_fade_method, 1u);
}

// Enables one exit and disables the other from m_zone, so m_zone has to be up to date before the
// call.
void w3_z02_n500::OpenExits()
{
    HotspotEnable(m_exitZone2Hotspot, m_zone == kZone2);
    HotspotEnable(m_exitZone4Hotspot, m_zone == kZone4);
}

void w3_z02_n500::OnActivate()
{
    m_leverPulled = false;
    m_goingToZone4 = false;
    // The ship is where the player boarded it.
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetLastNode(world, zone, node);
    // Coming from zone 2 or 4 of this world overrides the stored zone. From anywhere else the
    // variable keeps its value, and the read below takes it as it stands.
    if (world == kZ02N500World && zone == kZone2)
        VariableSetValue(m_rockshipZoneVariable, kZone2);
    else if (world == kZ02N500World && zone == kZone4)
        VariableSetValue(m_rockshipZoneVariable, kZone4);
    VariableGetValue(m_rockshipZoneVariable, m_zone);
    OpenExits();

    PanelSetState(m_leverPanel, m_leverVideo);
    m_railBinder.SetRail(m_leverRail);
    m_railBinder.AddVideo(m_leverVideo);
    ConnectCursorClick(*this, m_leverRailHotspot, &w3_z02_n500::OnLeverHotspotClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointAtVertex(m_leverRail), this, &w3_z02_n500::OnLeverAtVertex);
    Connect(CursorGetSignalMoveToFinished(m_leverRail), this, &w3_z02_n500::OnLeverBack);
    Connect(CursorGetSignalRailReleased(m_leverRail), this, &w3_z02_n500::OnLeverReleased);
    VariableGetValue(m_powerAtDock_variable, m_powerAtDock);

    Connect(VideoGetSignalLastFrame(m_windowVideoZ02ToZ04[0]), this, &w3_z02_n500::OnWindowVideoEnd);
    Connect(VideoGetSignalLastFrame(m_windowVideoZ04ToZ02[0]), this, &w3_z02_n500::OnWindowVideoEnd);
    Connect(VideoGetSignalFrameChange(m_windowVideoZ02ToZ04[0]), this, &w3_z02_n500::OnWindowFrame);
    // Connected once and switched off at once: OnTravelTimer enables it for the outbound trip, and
    // no frame counts before that.
    DisableConnection(VideoGetSignalFrameChange(m_windowVideoZ02ToZ04[0]), this, &w3_z02_n500::OnWindowFrame);
    Connect(m_travelTimer, this, &w3_z02_n500::OnTravelTimer);
    // At rest the windows show the video of the trip that can be taken next.
    for (uint32_t i = 0; i < kWindows; ++i)
        PanelSetState(m_windowPanels[i], m_zone == kZone2 ? m_windowVideoZ02ToZ04[i] : m_windowVideoZ04ToZ02[i]);

    // The limits have to be saved before they are changed, or Restore would bring back the cabin's
    // own range.
    m_cameraLimits.Save();
    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    CameraSetStartYaw(m_MinYaw);
    CameraSetEndYaw(m_MaxYaw);
    CameraSetYaw(m_initialYaw);
    CameraSetPitch(m_initialPitch);
    ZipEnableAllNodes(kZ02N500World, false);

    SequenceFader& fader = m_elmoFader.Make(m_elmo_fade_method);
    fader.AddGeometry(m_stelmosGeoToHide);
    fader.SetTo(0);
    fader.SetGeometryFadingSpeed(m_elmo_fade_speed);
}

void w3_z02_n500::OnDesactivate()
{
    // Only limits this cabin saved go back: a node left without having
    // been entered leaves the camera alone.
    m_cameraLimits.Restore();
    // In zone 4 the zip nodes of this world stay off, as OnActivate left them.
    if (m_zone == kZone2)
        ZipEnableAllNodes(kZ02N500World, true);
    m_travelTimer.Stop();
    m_elmoFader.Clear();
}

void w3_z02_n500::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_leverRail, true);
}

// Reaching the pulled end does not start a trip yet. It notes the pull, reads the power afresh for
// OnLeverBack, and takes the lever out of the player's hand for its way home.
void w3_z02_n500::OnLeverAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (vertex != kPulledVertex)
        return;
    m_leverPulled = true;
    VariableGetValue(m_powerAtDock_variable, m_powerAtDock);
    CursorRailRelease(m_leverRail);
    CursorRailMoveTo(m_leverRail, 0.0f, kLeverBackSpeed);
    HotspotEnable(m_leverRailHotspot, false);
}

// A lever let go halfway also goes home, but with m_leverPulled false, so OnLeverBack just makes
// it grabbable again.
void w3_z02_n500::OnLeverReleased(tavik::Resource*, float) { CursorRailMoveTo(m_leverRail, 0.0f, kLeverBackSpeed); }

// Taking the array by reference fixes its length, so a set with another number of values does not
// compile.
void w3_z02_n500::Shake(const float (&values)[kShakeValues])
{
    OrientationVibration(values[0], values[1], values[2], values[3], values[4], ORIENTATION_VIBRATION_DECREASING);
}

void w3_z02_n500::OnLeverBack(tavik::Resource*)
{
    if (!m_leverPulled) {
        HotspotEnable(m_leverRailHotspot, true);
        return;
    }
    m_leverPulled = false;
    if (m_zone == kZone2) {
        // The power has to be exactly 7 to leave: 6 shakes with the first no-go set, and anything
        // else, higher values included, with the second. A false start gives the lever back at
        // once.
        if (m_powerAtDock == kZ02N500FullPower) {
            HotspotEnable(m_exitZone2Hotspot, false);
            m_elmoFader.FadeTo(0);
            m_goingToZone4 = true;
            SoundPlayOver(m_soundTrueStart);
            // The tick is set anew on each trip because the two directions share one timer with
            // separate delays.
            m_travelTimer.SetTick(m_timeWaitZ02ToZ04);
            m_travelTimer.Reset();
            m_travelTimer.Start();
            return;
        }
        Shake(m_powerAtDock == kNearlyFull ? m_shakeParamsNoGo1 : m_shakeParamsNoGo2);
        HotspotEnable(m_leverRailHotspot, true);
        SoundPlayOver(m_soundFalseStart);
        return;
    }
    // The way back does not ask for power.
    HotspotEnable(m_exitZone4Hotspot, false);
    m_goingToZone4 = false;
    SoundPlay(m_soundTrueStart);
    m_travelTimer.SetTick(m_timeWaitZ04ToZ02);
    m_travelTimer.Reset();
    m_travelTimer.Start();
}

void w3_z02_n500::OnTravelTimer(Timer&)
{
    m_travelTimer.Stop();
    if (m_goingToZone4) {
        // The outbound shake waits for a frame of the video; the way back shakes as soon as the
        // timer runs out.
        EnableConnection(VideoGetSignalFrameChange(m_windowVideoZ02ToZ04[0]), this, &w3_z02_n500::OnWindowFrame);
        for (uint32_t i = 0; i < kWindows; ++i) {
            PanelSetState(m_windowPanels[i], m_windowVideoZ02ToZ04[i]);
            VideoPlay(m_windowVideoZ02ToZ04[i]);
        }
        return;
    }
    Shake(m_shakeParamsGo);
    for (uint32_t i = 0; i < kWindows; ++i) {
        PanelSetState(m_windowPanels[i], m_windowVideoZ04ToZ02[i]);
        VideoPlay(m_windowVideoZ04ToZ02[i]);
    }
}

void w3_z02_n500::OnWindowFrame(tavik::Resource*, uint32_t frame)
{
    // A frame number beyond 28 counts too, so a skipped frame does not lose the shake: if 29
    // follows 27, then 29 shakes.
    if (frame < kDepartureShakeFrame)
        return;
    Shake(m_shakeParamsGo);
    // Without this, the ship would shake again on each following frame.
    DisableConnection(VideoGetSignalFrameChange(m_windowVideoZ02ToZ04[0]), this, &w3_z02_n500::OnWindowFrame);
}

// Connected to the first window's video in each direction, so the zone swaps once per trip however
// many windows play.
void w3_z02_n500::OnWindowVideoEnd(tavik::Resource*)
{
    // The swap relies on m_zone still being the zone of departure.
    if (m_zone == kZone2) {
        m_zone = kZone4;
    } else {
        m_zone = kZone2;
        m_elmoFader.FadeTo(0);
    }
    Shake(m_shakeParamsArrival);
    OpenExits();
    VariableSetValue(m_rockshipZoneVariable, m_zone);
    HotspotEnable(m_leverRailHotspot, true);
}

Ai* w3_z02_n210::Create() { return CreateLogic<w3_z02_n210>(); }

void w3_z02_n210::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rockship_hotspot", m_rockship_hotspot, ResPtr("w3_z02_n210.h_to_w3_z04_n010"));
    init.ReadMember("m_rockship_level", m_rockship_level, ResPtr(""));
}

void w3_z02_n210::OnActivate()
{
    VariableGetValue(m_rockship_level, m_level);
    // The hotspot to the ship works at level 2 alone, and the level is read once per activation.
    HotspotEnable(m_rockship_hotspot, m_level == 2);
}

} // namespace ai
