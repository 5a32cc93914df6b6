// The node logic of world 1, zone 6.
#include <ozm_ai_w1/w1_z06.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kWorld = 1;
constexpr uint32_t kFrameLevel = 5;
constexpr float kTransitionSpeed = 0.5f;

void SetControls(uint32_t mode, bool showHand)
{
    if (!AiUserControls::HasInstance())
        return;
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.ShowHand(showHand, false);
    controls.SetMode(static_cast<AiUserControls::GameMode>(mode));
}

} // namespace

// --- Linking-book room ----------------------------------------------------------

namespace {

constexpr auto kOverLeverCursor = static_cast<AiUserControls::CursorState>(4);
constexpr auto kHoldingLeverCursor = static_cast<AiUserControls::CursorState>(6);
constexpr auto kOverBookCursor = static_cast<AiUserControls::CursorState>(10);

} // namespace

Ai* w1_z06_n010::Create() { return CreateLogic<w1_z06_n010>(); }

void w1_z06_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable, ResPtr(""));
    init.ReadMember("m_beenToBellwarth_variable", m_beenToBellwarth_variable, ResPtr(""));
    init.ReadMember("m_beenToOstrel_variable", m_beenToOstrel_variable, ResPtr(""));
    init.ReadMember("m_vantrel_resolved_variable", m_vantrel_resolved_variable, ResPtr(""));
    init.ReadMember("m_totem_resolved_variable", m_totem_resolved_variable, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_bridge_at_200_variable", m_bridge_at_200_variable, ResPtr(""));
    init.ReadMember("m_spherePivoted_variable", m_spherePivoted_variable,
                    ResPtr("global.state.welkmoor_general.z06_n010_sphere_pivoted"));
    init.ReadMember("m_drem_panel", m_drem_panel, ResPtr(""));
    init.ReadMember("m_drem_panel_state", m_drem_panel_state, ResPtr(""));
    init.ReadMember("m_bridge_panel", m_bridge_panel, ResPtr("w1_z06_n010.p_bridge_spher_open"));
    InitReadArray(init, "m_bridge_panel_state", m_bridge_panel_state,
                  "w1_z06_n010.p_bridge_spher_open.states.p_bridge_spher_open_00000");
    init.ReadMember("m_hotspotToOutside", m_hotspotToOutside, ResPtr(""));
    InitReadArray(init, "m_book_hotspots", m_book_hotspots, "");
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_lever_rail", m_lever_rail, ResPtr(""));
    init.ReadMember("m_lever_hotspot", m_lever_hotspot, ResPtr(""));
    init.ReadMember("m_sphere_panel", m_sphere_panel, ResPtr(""));
    InitReadArray(init, "m_sphere_panel_state", m_sphere_panel_state, "");
    InitReadArray(init, "m_flyBy_panel", m_flyBy_panel, "");
    InitReadArray(init, "m_flyBy_panel_state", m_flyBy_panel_state, "");
    InitReadArray(init, "m_flyBy_transition_panel", m_flyBy_transition_panel, "");
    InitReadArray(init, "m_flyBy_transition_panel_state", m_flyBy_transition_panel_state, "");
    InitReadArray(init, "m_sphereMove_sound", m_sphereMove_sound, "shared.sound.w1_z06_n010_p_sphere_tourne");
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    init.ReadMember("m_mask_layer", m_mask_layer, ResPtr(""));
    InitReadArray(init, "m_layer_state", m_layer_state, oxa::BasicString(""));
    init.ReadMember("m_corvathAgeWorld", m_corvathAgeWorld, 3u);
    init.ReadMember("m_corvathAgeZone", m_corvathAgeZone, 1u);
    init.ReadMember("m_corvathAgeNode", m_corvathAgeNode, 10u);
    init.ReadMember("m_dremmonAgeWorld", m_dremmonAgeWorld, 2u);
    init.ReadMember("m_dremmonAgeZone", m_dremmonAgeZone, 2u);
    init.ReadMember("m_dremmonAgeNode", m_dremmonAgeNode, 10u);
}

void w1_z06_n010::PushZip()
{
    if (m_zipPushed)
        return;
    m_zipPushed = true;
    ZipPushCurrentWorld();
    ZipEnableAllNodes(kWorld, false);
}

void w1_z06_n010::PopZip()
{
    if (!m_zipPushed)
        return;
    m_zipPushed = false;
    ZipPopCurrentWorld();
}

void w1_z06_n010::ApplySphereState(bool pivoted)
{
    PanelSetStateWithKeyFrame(m_lever_panel, m_lever_panel_state, 1u);
    if (pivoted) {
        HotspotEnable(m_hotspotToOutside, false);
        LayerSetState(m_layer_default, m_layer_state[1]);
        PushZip();
        if (!m_bridgeAt200)
            PanelSetState(m_bridge_panel, m_bridge_panel_state[0]);
        for (int k = 0; k < 2; ++k) {
            PanelSetState(m_flyBy_panel[k], m_flyBy_panel_state[k]);
            VideoSetLooping(m_flyBy_panel_state[k], true);
            GeometrySetVisibility(m_flyBy_panel[k], true);
            VideoPlay(m_flyBy_panel_state[k]);
            GeometryEnable(m_book_hotspots[k], true);
        }
        return;
    }
    LayerSetState(m_layer_default, m_layer_state[0]);
    HotspotEnable(m_hotspotToOutside, true);
    PopZip();
    if (!m_bridgeAt200)
        PanelSetState(m_bridge_panel, m_bridge_panel_state[1]);
    for (int k = 0; k < 2; ++k) {
        GeometryEnable(m_book_hotspots[k], false);
        GeometrySetVisibility(m_flyBy_panel[k], false);
    }
}

void w1_z06_n010::OnActivate()
{
    m_zipPushed = false;
    VariableGetValue(m_firstTimeInNode_variable, m_firstTime);
    VariableGetValue(m_beenToBellwarth_variable, m_beenToBellwarth);
    VariableGetValue(m_beenToOstrel_variable, m_beenToOstrel);
    VariableGetValue(m_vantrel_resolved_variable, m_vantrelResolved);
    VariableGetValue(m_totem_resolved_variable, m_totemResolved);
    VariableGetValue(m_bridge_at_200_variable, m_bridgeAt200);
    VariableGetValue(m_last_node_variable, m_lastNode);
    VariableGetValue(m_spherePivoted_variable, m_spherePivoted);
    m_stopSound = "w1_z06_n010.snd_stop_all_sound_to_flyover";

    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_lever_hotspot), this,
                                                             &w1_z06_n010::OnLeverGrab, m_lever_hotspot,
                                                             kOverLeverCursor);
    Connect(CursorGetSignalRailControlPointChanged(m_lever_rail), this, &w1_z06_n010::OnLeverFollow);
    Connect(CursorGetSignalRailReleased(m_lever_rail), this, &w1_z06_n010::OnLeverReleased);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z06_n010::OnLeverEnd);
    Connect(CursorGetSignalRailControlPointAtVertex(m_lever_rail), this, &w1_z06_n010::OnLeverVertex);
    Connect(VideoGetSignalLastFrame(m_sphere_panel_state[0]), this, &w1_z06_n010::OnSphereMoved);
    Connect(VideoGetSignalLastFrame(m_sphere_panel_state[1]), this, &w1_z06_n010::OnSphereMoved);
    Connect(VideoGetSignalLastFrame(m_drem_panel_state), this, &w1_z06_n010::OnLiveActionEnd);
    if (AiUserControls::HasInstance()) {
        AiUserControls& controls = AiUserControls::GetInstance();
        for (const int k : {1, 0})
            controls.ConnectContextualClick(GeometryGetSignalCursorClick(m_book_hotspots[k]), this,
                                            &w1_z06_n010::OnBook, m_book_hotspots[k], kOverBookCursor);
    }
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z06_n010::OnLookAtEnd);
    if (m_firstTime && (m_beenToBellwarth || m_beenToOstrel || m_vantrelResolved || m_totemResolved))
        Connect(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnLiveActionStart, kFrameLevel);
    Connect(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnSphereSetup, kFrameLevel);
    if (!m_firstTime) {
        // Seen before: the panel keeps the video's final image.
        PanelSetState(m_drem_panel, m_drem_panel_state);
        const uint32_t last = VideoGetLastFrame(m_drem_panel_state);
        VideoGoto(m_drem_panel_state, last > 1 ? last - 1 : 1u);
    }
    m_leverPulled = false;
    m_transition.Clear();
    for (int k = 0; k < 2; ++k) {
        PanelSetState(m_flyBy_transition_panel[k], m_flyBy_transition_panel_state[k]);
        GeometrySetVisibility(m_flyBy_transition_panel[k], false);
    }
}

void w1_z06_n010::OnSphereSetup(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnSphereSetup);
    ApplySphereState(m_spherePivoted);
}

void w1_z06_n010::OnLeverGrab(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(kHoldingLeverCursor);
    CursorRailGrab(m_lever_rail, true);
}

void w1_z06_n010::OnLeverFollow(tavik::Resource*, float position)
{
    const uint32_t last = VideoGetLastFrame(m_lever_panel_state);
    VideoGoto(m_lever_panel_state, RailPositionToFrame(1, last - 1, position));
}

void w1_z06_n010::OnLeverVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (vertex + 1 != CursorRailGetNumberOfVertices(m_lever_rail))
        return;
    m_leverPulled = true;
    CursorRailRelease(m_lever_rail);
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(AiUserControls::GAME_MODE_STATIC);
}

void w1_z06_n010::OnLeverReleased(tavik::Resource*, float)
{
    const uint32_t frame = VideoGetCurrentFrame(m_lever_panel_state);
    if (frame == 1)
        return;
    VideoPlayReverse(m_lever_panel_state, frame, 1u);
    GeometryEnable(m_lever_hotspot, false);
}

void w1_z06_n010::OnLeverEnd(tavik::Resource*)
{
    CursorRailSetControlPointPositionOnVertex(m_lever_rail, 0);
    GeometryEnable(m_lever_hotspot, true);
    if (!m_leverPulled)
        return;
    m_leverPulled = false;
    Transition& sphere = m_transition.Make(
        m_sphere_panel, m_sphere_panel_state[m_spherePivoted ? 0 : 1], ResPtr("global.transition_interpolator"),
        ResPtr("global.transition_end_interpolator"), 1ul, 6ul, 10ul, kTransitionSpeed, true);
    sphere.Start();
}

void w1_z06_n010::OnSphereMoved(tavik::Resource*)
{
    m_spherePivoted = !m_spherePivoted;
    ApplySphereState(m_spherePivoted);
    for (ResPtr& sound : m_sphereMove_sound)
        SoundStop(sound);
}

void w1_z06_n010::OnBook(tavik::Resource* book, bool&, bool&)
{
    CommandBlockStart(m_stopSound);
    m_transition.Clear();
    const int k = m_book_hotspots[0] == book ? 0 : 1;
    const uint32_t world = k == 0 ? m_dremmonAgeWorld : m_corvathAgeWorld;
    const uint32_t zone = k == 0 ? m_dremmonAgeZone : m_corvathAgeZone;
    const uint32_t node = k == 0 ? m_dremmonAgeNode : m_corvathAgeNode;
    const char* const flag = k == 0 ? "global.state.personality_test.player_personalityLB_w1_z06_n010_Bellwarth"
                                    : "global.state.personality_test.player_personalityLB_w1_z06_n010_Ostryl";
    GeometrySetVisibility(m_flyBy_transition_panel[k], true);
    Transition& flyBy =
        m_transition.Make(m_flyBy_transition_panel[k], m_flyBy_transition_panel_state[k],
                          ResPtr("global.transition_interpolator"), ResPtr(), world, zone, node, kTransitionSpeed,
                          true);
    PanelSetOrientation(m_flyBy_transition_panel[k], CameraGetPitch(), CameraGetYaw());
    VariableSetValue(ResPtr(flag), true);
    flyBy.StartFlyBy();
}

void w1_z06_n010::OnLiveActionStart(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnLiveActionStart);
    PanelSetState(m_drem_panel, m_drem_panel_state);
    SetControls(3, false);
    CursorMoveToCenter(2.0f);
    OrientationLookAt("lookat_dremmon", m_drem_panel, 0.5f, nullptr);
    VideoPlay(m_drem_panel_state);
    m_firstTime = false;
    m_bridgeAt200 = false;
    PanelSetState(m_bridge_panel, m_bridge_panel_state[0]);
}

void w1_z06_n010::OnLookAtEnd(const oxa::BasicString& name)
{
    if (name == "lookat_generic")
        SetControls(0, true);
    else if (name == "lookat_dremmon")
        SetControls(11, false);
}

void w1_z06_n010::OnLiveActionEnd(tavik::Resource*) { SetControls(0, true); }

void w1_z06_n010::WriteState()
{
    VariableSetValue(m_firstTimeInNode_variable, m_firstTime);
    VariableSetValue(m_bridge_at_200_variable, m_bridgeAt200);
    VariableSetValue(m_spherePivoted_variable, m_spherePivoted);
}

void w1_z06_n010::OnDesactivate()
{
    m_transition.Clear();
    WriteState();
    PopZip();
}

void w1_z06_n010::ResPause()
{
    Ai::ResPause();
    WriteState();
    PopZip();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

void w1_z06_n010::ResResume()
{
    Ai::ResResume();
    if (m_spherePivoted)
        PushZip();
}

} // namespace ai
