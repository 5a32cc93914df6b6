// The node logic of world 2, zone 12 (the lock of node 151 has a file of
// its own): the gate, the omnivores' fruit and their countdown, the chase.
#include <ozm_ai_w2/w2_z12.h>

#include "../core/Conventions.h"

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

using namespace w2;

namespace {

constexpr const char* kZ12 = "global.state.z12.";
constexpr uint32_t kFrameLevel = 5;
constexpr uint32_t kWorld = 2;
constexpr uint32_t kZone = 12;

oxa::BasicString Z12(const char* name) { return oxa::BasicString(kZ12) + name; }

bool ReadFlag(ResPtr& variable)
{
    bool value = false;
    ReadSavedValue(variable, value, false);
    return value;
}

bool ReadFlag(const oxa::BasicString& name)
{
    ResPtr variable(name.c_str());
    return ReadFlag(variable);
}

// The game mode the user controls have, and a mode given to them; nothing
// without them (the lookup reports it).
bool SaveMode(AiUserControls::GameMode& saved)
{
    AiUserControls* const controls = FindUserControls();
    if (!controls)
        return false;
    saved = controls->GetMode();
    return true;
}

void SetMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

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

void w2_z12_n150::ShowStaticGate(uint32_t state)
{
    // A static panel left at "-" names none: there is nothing to show.
    for (uint32_t i = 0; i < kStaticPanels; ++i)
        if (m_gateStaticPanel[i].Exist())
            PanelSetState(m_gateStaticPanel[i], m_gateStaticFrame[i][state]);
}

void w2_z12_n150::OnActivate()
{
    const bool solved = ReadFlag(m_puzzleGateFinishName);
    const bool firstTime = ReadFlag(m_firstTimeGateFinishName);
    if (!solved) {
        ShowStaticGate(0);
        GeometryEnable(m_geo_w2_z12_n190, false);
    } else if (firstTime) {
        m_userControls = FindUserControls();
        PanelSetState(m_gatePanel, m_gateVideo);
        GeometryEnable(m_geo_w2_z12_n190, false);
        m_firstFrame.Arm<&w2_z12_n150::OnGateFirstFrame>(*this, kFrameLevel);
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
        m_savedMode = m_userControls->GetMode();
        m_userControls->SetMode(AiUserControls::GAME_MODE_STATIC);
    }
    VariableSetValue(ResPtr(m_firstTimeGateFinishName.c_str()), false);
    VideoPlay(m_gateVideo);
}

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

void w2_z12_n200::RestoreFruit()
{
    HotspotEnable(m_hotspot, true);
    GeometrySetVisibility(m_panelFruit, true);
    ReadSavedValue(m_posFruitName, m_fruitPos, 0.0f, 1.0f, 0.0f);
    CursorRailSetControlPointPosition(m_rail, m_fruitPos);
}

void w2_z12_n200::OnActivate()
{
    const bool chaseUnseen = ReadFlag(m_predFirstTimeName);
    m_fruitPos = 0.0f;
    m_fruitOnGround = false;
    m_omni2Reacting = false;
    m_omniLeft = false;
    PanelSetState(m_panelTree, m_videoTree);
    if (chaseUnseen)
        return;

    PanelSetState(m_panelFruit, m_videoFruit[1]);
    m_fruitBinder.SetRail(m_rail);
    m_fruitBinder.AddVideo(m_videoFruit[1]);
    ConnectCursorClick(*this, m_hotspot, &w2_z12_n200::OnFruitHotspotClick, kContextualHandle);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w2_z12_n200::OnFruitRailReleased);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n200::OnFruitEndOfLookAt);
    HotspotEnable(m_hotspot, false);
    GeometrySetVisibility(m_panelFruit, false);

    m_fruitOnGround = ReadFlag(m_n200FruitOnGroundName);
    m_omniLeft = ReadFlag(m_n200LeaveName);

    if (m_omniLeft) {
        if (ReadFlag(m_n200FruitOmniName))
            PanelSetState(m_panelFruit, m_videoFruit[2]);
        else if (m_fruitOnGround)
            RestoreFruit();
        return;
    }

    GeometrySetCollisionPrecision(m_panelOmni2, tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
    ConnectCursorClick(*this, m_panelOmni2, &w2_z12_n200::OnOmni2Click, kContextualMotion);
    Connect(VideoGetSignalLastFrame(m_videoFruit[0]), this, &w2_z12_n200::OnFruitThrowVideoLastFrame);
    VariableSetValue(m_n200ActionStartName, true);
    if (!m_fruitOnGround) {
        HotspotEnable(m_hotspot, false);
        PlayOnPanel(m_panelOmni1, m_videoOmni1[1]);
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
    if (frame <= 8)
        return;
    EnableConnection(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n200::OnFruitEndOfLookAt);
    SaveMode(m_savedMode);
    OrientationLookAt("Fruit", m_panelTree, 1.0f, nullptr);
    PlayOnPanel(m_panelTree, m_videoTree);
    PlayOnPanel(m_panelFruit, m_videoFruit[0]);
    DisableConnection(VideoGetSignalFrameChange(m_videoOmni1[3]), this, &w2_z12_n200::OnOmni1FrameChange);
}

void w2_z12_n200::OnFruitEndOfLookAt(const oxa::BasicString& name)
{
    if (name != "Fruit")
        return;
    SetMode(m_savedMode);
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
    ChangeCursorState(kCursorHoldsLever);
    CursorRailGrab(m_rail, true);
}

void w2_z12_n200::OnFruitRailReleased(tavik::Resource*, float value)
{
    m_fruitPos = value;
    VariableSetValue(m_posFruitName, m_fruitPos);
}

void w2_z12_n200::OnOmni2Click(tavik::Resource*, bool&, bool&)
{
    if (m_omni2Reacting)
        return;
    VideoStop(m_videoOmni2[0]);
    PlayOnPanel(m_panelOmni2, m_videoOmni2[1 + DrawIndex(2)]);
    GeometryEnable(m_panelOmni2, false);
    m_omni2Reacting = true;
    PlayHandAction(kActionPanel);
}

void w2_z12_n200::OnOmni2VideoLastFrame(tavik::Resource*, uint32_t i)
{
    if (i == 0) {
        if (!m_omni2Reacting)
            PlayOnPanel(m_panelOmni2, m_videoOmni2[0]);
        return;
    }
    m_omni2Reacting = false;
    GeometryEnable(m_panelOmni2, true);
    PlayOnPanel(m_panelOmni2, m_videoOmni2[0]);
}

void w2_z12_n200::DecideFruit()
{
    if (!m_omniLeft && m_fruitOnGround)
        VariableSetValue(m_n200FruitOmniName, m_fruitPos >= kFruitTaken);
}

void w2_z12_n200::OnDesactivate() { DecideFruit(); }

void w2_z12_n200::ResPause()
{
    Ai::ResPause();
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

void w2_z12_timer::OnActivate()
{
    if (ReadFlag(m_n200LeaveName))
        return;
    Connect(ContextGetSignalActivate(), this, &w2_z12_timer::OnContextActivate, NodeArrival::kContextLevel);
    Connect(m_leaveTimer, this, &w2_z12_timer::OnLeaveTimer);
    m_leaveTimer.SetTick(m_time);
}

void w2_z12_timer::OnContextActivate(uint32_t world, uint32_t zone, uint32_t node)
{
    if (!ReadFlag(m_n200ActionStartName))
        return;
    if (world == kWorld && zone == kZone && node == 200) {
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
    VariableSetValue(m_n200LeaveName, true);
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

void w2_z12_n210::OnActivate()
{
    if (ReadFlag(m_predFirstTimeName)) {
        HotspotEnable(m_hotspot, false);
        m_firstFrame.Arm<&w2_z12_n210::OnChaseFirstFrame>(*this, kFrameLevel);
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
    m_predVariant = ReadFlag(m_omniLeave) && DrawIndex(3) == 1;
    m_repeatCount = 1;
    m_repeatTarget = static_cast<uint32_t>(DrawWhole(1, 3));
}

void w2_z12_n210::OnChaseFirstFrame()
{
    FadeHand(false);
    m_modeSaved = SaveMode(m_savedMode);
    SetMode(AiUserControls::GAME_MODE_STATIC);
    OrientationLookAt("LookAt", static_cast<float>(m_posYaw), static_cast<float>(m_posPitch), 1.0f, nullptr);
}

void w2_z12_n210::OnChaseEndOfLookAt(const oxa::BasicString&)
{
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w2_z12_n210::OnChaseEndOfLookAt);
    PlayOnPanel(m_panelOmni1, m_videoOmni1);
}

void w2_z12_n210::OnChaseKeyFrame(tavik::Resource*, uint32_t, tavik::Resource* keyFrame)
{
    if (m_omni2KeyFrame == keyFrame)
        PlayOnPanel(m_panelOmni2, m_videoOmni2);
    else if (m_predKeyFrame == keyFrame)
        PlayOnPanel(m_panelPred, m_videoPred);
}

void w2_z12_n210::OnPredVideoLastFrame(tavik::Resource*)
{
    VariableSetValue(ResPtr(m_predFirstTimeName.c_str()), false);
    if (m_modeSaved)
        SetMode(m_savedMode);
    FadeHand(true);
    HotspotEnable(m_hotspot, true);
}

void w2_z12_n210::OnReplayTimer(Timer&)
{
    m_replayTimer.Stop();
    HotspotEnable(m_hotspot, false);
    if (m_predVariant)
        PlayOnPanel(m_panelPred, m_videoPred);
    else
        PlayOnPanel(m_panelOmni2, m_videoOmni2);
}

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

} // namespace ai
