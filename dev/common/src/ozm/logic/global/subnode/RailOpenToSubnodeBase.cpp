/*
 * Opens and closes something on a video as the player drags a rail, and enables the sub-node
 * hotspot while it is open. A click on a rail hotspot grabs the rail, moving it scrubs the video,
 * and reaching its last vertex releases it. The release plays the rest of the video, whose last
 * frame flips the state through EnableRail. The closing rail and some keyframes are optional, and
 * flags taken on activation choose the branches. m_reachedEnd carries the outcome of a drag from
 * OnRailVertex to OnRailStop.
 */
#include <ozm_ai_global/RailOpenToSubnodeBase.h>

#include "SubnodeOpening.h"

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {
constexpr int kOpening = 0;
constexpr int kClosing = 1;


void ReadArray(InitStruct& init, const char* name, ResPtr (&handles)[2]) { InitStructReadArray(init, name, handles, ""); }
} // namespace

void RailOpenToSubnodeBase::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_panel", m_panel, ResPtr(""));
    init.ReadMember("m_video", m_video, ResPtr(""));
    init.ReadMember("m_videoKeyframeOpen", m_videoKeyframeOpen, ResPtr(""));
    init.ReadMember("m_videoKeyframeHalfOpened", m_videoKeyframeHalfOpened, ResPtr(""));
    init.ReadMember("m_videoKeyframeHalfClosed", m_videoKeyframeHalfClosed, ResPtr(""));
    init.ReadMember("m_subnodeHotspot", m_subnodeHotspot, ResPtr(""));
    ReadArray(init, "m_railHotspot", m_railHotspot);
    ReadArray(init, "m_rail", m_rail);
    init.ReadMember("m_subnodeName", m_subnodeName, oxa::BasicString(""));
    init.ReadMember("m_returnSpeed", m_returnSpeed, 0.5f);
    init.ReadMember("m_isHorizontalGrab", m_isHorizontalGrab, true);
}

// Both rails share these handlers, which tell them apart by the resource passed in.
void RailOpenToSubnodeBase::ConnectRail(int index)
{
    AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_railHotspot[index]), this,
                                                         &RailOpenToSubnodeBase::OnRailClick, m_railHotspot[index],
                                                         detail::kOverRailCursor);
    Connect(CursorGetSignalRailControlPointChanged(m_rail[index]), this, &RailOpenToSubnodeBase::OnRailMove, 0);
    Connect(CursorGetSignalRailReleased(m_rail[index]), this, &RailOpenToSubnodeBase::OnRailStop, 0);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail[index]), this, &RailOpenToSubnodeBase::OnRailVertex, 0);
    // Off until EnableRail, at the end of activation, turns on the hotspot that fits the state.
    GeometryEnable(m_railHotspot[index], false);
}

void RailOpenToSubnodeBase::OnActivate()
{
    // Taken first because the connections, the keyframe reads and EnableRail below depend on these
    // flags.
    m_hasClosingRail = m_rail[kClosing].Exist();
    m_hasOpenKeyframe = m_videoKeyframeOpen.Exist();
    m_hasHalfClosedKeyframe = m_videoKeyframeHalfClosed.Exist();
    Connect(CursorGetSignalGrabRail(), this, &RailOpenToSubnodeBase::OnRailGrab, 0);
    ConnectRail(kOpening);
    if (m_hasClosingRail)
        ConnectRail(kClosing);
    EnableSubHotspot(false);
    Connect(VideoGetSignalLastFrame(m_video), this, &RailOpenToSubnodeBase::OnVideoLastFrame, 0);
    Connect(EngineGetSignalDoFrame(), this, &RailOpenToSubnodeBase::OnDoFrame, 5);
    detail::BindCanOpenToSubnode(m_canOpen);
    if (m_hasOpenKeyframe)
        VariableGetValue(m_videoKeyframeOpen, m_openFrame);
    VariableGetValue(m_videoKeyframeHalfOpened, m_halfOpenedFrame);
    if (m_hasHalfClosedKeyframe)
        VariableGetValue(m_videoKeyframeHalfClosed, m_halfClosedFrame);
    PanelSetState(m_panel, m_video);
    // Comes last, as it needs the flags, the frame numbers and the panel's video set above.
    EnableRail(detail::CameBackFromSubnode(m_subnodeName) || StartsOpen());
}

void RailOpenToSubnodeBase::OnDesactivate() { detail::AllowOpeningToSubnode(); }

// Sets the resting state. With two rails exactly one rail hotspot is on: the opening one when
// closed, the closing one when open.
void RailOpenToSubnodeBase::EnableRail(bool open)
{
    m_opened = open;
    EnableSubHotspot(open);
    CursorRailSetControlPointPosition(m_rail[kOpening], 0.0f);
    GeometryEnable(m_railHotspot[kOpening], !m_opened);
    if (m_hasClosingRail) {
        GeometryEnable(m_railHotspot[kClosing], m_opened);
        CursorRailSetControlPointPosition(m_rail[kClosing], 0.0f);
    } else if (open && m_hasOpenKeyframe) {
        // Shows the open frame directly, so that something that starts open looks open without its
        // video having played.
        PanelSetStateWithKeyFrame(m_panel, m_video, m_openFrame);
    }
}

void RailOpenToSubnodeBase::EnableSubHotspot(bool enable)
{
    if (m_subnodeHotspot.Exist())
        GeometryEnable(m_subnodeHotspot, enable);
}

void RailOpenToSubnodeBase::EnableRailHotspots()
{
    GeometryEnable(m_railHotspot[kOpening], !m_opened);
    if (m_hasClosingRail)
        GeometryEnable(m_railHotspot[kClosing], m_opened);
}

void RailOpenToSubnodeBase::ResetControlPoints()
{
    CursorRailSetControlPointPosition(m_rail[kOpening], 0.0f);
    if (m_hasClosingRail)
        CursorRailSetControlPointPosition(m_rail[kClosing], 0.0f);
}

// OnDoFrame calls OnFirstFrame for as long as it stays connected. An OnFirstFrame that resets the
// control points has to call this, or a drag would be pulled back to 0 on every frame.
void RailOpenToSubnodeBase::StopFirstFrame()
{
    DisableConnection(EngineGetSignalDoFrame(), this, &RailOpenToSubnodeBase::OnDoFrame);
}

void RailOpenToSubnodeBase::OnDoFrame(uint32_t, uint32_t) { OnFirstFrame(); }

void RailOpenToSubnodeBase::OnRailClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    // The way in closes even when opening is forbidden, until the rail
    // comes to rest or the state changes.
    EnableSubHotspot(false);
    // When opening is forbidden, handled and stop keep their incoming values and no rail is
    // grabbed.
    if (!detail::CanOpenToSubnode(m_canOpen, m_canOpenValue))
        return;
    handled = true;
    stop = true;
    if (m_railHotspot[kOpening] == hotspot)
        CursorRailGrab(m_rail[kOpening], true);
    else if (m_hasClosingRail && m_railHotspot[kClosing] == hotspot)
        CursorRailGrab(m_rail[kClosing], true);
}

// Any rail's grab reaches here, other objects' among them.
void RailOpenToSubnodeBase::OnRailGrab(tavik::Resource*)
{
    detail::ShowRailGrabHand(m_isHorizontalGrab);
}

void RailOpenToSubnodeBase::OnRailMove(tavik::Resource* rail, float position)
{
    // The m_opened tests keep a rail that does not fit the current state from scrubbing the video.
    if (m_rail[kOpening] == rail && !m_opened)
        VideoGoto(m_video, VideoPositionToFrameNumber(1u, m_halfOpenedFrame, position));
    else if (m_hasClosingRail && m_rail[kClosing] == rail && m_opened)
        VideoGoto(m_video, VideoPositionToFrameNumber(m_openFrame, m_halfClosedFrame, position));
}

void RailOpenToSubnodeBase::OnRailVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    ResPtr moved(rail);
    // Vertices count from 0: on a rail of three, vertex 2 is the end, since 2 + 1 = 3.
    if (CursorRailGetNumberOfVertices(moved) != vertex + 1)
        return;
    // Set before the release, because OnRailStop reads it to tell a finished drag from an early
    // one.
    m_reachedEnd = true;
    CursorRailRelease(moved);
}

void RailOpenToSubnodeBase::OnRailStop(tavik::Resource* rail, float)
{
    detail::ShowHandOverRail();
    if (!m_reachedEnd) {
        // Let go early: the rail goes back and nothing changes.
        CursorRailMoveTo(ResPtr(rail), 0.0f, m_returnSpeed);
        // Undoes the disabling done in OnRailClick, but only if the thing was open before the
        // drag.
        EnableSubHotspot(m_opened);
        return;
    }
    // Cleared here so that the next drag starts as unfinished.
    m_reachedEnd = false;
    if (m_rail[kOpening] == rail) {
        // Stays off while the video plays; EnableRail sets it again at the end.
        GeometryEnable(m_railHotspot[kOpening], false);
        // With an open keyframe the opening stops there, leaving the later frames for the closing;
        // without one it runs to the video's end.
        VideoPlay(m_video, m_halfOpenedFrame, m_hasOpenKeyframe ? m_openFrame : VideoGetLastFrame(m_video));
    } else if (m_hasClosingRail && m_rail[kClosing] == rail) {
        GeometryEnable(m_railHotspot[kClosing], false);
        VideoPlay(m_video, m_halfClosedFrame, VideoGetLastFrame(m_video));
    }
}

// The end of an opening makes it open, the end of a closing closed.
void RailOpenToSubnodeBase::OnVideoLastFrame(tavik::Resource*) { EnableRail(!m_opened); }

} // namespace ai
