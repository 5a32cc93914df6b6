// World 5, zone 4, node 90: the character's walk from the study to the
// vivarium, and the power puzzle's door opening and closing on her way.
#include <ozm_ai_w5/w5_z04.h>

#include "../core/LiveAction.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cstring>

namespace ai {

namespace {

constexpr const char* kOntoStudy = "lookat_generic";
// A second name is needed because this node makes two camera turns, and OnLookAtEnd does something
// different after each.
constexpr const char* kOntoPowerPuzzle = "lookat_powerpuzzle";
// Entry m goes with m_frame_porte_pp_panel[m] and m_porte_pp_panel[m]. The three arrays are walked
// with one index, so their order has to stay the same.
constexpr const char* kMarkerNames[w5_z04_n090::kMarkers] = {"Open_Not_Happy", "Close_Not_Happy", "Open_Happy",
                                                             "Close_Happy"};

} // namespace

Ai* w5_z04_n090::Create() { return CreateLogic<w5_z04_n090>(); }

void w5_z04_n090::OnLoadInitStruct(InitStruct& init)
{
    // Yaw and pitch of the second camera turn, the one from the study scene to the door.
    init.ReadMember("m_powerPuzzleYaw", m_powerPuzzleYaw, 290.0f);
    init.ReadMember("m_powerPuzzlePitch", m_powerPuzzlePitch, 0.0f);
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -13.5f);
    init.ReadMember("m_frameFreeModePlayer", m_frameFreeModePlayer, 80u);
    init.ReadMember("m_ilv_panel", m_ilv_panel, ResPtr("w5_z04_n090.p_ilv"));
    // Walks come first, loops after them: [0] and [2] are used when the butterflies are out, [1]
    // and [3] when they are not. OnLastFrame relies on the distance of two between a walk and its
    // loop.
    InitReadArray(init, "m_ilv_panel_state", m_ilv_panel_state, "w5_z04_n090.p_ilv.states.p_ilv_s06_p01");
    init.ReadMember("m_ilv2_panel", m_ilv2_panel, ResPtr("w5_z04_n090.p_ilv2"));
    init.ReadMember("m_ilv2_panel_state", m_ilv2_panel_state, ResPtr(""));
    init.ReadMember("m_porte_power_puzzle_panel", m_porte_power_puzzle_panel, ResPtr(""));
    init.ReadMember("m_porte_pp_panel_open_not_happy", m_porte_pp_panel[eOpenNotHappy], ResPtr(""));
    init.ReadMember("m_porte_pp_panel_close_not_happy", m_porte_pp_panel[eCloseNotHappy], ResPtr(""));
    init.ReadMember("m_porte_pp_panel_open_happy", m_porte_pp_panel[eOpenHappy], ResPtr(""));
    init.ReadMember("m_porte_pp_panel_close_happy", m_porte_pp_panel[eCloseHappy], ResPtr(""));
    init.ReadMember("m_frame_porte_pp_panel_open_not_happy", m_frame_porte_pp_panel[eOpenNotHappy], 90u);
    init.ReadMember("m_frame_porte_pp_panel_close_not_happy", m_frame_porte_pp_panel[eCloseNotHappy], 90u);
    init.ReadMember("m_frame_porte_pp_panel_open_happy", m_frame_porte_pp_panel[eOpenHappy], 90u);
    init.ReadMember("m_frame_porte_pp_panel_close_happy", m_frame_porte_pp_panel[eCloseHappy], 90u);
    init.ReadMember("m_firstTimeInNode50_variable", m_firstTimeInNode50_variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w5_z04_n050"));
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w5_z04_n090"));
    init.ReadMember("m_ilvanneInStudy_variable", m_ilvanneInStudy_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_in_study"));
    init.ReadMember("m_ilvanneInGarden_variable", m_ilvanneInGarden_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_in_garden"));
    init.ReadMember("m_ilvanneAtVivarium_variable", m_ilvanneAtVivarium_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_at_vivarium"));
    init.ReadMember("m_butterflysOut_variable", m_butterflysOut_variable,
                    ResPtr("global.state.welkmoor_general.butterflys_out"));
    InitReadArray(init, "m_hotspots", m_hotspots, "w5_z04_n090.h_to_w5_z04_n140");
    init.ReadMember("m_lookAtIlvanneSpeedFactor", m_lookAtIlvanneSpeedFactor, 0.5f);
    init.ReadMember("m_lookAtPowerPuzzleSpeedFactor", m_lookAtPowerPuzzleSpeedFactor, 0.5f);
}

// Reads where she is and sets the door, the markers and the exits to match. If she is neither in
// the study nor at the vivarium, OnStart is not armed and the node has no scene.
void w5_z04_n090::OnActivate()
{
    VariableGetValue(m_firstTimeInNode_variable, m_firstTimeInNode);
    VariableGetValue(m_ilvanneInStudy_variable, m_ilvanneInStudy);
    VariableGetValue(m_ilvanneAtVivarium_variable, m_ilvanneAtVivarium);
    VariableGetValue(m_butterflysOut_variable, m_butterflysOut);

    GeometrySetVisibility(m_porte_power_puzzle_panel, true);
    // The door starts in the state for the walk that would be played: butterflies out selects walk
    // [0], whose markers are the not-happy pair.
    PanelSetState(m_porte_power_puzzle_panel, m_porte_pp_panel[m_butterflysOut ? eOpenNotHappy : eOpenHappy]);

    // The not-happy markers go on walk [0], the happy ones on walk [1]. An
    // activation that still holds markers takes them off first.
    m_markers.Clear();
    // Indices below eOpenHappy go on walk [0] and the rest on walk [1]. All four are added
    // whichever walk will play, so the position in m_markers stays equal to the door index that
    // OnMarker needs.
    for (uint32_t m = 0; m < kMarkers; ++m)
        m_markers.Add(m_ilv_panel_state[m < eOpenHappy ? 0 : 1], m_frame_porte_pp_panel[m], kMarkerNames[m], true);

    if (m_ilvanneInStudy || m_ilvanneAtVivarium)
        m_start.Arm<&w5_z04_n090::OnStart>(*this, 5);
    // Both exits stay closed until the walk ends in OnLastFrame; at the vivarium they are left as
    // they are.
    if (m_ilvanneInStudy) {
        HotspotEnable(m_hotspots[0], false);
        HotspotEnable(m_hotspots[1], false);
    }
}

// Restores hand and control mode as well, since the player may leave during a scene, before
// OnLastFrame has done so.
void w5_z04_n090::OnDesactivate()
{
    FadeHand(true);
    w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    m_markers.Clear();
}

void w5_z04_n090::ResPause() { PauseWithSavePoint(*this); }

// Leaves the panel's state alone, unlike the w5::PlayLooping call in OnLastFrame, which is given
// the panel too. The caller must already have put the scene on the panel, as OnStart does in its
// vivarium branch.
void w5_z04_n090::Loop(ResPtr& scene)
{
    VideoSetLooping(scene, true);
    VideoPlay(scene);
}

// Study and vivarium exclude each other, so both flags change together, in the members and in the
// stored variables. OnStart uses it for a later visit and OnLastFrame at the end of the walk.
void w5_z04_n090::RecordAtVivarium()
{
    m_ilvanneAtVivarium = true;
    m_ilvanneInStudy = false;
    VariableSetValue(m_ilvanneAtVivarium_variable, true);
    VariableSetValue(m_ilvanneInStudy_variable, false);
}

// Shows the right one of her two panels, connects the video signals, then either starts the first
// visit's chain or goes straight to the loop. The chain is study scene, turn to the door, walk,
// loop; each step is started by the end of the one before, in OnLastFrame or OnLookAtEnd.
void w5_z04_n090::OnStart()
{
    // The study wins if both flags are set. Her first panel is hidden here because the walk on it
    // comes later, after the turn to the door.
    if (m_ilvanneInStudy) {
        PanelSetState(m_ilv2_panel, m_ilv2_panel_state);
        GeometrySetVisibility(m_ilv_panel, false);
        GeometrySetVisibility(m_ilv2_panel, true);
        FadeHand(false);
        w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    } else if (m_ilvanneAtVivarium) {
        GeometrySetVisibility(m_ilv_panel, true);
        GeometrySetVisibility(m_ilv2_panel, false);
        PanelSetState(m_ilv_panel, m_ilv_panel_state[m_butterflysOut ? 2 : 3]);
        FadeHand(true);
        w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    }
    Connect(VideoGetSignalLastFrame(m_ilv2_panel_state), this, &w5_z04_n090::OnLastFrame);
    // Just the two walks are connected; the loops at [2] and [3] need no handler.
    for (uint32_t walk = 0; walk < 2; ++walk) {
        Connect(VideoGetSignalLastFrame(m_ilv_panel_state[walk]), this, &w5_z04_n090::OnLastFrame);
        Connect(VideoGetSignalFrameChange(m_ilv_panel_state[walk]), this, &w5_z04_n090::OnFrame);
        Connect(VideoGetSignalMarker(m_ilv_panel_state[walk]), this, &w5_z04_n090::OnMarker);
    }
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z04_n090::OnLookAtEnd);
    // Taken before the first visit sets its own limit a few steps below; OnFrame restores it
    // during the walk.
    m_savedMinPitch = CameraGetMinPitch();

    // The early return matters: she is not yet at the vivarium, and that is recorded when the walk
    // has ended.
    if (m_firstTimeInNode) {
        AfxDepthOfFieldModifyFocusBegin(m_ilv2_panel);
        m_lookAts.Start(kOntoStudy, m_ilv2_panel, m_lookAtIlvanneSpeedFactor);
        VideoPlay(m_ilv2_panel_state);
        CameraSetMinPitch(m_liveActionMinPitch);
        return;
    }
    RecordAtVivarium();
    // The index is the one chosen for the panel state above, so the video that plays is the one
    // shown.
    Loop(m_ilv_panel_state[m_butterflysOut ? 2 : 3]);
}

// TakeEnd is asked once for both turns, and the name then tells which one finished. The end of the
// turn to the study gives restricted free look; the end of the turn to the door starts the walk.
void w5_z04_n090::OnLookAtEnd(const oxa::BasicString& name)
{
    if (!m_lookAts.TakeEnd(name))
        return;
    if (std::strcmp(name.c_str(), kOntoPowerPuzzle) == 0) {
        // The panels are swapped now that the camera has reached the door: the study panel
        // disappears and the one carrying the walk appears.
        GeometrySetVisibility(m_ilv_panel, true);
        GeometrySetVisibility(m_ilv2_panel, false);
        // The focus was begun on the study panel, so it is ended before it begins again on the
        // walk's panel.
        AfxDepthOfFieldModifyFocusEnd();
        AfxDepthOfFieldModifyFocusBegin(m_ilv_panel);
        // Holds the player still for the start of the walk; OnFrame loosens this after a set
        // number of frames.
        w5::SetGameMode(AiUserControls::GAME_MODE_STATIC);
        ResPtr& walk = m_ilv_panel_state[m_butterflysOut ? 0 : 1];
        PanelSetState(m_ilv_panel, walk);
        VideoPlay(walk);
    } else if (std::strcmp(name.c_str(), kOntoStudy) == 0) {
        w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    }
}

// Serves the study scene and both walks. The study's end does no more than send the camera to the
// door, and the rest of the method belongs to the walks.
void w5_z04_n090::OnLastFrame(tavik::Resource* video)
{
    if (m_ilv2_panel_state == video) {
        m_lookAts.Start(kOntoPowerPuzzle, m_powerPuzzleYaw, m_powerPuzzlePitch, m_lookAtPowerPuzzleSpeedFactor);
        return;
    }
    // With butterflies out, walk [0] ends and 0 + 2 selects loop [2], the same loop OnStart picks
    // on a later visit. Another video gives -1 and is dropped before it can index anything.
    const int walk = m_ilv_panel_state[0] == video ? 0 : m_ilv_panel_state[1] == video ? 1 : -1;
    if (walk < 0)
        return;
    AfxDepthOfFieldModifyFocusEnd();
    m_firstTimeInNode = false;
    HotspotEnable(m_hotspots[0], true);
    HotspotEnable(m_hotspots[1], true);
    VariableSetValue(m_firstTimeInNode_variable, false);
    // Walk [0] ends in loop [2], walk [1] in loop [3].
    w5::PlayLooping(m_ilv_panel, m_ilv_panel_state[walk + 2]);
    RecordAtVivarium();
    FadeHand(true);
    w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

// Gives the player a restricted free look while she is still walking. With the default of 80,
// frames up to 80 are ignored and 81 is the first to pass. Testing for a greater frame, not an
// equal one, still works when a frame is skipped, and m_freeLookGiven keeps later frames from
// repeating the change.
void w5_z04_n090::OnFrame(tavik::Resource*, uint32_t frame)
{
    if (frame <= m_frameFreeModePlayer || m_freeLookGiven)
        return;
    w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    CameraSetMinPitch(m_savedMinPitch);
    m_freeLookGiven = true;
}

// Markers are recognised by identity with the ones added in OnActivate, not by name. The matching
// index also selects the door video: index 1, Close_Not_Happy, plays m_porte_pp_panel[1]. A null
// or foreign marker leaves the door alone.
void w5_z04_n090::OnMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    if (marker == nullptr)
        return;
    for (uint32_t m = 0; m < kMarkers; ++m) {
        if (marker == m_markers.Get(m)) {
            PanelSetState(m_porte_power_puzzle_panel, m_porte_pp_panel[m]);
            VideoPlay(m_porte_pp_panel[m]);
            return;
        }
    }
}

} // namespace ai
