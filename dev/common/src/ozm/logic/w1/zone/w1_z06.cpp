// The node logic of world 1, zone 6.
#include <ozm_ai_w1/w1_z06.h>

#include "../core/UserControlsAccess.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>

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
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kZone06World = 1;
// Both one-shot handlers of w1_z06_n010, OnLiveActionStart and OnSphereSetup, are connected to the
// frame signal at this level.
constexpr uint32_t kZone06FrameLevel = 5;
constexpr float kTransitionSpeed = 0.5f;

// Does nothing without an AiUserControls instance, so callers need no check of their own. The mode
// comes in as a plain number and is cast unchecked, so it must be a valid GameMode value.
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

constexpr auto kZone06OverLeverCursor = static_cast<AiUserControls::CursorState>(4);
constexpr auto kZone06HoldingLeverCursor = static_cast<AiUserControls::CursorState>(6);
constexpr auto kOverBookCursor = static_cast<AiUserControls::CursorState>(10);

} // namespace

// The player drags the lever along its rail, and the last vertex sets m_leverPulled. The lever
// video then runs back to frame 1, OnLeverEnd starts the sphere transition, and OnSphereMoved
// flips m_spherePivoted and applies the new state. While the sphere is pivoted, the way outside is
// shut and the two books are live; a click on one leaves through OnBook.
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
    // These two triples of world, zone and node are the targets OnBook hands to its transition:
    // book 0 uses the m_dremmonAge values, by default 2, 2, 10, and book 1 the m_corvathAge
    // values, by default 3, 1, 10.
    init.ReadMember("m_corvathAgeWorld", m_corvathAgeWorld, 3u);
    init.ReadMember("m_corvathAgeZone", m_corvathAgeZone, 1u);
    init.ReadMember("m_corvathAgeNode", m_corvathAgeNode, 10u);
    init.ReadMember("m_dremmonAgeWorld", m_dremmonAgeWorld, 2u);
    init.ReadMember("m_dremmonAgeZone", m_dremmonAgeZone, 2u);
    init.ReadMember("m_dremmonAgeNode", m_dremmonAgeNode, 10u);
}

// Keeps push and pop in pairs through m_zipPushed. ApplySphereState and ResResume can both ask for
// a push while one is already in force; a second one would need a second pop, which PopZip does
// not make.
void w1_z06_n010::PushZip()
{
    if (m_zipPushed)
        return;
    m_zipPushed = true;
    // The push has to come before the disabling, so that the pop brings back the node states from
    // before this room switched them off.
    ZipPushCurrentWorld();
    ZipEnableAllNodes(kZone06World, false);
}

// Can be called at any time: without a push in force it does nothing. OnDesactivate and ResPause
// rely on this, since they call it whatever the state of the sphere.
void w1_z06_n010::PopZip()
{
    if (!m_zipPushed)
        return;
    m_zipPushed = false;
    ZipPopCurrentWorld();
}

// Brings lever, exit, layer, zip, bridge and books in line with one flag. It sets each of them in
// both directions, so it can be run again for the same state, as happens on entry and after each
// sphere move.
void w1_z06_n010::ApplySphereState(bool pivoted)
{
    PanelSetStateWithKeyFrame(m_lever_panel, m_lever_panel_state, 1u);
    if (pivoted) {
        HotspotEnable(m_hotspotToOutside, false);
        LayerSetState(m_layer_default, m_layer_state[1]);
        PushZip();
        // With m_bridgeAt200 set, the bridge panel is left as it is in both directions. Otherwise
        // state 0 goes with the pivoted sphere and state 1 with the sphere at rest.
        if (!m_bridgeAt200)
            PanelSetState(m_bridge_panel, m_bridge_panel_state[0]);
        // Index k ties a fly-by panel, its video and its book hotspot together, so the three
        // arrays must be in the same order. The book can be clicked only while its looping video
        // shows.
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

// Reads the stored state first, because the choices further down depend on it: whether the live
// action is due, and which image the drem panel shows. The sphere is not applied here but on the
// next frame signal, through OnSphereSetup.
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
                                                             kZone06OverLeverCursor);
    Connect(CursorGetSignalRailControlPointChanged(m_lever_rail), this, &w1_z06_n010::OnLeverFollow);
    Connect(CursorGetSignalRailReleased(m_lever_rail), this, &w1_z06_n010::OnLeverReleased);
    // The lever video reports its end here also when it was played in reverse, which is how
    // OnLeverReleased starts it. OnLeverEnd depends on that.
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
    // The live action needs a first visit and at least one of the four progress flags. A first
    // visit without any of them leaves m_firstTime true, so the scene is still due the next time
    // the node is entered.
    if (m_firstTime && (m_beenToBellwarth || m_beenToOstrel || m_vantrelResolved || m_totemResolved))
        Connect(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnLiveActionStart, kZone06FrameLevel);
    Connect(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnSphereSetup, kZone06FrameLevel);
    if (!m_firstTime) {
        // Seen before: the panel keeps the video's final image.
        PanelSetState(m_drem_panel, m_drem_panel_state);
        const uint32_t last = VideoGetLastFrame(m_drem_panel_state);
        // Stops one frame short of the end: with 120 as the last frame it goes to 119. For 0 or 1
        // it goes to frame 1, since the unsigned subtraction would give 0 or wrap round to a huge
        // number.
        VideoGoto(m_drem_panel_state, last > 1 ? last - 1 : 1u);
    }
    // A pull left over from an earlier visit must not start the sphere at the next OnLeverEnd.
    m_leverPulled = false;
    m_transition.Clear();
    for (int k = 0; k < 2; ++k) {
        // The transition panels get their state now but stay hidden until OnBook shows the one for
        // the chosen book.
        PanelSetState(m_flyBy_transition_panel[k], m_flyBy_transition_panel_state[k]);
        GeometrySetVisibility(m_flyBy_transition_panel[k], false);
    }
}

void w1_z06_n010::OnSphereSetup(uint32_t, uint32_t)
{
    // The frame signal comes again and again, so the handler takes itself off at once and the
    // state is applied a single time per activation.
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnSphereSetup);
    ApplySphereState(m_spherePivoted);
}

void w1_z06_n010::OnLeverGrab(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(kZone06HoldingLeverCursor);
    CursorRailGrab(m_lever_rail, true);
}

// Scrubs the lever video with the rail. The range ends at last - 1, so for a last frame of 40 the
// drag covers 1 to 39 and does not touch the last frame, whose signal would run OnLeverEnd in the
// middle of a drag.
void w1_z06_n010::OnLeverFollow(tavik::Resource*, float position)
{
    const uint32_t last = VideoGetLastFrame(m_lever_panel_state);
    VideoGoto(m_lever_panel_state, RailPositionToFrame(1, last - 1, position));
}

void w1_z06_n010::OnLeverVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Vertices count from 0, so on a rail of three only vertex 2 passes, as 2 + 1 equals 3.
    // Passing the earlier ones changes nothing.
    if (vertex + 1 != CursorRailGetNumberOfVertices(m_lever_rail))
        return;
    // Set before the rail is let go, because the release leads to OnLeverReleased and from there
    // to OnLeverEnd, which reads this flag to tell a full pull from an abandoned one.
    m_leverPulled = true;
    CursorRailRelease(m_lever_rail);
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(AiUserControls::GAME_MODE_STATIC);
}

void w1_z06_n010::OnLeverReleased(tavik::Resource*, float)
{
    const uint32_t frame = VideoGetCurrentFrame(m_lever_panel_state);
    // The lever has not moved, so there is no video to play back and no end signal to wait for.
    // Going on would switch the hotspot off with nothing to switch it on again.
    if (frame == 1)
        return;
    VideoPlayReverse(m_lever_panel_state, frame, 1u);
    // Off while the lever runs back, so it cannot be grabbed halfway; OnLeverEnd turns it on
    // again.
    GeometryEnable(m_lever_hotspot, false);
}

// The lever is back at its start. Rail and hotspot are made ready in either case, but the sphere
// moves only after a full pull.
void w1_z06_n010::OnLeverEnd(tavik::Resource*)
{
    CursorRailSetControlPointPositionOnVertex(m_lever_rail, 0);
    GeometryEnable(m_lever_hotspot, true);
    if (!m_leverPulled)
        return;
    // Cleared before the transition starts, so one pull moves the sphere once.
    m_leverPulled = false;
    // The video is picked by the state being left: at rest it plays state 1, pivoted it plays
    // state 0. The numbers 1, 6, 10 stand where OnBook passes world, zone and node. The flag
    // itself does not change until OnSphereMoved hears the video's end.
    Transition& sphere = m_transition.Make(
        m_sphere_panel, m_sphere_panel_state[m_spherePivoted ? 0 : 1], ResPtr("global.transition_interpolator"),
        ResPtr("global.transition_end_interpolator"), 1ul, 6ul, 10ul, kTransitionSpeed, true);
    sphere.Start();
}

// Serves both directions, since both sphere videos are connected to it. The flag has to flip
// before ApplySphereState, which is given the new value.
void w1_z06_n010::OnSphereMoved(tavik::Resource*)
{
    m_spherePivoted = !m_spherePivoted;
    ApplySphereState(m_spherePivoted);
    for (ResPtr& sound : m_sphereMove_sound)
        SoundStop(sound);
}

// Builds the fly-by for the clicked book. The order matters: the other sounds are stopped and the
// old transition dropped first, then the panel is shown, given its transition and turned, and
// StartFlyBy comes last.
void w1_z06_n010::OnBook(tavik::Resource* book, bool&, bool&)
{
    CommandBlockStart(m_stopSound);
    m_transition.Clear();
    // Any resource other than the first book counts as book 1, which is enough because only the
    // two book hotspots are connected here.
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
    // Turns the panel to the camera's present pitch and yaw, so the fly-by picture appears where
    // the player is looking.
    PanelSetOrientation(m_flyBy_transition_panel[k], CameraGetPitch(), CameraGetYaw());
    VariableSetValue(ResPtr(flag), true);
    flyBy.StartFlyBy();
}

// Runs once, on the first frame signal after activation. Control is taken from the player in
// steps: mode 3 with the hand hidden during the look-at, mode 11 from OnLookAtEnd, and mode 0 with
// the hand back when OnLiveActionEnd hears the video's end.
void w1_z06_n010::OnLiveActionStart(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z06_n010::OnLiveActionStart);
    PanelSetState(m_drem_panel, m_drem_panel_state);
    SetControls(3, false);
    CursorMoveToCenter(2.0f);
    OrientationLookAt("lookat_dremmon", m_drem_panel, 0.5f, nullptr);
    VideoPlay(m_drem_panel_state);
    // From here the scene counts as seen: WriteState stores false, and the next activation takes
    // the branch that shows the end of the video.
    m_firstTime = false;
    // Lifts the hold on the bridge panel, so later sphere moves change it again.
    m_bridgeAt200 = false;
    PanelSetState(m_bridge_panel, m_bridge_panel_state[0]);
}

// Look-ats are told apart by the name given when they were started, so the string here and the one
// in OnLiveActionStart must stay the same.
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

// WriteState comes before anything else can read the variables, and PopZip hands the zip state
// back, so other nodes do not find world 1 still disabled.
void w1_z06_n010::OnDesactivate()
{
    m_transition.Clear();
    WriteState();
    PopZip();
}

// The variables are written before UpdateSavePoint, so the save point is made with the present
// state. The zip push is taken back too, and ResResume makes it again.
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
    // Only a pivoted sphere holds a push, so only then is there one to renew after ResPause.
    if (m_spherePivoted)
        PushZip();
}

} // namespace ai

namespace ai {

// --- Linking chamber lever --------------------------------------------------------

namespace {

constexpr uint32_t kZone06OverControlCursor = 4;
constexpr uint32_t kHoldingControlCursor = 5;
const char* const kFromLinkingRoom = "w1_z06_n010";
// After a full pull the rail is cut down to 0.95 to 1.0, which keeps the lever near the bottom
// while the chamber moves.
constexpr float kLowestLeverReach = 0.95f;

void SetMode(uint32_t mode)
{
    if (AiUserControls* const controls = w1::UserControls())
        controls->SetMode(static_cast<AiUserControls::GameMode>(mode));
}

} // namespace

// One lever opens and closes the chamber. A click plays the grab movement, its end hands the lever
// to the rail, and reaching the bottom starts the chamber video. OnChamberEnd then flips
// m_chamberOpen and plays the second lever video, which brings the lever back up. m_leverStage is
// 0 while the lever is up and 1 from the full pull until that second video ends.
Ai* w1_z06_n020::Create() { return CreateLogic<w1_z06_n020>(); }

void w1_z06_n020::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    InitReadArray(init, "m_lever_panel_state", m_lever_panel_state, "");
    InitReadArray(init, "m_lever_panel_state_kf", m_lever_panel_state_kf, "");
    init.ReadMember("m_linking_chamber_panel", m_linking_chamber_panel, ResPtr(""));
    InitReadArray(init, "m_linking_chamber_panel_state", m_linking_chamber_panel_state, "");
    init.ReadMember("m_lever_rail", m_lever_rail, ResPtr(""));
    init.ReadMember("m_lever_hotspot", m_lever_hotspot, ResPtr(""));
    init.ReadMember("m_linking_chamber_openedVariable", m_linking_chamber_openedVariable, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr("global.state.game.last_node"));
    init.ReadMember("m_h_to_w1_z06_n010", m_h_to_w1_z06_n010, ResPtr(""));
}

// State 1 is the open chamber and state 0 the closed one. The hotspot to the next node follows the
// same flag, so there is no way through a closed chamber.
void w1_z06_n020::ShowChamber()
{
    PanelSetState(m_linking_chamber_panel, m_linking_chamber_panel_state[m_chamberOpen ? 1 : 0]);
    HotspotEnable(m_h_to_w1_z06_n010, m_chamberOpen);
}

void w1_z06_n020::ResetRail()
{
    // Moving the control point back would otherwise reach OnFollow, which would throw the lever
    // video to a frame of the drag. The handler is therefore off for just this one step.
    DisableConnection(CursorGetSignalRailControlPointChanged(m_lever_rail), this, &w1_z06_n020::OnFollow);
    CursorRailSetControlPointPositionOnVertex(m_lever_rail, 0);
    EnableConnection(CursorGetSignalRailControlPointChanged(m_lever_rail), this, &w1_z06_n020::OnFollow);
}

// Undoes the disconnection at the end of OnLeverClick. The click connection and the hotspot
// geometry are switched separately, and a click needs both.
void w1_z06_n020::EnableLeverClick()
{
    EnableConnection(GeometryGetSignalCursorClick(m_lever_hotspot), this, &w1_z06_n020::OnLeverClick);
}

void w1_z06_n020::OnActivate()
{
    VariableGetValue(m_linking_chamber_openedVariable, m_chamberOpen);
    VariableGetValue(m_last_node_variable, m_lastNode);
    m_leverStage = 0;

    w1::ConnectHotspot(*this, m_lever_hotspot, &w1_z06_n020::OnLeverClick, kZone06OverControlCursor);
    EnableLeverClick();
    Connect(CursorGetSignalRailControlPointChanged(m_lever_rail), this, &w1_z06_n020::OnFollow);
    Connect(CursorGetSignalRailReleased(m_lever_rail), this, &w1_z06_n020::OnReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_lever_rail), this, &w1_z06_n020::OnVertex);
    for (ResPtr& video : m_lever_panel_state)
        Connect(VideoGetSignalLastFrame(video), this, &w1_z06_n020::OnLeverVideoEnd);
    for (ResPtr& video : m_linking_chamber_panel_state)
        Connect(VideoGetSignalLastFrame(video), this, &w1_z06_n020::OnChamberEnd);
    // Connected and switched off at once: OnLeverClick turns it on for the length of the grab
    // movement, and elsewhere mouse releases are of no interest here.
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z06_n020::OnMouse);
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z06_n020::OnMouse);

    PanelSetState(m_lever_panel, m_lever_panel_state[0]);
    // The key frames mark four points of lever video A: [0][0] at rest up, [0][1] gripped up,
    // [1][1] gripped at the bottom, [1][0] let go at the bottom. If they were frames 1, 10, 50 and
    // 60, a click would play 1 to 10, the rail would scrub 10 to 50, and a full pull would play 50
    // to 60.
    VariableGetValue(m_lever_panel_state_kf[0][1], m_railStartFrame);
    VariableGetValue(m_lever_panel_state_kf[1][1], m_railEndFrame);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            VariableGetValue(m_lever_panel_state_kf[i][j], m_kf[i][j]);

    // Whoever came through the chamber found it open.
    if (m_lastNode == kFromLinkingRoom)
        m_chamberOpen = true;
    // Comes after the correction for the previous node, so panel and hotspot show the corrected
    // state.
    ShowChamber();
    m_leverHeld = false;
    m_leverReturning = false;
}

void w1_z06_n020::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    // From now until the grab movement ends, letting go of the button has to be noticed by
    // OnMouse, because the rail does not hold the cursor yet.
    EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z06_n020::OnMouse);
    w1::TakeClick(handled, stop);
    w1::CursorState(kHoldingControlCursor);
    SetMode(AiUserControls::GAME_MODE_STATIC);
    ResPtr& leverA = m_lever_panel_state[0];
    if (!m_leverHeld) {
        // The grip starts from where the lever stands: forward from [0][0] to [0][1] when it is
        // up, in reverse from [1][0] to [1][1] when it is down.
        if (m_leverStage == 0) {
            PanelSetStateWithKeyFrame(m_lever_panel, leverA, m_lever_panel_state_kf[0][0]);
            VideoPlay(leverA, m_lever_panel_state_kf[0][0], m_lever_panel_state_kf[0][1]);
        } else if (m_leverStage == 1) {
            PanelSetStateWithKeyFrame(m_lever_panel, leverA, m_lever_panel_state_kf[1][0]);
            VideoPlayReverse(leverA, m_lever_panel_state_kf[1][0], m_lever_panel_state_kf[1][1]);
        }
    }
    // No second click while this one is handled; the paths that bring the lever back to rest
    // connect it again through EnableLeverClick.
    DisableConnection(GeometryGetSignalCursorClick(m_lever_hotspot), this, &w1_z06_n020::OnLeverClick);
}

void w1_z06_n020::OnMouse(const tavik::MouseEvent& event)
{
    // Only the left button's release: the player let go during the grab.
    if (event.m_Button != tavik::MouseEvent::BUTTON_LEFT || event.m_State != tavik::MouseEvent::STATE_RELEASED)
        return;
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z06_n020::OnMouse);
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    ResPtr& leverA = m_lever_panel_state[0];
    const uint32_t frame = VideoGetCurrentFrame(leverA);
    if (m_leverStage == 0) {
        w1::CursorState(kZone06OverControlCursor);
        VideoStop(leverA);
        // If the movement has got under way it is played back, and OnLeverVideoEnd tidies up. If
        // the lever is still on its rest frame, no video runs and no end signal would come, so
        // hotspot, click and rail are restored right here.
        if (frame != m_kf[0][0]) {
            m_leverReturning = true;
            VideoPlayReverse(leverA, frame, m_lever_panel_state_kf[0][0]);
            return;
        }
        GeometryEnable(m_lever_hotspot, true);
        EnableLeverClick();
        ResetRail();
        return;
    }
    // With the lever down, rest is key frame [1][0], which lies after [1][1] in the video, so the
    // way back is played forward.
    if (frame != m_kf[1][0]) {
        m_leverReturning = true;
        VideoPlay(leverA, frame, m_lever_panel_state_kf[1][0]);
    } else {
        GeometryEnable(m_lever_hotspot, true);
    }
}

// Both lever videos end here, and the flags decide what the end means: video B closes the whole
// cycle, m_leverReturning marks a lever on its way to rest, and with neither flag set a grab has
// just been completed.
void w1_z06_n020::OnLeverVideoEnd(tavik::Resource* video)
{
    ResPtr& leverA = m_lever_panel_state[0];
    // Should both entries name the same resource, it is treated as video A.
    if (m_lever_panel_state[1] == video && !(leverA == video)) {
        // Lever video B: the lever is back up after the chamber moved.
        m_leverStage = 0;
        PanelSetStateWithKeyFrame(m_lever_panel, leverA, m_lever_panel_state_kf[0][0]);
        EnableLeverClick();
        GeometryEnable(m_lever_hotspot, true);
        // Gives back the full travel that OnReleased cut down after the pull. Without it the lever
        // could not be drawn from the top again.
        CursorRailSetRange(m_lever_rail, 0.0f, 1.0f);
        ResetRail();
        return;
    }
    if (!(leverA == video))
        return;
    if (m_leverReturning) {
        m_leverReturning = false;
        m_leverHeld = false;
        // With the lever down, nothing more is restored at this point; the end of video B does
        // that after the chamber has moved.
        if (m_leverStage == 0) {
            GeometryEnable(m_lever_hotspot, true);
            EnableLeverClick();
            ResetRail();
        }
        return;
    }
    if (!m_leverHeld) {
        // The grab movement ended: the rail takes the cursor.
        DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z06_n020::OnMouse);
        m_leverHeld = true;
        CursorRailGrab(m_lever_rail, true);
        CursorRailSetControlPointPositionOnVertex(m_lever_rail, 0);
        return;
    }
    // The release movement ended.
    m_leverHeld = false;
    if (m_leverStage == 0) {
        PanelSetStateWithKeyFrame(m_lever_panel, leverA, m_lever_panel_state_kf[0][1]);
        VideoPlayReverse(leverA, m_lever_panel_state_kf[0][1], m_lever_panel_state_kf[0][0]);
    } else if (m_leverStage == 1) {
        PanelSetStateWithKeyFrame(m_lever_panel, leverA, m_lever_panel_state_kf[1][1]);
        VideoPlay(leverA, m_lever_panel_state_kf[1][1], m_lever_panel_state_kf[1][0]);
    }
    GeometryEnable(m_lever_hotspot, true);
    EnableLeverClick();
}

void w1_z06_n020::OnFollow(tavik::Resource*, float position)
{
    // The drag covers only the part of the video between the two gripped key frames, [0][1] at the
    // top and [1][1] at the bottom.
    VideoGoto(m_lever_panel_state[0], RailPositionToFrame(m_railStartFrame, m_railEndFrame, position));
}

void w1_z06_n020::OnVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Reaching the end lets go of the rail for the player, which brings OnReleased with the lever
    // on its bottom frame.
    if (RailLeverAtLastVertex(m_lever_rail, vertex))
        CursorRailRelease(m_lever_rail);
}

// Decides from the video frame, not from the rail position, what letting go means: at the bottom
// the chamber moves, at the top the grip is undone, and anywhere between the lever runs back to
// frame 1. Except for the bottom case, the chamber is not touched.
void w1_z06_n020::OnReleased(tavik::Resource*, float)
{
    ResPtr& leverA = m_lever_panel_state[0];
    const uint32_t frame = VideoGetCurrentFrame(leverA);
    GeometryEnable(m_lever_hotspot, false);
    if (m_leverStage == 1) {
        VideoPlay(leverA, frame, VideoGetLastFrame(leverA));
        m_leverReturning = true;
        return;
    }
    if (m_leverStage != 0)
        return;
    if (frame == m_kf[1][1]) {
        // The lever reached the bottom: the chamber moves.
        m_leverStage = 1;
        if (m_chamberOpen) {
            ShowChamber();
            // ShowChamber has just enabled this hotspot, because m_chamberOpen is still true. It
            // must go off now, since the chamber is closing.
            HotspotEnable(m_h_to_w1_z06_n010, false);
            VideoPlay(m_linking_chamber_panel_state[1]);
        } else {
            VideoPlay(m_linking_chamber_panel_state[0]);
        }
        CursorRailSetRange(m_lever_rail, kLowestLeverReach, 1.0f);
        PanelSetStateWithKeyFrame(m_lever_panel, leverA, m_lever_panel_state_kf[1][1]);
        // Lever A goes on to its let-go position while the chamber video runs; the two do not wait
        // for each other.
        VideoPlay(leverA, m_lever_panel_state_kf[1][1], m_lever_panel_state_kf[1][0]);
    } else if (frame == m_kf[0][1]) {
        PanelSetStateWithKeyFrame(m_lever_panel, leverA, m_lever_panel_state_kf[0][1]);
        VideoPlayReverse(leverA, m_lever_panel_state_kf[0][1], m_lever_panel_state_kf[0][0]);
    } else {
        VideoPlayReverse(leverA, frame, 1u);
    }
    // Shared by all three cases: the video just started is a way back to rest, and OnLeverVideoEnd
    // must not take its end for a completed grab.
    m_leverReturning = true;
}

void w1_z06_n020::OnChamberEnd(tavik::Resource*)
{
    // The state changes only when the chamber video has ended, so until then m_chamberOpen holds
    // the old value. ShowChamber below needs the new one.
    m_chamberOpen = !m_chamberOpen;
    GeometryEnable(m_lever_hotspot, false);
    // The player may have taken the lever again while the chamber moved. It is let go before video
    // B takes over the panel.
    CursorRailRelease(m_lever_rail);
    ShowChamber();
    PanelSetState(m_lever_panel, m_lever_panel_state[1]);
    VideoPlay(m_lever_panel_state[1]);
}

void w1_z06_n020::OnDesactivate()
{
    // A chamber move still playing counts as done.
    if (VideoIsPlaying(m_linking_chamber_panel_state[0]) || VideoIsPlaying(m_linking_chamber_panel_state[1]))
        m_chamberOpen = !m_chamberOpen;
    VariableSetValue(m_linking_chamber_openedVariable, m_chamberOpen);
}

void w1_z06_n020::ResPause()
{
    Ai::ResPause();
    VariableSetValue(m_linking_chamber_openedVariable, m_chamberOpen);
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// --- Elevator and wall button -----------------------------------------------------

namespace {

constexpr uint32_t kZone06ButtonCursor = 7;
const char* const kFromUpstairs = "w1_z06_n050";

} // namespace

// The cabin is away, arriving, waiting or leaving. A press on the button calls it, OnCabin opens
// the way and starts the timer on arrival, and OnLeave sends it off when the timer runs out.
Ai* w1_z06_n040::Create() { return CreateLogic<w1_z06_n040>(); }

void w1_z06_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_button_panel", m_button_panel, ResPtr(""));
    init.ReadMember("m_button_panel_state", m_button_panel_state, ResPtr(""));
    init.ReadMember("m_elevator_panel", m_elevator_panel, ResPtr(""));
    InitReadArray(init, "m_elevator_panel_state", m_elevator_panel_state, "");
    init.ReadMember("m_h_to_w1_z06_n050", m_h_to_w1_z06_n050, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_linking_chamber_opened_variable", m_linking_chamber_opened_variable, ResPtr(""));
    init.ReadMember("m_linking_chamber_sound", m_linking_chamber_sound, ResPtr(""));
    init.ReadMember("m_timer_length", m_timer_length, 5000u);
}

// Needs m_lastNode to be read already. Each panel state is the video that will play next: state 1,
// leaving, for a cabin that is here, and state 0, arriving, for one that is away.
void w1_z06_n040::PlaceElevator()
{
    m_leaveTimer.SetTick(m_timer_length);
    if (m_lastNode == kFromUpstairs) {
        // The player came up with the cabin: it waits, then leaves.
        m_elevatorAway = false;
        m_leaveTimer.Start();
        PanelSetState(m_elevator_panel, m_elevator_panel_state[1]);
    } else {
        m_elevatorAway = true;
        PanelSetState(m_elevator_panel, m_elevator_panel_state[0]);
    }
    HotspotEnable(m_h_to_w1_z06_n050, !m_elevatorAway);
}

void w1_z06_n040::OnActivate()
{
    VariableGetValue(m_linking_chamber_opened_variable, m_chamberOpen);
    VariableGetValue(m_last_node_variable, m_lastNode);
    PlaceElevator();
    w1::ConnectHotspot(*this, m_button_panel, &w1_z06_n040::OnButton, kZone06ButtonCursor);
    // Both cabin videos share one handler; the user data tells it which of them has ended.
    ConnectWithUserData(VideoGetSignalLastFrame(m_elevator_panel_state[0]), this, &w1_z06_n040::OnCabin,
                        static_cast<uint32_t>(ELEVATOR_ARRIVES));
    ConnectWithUserData(VideoGetSignalLastFrame(m_elevator_panel_state[1]), this, &w1_z06_n040::OnCabin,
                        static_cast<uint32_t>(ELEVATOR_LEAVES));
    Connect(m_leaveTimer, this, &w1_z06_n040::OnLeave);
    PanelSetState(m_button_panel, m_button_panel_state);
}

void w1_z06_n040::OnButton(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    if (m_chamberOpen) {
        // Cleared and stored at once, so the chamber sound and the save belong to the first press
        // only, and further presses skip this block.
        m_chamberOpen = false;
        VariableSetValue(m_linking_chamber_opened_variable, false);
        if (AiSaveGame::HasInstance())
            AiSaveGame::GetInstance().UpdateSavePoint();
        SoundPlay(m_linking_chamber_sound);
    }
    VideoPlay(m_button_panel_state);
    if (m_elevatorAway) {
        PanelSetState(m_elevator_panel, m_elevator_panel_state[0]);
        VideoPlay(m_elevator_panel_state[0]);
        // Already false while the cabin is still on its way, so another press does not start the
        // arrival over. The hotspot waits for OnCabin, when the cabin has really come.
        m_elevatorAway = false;
    } else {
        // The cabin waits the full time again.
        m_leaveTimer.Reset();
    }
}

void w1_z06_n040::OnCabin(tavik::Resource*, uint32_t which)
{
    if (which == ELEVATOR_ARRIVES) {
        HotspotEnable(m_h_to_w1_z06_n050, true);
        m_leaveTimer.Start();
    } else if (which == ELEVATOR_LEAVES) {
        // Set at the end of the leaving video and not at its start, so a press during the
        // departure cannot lay the arrival video over it.
        m_elevatorAway = true;
    }
}

void w1_z06_n040::OnLeave(Timer&)
{
    PanelSetState(m_elevator_panel, m_elevator_panel_state[1]);
    VideoPlay(m_elevator_panel_state[1]);
    // The way is closed as soon as the cabin starts to leave, not when it is gone.
    HotspotEnable(m_h_to_w1_z06_n050, false);
    // The timer stays off until the next arrival starts it in OnCabin.
    m_leaveTimer.Stop();
}

// The press plays the button video, and only its last frame starts the transition, so the player
// sees the button go in before the view changes.
Ai* w1_z06_n050::Create() { return CreateLogic<w1_z06_n050>(); }

void w1_z06_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_wall_button_panel", m_wall_button_panel, ResPtr(""));
    init.ReadMember("m_wall_button_panel_state", m_wall_button_panel_state, ResPtr(""));
    init.ReadMember("m_transition_panel", m_transition_panel, ResPtr(""));
    init.ReadMember("m_transition_panel_state", m_transition_panel_state, ResPtr(""));
}

void w1_z06_n050::OnActivate()
{
    w1::ConnectHotspot(*this, m_wall_button_panel, &w1_z06_n050::OnPress, kZone06ButtonCursor);
    Connect(VideoGetSignalLastFrame(m_wall_button_panel_state), this, &w1_z06_n050::OnPressed);
    PanelSetState(m_wall_button_panel, m_wall_button_panel_state);
    m_transition.Clear();
}

void w1_z06_n050::OnPress(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    VideoPlay(m_wall_button_panel_state);
    w1::PlayButtonAction();
    // Keeps a free look without contextual clicks while the button video runs, so the press is not
    // repeated before OnPressed.
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
}

void w1_z06_n050::OnPressed(tavik::Resource*)
{
    Transition& up = m_transition.Make(m_transition_panel, m_transition_panel_state,
                                       ResPtr("global.transition_interpolator"), ResPtr(), 1ul, 9ul, 30ul,
                                       kTransitionSpeed, true);
    up.Start();
}

// The transition built in OnPressed is dropped on leaving, and OnActivate clears it as well, so
// each visit begins without one.
void w1_z06_n050::OnDesactivate() { m_transition.Clear(); }

} // namespace ai
