/*
 * Runs a lever on a rail that works three winches, the first of which is jammed until a rock is
 * clicked away. Two saved flags hold the progress: the rock is gone, and the winches have turned.
 * Activation rebuilds the picture from them, and a pull reads them to choose between the blocked
 * video, the turning videos or no effect. During a winch video the lever's hotspot is off, and the
 * end of the first winch's video sends the lever back and makes it usable again.
 */
#include <ozm_ai_w3/w3_z04_n170.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// The lever glides back to the rail's start at this speed (travel per second).
constexpr float kZ04N170GlideSpeed = 1.0f;

} // namespace

Ai* w3_z04_n170::Create() { return CreateLogic<w3_z04_n170>(); }

void w3_z04_n170::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_treuil1_panel", m_treuil1_panel, ResPtr("w3_z04_n170.p_treuil"));
    init.ReadMember("m_treuil2_panel", m_treuil2_panel, ResPtr("w3_z04_n170.p_treuil2"));
    init.ReadMember("m_treuil3_panel", m_treuil3_panel, ResPtr("w3_z04_n170.p_treuil3"));
    init.ReadMember("m_roche_panel", m_roche_panel, ResPtr("w3_z04_n170.p_roche"));
    init.ReadMember("m_manette_panel", m_manette_panel, ResPtr("w3_z04_n170.p_manette"));
    init.ReadMember("m_treuil1_panel_video_bloque", m_treuil1_panel_video_bloque,
                    ResPtr("w3_z04_n170.p_treuil.states.p_treuil_bloque_f"));
    init.ReadMember("m_treuil1_panel_video_tourne", m_treuil1_panel_video_tourne,
                    ResPtr("w3_z04_n170.p_treuil.states.p_treuil_tourne_f"));
    init.ReadMember("m_treuil1_panel_video_tourne_lkf", m_treuil1_panel_video_tourne_lkf,
                    ResPtr("w3_z04_n170.p_treuil.states.p_treuil_tourne_f.keyframe.montee"));
    init.ReadMember("m_treuil2_panel_video_tourne", m_treuil2_panel_video_tourne,
                    ResPtr("w3_z04_n170.p_treuil2.states.p_treuil2_tourne_f"));
    init.ReadMember("m_treuil2_panel_video_tourne_lkf", m_treuil2_panel_video_tourne_lkf,
                    ResPtr("w3_z04_n170.p_treuil2.states.p_treuil2_tourne_f.keyframe.montee"));
    // As the game's files have it, without ".states."; the init file names
    // the real video.
    init.ReadMember("m_treuil3_panel_video_tourne", m_treuil3_panel_video_tourne,
                    ResPtr("w3_z04_n170.p_treuil3.p_treuil3_tourne_f"));
    init.ReadMember("m_treuil3_panel_video_tourne_lkf", m_treuil3_panel_video_tourne_lkf,
                    ResPtr("w3_z04_n170.p_treuil3.states.p_treuil3_tourne_f.keyframe.montee"));
    init.ReadMember("m_roche_panel_video_deprise", m_roche_panel_video_deprise,
                    ResPtr("w3_z04_n170.p_roche.states.p_roche_deprise_f"));
    init.ReadMember("m_manette_panel_video_active", m_manette_panel_video_active,
                    ResPtr("w3_z04_n170.p_manette.states.p_manette_active_f"));
    init.ReadMember("m_blockingroad_rock_free", m_blockingroad_rock_free,
                    ResPtr("global.state.corvath_general.z04_n170_blockingrock_free"));
    init.ReadMember("m_blockingwheel_rock_free", m_blockingwheel_rock_free,
                    ResPtr("global.state.corvath_general.z04_n110_blockingrock_up"));
    init.ReadMember("m_lever_rail", m_lever_rail, ResPtr("w3_z04_n170.r_manette"));
    init.ReadMember("m_lever_hotspot", m_lever_hotspot, ResPtr("w3_z04_n170.h_manette"));
}

void w3_z04_n170::OnActivate()
{
    ConnectHotspot(*this, m_lever_hotspot, &w3_z04_n170::OnLeverHotspotClick, w3::kCursorLever);
    ConnectHotspot(*this, m_roche_panel, &w3_z04_n170::OnRockClick, w3::kCursorButton);
    // Only the first winch's videos are listened to, and just one of them plays per pull, so the
    // lever comes back once. The ends of the second and third winch go unheard.
    Connect(VideoGetSignalLastFrame(m_treuil1_panel_video_tourne), this, &w3_z04_n170::OnWinchVideoLastFrame);
    Connect(VideoGetSignalLastFrame(m_treuil1_panel_video_bloque), this, &w3_z04_n170::OnWinchVideoLastFrame);
    Connect(CursorGetSignalRailControlPointChanged(m_lever_rail), this,
            &w3_z04_n170::OnLeverRailControlPointChanged);
    Connect(CursorGetSignalRailReleased(m_lever_rail), this, &w3_z04_n170::OnLeverRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_lever_rail), this, &w3_z04_n170::OnLeverRailAtVertex);

    PanelSetState(m_manette_panel, m_manette_panel_video_active);
    // The two flags give three pictures. With the wheel blocked, the rock and the jammed winch are
    // shown; with the wheel free, the first winch stands ready to turn; with the road free as
    // well, all three winches stand at their key frames.
    VariableGetValue(m_blockingwheel_rock_free, m_wheelFree);
    VariableGetValue(m_blockingroad_rock_free, m_roadFree);
    PanelSetState(m_treuil2_panel, m_treuil2_panel_video_tourne);
    PanelSetState(m_treuil3_panel, m_treuil3_panel_video_tourne);
    if (m_wheelFree) {
        PanelSetState(m_treuil1_panel, m_treuil1_panel_video_tourne);
        // The rock is a click target of its own, so it is switched off once the wheel is free;
        // otherwise it could be clicked a second time.
        GeometryEnable(m_roche_panel, false);
        // The road flag is looked at only when the wheel is free, because a pull sets it in that
        // case alone.
        if (m_roadFree) {
            VideoGoto(m_treuil1_panel_video_tourne, m_treuil1_panel_video_tourne_lkf);
            VideoGoto(m_treuil2_panel_video_tourne, m_treuil2_panel_video_tourne_lkf);
            VideoGoto(m_treuil3_panel_video_tourne, m_treuil3_panel_video_tourne_lkf);
        }
    } else {
        PanelSetState(m_roche_panel, m_roche_panel_video_deprise);
        PanelSetState(m_treuil1_panel, m_treuil1_panel_video_bloque);
    }
}

void w3_z04_n170::OnRockClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w3::kActionButton);
    // Puts the first winch into its turning state now, so that the next pull has the right video
    // on the panel. Without this the panel would still hold the blocked one.
    PanelSetState(m_treuil1_panel, m_treuil1_panel_video_tourne);
    VideoPlay(m_roche_panel_video_deprise);
    m_wheelFree = true;
    // The member serves this visit and the variable the next activation, so the two must be set
    // together.
    VariableSetValue(m_blockingwheel_rock_free, true);
    GeometryEnable(m_roche_panel, false);
}

void w3_z04_n170::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_lever_rail, w3::kCursorHoldsRail);
    // The lever video keeps its frame.
    PanelSetStateWithNoRestart(m_manette_panel, m_manette_panel_video_active);
}

void w3_z04_n170::OnLeverRailControlPointChanged(tavik::Resource*, float position)
{
    // The lever's picture follows the control point, both while the player drags it and while
    // LeverBack moves it home.
    RailLeverFollow(m_manette_panel_video_active, position);
}

void w3_z04_n170::OnLeverRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Reaching the end lets go of the rail for the player; what the pull achieves is decided in
    // OnLeverRailReleased, as for a release by hand.
    if (RailLeverAtLastVertex(m_lever_rail, vertex))
        CursorRailRelease(m_lever_rail);
}

void w3_z04_n170::LeverBack() { CursorRailMoveTo(m_lever_rail, 0.0f, kZ04N170GlideSpeed); }

void w3_z04_n170::OnLeverRailReleased(tavik::Resource*, float position)
{
    // A pull short of kPulled does nothing, and once the road is free no pull does. In both cases
    // the lever just glides back and its hotspot stays on.
    if (position < kPulled || m_roadFree) {
        LeverBack();
        return;
    }
    // Keeps the lever from being grabbed while a winch video runs; OnWinchVideoLastFrame switches
    // it on again.
    GeometryEnable(m_lever_hotspot, false);
    if (m_wheelFree) {
        VideoPlay(m_treuil1_panel_video_tourne);
        VideoPlay(m_treuil2_panel_video_tourne);
        VideoPlay(m_treuil3_panel_video_tourne);
        // The progress is saved as the videos start, not when they end, so a player who leaves
        // midway finds the winches at their key frames on return.
        m_roadFree = true;
        VariableSetValue(m_blockingroad_rock_free, true);
    } else {
        // No flag changes here, so the player can pull again and see the same jam until the rock
        // is clicked.
        VideoPlay(m_treuil1_panel_video_bloque);
    }
}

// The resource is not looked at, because the turning and the blocked video ask for the same thing:
// the lever goes home and can be used again.
void w3_z04_n170::OnWinchVideoLastFrame(tavik::Resource*)
{
    LeverBack();
    GeometryEnable(m_lever_hotspot, true);
}

} // namespace ai
