// The node logic of world 2, zone 12 (the lock of node 151 has a file of
// its own): the gate, the omnivores' fruit and their countdown, the chase.
#include <ozm_ai_w2/w2_z12.h>

#include "../core/Conventions.h"
#include "../core/FlagAndMode.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/NodeArrival.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

namespace ai {

namespace {

// Drives the nodes of the zone through saved flags, many of them under one prefix, by which the
// separate node objects act on each other: the countdown sets the flag that takes the omnivores
// away, and the chase clears the one that holds them back. Within a node, the activation reads its
// flags, connects the videos, rails, hotspots and timers it needs and starts the first video or
// timer; after that, last-frame handlers choose what follows. Random draws vary the order and the
// pauses. Scenes that take control from the player save the mode first and restore it when they
// end.
constexpr const char* kZ12 = "global.state.z12.";
constexpr uint32_t kZone12FrameLevel = 5;
constexpr uint32_t kZone12World = 2;
constexpr uint32_t kZone12Number = 12;

// Builds the full name of a zone variable: "N200PosFruit" becomes "global.state.z12.N200PosFruit".
// Classes that share a flag have to pass the same short name, as nodes 200 and 210 and the timer
// do with isN200OmniLeave.
oxa::BasicString Z12(const char* name) { return oxa::BasicString(kZ12) + name; }

} // namespace

// --- The gate view, node 150.

Ai* w2_z12_n150::Create() { return CreateLogic<w2_z12_n150>(); }

void w2_z12_n150::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_puzzleGateFinishName", m_puzzleGateFinishName,
                    oxa::BasicString("global.state.scavenger_part1.puzzleGateFinish"));
    init.ReadMember("m_firstTimeGateFinishName", m_firstTimeGateFinishName,
                    oxa::BasicString("global.state.scavenger_part1.firstTimepuzzleGateFinish"));
    init.ReadMember("m_geo_w2_z12_n190", m_geo_w2_z12_n190, ResPtr("w2_z12_n150.h_to_w2_z12_n190"));
    init.ReadMember("m_geo_w2_z12_n151", m_geo_w2_z12_n151, ResPtr("w2_z12_n150.h_to_w2_z12_n151"));
    init.ReadMember("m_gatePanel", m_gatePanel, ResPtr(""));
    init.ReadMember("m_gateVideo", m_gateVideo, ResPtr(""));
    InitReadArray(init, "m_gateStaticPanel", m_gateStaticPanel, "-");
    InitReadArray(init, "m_gateStaticFrame", m_gateStaticFrame, "-");
    init.ReadMember("m_gateOpen_kf", m_gateOpen_kf, ResPtr(""));
}

// State 0 is shown while the puzzle is unsolved, state 1 once the gate is open. The number is used
// as the second index without a check, so it must lie within a row of m_gateStaticFrame.
void w2_z12_n150::ShowStaticGate(uint32_t state)
{
    // A static panel left at "-" names none: there is nothing to show.
    for (uint32_t i = 0; i < kStaticPanels; ++i)
        if (m_gateStaticPanel[i].Exist())
            PanelSetState(m_gateStaticPanel[i], m_gateStaticFrame[i][state]);
}

// Three cases. Unsolved: static state 0 and no way to n190. Solved and not yet seen: the opening
// plays, with n190 closed until its last frame. Solved and seen: static state 1 and the way to
// n151 closed.
void w2_z12_n150::OnActivate()
{
    const bool solved = w2::ReadFlag(m_puzzleGateFinishName);
    const bool firstTime = w2::ReadFlag(m_firstTimeGateFinishName);
    if (!solved) {
        ShowStaticGate(0);
        GeometryEnable(m_geo_w2_z12_n190, false);
    } else if (firstTime) {
        // Looked up for this case alone. The pointer may be null, which is why the two handlers of
        // the opening test it before each use.
        m_userControls = FindUserControls();
        PanelSetState(m_gatePanel, m_gateVideo);
        GeometryEnable(m_geo_w2_z12_n190, false);
        m_firstFrame.Arm<&w2_z12_n150::OnGateFirstFrame>(*this, kZone12FrameLevel);
        Connect(VideoGetSignalLastFrame(m_gateVideo), this, &w2_z12_n150::OnGateVideoLastFrame);
    } else {
        GeometryEnable(m_geo_w2_z12_n151, false);
        ShowStaticGate(1);
    }
}

void w2_z12_n150::OnGateFirstFrame()
{
    if (m_userControls)
        m_userControls->ShowHand(false, false);
    CameraSetOrientation(m_gatePanel);
    // Without the user controls the opening plays in whatever mode there is.
    if (m_userControls) {
        // The mode has to be read before it is changed; otherwise the last-frame handler would
        // restore GAME_MODE_STATIC and the player could not look around any more.
        m_savedMode = m_userControls->GetMode();
        m_userControls->SetMode(AiUserControls::GAME_MODE_STATIC);
    }
    // Cleared before the video plays, so an opening that is cut short is not shown again: the next
    // visit goes straight to the open static gate.
    VariableSetValue(ResPtr(m_firstTimeGateFinishName.c_str()), false);
    VideoPlay(m_gateVideo);
}

// Brings the node to what a later visit finds: n151 closed, n190 open, static state 1. The static
// panels are set before the video panel is hidden, so the open gate is already in place when the
// video goes.
void w2_z12_n150::OnGateVideoLastFrame(tavik::Resource*)
{
    if (m_userControls)
        m_userControls->ShowHand(true, false);
    GeometryEnable(m_geo_w2_z12_n151, false);
    GeometryEnable(m_geo_w2_z12_n190, true);
    ShowStaticGate(1);
    GeometrySetVisibility(m_gatePanel, false);
    if (m_userControls)
        m_userControls->SetMode(m_savedMode);
}

// --- The omnivores and their fruit, node 200.

Ai* w2_z12_n200::Create() { return CreateLogic<w2_z12_n200>(); }

void w2_z12_n200::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_predFirstTimeName", m_predFirstTimeName, ResPtr(Z12("isPredFirstTime")));
    init.ReadMember("m_n200ActionStartName", m_n200ActionStartName, ResPtr(Z12("isN200ActionStart")));
    init.ReadMember("m_n200LeaveName", m_n200LeaveName, ResPtr(Z12("isN200OmniLeave")));
    init.ReadMember("m_n200FruitOmniName", m_n200FruitOmniName, ResPtr(Z12("isN200FruitOmni")));
    init.ReadMember("m_n200FruitOnGroundName", m_n200FruitOnGroundName, ResPtr(Z12("isN200FuitOnGround")));
    init.ReadMember("m_posFruitName", m_posFruitName, ResPtr(Z12("N200PosFruit")));
    init.ReadMember("m_panelOmni1", m_panelOmni1, ResPtr("w2_z12_n200.p_omni01"));
    InitReadArray(init, "m_videoOmni1", m_videoOmni1, "w2_z12_n200.p_omni01.states.");
    init.ReadMember("m_panelOmni2", m_panelOmni2, ResPtr("w2_z12_n200.p_omni02"));
    InitReadArray(init, "m_videoOmni2", m_videoOmni2, "w2_z12_n200.p_omni02.states.");
    init.ReadMember("m_panelTree", m_panelTree, ResPtr("w2_z12_n200.p_arbre"));
    init.ReadMember("m_videoTree", m_videoTree, ResPtr("w2_z12_n200.p_arbre.states.p_arbre_lance_f"));
    init.ReadMember("m_panelFruit", m_panelFruit, ResPtr("w2_z12_n200.p_fruit"));
    InitReadArray(init, "m_videoFruit", m_videoFruit, "w2_z12_n200.p_fruit.states.p_fruit_lance_f");
    init.ReadMember("m_rail", m_rail, ResPtr("w2_z12_n200.r_fruit"));
    init.ReadMember("m_hotspot", m_hotspot, ResPtr("w2_z12_n200.h_fruit"));
}

// Puts the fruit back where the player left it. The position is read with the bounds 0 and 1 and
// with 0 as the default, then handed to the rail. The rail must already be tied to the fruit's
// video through m_fruitBinder, as OnActivate does before calling this.
void w2_z12_n200::RestoreFruit()
{
    HotspotEnable(m_hotspot, true);
    GeometrySetVisibility(m_panelFruit, true);
    ReadSavedValue(m_posFruitName, m_fruitPos, 0.0f, 1.0f, 0.0f);
    CursorRailSetControlPointPosition(m_rail, m_fruitPos);
}

void w2_z12_n200::OnActivate()
{
    const bool chaseUnseen = w2::ReadFlag(m_predFirstTimeName);
    // Reset before the early return below, because DecideFruit runs on leaving in any case: with
    // m_fruitOnGround false it writes nothing.
    m_fruitPos = 0.0f;
    m_fruitOnGround = false;
    m_omni2Reacting = false;
    m_omniLeft = false;
    PanelSetState(m_panelTree, m_videoTree);
    // The chase of node 210 clears this flag at its end. Until then the tree is set up here and
    // nothing else: no omnivores, no fruit, no countdown.
    if (chaseUnseen)
        return;

    PanelSetState(m_panelFruit, m_videoFruit[1]);
    m_fruitBinder.SetRail(m_rail);
    m_fruitBinder.AddVideo(m_videoFruit[1]);
    ConnectCursorClick(*this, m_hotspot, &w2_z12_n200::OnFruitHotspotClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w2_z12_n200::OnFruitRailReleased);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n200::OnFruitEndOfLookAt);
    // The fruit starts out hidden and out of reach. RestoreFruit or the end of the throwing video
    // turns both on.
    HotspotEnable(m_hotspot, false);
    GeometrySetVisibility(m_panelFruit, false);

    m_fruitOnGround = w2::ReadFlag(m_n200FruitOnGroundName);
    m_omniLeft = w2::ReadFlag(m_n200LeaveName);

    // Once the countdown has run out, no omnivore is played or connected. What remains is the
    // fruit: either the omnivores got it, or it lies where it was left and can still be moved.
    if (m_omniLeft) {
        if (w2::ReadFlag(m_n200FruitOmniName))
            PanelSetState(m_panelFruit, m_videoFruit[2]);
        else if (m_fruitOnGround)
            RestoreFruit();
        return;
    }

    GeometrySetCollisionPrecision(m_panelOmni2, tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
    ConnectCursorClick(*this, m_panelOmni2, &w2_z12_n200::OnOmni2Click, w2::kContextualMotion);
    Connect(VideoGetSignalLastFrame(m_videoFruit[0]), this, &w2_z12_n200::OnFruitThrowVideoLastFrame);
    // Releases the countdown: until this flag is set, w2_z12_timer ignores every change of node.
    VariableSetValue(m_n200ActionStartName, true);
    // If the fruit is already on the ground, the first omnivore has no part left to play, so none
    // of its videos is started or connected.
    if (!m_fruitOnGround) {
        HotspotEnable(m_hotspot, false);
        PlayOnPanel(m_panelOmni1, m_videoOmni1[1]);
        // The index travels with the signal, so one handler serves all the videos and knows which
        // of them has ended.
        for (uint32_t i = 0; i < kOmni1Videos; ++i)
            ConnectWithUserData(VideoGetSignalLastFrame(m_videoOmni1[i]), this, &w2_z12_n200::OnOmni1VideoLastFrame,
                                i);
        Connect(VideoGetSignalFrameChange(m_videoOmni1[3]), this, &w2_z12_n200::OnOmni1FrameChange);
    } else {
        RestoreFruit();
    }
    for (uint32_t i = 0; i < kOmni2Videos; ++i)
        ConnectWithUserData(VideoGetSignalLastFrame(m_videoOmni2[i]), this, &w2_z12_n200::OnOmni2VideoLastFrame, i);
    PlayOnPanel(m_panelOmni2, m_videoOmni2[0]);
}

void w2_z12_n200::PlayOmni1(uint32_t i) { PlayOnPanel(m_panelOmni1, m_videoOmni1[i]); }

// Video 1 is the idle one; it repeats or goes through 0 and back. The throw begins only if the
// second omnivore is reacting at the moment video 1 ends, so a reaction that fits wholly inside
// one play of it has no effect. Video 2 then leads to 3.
void w2_z12_n200::OnOmni1VideoLastFrame(tavik::Resource*, uint32_t i)
{
    switch (i) {
    case 0:
        PlayOmni1(1);
        break;
    case 1:
        if (m_omni2Reacting)
            PlayOmni1(2);
        else
            PlayOmni1(DrawIndex(3) == 0 ? 0 : 1);
        break;
    case 2:
        // Saved before the throw is seen. A player who leaves during video 3 finds the fruit on
        // the ground on the next visit, instead of a throw that was lost.
        m_fruitOnGround = true;
        VariableSetValue(m_n200FruitOnGroundName, true);
        PlayOmni1(3);
        break;
    default:
        break;
    }
}

void w2_z12_n200::OnOmni1FrameChange(tavik::Resource*, uint32_t frame)
{
    // The throw starts with the first reported frame above 8, so frame 9 may be skipped without
    // harm. The disconnect at the end keeps it to one throw.
    if (frame <= 8)
        return;
    // Switched on before the look-at starts, so that its end is heard. The handler switches itself
    // off again when it has done its work.
    EnableConnection(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n200::OnFruitEndOfLookAt);
    // Kept for OnFruitEndOfLookAt, which puts this mode back when the view has reached the tree.
    w2::SaveMode(m_savedMode);
    OrientationLookAt("Fruit", m_panelTree, 1.0f, nullptr);
    PlayOnPanel(m_panelTree, m_videoTree);
    PlayOnPanel(m_panelFruit, m_videoFruit[0]);
    DisableConnection(VideoGetSignalFrameChange(m_videoOmni1[3]), this, &w2_z12_n200::OnOmni1FrameChange);
}

void w2_z12_n200::OnFruitEndOfLookAt(const oxa::BasicString& name)
{
    // The signal reports the end of a look-at by name. Acting on another name would restore the
    // mode too early, or one that was not saved for that movement.
    if (name != "Fruit")
        return;
    w2::SetMode(m_savedMode);
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n200::OnFruitEndOfLookAt);
}

void w2_z12_n200::OnFruitThrowVideoLastFrame(tavik::Resource*)
{
    PanelSetState(m_panelFruit, m_videoFruit[1]);
    GeometrySetVisibility(m_panelFruit, true);
    HotspotEnable(m_hotspot, true);
}

void w2_z12_n200::OnFruitHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsLever);
    CursorRailGrab(m_rail, true);
}

void w2_z12_n200::OnFruitRailReleased(tavik::Resource*, float value)
{
    // Stored at each release, so the fruit returns to the same place on a later visit and
    // DecideFruit judges the last position the player chose.
    m_fruitPos = value;
    VariableSetValue(m_posFruitName, m_fruitPos);
}

// Starts the reaction that the first omnivore answers with its throw. The draw is shifted by one
// because video 0 is the idle one: a draw of 0 plays video 1, a draw of 1 plays video 2. The panel
// takes no further clicks until the reaction has ended.
void w2_z12_n200::OnOmni2Click(tavik::Resource*, bool&, bool&)
{
    if (m_omni2Reacting)
        return;
    VideoStop(m_videoOmni2[0]);
    PlayOnPanel(m_panelOmni2, m_videoOmni2[1 + DrawIndex(2)]);
    GeometryEnable(m_panelOmni2, false);
    m_omni2Reacting = true;
    PlayHandAction(w2::kActionPanel);
}

void w2_z12_n200::OnOmni2VideoLastFrame(tavik::Resource*, uint32_t i)
{
    // The idle video repeats by being started again here. While a reaction runs this must not
    // happen, or the idle video would take the panel from it.
    if (i == 0) {
        if (!m_omni2Reacting)
            PlayOnPanel(m_panelOmni2, m_videoOmni2[0]);
        return;
    }
    m_omni2Reacting = false;
    GeometryEnable(m_panelOmni2, true);
    PlayOnPanel(m_panelOmni2, m_videoOmni2[0]);
}

// Settles whether the omnivores get the fruit: at kFruitTaken or beyond, they do. It is decided
// only if they were still there at the arrival, so once they have left, the stored result stands
// wherever the fruit is moved afterwards.
void w2_z12_n200::DecideFruit()
{
    if (!m_omniLeft && m_fruitOnGround)
        VariableSetValue(m_n200FruitOmniName, m_fruitPos >= kFruitTaken);
}

void w2_z12_n200::OnDesactivate() { DecideFruit(); }

void w2_z12_n200::ResPause()
{
    Ai::ResPause();
    // Must come before the save point, so that the save holds the fruit's fate as it is now.
    // OnDesactivate takes the same decision when the player leaves the node.
    DecideFruit();
    TakeSavePoint();
}

// --- The countdown.

Ai* w2_z12_timer::Create() { return CreateLogic<w2_z12_timer>(); }

void w2_z12_timer::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_n200LeaveName", m_n200LeaveName, ResPtr(Z12("isN200OmniLeave")));
    init.ReadMember("m_n200ActionStartName", m_n200ActionStartName, ResPtr(Z12("isN200ActionStart")));
    init.ReadMember("m_time", m_time, 300000u);
}

// The tick is set here, but the timer does not run yet; OnContextActivate starts it when the
// player goes elsewhere. With the leave flag already set there is nothing left to count and
// nothing is connected.
void w2_z12_timer::OnActivate()
{
    if (w2::ReadFlag(m_n200LeaveName))
        return;
    Connect(ContextGetSignalActivate(), this, &w2_z12_timer::OnContextActivate, NodeArrival::kContextLevel);
    Connect(m_leaveTimer, this, &w2_z12_timer::OnLeaveTimer);
    m_leaveTimer.SetTick(m_time);
}

// Measures the time away from node 200, once that node has set isN200ActionStart. World 2, zone
// 12, node 200 stops and clears the timer; node 150 of the same zone lets it run. Going from one
// other node to the next calls Start without a reset.
void w2_z12_timer::OnContextActivate(uint32_t world, uint32_t zone, uint32_t node)
{
    if (!w2::ReadFlag(m_n200ActionStartName))
        return;
    if (world == kZone12World && zone == kZone12Number && node == 200) {
        // Back with the omnivores: the time away starts again from nothing.
        m_leaveTimer.Stop();
        m_leaveTimer.Reset();
    } else {
        m_leaveTimer.Start();
    }
}

void w2_z12_timer::OnLeaveTimer(Timer&)
{
    m_leaveTimer.Stop();
    // Node 200 reads this at its next activation and then leaves the omnivores out; node 210 reads
    // it to allow the predator in a replay.
    VariableSetValue(m_n200LeaveName, true);
    // The countdown happens once. Without this, the next change of node would set the timer going
    // again.
    DisableAll();
}

// --- The chase, node 210.

Ai* w2_z12_n210::Create() { return CreateLogic<w2_z12_n210>(); }

void w2_z12_n210::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_predFirstTimeName", m_predFirstTimeName, Z12("isPredFirstTime"));
    init.ReadMember("m_omniLeave", m_omniLeave, ResPtr(Z12("isN200OmniLeave")));
    init.ReadMember("m_panelOmni1", m_panelOmni1, ResPtr("w2_z12_n210.p_omni01"));
    init.ReadMember("m_videoOmni1", m_videoOmni1, ResPtr("w2_z12_n210.p_omni01.states.p_omni01_poursuite_f"));
    init.ReadMember("m_panelOmni2", m_panelOmni2, ResPtr("w2_z12_n210.p_omni02"));
    init.ReadMember("m_videoOmni2", m_videoOmni2, ResPtr("w2_z12_n210.p_omni02.states.p_omni02_poursuite_f"));
    init.ReadMember("m_panelPred", m_panelPred, ResPtr("w2_z12_n210.p_pred"));
    init.ReadMember("m_videoPred", m_videoPred, ResPtr("w2_z12_n210.p_pred.states.p_pred_poursuite_f"));
    const char* const omni2Key = "w2_z12_n210.p_omni01.states.p_omni01_poursuite_f.keyframe.omni02";
    init.ReadMember("m_predKeyFrame", m_predKeyFrame,
                    ResPtr("w2_z12_n210.p_omni01.states.p_omni01_poursuite_f.keyframe.pred"));
    init.ReadMember("m_omni2KeyFrame", m_omni2KeyFrame, ResPtr(omni2Key));
    init.ReadMember("m_vegetOmni2KeyFrame", m_vegetOmni2KeyFrame, ResPtr(omni2Key));
    init.ReadMember("m_vegetPredKeyFrame", m_vegetPredKeyFrame, ResPtr(omni2Key));
    init.ReadMember("m_commandBlockVeget", m_commandBlockVeget, ResPtr("w2_z12_n210.plantes_move2"));
    init.ReadMember("m_hotspot", m_hotspot, ResPtr("w2_z12_n210.h_to_w2_z12_n170"));
    init.ReadMember("m_posYaw", m_posYaw, 178u);
    init.ReadMember("m_posPitch", m_posPitch, 9u);
}

void w2_z12_n210::ResPause() { PauseWithSavePoint(*this); }

// The first visit plays the whole chase and keeps the hotspot off meanwhile. Later visits replay a
// part of it by chance: only a draw of 2 goes on to set the replay up, and any other leaves the
// node quiet.
void w2_z12_n210::OnActivate()
{
    if (w2::ReadFlag(m_predFirstTimeName)) {
        HotspotEnable(m_hotspot, false);
        m_firstFrame.Arm<&w2_z12_n210::OnChaseFirstFrame>(*this, kZone12FrameLevel);
        Connect(VideoGetSignalKeyFrame(m_videoOmni1), this, &w2_z12_n210::OnChaseKeyFrame);
        Connect(VideoGetSignalLastFrame(m_videoPred), this, &w2_z12_n210::OnPredVideoLastFrame);
        Connect(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n210::OnChaseEndOfLookAt);
        return;
    }
    if (DrawIndex(5) != 2)
        return;
    Connect(m_replayTimer, this, &w2_z12_n210::OnReplayTimer);
    Connect(VideoGetSignalLastFrame(m_videoOmni2), this, &w2_z12_n210::OnReplayVideoLastFrame);
    Connect(VideoGetSignalLastFrame(m_videoPred), this, &w2_z12_n210::OnReplayVideoLastFrame);
    Connect(VideoGetSignalKeyFrame(m_videoOmni2), this, &w2_z12_n210::OnVegetationKeyFrame);
    Connect(VideoGetSignalKeyFrame(m_videoPred), this, &w2_z12_n210::OnVegetationKeyFrame);
    m_replayTimer.SetTick(static_cast<uint32_t>(DrawWhole(5000, 10000)));
    m_replayTimer.Stop();
    m_replayTimer.Start();
    // A replay can show the predator only after the omnivores have left node 200, and then on a
    // draw of 1. The flag is tested first, so without it no draw is made.
    m_predVariant = w2::ReadFlag(m_omniLeave) && DrawIndex(3) == 1;
    m_repeatCount = 1;
    m_repeatTarget = static_cast<uint32_t>(DrawWhole(1, 3));
}

void w2_z12_n210::OnChaseFirstFrame()
{
    FadeHand(false);
    // Saved before the static mode is set. The result is kept too, because OnPredVideoLastFrame
    // restores the mode only if one was saved.
    m_modeSaved = w2::SaveMode(m_savedMode);
    w2::SetMode(AiUserControls::GAME_MODE_STATIC);
    OrientationLookAt("LookAt", static_cast<float>(m_posYaw), static_cast<float>(m_posPitch), 1.0f, nullptr);
}

// The name is not tested: the first look-at to end starts the chase. Taking the connection down
// keeps a later one from starting it again.
void w2_z12_n210::OnChaseEndOfLookAt(const oxa::BasicString&)
{
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n210::OnChaseEndOfLookAt);
    PlayOnPanel(m_panelOmni1, m_videoOmni1);
}

// The first omnivore's video is the clock of the chase. Its key frames bring in the second
// omnivore and the predator, so their timing is changed in the video's data and not here. Other
// key frames do nothing.
void w2_z12_n210::OnChaseKeyFrame(tavik::Resource*, uint32_t, tavik::Resource* keyFrame)
{
    if (m_omni2KeyFrame == keyFrame)
        PlayOnPanel(m_panelOmni2, m_videoOmni2);
    else if (m_predKeyFrame == keyFrame)
        PlayOnPanel(m_panelPred, m_videoPred);
}

// The predator's video closes the chase. The flag falls here and not at the start, so a chase that
// was cut short plays again on the next visit. The same flag holds back the omnivores of node 200.
void w2_z12_n210::OnPredVideoLastFrame(tavik::Resource*)
{
    VariableSetValue(ResPtr(m_predFirstTimeName.c_str()), false);
    if (m_modeSaved)
        w2::SetMode(m_savedMode);
    FadeHand(true);
    HotspotEnable(m_hotspot, true);
}

void w2_z12_n210::OnReplayTimer(Timer&)
{
    // One replay for each arrival: the timer is stopped and nothing starts it again before the
    // next activation. The hotspot stays off until the last play is over.
    m_replayTimer.Stop();
    HotspotEnable(m_hotspot, false);
    if (m_predVariant)
        PlayOnPanel(m_panelPred, m_videoPred);
    else
        PlayOnPanel(m_panelOmni2, m_videoOmni2);
}

// The count starts at 1 for the play the timer began. With a target of 3, the first end raises it
// to 2 and the second to 3, each with a new play; at the third end the numbers match and the
// hotspot returns. The predator's video does not match the first test, so it plays once whatever
// the target.
void w2_z12_n210::OnReplayVideoLastFrame(tavik::Resource* video)
{
    if (m_videoOmni2 == video && m_repeatCount != m_repeatTarget) {
        ++m_repeatCount;
        PlayOnPanel(m_panelOmni2, m_videoOmni2);
        return;
    }
    HotspotEnable(m_hotspot, true);
}

void w2_z12_n210::OnVegetationKeyFrame(tavik::Resource*, uint32_t, tavik::Resource* keyFrame)
{
    if (m_vegetOmni2KeyFrame == keyFrame || m_vegetPredKeyFrame == keyFrame)
        CommandBlockStart(m_commandBlockVeget);
}

// --- The once-only cinematic, node 140.

Ai* w2_z12_n140::Create() { return CreateLogic<w2_z12_n140>(); }

void w2_z12_n140::OnLoadInitStruct(InitStruct& init)
{
    // The hotspot and the destination used below are not read in this method; they come with the
    // base class, so its call has to stay.
    AiTransition::OnLoadInitStruct(init);
    init.ReadMember("m_isCineSpecialPlayedName", m_isCineSpecialPlayedName, Z12("is_cine_special_played"));
}

// Until the cinematic has been seen, the base class handles the journey. Afterwards it is not
// activated at all, and a click changes the context directly.
void w2_z12_n140::OnActivate()
{
    if (!w2::ReadFlag(m_isCineSpecialPlayedName)) {
        AiTransition::OnActivate();
        // Connected after the transition's own handler at its level, this
        // one runs first: the cinematic counts as seen even when travelling
        // is refused.
        if (m_hotspot.Exist())
            Connect(GeometryGetSignalCursorClick(m_hotspot), this, &w2_z12_n140::OnFirstHotspotClick, 2);
        return;
    }
    if (m_hotspot.Exist())
        Connect(GeometryGetSignalCursorClick(m_hotspot), this, &w2_z12_n140::OnHotspotClickAfterCinematic, 2);
}

// Both flags of the click are left as they were, so this handler does not claim the click and the
// transition's own handler can still act on it.
void w2_z12_n140::OnFirstHotspotClick(tavik::Resource*, bool&, bool&)
{
    VariableSetValue(ResPtr(m_isCineSpecialPlayedName.c_str()), true);
}

void w2_z12_n140::OnHotspotClickAfterCinematic(tavik::Resource*, bool&, bool&)
{
    ContextChange(m_destWorld, m_destZone, m_destNode);
}

// --- The herbivores, node 100.

namespace {

constexpr uint32_t kCarcassZone = 7;
constexpr uint32_t kCarcassNode = 10;

} // namespace

Ai* w2_z12_n100::Create() { return CreateLogic<w2_z12_n100>(); }

void w2_z12_n100::OnLoadInitStruct(InitStruct& init)
{
    // This flag lies outside the zone's prefix, so its full name is written out instead of going
    // through Z12.
    init.ReadMember("m_firstTimeN100", m_firstTimeN100, ResPtr("global.state.dremmon_general.firstTime_w2_z12_n100"));
    const ResPtr none("-");
    init.ReadMember("m_hotspot", m_hotspot, none);
    init.ReadMember("m_herb1Panel", m_herb1Panel, none);
    InitReadArray(init, "m_herb1Video", m_herb1Video, "-");
    init.ReadMember("m_herb2Panel", m_herb2Panel, none);
    InitReadArray(init, "m_herb2Video", m_herb2Video, "-");
}

// On the first visit a click makes the herbivores go, and the journey follows when they have gone.
// On later visits the herbivores are not played and a click travels at once.
void w2_z12_n100::OnActivate()
{
    // A click remembered from an earlier visit would have NextVideo send the second herbivore off
    // straight away.
    m_clicked = false;
    if (!w2::ReadFlag(m_firstTimeN100)) {
        Connect(GeometryGetSignalCursorClick(m_hotspot), this, &w2_z12_n100::OnHerbHotspotClick, kZone12FrameLevel);
        return;
    }
    for (uint32_t i = 0; i < kVideos; ++i) {
        ConnectWithUserData(VideoGetSignalLastFrame(m_herb1Video[i]), this, &w2_z12_n100::OnHerb1VideoLastFrame, i);
        ConnectWithUserData(VideoGetSignalLastFrame(m_herb2Video[i]), this, &w2_z12_n100::OnHerb2VideoLastFrame, i);
    }
    Connect(GeometryGetSignalCursorClick(m_hotspot), this, &w2_z12_n100::OnFirstVisitHotspotClick, kZone12FrameLevel);
    PlayOnPanel(m_herb1Panel, m_herb1Video[2]);
    PlayOnPanel(m_herb2Panel, m_herb2Video[2]);
}

void w2_z12_n100::OnHerbHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ContextChange(kZone12World, kCarcassZone, kCarcassNode);
}

// Does not travel itself. It sets m_clicked, and the videos already running find their own way to
// the departure; the first herbivore's last video then changes the context. The connection is
// dropped so that further clicks do not begin the look-at again.
void w2_z12_n100::OnFirstVisitHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    FadeHand(false);
    m_clicked = true;
    // The second herbivore cannot have left before this point, because without a click NextVideo
    // gives no 4.
    m_herb2Gone = false;
    m_modeSaved = w2::SaveMode(m_savedMode);
    OrientationLookAt(m_hotspot.GetName(), m_hotspot, 3.0f, nullptr);
    DisableConnection(GeometryGetSignalCursorClick(m_hotspot), this, &w2_z12_n100::OnFirstVisitHotspotClick);
}

// Chooses what follows video i. While nobody leaves, the order is 0, 1, 2, 3 and back to 0, with 0
// and 2 repeating by chance. Video 4, the departure, is given only when leaving: directly after 0
// or 3, but after 1 only by way of 2 and 3. A click can thus take several videos to show its
// effect.
uint32_t w2_z12_n100::NextVideo(uint32_t i, bool leaving) const
{
    switch (i) {
    case 0:
        if (leaving)
            return 4;
        return DrawWhole(0, 3) != 0 ? 0 : 1;
    case 1:
        return 2;
    case 2:
        return leaving || DrawWhole(0, 3) == 0 ? 3 : 2;
    default:
        return leaving ? 4 : 0;
    }
}

void w2_z12_n100::OnHerb2VideoLastFrame(tavik::Resource*, uint32_t i)
{
    // The last video of the array is the departure, and nothing is played after it. The mark set
    // here is what lets the first herbivore go.
    if (i >= kVideos - 1) {
        m_herb2Gone = true;
        return;
    }
    PlayOnPanel(m_herb2Panel, m_herb2Video[NextVideo(i, m_clicked)]);
}

void w2_z12_n100::OnHerb1VideoLastFrame(tavik::Resource*, uint32_t i)
{
    if (i >= kVideos - 1) {
        // Written just before the context changes. A first visit that was broken off is therefore
        // played again, while after a complete one a click travels at once.
        VariableSetValue(m_firstTimeN100, false);
        ContextChange(kZone12World, kCarcassZone, kCarcassNode);
        return;
    }
    // The first herbivore leaves only after the second has gone.
    PlayOnPanel(m_herb1Panel, m_herb1Video[NextVideo(i, m_clicked && m_herb2Gone)]);
}

// Gives back on leaving what the first click took. No other method here returns the hand or the
// mode, so this must run even when the journey began in OnHerb1VideoLastFrame. Clearing
// m_modeSaved keeps a later visit without such a click from setting an old mode.
void w2_z12_n100::OnDesactivate()
{
    FadeHand(true);
    if (m_modeSaved) {
        w2::SetMode(m_savedMode);
        m_modeSaved = false;
    }
}

// --- The watched scavengers, node 120.

namespace {

constexpr uint32_t kShakeTick = 2000;

// Starts a wait of full length whatever the timer was doing: it is stopped, given its new tick and
// cleared before it starts. Without the reset, time already counted could shorten the new wait.
void Rearm(Timer& timer, uint32_t tick)
{
    timer.Stop();
    timer.SetTick(tick);
    timer.Reset();
    timer.Start();
}

// Turns a signed draw into the unsigned tick a timer takes. The bounds must not be negative: -1
// would become 4294967295 and the timer would hardly ever fire.
uint32_t DrawTick(int64_t lowest, int64_t highest) { return static_cast<uint32_t>(DrawWhole(lowest, highest)); }

} // namespace

Ai* w2_z12_n120::Create() { return CreateLogic<w2_z12_n120>(); }

void w2_z12_n120::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_scavPanel", m_scavPanel, "-");
    InitReadArray(init, "m_scavVideo", m_scavVideo, "-");
    init.ReadMember("m_cameraShake", m_cameraShake, ResPtr("-"));
}

// Scavenger k has its own panel, videos, flag and two timers, and k travels with every signal, so
// the handlers keep them apart. The shake timers run from the start, before any of the panels has
// come into view.
void w2_z12_n120::OnActivate()
{
    for (uint32_t k = 0; k < kScavengers; ++k) {
        ConnectWithUserData(PanelGetSignalEnterFrustum(m_scavPanel[k]), this, &w2_z12_n120::OnScavEnterFrustum, k);
        ConnectWithUserData(PanelGetSignalLeaveFrustum(m_scavPanel[k]), this, &w2_z12_n120::OnScavLeaveFrustum, k);
        ConnectWithUserData(PanelGetSignalPanelInsideFrustum(m_scavPanel[k]), this,
                            &w2_z12_n120::OnScavInsideFrustum, k);
        for (ResPtr& video : m_scavVideo[k])
            ConnectWithUserData(VideoGetSignalLastFrame(video), this, &w2_z12_n120::OnScavWatchVideoLastFrame, k);
        ConnectWithUserData(m_awayTimer[k], this, &w2_z12_n120::OnAwayTimer, k);
        ConnectWithUserData(m_shakeTimer[k], this, &w2_z12_n120::OnShakeTimer, k);
        PanelSetState(m_scavPanel[k], m_scavVideo[k][0]);
        m_awayTimer[k].SetTick(kShakeTick);
        m_shakeTimer[k].SetTick(kShakeTick);
        m_shakeTimer[k].Start();
        m_recentlyLeft[k] = false;
    }
}

// Rearms itself with its own tick, so the camera shake comes again after each 2000 until
// OnScavEnterFrustum stops the timer.
void w2_z12_n120::OnShakeTimer(Timer&, uint32_t k)
{
    Rearm(m_shakeTimer[k], m_shakeTimer[k].GetTick());
    CommandBlockStart(m_cameraShake);
}

// Seeing the scavenger silences its shake timer. If it was out of view only briefly,
// m_recentlyLeft is still set and the running video is left alone; after a longer absence it
// begins again with video 0.
void w2_z12_n120::OnScavEnterFrustum(tavik::Resource*, uint32_t k)
{
    m_shakeTimer[k].Stop();
    if (m_recentlyLeft[k])
        return;
    m_shakeTimer[k].Reset();
    PlayOnPanel(m_scavPanel[k], m_scavVideo[k][0]);
}

// A panel at the edge of the view may leave it several times in a row; only the first time starts
// the wait. When that has passed, OnAwayTimer lets the next entry count as a new one and starts
// the shaking again.
void w2_z12_n120::OnScavLeaveFrustum(tavik::Resource*, uint32_t k)
{
    if (m_recentlyLeft[k])
        return;
    m_recentlyLeft[k] = true;
    Rearm(m_awayTimer[k], DrawTick(2000, 3000));
}

void w2_z12_n120::OnAwayTimer(Timer&, uint32_t k)
{
    m_awayTimer[k].Stop();
    m_recentlyLeft[k] = false;
    m_shakeTimer[k].Start();
}

void w2_z12_n120::OnScavInsideFrustum(tavik::Resource* panel, bool, uint32_t k)
{
    // The first report of the panel lying in view counts as its entry.
    OnScavEnterFrustum(panel, k);
    // One report is enough, for a panel that may lie in view from the beginning. From then on the
    // enter and leave signals keep track.
    DisableUserDataConnection(PanelGetSignalPanelInsideFrustum(m_scavPanel[k]), this,
                              &w2_z12_n120::OnScavInsideFrustum);
}

void w2_z12_n120::OnScavWatchVideoLastFrame(tavik::Resource*, uint32_t k)
{
    // Video 0 is played only on an entry. After it, and after each video that follows, a draw of 0
    // gives video 2 and any other gives video 1.
    PlayOnPanel(m_scavPanel[k], m_scavVideo[k][DrawIndex(7) != 0 ? 1 : 2]);
}

// --- The tree and its fruit, node 130.

Ai* w2_z12_n130::Create() { return CreateLogic<w2_z12_n130>(); }

void w2_z12_n130::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_scavEatingFishName", m_scavEatingFishName, Z12("isScavEatingFish"));
    init.ReadMember("m_fruitOnFloorName", m_fruitOnFloorName, Z12("isFruitOnFloor"));
    init.ReadMember("m_scavFirstTimeName", m_scavFirstTimeName, Z12("isScavFirstTime"));
    const ResPtr none("-");
    init.ReadMember("m_treePanel", m_treePanel, none);
    InitReadArray(init, "m_treeVideo", m_treeVideo, "-");
    init.ReadMember("m_treeHotspot", m_treeHotspot, none);
    init.ReadMember("m_treeRail", m_treeRail, none);
    init.ReadMember("m_fruitSolPanel", m_fruitSolPanel, none);
    init.ReadMember("m_fruitSolVideo", m_fruitSolVideo, none);
    init.ReadMember("m_fruitPanel", m_fruitPanel, none);
    init.ReadMember("m_fruitVideo", m_fruitVideo, none);
    init.ReadMember("m_scavPanel", m_scavPanel, none);
    InitReadArray(init, "m_scavVideo", m_scavVideo, "-");
    init.ReadMember("m_omniPanel", m_omniPanel, none);
    init.ReadMember("m_omniVideo", m_omniVideo, none);
    init.ReadMember("m_minCycleEat", m_minCycleEat, 15u);
    init.ReadMember("m_maxCycleEat", m_maxCycleEat, 30u);
}

void w2_z12_n130::ResPause() { PauseWithSavePoint(*this); }

// The tree works on every visit; the animals depend on the saved flags. The eating scavenger is
// tested first, so as long as it is there, the omnivore does not come and a fruit on the floor
// stays where it is.
void w2_z12_n130::OnActivate()
{
    m_scavScared = false;
    m_eatCycles = 0;
    m_eatCycleTarget = 0;
    PanelSetState(m_treePanel, m_treeVideo[0]);
    m_treeBinder.SetRail(m_treeRail);
    m_treeBinder.AddVideo(m_treeVideo[0]);
    ConnectCursorClick(*this, m_treeHotspot, &w2_z12_n130::OnTreeHotspotClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailReleased(m_treeRail), this, &w2_z12_n130::OnTreeRailReleased);
    Connect(CursorGetSignalMoveToFinished(m_treeRail), this, &w2_z12_n130::OnTreeMoveFinished);
    Connect(VideoGetSignalLastFrame(m_treeVideo[1]), this, &w2_z12_n130::OnTreeVideoLastFrame);

    m_fruitOnFloor = w2::ReadFlag(m_fruitOnFloorName);
    if (w2::ReadFlag(m_scavEatingFishName)) {
        Connect(VideoGetSignalLastFrame(m_scavVideo[0]), this, &w2_z12_n130::OnScavEatVideoLastFrame);
        Connect(VideoGetSignalLastFrame(m_scavVideo[1]), this, &w2_z12_n130::OnScavEatVideoLastFrame);
        // The tree's key frames matter only while there is a scavenger to scare, so they are
        // connected in this case alone.
        Connect(VideoGetSignalKeyFrame(m_treeVideo[1]), this, &w2_z12_n130::OnTreeKeyFrame);
        m_eatCycleTarget = DrawTick(m_minCycleEat, m_maxCycleEat);
        m_eatCycles = 0;
        PlayOnPanel(m_scavPanel, m_scavVideo[0]);
    } else if (m_fruitOnFloor) {
        // The omnivore takes the fruit lying there.
        m_fruitOnFloor = false;
        Connect(VideoGetSignalLastFrame(m_omniVideo), this, &w2_z12_n130::OnOmniVideoLastFrame);
        PlayOnPanel(m_omniPanel, m_omniVideo);
    }
}

void w2_z12_n130::OnTreeHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    PanelSetState(m_treePanel, m_treeVideo[0]);
    CursorRailGrab(m_treeRail, true);
}

// The rail first runs back to 0, and only then does OnTreeMoveFinished judge the pull, by the
// value stored here, since the rail itself no longer shows it. A release at 0 returns before the
// hotspot is switched off: it starts no movement, and so no end of one would switch the hotspot on
// again.
void w2_z12_n130::OnTreeRailReleased(tavik::Resource*, float value)
{
    if (value == 0.0f)
        return;
    m_treeReleaseValue = value;
    HotspotEnable(m_treeHotspot, false);
    CursorRailMoveTo(m_treeRail, 0.0f, 5.0f);
}

// A pull of kShakePull or less only gives the hotspot back. A stronger one plays the shaking
// video, and the hotspot returns at its last frame. The first fruit to fall is saved as lying on
// the floor; while it lies there, further shakes use the other fruit panel and save nothing.
void w2_z12_n130::OnTreeMoveFinished(tavik::Resource*)
{
    if (!(m_treeReleaseValue > kShakePull)) {
        HotspotEnable(m_treeHotspot, true);
        return;
    }
    PlayOnPanel(m_treePanel, m_treeVideo[1]);
    if (!m_fruitOnFloor) {
        m_fruitOnFloor = true;
        VariableSetValue(ResPtr(m_fruitOnFloorName.c_str()), true);
        PlayOnPanel(m_fruitSolPanel, m_fruitSolVideo);
    } else {
        PlayOnPanel(m_fruitPanel, m_fruitVideo);
    }
}

void w2_z12_n130::OnTreeVideoLastFrame(tavik::Resource*) { HotspotEnable(m_treeHotspot, true); }

// Key frame 1 is passed over. Any other one only marks the scare; OnScavEatVideoLastFrame acts on
// it when the running video ends, so that video is not broken off.
void w2_z12_n130::OnTreeKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource*)
{
    if (frame != 1)
        m_scavScared = true;
}

// Repeats video 0 until the count passes its target, then plays video 1 once and draws a new
// target. With a target of 15, the first fifteen ends repeat video 0 and the sixteenth, 16 being
// greater than 15, brings video 1. A scare goes before the count: video 2 plays, and as its end is
// not connected here, the eating stops for good.
void w2_z12_n130::OnScavEatVideoLastFrame(tavik::Resource*)
{
    ++m_eatCycles;
    if (m_scavScared) {
        VariableSetValue(ResPtr(m_scavEatingFishName.c_str()), false);
        PlayOnPanel(m_scavPanel, m_scavVideo[2]);
    } else if (m_eatCycles > m_eatCycleTarget) {
        m_eatCycles = 0;
        m_eatCycleTarget = DrawTick(m_minCycleEat, m_maxCycleEat);
        PlayOnPanel(m_scavPanel, m_scavVideo[1]);
    } else {
        PlayOnPanel(m_scavPanel, m_scavVideo[0]);
    }
}

// Writes the member and not a plain false. OnActivate has set it to false for the fruit being
// taken, but a tree shaken during the omnivore's video sets it to true again, and that new fruit
// has to remain saved.
void w2_z12_n130::OnOmniVideoLastFrame(tavik::Resource*)
{
    VariableSetValue(ResPtr(m_fruitOnFloorName.c_str()), m_fruitOnFloor);
}

// --- The three scavengers, node 190.

Ai* w2_z12_n190::Create() { return CreateLogic<w2_z12_n190>(); }

void w2_z12_n190::OnLoadInitStruct(InitStruct& init)
{
    const ResPtr none("");
    init.ReadMember("m_panelScav2", m_panelScav2, none);
    InitReadArray(init, "m_videoScav2", m_videoScav2, "");
    init.ReadMember("m_panelScav3", m_panelScav3, none);
    InitReadArray(init, "m_videoScav3", m_videoScav3, "");
    init.ReadMember("m_panelScav4", m_panelScav4, none);
    init.ReadMember("m_videoScav4", m_videoScav4, none);
}

// A timer starts each scavenger's turn, and the busy flags keep their comings and goings from
// overlapping. m_scav3Present and m_scav2Resting tie the second and third together: the second
// comes only to the third, and the third does not go while the second rests beside it.
void w2_z12_n190::OnActivate()
{
    for (uint32_t i = 0; i < kVideos; ++i) {
        VideoSetOptimizationType(m_videoScav2[i], VideoConstOptimizationType::Partial);
        ConnectWithUserData(VideoGetSignalLastFrame(m_videoScav2[i]), this, &w2_z12_n190::OnScav2VideoLastFrame, i);
    }
    for (uint32_t i = 0; i < kVideos; ++i) {
        VideoSetOptimizationType(m_videoScav3[i], VideoConstOptimizationType::Partial);
        ConnectWithUserData(VideoGetSignalLastFrame(m_videoScav3[i]), this, &w2_z12_n190::OnScav3VideoLastFrame, i);
    }
    Connect(VideoGetSignalLastFrame(m_videoScav4), this, &w2_z12_n190::OnScav4VideoLastFrame);
    Connect(m_timerScav2, this, &w2_z12_n190::OnScav2Timer);
    Connect(m_timerScav3, this, &w2_z12_n190::OnScav3Timer);
    Connect(m_timerScav4, this, &w2_z12_n190::OnScav4Timer);
    m_timerScav2.SetTick(DrawTick(2000, 5000));
    m_timerScav3.SetTick(DrawTick(2000, 5000));
    m_timerScav4.SetTick(DrawTick(5000, 10000));
    m_timerScav2.Start();
    m_timerScav3.Start();
    m_timerScav4.Start();
    m_scav4Busy = false;
    m_scav2Busy = false;
    m_scav3Busy = false;
    m_scav3Present = false;
    m_scav2Resting = false;
}

void w2_z12_n190::PlayScav2(uint32_t i) { PlayOnPanel(m_panelScav2, m_videoScav2[i]); }
void w2_z12_n190::PlayScav3(uint32_t i) { PlayOnPanel(m_panelScav3, m_videoScav3[i]); }

// Needs the third scavenger to be present and nobody in the middle of a move. If that fails, a new
// wait of 1000 to 3000 is set; without the rearm the stopped timer would not try again.
void w2_z12_n190::OnScav2Timer(Timer&)
{
    m_timerScav2.Stop();
    if (!m_scav4Busy && !m_scav3Busy && m_scav3Present) {
        m_scav2Busy = true;
        PlayScav2(0);
    } else {
        Rearm(m_timerScav2, DrawTick(1000, 3000));
    }
}

// Does not ask for the second scavenger. As m_scav3Present starts out false and the second one
// waits for it, the third is the first of the two to appear.
void w2_z12_n190::OnScav3Timer(Timer&)
{
    m_timerScav3.Stop();
    if (!m_scav4Busy && !m_scav2Busy) {
        m_scav3Busy = true;
        PlayScav3(0);
    } else {
        Rearm(m_timerScav3, DrawTick(1000, 3000));
    }
}

// The fourth scavenger has a single video and stays busy for all of it, so neither of the others
// can begin an entrance meanwhile. One that is already there and not busy goes on with its own
// videos.
void w2_z12_n190::OnScav4Timer(Timer&)
{
    m_timerScav4.Stop();
    if (!m_scav2Busy && !m_scav3Busy) {
        m_scav4Busy = true;
        PlayOnPanel(m_panelScav4, m_videoScav4);
    } else {
        Rearm(m_timerScav4, DrawTick(6000, 10000));
    }
}

void w2_z12_n190::OnScav4VideoLastFrame(tavik::Resource*)
{
    m_scav4Busy = false;
    Rearm(m_timerScav4, DrawTick(9000, 16000));
}

// Video 0 brings the scavenger on, 1 is its rest and 2 takes it off. From 1 it can also go by way
// of 3 into the loop of 4, which ends with 6 or leads through 5 back to 1. After 2 and 6 the timer
// decides on the next entrance. Busy covers 0, the play of 1 right after it, and 2.
void w2_z12_n190::OnScav2VideoLastFrame(tavik::Resource*, uint32_t i)
{
    switch (i) {
    case 0:
        m_scav2Busy = true;
        PlayScav2(1);
        break;
    case 1:
        m_scav2Busy = false;
        m_scav2Resting = true;
        // A first draw other than 0 repeats the rest. On 0 a second draw decides: other than 0
        // leads to video 3, while 0 leads to the exit, for which the scavenger counts as busy
        // again.
        if (DrawWhole(0, 3) != 0) {
            PlayScav2(1);
        } else if (DrawWhole(0, 2) != 0) {
            PlayScav2(3);
        } else {
            m_scav2Busy = true;
            PlayScav2(2);
        }
        break;
    case 2:
        m_scav2Busy = false;
        m_scav2Resting = false;
        Rearm(m_timerScav2, DrawTick(5000, 8000));
        break;
    case 3:
        m_scav2Resting = false;
        PlayScav2(4);
        break;
    case 4:
        // Only a first draw of 0 can end the loop. A second 0 then leads to video 6; otherwise
        // video 5 goes back to the rest, but only if the third scavenger is still there. Without
        // it video 4 simply goes on.
        if (DrawWhole(0, 7) != 0)
            PlayScav2(4);
        else if (DrawWhole(0, 2) == 0)
            PlayScav2(6);
        else
            PlayScav2(m_scav3Present ? 5 : 4);
        break;
    case 5:
        PlayScav2(1);
        break;
    case 6:
        Rearm(m_timerScav2, DrawTick(5000, 8000));
        break;
    default:
        break;
    }
}

// Video 0 brings the third scavenger on, 1 is its rest and 6 takes it off. Video 2 leads into a
// second group of 3 and 4, which is left through 5, back to 1. The exit is therefore reached from
// 1 alone.
void w2_z12_n190::OnScav3VideoLastFrame(tavik::Resource*, uint32_t i)
{
    switch (i) {
    case 0:
        m_scav3Present = true;
        m_scav3Busy = true;
        PlayScav3(1);
        break;
    case 1:
        // The entrance is over once video 1 has played through. From here on the second and fourth
        // scavengers may begin their turns.
        m_scav3Busy = false;
        if (DrawWhole(0, 3) != 0) {
            PlayScav3(1);
        } else if (DrawWhole(0, 1) != 0) {
            PlayScav3(2);
        } else if (m_scav2Resting || m_scav2Busy) {
            PlayScav3(1);
        } else {
            m_scav3Busy = true;
            // Cleared at the start of the exit and not at its end, so that the second scavenger
            // does not set out towards one that is already leaving.
            m_scav3Present = false;
            PlayScav3(6);
        }
        break;
    case 2:
        PlayScav3(3);
        break;
    case 3:
        if (DrawWhole(0, 2) != 0)
            PlayScav3(3);
        else if (DrawWhole(0, 1) != 0)
            PlayScav3(4);
        else
            PlayScav3(5);
        break;
    case 4:
        // A draw of 0 goes back to 3, the only video from which 5 and so the way back to the rest
        // can be reached; any other draw repeats 4.
        PlayScav3(DrawWhole(0, 2) == 0 ? 3 : 4);
        break;
    case 5:
        PlayScav3(1);
        break;
    case 6:
        m_scav3Busy = false;
        Rearm(m_timerScav3, DrawTick(5000, 8000));
        break;
    default:
        break;
    }
}

} // namespace ai
