/*
 * Plays the visions in the mouth and leads the player from the shaman's scene into the dream world
 * and out again. The nodes do not call each other; they hand over through saved variables. Node
 * 200 plays the scene once, marks it finished and starts a transition; node 230 finds that mark,
 * plays a full-screen video and changes to node 250. Without the mark, node 230 waits on a timer,
 * turns the view to the mask and starts a command block. Camera, controls and interface are
 * changed for a while, so what a node saves on activation must be saved before its first change.
 */
#include <ozm_ai_w4/w4_z04_dream.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/VideoMarker.h>

#include <cstring>

namespace ai {

namespace {

// Level at which nodes 200, 230 and 250 hook their first-frame handlers to the engine's frame
// signal.
constexpr uint32_t kDreamFrameLevel = 5;
// The link-like hand over the glowing spot.
constexpr uint32_t kFlashCursorState = 10;

// World 4, zone 4, node 250: node 230 sends the player there and also recognises a return by these
// three numbers.
constexpr uint32_t kDreamWorld = 4;
constexpr uint32_t kDreamZone = 4;
constexpr uint32_t kDreamWorldNode = 250;

constexpr float kShamanTurnSpeed = 0.5f;
// This direction lies inside node 230's default camera limits: 358.1 is in the yaw range from 294
// through 0 to 66, and -9.9 is between -60 and 5. Keep it so when changing either.
constexpr float kMaskYaw = 358.1f;
constexpr float kMaskPitch = -9.9f;
constexpr float kMaskTurnSpeed = 0.8f;

// Node 230 holds its variables as plain names, so each read or write turns the name into a
// resource pointer first.
ResPtr VariableNamed(const oxa::BasicString& name) { return ResPtr(name.c_str()); }

} // namespace

// --- The mouth ---------------------------------------------------------------

Ai* w4_z04_mouth::Create() { return CreateLogic<w4_z04_mouth>(); }

void w4_z04_mouth::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_cinPanel", m_cinPanel, ResPtr(""));
    InitReadArray(init, "m_cinVideo", m_cinVideo, "");
    init.ReadMember("m_h_flash", m_h_flash, ResPtr(""));
    init.ReadMember("m_h_flash2", m_h_flash2, ResPtr(""));
    init.ReadMember("m_glow_effect", m_glow_effect, ResPtr(""));
    // Counts the visions already shown in order; being a saved variable, it lets the order go on
    // after the node is left.
    init.ReadMember("m_nextVisionVariable", m_nextVisionVariable,
                    ResPtr("global.state.mainage_general.nextVision"));
    init.ReadMember("m_shaman_first_time_z04_n020Variable", m_shaman_first_time_z04_n020Variable,
                    ResPtr("global.state.mainage_general.is_shaman_first_time_z04_n020"));
    init.ReadMember("m_shaman_z04_n020Variable", m_shaman_z04_n020Variable,
                    ResPtr("global.state.mainage_general.is_shaman_z04_n020"));
}

// The control mode is saved here, before a touch can change it. Both flashes share one handler,
// and each vision reports its last frame to the same handler, since any of them may be the one
// playing.
void w4_z04_mouth::OnActivate()
{
    m_controls.SaveMode();
    ConnectCursorClick(*this, m_h_flash, &w4_z04_mouth::OnFlashClick, kFlashCursorState);
    ConnectCursorClick(*this, m_h_flash2, &w4_z04_mouth::OnFlashClick, kFlashCursorState);
    for (ResPtr& vision : m_cinVideo)
        Connect(VideoGetSignalLastFrame(vision), this, &w4_z04_mouth::OnVisionEnded);
}

// Takes the controls, picks a vision, turns the view to it and hides the glow; OnVisionEnded
// undoes this when the video reaches its last frame.
void w4_z04_mouth::OnFlashClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    m_controls.TakeControls(AiUserControls::GAME_MODE_STATIC);
    // Must be read before the camera turns to the panel, or the view could not go back to where
    // the player was looking.
    m_savedPitch = CameraGetPitch();
    m_savedYaw = CameraGetYaw();
    uint8_t next = 0;
    // The counter is the index of the next vision. At 0 the first vision plays and 1 is stored;
    // once it equals kVisionCount it is no longer a valid index and is not raised further, so it
    // cannot overflow.
    VariableGetValue(m_nextVisionVariable, next);
    uint32_t vision = next;
    // The first four touches show the visions in order; after them the
    // counter stays where it is and the vision is drawn.
    if (vision >= kVisionCount)
        vision = DrawIndex(kVisionCount);
    else
        VariableSetValue(m_nextVisionVariable, static_cast<uint8_t>(next + 1));
    PanelSetState(m_cinPanel, m_cinVideo[vision]);
    VideoPlay(m_cinVideo[vision]);
    GeometrySetVisibility(m_glow_effect, false);
    CameraSetPitch(PanelGetPitch(m_cinPanel));
    CameraSetYaw(PanelGetYaw(m_cinPanel));
    bool shamanFirstTime = false;
    VariableGetValue(m_shaman_first_time_z04_n020Variable, shamanFirstTime);
    // The shaman now waits at node 20.
    if (shamanFirstTime)
        VariableSetValue(m_shaman_z04_n020Variable, true);
}

// Puts back what OnFlashClick changed: controls, glow and the saved view. Hiding the panel
// uncovers the mouth again for the next touch.
void w4_z04_mouth::OnVisionEnded(tavik::Resource*)
{
    m_controls.GiveControlsBack();
    GeometrySetVisibility(m_cinPanel, false);
    GeometrySetVisibility(m_glow_effect, true);
    CameraSetPitch(m_savedPitch);
    CameraSetYaw(m_savedYaw);
}

void w4_z04_mouth::OnDesactivate() { FadeHand(true); }

// --- Node 200 ----------------------------------------------------------------

Ai* w4_z04_n200::Create() { return CreateLogic<w4_z04_n200>(); }

void w4_z04_n200::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_shaman_panel", m_shaman_panel, ResPtr(""));
    init.ReadMember("m_shaman_panel_state", m_shaman_panel_state, ResPtr(""));
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    init.ReadMember("m_guide_puzzle_resolvedVariable", m_guide_puzzle_resolvedVariable, ResPtr(""));
    init.ReadMember("m_is_shaman_first_time_z04_n200", m_is_shaman_first_time_z04_n200, ResPtr(""));
    init.ReadMember("m_liveActionFisishStartDream", m_liveActionFisishStartDream,
                    ResPtr("global.state.dream_world_puzzle.isLiveActionFinishStartDream"));
    init.ReadMember("m_transition", m_transition, ResPtr("w4_z04_n200.tr_w4_z04_n230"));
    // Ticks for the timer started on the first frame; until they are over the shaman's video
    // stands still.
    init.ReadMember("m_timeBeforeStart", m_timeBeforeStart, 1000u);
    init.ReadMember("m_orientationSpeed", m_orientationSpeed, 0.5f);
    init.ReadMember("m_layerDefault", m_layerDefault, ResPtr("w4_z04_n200.layer_default"));
    init.ReadMember("m_stateMasqueBas", m_stateMasqueBas, oxa::BasicString("state_masque_position_bas"));
}

// Three cases: with the guides' puzzle unsolved, two hotspots go off and nothing plays; solved but
// with the scene already seen, the mask is shown lowered; solved and first time, the scene is
// prepared.
void w4_z04_n200::OnActivate()
{
    m_controls.SaveMode();
    m_markers.Clear();
    bool solved = false;
    VariableGetValue(m_guide_puzzle_resolvedVariable, solved);
    if (!solved) {
        GeometryEnable(m_hotSpots[0], false);
        GeometryEnable(m_hotSpots[1], false);
        return;
    }
    bool firstTime = false;
    VariableGetValue(m_is_shaman_first_time_z04_n200, firstTime);
    if (!firstTime) {
        GeometryEnable(m_hotSpots[3], false);
        LayerSetState(m_layerDefault, m_stateMasqueBas);
        return;
    }
    FadeHand(false);
    // The marker is placed in the video by code, and reaching it is what ends the scene in
    // OnNormalPitch. OnDesactivate clears it again.
    m_markers.Add(m_shaman_panel_state, kNormalPitchFrame, w4::LiveActionStep::kMarkerName, true);
    Connect(VideoGetSignalMarker(m_shaman_panel_state), this, &w4_z04_n200::OnNormalPitch);
    Connect(EngineGetSignalDoFrame(), this, &w4_z04_n200::OnFirstFrame, kDreamFrameLevel);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n200::OnLookAtEnded);
    Connect(m_timer, this, &w4_z04_n200::OnStartTimer);
    // The scene waits on its first frame until the timer starts it.
    PanelSetState(m_shaman_panel, m_shaman_panel_state);
    // Holds the focus on the shaman until OnNormalPitch ends it.
    AfxDepthOfFieldModifyFocusBegin(m_shaman_panel);
    GeometryEnable(m_hotSpots[2], false);
    GeometryEnable(m_hotSpots[3], false);
}

// Runs once, as it disconnects itself at the start; otherwise the timer would be reset on each
// frame and would not run out.
void w4_z04_n200::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n200::OnFirstFrame);
    m_controls.TakeControls(AiUserControls::GAME_MODE_STATIC);
    m_timer.SetTick(m_timeBeforeStart);
    m_timer.Reset();
    m_timer.Start();
}

// The timer is stopped first so that the scene starts once; video and turn to the shaman then
// begin together.
void w4_z04_n200::OnStartTimer(Timer&)
{
    m_timer.Stop();
    VideoPlay(m_shaman_panel_state);
    m_lookAts.Start(w4::LiveActionStep::kLookAtStart, m_shaman_panel, kShamanTurnSpeed);
}

// The signal carries just a name, so the end is first matched against the look-ats this node
// started and then against the scene's own one.
void w4_z04_n200::OnLookAtEnded(const oxa::BasicString& name)
{
    if (m_lookAts.TakeEnd(name) && name == w4::LiveActionStep::kLookAtStart)
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
}

// Other markers in the same video, or a call without a marker, must not end the scene, so the name
// is compared first.
void w4_z04_n200::OnNormalPitch(tavik::Resource*, tavik::VideoMarker* marker)
{
    if (!marker || std::strcmp(marker->m_Name, w4::LiveActionStep::kMarkerName) != 0)
        return;
    AfxDepthOfFieldModifyFocusEnd();
    // Clearing the first value makes the next visit take the branch with the lowered mask; setting
    // the second tells node 230 to play its full-screen video. Both are written before the
    // transition starts, so the next node finds them.
    VariableSetValue(m_is_shaman_first_time_z04_n200, false);
    VariableSetValue(m_liveActionFisishStartDream, true);
    if (AiTransition* const transition = FindLogic<AiTransition>(m_transition, "AiTransition"))
        transition->PlayTransition();
}

// The node can be left in the middle of the scene, so timer, controls, markers and pending
// look-ats are all cleared up here as well.
void w4_z04_n200::OnDesactivate()
{
    m_timer.Stop();
    m_controls.GiveControlsBack();
    m_markers.Clear();
    m_lookAts.Clear();
}

// --- Node 230 ----------------------------------------------------------------

Ai* w4_z04_n230::Create() { return CreateLogic<w4_z04_n230>(); }

void w4_z04_n230::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isGuidePuzzleFinish", m_isGuidePuzzleFinish,
                    oxa::BasicString("global.state.3guides_puzzle.3guidesPuzzle_won"));
    init.ReadMember("m_isDreamworldPuzzleFinish", m_isDreamworldPuzzleFinish,
                    oxa::BasicString("global.state.dream_world_puzzle.isDreamworldPuzzleFinish"));
    init.ReadMember("m_liveActionFisishStartDream", m_liveActionFisishStartDream,
                    oxa::BasicString("global.state.dream_world_puzzle.isLiveActionFinishStartDream"));
    init.ReadMember("m_isEnteringTheDreamWorld", m_isEnteringTheDreamWorld,
                    oxa::BasicString("global.state.dream_world_puzzle.isEnteringTheDreamWorld"));
    init.ReadMember("m_panelFullscreen", m_panelFullscreen, ResPtr("-"));
    init.ReadMember("m_videoFullscreen", m_videoFullscreen, ResPtr("-"));
    init.ReadMember("m_timeBeforeStartDreamworld", m_timeBeforeStartDreamworld, 5000u);
    init.ReadMember("m_layerDefault", m_layerDefault, ResPtr("w4_z04_n230.layer_default"));
    init.ReadMember("m_stateMasqueBas", m_stateMasqueBas, oxa::BasicString("state_masque_position_bas"));
    init.ReadMember("m_cmd_eye_glow", m_cmd_eye_glow, ResPtr("w4_z04_n230.cmd_dream_mask_effect"));
    init.ReadMember("m_MinPitch", m_MinPitch, -60.0f);
    init.ReadMember("m_MaxPitch", m_MaxPitch, 5.0f);
    // The yaw range runs from 294 up through 360, which is 0, to 66: that is 66 degrees on either
    // side of 0, 132 in all. The start is therefore larger than the end on purpose.
    init.ReadMember("m_MinYaw", m_MinYaw, 294.0f);
    init.ReadMember("m_MaxYaw", m_MaxYaw, 66.0f);
}

// Chooses one of four ways: puzzle solved, or not ready or just returned, which both leave the
// player to look around; scene finished, which plays the full-screen video; otherwise the timed
// turn to the mask. The order of the tests matters, as the first that fits returns.
void w4_z04_n230::OnActivate()
{
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetLastNode(world, zone, node);
    const bool fromDreamWorld = world == kDreamWorld && zone == kDreamZone && node == kDreamWorldNode;
    FadeHand(true);
    // Saved before any branch sets new limits, so that OnDesactivate can restore them whichever
    // way was taken.
    m_savedLimits.Save();
    bool dreamWorldSolved = false;
    bool guidesSolved = false;
    VariableGetValue(VariableNamed(m_isDreamworldPuzzleFinish), dreamWorldSolved);
    VariableGetValue(VariableNamed(m_isGuidePuzzleFinish), guidesSolved);
    if (dreamWorldSolved) {
        LowerMask();
        ApplyCameraLimits();
        return;
    }
    // Coming back from the dream world never starts the way in again.
    if (!guidesSolved || fromDreamWorld) {
        if (fromDreamWorld)
            LowerMask();
        ApplyCameraLimits();
        return;
    }
    LowerMask();
    bool sceneFinished = false;
    VariableGetValue(VariableNamed(m_liveActionFisishStartDream), sceneFinished);
    if (sceneFinished) {
        // The shaman's scene at node 200 has played: the full-screen video
        // carries the player in, the view free of the node's limits.
        Connect(EngineGetSignalDoFrame(), this, &w4_z04_n230::OnFirstFrameFullscreen, kDreamFrameLevel);
        Connect(VideoGetSignalLastFrame(m_videoFullscreen), this, &w4_z04_n230::OnFullscreenEnded);
        PanelSetState(m_panelFullscreen, m_videoFullscreen);
        CameraSetOrientation(m_panelFullscreen);
        VideoPlay(m_videoFullscreen);
        return;
    }
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n230::OnMaskLookEnded);
    Connect(m_timer, this, &w4_z04_n230::OnMaskTimer);
    ApplyCameraLimits();
    m_timer.SetTick(m_timeBeforeStartDreamworld);
    m_timer.Reset();
    m_timer.Start();
}

void w4_z04_n230::LowerMask() { LayerSetState(m_layerDefault, m_stateMasqueBas); }

void w4_z04_n230::ApplyCameraLimits()
{
    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    CameraSetStartYaw(m_MinYaw);
    CameraSetEndYaw(m_MaxYaw);
}

// Waits for the first frame to take the controls, and turns the camera to the video's panel once
// more, as OnActivate already did. It disconnects itself, so the view is set just once.
void w4_z04_n230::OnFirstFrameFullscreen(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n230::OnFirstFrameFullscreen);
    m_controls.TakeControls(AiUserControls::GAME_MODE_STATIC);
    CameraSetOrientation(m_panelFullscreen);
}

void w4_z04_n230::OnFullscreenEnded(tavik::Resource*)
{
    VariableSetValue(VariableNamed(m_isEnteringTheDreamWorld), true);
    // The mark is used up here. If it stayed set, a later visit from another node would play the
    // video again instead of waiting for the mask.
    VariableSetValue(VariableNamed(m_liveActionFisishStartDream), false);
    ContextChange(kDreamWorld, kDreamZone, kDreamWorldNode);
}

void w4_z04_n230::OnMaskTimer(Timer&)
{
    m_timer.Stop();
    FadeHand(false);
    m_lookAts.Start(kLookAtMask, kMaskYaw, kMaskPitch, kMaskTurnSpeed);
}

// Goes on just for the end of the mask's own look-at: the controls turn static, the entry is noted
// in its variable and the glow's command block starts.
void w4_z04_n230::OnMaskLookEnded(const oxa::BasicString& name)
{
    if (!m_lookAts.TakeEnd(name) || name != kLookAtMask)
        return;
    w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    VariableSetValue(VariableNamed(m_isEnteringTheDreamWorld), true);
    CommandBlockStart(m_cmd_eye_glow);
}

// Stopping the timer matters when the player leaves before it runs out, since the turn to the mask
// would otherwise still be due.
void w4_z04_n230::OnDesactivate()
{
    m_timer.Stop();
    FadeHand(true);
    m_savedLimits.Restore();
    m_lookAts.Clear();
}

// --- Node 250 ----------------------------------------------------------------

Ai* w4_z04_n250::Create() { return CreateLogic<w4_z04_n250>(); }

void w4_z04_n250::OnActivate()
{
    Connect(EngineGetSignalDoFrame(), this, &w4_z04_n250::OnFirstFrame, kDreamFrameLevel);
}

// Sets up the dream world on the first frame and then disconnects. The options manager and the
// interface bar are used just if they exist, so the node also works without them.
void w4_z04_n250::OnFirstFrame(uint32_t, uint32_t)
{
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    FadeHand(false);
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(false);
    if (AiGameInterfaceBar::HasInstance()) {
        AiGameInterfaceBar& bar = AiGameInterfaceBar::GetInstance();
        bar.EnableDreamworld(true);
        bar.EnableDreamWorldAmulet(false, false);
    }
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n250::OnFirstFrame);
}

// Reverses the first frame's changes: normal free look, hand, depth of field and interface bar.
void w4_z04_n250::OnDesactivate()
{
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    FadeHand(true);
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(true);
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().EnableDreamworld(false);
    // Needed when the node is left before its first frame came; the setup would otherwise still be
    // waiting to run.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n250::OnFirstFrame);
}

} // namespace ai
