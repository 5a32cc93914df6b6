/*
 * Runs two linked nodes: a lookout where a click raises a telescope and a drag along a rail opens
 * a notebook, and a telescope view that switches a lens effect on while it is active. In the
 * lookout, activation connects the signals and restores the state from the last node visited and a
 * saved variable; the handlers then move the state on. One flag tells the telescope's video
 * handler whether a raise or a fold has ended. The notebook's video follows the rail during the
 * drag, and the release decides between open and closed. The open flag lives in a member and goes
 * back to the variable on leaving or pausing.
 */
#include <ozm_ai_w2/w2_z06.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

// --- The lookout, node 170.

Ai* w2_z06_n170::Create() { return CreateLogic<w2_z06_n170>(); }

void w2_z06_n170::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_telescope_panel", m_telescope_panel, ResPtr(""));
    init.ReadMember("m_telescopeUp_panel_video", m_telescopeUp_panel_video, ResPtr(""));
    init.ReadMember("m_telescopeUp_panel_video_kf_Up", m_telescopeUp_panel_video_kf_Up,
                    ResPtr("w2_z06_n170.p_telescope.states.p_telescope_up.keyframe.joueurcheck"));
    init.ReadMember("m_TelescopeHotspot", m_TelescopeHotspot, ResPtr(""));
    init.ReadMember("m_carnet_panel", m_carnet_panel, ResPtr("w2_z06_n170.p_carnet"));
    init.ReadMember("m_carnet_panel_video", m_carnet_panel_video, ResPtr("w2_z06_n170.p_carnet.states.p_carnet_ouvre_f"));
    init.ReadMember("m_h_to_w2_z06_n171", m_h_to_w2_z06_n171, ResPtr("w2_z06_n170.h_to_w2_z06_n171"));
    init.ReadMember("m_carnet_hs", m_carnet_hs, ResPtr("w2_z06_n170.h_170_carnet"));
    init.ReadMember("m_carnet_rail", m_carnet_rail, ResPtr("w2_z06_n170.r_170_carnet"));
    init.ReadMember("m_posStayOpen", m_posStayOpen, 0.8f);
    init.ReadMember("m_yaw", m_yaw, 90.0f);
    init.ReadMember("m_pitch", m_pitch, -17.0f);
    init.ReadMember("m_carnetOpen_variable", m_carnetOpen_variable,
                    ResPtr("global.state.dremmon_general.w2_z06_n171_carnetopened"));
}

void w2_z06_n170::OnActivate()
{
    ConnectCursorClick(*this, m_telescope_panel, &w2_z06_n170::OnTelescopeClick, w2::kContextualMotion);
    Connect(VideoGetSignalLastFrame(m_telescopeUp_panel_video), this, &w2_z06_n170::OnTelescopeVideoLastFrame);
    // The hotspot starts disabled on every arrival and is enabled only once the raising video has
    // ended.
    HotspotEnable(m_TelescopeHotspot, false);

    VariableGetValue(ResPtr(w2::kLastNodeVariable), m_lastNode);
    // Must be false before the folding video below plays, since its end handler would otherwise
    // enable the hotspot instead of making the panel clickable again.
    m_telescopeUp = false;
    const bool fromView = m_lastNode == "w2_z06_n180";
    if (fromView) {
        // The player leaves the view: the telescope folds from where it
        // stood up, and cannot be raised until it has.
        GeometryEnable(m_telescope_panel, false);
        PanelSetStateWithKeyFrame(m_telescope_panel, m_telescopeUp_panel_video, m_telescopeUp_panel_video_kf_Up);
        // One video holds both movements: frame 1 up to the keyframe raises the telescope, the
        // keyframe up to the last frame folds it. With the keyframe at 30 and the last frame at
        // 60, a click plays 1 to 30 and this return plays 30 to 60.
        VideoPlay(m_telescopeUp_panel_video, m_telescopeUp_panel_video_kf_Up,
                  VideoGetLastFrame(m_telescopeUp_panel_video));
        // The camera is turned only on the way back from the view; other arrivals leave the
        // direction alone.
        CameraSetPitch(m_pitch);
        CameraSetYaw(m_yaw);
    } else {
        GeometryEnable(m_telescope_panel, true);
        PanelSetState(m_telescope_panel, m_telescopeUp_panel_video);
    }
    GeometrySetCollisionPrecision(m_telescope_panel, tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
    GeometrySetCollisionAlphaTestValue(m_telescope_panel, 0.1f);

    ConnectCursorClick(*this, m_carnet_hs, &w2_z06_n170::OnNotebookClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_carnet_rail), this, &w2_z06_n170::OnNotebookRailMoved);
    Connect(CursorGetSignalRailReleased(m_carnet_rail), this, &w2_z06_n170::OnNotebookRailReleased);
    Connect(VideoGetSignalLastFrame(m_carnet_panel_video), this, &w2_z06_n170::OnNotebookVideoLastFrame);
    PanelSetState(m_carnet_panel, m_carnet_panel_video);

    ReadSavedValue(m_carnetOpen_variable, m_carnetOpen, false);
    // The open notebook is shown again only on the way back from its
    // close-up or from the view; the variable keeps its value otherwise.
    if ((m_lastNode == "w2_z06_n171" || fromView) && m_carnetOpen) {
        CursorRailSetControlPointPosition(m_carnet_rail, 1.0f);
        // The passage to the close-up is enabled only while the notebook is shown open.
        HotspotEnable(m_h_to_w2_z06_n171, true);
    } else {
        // The member keeps the loaded value here, so leaving without touching the notebook writes
        // the same value back.
        HotspotEnable(m_h_to_w2_z06_n171, false);
    }
}

void w2_z06_n170::OnTelescopeClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    m_telescopeUp = true;
    PanelSetState(m_telescope_panel, m_telescopeUp_panel_video);
    VideoPlay(m_telescopeUp_panel_video, 1u, m_telescopeUp_panel_video_kf_Up);
    // Blocks a second click during the raise. The panel becomes clickable again after a fold or on
    // a later activation.
    GeometryEnable(m_telescope_panel, false);
}

void w2_z06_n170::OnTelescopeVideoLastFrame(tavik::Resource*)
{
    if (m_telescopeUp)
        HotspotEnable(m_TelescopeHotspot, true);
    else
        GeometryEnable(m_telescope_panel, true);
}

void w2_z06_n170::OnNotebookClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    // The passage stays off during the drag; a release beyond the threshold enables it again.
    HotspotEnable(m_h_to_w2_z06_n171, false);
    CursorRailGrab(m_carnet_rail, true);
}

void w2_z06_n170::OnNotebookRailMoved(tavik::Resource*, float position)
{
    const uint32_t last = VideoGetLastFrame(m_carnet_panel_video);
    // The range ends one frame short of the last: with a last frame of 50, the rail covers frames
    // 1 to 49. The test for zero keeps the unsigned subtraction from wrapping round to a huge
    // frame number.
    VideoGoto(m_carnet_panel_video, RailPositionToFrame(1, last > 0 ? last - 1 : 0, position));
}

void w2_z06_n170::OnNotebookRailReleased(tavik::Resource*, float position)
{
    // The comparison is strict: with a threshold of 0.8, a release at 0.81 stays open and one at
    // exactly 0.8 closes.
    if (position > m_posStayOpen) {
        HotspotEnable(m_h_to_w2_z06_n171, true);
        CursorRailMoveTo(m_carnet_rail, 1.0f, 1.0f);
        m_carnetOpen = true;
        return;
    }
    m_carnetOpen = false;
    const uint32_t frame = VideoGetCurrentFrame(m_carnet_panel_video);
    // At frame 1 there is nothing to play back, so the hotspot must stay enabled: only the video's
    // end handler turns it on again, and without a video it would remain off.
    if (frame != 1) {
        GeometryEnable(m_carnet_hs, false);
        VideoPlayReverse(m_carnet_panel_video, frame, 1u);
    }
}

void w2_z06_n170::OnNotebookVideoLastFrame(tavik::Resource*)
{
    // The rail returns to its start only when the closing video has ended, together with the
    // hotspot, so the next drag begins from a closed notebook.
    CursorRailSetControlPointPosition(m_carnet_rail, 0.0f);
    GeometryEnable(m_carnet_hs, true);
}

void w2_z06_n170::WriteNotebook() { VariableSetValue(m_carnetOpen_variable, m_carnetOpen); }

void w2_z06_n170::OnDesactivate() { WriteNotebook(); }

void w2_z06_n170::ResPause()
{
    Ai::ResPause();
    // Written before the save point is taken, because until then a change made during this visit
    // exists only in the member.
    WriteNotebook();
    TakeSavePoint();
}

// --- The telescope view, node 180.

Ai* w2_z06_n180::Create() { return CreateLogic<w2_z06_n180>(); }

void w2_z06_n180::OnLoadInitStruct(InitStruct& init)
{
    w2_telescope::OnLoadInitStruct(init);
    init.ReadMember("m_lensGeometry", m_lensGeometry, ResPtr("w2_z06_n180.scope"));
    init.ReadMember("m_lensGeometryHighLight", m_lensGeometryHighLight, ResPtr("w2_z06_n180.scopr_lense_hlt01"));
    init.ReadMember("m_lensCameraDistance", m_lensCameraDistance, 10.0f);
}

void w2_z06_n180::OnActivate()
{
    w2_telescope::OnActivate();
    AfxTelescopeSetLensGeometry(m_lensGeometry);
    AfxTelescopeSetHighlightGeometry(m_lensGeometryHighLight);
    AfxTelescopeSetCameraDistance(m_lensCameraDistance);
    // Enabled last, once the lens, highlight and distance are set.
    AfxTelescopeEnable();
}

void w2_z06_n180::OnDesactivate()
{
    w2_telescope::OnDesactivate();
    AfxTelescopeDisable();
}

} // namespace ai
