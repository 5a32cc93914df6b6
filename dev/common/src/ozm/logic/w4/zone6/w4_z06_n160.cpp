/*
 * Runs a trapdoor handle dragged along a cursor rail and, in a second class, a cinematic that
 * plays once and gives way to a loop. Both read the pulled lever's variable on activation: 0
 * removes the handle and lets the cinematic play, another value leaves the handle in use. The rail
 * drives the handle's video, its release starts a glide, and the end of a glide to the top starts
 * the transition to the next node.
 */
#include <ozm_ai_w4/w4_z06_n160.h>

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kZ06N160HandleCursorState = 4;
constexpr uint32_t kZ06N160GrabState = 6;
// A handle let go beyond the middle glides to its end; it opens the
// trapdoor once it is nearly there.
constexpr float kGlideOnFrom = 0.5f;
constexpr float kOpenFrom = 0.95f;
constexpr float kZ06N160GlideTime = 1.0f;
// The trapdoor leads to node 190 of the zone.
constexpr uint32_t kZ06N160World = 4;
constexpr uint32_t kZ06N160Zone = 6;
constexpr uint32_t kZ06N160Node = 190;
constexpr float kZ06N160TransitionSpeed = 0.5f;

constexpr const char* kIdleLoop = "w4_z06_n161.p_drem.states.p_drem_s29_p01_cycle";

} // namespace

// --- Trapdoor handle ---------------------------------------------------------

Ai* w4_z06_n160::Create() { return CreateLogic<w4_z06_n160>(); }

void w4_z06_n160::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_trappe_panel", m_trappe_panel, ResPtr(""));
    init.ReadMember("m_trappe_panel_video", m_trappe_panel_video, ResPtr(""));
    init.ReadMember("m_poignee_panel", m_poignee_panel, ResPtr(""));
    init.ReadMember("m_poignee_panel_state", m_poignee_panel_state, ResPtr(""));
    init.ReadMember("m_poignee_r", m_poignee_r, ResPtr(""));
    init.ReadMember("m_poignee_h", m_poignee_h, ResPtr(""));
    init.ReadMember("m_cinematic_current_node_has_already_playedVariable", m_cinematicPlayedVariable, ResPtr(""));
    init.ReadMember("m_w4_z06_n210_manette_pulled_variable", m_pulledLeverVariable, ResPtr(""));
    init.ReadMember("m_layer", m_layer, ResPtr(""));
    InitReadArray(init, "m_state", m_state, oxa::BasicString(""));
}

void w4_z06_n160::OnActivate()
{
    m_transition.Clear();
    VariableGetValue(m_pulledLeverVariable, m_pulledLever);
    // 0 is a lever's index, not a sign that none was pulled: w4_z06_n210 stores 0 or 1. With 0 the
    // handle's geometry goes off and no rail signal is connected.
    if (m_pulledLever == 0) {
        LayerSetState(m_layer, m_state[1]);
        GeometryEnable(m_poignee_panel, false);
        return;
    }
    LayerSetState(m_layer, m_state[0]);
    PanelSetState(m_poignee_panel, m_poignee_panel_state);
    ConnectHotspot(*this, m_poignee_h, &w4_z06_n160::OnRailCursorClick, kZ06N160HandleCursorState);
    Connect(CursorGetSignalRailControlPointChanged(m_poignee_r), this, &w4_z06_n160::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_poignee_r), this, &w4_z06_n160::OnRailRelease);
    Connect(CursorGetSignalMoveToFinished(m_poignee_r), this, &w4_z06_n160::OnRailMoveToFinished);
}

void w4_z06_n160::OnDesactivate() { m_transition.Clear(); }

void w4_z06_n160::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kZ06N160GrabState);
    CursorRailGrab(m_poignee_r, true);
}

void w4_z06_n160::OnRailMove(tavik::Resource*, float position)
{
    // The video follows the rail up to the frame before the last: 100 gives 99. The test for 0
    // keeps the unsigned subtraction from wrapping to 4294967295.
    const uint32_t last = VideoGetLastFrame(m_poignee_panel_state);
    VideoGoto(m_poignee_panel_state, VideoPositionToFrameNumber(1, last > 0 ? last - 1 : 0, position));
}

void w4_z06_n160::OnRailRelease(tavik::Resource*, float position)
{
    // The comparison is strict: a release at 0.6 glides to 1.0, one at exactly 0.5 goes back to
    // 0.0. Either glide ends in OnRailMoveToFinished.
    CursorRailMoveTo(m_poignee_r, position > kGlideOnFrom ? 1.0f : 0.0f, kZ06N160GlideTime);
}

// A second arrival at the end replaces the running transition: the earlier
// one gives its panel and connections back before the new one starts.
void w4_z06_n160::OnRailMoveToFinished(tavik::Resource*)
{
    // The signal carries no position, so the rail is asked for it. A glide back to 0.0 fails the
    // test and changes nothing.
    if (!(CursorRailGetControlPointPosition(m_poignee_r) > kOpenFrom))
        return;
    m_transition
        .Make(m_trappe_panel, m_trappe_panel_video, ResPtr("global.transition_interpolator"),
              ResPtr("global.transition_end_interpolator"), kZ06N160World, kZ06N160Zone, kZ06N160Node,
              kZ06N160TransitionSpeed, true)
        .Start();
}

// --- Arrival cinematic -------------------------------------------------------

Ai* w4_z06_n161::Create() { return CreateLogic<w4_z06_n161>(); }

void w4_z06_n161::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_drem_panel", m_drem_panel, ResPtr(""));
    InitReadArray(init, "m_drem_panel_state", m_drem_panel_state, kIdleLoop);
    init.ReadMember("m_cinematic_current_node_has_already_playedVariable", m_cinematicPlayedVariable, ResPtr(""));
    init.ReadMember("m_w4_z06_n210_manette_pulled_variable", m_pulledLeverVariable, ResPtr(""));
}

void w4_z06_n161::OnActivate()
{
    VariableGetValue(m_cinematicPlayedVariable, m_cinematicPlayed);
    VariableGetValue(m_pulledLeverVariable, m_pulledLever);
    Connect(VideoGetSignalLastFrame(m_drem_panel_state[0]), this, &w4_z06_n161::OnCinematicEnd);
    if (m_cinematicPlayed) {
        PanelSetState(m_drem_panel, m_drem_panel_state[1]);
        VideoPlay(m_drem_panel_state[1]);
        VideoSetLooping(m_drem_panel_state[1], true);
        return;
    }
    // With another lever value the panel is left as it is. The played flag stays false, so a later
    // visit with the value 0 can still play the cinematic.
    if (m_pulledLever != 0)
        return;
    PanelSetState(m_drem_panel, m_drem_panel_state[0]);
    VideoPlay(m_drem_panel_state[0]);
    // The back request is intercepted only while the cinematic runs; OnCinematicEnd takes the
    // connection away again.
    if (AiUserControls* const controls = FindUserControls())
        Connect(controls->m_signalExitSubnode, this, &w4_z06_n161::OnBackRequest);
}

// The count is passed by reference, so raising it reports the refusal back to the sender of the
// signal.
void w4_z06_n161::OnBackRequest(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; }

void w4_z06_n161::OnCinematicEnd(tavik::Resource*)
{
    if (AiUserControls* const controls = FindUserControls())
        DisableConnection(controls->m_signalExitSubnode, this, &w4_z06_n161::OnBackRequest);
    PanelSetState(m_drem_panel, m_drem_panel_state[1]);
    VideoPlay(m_drem_panel_state[1]);
    VideoSetLooping(m_drem_panel_state[1], true);
    // The member has to change with the variable, because OnDesactivate writes the member back and
    // a stale false would undo the next line. The save point comes last so that it is taken with
    // the flag set.
    m_cinematicPlayed = true;
    VariableSetValue(m_cinematicPlayedVariable, true);
    TakeSavePoint();
}

void w4_z06_n161::OnDesactivate() { VariableSetValue(m_cinematicPlayedVariable, m_cinematicPlayed); }

} // namespace ai
