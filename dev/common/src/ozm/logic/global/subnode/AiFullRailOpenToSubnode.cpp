/*
 * Opens the way to a subnode by a rail that the player drags, with a video following the rail. A
 * click on the rail hotspot grabs the rail, each move of the control point picks a video frame,
 * and the release snaps the rail to its nearer end. The result is kept in m_opened, which enables
 * the subnode hotspot, and in the m_open variable, from which the next activation restores the
 * picture and the rail.
 */
#include <ozm_ai_global/AiFullRailOpenToSubnode.h>

#include "SubnodeOpening.h"

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {
// The speed at which the rail snaps to its nearer end.
constexpr float kSnapSpeed = 1.5f;
} // namespace

Ai* AiFullRailOpenToSubnode::Create() { return CreateLogic<AiFullRailOpenToSubnode>(); }

void AiFullRailOpenToSubnode::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_panel", m_panel, ResPtr(""));
    init.ReadMember("m_video", m_video, ResPtr(""));
    init.ReadMember("m_subnodeHotspot", m_subnodeHotspot, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_subnodeName", m_subnodeName, oxa::BasicString(""));
    init.ReadMember("m_isHorizontalGrab", m_isHorizontalGrab, true);
    init.ReadMember("m_open", m_open, ResPtr(""));
}

void AiFullRailOpenToSubnode::OnActivate()
{
    AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_railHotspot), this,
                                                         &AiFullRailOpenToSubnode::OnRailClick, m_railHotspot,
                                                         detail::kOverRailCursor);
    Connect(CursorGetSignalGrabRail(), this, &AiFullRailOpenToSubnode::OnRailGrab, 0);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &AiFullRailOpenToSubnode::OnRailMove, 0);
    Connect(CursorGetSignalRailReleased(m_rail), this, &AiFullRailOpenToSubnode::OnRailStop, 0);
    // The hotspot is set on the next frame rather than here, from the m_opened decided below.
    Connect(EngineGetSignalDoFrame(), this, &AiFullRailOpenToSubnode::OnDoFrame, 5);
    detail::BindCanOpenToSubnode(m_canOpen);
    PanelSetState(m_panel, m_video);
    bool open = false;
    VariableGetValue(m_open, open);
    if (open) {
        PanelSetState(m_panel, m_video);
        // The open picture is the last frame but one, the same upper end as in OnRailMove: with a
        // last frame of 30 it is 29.
        VideoGoto(m_video, VideoGetLastFrame(m_video) - 1);
        CursorRailSetControlPointPosition(m_rail, 1.0f);
        m_opened = true;
    } else {
        CursorRailSetControlPointPosition(m_rail, 0.0f);
        m_opened = false;
    }
}

void AiFullRailOpenToSubnode::OnDesactivate() { detail::AllowOpeningToSubnode(); }

void AiFullRailOpenToSubnode::OnDoFrame(uint32_t, uint32_t)
{
    // Runs once per activation; later changes of the hotspot come from OnRailStop.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiFullRailOpenToSubnode::OnDoFrame);
    HotspotEnable(m_subnodeHotspot, m_opened);
}

void AiFullRailOpenToSubnode::OnRailClick(tavik::Resource*, bool& handled, bool& stop)
{
    // A refused click leaves handled and stop as they were and the rail ungrabbed.
    if (!detail::CanOpenToSubnode(m_canOpen, m_canOpenValue))
        return;
    handled = true;
    stop = true;
    CursorRailGrab(m_rail, true);
}

// Any rail's grab reaches here, other objects' among them.
void AiFullRailOpenToSubnode::OnRailGrab(tavik::Resource*)
{
    detail::ShowRailGrabHand(m_isHorizontalGrab);
}

void AiFullRailOpenToSubnode::OnRailMove(tavik::Resource*, float position)
{
    VideoGoto(m_video, VideoPositionToFrameNumber(1u, VideoGetLastFrame(m_video) - 1, position));
}

// Released at 0.7 the rail goes to 1.0 and counts as open; at 0.3 it goes to 0.0 and counts as
// closed; at 0.5 m_opened keeps its earlier value.
void AiFullRailOpenToSubnode::OnRailStop(tavik::Resource*, float position)
{
    detail::ShowHandOverRail();
    // Exactly at the middle (or past the end) the rail stays as it is.
    if (position > 0.5f && position <= 1.0f) {
        CursorRailMoveTo(m_rail, 1.0f, kSnapSpeed);
        m_opened = true;
    } else if (position < 0.5f) {
        CursorRailMoveTo(m_rail, 0.0f, kSnapSpeed);
        m_opened = false;
    }
    // Hotspot and variable follow at once, without waiting for the snap to reach its end.
    HotspotEnable(m_subnodeHotspot, m_opened);
    VariableSetValue(m_open, m_opened);
}

} // namespace ai
