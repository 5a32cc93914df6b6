/*
 * Lets the player drag a linking book open along a rail and then click through it to another
 * world. The drag steps the book video up to a key frame; reaching the last vertex plays the rest
 * by itself, and the end of that run starts a looping fly-by panel and opens the link hotspot. A
 * release before that point runs the cover back to frame 1. Clicking the link shows a full-screen
 * panel and starts a transition, which the node holds until it is next activated or deactivated.
 */
#include <ozm_ai_w3/w3_z01_n271.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr float kFlyBySpeed = 0.5f;

} // namespace

Ai* w3_z01_n271::Create() { return CreateLogic<w3_z01_n271>(); }

void w3_z01_n271::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rail_book", m_rail_book, ResPtr(""));
    init.ReadMember("m_hotspotRailBook", m_hotspotRailBook, ResPtr(""));
    init.ReadMember("m_linking_book_panel", m_linking_book_panel, ResPtr(""));
    init.ReadMember("m_flyby_panel", m_flyby_panel, ResPtr(""));
    init.ReadMember("m_flyby_fullscreen_panel", m_flyby_fullscreen_panel, ResPtr(""));
    init.ReadMember("m_linking_book_panel_state", m_linking_book_panel_state, ResPtr(""));
    init.ReadMember("m_flyby_panel_state", m_flyby_panel_state, ResPtr(""));
    init.ReadMember("m_flyby_fullscreen_panel_state", m_flyby_fullscreen_panel_state, ResPtr(""));
    init.ReadMember("m_linking_book_panel_state_kf", m_linking_book_panel_state_kf, ResPtr(""));
    init.ReadMember("m_h_to_w1_z06_n010", m_h_to_w1_z06_n010, ResPtr(""));
}

void w3_z01_n271::OnActivate()
{
    m_book_kf_frame = 0;
    VariableGetValue(m_linking_book_panel_state_kf, m_book_kf_frame);
    m_transition.Clear();
    m_bookOpen = false;
    ConnectHotspot(*this, m_hotspotRailBook, &w3_z01_n271::OnBookHotspotClick, w3::kCursorLever);
    ConnectHotspot(*this, m_h_to_w1_z06_n010, &w3_z01_n271::OnLinkClick, kLinkCursorState);
    Connect(CursorGetSignalRailReleased(m_rail_book), this, &w3_z01_n271::OnBookReleased);
    Connect(CursorGetSignalRailControlPointChanged(m_rail_book), this, &w3_z01_n271::OnBookMoved);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail_book), this, &w3_z01_n271::OnBookAtVertex);
    Connect(VideoGetSignalLastFrame(m_linking_book_panel_state), this, &w3_z01_n271::OnBookVideoEnd);
    PanelSetState(m_linking_book_panel, m_linking_book_panel_state);
    // The link stays shut until the book has finished opening; OnBookVideoEnd switches it on.
    HotspotEnable(m_h_to_w1_z06_n010, false);
    PanelSetState(m_flyby_fullscreen_panel, m_flyby_fullscreen_panel_state);
    // The full-screen panel gets its state now but stays hidden until OnLinkClick shows it.
    GeometrySetVisibility(m_flyby_fullscreen_panel, false);
}

void w3_z01_n271::OnDesactivate() { m_transition.Clear(); }

void w3_z01_n271::OnBookHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_rail_book, true);
}

void w3_z01_n271::OnBookMoved(tavik::Resource*, float position)
{
    // A key frame read as 0 (none given) keeps the cover at frame 1.
    VideoGoto(m_linking_book_panel_state, RailPositionToFrame(1, m_book_kf_frame, position));
}

void w3_z01_n271::OnBookAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_rail_book, vertex))
        return;
    // Set before the rail is released, because OnBookReleased reads it: with the flag still false,
    // the release would send the cover back to frame 1.
    m_bookOpen = true;
    CursorRailRelease(m_rail_book);
    // An open book can no longer be grabbed, so a new drag cannot disturb the run to the last
    // frame.
    GeometryEnable(m_hotspotRailBook, false);
    VideoPlay(m_linking_book_panel_state, m_linking_book_panel_state_kf, VideoGetLastFrame(m_linking_book_panel_state));
}

void w3_z01_n271::OnBookReleased(tavik::Resource*, float)
{
    // The cursor goes back to the lever shape after either kind of release, while the cover is
    // sent back only if the book did not open.
    ChangeCursorState(w3::kCursorLever);
    if (!m_bookOpen)
        VideoPlayReverse(m_linking_book_panel_state, VideoGetCurrentFrame(m_linking_book_panel_state), 1);
}

void w3_z01_n271::OnBookVideoEnd(tavik::Resource*)
{
    // One signal serves both runs of the book video, and the frame tells them apart: 1 means a
    // reverse run, after which the control point returns to the start for another try. Any other
    // frame means the opening run is done.
    if (VideoGetCurrentFrame(m_linking_book_panel_state) == 1) {
        // The cover fell shut.
        CursorRailSetControlPointPositionOnVertex(m_rail_book, 0);
        return;
    }
    PanelSetState(m_flyby_panel, m_flyby_panel_state);
    // This loop runs on the fly-by panel's own state, not on the book video whose end signal is
    // connected here.
    VideoSetLooping(m_flyby_panel_state, true);
    VideoPlay(m_flyby_panel_state);
    HotspotEnable(m_h_to_w1_z06_n010, true);
}

// The click is left to later handlers as well.
void w3_z01_n271::OnLinkClick(tavik::Resource*, bool&, bool&)
{
    GeometrySetVisibility(m_flyby_fullscreen_panel, true);
    // The transition always fades its panel in through its first
    // interpolator: that one is the transition interpolator, and the
    // optional second one is left out.
    Transition& flight = m_transition.Make(m_flyby_fullscreen_panel, m_flyby_fullscreen_panel_state,
                                           ResPtr("global.transition_interpolator"), ResPtr(), kDestWorld, kDestZone,
                                           kDestNode, kFlyBySpeed, true);
    // Turned to the camera's present pitch and yaw, so the flight starts in the direction the
    // player is looking.
    PanelSetOrientation(m_flyby_fullscreen_panel, CameraGetPitch(), CameraGetYaw());
    VariableSetValue(ResPtr(kPersonalityVariable), true);
    // Started last, once the panel is visible and turned and the variable is set.
    flight.StartFlyBy();
}

} // namespace ai
