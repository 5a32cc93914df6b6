// Zone 1's irrigation chariot (device 3).
#include <ozm_ai_w4/w4_z01_n070.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Rail directions: only towards the left, only towards the right, both.
constexpr uint32_t kRailTowardsLeft = 0;
constexpr uint32_t kRailTowardsRight = 1;
constexpr uint32_t kRailBothWays = 2;
constexpr int32_t kZ01N070EverySegment = -1;

constexpr uint32_t kFlowFps = 90;
// Given to the flow's loop video when its final cycle is over. StartFlow puts the 90 back, so the
// slow rate never carries over into the next run.
constexpr uint32_t kFlowEndingFps = 15;
constexpr uint32_t kChariotFps = 12;
constexpr float kRailSensitivity = 0.0075f;
// The low-quality decoding of the node's looping videos.
constexpr uint32_t kLowQualityLevel = 2;
constexpr uint32_t kLowQualityOptimisation = 3;

// The transmission turns with the chariot: this yaw at frame 0, less a
// twentieth of a degree a frame.
constexpr float kTransmissionYaw = 159.5f;
// At frame 90, for example, the yaw is 159.5 - 90 * 0.05 = 155.0 degrees.
constexpr float kTransmissionYawPerFrame = 0.05f;
// Indexed by the device state, 0 to 2. Any other state must be filtered out before the lookup, as
// ShowInitialState does.
constexpr float kTransmissionYawAt[] = {151.5f, 155.0f, 159.5f};

} // namespace

Ai* w4_z01_n070::Create() { return CreateLogic<w4_z01_n070>(); }

// The video arrays are indexed by kStarting, kLoop and kStopping, so the order of their entries in
// the init data decides which animation plays in which phase.
void w4_z01_n070::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_Chariot_panel", m_Chariot_panel, ResPtr(""));
    init.ReadMember("m_engInterDroit_panel", m_engInterDroit_panel, ResPtr(""));
    init.ReadMember("m_engInterGauche_panel", m_engInterGauche_panel, ResPtr(""));
    init.ReadMember("m_fluxDroit_panel", m_fluxDroit_panel, ResPtr(""));
    init.ReadMember("m_fluxGauche_panel", m_fluxGauche_panel, ResPtr(""));
    init.ReadMember("m_roueAube_panel", m_roueAube_panel, ResPtr(""));
    init.ReadMember("m_transmission_panel", m_transmission_panel, ResPtr(""));
    init.ReadMember("m_Chariot_panel_video", m_Chariot_panel_video, ResPtr(""));
    InitReadArray(init, "m_engInterDroit_panel_video", m_engInterDroit_panel_video, "");
    InitReadArray(init, "m_engInterGauche_panel_video", m_engInterGauche_panel_video, "");
    InitReadArray(init, "m_fluxDroit_panel_video", m_fluxDroit_panel_video, "");
    InitReadArray(init, "m_fluxGauche_panel_video", m_fluxGauche_panel_video, "");
    init.ReadMember("m_roueAube_panel_video", m_roueAube_panel_video, ResPtr(""));
    init.ReadMember("m_transmission_panel_video_loop", m_transmission_panel_video_loop, ResPtr(""));
    init.ReadMember("m_h_Chariot", m_h_Chariot, ResPtr(""));
    init.ReadMember("m_r_Chariot", m_r_Chariot, ResPtr(""));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr("w4_z01_n070.layer_default"));
    // Layer states are plain strings and not resources: LayerSetState takes the layer and the
    // state's name separately. Position 0 uses the r3off state, position 1 the one with everything
    // on, position 2 the r1off state.
    init.ReadMember("m_layer_r1off_r2on_r3on", m_layer_r1off_r2on_r3on, oxa::BasicString("state_r1off_r2on_r3on"));
    init.ReadMember("m_layer_r1on_r2on_r3off", m_layer_r1on_r2on_r3off, oxa::BasicString("state_r1on_r2on_r3off"));
    init.ReadMember("m_layer_r1on_r2on_r3on", m_layer_r1on_r2on_r3on, oxa::BasicString("state_r1on_r2on_r3on"));
    // The cursor shown once the chariot is grabbed; the member after it is the one shown while the
    // cursor is over the hotspot.
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_rightWater_sound", m_rightWater_sound, ResPtr("shared.sound.SFX_MA_Side_Water_Right"));
    init.ReadMember("m_leftWater_sound", m_leftWater_sound, ResPtr("shared.sound.SFX_MA_Side_Water_Left"));
    init.ReadMember("m_leftMech_sound", m_leftMech_sound, ResPtr("shared.sound.w4_z01_n070_eng_interm_gauch_tourne"));
    init.ReadMember("m_rightMech_sound", m_rightMech_sound, ResPtr("shared.sound.w4_z01_n070_eng_interm_droit_tourne"));
    w4_irrigation::OnLoadInitStruct(init);
}

// Builds a bundle of pointers to this node's members, so that one set of functions can stop and
// start either side. It is made anew on each call and owns nothing; it must not outlive the node.
w4_z01_n070::Side w4_z01_n070::Right()
{
    // The direction paired with a side is the one the rail is limited to while that side stops.
    // The right side stops when the chariot reaches the left stop, so the rail then runs only
    // towards the right.
    return {{&m_engInterDroit_panel, m_engInterDroit_panel_video, &w4_z01_n070::OnRightGearLoopEnded},
            {&m_fluxDroit_panel, m_fluxDroit_panel_video, &w4_z01_n070::OnRightFlowLoopEnded},
            kRailTowardsRight,
            &m_rightMech_sound,
            &m_rightWater_sound};
}

w4_z01_n070::Side w4_z01_n070::Left()
{
    return {{&m_engInterGauche_panel, m_engInterGauche_panel_video, &w4_z01_n070::OnLeftGearLoopEnded},
            {&m_fluxGauche_panel, m_fluxGauche_panel_video, &w4_z01_n070::OnLeftFlowLoopEnded},
            kRailTowardsLeft,
            &m_leftMech_sound,
            &m_leftWater_sound};
}

// Wires the phases together: a starting video hands over to its loop, a loop hands over to the
// stopping video when a side is being shut down, and the flow's stopping video reopens the rail.
// The connections are made before ShowInitialState, which already starts videos and may stop a
// side.
void w4_z01_n070::OnActivate()
{
    ConnectHotspot(*this, m_h_Chariot, &w4_z01_n070::OnClickChariot, m_railContextualState);
    Connect(CursorGetSignalRailControlPointChanged(m_r_Chariot), this, &w4_z01_n070::OnRailMoved);
    Connect(VideoGetSignalFrameChange(m_Chariot_panel_video), this, &w4_z01_n070::OnChariotFrameChanged);
    Connect(CursorGetSignalRailReleased(m_r_Chariot), this, &w4_z01_n070::OnRailReleased);
    Connect(VideoGetSignalLastFrame(m_fluxGauche_panel_video[kStarting]), this, &w4_z01_n070::StartLeftFlow);
    Connect(VideoGetSignalLastFrame(m_fluxDroit_panel_video[kStarting]), this, &w4_z01_n070::StartRightFlow);
    Connect(VideoGetSignalLastFrame(m_engInterGauche_panel_video[kStarting]), this, &w4_z01_n070::StartLeftGear);
    Connect(VideoGetSignalLastFrame(m_engInterDroit_panel_video[kStarting]), this, &w4_z01_n070::StartRightGear);
    // The loop ends are heard only while a side stops.
    for (const Part& part : {Left().flow, Right().flow, Left().gear, Right().gear}) {
        // Connected but disabled, because a looping video would otherwise call for the stopping
        // animation during normal running. StopSide enables the connection and EndLoop disables it
        // again.
        ConnectDisabled(*this, VideoGetSignalLastFrame(part.videos[kLoop]), this, part.loopEnded);
    }
    // Only the flows' stopping videos are listened to. The gears' stopping animations have no part
    // in deciding when the rail reopens.
    Connect(VideoGetSignalLastFrame(m_fluxGauche_panel_video[kStopping]), this, &w4_z01_n070::OnFlowStopped);
    Connect(VideoGetSignalLastFrame(m_fluxDroit_panel_video[kStopping]), this, &w4_z01_n070::OnFlowStopped);

    // The starting and stopping videos are left out on purpose: they must play once and end, since
    // their last frame moves the side to its next phase.
    ResPtr* const loops[] = {&m_engInterDroit_panel_video[kLoop], &m_engInterGauche_panel_video[kLoop],
                             &m_fluxDroit_panel_video[kLoop],     &m_fluxGauche_panel_video[kLoop],
                             &m_roueAube_panel_video,             &m_transmission_panel_video_loop};
    const bool lowQuality = EngineGetQualityLevel() == kLowQualityLevel;
    for (ResPtr* loop : loops) {
        VideoSetLooping(*loop, true);
        if (lowQuality)
            VideoSetOptimizationType(*loop, kLowQualityOptimisation);
    }

    w4_irrigation::OnActivate();
    ShowInitialState();
    // This has to come after ShowInitialState. With state 0 or 2 that call goes through StopSide,
    // which narrows the rail to one direction, and the player would begin with a restricted
    // chariot.
    CursorRailSetDirection(m_r_Chariot, kZ01N070EverySegment, kRailBothWays);
}

// Puts the node into the stored device state without the visible start that a drag causes, then
// places the chariot's video, the rail point and the transmission to match.
void w4_z01_n070::ShowInitialState()
{
    PanelSetState(m_engInterDroit_panel, m_engInterDroit_panel_video[kLoop]);
    PanelSetState(m_engInterGauche_panel, m_engInterGauche_panel_video[kLoop]);
    PanelSetState(m_transmission_panel, m_transmission_panel_video_loop);
    PanelSetState(m_roueAube_panel, m_roueAube_panel_video);
    PanelSetState(m_fluxGauche_panel, m_fluxGauche_panel_video[kLoop]);
    PanelSetState(m_fluxDroit_panel, m_fluxDroit_panel_video[kLoop]);
    VideoPlay(m_transmission_panel_video_loop);
    VideoPlay(m_roueAube_panel_video);

    const uint32_t state = GetDevice3State();
    m_position = state;
    // The previous position is made equal to the current one, so SetPosition does not take the
    // middle for an arrival from a dry side. With state 1, both sides go straight to their loops
    // without a starting animation.
    m_prevPosition = state;
    // Passing false matters here: with true, equal positions would count as staying and neither
    // side would be started or stopped.
    SetPosition(state, false);

    const uint32_t last = VideoGetLastFrame(m_Chariot_panel_video);
    // Uses the same frame range as the drag, 1 to last - 1, and never falls below 1. With a last
    // frame of 41, state 0 shows frame 1, state 1 frame 20 and state 2 frame 40.
    const uint32_t beforeLast = last > 1 ? last - 1 : 1;
    switch (state) {
    case 0:
        PanelSetStateWithKeyFrame(m_Chariot_panel, m_Chariot_panel_video, 1u);
        CursorRailSetControlPointPosition(m_r_Chariot, 0.0f);
        // StopSide lets the right side's loop run out and plays its stopping video even at
        // activation. Hiding the flow keeps the player from seeing water on a side that was
        // already dry; SetPosition shows the panel again when the flow returns.
        GeometrySetVisibility(m_fluxDroit_panel, false);
        break;
    case 1:
        PanelSetStateWithKeyFrame(m_Chariot_panel, m_Chariot_panel_video, beforeLast / 2 > 0 ? beforeLast / 2 : 1);
        CursorRailSetControlPointPosition(m_r_Chariot, 0.5f);
        break;
    case 2:
        PanelSetStateWithKeyFrame(m_Chariot_panel, m_Chariot_panel_video, beforeLast);
        CursorRailSetControlPointPosition(m_r_Chariot, 1.0f);
        // The mirror of state 0: the left flow runs out unseen until a move to the middle or the
        // left makes it visible.
        GeometrySetVisibility(m_fluxGauche_panel, false);
        break;
    default:
        break;
    }
    // Guards the table lookup. A state above 2 matches no case here or in SetPosition, so the
    // transmission keeps its yaw too.
    if (state < 3)
        SetTransmissionYaw(kTransmissionYawAt[state]);
    VideoSetFPS(m_Chariot_panel_video, kChariotFps);
    CursorRailSetSensitivity(m_r_Chariot, kZ01N070EverySegment, kRailSensitivity);
}

// True marks the position as coming from the snap, so a chariot settling on the stop it already
// has is only aligned.
void w4_z01_n070::SetChariotState(uint8_t state) { SetPosition(state, true); }

// The single place where the device state is stored and the two sides are switched. Position 0
// runs the left side, 2 the right side and 1 both.
void w4_z01_n070::SetPosition(uint32_t position, bool fromSnap)
{
    m_position = position;
    SetDevice3State(position);
    // A drag has usually switched the sides before the release. If it ended at 0.3 with position 1
    // already set, a snap to 1 only moves the rail point to 0.5 and leaves the running videos and
    // sounds alone.
    const bool stays = fromSnap && m_prevPosition == position;
    switch (position) {
    case 0:
        if (stays) {
            CursorRailSetControlPointPosition(m_r_Chariot, 0.0f);
            break;
        }
        // Coming from the middle, the left side is already running and is simply started again;
        // coming from the right stop, it goes directly to its loop without the starting animation.
        StopSide(Right());
        StartGear(Left());
        StartFlow(Left());
        // The flow may have been hidden by an activation at the right stop.
        GeometrySetVisibility(m_fluxGauche_panel, true);
        LayerSetState(m_layer_default, m_layer_r1on_r2on_r3off);
        break;
    case 2:
        if (stays) {
            CursorRailSetControlPointPosition(m_r_Chariot, 1.0f);
            break;
        }
        StopSide(Left());
        StartGear(Right());
        StartFlow(Right());
        GeometrySetVisibility(m_fluxDroit_panel, true);
        LayerSetState(m_layer_default, m_layer_r1off_r2on_r3on);
        break;
    case 1:
        if (stays) {
            CursorRailSetControlPointPosition(m_r_Chariot, 0.5f);
        } else {
            // Both sides are put on their loops first. The one that was dry is then switched to
            // its starting video below: from position 0 that is the right side, from position 2
            // the left.
            LayerSetState(m_layer_default, m_layer_r1on_r2on_r3on);
            StartGear(Right());
            StartFlow(Right());
            GeometrySetVisibility(m_fluxDroit_panel, true);
            StartGear(Left());
            StartFlow(Left());
            GeometrySetVisibility(m_fluxGauche_panel, true);
        }
        // The side that was dry starts visibly.
        if (m_prevPosition == 0)
            StartStarting(Right());
        else if (m_prevPosition == 2)
            StartStarting(Left());
        break;
    default:
        break;
    }
    // Updated last, because the comparisons above need the position the chariot came from.
    m_prevPosition = m_position;
}

// Plays the starting videos once. Their last frames call the StartGear and StartFlow handlers
// connected in OnActivate, which return the panels to the loops.
void w4_z01_n070::StartStarting(const Side& side)
{
    PanelSetState(*side.gear.panel, side.gear.videos[kStarting]);
    PanelSetState(*side.flow.panel, side.flow.videos[kStarting]);
    GeometrySetVisibility(*side.flow.panel, true);
    VideoPlay(side.gear.videos[kStarting]);
    VideoPlay(side.flow.videos[kStarting]);
}

void w4_z01_n070::StopSide(const Side& side)
{
    // The running loops finish their cycle, then the stopping animations
    // play (the loop-ended handlers).
    for (const Part& part : {side.gear, side.flow}) {
        ResPtr& loop = part.videos[kLoop];
        // A side may be asked to stop while its loop is not running. The loop is then shown and
        // started, since its last frame is the signal that leads to the stopping animation;
        // without it the rail would stay limited to one direction.
        if (!VideoIsPlaying(loop)) {
            VideoStop(part.videos[kStarting]);
            PanelSetState(*part.panel, loop);
            VideoPlay(loop);
        }
        EnableConnection(VideoGetSignalLastFrame(loop), this, part.loopEnded);
        // With looping off, the current pass becomes the final one and its last frame reaches the
        // handler just enabled.
        VideoSetLooping(loop, false);
    }
    VideoSetFPS(side.flow.videos[kLoop], kFlowFps);
    // Holds until OnFlowStopped, so the chariot's travel stays limited while the water is still
    // running out.
    CursorRailSetDirection(m_r_Chariot, kZ01N070EverySegment, side.oneWay);
    // The sounds end at once and do not wait for the loops and stopping animations to finish.
    SoundStop(*side.mechSound);
    SoundStop(*side.waterSound);
}

// Starts both the mechanism's and the water's sound, which is why StartFlow plays none. Calling it
// for a side that is already running plays them again.
void w4_z01_n070::StartGear(const Side& side)
{
    ResPtr& loop = side.gear.videos[kLoop];
    VideoSetLooping(loop, true);
    PanelSetState(*side.gear.panel, loop);
    VideoPlay(loop);
    SoundPlay(*side.mechSound);
    SoundPlay(*side.waterSound);
}

void w4_z01_n070::StartFlow(const Side& side)
{
    ResPtr& loop = side.flow.videos[kLoop];
    // The rate is set on each start because EndLoop leaves this video at 15 frames a second.
    VideoSetFPS(loop, kFlowFps);
    VideoSetLooping(loop, true);
    PanelSetState(*side.flow.panel, loop);
    VideoPlay(loop);
}

void w4_z01_n070::StartLeftGear(tavik::Resource*) { StartGear(Left()); }
void w4_z01_n070::StartRightGear(tavik::Resource*) { StartGear(Right()); }
void w4_z01_n070::StartLeftFlow(tavik::Resource*) { StartFlow(Left()); }
void w4_z01_n070::StartRightFlow(tavik::Resource*) { StartFlow(Right()); }

// fps 0: the loop keeps its speed.
void w4_z01_n070::EndLoop(const Part& part, uint32_t fps)
{
    ResPtr& loop = part.videos[kLoop];
    // Disabled first, so that the loop's next run does not set off the stopping animation again.
    // Looping, which StopSide took away, is restored for the same reason.
    DisableConnection(VideoGetSignalLastFrame(loop), this, part.loopEnded);
    VideoSetLooping(loop, true);
    if (fps != 0)
        VideoSetFPS(loop, fps);
    PanelSetState(*part.panel, part.videos[kStopping]);
    VideoPlay(part.videos[kStopping]);
}

void w4_z01_n070::OnLeftGearLoopEnded(tavik::Resource*) { EndLoop(Left().gear, 0); }
void w4_z01_n070::OnRightGearLoopEnded(tavik::Resource*) { EndLoop(Right().gear, 0); }
void w4_z01_n070::OnLeftFlowLoopEnded(tavik::Resource*) { EndLoop(Left().flow, kFlowEndingFps); }
void w4_z01_n070::OnRightFlowLoopEnded(tavik::Resource*) { EndLoop(Right().flow, kFlowEndingFps); }

// Serves both flows, and lifts the one-way limit that StopSide set.
void w4_z01_n070::OnFlowStopped(tavik::Resource*)
{
    CursorRailSetDirection(m_r_Chariot, kZ01N070EverySegment, kRailBothWays);
}

// The click only starts the grab. The movement then arrives through OnRailMoved and the end of the
// drag through OnRailReleased.
void w4_z01_n070::OnClickChariot(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(m_railGrabState);
    CursorRailGrab(m_r_Chariot, true);
}

void w4_z01_n070::OnRailMoved(tavik::Resource*, float value)
{
    // The drag shows frames 1 to last - 1; the stop it has reached switches
    // at once (strictly past the bands' edges).
    const uint32_t last = VideoGetLastFrame(m_Chariot_panel_video);
    // Moving the video also turns the transmission, through the frame-change signal and
    // OnChariotFrameChanged.
    VideoGoto(m_Chariot_panel_video, RailPositionToFrame(1, last > 0 ? last - 1 : 0, value));
    // Comparing with m_position keeps a long drag inside one band from restarting the sides at
    // every movement. From position 1, a value of 0.2 switches to 0; at exactly 0.25 or 0.75 no
    // branch applies and the position stays. A fast drag can go from 2 straight to 0.
    if (value < 0.25f && m_position != 0)
        SetPosition(0, false);
    else if (value > 0.75f && m_position != 2)
        SetPosition(2, false);
    else if (value > 0.25f && value < 0.75f && m_position != 1)
        SetPosition(1, false);
}

void w4_z01_n070::OnRailReleased(tavik::Resource* rail, float value)
{
    ResPtr handle(rail);
    SnapChariotOnRelease(m_Chariot_panel_video, handle, value);
}

// Follows the video's frame and not the rail's value, so the transmission turns whenever the
// chariot's picture changes, whether or not the player is dragging. Frame 40 gives 159.5 - 2 =
// 157.5 degrees.
void w4_z01_n070::OnChariotFrameChanged(tavik::Resource*, uint32_t frame)
{
    SetTransmissionYaw(kTransmissionYaw - kTransmissionYawPerFrame * static_cast<float>(frame));
}

void w4_z01_n070::SetTransmissionYaw(float yaw)
{
    // Only the yaw changes; the panel's own pitch is read back and passed on unchanged.
    PanelSetOrientation(m_transmission_panel, PanelGetPitch(m_transmission_panel), yaw);
}

} // namespace ai
