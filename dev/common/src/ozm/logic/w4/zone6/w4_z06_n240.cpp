/*
 * Runs a crank on a rail that opens the way through a trapdoor. Dragging the handle steps through
 * the crank's video; letting go early plays it back, and passing the turn-through point makes the
 * node finish the turn itself. The end of that turn starts a look-at towards the trapdoor, and the
 * end of the look-at makes the transition and starts the fly-by.
 */
#include <ozm_ai_w4/w4_z06_n240.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr const char* kTrapdoorLookAt = "lookat_trappe";
constexpr float kTrapdoorYaw = 63.8f;
constexpr float kTrapdoorPitch = 83.7f;
constexpr float kZ06N240LookAtSpeed = 1.0f;
// The fly-by through the trapdoor lands on node 150 of the zone.
constexpr uint32_t kZ06N240World = 4;
constexpr uint32_t kZ06N240Zone = 6;
constexpr uint32_t kZ06N240Node = 150;
constexpr float kZ06N240TransitionSpeed = 0.5f;

} // namespace

Ai* w4_z06_n240::Create() { return CreateLogic<w4_z06_n240>(); }

void w4_z06_n240::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_manivelle_panel", m_manivelle_panel, ResPtr(""));
    init.ReadMember("m_manivelle_panel_video", m_manivelle_panel_video, ResPtr(""));
    init.ReadMember("m_trappe_panel", m_trappe_panel, ResPtr(""));
    init.ReadMember("m_trappe_panel_state", m_trappe_panel_state, ResPtr(""));
    init.ReadMember("m_h_poignee", m_h_poignee, ResPtr(""));
    init.ReadMember("m_r_poignee", m_r_poignee, ResPtr(""));
    init.ReadMember("m_railGrabState", m_railGrabState, 5u);
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
}

void w4_z06_n240::OnActivate()
{
    m_transition.Clear();
    // The limits are saved first and then widened, so that the pitch of 90 set below lies within
    // them; OnDesactivate brings the saved ones back.
    m_savedLimits.Save();
    CameraSetMinPitch(-90.0f);
    CameraSetMaxPitch(90.0f);
    CameraSetPitch(90.0f);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z06_n240::OnEndOfLookAt);
    ConnectHotspot(*this, m_h_poignee, &w4_z06_n240::OnRailCursorClick, m_railContextualState);
    Connect(CursorGetSignalRailControlPointChanged(m_r_poignee), this, &w4_z06_n240::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_r_poignee), this, &w4_z06_n240::OnRailRelease);
    // Both handlers listen to the same last-frame signal, so they start disabled; each playback
    // enables the one that should answer it, and that handler disables itself when it runs.
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_manivelle_panel_video), this, &w4_z06_n240::OnCrankVideoBack);
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_manivelle_panel_video), this, &w4_z06_n240::OnCrankVideoEnd);
    CursorRailSetRange(m_r_poignee, 0.0f, kRailReach);
    PanelSetState(m_manivelle_panel, m_manivelle_panel_video);
    PanelSetState(m_trappe_panel, m_trappe_panel_state);
    GeometrySetVisibility(m_trappe_panel, false);
}

void w4_z06_n240::OnDesactivate()
{
    m_savedLimits.Restore();
    // The held transition is cleared on leaving as well as on activation, so none is carried from
    // one visit to the next.
    m_transition.Clear();
}

void w4_z06_n240::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_r_poignee, m_railGrabState);
}

void w4_z06_n240::OnRailMove(tavik::Resource*, float position)
{
    const uint32_t frame = VideoPositionToFrameNumber(kFirstFollowFrame, kLastFollowFrame, position);
    // Below the turn-through point the video only shows the frame that matches the handle, so the
    // player can still move the crank both ways.
    if (position < kTurnThroughFrom) {
        VideoGoto(m_manivelle_panel_video, frame);
        return;
    }
    // The crank turns through: the node lets go of the handle for the
    // player and plays the rest of the turn.
    DisableConnection(CursorGetSignalRailReleased(m_r_poignee), this, &w4_z06_n240::OnRailRelease);
    // The release handler is off by now, so letting go here cannot start the reverse playback
    // against the forward one.
    CursorRailRelease(m_r_poignee);
    // The video goes on from the frame that matches the handle's position, so the picture does not
    // jump when the node takes over.
    VideoPlay(m_manivelle_panel_video, frame, RailLeverFrame(m_manivelle_panel_video, 1.0f));
    EnableConnection(VideoGetSignalLastFrame(m_manivelle_panel_video), this, &w4_z06_n240::OnCrankVideoEnd);
}

// The crank turns back from the frame it shows; the frame is read whole, as
// videos may run past frame 255.
void w4_z06_n240::OnRailRelease(tavik::Resource*, float)
{
    const uint32_t current = VideoGetCurrentFrame(m_manivelle_panel_video);
    if (current == RailLeverFrame(m_manivelle_panel_video, 1.0f)) {
        OnCrankVideoBack(nullptr);
        return;
    }
    // Enabled for this playback only; the handler sets the handle back to 0 once the video has run
    // back to frame 1.
    EnableConnection(VideoGetSignalLastFrame(m_manivelle_panel_video), this, &w4_z06_n240::OnCrankVideoBack);
    VideoPlayReverse(m_manivelle_panel_video, current, 1);
}

void w4_z06_n240::OnCrankVideoBack(tavik::Resource*)
{
    CursorRailSetControlPointPosition(m_r_poignee, 0.0f);
    DisableConnection(VideoGetSignalLastFrame(m_manivelle_panel_video), this, &w4_z06_n240::OnCrankVideoBack);
}

// Reached only after OnRailMove has taken over the turn, so a crank let go early does not move the
// camera to the trapdoor.
void w4_z06_n240::OnCrankVideoEnd(tavik::Resource*)
{
    CursorRailSetControlPointPosition(m_r_poignee, 0.0f);
    DisableConnection(VideoGetSignalLastFrame(m_manivelle_panel_video), this, &w4_z06_n240::OnCrankVideoEnd);
    m_lookAts.Start(kTrapdoorLookAt, kTrapdoorYaw, kTrapdoorPitch, kZ06N240LookAtSpeed);
}

// A second end of the look-at replaces the held transition: the earlier one
// gives its panel and connections back before the new one is made.
void w4_z06_n240::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (!m_lookAts.TakeEnd(name))
        return;
    m_transition
        .Make(m_trappe_panel, m_trappe_panel_state, ResPtr("global.transition_interpolator"),
              ResPtr("global.transition_end_interpolator"), kZ06N240World, kZ06N240Zone, kZ06N240Node,
              kZ06N240TransitionSpeed, true)
        .StartFlyBy();
}

} // namespace ai
