// The node logic of world 2, zone 2: the podium, foghorn and mailboxes of
// nodes 010 and 020, the linking book home of node 012 and the parasail of
// node 190.
#include <ozm_ai_w2/w2_z02.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Turns clicks and rail drags at four nodes into video frames, passage hotspots and stored
// variables. A class first reads its resources in OnLoadInitStruct; OnActivate then reads the
// values kept in variables and connects the signals that drive everything else. A click on a
// handle grabs a rail, the rail's position picks the frame of a video, and the release plays the
// rest of the movement. The last-frame signal of that video ends the movement by setting the rail
// and hotspots to match. The mailbox nodes write their state back on deactivation and on pause,
// while the book and the parasail hand their travel to a transition kept in m_transition.
constexpr uint32_t kZone02ClickLevel = 5;
constexpr uint32_t kZone02FrameLevel = 5;
// Shared by the book's fly-by and the parasail ride, so a change here alters both transitions.
constexpr const char* kTransitionInterpolator = "global.transition_interpolator";
// Set to true when the player clicks the page of the open book in node 012; the logic here writes
// it but does not read it.
constexpr const char* kPersonalityFlag =
    "global.state.personality_test.player_personalityLB_w2_z02_n012_Welkmoor";
// The nodes from which the player comes back to a podium left raised: the
// book's side of the zone, and the far end of the book's link.
constexpr const char* kPodiumKeptFrom[] = {"w2_z02_n011", "w2_z02_n012", "w2_z02_n013", "w3_z01_n271"};

// The rail's control point on its last vertex; a rail without vertices has
// none to go to.
void RailToLastVertex(const ResPtr& rail)
{
    // The count is unsigned, so without the test an empty rail would turn count - 1 into
    // 4294967295. A rail of 3 vertices goes to vertex 2.
    const uint32_t count = CursorRailGetNumberOfVertices(rail);
    if (count > 0)
        CursorRailSetControlPointPositionOnVertex(rail, count - 1);
}

// A mailbox let go: past the middle it swings on to its last frame, short
// of it (up to `backBound`) back to frame 1, each with its hotspot off until
// it rests; released at an end, or where the video already rests, it
// settles at once. True when it settles at once.
bool ReleaseMailbox(const ResPtr& video, ResPtr& hotspot, float position, bool middleGoesBack)
{
    // Both frames are read before anything is played, because the choice depends on where the drag
    // left the video. With position 0.7 at frame 8 of 12, frames 8 to 12 play and the result is
    // false; with position 0.2 at frame 4, frames 4 to 1 play backwards.
    const uint32_t current = VideoGetCurrentFrame(video);
    const uint32_t last = VideoGetLastFrame(video);
    if (position > 0.5f && position < 1.0f && current != last) {
        VideoPlay(video, current, last);
        // The caller's last-frame handler turns the hotspot on again. A caller must therefore have
        // that handler connected, or the mailbox could not be grabbed after its first swing.
        GeometryEnable(hotspot, false);
        return false;
    }
    // The flag decides only the exact middle: with it set, a release at 0.5 swings back like one
    // at 0.4.
    const bool back = middleGoesBack ? position <= 0.5f : position < 0.5f;
    if (position > 0.0f && back && current != 1) {
        VideoPlayReverse(video, current, 1);
        GeometryEnable(hotspot, false);
        return false;
    }
    // No video was started, so no last-frame signal will follow; the caller has to run its own
    // last-frame handler.
    return true;
}

} // namespace

// --- Node 010: foghorn, mailbox and podium -------------------------------------------

Ai* w2_z02_n010::Create() { return CreateLogic<w2_z02_n010>(); }

// The strings are the keys under which the node's data is looked up, so renaming a member must
// leave its string as it is. The last argument is the default for that member.
void w2_z02_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_foghorn_panel", m_foghorn_panel, ResPtr(""));
    init.ReadMember("m_linkingbook_panel", m_linkingbook_panel, ResPtr(""));
    init.ReadMember("m_mailbox_panel", m_mailbox_panel, ResPtr(""));
    init.ReadMember("m_foghorn_panel_video", m_foghorn_panel_video, ResPtr(""));
    init.ReadMember("m_linkingbook_panel_video", m_linkingbook_panel_video, ResPtr(""));
    init.ReadMember("m_linkingbook_panel_texture", m_linkingbook_panel_texture, ResPtr(""));
    init.ReadMember("m_mailbox_panel_video", m_mailbox_panel_video, ResPtr(""));
    init.ReadMember("m_mailbox_last_frame", m_mailbox_last_frame, ResPtr(""));
    init.ReadMember("m_fogHornHotspot", m_fogHornHotspot, ResPtr(""));
    init.ReadMember("m_fogHornRail", m_fogHornRail, ResPtr(""));
    init.ReadMember("m_mailboxHotspot", m_mailboxHotspot, ResPtr(""));
    init.ReadMember("m_mailboxRail", m_mailboxRail, ResPtr(""));
    init.ReadMember("m_h_to_w2_z02_n011", m_h_to_w2_z02_n011, ResPtr(""));
    init.ReadMember("m_h_to_w2_z02_n012", m_h_to_w2_z02_n012, ResPtr(""));
    init.ReadMember("m_podiumup_variable", m_podiumup_variable, ResPtr(""));
    init.ReadMember("m_mailBox_open_variable", m_mailBox_open_variable, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
}

// Reads the stored state before the first-frame callback is armed, since OnFirstFrame sets the
// mailbox and podium from m_mailboxOpen, m_podiumUp and m_lastNode.
void w2_z02_n010::OnActivate()
{
    VariableGetValue(m_podiumup_variable, m_podiumUp);
    // The variable holds whether the video rests at frame 1, which here is
    // the shut mailbox.
    bool atFirstFrame = false;
    VariableGetValue(m_mailBox_open_variable, atFirstFrame);
    // Stored inverted: a stored false gives m_mailboxOpen true. WriteState inverts it again, so
    // the two lines must change together.
    m_mailboxOpen = !atFirstFrame;
    VariableGetValue(m_last_node_variable, m_lastNode);

    ConnectCursorClick(*this, m_fogHornHotspot, &w2_z02_n010::OnFogHornHotspotClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_fogHornRail), this, &w2_z02_n010::OnFogHornRailChanged);
    Connect(CursorGetSignalRailReleased(m_fogHornRail), this, &w2_z02_n010::OnFogHornRailReleased);
    Connect(VideoGetSignalLastFrame(m_foghorn_panel_video), this, &w2_z02_n010::OnFogHornVideoLastFrame);
    ConnectCursorClick(*this, m_mailboxHotspot, &w2_z02_n010::OnMailboxHotspotClick, w2::kContextualHandle);
    Connect(GeometryGetSignalCursorClick(m_mailboxHotspot), this, &w2_z02_n010::OnMailboxHotspotClick,
            kZone02ClickLevel);
    Connect(CursorGetSignalRailControlPointChanged(m_mailboxRail), this, &w2_z02_n010::OnMailboxRailChanged);
    Connect(CursorGetSignalRailReleased(m_mailboxRail), this, &w2_z02_n010::OnMailboxRailReleased);
    Connect(VideoGetSignalLastFrame(m_mailbox_panel_video), this, &w2_z02_n010::OnMailboxVideoLastFrame);
    ConnectCursorClick(*this, m_linkingbook_panel, &w2_z02_n010::OnLinkingBookPanelClick, w2::kContextualMotion);
    Connect(VideoGetSignalLastFrame(m_linkingbook_panel_video), this, &w2_z02_n010::OnLinkingBookVideoLastFrame);
    // The mailbox and podium are set up from the first-frame callback instead of here; the foghorn
    // needs no stored state and gets its panel below.
    m_firstFrame.Arm<&w2_z02_n010::OnFirstFrame>(*this, kZone02FrameLevel);

    PanelSetState(m_foghorn_panel, m_foghorn_panel_video);
    CursorRailSetDirection(m_fogHornRail, -1, 0);
    CursorRailSetSensitivity(m_fogHornRail, -1, 0.1f);
}

void w2_z02_n010::OnFirstFrame()
{
    UpdateMailbox();
    UpdateLinkingBookPanel();
}

// The passage to node 011 is optional in the node's data.
void w2_z02_n010::EnablePassage(bool enable)
{
    if (m_h_to_w2_z02_n011.Exist())
        HotspotEnable(m_h_to_w2_z02_n011, enable);
}

void w2_z02_n010::UpdateMailbox()
{
    // The video must be on the panel in both cases, as a later drag of the rail moves this same
    // video.
    PanelSetState(m_mailbox_panel, m_mailbox_panel_video);
    if (m_mailboxOpen) {
        // The open position is given by a resource, not a number. Video, passage and rail are set
        // together: a rail left at its start would make the next drag begin at the wrong end of
        // the movement.
        VideoGoto(m_mailbox_panel_video, m_mailbox_last_frame);
        EnablePassage(true);
        RailToLastVertex(m_mailboxRail);
    } else {
        EnablePassage(false);
    }
}

// Decides whether a raised podium stays raised. With m_podiumUp true and m_lastNode "w2_z02_n012"
// it stays up, with the way to node 012 open; coming from a node outside kPodiumKeptFrom it is
// down again and has to be clicked.
void w2_z02_n010::UpdateLinkingBookPanel()
{
    PanelSetState(m_linkingbook_panel, m_linkingbook_panel_texture);
    bool keptUp = false;
    if (m_podiumUp)
        for (const char* node : kPodiumKeptFrom)
            keptUp = keptUp || m_lastNode == node;
    if (keptUp) {
        PanelSetState(m_linkingbook_panel, m_linkingbook_panel_texture);
        // A podium already up has nothing left to click, so its panel stops taking clicks and the
        // hotspot to node 012 takes over.
        GeometryEnable(m_linkingbook_panel, false);
        HotspotEnable(m_h_to_w2_z02_n012, true);
    } else {
        PanelSetState(m_linkingbook_panel, m_linkingbook_panel_video);
        // Cleared here so that the next click raises the podium again, and so that WriteState
        // stores it as down.
        m_podiumUp = false;
        HotspotEnable(m_h_to_w2_z02_n012, false);
    }
    GeometrySetCollisionPrecision(m_linkingbook_panel, CollisionPrecision::COLLISION_PRECISION_TEXEL);
}

// Raises the podium once per visit: the flag is set before the video starts and the panel is
// switched off at the end, so a second click cannot restart the movement. The way to node 012
// stays shut until the video's last frame.
void w2_z02_n010::OnLinkingBookPanelClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    if (!m_podiumUp) {
        m_podiumUp = true;
        VideoPlay(m_linkingbook_panel_video);
        PlayHandAction(w2::kActionPanel);
    }
    GeometryEnable(m_linkingbook_panel, false);
}

// Opens the way to the book only once the podium has finished rising, not at the click.
void w2_z02_n010::OnLinkingBookVideoLastFrame(tavik::Resource*) { HotspotEnable(m_h_to_w2_z02_n012, true); }

void w2_z02_n010::OnFogHornHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_fogHornRail, true);
    // Starts the drag from the rest frame; from here OnFogHornRailChanged moves the video with the
    // rail.
    VideoGoto(m_foghorn_panel_video, 1);
}

void w2_z02_n010::OnFogHornRailChanged(tavik::Resource*, float position)
{
    RailLeverFollow(m_foghorn_panel_video, position);
}

// Lets the foghorn spring back from wherever it was pulled: released at frame 9, it plays 9 to 1.
// The hotspot stays off meanwhile, so that the rail is not grabbed while the video is moving by
// itself. At frame 1 there is nothing to play back and the hotspot stays on.
void w2_z02_n010::OnFogHornRailReleased(tavik::Resource*, float)
{
    const uint32_t current = VideoGetCurrentFrame(m_foghorn_panel_video);
    if (current != 1) {
        VideoPlayReverse(m_foghorn_panel_video, current, 1);
        GeometryEnable(m_fogHornHotspot, false);
    }
    ChangeCursorState(w2::kCursorReleased);
}

// Ends the spring back: the handle can be grabbed again, and the rail returns to vertex 0 to agree
// with frame 1.
void w2_z02_n010::OnFogHornVideoLastFrame(tavik::Resource*)
{
    GeometryEnable(m_fogHornHotspot, true);
    CursorRailSetControlPointPositionOnVertex(m_fogHornRail, 0);
}

void w2_z02_n010::OnMailboxHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_mailboxRail, true);
    // Shut for as long as the mailbox is held or swinging; OnMailboxVideoLastFrame opens it again
    // if the mailbox comes to rest open.
    EnablePassage(false);
}

void w2_z02_n010::OnMailboxRailChanged(tavik::Resource*, float position)
{
    RailLeverFollow(m_mailbox_panel_video, position);
}

void w2_z02_n010::OnMailboxRailReleased(tavik::Resource*, float position)
{
    // True means that no video plays, so the handler is called by hand; it ignores its argument,
    // which makes nullptr fine here.
    if (ReleaseMailbox(m_mailbox_panel_video, m_mailboxHotspot, position, true))
        OnMailboxVideoLastFrame(nullptr);
}

// The single place where a moved mailbox settles, reached by the video's signal or directly from
// the release. The frame alone decides: frame 1 is shut, any other frame counts as open. The rail
// is put at the matching end, so the next drag starts where the picture is.
void w2_z02_n010::OnMailboxVideoLastFrame(tavik::Resource*)
{
    if (VideoGetCurrentFrame(m_mailbox_panel_video) == 1) {
        m_mailboxOpen = false;
        CursorRailSetControlPointPositionOnVertex(m_mailboxRail, 0);
    } else {
        m_mailboxOpen = true;
        EnablePassage(true);
        RailToLastVertex(m_mailboxRail);
    }
    // Undoes the switch-off in ReleaseMailbox; after a release that settled at once the hotspot
    // was still on and this changes nothing.
    GeometryEnable(m_mailboxHotspot, true);
}

void w2_z02_n010::WriteState()
{
    VariableSetValue(m_podiumup_variable, m_podiumUp);
    VariableSetValue(m_mailBox_open_variable, !m_mailboxOpen);
}

void w2_z02_n010::OnDesactivate() { WriteState(); }

// The variables are written before the save point is taken, since otherwise it would hold the
// podium and mailbox as they were at the last write.
void w2_z02_n010::ResPause()
{
    Ai::ResPause();
    WriteState();
    TakeSavePoint();
}

// --- Node 012: the linking book ------------------------------------------------------

Ai* w2_z02_n012::Create() { return CreateLogic<w2_z02_n012>(); }

// m_linking_book_panel_state_kf is kept as a resource because it is used in two ways: its value is
// read into m_bookKeyFrame for the rail, and the resource itself is the start frame when the
// opening plays.
void w2_z02_n012::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rail_book", m_rail_book, ResPtr(""));
    init.ReadMember("m_hotspotRailBook", m_hotspotRailBook, ResPtr(""));
    init.ReadMember("m_linking_book_panel", m_linking_book_panel, ResPtr(""));
    init.ReadMember("m_flyby_panel", m_flyby_panel, ResPtr(""));
    init.ReadMember("m_flyby_fullscreen_panel", m_flyby_fullscreen_panel, ResPtr(""));
    init.ReadMember("m_linking_book_panel_state", m_linking_book_panel_state, ResPtr(""));
    InitStructReadArray(init, "m_flyby_panel_state", m_flyby_panel_state, "");
    init.ReadMember("m_flyby_fullscreen_panel_state", m_flyby_fullscreen_panel_state, ResPtr(""));
    init.ReadMember("m_linking_book_panel_state_kf", m_linking_book_panel_state_kf, ResPtr(""));
    init.ReadMember("m_h_to_w4_z01_n010", m_h_to_w4_z01_n010, ResPtr(""));
}

// Sets the book up shut on every visit: m_bookOpen is false and the hotspot on the page is off
// until the intro video has ended.
void w2_z02_n012::OnActivate()
{
    m_bookKeyFrame = 0;
    VariableGetValue(m_linking_book_panel_state_kf, m_bookKeyFrame);
    m_transition.Clear();
    m_bookOpen = false;

    ConnectCursorClick(*this, m_hotspotRailBook, &w2_z02_n012::OnRailBookClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailReleased(m_rail_book), this, &w2_z02_n012::OnBookRailReleased);
    Connect(CursorGetSignalRailControlPointChanged(m_rail_book), this, &w2_z02_n012::OnBookRailChanged);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail_book), this, &w2_z02_n012::OnBookRailAtVertex);
    Connect(VideoGetSignalLastFrame(m_linking_book_panel_state), this, &w2_z02_n012::OnBookVideoLastFrame);
    Connect(GeometryGetSignalCursorClick(m_h_to_w4_z01_n010), this, &w2_z02_n012::OnFlyByHotspotClick,
            kZone02ClickLevel);
    // Only the first fly-by video is watched, because the second one loops and nothing waits for
    // its end.
    Connect(VideoGetSignalLastFrame(m_flyby_panel_state[0]), this, &w2_z02_n012::OnFlyByIntroLastFrame);

    PanelSetState(m_linking_book_panel, m_linking_book_panel_state);
    HotspotEnable(m_h_to_w4_z01_n010, false);
    PanelSetState(m_flyby_fullscreen_panel, m_flyby_fullscreen_panel_state);
    // The full-screen panel has its state ready but stays hidden, so that it does not cover the
    // node before OnFlyByHotspotClick passes it to the transition.
    GeometrySetVisibility(m_flyby_fullscreen_panel, false);
}

void w2_z02_n012::OnRailBookClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_rail_book, true);
}

void w2_z02_n012::OnBookRailChanged(tavik::Resource*, float position)
{
    // A key frame of 0 (a missing one) shows frame 1 along the whole rail.
    VideoGoto(m_linking_book_panel_state, RailPositionToFrame(1, m_bookKeyFrame, position));
}

// A book let go before it opened falls shut from its current frame, for example 5 back to 1. One
// that has opened is left alone, or this would play over the opening video.
void w2_z02_n012::OnBookRailReleased(tavik::Resource*, float)
{
    ChangeCursorState(w2::kCursorReleased);
    if (!m_bookOpen)
        VideoPlayReverse(m_linking_book_panel_state, VideoGetCurrentFrame(m_linking_book_panel_state), 1);
}

// Opens the book when the rail reaches its last vertex; the other vertices pass without effect.
// The drag ends here, and the video takes over from the key frame at which the rail stops, so the
// picture runs on without a jump.
void w2_z02_n012::OnBookRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // A book still falling shut from an earlier release does not open.
    if (!RailLeverAtLastVertex(m_rail_book, vertex) || VideoIsPlaying(m_linking_book_panel_state))
        return;
    // Set before the rail is released, so that a release signal caused by the next line finds the
    // book open and does not play it shut.
    m_bookOpen = true;
    CursorRailRelease(m_rail_book);
    // Nothing in this class turns it on again, so an opened book cannot be dragged for the rest of
    // the visit.
    GeometryEnable(m_hotspotRailBook, false);
    VideoPlay(m_linking_book_panel_state, m_linking_book_panel_state_kf, VideoGetLastFrame(m_linking_book_panel_state));
    PanelSetState(m_flyby_panel, m_flyby_panel_state[0]);
    VideoPlay(m_flyby_panel_state[0]);
}

// Runs at the end of both the fall and the opening. Only the fall ends at frame 1, and only then
// does the rail go back to its start; an opened book keeps its rail where it is.
void w2_z02_n012::OnBookVideoLastFrame(tavik::Resource*)
{
    if (VideoGetCurrentFrame(m_linking_book_panel_state) == 1)
        CursorRailSetControlPointPositionOnVertex(m_rail_book, 0);
}

// Swaps the intro for the looping video and only now lets the page be clicked, so the fly-by
// cannot begin during the intro.
void w2_z02_n012::OnFlyByIntroLastFrame(tavik::Resource*)
{
    PanelSetState(m_flyby_panel, m_flyby_panel_state[1]);
    VideoSetLooping(m_flyby_panel_state[1], true);
    VideoPlay(m_flyby_panel_state[1]);
    HotspotEnable(m_h_to_w4_z01_n010, true);
}

// The click goes on to other handlers: the page does not take it.
void w2_z02_n012::OnFlyByHotspotClick(tavik::Resource*, bool&, bool&)
{
    // m_transition keeps the object and the reference is used only within this call; Clear on
    // activation and deactivation drops it.
    Transition& transition = m_transition.Make(m_flyby_fullscreen_panel, m_flyby_fullscreen_panel_state,
                                               ResPtr(kTransitionInterpolator), ResPtr(""), 1, 6, 10, 0.5f, true);
    // Turns the panel to the camera's pitch and yaw at the moment of the click, so it must come
    // before StartFlyBy.
    PanelSetOrientation(m_flyby_fullscreen_panel, CameraGetPitch(), CameraGetYaw());
    VariableSetValue(ResPtr(kPersonalityFlag), true);
    transition.StartFlyBy();
}

void w2_z02_n012::OnDesactivate() { m_transition.Clear(); }

// --- Node 020: the second mailbox -----------------------------------------------------

Ai* w2_z02_n020::Create() { return CreateLogic<w2_z02_n020>(); }

void w2_z02_n020::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_mailbox_panel", m_mailbox_panel, ResPtr(""));
    init.ReadMember("m_mailbox_panel_video", m_mailbox_panel_video, ResPtr(""));
    init.ReadMember("m_mailbox_last_frame", m_mailbox_last_frame, ResPtr(""));
    init.ReadMember("m_mailboxHotspot", m_mailboxHotspot, ResPtr(""));
    init.ReadMember("m_mailboxRail", m_mailboxRail, ResPtr(""));
    init.ReadMember("m_h_to_w2_z02_n021", m_h_to_w2_z02_n021, ResPtr(""));
    init.ReadMember("m_mailBox_open_variable", m_mailBox_open_variable, ResPtr(""));
}

// The flag is read as stored, without the inversion of node 010, and WriteState writes it the same
// way.
void w2_z02_n020::OnActivate()
{
    VariableGetValue(m_mailBox_open_variable, m_mailboxOpen);
    ConnectCursorClick(*this, m_mailboxHotspot, &w2_z02_n020::OnMailboxHotspotClick, w2::kContextualHandle);
    Connect(GeometryGetSignalCursorClick(m_mailboxHotspot), this, &w2_z02_n020::OnMailboxHotspotClick,
            kZone02ClickLevel);
    Connect(CursorGetSignalRailControlPointChanged(m_mailboxRail), this, &w2_z02_n020::OnMailboxRailChanged);
    Connect(CursorGetSignalRailReleased(m_mailboxRail), this, &w2_z02_n020::OnMailboxRailReleased);
    Connect(VideoGetSignalLastFrame(m_mailbox_panel_video), this, &w2_z02_n020::OnMailboxVideoLastFrame);
    m_firstFrame.Arm<&w2_z02_n020::OnFirstFrame>(*this, kZone02FrameLevel);
}

void w2_z02_n020::OnFirstFrame() { UpdateMailbox(); }

// The video runs the other way from node 010: here frame 1 is the open mailbox and the last frame
// the shut one. So it is the shut state that needs the video and rail moved to their far end,
// while the open state only opens the passage.
void w2_z02_n020::UpdateMailbox()
{
    PanelSetState(m_mailbox_panel, m_mailbox_panel_video);
    if (m_mailboxOpen) {
        HotspotEnable(m_h_to_w2_z02_n021, true);
    } else {
        VideoGoto(m_mailbox_panel_video, m_mailbox_last_frame);
        HotspotEnable(m_h_to_w2_z02_n021, false);
        RailToLastVertex(m_mailboxRail);
    }
}

void w2_z02_n020::OnMailboxHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_mailboxRail, true);
    // Shut while the mailbox is held; only a rest at frame 1 opens it again.
    HotspotEnable(m_h_to_w2_z02_n021, false);
}

void w2_z02_n020::OnMailboxRailChanged(tavik::Resource*, float position)
{
    RailLeverFollow(m_mailbox_panel_video, position);
}

// Shares ReleaseMailbox with node 010 but has the opposite meaning: a release at 0.8 swings on to
// the last frame and shuts the mailbox, one at 0.2 goes back to frame 1 and opens it.
void w2_z02_n020::OnMailboxRailReleased(tavik::Resource*, float position)
{
    if (ReleaseMailbox(m_mailbox_panel_video, m_mailboxHotspot, position, false))
        OnMailboxVideoLastFrame(nullptr);
}

void w2_z02_n020::OnMailboxVideoLastFrame(tavik::Resource*)
{
    if (VideoGetCurrentFrame(m_mailbox_panel_video) == 1) {
        m_mailboxOpen = true;
        HotspotEnable(m_h_to_w2_z02_n021, true);
        CursorRailSetControlPointPositionOnVertex(m_mailboxRail, 0);
    } else {
        // The passage needs no call here, since the click that began the drag already shut it.
        m_mailboxOpen = false;
        RailToLastVertex(m_mailboxRail);
    }
    GeometryEnable(m_mailboxHotspot, true);
}

void w2_z02_n020::WriteState() { VariableSetValue(m_mailBox_open_variable, m_mailboxOpen); }

void w2_z02_n020::OnDesactivate() { WriteState(); }

// As at node 010, the write has to come before the save point for the saved state to be current.
void w2_z02_n020::ResPause()
{
    Ai::ResPause();
    WriteState();
    TakeSavePoint();
}

// --- Node 190: the parasail ------------------------------------------------------------

namespace {

// Used for the panels that keep moving while the ride is still to come; looping is set before the
// video starts.
void PlayLoopingPanel(ResPtr& panel, ResPtr& video)
{
    PanelSetState(panel, video);
    VideoSetLooping(video, true);
    VideoSetOptimizationType(video, 3);
    VideoPlay(video);
}

// The two zip destinations the ride takes out of use until it is recorded.
void EnableRideZips(bool enable)
{
    ZipEnableNode(2, 2, 30, enable);
    ZipEnableNode(2, 1, 10, enable);
}

} // namespace

Ai* w2_z02_n190::Create() { return CreateLogic<w2_z02_n190>(); }

void w2_z02_n190::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_h_to_w2_z12_n010", m_h_to_w2_z12_n010, ResPtr(""));
    init.ReadMember("m_h_to_w2_z02_n230", m_h_to_w2_z02_n230, ResPtr(""));
    init.ReadMember("m_parasail_panel", m_parasail_panel, ResPtr(""));
    init.ReadMember("m_plante_panel", m_plante_panel, ResPtr(""));
    init.ReadMember("m_parasail_shaking_panel", m_parasail_shaking_panel, ResPtr(""));
    init.ReadMember("m_parasail_panel_video", m_parasail_panel_video, ResPtr(""));
    InitStructReadArray(init, "m_plante_panel_video", m_plante_panel_video, "");
    init.ReadMember("m_parasail_shaking_panel_video", m_parasail_shaking_panel_video, ResPtr(""));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    // This variable and the two layers are kept as names, not resources; the variable's name is
    // wrapped in a ResPtr at each use.
    init.ReadMember("m_joyrideDoneVariable", m_joyrideDoneVariable, oxa::BasicString(""));
    init.ReadMember("m_layer[0]", m_layer[0], oxa::BasicString(""));
    init.ReadMember("m_layer[1]", m_layer[1], oxa::BasicString(""));
}

// Shows the node in one of two forms. Before the ride the way to w2_z12_n010 is shut, layer 0 is
// set and the plant and parasail panels loop; afterwards the zips are turned on and layer 1 is
// set.
void w2_z02_n190::OnActivate()
{
    m_joyrideDone = false;
    VariableGetValue(ResPtr(m_joyrideDoneVariable.c_str()), m_joyrideDone);
    m_transition.Clear();
    Connect(GeometryGetSignalCursorClick(m_h_to_w2_z02_n230), this, &w2_z02_n190::OnHotspotN230Click,
            kZone02ClickLevel);
    if (!m_joyrideDone) {
        HotspotEnable(m_h_to_w2_z12_n010, false);
        LayerSetState(m_layer_default, m_layer[0]);
        PlayLoopingPanel(m_plante_panel, m_plante_panel_video[0]);
        PlayLoopingPanel(m_parasail_shaking_panel, m_parasail_shaking_panel_video);
    } else {
        // Gives back the zips that the ride turned off: the click stored true in the variable, so
        // the next activation comes through here.
        EnableRideZips(true);
        LayerSetState(m_layer_default, m_layer[1]);
    }
}

// Takes the click in both cases, then either goes straight to node 230, if the ride was done
// before this visit, or plays the ride. m_joyrideDone is not updated by the click, so it keeps the
// value read on activation.
void w2_z02_n190::OnHotspotN230Click(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    if (m_joyrideDone) {
        ContextChange(2, 2, 230);
        return;
    }
    // Recorded before the ride plays, and the zips changed, even when
    // transitions are forbidden now: a later click rides again.
    VariableSetValue(ResPtr(m_joyrideDoneVariable.c_str()), true);
    m_transition
        .Make(m_parasail_panel, m_parasail_panel_video, ResPtr(kTransitionInterpolator), ResPtr(""), 2, 12, 70, 0.5f,
              true)
        .Start();
    EnableRideZips(false);
}

// Drops the ride's transition on leaving, so that none is carried into the next visit.
void w2_z02_n190::OnDesactivate() { m_transition.Clear(); }

} // namespace ai
