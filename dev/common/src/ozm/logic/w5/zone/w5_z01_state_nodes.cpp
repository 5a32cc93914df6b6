// The state nodes of world 5, zone 1: Oderin's layer at node 020, the
// character's move at node 050, her first-visit scene at node 130 and the
// glow lever of node 140.
#include <ozm_ai_w5/w5_z01.h>

#include "../core/Character.h"
#include "../core/Conventions.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Restores saved state when a node is entered and, at two of the nodes, lets the player change it.
// Node 020 only picks a layer and node 050 only moves a character, while nodes 130 and 140 run as
// chains of signal handlers. At node 130 the first frame starts a look-at and a video, and the
// video's last frame frees the hotspots and saves the visit. At node 140 a grabbed rail drives the
// lever's video, its last vertex starts the glow animation, and the release brings the lever back.
// This name ties node 130's look-at request to the signal that reports its end.
constexpr const char* kStateGenericLookAt = "lookat_generic";

} // namespace

// --- Node 020 -----------------------------------------------------------------------

Ai* w5_z01_n020::Create() { return CreateLogic<w5_z01_n020>(); }

w5_z01_n020::~w5_z01_n020() = default;

void w5_z01_n020::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    InitReadArray(init, "m_layer_state", m_layer_state, oxa::BasicString(""));
    init.ReadMember("m_oderin_left_variable", m_oderin_left_variable, ResPtr(""));
}

void w5_z01_n020::OnActivate()
{
    ReadSavedValue(m_oderin_left_variable, m_oderinLeft, false);
    // The flag chooses between two entries: false gives state 0, true gives state 1.
    LayerSetState(m_layer_default, m_layer_state[m_oderinLeft ? 1 : 0]);
}

// --- Node 050 -----------------------------------------------------------------------

Ai* w5_z01_n050::Create() { return CreateLogic<w5_z01_n050>(); }

w5_z01_n050::~w5_z01_n050() = default;

void w5_z01_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilvanneInStudy_variable", m_ilvanneInStudy_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_in_study"));
    init.ReadMember("m_ilvanneInGarden_variable", m_ilvanneInGarden_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_in_garden"));
}

void w5_z01_n050::OnActivate()
{
    // Entering the node is the whole trigger; no signal is connected and no state is kept here.
    w5::MoveCharacterFromGardenToStudy(m_ilvanneInStudy_variable, m_ilvanneInGarden_variable);
}

// --- Node 130 -----------------------------------------------------------------------

Ai* w5_z01_n130::Create() { return CreateLogic<w5_z01_n130>(); }

w5_z01_n130::~w5_z01_n130() = default;

void w5_z01_n130::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilv_panel", m_ilv_panel, ResPtr("?"));
    init.ReadMember("m_ilv_panel_state", m_ilv_panel_state, ResPtr("?"));
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable, ResPtr("?"));
    init.ReadMember("m_clap1Open_variable", m_clap1Open_variable, ResPtr("?"));
    init.ReadMember("m_clap2Open_variable", m_clap2Open_variable, ResPtr("?"));
    init.ReadMember("m_hotspots", m_hotspots, ResPtr("?"));
}

void w5_z01_n130::OnActivate()
{
    ReadSavedValue(m_firstTimeInNode_variable, m_firstTimeInNode, false);
    ReadSavedValue(m_clap1Open_variable, m_clap1Open, false);
    ReadSavedValue(m_clap2Open_variable, m_clap2Open, false);
    // A true m_firstTimeInNode means the scene has yet to be played. Either clap being open is
    // enough to skip it.
    if (!m_clap1Open && !m_clap2Open && m_firstTimeInNode) {
        // The hotspots stay off for the length of the scene; OnIlvLastFrame turns them on again.
        GeometryEnable(m_hotspots, false);
        Connect(EngineGetSignalDoFrame(), this, &w5_z01_n130::OnFirstFrame, w5::kFrameLevel);
        PanelSetState(m_ilv_panel, m_ilv_panel_state);
    }
    // Connected on every entry, with or without the scene, so the handler must check the look-at's
    // name.
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z01_n130::OnEndOfLookAt);
}

void w5_z01_n130::OnFirstFrame(uint32_t, uint32_t)
{
    // Makes the handler run once. Left connected, it would restart the look-at and the video on
    // each frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w5_z01_n130::OnFirstFrame);
    OrientationLookAt(kStateGenericLookAt, m_ilv_panel, 0.5f, nullptr);
    // Cleared in memory only. The variable is written in OnIlvLastFrame, so this handler alone
    // does not record the visit as done.
    m_firstTimeInNode = false;
    VideoPlay(m_ilv_panel_state);
    Connect(VideoGetSignalLastFrame(m_ilv_panel_state), this, &w5_z01_n130::OnIlvLastFrame);
}

void w5_z01_n130::OnIlvLastFrame(tavik::Resource*)
{
    GeometryEnable(m_hotspots, true);
    VariableSetValue(m_firstTimeInNode_variable, m_firstTimeInNode);
}

void w5_z01_n130::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (!(name == kStateGenericLookAt))
        return;
    // The player gets free look back when the camera has arrived, which does not wait for the
    // video to end.
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

void w5_z01_n130::ResPause() { PauseWithSavePoint(*this); }

// --- Node 140: the glow lever --------------------------------------------------------

Ai* w5_z01_n140_manette::Create() { return CreateLogic<w5_z01_n140_manette>(); }

w5_z01_n140_manette::~w5_z01_n140_manette() = default;

void w5_z01_n140_manette::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_lever_rail", m_lever_rail, ResPtr(""));
    init.ReadMember("m_lever_hotspot", m_lever_hotspot, ResPtr(""));
    init.ReadMember("m_lever_pulled_variable", m_lever_pulled_variable, ResPtr(""));
    InitReadArray(init, "m_res_ptr_glows", m_res_ptr_glows, "");
    init.ReadMember("m_interpolator", m_interpolator, ResPtr(""));
}

void w5_z01_n140_manette::OnActivate()
{
    ReadSavedValue(m_lever_pulled_variable, m_pulled, false);
    ConnectHotspot(*this, m_lever_hotspot, &w5_z01_n140_manette::OnRailCursorClick, w5::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_lever_rail), this, &w5_z01_n140_manette::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_lever_rail), this, &w5_z01_n140_manette::OnRailRelease);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_z01_n140_manette::OnLeverLastFrame);
    Connect(CursorGetSignalRailControlPointAtVertex(m_lever_rail), this, &w5_z01_n140_manette::OnRailVertex);
    // The glow handler is needed only while the lever can still be pulled. On later visits the
    // rail is shortened and the glows are hidden outright, since no animation will run to fade
    // them.
    if (!m_pulled) {
        Connect(InterpolatorGetSignalValueChanged(m_interpolator), this, &w5_z01_n140_manette::OnGlowValue);
    } else {
        CursorRailSetRange(m_lever_rail, 0.0f, w5::kBlockedReach);
        for (ResPtr& glow : m_res_ptr_glows)
            GeometrySetVisibility(glow, false);
    }
    PanelSetState(m_lever_panel, m_lever_panel_state);
}

// OnRailVertex changes only the member, so the pull reaches the saved variable when the node is
// left.
void w5_z01_n140_manette::OnDesactivate() { VariableSetValue(m_lever_pulled_variable, m_pulled); }

void w5_z01_n140_manette::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_lever_rail, w5::kCursorHoldsLever);
}

void w5_z01_n140_manette::OnRailMove(tavik::Resource*, float position)
{
    // The rail position drives the lever's video, so the picture follows the hand.
    RailLeverFollow(m_lever_panel_state, position);
}

void w5_z01_n140_manette::OnRailRelease(tavik::Resource*, float)
{
    ChangeCursorState(w5::kCursorReleased);
    // Plays the lever's video back; its last frame leads to OnLeverLastFrame, which completes the
    // return.
    w5::PlayLeverBack(m_lever_panel_state, m_lever_hotspot);
}

void w5_z01_n140_manette::OnLeverLastFrame(tavik::Resource*)
{
    // Puts the control point back at the rail's start to match the picture, so that the next grab
    // begins there.
    CursorRailSetControlPointPositionOnVertex(m_lever_rail, 0);
    GeometryEnable(m_lever_hotspot, true);
    // The rail is shortened only after the lever is back, which lets the pull that triggered the
    // glows run its full length.
    if (m_pulled)
        CursorRailSetRange(m_lever_rail, 0.0f, w5::kBlockedReach);
}

void w5_z01_n140_manette::OnRailVertex(tavik::Resource*, uint32_t vertex, float)
{
    // The signal is raised for other vertices as well; only the last one counts as a full pull.
    if (!RailLeverAtLastVertex(m_lever_rail, vertex))
        return;
    // Must be tested before m_pulled is set below, or the animation would never start. A second
    // arrival at the last vertex finds the flag true and leaves the interpolator alone.
    if (!m_pulled) {
        InterpolatorReset(m_interpolator);
        InterpolatorLoop(m_interpolator, false);
        InterpolatorPlay(m_interpolator);
    }
    m_pulled = true;
}

void w5_z01_n140_manette::OnGlowValue(tavik::Resource*, ozm_base::Any& value)
{
    // Values of another type leave the glows as they are.
    float alpha = 0.0f;
    if (!InterpolatedFloat(value, alpha))
        return;
    // One interpolator serves all the glows: a value of 0.25 gives each of them an alpha of 0.25.
    for (ResPtr& glow : m_res_ptr_glows)
        GeometrySetBlendAlpha(glow, alpha);
}

} // namespace ai
