/*
 * Drives four zone nodes, three of which read one shared state variable telling whether the
 * blocking rock is up. On activation those three hand that variable, a panel and its video to
 * ShowFloatingBridge and keep the answer in m_blockingRockUp. One of them then gates a hotspot
 * with the answer, one starts a looping video, and one wires a rail lever: a click grabs the rail,
 * movement drives the lever's picture, and release either glides it back or plays a transition.
 * Resource names come from OnLoadInitStruct, so it has to run before OnActivate.
 */
#include <ozm_ai_w3/w3_z04_rocks.h>

#include "../core/Controls.h"
#include "../core/FloatingRock.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// The same path is spelled out again in w3_z04_stage.cpp for the nodes there. Both constants have
// to change together, or the two groups of nodes would follow different variables.
constexpr const char* kRocksRockUp = "global.state.corvath_general.z04_n110_blockingrock_up";
constexpr uint32_t kRocksFrameLevel = 5;
constexpr float kRocksGlideSpeed = 1.0f;

} // namespace

Ai* w3_z04_n140::Create() { return CreateLogic<w3_z04_n140>(); }

void w3_z04_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_asccontrole_panel", m_asccontrole_panel, ResPtr("w3_z02_n140.p_ascmanette"));
    init.ReadMember("m_asccontrole_panel_state", m_asccontrole_panel_state,
                    ResPtr("w3_z02_n140.p_ascmanette.states.p_ascmanette_descent_i"));
    init.ReadMember("m_asccontrole_rail", m_asccontrole_rail, ResPtr("w3_z02_n140.r_ascmanette"));
    init.ReadMember("m_asccontrole_rail_hotspot", m_asccontrole_rail_hotspot, ResPtr("w3_z02_n140.h_ascmanette"));
    // The defaults as the game's files spell them; the init file names the
    // real resources.
    init.ReadMember("m_rocheflottante_panel", m_rocheflottante_panel, ResPtr("w3_z04_140.p_rochefottante"));
    init.ReadMember("m_rocheflottante_panel_video", m_rocheflottante_panel_video,
                    ResPtr("w3_z04_140.p_rochefottante.states.p_rocheflottante_pont_s"));
    init.ReadMember("m_blockingroad_rock_free", m_blockingroad_rock_free, ResPtr(kRocksRockUp));
    init.ReadMember("m_transitionTo_w3_z04_n180_res", m_transitionTo_w3_z04_n180_res,
                    ResPtr("w3_z04_140.tr_w3_z04_n180"));
}

void w3_z04_n140::OnActivate()
{
    // The answer is taken once per activation; a later change of the variable does not reach
    // m_blockingRockUp until the node is activated again.
    m_blockingRockUp = w3::ShowFloatingBridge(m_blockingroad_rock_free, m_rocheflottante_panel, m_rocheflottante_panel_video);
    ConnectHotspot(*this, m_asccontrole_rail_hotspot, &w3_z04_n140::OnLeverClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointChanged(m_asccontrole_rail), this, &w3_z04_n140::OnLeverMoved);
    Connect(CursorGetSignalRailReleased(m_asccontrole_rail), this, &w3_z04_n140::OnLeverReleased);
    PanelSetState(m_asccontrole_panel, m_asccontrole_panel_state);
    // The rail is put at kRest on each activation, so a lever left pulled on an earlier visit
    // starts again from its resting place.
    CursorRailSetControlPointPosition(m_asccontrole_rail, kRest);
    // The transition lookup is put off to the first frame signal instead of being done here. A
    // release that comes earlier is covered by the null test in OnLeverReleased.
    Connect(EngineGetSignalDoFrame(), this, &w3_z04_n140::OnFirstFrame, kRocksFrameLevel);
}

void w3_z04_n140::OnFirstFrame(uint32_t, uint32_t)
{
    // Switching the connection off makes this a one-time step for each activation; left on, the
    // lookup would be repeated frame after frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n140::OnFirstFrame);
    m_transitionToN180 = FindLogic<AiTransition>(m_transitionTo_w3_z04_n180_res, "AiTransition");
}

void w3_z04_n140::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_asccontrole_rail, w3::kCursorHoldsRail);
}

void w3_z04_n140::OnLeverMoved(tavik::Resource*, float position)
{
    // The picture has no state of its own: it is derived from the rail's position at each change,
    // so the glide back can be shown by the same path as a drag.
    RailLeverFollow(m_asccontrole_panel_state, position);
}

void w3_z04_n140::OnLeverReleased(tavik::Resource*, float position)
{
    // Positions above kPulled count as not pulled far enough, and kPulled itself already counts as
    // pulled. A pulled lever gets no move back here: it stays where it was let go while the
    // transition plays.
    if (position > kPulled) {
        CursorRailMoveTo(m_asccontrole_rail, kRest, kRocksGlideSpeed);
        return;
    }
    // Before the first frame the transition is not known yet.
    if (m_transitionToN180)
        m_transitionToN180->PlayTransition();
}

Ai* w3_z04_n100::Create() { return CreateLogic<w3_z04_n100>(); }

void w3_z04_n100::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rocheflottante_panel", m_rocheflottante_panel, ResPtr("w3_z04_110.p_rochefottante"));
    init.ReadMember("m_rocheflottante_panel_video", m_rocheflottante_panel_video,
                    ResPtr("w3_z04_110.p_rochefottante.states.p_rocheflottante_pont_s"));
    init.ReadMember("m_blockingroad_rock_free", m_blockingroad_rock_free, ResPtr(kRocksRockUp));
    init.ReadMember("m_slingshot_rock_panel", m_slingshot_rock_panel, ResPtr("w3_z04_n100.p_slingshot_roche"));
    init.ReadMember("m_slingshot_rock_panel_video", m_slingshot_rock_panel_video,
                    ResPtr("w3_z04_n100.p_slingshot_roche.states.p_slingshot_roche_balance_c"));
}

void w3_z04_n100::OnActivate()
{
    m_blockingRockUp = w3::ShowFloatingBridge(m_blockingroad_rock_free, m_rocheflottante_panel, m_rocheflottante_panel_video);
    PanelSetState(m_slingshot_rock_panel, m_slingshot_rock_panel_video);
    // Looping is set before playback starts, so the video does not begin as a single run.
    VideoSetLooping(m_slingshot_rock_panel_video, true);
    VideoPlay(m_slingshot_rock_panel_video);
}

Ai* w3_z04_n110::Create() { return CreateLogic<w3_z04_n110>(); }

void w3_z04_n110::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rocheflottante_panel", m_rocheflottante_panel, ResPtr("w3_z04_110.p_rochefottante"));
    init.ReadMember("m_rocheflottante_panel_video", m_rocheflottante_panel_video,
                    ResPtr("w3_z04_110.p_rochefottante.states.p_rocheflottante_pont_s"));
    init.ReadMember("m_blockingroad_rock_free", m_blockingroad_rock_free, ResPtr(kRocksRockUp));
    init.ReadMember("m_h_to_w3_z04_n120", m_h_to_w3_z04_n120, ResPtr("w3_z04_n110.h_to_w3_z04_n120"));
}

void w3_z04_n110::OnActivate()
{
    m_blockingRockUp = w3::ShowFloatingBridge(m_blockingroad_rock_free, m_rocheflottante_panel, m_rocheflottante_panel_video);
    // Called with both outcomes, so the way on to the next node is closed explicitly while the
    // rock is down and does not depend on the hotspot's earlier state.
    HotspotEnable(m_h_to_w3_z04_n120, m_blockingRockUp);
}

Ai* w3_z04_n120::Create() { return CreateLogic<w3_z04_n120>(); }

} // namespace ai
