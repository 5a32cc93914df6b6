// The shipwreck puzzle of world 2, zone 1: the crate and its balls (node
// 040), the elevator (node 050), the winch room (node 070), the
// counterweight box (node 080) and the lower deck (node 100).
#include <ozm_ai_w2/w2_z01_shipwreck.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cstddef>

namespace ai {

namespace {

using namespace w2;
using namespace shipwreck;

constexpr const char* kCratePositionVariable = "global.state.shipwreck_puzzle.boxposition_state";
constexpr const char* kCrateBallsVariable = "global.state.shipwreck_puzzle.elevator_ballsbox_state";
constexpr const char* kBoxBallsVariable = "global.state.shipwreck_puzzle.ballsbox_state";
// The look-at that follows a crate slide, after which the node is back in
// screen mode.
constexpr const char* kCrateLookAt = "CrateMove";

bool Is(ResPtr& handle, tavik::Resource* resource) { return resource && handle.GetPtr() == resource; }

// The index of the handle that names the resource, or N.
template <std::size_t N>
std::size_t IndexOf(ResPtr (&handles)[N], tavik::Resource* resource)
{
    for (std::size_t i = 0; i < N; ++i)
        if (Is(handles[i], resource))
            return i;
    return N;
}

// A key frame's frame number, as its variable holds it.
uint32_t KeyFrame(const ResPtr& keyFrame)
{
    uint32_t frame = 0;
    VariableGetValue(keyFrame, frame);
    return frame;
}

// A ball count brought back from a save: outside what a box holds it
// counts as empty, with a warning.
int32_t ReadBallCount(ResPtr& variable)
{
    int32_t count = 0;
    ReadSavedValue(variable, count, 0, kMaxBalls, 0);
    return count;
}

int32_t ReadNumber(ResPtr& variable)
{
    int32_t value = 0;
    VariableGetValue(variable, value);
    return value;
}

void ResetRail(const ResPtr& rail) { CursorRailSetControlPointPosition(rail, 0.0f); }

// The video plays on from where it stands to its last frame.
void PlayToEnd(const ResPtr& video) { VideoPlay(video, VideoGetCurrentFrame(video), VideoGetLastFrame(video)); }

// The state shows its frame 1 without stopping the panel's other videos.
void ShowFirstFrame(ResPtr& panel, ResPtr& state) { PanelSetStateWithKeyFrame(panel, state, 1); }

void LookAtCrate(float yaw, float pitch, float speed) { OrientationLookAt(kCrateLookAt, yaw, pitch, speed, nullptr); }

void OnCrateLookAtEnd(const oxa::BasicString& name)
{
    if (!(name == kCrateLookAt))
        return;
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(AiUserControls::GAME_MODE_SCREEN);
}

} // namespace

// --- Node 040: the crate and its balls ------------------------------------------------

Ai* w2_z01_n040::Create() { return CreateLogic<w2_z01_n040>(); }

void w2_z01_n040::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_tobox_hs", m_tobox_hs, "w2_z01_n040.h_n040_ball1_in");
    InitReadArray(init, "m_tobox_rail", m_tobox_rail, "w2_z01_n040.r_n040_ball1_in");
    init.ReadMember("m_frombox_hs", m_frombox_hs, ResPtr("w2_z01_n040.h_n040_ball_out"));
    init.ReadMember("m_frombox_rail", m_frombox_rail, ResPtr("w2_z01_n040.r_n040_ball_out"));
    InitReadArray(init, "m_crate_hs", m_crate_hs, "w2_z01_n040.h_n040_crate");
    InitReadArray(init, "m_crate_rail", m_crate_rail, "w2_z01_n040.r_n040_crate");
    init.ReadMember("m_boulet040_panel", m_boulet040_panel, ResPtr("w2_z01_n040.p_crate_balls"));
    InitReadArray(init, "m_boulet040_panel_state_static", m_boulet040_panel_state_static,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_1ball_s");
    InitReadArray(init, "m_boulet040_panel_state_in", m_boulet040_panel_state_in,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollin_i");
    InitReadArray(init, "m_boulet040_panel_state_out", m_boulet040_panel_state_out,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollout_i");
    InitReadArray(init, "m_boulet040_panel_state_in_maxkf", m_boulet040_panel_state_in_maxkf,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollin_i.keyframe.go");
    InitReadArray(init, "m_boulet040_panel_state_out_maxkf", m_boulet040_panel_state_out_maxkf,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollout_i.keyframe.go");
    init.ReadMember("m_box040_panel", m_box040_panel, ResPtr("w2_z01_n040.p_crate"));
    InitReadArray(init, "m_box040_panel_state", m_box040_panel_state, "w2_z01_n040.p_crate.states.p_crate_slide_0ball_i");
    const char* const crateKeyFrame = "w2_z01_n040.p_crate.states.p_crate_slide_0ball_i.keyframe.go";
    InitReadArray(init, "m_box040_panel_state_halfIn_maxkf", m_box040_panel_state_halfIn_maxkf, crateKeyFrame);
    InitReadArray(init, "m_box040_panel_state_out_maxkf", m_box040_panel_state_out_maxkf, crateKeyFrame);
    InitReadArray(init, "m_box040_panel_state_halfOut_maxkf", m_box040_panel_state_halfOut_maxkf, crateKeyFrame);
    init.ReadMember("m_crateState_variable", m_crateState_variable, ResPtr(kCratePositionVariable));
    init.ReadMember("m_ballsState_variable", m_ballsState_variable, ResPtr(kCrateBallsVariable));
}

void w2_z01_n040::ReadState()
{
    m_ballsInCrate = ReadBallCount(m_ballsState_variable);
    m_cratePosition = ReadNumber(m_crateState_variable);
}

void w2_z01_n040::WriteState()
{
    VariableSetValue(m_ballsState_variable, m_ballsInCrate);
    VariableSetValue(m_crateState_variable, m_cratePosition);
}

void w2_z01_n040::OnActivate()
{
    for (std::size_t i = 0; i < 4; ++i) {
        ConnectCursorClick(*this, m_tobox_hs[i], &w2_z01_n040::OnToBoxClick, kContextualHandle);
        GeometryEnable(m_tobox_hs[i], false);
        ConnectDisabled(*this, VideoGetSignalLastFrame(m_boulet040_panel_state_in[i]), this,
                        &w2_z01_n040::OnBallVideoLastFrame);
        ConnectDisabled(*this, VideoGetSignalLastFrame(m_boulet040_panel_state_out[i]), this,
                        &w2_z01_n040::OnBallVideoLastFrame);
        Connect(CursorGetSignalRailControlPointChanged(m_tobox_rail[i]), this, &w2_z01_n040::OnBallRailChanged);
        Connect(CursorGetSignalRailReleased(m_tobox_rail[i]), this, &w2_z01_n040::OnBallRailReleased);
        Connect(CursorGetSignalRailControlPointAtVertex(m_tobox_rail[i]), this, &w2_z01_n040::OnBallRailAtVertex);
        m_ballInEndFrame[i] = KeyFrame(m_boulet040_panel_state_in_maxkf[i]);
        m_ballOutEndFrame[i] = KeyFrame(m_boulet040_panel_state_out_maxkf[i]);
        PanelSetState(m_boulet040_panel, m_boulet040_panel_state_in[i]);
        PanelSetState(m_boulet040_panel, m_boulet040_panel_state_out[i]);
    }
    ConnectCursorClick(*this, m_frombox_hs, &w2_z01_n040::OnFromBoxClick, kContextualHandle);
    GeometryEnable(m_frombox_hs, false);
    for (ResPtr& crate : m_crate_hs)
        ConnectCursorClick(*this, crate, &w2_z01_n040::OnCrateClick, kContextualHandle);

    Connect(CursorGetSignalRailControlPointChanged(m_frombox_rail), this, &w2_z01_n040::OnBallRailChanged);
    Connect(CursorGetSignalRailReleased(m_frombox_rail), this, &w2_z01_n040::OnBallRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_frombox_rail), this, &w2_z01_n040::OnBallRailAtVertex);
    Connect(CursorGetSignalGrabRail(), this, &w2_z01_n040::OnRailGrab);
    for (ResPtr& rail : m_crate_rail) {
        Connect(CursorGetSignalRailControlPointChanged(rail), this, &w2_z01_n040::OnCrateRailChanged);
        Connect(CursorGetSignalRailReleased(rail), this, &w2_z01_n040::OnCrateRailReleased);
        Connect(CursorGetSignalRailControlPointAtVertex(rail), this, &w2_z01_n040::OnCrateRailAtVertex);
    }
    Connect(OrientationGetSignalEndOfLookAt(), this, &w2_z01_n040::OnLookAtEnd);

    for (std::size_t j = 0; j < 5; ++j) {
        ConnectDisabled(*this, VideoGetSignalLastFrame(m_box040_panel_state[j]), this,
                        &w2_z01_n040::OnCrateVideoLastFrame);
        m_crateHalfInFrame[j] = KeyFrame(m_box040_panel_state_halfIn_maxkf[j]);
        m_crateHalfOutFrame[j] = KeyFrame(m_box040_panel_state_halfOut_maxkf[j]);
        m_crateOutFrame[j] = KeyFrame(m_box040_panel_state_out_maxkf[j]);
        PanelSetState(m_box040_panel, m_box040_panel_state[j]);
    }

    ReadState();
    const int32_t balls = m_ballsInCrate;
    PanelSetState(m_box040_panel, m_box040_panel_state[balls]);
    if (m_cratePosition == kCrateAtBalls) {
        GeometryEnable(m_crate_hs[0], false);
        ResetRail(m_crate_rail[1]);
        if (balls < kMaxBalls) {
            PanelSetState(m_boulet040_panel, m_boulet040_panel_state_in[balls]);
            GeometryEnable(m_tobox_hs[balls], true);
            if (balls > 0)
                GeometryEnable(m_frombox_hs, true);
        } else {
            ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_in[kMaxBalls - 1]);
            GeometryEnable(m_frombox_hs, true);
            ResetRail(m_frombox_rail);
        }
    } else if (m_cratePosition == kCrateAway) {
        GeometryEnable(m_crate_hs[1], false);
        ResetRail(m_crate_rail[0]);
        ShowStaticBalls();
    } else {
        GeometrySetVisibility(m_box040_panel, false);
        GeometryEnable(m_crate_hs[0], false);
        GeometryEnable(m_crate_hs[1], false);
        ShowStaticBalls();
    }
    m_ballRailDone = false;
    m_crateRailDone = false;
}

void w2_z01_n040::ShowStaticBalls()
{
    if (m_ballsInCrate < kMaxBalls)
        PanelSetState(m_boulet040_panel, m_boulet040_panel_state_static[m_ballsInCrate]);
    else
        GeometrySetVisibility(m_boulet040_panel, false);
}

void w2_z01_n040::OfferBalls()
{
    const int32_t balls = m_ballsInCrate;
    if (balls < kMaxBalls) {
        GeometryEnable(m_tobox_hs[balls], true);
        ResetRail(m_tobox_rail[balls]);
    }
    if (balls > 0) {
        GeometryEnable(m_frombox_hs, true);
        ResetRail(m_frombox_rail);
    }
}

void w2_z01_n040::OnToBoxClick(tavik::Resource* resource, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const int32_t balls = m_ballsInCrate;
    const std::size_t rail = IndexOf(m_tobox_hs, resource);
    // A full crate has no ball to roll in (nor a video for one).
    if (balls >= kMaxBalls)
        return;
    ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_in[balls]);
    if (rail == std::size(m_tobox_hs))
        return;
    GeometryEnable(m_frombox_hs, false);
    GeometryEnable(m_tobox_hs[balls], false);
    GeometryEnable(m_crate_hs[1], false);
    CursorRailGrab(m_tobox_rail[rail], true);
}

void w2_z01_n040::OnFromBoxClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const int32_t balls = m_ballsInCrate;
    // An empty crate has no ball to roll out.
    if (balls <= 0)
        return;
    PanelSetState(m_box040_panel, m_box040_panel_state[0]);
    VideoGoto(m_box040_panel_state[0], 1);
    ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_out[balls - 1]);
    GeometryEnable(m_frombox_hs, false);
    if (balls < kMaxBalls)
        GeometryEnable(m_tobox_hs[balls], false);
    GeometryEnable(m_crate_hs[1], false);
    CursorRailGrab(m_frombox_rail, true);
}

void w2_z01_n040::OnCrateClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const int32_t balls = m_ballsInCrate;
    if (balls < kMaxBalls) {
        PanelSetState(m_boulet040_panel, m_boulet040_panel_state_static[balls]);
        PanelSetState(m_box040_panel, m_box040_panel_state[balls]);
        GeometryEnable(m_tobox_hs[balls], false);
    } else {
        GeometrySetVisibility(m_boulet040_panel, false);
    }
    GeometryEnable(m_frombox_hs, false);
    ResPtr* rail = nullptr;
    if (m_cratePosition == kCrateAtBalls)
        rail = &m_crate_rail[1];
    else if (m_cratePosition == kCrateAway)
        rail = &m_crate_rail[0];
    if (!rail)
        return;
    ResetRail(*rail);
    CursorRailGrab(*rail, true);
}

void w2_z01_n040::OnBallRailChanged(tavik::Resource* rail, float position)
{
    const int32_t balls = m_ballsInCrate;
    if (IndexOf(m_tobox_rail, rail) < std::size(m_tobox_rail)) {
        if (balls < kMaxBalls)
            VideoGoto(m_boulet040_panel_state_in[balls], RailPositionToFrame(1, m_ballInEndFrame[balls], position));
    } else if (balls > 0) {
        VideoGoto(m_boulet040_panel_state_out[balls - 1],
                  RailPositionToFrame(1, m_ballOutEndFrame[balls - 1], position));
    }
}

void w2_z01_n040::OnBallRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    ResPtr handle(rail);
    if (!RailLeverAtLastVertex(handle, vertex))
        return;
    const int32_t balls = m_ballsInCrate;
    // The rail tells which way the ball rolls; a count the rail cannot
    // change (a full crate's roll-in, an empty one's roll-out) is left.
    const bool goingIn = IndexOf(m_tobox_rail, rail) < std::size(m_tobox_rail);
    if (goingIn) {
        if (balls >= kMaxBalls)
            return;
        ResPtr& video = m_boulet040_panel_state_in[balls];
        PlayToEnd(video);
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n040::OnBallVideoLastFrame);
        GeometryEnable(m_tobox_hs[balls], false);
    } else {
        if (balls <= 0)
            return;
        ResPtr& video = m_boulet040_panel_state_out[balls - 1];
        PlayToEnd(video);
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n040::OnBallVideoLastFrame);
        if (balls < kMaxBalls)
            GeometryEnable(m_tobox_hs[balls], false);
    }
    GeometryEnable(m_frombox_hs, false);
    m_ballsInCrate = goingIn ? balls + 1 : balls - 1;
    m_ballRailDone = true;
    CursorRailRelease(handle);
}

void w2_z01_n040::OnBallRailReleased(tavik::Resource* rail, float)
{
    if (m_ballRailDone) {
        m_ballRailDone = false;
        return;
    }
    const int32_t balls = m_ballsInCrate;
    ResPtr* video = nullptr;
    if (IndexOf(m_tobox_rail, rail) < std::size(m_tobox_rail)) {
        if (balls >= kMaxBalls)
            return;
        video = &m_boulet040_panel_state_in[balls];
        GeometryEnable(m_tobox_hs[balls], false);
    } else {
        if (balls <= 0)
            return;
        video = &m_boulet040_panel_state_out[balls - 1];
        GeometryEnable(m_frombox_hs, false);
    }
    EnableConnection(VideoGetSignalLastFrame(*video), this, &w2_z01_n040::OnBallVideoLastFrame);
    VideoPlayReverse(*video, VideoGetCurrentFrame(*video), 1);
}

void w2_z01_n040::OnBallVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n040::OnBallVideoLastFrame);
    ShowFirstFrame(m_box040_panel, m_box040_panel_state[m_ballsInCrate]);
    ResetRail(m_crate_rail[1]);
    GeometryEnable(m_crate_hs[1], true);
    OfferBalls();
    ArmRegrabAfterBalls();
}

void w2_z01_n040::ArmRegrabAfterBalls()
{
    const int32_t balls = m_ballsInCrate;
    m_regrab[0].Arm<&w2_z01_n040::OnCrateClick>(*this, m_crate_hs[1]);
    if (balls > 0)
        m_regrab[1].Arm<&w2_z01_n040::OnFromBoxClick>(*this, m_frombox_hs);
    if (balls < kMaxBalls)
        m_regrab[2].Arm<&w2_z01_n040::OnToBoxClick>(*this, m_tobox_hs[balls]);
}

void w2_z01_n040::ArmRegrabAfterCrate()
{
    m_regrab[0].Arm<&w2_z01_n040::OnCrateClick>(*this, m_crate_hs[1]);
    m_regrab[1].Arm<&w2_z01_n040::OnCrateClick>(*this, m_crate_hs[0]);
}

void w2_z01_n040::OnCrateRailChanged(tavik::Resource* rail, float position)
{
    const int32_t balls = m_ballsInCrate;
    if (Is(m_crate_rail[0], rail) && m_cratePosition == kCrateAway)
        VideoGoto(m_box040_panel_state[balls],
                  RailPositionToFrame(m_crateOutFrame[balls], m_crateHalfInFrame[balls], position));
    else if (Is(m_crate_rail[1], rail) && m_cratePosition == kCrateAtBalls)
        VideoGoto(m_box040_panel_state[balls], RailPositionToFrame(1, m_crateHalfOutFrame[balls], position));
}

void w2_z01_n040::OnCrateRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    ResPtr handle(rail);
    if (!RailLeverAtLastVertex(handle, vertex))
        return;
    const int32_t balls = m_ballsInCrate;
    ResPtr& video = m_box040_panel_state[balls];
    if (m_cratePosition == kCrateAway) {
        m_cratePosition = kCrateAtBalls;
        m_crateRailDone = true;
        GeometryEnable(m_crate_hs[0], false);
        VideoPlay(video, m_box040_panel_state_halfIn_maxkf[balls], VideoGetLastFrame(video));
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n040::OnCrateVideoLastFrame);
        CursorRailRelease(handle);
        LookAtCrate(319.1f, -60.5f, 0.5f);
    } else if (m_cratePosition == kCrateAtBalls) {
        m_cratePosition = kCrateAway;
        for (ResPtr& ball : m_tobox_hs)
            GeometryEnable(ball, false);
        GeometryEnable(m_crate_hs[1], false);
        m_crateRailDone = true;
        VideoPlay(video, m_box040_panel_state_halfOut_maxkf[balls], m_box040_panel_state_out_maxkf[balls]);
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n040::OnCrateVideoLastFrame);
        CursorRailRelease(handle);
        LookAtCrate(16.1f, -52.2f, 0.5f);
    }
}

void w2_z01_n040::OnCrateRailReleased(tavik::Resource*, float)
{
    if (m_crateRailDone) {
        m_crateRailDone = false;
        return;
    }
    ResPtr& video = m_box040_panel_state[m_ballsInCrate];
    if (m_cratePosition == kCrateAway) {
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n040::OnCrateVideoLastFrame);
        GeometryEnable(m_crate_hs[0], false);
        VideoPlayReverse(video, VideoGetCurrentFrame(video), m_crateOutFrame[m_ballsInCrate]);
    } else if (m_cratePosition == kCrateAtBalls) {
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n040::OnCrateVideoLastFrame);
        GeometryEnable(m_crate_hs[1], false);
        VideoPlayReverse(video, VideoGetCurrentFrame(video), 1);
        LookAtCrate(319.1f, -60.5f, 1.0f);
    }
}

void w2_z01_n040::OnCrateVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n040::OnCrateVideoLastFrame);
    const int32_t balls = m_ballsInCrate;
    if (m_cratePosition == kCrateAway) {
        ResetRail(m_crate_rail[0]);
        if (balls < kMaxBalls)
            GeometryEnable(m_tobox_hs[balls], false);
        GeometryEnable(m_frombox_hs, false);
        GeometryEnable(m_crate_hs[0], true);
    } else if (m_cratePosition == kCrateAtBalls) {
        ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_in[balls < kMaxBalls ? balls : kMaxBalls - 1]);
        OfferBalls();
        GeometryEnable(m_crate_hs[1], true);
        ResetRail(m_crate_rail[1]);
    }
    ArmRegrabAfterCrate();
}

void w2_z01_n040::OnRailGrab(tavik::Resource*) { ChangeCursorState(kCursorHoldsRail); }

void w2_z01_n040::OnLookAtEnd(const oxa::BasicString& name) { OnCrateLookAtEnd(name); }

// --- Node 050: the elevator -----------------------------------------------------------

Ai* w2_z01_n050::Create() { return CreateLogic<w2_z01_n050>(); }

void w2_z01_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_hs_w2_z01_n030", m_hs_w2_z01_n030, ResPtr("w2_z01_n050.h_to_w2_z01_n030"));
    init.ReadMember("m_box_panel", m_box_panel, ResPtr("w2_z01_n050.p_crate"));
    InitReadArray(init, "m_box_panel_state", m_box_panel_state, "w2_z01_n050.p_crate.states.p_crate_elevator_s");
    init.ReadMember("m_layer", m_layer, ResPtr("w2_z01_n050.layer_default"));
    init.ReadMember("m_layerPontHaut", m_layerPontHaut, oxa::BasicString("state_bridge_up"));
    init.ReadMember("m_layerPontBas", m_layerPontBas, oxa::BasicString("state_default"));
    init.ReadMember("m_crateState_variable", m_crateState_variable, ResPtr(kCratePositionVariable));
    init.ReadMember("m_elevatorState_variable", m_elevatorState_variable, ResPtr(kCrateBallsVariable));
}

void w2_z01_n050::OnActivate()
{
    m_cratePosition = ReadNumber(m_crateState_variable);
    m_elevatorState = ReadNumber(m_elevatorState_variable);
    if (m_elevatorState == kElevatorDown) {
        LayerSetState(m_layer, m_layerPontHaut);
        return;
    }
    HotspotEnable(m_hs_w2_z01_n030, false);
    LayerSetState(m_layer, m_layerPontBas);
    if (m_cratePosition == kCrateAway)
        PanelSetState(m_box_panel, m_box_panel_state[0]);
    else if (m_cratePosition == kCrateOnDeck)
        PanelSetState(m_box_panel, m_box_panel_state[1]);
}

} // namespace ai
