// Zone 6's objects opened along rails: the canvas of node 090, the chests of
// nodes 120 and 150 and the drawing of node 140.
#include <ozm_ai_w2/w2_z06_rails.h>

#include "../core/Conventions.h"
#include "../core/WholeNumber.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cmath>

namespace ai {

namespace {

// The nodes behind the canvas, from which the player comes back to it open.
constexpr const char* kBehindCanvas[] = {"w2_z06_n094", "w2_z06_n091", "w2_z06_n093"};
// The drawing answers its click before the hand's level.
constexpr uint32_t kDrawingClickLevel = 3;
// The rails that run on by themselves.
constexpr float kRunSpeed = 1.0f;
constexpr float kChestSensitivity = 0.07f;

// Let go past its stay-open position, an object runs on open along its rail
// and the way to its close-up opens; true when it does.
bool RunsOpen(float position, float stayOpen, ResPtr& closeUp, const ResPtr& rail)
{
    // The test is strict: with 0.8 as the stay-open position, a release at 0.8 itself counts as
    // short of it and one at 0.81 as past it. On false nothing has been touched, so the caller
    // still has to bring the object back.
    if (!(position > stayOpen))
        return false;
    HotspotEnable(closeUp, true);
    CursorRailMoveTo(rail, 1.0f, kRunSpeed);
    return true;
}

} // namespace

// --- Node 090: the canvas ------------------------------------------------------------------

Ai* w2_z06_n090::Create() { return CreateLogic<w2_z06_n090>(); }

void w2_z06_n090::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_toile_panel", m_toile_panel, ResPtr(""));
    init.ReadMember("m_toileBalance_panel_video", m_toileBalance_panel_video, ResPtr(""));
    init.ReadMember("m_toileSouleve_panel_video", m_toileSouleve_panel_video, ResPtr(""));
    init.ReadMember("m_hotspotDessin", m_hotspotDessin, ResPtr(""));
    init.ReadMember("m_hotspotToile", m_hotspotToile, ResPtr(""));
    init.ReadMember("m_r_toile", m_r_toile, ResPtr(""));
    init.ReadMember("m_hs_toile", m_hs_toile, ResPtr("w2_z06_n090.h_toile"));
    init.ReadMember("m_h_to_w2_z06_n092", m_h_to_w2_z06_n092, ResPtr("w2_z06_n090.h_to_w2_z06_n092"));
    init.ReadMember("m_h_to_w2_z06_n094", m_h_to_w2_z06_n094, ResPtr("w2_z06_n090.h_to_w2_z06_n094"));
    init.ReadMember("m_posStayOpen", m_posStayOpen, 0.8f);
    init.ReadMember("m_rail_sensibility", m_rail_sensibility, 0.3f);
    init.ReadMember("m_toileOpen_variable", m_toileOpen_variable,
                    ResPtr("global.state.dremmon_general.w2_z06_n090_toileopened"));
    // Despite its name, this key frame's default path lies in the lifting video's state, like the
    // open one below. By default frame 119 ends the part moved by hand and frame 155 the part that
    // plays by itself.
    init.ReadMember("m_toileBalance_panel_video_kf_HalfOpen", m_toileBalance_panel_video_kf_HalfOpen,
                    ResPtr("w2_z06_n090.p_toile.states.p_toile_souleve_fullscr.keyframe.frame119"));
    init.ReadMember("m_toileSouleve_panel_video_kf_Open", m_toileSouleve_panel_video_kf_Open,
                    ResPtr("w2_z06_n090.p_toile.states.p_toile_souleve_fullscr.keyframe.frame155"));
    // The key frame answers with its frame number. Without it the rail
    // shows the lifting video's first frame only.
    if (m_toileBalance_panel_video_kf_HalfOpen.Exist())
        VariableGetValue(m_toileBalance_panel_video_kf_HalfOpen, m_toileHalfOpenFrame);
}

void w2_z06_n090::OnActivate()
{
    ConnectCursorClick(*this, m_hs_toile, &w2_z06_n090::OnCanvasClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_r_toile), this, &w2_z06_n090::OnCanvasRailMoved);
    Connect(CursorGetSignalRailReleased(m_r_toile), this, &w2_z06_n090::OnCanvasRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_r_toile), this, &w2_z06_n090::OnCanvasRailAtVertex);
    Connect(VideoGetSignalLastFrame(m_toileSouleve_panel_video), this, &w2_z06_n090::OnCanvasLoweredLastFrame);

    oxa::BasicString lastNode;
    VariableGetValue(ResPtr(w2::kLastNodeVariable), lastNode);
    VariableGetValue(m_toileOpen_variable, m_toileOpen);
    bool fromBehind = false;
    for (const char* node : kBehindCanvas)
        fromBehind = fromBehind || lastNode == node;
    // Coming from elsewhere closes the canvas whatever the variable says. m_toileOpen is cleared
    // too, or WriteState() would store the old open state again on leaving.
    if (!fromBehind) {
        ShowCanvasAtRest();
        HotspotEnable(m_h_to_w2_z06_n094, false);
        HotspotEnable(m_h_to_w2_z06_n092, true);
        m_toileOpen = false;
    } else if (m_toileOpen) {
        // Back from behind an open canvas, the lifting video stands at its open key frame, where
        // the last release had sent it. The canvas hotspot goes off, so an open canvas can't be
        // grabbed; it is down again once the node is entered from elsewhere.
        PanelSetStateWithKeyFrame(m_toile_panel, m_toileSouleve_panel_video, m_toileSouleve_panel_video_kf_Open);
        HotspotEnable(m_h_to_w2_z06_n094, true);
        HotspotEnable(m_h_to_w2_z06_n092, false);
        GeometryEnable(m_hs_toile, false);
    } else {
        ShowCanvasAtRest();
        HotspotEnable(m_h_to_w2_z06_n094, false);
        HotspotEnable(m_h_to_w2_z06_n092, true);
    }
    CursorRailSetSensitivity(m_r_toile, -1, m_rail_sensibility);
}

void w2_z06_n090::ShowCanvasAtRest()
{
    PanelSetState(m_toile_panel, m_toileBalance_panel_video);
    VideoSetLooping(m_toileBalance_panel_video, true);
    VideoSetOptimizationType(m_toileBalance_panel_video, VideoConstOptimizationType::FullNotSynch);
    VideoPlay(m_toileBalance_panel_video);
}

void w2_z06_n090::OnCanvasClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    PanelSetState(m_toile_panel, m_toileSouleve_panel_video);
    // While the canvas is held both ways are off; the release turns one back on, at once or when
    // the canvas has fallen.
    HotspotEnable(m_h_to_w2_z06_n094, false);
    HotspotEnable(m_h_to_w2_z06_n092, false);
    CursorRailGrab(m_r_toile, true);
    CursorRailSetControlPointPosition(m_r_toile, 0.0f);
}

// The rail lifts the canvas up to its half-open frame.
void w2_z06_n090::OnCanvasRailMoved(tavik::Resource*, float position)
{
    // Position 0 stands for frame 1 and position 1 for the half-open frame, so the whole rail
    // covers just the first part of the video, 1 to 119 by default. The rest, up to the open
    // frame, is played by the release.
    VideoGoto(m_toileSouleve_panel_video, RailPositionToFrame(1, m_toileHalfOpenFrame, position));
}

void w2_z06_n090::OnCanvasRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_r_toile, vertex))
        return;
    // The flag is set before the release, because OnCanvasRailReleased() reads it to tell a canvas
    // lifted to the end from one let go on the way. In the other order the canvas could fall from
    // the top.
    m_toileOpen = true;
    CursorRailRelease(m_r_toile);
}

void w2_z06_n090::OnCanvasRailReleased(tavik::Resource*, float)
{
    if (m_toileOpen) {
        HotspotEnable(m_h_to_w2_z06_n094, true);
        HotspotEnable(m_h_to_w2_z06_n092, false);
        VideoPlay(m_toileSouleve_panel_video, VideoGetCurrentFrame(m_toileSouleve_panel_video),
                  m_toileSouleve_panel_video_kf_Open);
        // The end of the run to the open frame must not drop the canvas.
        DisableConnection(VideoGetSignalLastFrame(m_toileSouleve_panel_video), this,
                          &w2_z06_n090::OnCanvasLoweredLastFrame);
        GeometryEnable(m_hs_toile, false);
        return;
    }
    const uint32_t frame = VideoGetCurrentFrame(m_toileSouleve_panel_video);
    // Nothing was lifted: there is no stretch to play back, so what OnCanvasLoweredLastFrame()
    // would do at the end of the fall is done here, at once.
    if (frame == 1) {
        HotspotEnable(m_h_to_w2_z06_n092, true);
        ShowCanvasAtRest();
        return;
    }
    // The hotspot is off during the fall, so the canvas can't be grabbed while its video runs
    // backwards. OnCanvasLoweredLastFrame() turns it on again and relies on the video's last-frame
    // signal coming at the end of the reverse run as well.
    GeometryEnable(m_hs_toile, false);
    VideoPlayReverse(m_toileSouleve_panel_video, frame, 1);
}

void w2_z06_n090::OnCanvasLoweredLastFrame(tavik::Resource*)
{
    // The rail goes back to 0 when the fall is over. Until then it stays where the hand left it,
    // since OnCanvasRailMoved() would turn a rail change into a jump of the running video.
    CursorRailSetControlPointPosition(m_r_toile, 0.0f);
    GeometryEnable(m_hs_toile, true);
    HotspotEnable(m_h_to_w2_z06_n092, true);
    ShowCanvasAtRest();
}

void w2_z06_n090::WriteState() { VariableSetValue(m_toileOpen_variable, m_toileOpen); }

void w2_z06_n090::OnDesactivate() { WriteState(); }

void w2_z06_n090::ResPause()
{
    // The canvas state is written before the save point is taken, so that a save made here finds
    // the variable up to date.
    Ai::ResPause();
    WriteState();
    TakeSavePoint();
}

// --- Node 120: the chest with a critical position ------------------------------------------

Ai* w2_z06_n120::Create() { return CreateLogic<w2_z06_n120>(); }

void w2_z06_n120::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_coffre_panel", m_coffre_panel, ResPtr(""));
    init.ReadMember("m_coffre_panel_video", m_coffre_panel_video, ResPtr(""));
    // Element 0 is the key frame of the closed chest and element 1 that of the open one;
    // OnChestClick() picks between them by m_chestOpen.
    InitReadArray(init, "m_coffre_panel_state_kf", m_coffre_panel_state_kf, "");
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_hotspotRail", m_hotspotRail, ResPtr(""));
    init.ReadMember("m_lastNodeVariable", m_lastNodeVariable, ResPtr(""));
    init.ReadMember("m_rail_critical_position", m_rail_critical_position, 0.45f);
    init.ReadMember("m_rail_sensibility", m_rail_sensibility, 0.3f);
    // The factor multiplies the frame rate at the release and divides it at the end of the run, so
    // it must not be 0.
    init.ReadMember("m_fps_acceleration", m_fps_acceleration, 1.5f);
    init.ReadMember("m_hs_to_w2_z06_n121", m_hs_to_w2_z06_n121, ResPtr("w2_z06_n120.h_to_w2_z06_n121"));
}

// A rail without vertices keeps its control point on vertex 0.
uint32_t w2_z06_n120::LastVertex()
{
    // With 4 vertices the answer is 3. The count is unsigned, so 0 - 1 would wrap to 4294967295;
    // the test keeps that out.
    const uint32_t count = CursorRailGetNumberOfVertices(m_rail);
    return count > 0 ? count - 1 : 0;
}

void w2_z06_n120::OnActivate()
{
    VariableGetValue(m_lastNodeVariable, m_lastNode);
    ConnectCursorClick(*this, m_hotspotRail, &w2_z06_n120::OnChestClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w2_z06_n120::OnChestRailMoved);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w2_z06_n120::OnChestRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w2_z06_n120::OnChestRailAtVertex);
    Connect(VideoGetSignalLastFrame(m_coffre_panel_video), this, &w2_z06_n120::OnChestVideoLastFrame);
    // The chest has no saved state of its own: it is open when the player returns from node 121
    // and shut on any other arrival. Rail vertex, flag, picture and hotspot are set together,
    // since the handlers take them to agree.
    if (m_lastNode != "w2_z06_n121") {
        PanelSetState(m_coffre_panel, m_coffre_panel_video);
        m_railVertex = 0;
        m_chestOpen = false;
        HotspotEnable(m_hs_to_w2_z06_n121, false);
    } else {
        PanelSetStateWithKeyFrame(m_coffre_panel, m_coffre_panel_video, m_coffre_panel_state_kf[1]);
        m_railVertex = LastVertex();
        m_chestOpen = true;
        HotspotEnable(m_hs_to_w2_z06_n121, true);
    }
    CursorRailSetControlPointPositionOnVertex(m_rail, m_railVertex);
    CursorRailSetSensitivity(m_rail, -1, m_rail_sensibility);
}

void w2_z06_n120::OnChestClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsLever);
    CursorRailGrab(m_rail, true);
    VideoGoto(m_coffre_panel_video, m_coffre_panel_state_kf[m_chestOpen ? 1 : 0]);
}

// Past the critical position, the way the chest is not, the rail lets go
// and the release decides.
void w2_z06_n120::OnChestRailMoved(tavik::Resource*, float position)
{
    // The video follows first: the release below reads its current frame to see where the run has
    // to start.
    RailLeverFollow(m_coffre_panel_video, position);
    if ((!m_chestOpen && position > m_rail_critical_position) || (m_chestOpen && position < m_rail_critical_position))
        CursorRailRelease(m_rail);
}

void w2_z06_n120::OnChestRailReleased(tavik::Resource*, float position)
{
    const uint32_t frame = VideoGetCurrentFrame(m_coffre_panel_video);
    const uint32_t last = VideoGetLastFrame(m_coffre_panel_video);
    // On the first frame, or one short of the last, there is no run to make: flag, hotspot and
    // frame rate stay as they are. Written as frame + 1, the test needs no subtraction that could
    // wrap at a last frame of 0.
    if (frame == 1 || frame + 1 == last)
        return;
    // The side of the threshold decides, not the way the chest was moving. With the default 0.45,
    // a closed chest dropped at 0.3 falls shut again and one let go at 0.46 runs on to the open
    // key frame. The position 0.45 itself counts as open.
    if (position < m_rail_critical_position) {
        VideoPlayReverse(m_coffre_panel_video, frame, 1);
        m_railVertex = 0;
        m_chestOpen = false;
    } else {
        VideoPlay(m_coffre_panel_video, frame, m_coffre_panel_state_kf[1]);
        m_railVertex = LastVertex();
        m_chestOpen = true;
    }
    // The run goes at the accelerated rate, its fraction dropped; its end
    // gives the rate back.
    VideoSetFPS(m_coffre_panel_video,
                w2::WholeOf(static_cast<double>(VideoGetFPS(m_coffre_panel_video)) * m_fps_acceleration));
    // No grab during the run: a second release would multiply the rate once more, while the end of
    // the run divides it once.
    GeometryEnable(m_hotspotRail, false);
}

// The vertex last touched is where the rail is put when a run ends, unless the release has chosen
// 0 or the last vertex since.
void w2_z06_n120::OnChestRailAtVertex(tavik::Resource*, uint32_t vertex, float) { m_railVertex = vertex; }

void w2_z06_n120::OnChestVideoLastFrame(tavik::Resource*)
{
    GeometryEnable(m_hotspotRail, true);
    CursorRailSetControlPointPositionOnVertex(m_rail, m_railVertex);
    HotspotEnable(m_hs_to_w2_z06_n121, m_chestOpen);
    // Rounded, because the release dropped the fraction. A rate of 25 becomes 37.5, so 37; 37 /
    // 1.5 is 24.67, which rounds back to 25, where dropping the fraction again would leave 24 and
    // slow the video with each run.
    VideoSetFPS(m_coffre_panel_video,
                w2::WholeOf(std::round(static_cast<double>(VideoGetFPS(m_coffre_panel_video)) / m_fps_acceleration)));
}

// --- Node 140: the drawing -----------------------------------------------------------------

Ai* w2_z06_n140::Create() { return CreateLogic<w2_z06_n140>(); }

void w2_z06_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_h_to_w2_z06_n143", m_h_to_w2_z06_n143, ResPtr(""));
    init.ReadMember("m_dessin_panel", m_dessin_panel, ResPtr(""));
    init.ReadMember("m_dessinDeRoule_panel_video", m_dessinDeRoule_panel_video, ResPtr(""));
    init.ReadMember("m_dessin_hotspot", m_dessin_hotspot, ResPtr(""));
    init.ReadMember("m_dessin_rail", m_dessin_rail, ResPtr(""));
    init.ReadMember("m_posStayOpen", m_posStayOpen, 0.8f);
}

void w2_z06_n140::OnActivate()
{
    // The click is taken before the hand's level; the hand's connection
    // gives the hotspot its hooks and cursor only.
    Connect(GeometryGetSignalCursorClick(m_dessin_hotspot), this, &w2_z06_n140::OnDrawingClick, kDrawingClickLevel);
    ConnectCursorClick(*this, m_dessin_hotspot, &w2_z06_n140::OnDrawingHover, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_dessin_rail), this, &w2_z06_n140::OnDrawingRailMoved);
    Connect(CursorGetSignalRailReleased(m_dessin_rail), this, &w2_z06_n140::OnDrawingRailReleased);
    Connect(CursorGetSignalMoveToFinished(m_dessin_rail), this, &w2_z06_n140::OnDrawingMoveFinished);

    oxa::BasicString lastNode;
    VariableGetValue(ResPtr(w2::kLastNodeVariable), lastNode);
    PanelSetState(m_dessin_panel, m_dessinDeRoule_panel_video);
    VideoSetOptimizationType(m_dessinDeRoule_panel_video, VideoConstOptimizationType::Partial);
    // Back from node 143 the drawing lies open. The rail is placed after the handlers are
    // connected, because OnDrawingRailMoved() is what sets the frame of the video in this node.
    if (lastNode == "w2_z06_n143") {
        HotspotEnable(m_h_to_w2_z06_n143, true);
        CursorRailSetControlPointPosition(m_dessin_rail, 1.0f);
    } else {
        HotspotEnable(m_h_to_w2_z06_n143, false);
    }
}

void w2_z06_n140::OnDrawingClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    HotspotEnable(m_h_to_w2_z06_n143, false);
    CursorRailGrab(m_dessin_rail, true);
}

void w2_z06_n140::OnDrawingHover(tavik::Resource*, bool&, bool&) {}

void w2_z06_n140::OnDrawingRailMoved(tavik::Resource*, float position)
{
    RailLeverFollow(m_dessinDeRoule_panel_video, position);
}

// Let go, the drawing runs on along its rail, open or rolled up.
void w2_z06_n140::OnDrawingRailReleased(tavik::Resource*, float position)
{
    // By default, let go at 0.9 the drawing runs to 1.0 and its way opens; at 0.6 it rolls back to
    // 0.0 with the way still shut from the click.
    if (!RunsOpen(position, m_posStayOpen, m_h_to_w2_z06_n143, m_dessin_rail))
        CursorRailMoveTo(m_dessin_rail, 0.0f, kRunSpeed);
}

void w2_z06_n140::OnDrawingMoveFinished(tavik::Resource*) { GeometryEnable(m_dessin_hotspot, true); }

// --- Node 150: the chest that falls shut ---------------------------------------------------

Ai* w2_z06_n150::Create() { return CreateLogic<w2_z06_n150>(); }

void w2_z06_n150::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_coffre_panel", m_coffre_panel, ResPtr(""));
    init.ReadMember("m_coffreOuvre_panel_video", m_coffreOuvre_panel_video, ResPtr(""));
    init.ReadMember("m_h_to_w2_z06_n152", m_h_to_w2_z06_n152, ResPtr(""));
    init.ReadMember("m_coffre_hs", m_coffre_hs, ResPtr("w2_z06_n150.h_coffre"));
    init.ReadMember("m_coffre_rail", m_coffre_rail, ResPtr("w2_z06_n150.r_coffre"));
    init.ReadMember("m_posStayOpen", m_posStayOpen, 0.8f);
}

void w2_z06_n150::OnActivate()
{
    ConnectCursorClick(*this, m_coffre_hs, &w2_z06_n150::OnChestClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_coffre_rail), this, &w2_z06_n150::OnChestRailMoved);
    Connect(CursorGetSignalRailReleased(m_coffre_rail), this, &w2_z06_n150::OnChestRailReleased);
    Connect(VideoGetSignalLastFrame(m_coffreOuvre_panel_video), this, &w2_z06_n150::OnChestVideoLastFrame);
    VariableGetValue(ResPtr(w2::kLastNodeVariable), m_lastNode);
    PanelSetState(m_coffre_panel, m_coffreOuvre_panel_video);
    // As with the drawing, the state comes from the last node: open after node 152, shut
    // otherwise, with no frame set here directly.
    if (m_lastNode == "w2_z06_n152") {
        CursorRailSetControlPointPosition(m_coffre_rail, 1.0f);
        HotspotEnable(m_h_to_w2_z06_n152, true);
    } else {
        HotspotEnable(m_h_to_w2_z06_n152, false);
    }
    CursorRailSetSensitivity(m_coffre_rail, -1, kChestSensitivity);
}

void w2_z06_n150::OnChestClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    HotspotEnable(m_h_to_w2_z06_n152, false);
    CursorRailGrab(m_coffre_rail, true);
}

void w2_z06_n150::OnChestRailMoved(tavik::Resource*, float position)
{
    RailLeverFollow(m_coffreOuvre_panel_video, position);
}

// The two ends differ: past the stay-open position the rail runs on and the video follows it;
// short of it the video plays back by itself and the rail waits where it was let go.
void w2_z06_n150::OnChestRailReleased(tavik::Resource*, float position)
{
    if (RunsOpen(position, m_posStayOpen, m_h_to_w2_z06_n152, m_coffre_rail))
        return;
    const uint32_t frame = VideoGetCurrentFrame(m_coffreOuvre_panel_video);
    if (frame != 1) {
        GeometryEnable(m_coffre_hs, false);
        VideoPlayReverse(m_coffreOuvre_panel_video, frame, 1);
    }
}

// Shut again: only now does the rail go back.
void w2_z06_n150::OnChestVideoLastFrame(tavik::Resource*)
{
    // Moved earlier, the rail could send position 0 to OnChestRailMoved() and the falling picture
    // would jump to its start.
    CursorRailSetControlPointPosition(m_coffre_rail, 0.0f);
    GeometryEnable(m_coffre_hs, true);
}

} // namespace ai
