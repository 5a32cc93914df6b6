/*
 * Plays the live-action scenes of nodes 20, 50 and 90, choosing from saved game variables whether
 * a scene runs or only the hotspots are set. Each node reads its resources first, then OnActivate
 * saves the player's controls, connects handlers and starts the first video. From there signals
 * carry the scene on: the first frame aims the camera, markers and last frames start the next
 * step, and in nodes 50 and 90 the end of a look-at changes the game mode. The handlers that
 * finish a scene write the variables that the next activation reads, so a scene already seen is
 * passed over. OnDesactivate gives the controls back even when a scene was cut short.
 */
#include <ozm_ai_w4/w4_z04_scenes.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/VideoMarker.h>

#include <cstring>

namespace ai {

namespace {

constexpr uint32_t kScenesFrameLevel = 5;
// Shared by node 20's transition and the ordinary look-ats. The opening look-ats use 1.0 instead,
// and node 90's LookAtBeforeMove uses 0.1.
constexpr float kSceneTurnSpeed = 0.5f;

// Where the scenes of node 20 play their transition: back onto node 20.
constexpr uint32_t kScenesWorld = 4;
constexpr uint32_t kScenesZone = 4;
constexpr uint32_t kNode020 = 20;

// These names are keys: a marker or look-at is created under one of them and recognised by it
// later, so both ends must use the same constant.
constexpr const char* kPart1Marker = "NormalPicthPart1";
constexpr const char* kPart2PitchMarker = "NormalPicthPart2";
// Has the same text as kLookAtCloseDoor, but the two do not collide: this one arrives through a
// video's marker signal, the other through the end-of-look-at signal.
constexpr const char* kCloseDoorMarker = "CloseDoor";
constexpr const char* kLookAt = "LookAt";
constexpr const char* kLookAt2 = "LookAt2";
// Started by node 50's pause command block while the door closes, not by
// the node itself.
constexpr const char* kLookAtCloseDoor = "CloseDoor";
constexpr const char* kLookAtBeforeMove = "LookAtBeforeMove";
constexpr const char* kLookAtPompe = "LookAtPompe";
constexpr float kPompeYaw = 28.3f;
constexpr float kPompePitch = -7.4f;

// Node 90's part-1 panel goes onto this layer while the shaman speaks.
constexpr uint32_t kSpeechLayer = 3;

// Treats the command block as optional: a block that does not exist is skipped and the scene goes
// on without it.
void StartIfThere(ResPtr& block)
{
    if (block.Exist())
        CommandBlockStart(block);
}

} // namespace

// --- Node 20 -----------------------------------------------------------------

Ai* w4_z04_n020::Create() { return CreateLogic<w4_z04_n020>(); }

void w4_z04_n020::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_corvath_panel", m_corvath_panel, ResPtr(""));
    init.ReadMember("m_corvath_panel_state", m_corvath_panel_state, ResPtr(""));
    init.ReadMember("m_shaman_panel", m_shaman_panel, ResPtr(""));
    init.ReadMember("m_shaman_panel_state", m_shaman_panel_state, ResPtr(""));
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    init.ReadMember("m_isBathisphereBroken_Name", m_isBathisphereBroken_Name,
                    ResPtr("global.state.mainage_general.is_bathisphere_broken"));
    init.ReadMember("m_isShaman_z04_n020_Name", m_isShaman_z04_n020_Name,
                    ResPtr("global.state.mainage_general.is_shaman_z04_n020"));
    init.ReadMember("m_isShaman_z04_n090_Name", m_isShaman_z04_n090_Name,
                    ResPtr("global.state.mainage_general.is_shaman_z04_n090"));
    init.ReadMember("m_isShaman_first_time_z04_n020_Name", m_isShaman_first_time_z04_n020_Name,
                    ResPtr("global.state.mainage_general.is_shaman_first_time_z04_n020"));
    init.ReadMember("m_is_shaman_hotel_n50_Name", m_is_shaman_hotel_n50_Name,
                    ResPtr("global.state.mainage_general.is_shaman_hotel_n50"));
    init.ReadMember("m_is_brennock_n130_Name", m_is_brennock_n130_Name,
                    ResPtr("global.state.mainage_general.is_brennock_n130"));
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -15.0f);
}

// Picks one of three paths. While the bathysphere flag is false Corvath plays; with it true and
// the shaman's flag true the shaman plays; with it true and the shaman's flag false no scene
// starts and only hotspot 0 is set.
void w4_z04_n020::OnActivate()
{
    m_transition.Clear();
    // Saved on the path without a scene too, because OnDesactivate calls GiveBack whichever path
    // was taken.
    m_controls.Save();
    bool broken = false;
    VariableGetValue(m_isBathisphereBroken_Name, broken);
    // Corvath comes first, whatever the shaman's flags say.
    if (!broken) {
        StartScene(m_corvath_panel, m_corvath_panel_state, &w4_z04_n020::OnFirstFrameCorvath, SCENE_CORVATH);
        return;
    }
    bool shaman = false;
    VariableGetValue(m_isShaman_z04_n020_Name, shaman);
    if (shaman) {
        StartScene(m_shaman_panel, m_shaman_panel_state, &w4_z04_n020::OnFirstFrameShaman, SCENE_SHAMAN);
        return;
    }
    bool shamanFirstTime = false;
    VariableGetValue(m_isShaman_first_time_z04_n020_Name, shamanFirstTime);
    // The flag is inverted: hotspot 0 stays closed as long as the shaman's first scene is still to
    // come, and opens once OnSceneEnded has cleared the flag.
    GeometryEnable(m_hotSpots[0], !shamanFirstTime);
}

// Sets up either scene. The first-frame handler comes in as a member pointer, so that each scene
// has its own handler, which can disconnect itself by name.
void w4_z04_n020::StartScene(ResPtr& panel, ResPtr& video, void (w4_z04_n020::*firstFrame)(uint32_t, uint32_t),
                             Scene who)
{
    Connect(EngineGetSignalDoFrame(), this, firstFrame, kScenesFrameLevel);
    // The scene's identity travels as user data, which lets OnSceneEnded serve both videos and
    // still know whose flags to write.
    ConnectWithUserData(VideoGetSignalLastFrame(video), this, &w4_z04_n020::OnSceneEnded, static_cast<uint32_t>(who));
    // m_transition keeps the transition made here, and FirstFrame fetches it again to start it.
    // Nothing is started yet at this point.
    Transition& transition = m_transition.Make(panel, video, ResPtr("global.transition_interpolator"),
                                               ResPtr("global.transition_end_interpolator"), kScenesWorld, kScenesZone,
                                               kNode020, kSceneTurnSpeed, false);
    transition.ForcePauseResources(true);
    PanelSetState(panel, video);
    // The camera is aimed here and once more in FirstFrame, just before the transition starts.
    CameraSetOrientation(panel);
    // Closes the hotspots for the length of the scene. OnSceneEnded opens 1 and 2 again after
    // either scene, but 0 only after the shaman's.
    for (ResPtr& hotspot : m_hotSpots)
        if (hotspot.Exist())
            GeometryEnable(hotspot, false);
}

void w4_z04_n020::OnFirstFrameCorvath(uint32_t, uint32_t)
{
    // The frame signal keeps firing, so the handler drops its own connection first; otherwise the
    // transition would be started again on every frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n020::OnFirstFrameCorvath);
    FirstFrame(m_corvath_panel);
}

void w4_z04_n020::OnFirstFrameShaman(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n020::OnFirstFrameShaman);
    FirstFrame(m_shaman_panel);
}

void w4_z04_n020::FirstFrame(ResPtr& panel)
{
    CameraSetOrientation(panel);
    // Get can return null, for instance after a Clear, and then only the camera is turned.
    if (Transition* const transition = m_transition.Get())
        transition->StartNoFadeIn();
}

void w4_z04_n020::OnSceneEnded(tavik::Resource*, uint32_t who)
{
    if (who == SCENE_CORVATH) {
        // With this flag true the next activation no longer takes Corvath's branch and goes on to
        // test the shaman's flag.
        VariableSetValue(m_isBathisphereBroken_Name, true);
    } else {
        // The shaman moves on to node 90; Brennock and the hotel's shaman
        // take their places.
        VariableSetValue(m_isShaman_first_time_z04_n020_Name, false);
        VariableSetValue(m_is_shaman_hotel_n50_Name, true);
        VariableSetValue(m_is_brennock_n130_Name, true);
        // Closes the shaman's branch in OnActivate. Together with the cleared first-time flag, the
        // next activation then starts no scene and opens hotspot 0.
        VariableSetValue(m_isShaman_z04_n020_Name, false);
        VariableSetValue(m_isShaman_z04_n090_Name, true);
        GeometrySetVisibility(m_shaman_panel, false);
        GeometryEnable(m_hotSpots[0], true);
    }
    m_controls.GiveBack();
    GeometryEnable(m_hotSpots[1], true);
    GeometryEnable(m_hotSpots[2], true);
}

void w4_z04_n020::OnDesactivate()
{
    // Needed for leaving in the middle of a scene, when OnSceneEnded has not yet given the
    // controls back.
    m_controls.GiveBack();
    m_transition.Clear();
}

void w4_z04_n020::ResPause() { PauseWithSavePoint(*this); }

// --- Node 50 -----------------------------------------------------------------

Ai* w4_z04_n050::Create() { return CreateLogic<w4_z04_n050>(); }

void w4_z04_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_shaman_part1_panel", m_shaman_part1_panel, ResPtr(""));
    init.ReadMember("m_shaman_part1_panel_state", m_shaman_part1_panel_state, ResPtr(""));
    init.ReadMember("m_shaman_part2_panel", m_shaman_part2_panel, ResPtr(""));
    init.ReadMember("m_shaman_part2_panel_state", m_shaman_part2_panel_state, ResPtr(""));
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    init.ReadMember("m_dreamworld_puzzle_resolvedVariable", m_dreamworld_puzzle_resolvedVariable, ResPtr(""));
    init.ReadMember("m_shaman_first_time_z04_n050Variable", m_shaman_first_time_z04_n050Variable, ResPtr(""));
    init.ReadMember("m_doorVariable", m_doorVariable, ResPtr("global.state.mainage_general.is_z04_door_open"));
    InitReadArray(init, "m_door_panel", m_door_panel, "");
    InitReadArray(init, "m_door_panel_state", m_door_panel_state, "");
    // The pitches are used by step: 0 for the opening look-at and the free look after it, 1 for
    // the part-1 marker's look-at and the free look while the doors close, 2 for the turn to the
    // doors.
    InitReadArray(init, "m_liveActionMinPitch", m_liveActionMinPitch, -6.0f);
    InitReadArray(init, "m_liveActionStartYaw", m_liveActionStartYaw, 0.0f);
    InitReadArray(init, "m_liveActionEndYaw", m_liveActionEndYaw, 360.0f);
    init.ReadMember("m_liveActionNoRestrictionFrame", m_liveActionNoRestrictionFrame, 190u);
    init.ReadMember("m_pauseCmd", m_pauseCmd, ResPtr("w4_z04_n050.pause_while_doors_close"));
    init.ReadMember("m_resumeCmd", m_resumeCmd, ResPtr("w4_z04_n050.resume_after_doors_close"));
}

// Shows the doors as the variable has them, then picks a path. With the first-time flag false only
// hotspot 1 is closed. With it true hotspot 0 is closed, and the shaman's scene starts only if the
// dreamworld puzzle is resolved.
void w4_z04_n050::OnActivate()
{
    m_controls.Save();
    m_markers.Clear();
    bool doorOpen = false;
    VariableGetValue(m_doorVariable, doorOpen);
    ShowDoors(doorOpen ? DOOR_OPEN : DOOR_CLOSED);
    bool resolved = false;
    bool firstTime = false;
    VariableGetValue(m_dreamworld_puzzle_resolvedVariable, resolved);
    VariableGetValue(m_shaman_first_time_z04_n050Variable, firstTime);
    if (!firstTime) {
        GeometryEnable(m_hotSpots[1], false);
        return;
    }
    GeometryEnable(m_hotSpots[0], false);
    if (!resolved)
        return;
    // The order matters: OnPart1Marker compares its marker with entry 0, so part 1's marker has to
    // be added first. The two on part 2 are told apart by name.
    m_markers.Add(m_shaman_part1_panel_state, kPart1MarkerFrame, kPart1Marker, true);
    m_markers.Add(m_shaman_part2_panel_state, kPart2PitchFrame, kPart2PitchMarker, true);
    m_markers.Add(m_shaman_part2_panel_state, kCloseDoorFrame, kCloseDoorMarker, true);
    Connect(VideoGetSignalMarker(m_shaman_part1_panel_state), this, &w4_z04_n050::OnPart1Marker);
    Connect(VideoGetSignalMarker(m_shaman_part2_panel_state), this, &w4_z04_n050::OnPart2Marker);
    Connect(EngineGetSignalDoFrame(), this, &w4_z04_n050::OnFirstFrame, kScenesFrameLevel);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n050::OnLookAtEnded);
    Connect(VideoGetSignalLastFrame(m_shaman_part1_panel_state), this, &w4_z04_n050::OnPart1Ended);
    Connect(VideoGetSignalLastFrame(m_shaman_part2_panel_state), this, &w4_z04_n050::OnPart2Ended);
    // Only the first door's closing video is listened to; its last frame settles every door in
    // OnDoorsClosed.
    Connect(VideoGetSignalLastFrame(m_door_panel_state[0][DOOR_CLOSING]), this, &w4_z04_n050::OnDoorsClosed);
    PanelSetState(m_shaman_part1_panel, m_shaman_part1_panel_state);
    VideoPlay(m_shaman_part1_panel_state);
    // Closed until OnPart2Ended, which opens 0, 2 and 3. Hotspot 1 stays closed, just as
    // OnActivate closes it once the first-time flag is false.
    for (ResPtr& hotspot : m_hotSpots)
        GeometryEnable(hotspot, false);
}

// The state is the second index into m_door_panel_state, so each door must have one entry per
// DoorState, in the enum's order. No video is started here; the closing doors are played in
// OnPart2Marker.
void w4_z04_n050::ShowDoors(DoorState state)
{
    for (uint32_t door = 0; door < kDoorCount; ++door)
        PanelSetState(m_door_panel[door], m_door_panel_state[door][state]);
}

void w4_z04_n050::OnFirstFrame(uint32_t, uint32_t)
{
    // Runs once: without this the opening look-at would be started again on every frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n050::OnFirstFrame);
    m_controls.TakeControls(AiUserControls::GAME_MODE_STATIC);
    m_lookAts.Start(w4::LiveActionStep::kLookAtStart, PanelGetYaw(m_shaman_part1_panel), m_liveActionMinPitch[0],
                    1.0f);
}

void w4_z04_n050::OnPart1Marker(tavik::Resource*, tavik::VideoMarker* marker)
{
    // Compares pointers, not names, so only the marker this node added first gets through.
    if (!marker || marker != m_markers.Get(0))
        return;
    // Aims 8 past the panel's own yaw: a panel at 40 sends the camera to 48.
    m_lookAts.Start(kLookAt, PanelGetYaw(m_shaman_part1_panel) + 8.0f, m_liveActionMinPitch[1], kSceneTurnSpeed);
}

// Links the two halves of the speech: part 2 starts on part 1's last frame, and part 2's own last
// frame then closes the scene.
void w4_z04_n050::OnPart1Ended(tavik::Resource*)
{
    // Opens the yaw range to the full circle before the turn to the doors, so that no narrower
    // limit is in force when LookAt2 starts.
    CameraSetStartYaw(0.0f);
    CameraSetEndYaw(360.0f);
    PanelSetState(m_shaman_part2_panel, m_shaman_part2_panel_state);
    VideoPlay(m_shaman_part2_panel_state);
    m_lookAts.Start(kLookAt2, PanelGetYaw(m_door_panel[0]), m_liveActionMinPitch[2], kSceneTurnSpeed);
}

// Both markers sit on the same video, so the name decides: one gives the pitch back, the other
// starts the closing video of each door.
void w4_z04_n050::OnPart2Marker(tavik::Resource*, tavik::VideoMarker* marker)
{
    if (!marker)
        return;
    if (std::strcmp(marker->m_Name, kPart2PitchMarker) == 0) {
        m_controls.GivePitchBack();
    } else if (std::strcmp(marker->m_Name, kCloseDoorMarker) == 0) {
        for (uint32_t door = 0; door < kDoorCount; ++door) {
            PanelSetState(m_door_panel[door], m_door_panel_state[door][DOOR_CLOSING]);
            VideoPlay(m_door_panel_state[door][DOOR_CLOSING]);
        }
    }
}

void w4_z04_n050::OnDoorsClosed(tavik::Resource*)
{
    // Written only when the closing video has ended. Until then the variable keeps its old value,
    // and that is what the next activation would show.
    VariableSetValue(m_doorVariable, false);
    ShowDoors(DOOR_CLOSED);
}

// Steps the controls through the scene. The opening look-at ends in free look, LookAt in static
// mode, and LookAt2 starts the pause block. That block's CloseDoor look-at leads to free look
// within the limits of index 1, which lasts until OnPart2Ended gives the controls back.
void w4_z04_n050::OnLookAtEnded(const oxa::BasicString& name)
{
    // Tested before TakeEnd because this look-at was not started through m_lookAts, which
    // therefore is not asked about it.
    if (name == kLookAtCloseDoor) {
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
        CameraSetMinPitch(m_liveActionMinPitch[1]);
        CameraSetStartYaw(m_liveActionStartYaw[1]);
        CameraSetEndYaw(m_liveActionEndYaw[1]);
        return;
    }
    // The signal belongs to the orientation as a whole, not to this node, so ends that m_lookAts
    // does not claim are ignored.
    if (!m_lookAts.TakeEnd(name))
        return;
    if (name == w4::LiveActionStep::kLookAtStart) {
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
        CameraSetMinPitch(m_liveActionMinPitch[0]);
    } else if (name == kLookAt) {
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    } else if (name == kLookAt2) {
        StartIfThere(m_pauseCmd);
    }
}

void w4_z04_n050::OnPart2Ended(tavik::Resource*)
{
    m_controls.GiveBack();
    GeometryEnable(m_hotSpots[0], true);
    GeometryEnable(m_hotSpots[2], true);
    GeometryEnable(m_hotSpots[3], true);
    GeometrySetVisibility(m_shaman_part2_panel, false);
    // Cleared before the save point is taken, so that the save comes after the scene counts as
    // seen.
    VariableSetValue(m_shaman_first_time_z04_n050Variable, false);
    TakeSavePoint();
    // Counterpart of the pause block that OnLookAtEnded starts after LookAt2.
    StartIfThere(m_resumeCmd);
}

void w4_z04_n050::OnDesactivate()
{
    m_controls.GiveBack();
    m_markers.Clear();
    m_lookAts.Clear();
}

// --- Node 90 -----------------------------------------------------------------

Ai* w4_z04_n090::Create() { return CreateLogic<w4_z04_n090>(); }

void w4_z04_n090::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_shaman_panel_part1", m_shaman_panel_part1, ResPtr(""));
    init.ReadMember("m_shaman_panel_part2", m_shaman_panel_part2, ResPtr(""));
    init.ReadMember("m_shaman_video_part1", m_shaman_video_part1, ResPtr(""));
    init.ReadMember("m_shaman_video_part1_tr_start", m_shaman_video_part1_tr_start, ResPtr(""));
    init.ReadMember("m_shaman_video_part2_tr_end", m_shaman_video_part2_tr_end, ResPtr(""));
    init.ReadMember("m_shaman_video_part2_loop", m_shaman_video_part2_loop, ResPtr(""));
    init.ReadMember("m_h_to_w4_z04_n050", m_h_to_w4_z04_n050, ResPtr("w4_Z04_n090.h_to_w4_z04_n050"));
    init.ReadMember("m_h_to_w4_z04_n091", m_h_to_w4_z04_n091, ResPtr("w4_Z04_n090.h_to_w4_z04_n091"));
    init.ReadMember("m_h_to_w4_z04_n092", m_h_to_w4_z04_n092, ResPtr("w4_Z04_n090.h_to_w4_z04_n092"));
    init.ReadMember("m_is_shaman_z04_n090Variable", m_is_shaman_z04_n090Variable, ResPtr(""));
    init.ReadMember("m_shaman_first_time_z04_n090Variable", m_shaman_first_time_z04_n090Variable, ResPtr(""));
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -6.0f);
    init.ReadMember("m_liveActionNoRestrictionFrame", m_liveActionNoRestrictionFrame, 190u);
}

// Three cases. Without the shaman only the hotspot to node 92 may be closed. With him and the
// first-time flag false, part 2's loop plays at once. With both flags true the full speech runs
// and the exits are closed.
void w4_z04_n090::OnActivate()
{
    m_controls.Save();
    m_markers.Clear();
    bool here = false;
    bool firstTime = false;
    VariableGetValue(m_is_shaman_z04_n090Variable, here);
    VariableGetValue(m_shaman_first_time_z04_n090Variable, firstTime);
    if (!here) {
        // The hotspot to node 92 is optional, hence the Exist test here and wherever else it is
        // switched.
        if (firstTime && m_h_to_w4_z04_n092.Exist())
            GeometryEnable(m_h_to_w4_z04_n092, false);
        return;
    }
    // Set ahead of the branch because both paths end in this video: at once on a later visit, or
    // through OnTransitionEndEnded after the speech.
    VideoSetLooping(m_shaman_video_part2_loop, true);
    if (!firstTime) {
        PanelSetState(m_shaman_panel_part2, m_shaman_video_part2_loop);
        VideoPlay(m_shaman_video_part2_loop);
        return;
    }
    m_markers.Add(m_shaman_video_part1, m_liveActionNoRestrictionFrame, w4::LiveActionStep::kMarkerName,
                  true);
    Connect(VideoGetSignalMarker(m_shaman_video_part1), this, &w4_z04_n090::OnNoRestriction);
    Connect(EngineGetSignalDoFrame(), this, &w4_z04_n090::OnFirstFrame, kScenesFrameLevel);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n090::OnLookAtEnded);
    // The three last-frame handlers form a chain: speech, then the start of the move on panel 1,
    // then its end on panel 2, then the loop. Each one starts the video whose end calls the next.
    Connect(VideoGetSignalLastFrame(m_shaman_video_part1), this, &w4_z04_n090::OnSpeechEnded);
    Connect(VideoGetSignalLastFrame(m_shaman_video_part1_tr_start), this, &w4_z04_n090::OnTransitionStartEnded);
    Connect(VideoGetSignalLastFrame(m_shaman_video_part2_tr_end), this, &w4_z04_n090::OnTransitionEndEnded);
    AfxDepthOfFieldModifyFocusBegin(m_shaman_panel_part1);
    NevraNodeSetLayerIndex(m_shaman_panel_part1, kSpeechLayer);
    PanelSetState(m_shaman_panel_part1, m_shaman_video_part1);
    VideoPlay(m_shaman_video_part1);
    EnableExits(false);
}

void w4_z04_n090::EnableExits(bool enable)
{
    GeometryEnable(m_h_to_w4_z04_n091, enable);
    if (m_h_to_w4_z04_n092.Exist())
        GeometryEnable(m_h_to_w4_z04_n092, enable);
    GeometryEnable(m_h_to_w4_z04_n050, enable);
}

void w4_z04_n090::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n090::OnFirstFrame);
    m_controls.TakeControls(AiUserControls::GAME_MODE_STATIC);
    m_lookAts.Start(w4::LiveActionStep::kLookAtStart, PanelGetYaw(m_shaman_panel_part1), m_liveActionMinPitch,
                    1.0f);
}

void w4_z04_n090::OnNoRestriction(tavik::Resource*, tavik::VideoMarker* marker)
{
    if (!marker || marker != m_markers.Get(0))
        return;
    // A slow drift ahead of the move, to 24 past the panel's yaw and level with its pitch: a panel
    // at yaw 100 gives 124.
    m_lookAts.Start(kLookAtBeforeMove, PanelGetYaw(m_shaman_panel_part1) + 24.0f, PanelGetPitch(m_shaman_panel_part1),
                    0.1f);
}

void w4_z04_n090::OnSpeechEnded(tavik::Resource*)
{
    AfxDepthOfFieldModifyFocusEnd();
    PanelSetState(m_shaman_panel_part1, m_shaman_video_part1_tr_start);
    VideoPlay(m_shaman_video_part1_tr_start);
    // Cleared as soon as the speech is over, not after the move, so leaving during the transition
    // videos does not bring the speech back.
    VariableSetValue(m_shaman_first_time_z04_n090Variable, false);
    // This target is a fixed direction, not taken from a panel. Its end is what opens the exits in
    // OnLookAtEnded.
    m_lookAts.Start(kLookAtPompe, kPompeYaw, kPompePitch, kSceneTurnSpeed);
}

void w4_z04_n090::OnTransitionStartEnded(tavik::Resource*)
{
    // Panel 2 gets its state before panel 1 is hidden, so the shaman passes from one to the other
    // without a gap.
    PanelSetState(m_shaman_panel_part2, m_shaman_video_part2_tr_end);
    GeometrySetVisibility(m_shaman_panel_part1, false);
    VideoPlay(m_shaman_video_part2_tr_end);
}

void w4_z04_n090::OnTransitionEndEnded(tavik::Resource*)
{
    PanelSetState(m_shaman_panel_part2, m_shaman_video_part2_loop);
    VideoPlay(m_shaman_video_part2_loop);
    // The pitch is also given back when LookAtPompe ends. The video and the camera turn run side
    // by side, so neither handler may count on the other having come first.
    m_controls.GivePitchBack();
}

void w4_z04_n090::OnLookAtEnded(const oxa::BasicString& name)
{
    // Drops the ends of look-ats that this node did not start through m_lookAts.
    if (!m_lookAts.TakeEnd(name))
        return;
    if (name == w4::LiveActionStep::kLookAtStart) {
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
        CameraSetMinPitch(m_liveActionMinPitch);
    } else if (name == kLookAtBeforeMove) {
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    } else if (name == kLookAtPompe) {
        // The exits open only once the camera has come to the pump.
        m_controls.GiveControlsBack();
        GeometryEnable(m_h_to_w4_z04_n050, true);
        GeometryEnable(m_h_to_w4_z04_n091, true);
        m_controls.GivePitchBack();
        if (m_h_to_w4_z04_n092.Exist())
            GeometryEnable(m_h_to_w4_z04_n092, true);
    }
}

void w4_z04_n090::OnDesactivate()
{
    // Covers leaving before LookAtPompe has ended, while the controls are still held by the scene.
    m_controls.GiveBack();
    m_markers.Clear();
    m_lookAts.Clear();
}

void w4_z04_n090::ResPause() { PauseWithSavePoint(*this); }

} // namespace ai
