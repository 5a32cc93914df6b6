// The totem area of zone 6: the bones puzzle of node 010 that lowers the
// bridge, the crossings of nodes 020 and 040, the lever of node 050 and the
// node 060 that raises the bridge again.
#include <ozm_ai_w2/w2_z06_totem.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Cursor.h>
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

constexpr uint32_t kTotemWorld = 2;
constexpr uint32_t kTotemZone = 6;
constexpr uint32_t kTotemClickLevel = 5;
// The handle's and the lever's spring back, a bone's snap and the bones'
// glide to their first stop when they are locked.
constexpr float kHandleReturnSpeed = 0.5f;
constexpr float kBoneSnapSpeed = 0.75f;
constexpr float kBoneLockSpeed = 0.25f;
// How close to a threshold the handle counts as there; worked in double
// against the float positions.
constexpr double kHandleSlack = 0.01;
// The winning pull asks for 0.99 rather than 1.0, so a rail that stops a rounding error short of
// its end still counts.
constexpr double kHandleFullPull = 0.99;

// The frames of the winning bridge video at which the screen shakes.
constexpr uint32_t kFirstShakeFrame = 300;
constexpr uint32_t kSecondShakeFrame = 370;
// Belongs to the other bridge video, the one node 050 plays; the two above are for node 010.
constexpr uint32_t kLeverShakeFrame = 270;

// Without an options manager the request is dropped. Node 010 switches the effect off on
// activation and on again on leaving, whatever it was before.
void EnableDepthOfField(bool enable)
{
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(enable);
}

// A video played in a loop from the key frame to its end.
void LoopFrom(ResPtr& video, ResPtr& keyFrame)
{
    VideoSetLooping(video, true);
    VideoSetOptimizationType(video, VideoConstOptimizationType::FullNotSynch);
    VideoPlay(video, keyFrame, VideoGetLastFrame(video));
}

} // namespace

// --- Node 010: the bones puzzle ----------------------------------------------------------

Ai* w2_z06_n010::Create() { return CreateLogic<w2_z06_n010>(); }

void w2_z06_n010::OnLoadInitStruct(InitStruct& init)
{
    w2_Totem_Common::OnLoadInitStruct(init);
    // The stops are frame numbers and must rise through the table: OnBoneRailReleased() takes the
    // first stop above the bone's frame and steps back by one.
    InitReadArray(init, "m_SymbolStop", m_SymbolStop, 1u);
    InitReadArray(init, "m_BonesPanel", m_BonesPanel, "?");
    InitReadArray(init, "m_BonesVideo", m_BonesVideo, "?");
    InitReadArray(init, "m_BonesGrabGeometry", m_BonesGrabGeometry, "?");
    InitReadArray(init, "m_BonesGrabHotspot", m_BonesGrabHotspot, "?");
    init.ReadMember("m_BonesBlockingRailMax", m_BonesBlockingRailMax, 0.03f);
    init.ReadMember("m_HandleGrabGeometry", m_HandleGrabGeometry, ResPtr("?"));
    init.ReadMember("m_HandleGrabHotspot", m_HandleGrabHotspot, ResPtr("?"));
    init.ReadMember("m_HandleBlockingPos", m_HandleBlockingPos, 0.25f);
    init.ReadMember("m_HandleBlockingPosAlreadyWin", m_HandleBlockingPosAlreadyWin, 0.1f);
    InitReadArray(init, "m_WinningNumber", m_WinningNumber, 1u);
    // The winning numbers index the stop table: one beyond it takes the
    // last stop rather than reading past the table.
    for (uint32_t& number : m_WinningNumber) {
        if (number >= kStops) {
            AI_WARNING("w2_z06_n010: winning stop %u is beyond the %u symbol stops; the last stop is used", number,
                       kStops);
            number = kStops - 1;
        }
    }
    InitReadArray(init, "m_BridgePanel", m_BridgePanel, "?");
    init.ReadMember("m_BridgeVideoLoose", m_BridgeVideoLoose, ResPtr("?"));
    init.ReadMember("m_BridgeVideoWin", m_BridgeVideoWin, ResPtr("?"));
    init.ReadMember("m_WinningDelta", m_WinningDelta, 0u);
    init.ReadMember("m_HandlePanel", m_HandlePanel, ResPtr("?"));
    init.ReadMember("m_HandleVideoWin", m_HandleVideoWin, ResPtr("?"));
    // These variables hold each bone's frame number, not the index of its stop; SetBonePosition()
    // turns it back into a rail position on the next arrival.
    InitReadArray(init, "m_BonesGlobalState", m_BonesGlobalState, "?");
    // Element 0 is started by a losing pull and element 1 by the winning one.
    InitReadArray(init, "m_WinningCombination", m_WinningCombination, "?");
    InitReadArray(init, "m_BoiteAPainPanels", m_BoiteAPainPanels, "?");
    InitReadArray(init, "m_BoiteAPainBloque", m_BoiteAPainBloque, "?");
    InitReadArray(init, "m_BoiteAPainLeve", m_BoiteAPainLeve, "?");
    init.ReadMember("m_h_to_w2_z06_n011", m_h_to_w2_z06_n011, ResPtr("?"));
    init.ReadMember("m_contrepoid_panel", m_contrepoid_panel, ResPtr("w2_z06_n010.p_contrepoid"));
    init.ReadMember("m_contrepoid_panel_state", m_contrepoid_panel_state,
                    ResPtr("w2_z06_n010.p_contrepoid.states.p_contrepoid_gfx"));
    // Elements 0 and 1 bound the counterweight's run at the winning pull; element 2 is where its
    // loop begins afterwards.
    InitReadArray(init, "m_contrepoid_panel_state_kf", m_contrepoid_panel_state_kf,
                  "w2_z06_n010.p_contrepoid.states.p_contrepoid_gfx.keyframe.start");
}

void w2_z06_n010::OnActivate()
{
    m_arrival.Connect<&w2_z06_n010::Arrive>(*this, kTotemWorld, kTotemZone, 10);
    EnableDepthOfField(false);
}

void w2_z06_n010::OnDesactivate() { EnableDepthOfField(true); }

void w2_z06_n010::Arrive()
{
    EnterNode();
    // With the bridge already down the counterweight goes straight to the loop that follows the
    // winning run, without the run itself.
    if (IsBridgeDown()) {
        PanelSetStateWithKeyFrame(m_contrepoid_panel, m_contrepoid_panel_state, m_contrepoid_panel_state_kf[2]);
        LoopFrom(m_contrepoid_panel_state, m_contrepoid_panel_state_kf[2]);
    } else {
        PanelSetState(m_contrepoid_panel, m_contrepoid_panel_state);
    }
    SetUpBreadBox();
    SetUpHandle();
    // InitBones() goes before SetUpBones(): the bones are put in place while their rail handlers
    // are not yet connected, so the placing isn't taken for a move by hand.
    InitBones();
    SetUpBones();
    Connect(VideoGetSignalLastFrame(m_BridgeVideoLoose), this, &w2_z06_n010::OnBridgeLooseVideoLastFrame);
    Connect(CursorGetSignalMoveToFinished(m_HandleGrabGeometry), this, &w2_z06_n010::OnHandleMoveFinished);
}

void w2_z06_n010::SetUpBreadBox()
{
    for (uint32_t i = 0; i < kBoxPanels; ++i)
        PanelSetState(m_BoiteAPainPanels[i], m_BoiteAPainLeve[i]);
    // Panel 0 stands for the whole box: it alone is clicked, and its videos' ends are the ones
    // waited for. Texel precision holds while the box is shut; OnBreadBoxClick() changes it to
    // triangles on opening.
    GeometrySetCollisionPrecision(m_BoiteAPainPanels[0], CollisionPrecision::COLLISION_PRECISION_TEXEL);
    ConnectCursorClick(*this, m_BoiteAPainPanels[0], &w2_z06_n010::OnBreadBoxClick, w2::kContextualMotion);
}

void w2_z06_n010::SetUpHandle()
{
    PanelSetState(m_HandlePanel, m_HandleVideoWin);
    ConnectCursorClick(*this, m_HandleGrabHotspot, &w2_z06_n010::OnHandleClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_HandleGrabGeometry), this, &w2_z06_n010::OnHandleMoved);
    Connect(CursorGetSignalRailReleased(m_HandleGrabGeometry), this, &w2_z06_n010::OnHandleReleased);
    Connect(VideoGetSignalFrameChange(m_BridgeVideoWin), this, &w2_z06_n010::OnBridgeVideoFrame);
    // Heard once per winning pull, which enables it.
    Connect(VideoGetSignalLastFrame(m_contrepoid_panel_state), this, &w2_z06_n010::OnCounterweightLastFrame);
    DisableConnection(VideoGetSignalLastFrame(m_contrepoid_panel_state), this,
                      &w2_z06_n010::OnCounterweightLastFrame);
}

void w2_z06_n010::InitBones()
{
    for (uint32_t i = 0; i < kBones; ++i) {
        PanelSetState(m_BonesPanel[i], m_BonesVideo[i]);
        SetBonePosition(i);
    }
    // With the bridge down there is nothing left to solve: the bones move within the first 0.03 of
    // their rails by default, the range LockBones() sets at the winning pull. Node 050 can bring
    // the bridge down too, so this can't rest on LockBones() having run.
    if (IsBridgeDown())
        for (const ResPtr& rail : m_BonesGrabGeometry)
            CursorRailSetRange(rail, 0.0f, m_BonesBlockingRailMax);
}

// Sets video and rail from the same stored frame so that they agree: frame 30 of a video ending at
// 120 puts the control point at 30 / 120 = 0.25.
void w2_z06_n010::SetBonePosition(uint32_t bone)
{
    uint32_t frame = 0;
    VariableGetValue(m_BonesGlobalState[bone], frame);
    VideoGoto(m_BonesVideo[bone], frame);
    const uint32_t last = VideoGetLastFrame(m_BonesVideo[bone]);
    // A video of one frame has no travel: its bone rests at the start.
    const float position = last > 0 ? static_cast<float>(frame) / static_cast<float>(last) : 0.0f;
    CursorRailSetControlPointPosition(m_BonesGrabGeometry[bone], position);
}

void w2_z06_n010::SetUpBones()
{
    for (uint32_t i = 0; i < kBones; ++i) {
        // The do-nothing handler gives the bone the hand's hooks and state;
        // the indexed one takes the click.
        ConnectCursorClick(*this, m_BonesGrabHotspot[i], &w2_z06_n010::OnBoneHotspotClick, w2::kContextualHandle);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_BonesGrabHotspot[i]), this, &w2_z06_n010::OnBoneClick, i,
                            kTotemClickLevel);
        // The bones can't be grabbed until the first click on the box opens it.
        GeometryEnable(m_BonesGrabHotspot[i], false);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_BonesGrabGeometry[i]), this,
                            &w2_z06_n010::OnBoneRailMoved, i);
        ConnectWithUserData(CursorGetSignalRailReleased(m_BonesGrabGeometry[i]), this,
                            &w2_z06_n010::OnBoneRailReleased, i);
    }
}

void w2_z06_n010::OnBreadBoxClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // Off until OnBreadBoxVideoLastFrame(), so no click lands on the box while its videos run.
    GeometryEnable(m_BoiteAPainPanels[0], false);
    HotspotEnable(m_h_to_w2_z06_n011, false);
    PlayHandAction(w2::kActionPanel);
    // The box opens once and doesn't shut: later clicks play the blocked videos, for those panels
    // that have one.
    if (m_BoxOpen) {
        for (uint32_t i = 0; i < kBlockedPanels; ++i) {
            if (m_BoiteAPainBloque[i].Exist())
                PlayOnPanel(m_BoiteAPainPanels[i], m_BoiteAPainBloque[i]);
        }
        Connect(VideoGetSignalLastFrame(m_BoiteAPainBloque[0]), this, &w2_z06_n010::OnBreadBoxVideoLastFrame);
        return;
    }
    for (ResPtr& hotspot : m_BonesGrabHotspot)
        GeometryEnable(hotspot, true);
    for (const ResPtr& video : m_BoiteAPainLeve)
        VideoPlay(video);
    Connect(VideoGetSignalLastFrame(m_BoiteAPainLeve[0]), this, &w2_z06_n010::OnBreadBoxVideoLastFrame);
    m_BoxOpen = true;
    GeometrySetCollisionPrecision(m_BoiteAPainPanels[0], CollisionPrecision::COLLISION_PRECISION_TRIANGLE);
}

void w2_z06_n010::OnBreadBoxVideoLastFrame(tavik::Resource*) { GeometryEnable(m_BoiteAPainPanels[0], true); }

void w2_z06_n010::OnBoneHotspotClick(tavik::Resource*, bool&, bool&) {}

void w2_z06_n010::OnBoneClick(tavik::Resource*, bool& handled, bool& stop, uint32_t bone)
{
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_BonesGrabGeometry[bone], true);
    TakeClick(handled, stop);
}

void w2_z06_n010::OnBoneRailMoved(tavik::Resource*, float position, uint32_t bone)
{
    VideoGotoFloat(m_BonesVideo[bone], position);
}

// A bone let go on a stop keeps its place; between stops it snaps to the
// stop below. Below the first stop there is none: it snaps to the first.
void w2_z06_n010::OnBoneRailReleased(tavik::Resource*, float position, uint32_t bone)
{
    const uint32_t frame = VideoGetCurrentFrame(m_BonesVideo[bone]);
    // For stops at 1, 20 and 40: frame 20 matches and is kept; frame 27 passes 1 and 20 but is
    // below 40, so j is 2 and the bone goes back to element 1, frame 20.
    for (uint32_t j = 0; j < kStops; ++j) {
        if (frame == m_SymbolStop[j]) {
            VariableSetValue(m_BonesGlobalState[bone], VideoPositionToFrameNumber(m_BonesVideo[bone], position));
            return;
        }
        if (frame < m_SymbolStop[j]) {
            const uint32_t below = j > 0 ? j - 1 : 0;
            const float snap = VideoFrameNumberToPosition(m_BonesVideo[bone], m_SymbolStop[below]);
            CursorRailMoveTo(m_BonesGrabGeometry[bone], snap, kBoneSnapSpeed);
            // The target is stored as the glide starts, so leaving the node midway still leaves
            // the bone on a stop.
            VariableSetValue(m_BonesGlobalState[bone], VideoPositionToFrameNumber(m_BonesVideo[bone], snap));
            return;
        }
    }
}

// The low bound is compared signed, so that a tolerance wider than the stop
// lets every frame below it pass; the high bound unsigned.
bool w2_z06_n010::IsCombinationRight() const
{
    // All bones must pass, judged by the frames their videos show, not by the stored variables.
    for (uint32_t i = 0; i < kBones; ++i) {
        const uint32_t frame = VideoGetCurrentFrame(m_BonesVideo[i]);
        const uint32_t target = m_SymbolStop[m_WinningNumber[i]];
        // Target 20 with a tolerance of 2 lets 18 to 22 pass. Target 1 with a tolerance of 3 gives
        // 4294967294 unsigned, which the cast reads as -2, so frame 1 passes; compared unsigned,
        // it would fail.
        if (static_cast<int32_t>(frame) < static_cast<int32_t>(target - m_WinningDelta))
            return false;
        if (frame > target + m_WinningDelta)
            return false;
    }
    return true;
}

void w2_z06_n010::LockBones()
{
    for (uint32_t i = 0; i < kBones; ++i) {
        // The bones glide back while the first stop is already stored for the next visit. Once
        // they move, the combination may no longer be right, hence the handle's methods ask about
        // the bridge before they ask about the bones.
        CursorRailMoveTo(m_BonesGrabGeometry[i], 0.0f, kBoneLockSpeed);
        VariableSetValue(m_BonesGlobalState[i], m_SymbolStop[0]);
        CursorRailSetRange(m_BonesGrabGeometry[i], 0.0f, m_BonesBlockingRailMax);
    }
}

void w2_z06_n010::SetHandleReach(float reach) { CursorRailSetRange(m_HandleGrabGeometry, 0.0f, reach); }

void w2_z06_n010::OnHandleClick(tavik::Resource*, bool& handled, bool& stop)
{
    ChangeCursorState(w2::kCursorHoldsLever);
    CursorRailGrab(m_HandleGrabGeometry, true);
    TakeClick(handled, stop);
    // The reach is chosen afresh at each grab, since the release resets it. By default it is 0.1
    // with the bridge down or falling, 1.0 with the right combination, 0.1 while the losing video
    // still runs and 0.25 otherwise. The order matters, as a fallen bridge must win over bones
    // that are still in the right place.
    if (VideoIsPlaying(m_BridgeVideoWin) || IsBridgeDown())
        SetHandleReach(m_HandleBlockingPosAlreadyWin);
    else if (IsCombinationRight())
        SetHandleReach(1.0f);
    else if (VideoIsPlaying(m_BridgeVideoLoose))
        SetHandleReach(m_HandleBlockingPosAlreadyWin);
    else
        SetHandleReach(m_HandleBlockingPos);
}

void w2_z06_n010::OnHandleMoved(tavik::Resource*, float position)
{
    VideoGotoFloat(m_HandleVideoWin, position);
    // While the bridge is falling the handle moves without effect, so its run back can't start
    // anything a second time.
    if (VideoIsPlaying(m_BridgeVideoWin))
        return;
    if (IsBridgeDown()) {
        if (position >= m_HandleBlockingPos - kHandleSlack && position <= m_HandleBlockingPos + kHandleSlack) {
            SetHandleReach(m_HandleBlockingPosAlreadyWin);
            CommandBlockStart(m_WinningCombination[2]);
        }
        return;
    }
    if (IsCombinationRight()) {
        // With the right bones the losing threshold is passed without effect: at 0.25 nothing
        // happens, at 0.99 the bridge comes down.
        if (position < kHandleFullPull)
            return;
        // The winning pull: the handle lets go (and runs back), the bones
        // lock, and the bridge comes down with its counterweight.
        CursorRailRelease(m_HandleGrabGeometry);
        GeometryEnable(m_HandleGrabHotspot, false);
        LockBones();
        CommandBlockStart(m_WinningCombination[1]);
        GeometrySetVisibility(m_BridgePanel[0], false);
        PlayOnPanel(m_BridgePanel[1], m_BridgeVideoWin);
        PanelSetState(m_contrepoid_panel, m_contrepoid_panel_state);
        VideoPlay(m_contrepoid_panel_state, m_contrepoid_panel_state_kf[0], m_contrepoid_panel_state_kf[1]);
        EnableConnection(VideoGetSignalLastFrame(m_contrepoid_panel_state), this,
                         &w2_z06_n010::OnCounterweightLastFrame);
        // The bridge counts as down from the start of its video, not from the end, so
        // IsBridgeDown() holds even if the player leaves during the fall.
        SetBridgeDown(true);
        return;
    }
    // By default 0.24 is enough, as the reach stops the handle at 0.25. The losing video starts
    // before the release, so a handle still near the threshold finds it playing and doesn't start
    // it again.
    if (position >= m_HandleBlockingPos - kHandleSlack && !VideoIsPlaying(m_BridgeVideoLoose)) {
        PlayOnPanel(m_BridgePanel[0], m_BridgeVideoLoose);
        CursorRailRelease(m_HandleGrabGeometry);
        CommandBlockStart(m_WinningCombination[0]);
    }
}

// Let go by the player or by a pull, the handle springs back to its rest.
void w2_z06_n010::OnHandleReleased(tavik::Resource*, float)
{
    // The reach set for this grab is dropped before the run back; the next click chooses a new
    // one.
    CursorRailResetRange(m_HandleGrabGeometry);
    CursorRailMoveTo(m_HandleGrabGeometry, 0.0f, kHandleReturnSpeed);
}

void w2_z06_n010::OnHandleMoveFinished(tavik::Resource*) { GeometryEnable(m_HandleGrabHotspot, true); }

// A handle grabbed while the losing video ran got the short reach, 0.1 by default; the end of the
// video widens it to 0.25 even if the handle is still held.
void w2_z06_n010::OnBridgeLooseVideoLastFrame(tavik::Resource*) { SetHandleReach(m_HandleBlockingPos); }

void w2_z06_n010::OnBridgeVideoFrame(tavik::Resource*, uint32_t frame)
{
    // The shakes hang on the exact frames 300 and 370 being reported, each starting one when the
    // run passes it.
    if (frame == kFirstShakeFrame)
        OrientationVibration(4.0f, 1.4f, 1.55f, 0.3f, 0.5f, ORIENTATION_VIBRATION_DECREASING);
    else if (frame == kSecondShakeFrame)
        OrientationVibration(6.0f, 3.0f, 2.7f, 0.65f, 0.75f, ORIENTATION_VIBRATION_DECREASING);
}

void w2_z06_n010::OnCounterweightLastFrame(tavik::Resource*)
{
    // Disabled before the loop starts: the loop reaches the last frame again and again, and each
    // time this handler would restart it.
    DisableConnection(VideoGetSignalLastFrame(m_contrepoid_panel_state), this,
                      &w2_z06_n010::OnCounterweightLastFrame);
    LoopFrom(m_contrepoid_panel_state, m_contrepoid_panel_state_kf[2]);
}

// --- Nodes 020 and 040: the crossings ----------------------------------------------------

Ai* w2_z06_n020::Create() { return CreateLogic<w2_z06_n020>(); }

void w2_z06_n020::OnLoadInitStruct(InitStruct& init)
{
    w2_Totem_Common::OnLoadInitStruct(init);
    init.ReadMember("m_MovingFromZ6N20ToZ6N30", m_MovingFromZ6N20ToZ6N30, ResPtr("???"));
}

void w2_z06_n020::OnActivate() { m_arrival.Connect<&w2_z06_n020::Arrive>(*this, kTotemWorld, kTotemZone, 20); }

void w2_z06_n020::Arrive()
{
    EnterNode();
    // Both states are written, so a way left open by an earlier arrival is shut again if the
    // bridge has been raised since.
    HotspotEnable(m_MovingFromZ6N20ToZ6N30, IsBridgeDown());
}

Ai* w2_z06_n040::Create() { return CreateLogic<w2_z06_n040>(); }

void w2_z06_n040::OnLoadInitStruct(InitStruct& init)
{
    w2_Totem_Common::OnLoadInitStruct(init);
    init.ReadMember("m_MovingFromZ6N40ToZ6N30", m_MovingFromZ6N40ToZ6N30, ResPtr("???"));
}

void w2_z06_n040::OnActivate() { m_arrival.Connect<&w2_z06_n040::Arrive>(*this, kTotemWorld, kTotemZone, 40); }

void w2_z06_n040::Arrive()
{
    EnterNode();
    HotspotEnable(m_MovingFromZ6N40ToZ6N30, IsBridgeDown());
}

// --- Node 050: the lever -----------------------------------------------------------------

Ai* w2_z06_n050::Create() { return CreateLogic<w2_z06_n050>(); }

void w2_z06_n050::OnLoadInitStruct(InitStruct& init)
{
    w2_Totem_Common::OnLoadInitStruct(init);
    init.ReadMember("m_ManettePanel", m_ManettePanel, ResPtr("?"));
    init.ReadMember("m_ManetteVideo", m_ManetteVideo, ResPtr("?"));
    init.ReadMember("m_ManetteGeometry", m_ManetteGeometry, ResPtr("?"));
    init.ReadMember("m_ManetteHotspot", m_ManetteHotspot, ResPtr("?"));
    init.ReadMember("m_ManetteBlockingPos", m_ManetteBlockingPos, 0.3f);
    init.ReadMember("m_BridgeWinningPos", m_BridgeWinningPos, 0.95f);
    init.ReadMember("m_PullDownBridgeCommandBlock", m_PullDownBridgeCommandBlock, ResPtr("?"));
    InitReadArray(init, "m_BridgePanel", m_BridgePanel, "w2_z05_n050.p_main");
    InitReadArray(init, "m_BridgeVideo", m_BridgeVideo, "w2_z05_n050.p_main.states.p_main_sabaisse_f");
}

void w2_z06_n050::OnActivate() { m_arrival.Connect<&w2_z06_n050::Arrive>(*this, kTotemWorld, kTotemZone, 50); }

void w2_z06_n050::Arrive()
{
    EnterNode();
    SetUpManette();
}

void w2_z06_n050::SetUpManette()
{
    PanelSetState(m_ManettePanel, m_ManetteVideo);
    ConnectCursorClick(*this, m_ManetteHotspot, &w2_z06_n050::OnManetteClick, w2::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_ManetteGeometry), this, &w2_z06_n050::OnManetteMoved);
    Connect(CursorGetSignalRailReleased(m_ManetteGeometry), this, &w2_z06_n050::OnManetteReleased);
    // Two bridge videos play, but the shake listens to the first, so it comes once per fall.
    Connect(VideoGetSignalFrameChange(m_BridgeVideo[0]), this, &w2_z06_n050::OnBridgeVideoFrame);
}

void w2_z06_n050::OnManetteClick(tavik::Resource*, bool& handled, bool& stop)
{
    ChangeCursorState(w2::kCursorHoldsLever);
    CursorRailGrab(m_ManetteGeometry, true);
    // With the bridge down the lever gives way a little, up to 0.3 by default, and stops. With the
    // bridge up no range is set and the full travel is free, as the release has reset it.
    if (IsBridgeDown())
        CursorRailSetRange(m_ManetteGeometry, 0.0f, m_ManetteBlockingPos);
    TakeClick(handled, stop);
}

void w2_z06_n050::OnManetteMoved(tavik::Resource*, float position)
{
    VideoGotoFloat(m_ManetteVideo, position);
    // PullDownBridge() sets the bridge down, so this passes once: by default it fires at 0.95, and
    // at 0.97 of the same pull it no longer does.
    if (!IsBridgeDown() && position >= m_BridgeWinningPos)
        PullDownBridge();
}

// The player keeps the lever until letting go; the bridge comes down at
// once.
void w2_z06_n050::PullDownBridge()
{
    for (uint32_t i = 0; i < 2; ++i)
        PlayOnPanel(m_BridgePanel[i], m_BridgeVideo[i]);
    CommandBlockStart(m_PullDownBridgeCommandBlock);
    SetBridgeDown(true);
}

void w2_z06_n050::OnManetteReleased(tavik::Resource*, float)
{
    // The cap goes before the lever springs back, so a range from this grab can't carry over to
    // one made after the bridge is up again.
    CursorRailResetRange(m_ManetteGeometry);
    CursorRailMoveTo(m_ManetteGeometry, 0.0f, kHandleReturnSpeed);
}

void w2_z06_n050::OnBridgeVideoFrame(tavik::Resource*, uint32_t frame)
{
    if (frame == kLeverShakeFrame)
        OrientationVibration(4.0f, 2.0f, 1.55f, 0.3f, 0.5f, ORIENTATION_VIBRATION_DECREASING);
}

// --- Node 060: the bridge raised on arrival ----------------------------------------------

Ai* w2_z06_n060::Create() { return CreateLogic<w2_z06_n060>(); }

// Arrival here does one thing more than entering: the bridge is reset, so nodes 020 and 040 shut
// their crossings on the next arrival and the puzzle of node 010 can be won anew.
void w2_z06_n060::OnActivate()
{
    m_arrival.Connect<&w2_z06_n060::EnterNodeAndResetBridge>(*this, kTotemWorld, kTotemZone, 60);
}

} // namespace ai
