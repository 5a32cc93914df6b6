/*
 * Drives an elevator with two levers, each a cursor rail paired with a panel video. Dragging a
 * lever scrubs its video; releasing it snaps it to the closest rail vertex and, if the position
 * changed, goes on to OnLeverMoved. Lever 0 picks one of three stops, and m_leverPosition[0] runs
 * ahead of m_elevatorPosition until OnJoyrideLastFrame makes them equal. Sounds, lights and glows
 * follow from video markers and interpolator signals during the ride. Two flags, m_atStop1 and
 * m_atStop2, carry the stop between visits through game variables.
 */
#include <ozm_ai_global/WelkmoorJoyride.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_base/Any.h>

#include <ozm_tavik/VideoMarker.h>

#include <cstring>

namespace ai {

namespace {

// Lever 0 has three positions, one for each stop; lever 1 has two, and moving it plays no ride
// sound.
constexpr uint8_t kLever0 = 0;
constexpr uint8_t kLever1 = 1;
// The hand's pose over a lever, and while one is held.
constexpr auto kOverLeverCursor = static_cast<AiUserControls::CursorState>(4);
constexpr auto kHoldingLeverCursor = static_cast<AiUserControls::CursorState>(6);
// The glow interpolator's resting animation.
constexpr uint32_t kGlowIdleAnimation = 3;

constexpr const char* kSoundForward = "sound forward";
constexpr const char* kSoundBackward = "sound backward";

bool IsSoundMarker(const tavik::VideoMarker* marker)
{
    // A null marker is no sound marker. OnLightsetMarker takes markers with other names as light
    // cues, so these two names decide which handler reacts.
    return marker && (std::strcmp(marker->m_Name, kSoundForward) == 0 || std::strcmp(marker->m_Name, kSoundBackward) == 0);
}

void Play(ResPtr& sound)
{
    // A sound that does not exist is skipped, so callers need no check of their own.
    if (sound.Exist())
        SoundPlay(sound);
}

// The stop whose node the player came from; -1 for any other node.
int32_t StopOfNode(const oxa::BasicString& node)
{
    // The indices are rail vertices of lever 0 and also ELEVATOR_POSITION values: OnActivate casts
    // one to the other, so their order must stay the same.
    if (node == "w1_z02_n130" || node == "w5_z02_n130")
        return 0;
    if (node == "w1_z01_n040" || node == "w5_z01_n040")
        return 1;
    if (node == "w1_z01_n190" || node == "w5_z01_n190")
        return 2;
    // Sends InitRails to the two stored flags instead. The name "none" that ResPause writes ends
    // up here.
    return -1;
}

void ReadSound(InitStruct& init, const char* key, ResPtr& sound, const char* fallback)
{
    init.ReadMember(key, sound, ResPtr(fallback));
}

} // namespace

WelkmoorJoyride::WelkmoorJoyride() = default;
WelkmoorJoyride::~WelkmoorJoyride() = default;

void WelkmoorJoyride::OnLoadInitStruct(InitStruct& init)
{
    InitStructReadArray(init, "m_lever_panel", m_lever_panel, "");
    InitStructReadArray(init, "m_lever_panel_state", m_lever_panel_state, "");
    init.ReadMember("m_lever_panel_state_kf", m_lever_panel_state_kf, ResPtr(""));
    InitStructReadArray(init, "m_rail", m_rail, "");
    InitStructReadArray(init, "m_railHotspot", m_railHotspot, "");
    init.ReadMember("m_railSensitivity", m_railSensitivity, 0.5f);
    init.ReadMember("m_elevator_at_n040Variable", m_elevator_at_n040Variable, ResPtr(""));
    init.ReadMember("m_elevator_at_n190Variable", m_elevator_at_n190Variable, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    InitStructReadArray(init, "m_glow", m_glow, "");
    init.ReadMember("m_glow_interpolator", m_glow_interpolator, ResPtr(""));
    init.ReadMember("m_exterior_lightset_interpolator", m_exterior_lightset_interpolator, ResPtr(""));
    init.ReadMember("m_exterior_lightset", m_exterior_lightset, ResPtr(""));
    ReadSound(init, "m_sndImpactStart", m_sndImpactStart, "shared.sound.SFX_WK_Elevator_Impact_Start");
    ReadSound(init, "m_sndImpactEnd", m_sndImpactEnd, "shared.sound.SFX_WK_Elevator_Impact_End");
    ReadSound(init, "m_sndElevator_Arrive", m_sndElevator_Arrive, "shared.sound.SFX_WK_Elevator_Light_Arrive");
    ReadSound(init, "m_sndElevator_n040_n130", m_sndElevator_n040_n130, "shared.sound.SFX_WK_Elevator_n040_n130");
    ReadSound(init, "m_sndElevator_n040_n190", m_sndElevator_n040_n190, "shared.sound.SFX_WK_Elevator_n040_n190");
    ReadSound(init, "m_sndElevator_n130_n040", m_sndElevator_n130_n040, "shared.sound.SFX_WK_Elevator_n130_n040");
    ReadSound(init, "m_sndElevator_n190_n040", m_sndElevator_n190_n040, "shared.sound.SFX_WK_Elevator_n190_n040");
    init.ReadMember("m_time_arrive", m_time_arrive, 2500u);
    init.ReadMember("m_shake_time", m_shake_time, 1.0f);
    init.ReadMember("m_shakeAmplitude", m_shakeAmplitude, 2.0f);
    init.ReadMember("m_shakeFrequency", m_shakeFrequency, 0.5f);
    init.ReadMember("m_shakeTheta", m_shakeTheta, 1.57f);
    init.ReadMember("m_shakeChaos", m_shakeChaos, 0.0f);
    init.ReadMember("m_perpetualShake_time", m_perpetualShake_time, 4.0f);
    init.ReadMember("m_perpetualShakeAmplitude", m_perpetualShakeAmplitude, 1.0f);
    init.ReadMember("m_perpetualShakeFrequency", m_perpetualShakeFrequency, 0.3f);
    init.ReadMember("m_perpetualShakeTheta", m_perpetualShakeTheta, 0.7855f);
    init.ReadMember("m_perpetualShakeChaos", m_perpetualShakeChaos, 0.5f);
}

void WelkmoorJoyride::OnActivate()
{
    // The order below matters: the variables are read first because InitRails places lever 0 from
    // them, and the elevator position, ride panels and glows then follow from lever 0.
    m_transition.Reset();
    if (m_elevator_at_n040Variable.Exist())
        VariableGetValue(m_elevator_at_n040Variable, m_atStop1);
    if (m_elevator_at_n190Variable.Exist())
        VariableGetValue(m_elevator_at_n190Variable, m_atStop2);
    // Without a last-node variable the name stays empty, which matches no stop, so the flags
    // decide the position.
    m_lastNode.clear();
    if (m_last_node_variable.Exist())
        VariableGetValue(m_last_node_variable, m_lastNode);

    // Unset names (the empty defaults) connect nothing and are not reported.
    for (uint8_t lever : {kLever0, kLever1}) {
        if (m_railHotspot[lever].Exist() && AiUserControls::HasInstance())
            AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_railHotspot[lever]), this,
                                                                 &WelkmoorJoyride::OnLeverClick, m_railHotspot[lever],
                                                                 kOverLeverCursor);
        if (m_rail[lever].Exist()) {
            Connect(CursorGetSignalRailControlPointChanged(m_rail[lever]), this, &WelkmoorJoyride::OnLeverRailMove);
            Connect(CursorGetSignalRailControlPointAtVertex(m_rail[lever]), this, &WelkmoorJoyride::OnLeverRailVertex);
            Connect(CursorGetSignalRailReleased(m_rail[lever]), this, &WelkmoorJoyride::OnLeverRailRelease);
        }
        // This signal ends the snap that ReturnRailToGoodPos starts; it is what enables the lever
        // hotspots again.
        if (m_lever_panel_state[lever].Exist())
            Connect(VideoGetSignalLastFrame(m_lever_panel_state[lever]), this, &WelkmoorJoyride::OnLeverVideoLastFrame);
    }
    if (m_glow_interpolator.Exist())
        Connect(InterpolatorGetSignalValueChanged(m_glow_interpolator), this,
                &WelkmoorJoyride::OnInterpolatorValueChanged);
    if (m_exterior_lightset_interpolator.Exist())
        Connect(InterpolatorGetSignalValueChanged(m_exterior_lightset_interpolator), this,
                &WelkmoorJoyride::OnLightInterpolatorValueChanged);

    InitRails();
    // At activation the elevator stands where lever 0 points. Later the two differ from the
    // release of the lever to the end of the ride.
    m_elevatorPosition = static_cast<ELEVATOR_POSITION>(m_leverPosition[kLever0]);
    SetRidePanels(0);
    InitGlows(m_elevatorPosition);
    // Drops a request left from an earlier visit, which would otherwise replace the idle animation
    // at the first value the interpolator sends.
    m_glowChangePending = false;
    if (m_glow_interpolator.Exist()) {
        InterpolatorVolmCurrentAnim(m_glow_interpolator, kGlowIdleAnimation);
        InterpolatorReset(m_glow_interpolator);
        InterpolatorLoop(m_glow_interpolator, true);
        InterpolatorPlay(m_glow_interpolator);
    }

    AddLightsetMarkers();
    AddSoundMarkers();

    // The tick is the delay from the start of the arrival shake to the arrival sound, not the
    // length of the shake, which m_shake_time gives.
    m_shakeTimer.SetTick(m_time_arrive);
    Connect(m_shakeTimer, this, &WelkmoorJoyride::OnTimerCameraShakeFinish);
}

void WelkmoorJoyride::ResPause()
{
    Ai::ResPause();
    // The variables are written before the save point is updated, so that it finds the current
    // stop in them.
    WriteElevatorVariables();
    // The next visit places lever 0 by the two variables.
    m_lastNode = "none";
    if (m_last_node_variable.Exist())
        VariableSetValue(m_last_node_variable, m_lastNode);
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

void WelkmoorJoyride::OnDesactivate()
{
    // Unlike ResPause, this leaves the last-node variable as it is.
    WriteElevatorVariables();
    m_transition.Reset();
    // The vibration acts on the camera rather than on this object, so it is taken off here instead
    // of being left to run on.
    RemoveShake();
}

void WelkmoorJoyride::WriteElevatorVariables()
{
    // The flags change in SetElevatorStateVariables, not when m_elevatorPosition does, so a new
    // stop reaches the variables only after that call.
    if (m_elevator_at_n040Variable.Exist())
        VariableSetValue(m_elevator_at_n040Variable, m_atStop1);
    if (m_elevator_at_n190Variable.Exist())
        VariableSetValue(m_elevator_at_n190Variable, m_atStop2);
}

// --- Set-up ---------------------------------------------------------------------

void WelkmoorJoyride::InitRails()
{
    // Lever 1 keeps nothing between visits: its panel, position and rail start at vertex 0 each
    // time.
    if (m_lever_panel[kLever1].Exist() && m_lever_panel_state[kLever1].Exist())
        PanelSetState(m_lever_panel[kLever1], m_lever_panel_state[kLever1]);
    m_leverPosition[kLever1] = 0;
    for (ResPtr& rail : m_rail)
        if (rail.Exist())
            CursorRailSetSensitivity(rail, -1, m_railSensitivity);
    if (m_rail[kLever1].Exist())
        CursorRailSetControlPointPositionOnVertex(m_rail[kLever1], 0);

    // The node the player came from wins over the flags. With "w1_z01_n040" the position is 1
    // whatever the flags say; with "none" and only m_atStop2 set it is 2.
    int32_t position = StopOfNode(m_lastNode);
    const bool byVariables = position < 0;
    // Stop 1 is tested first, and neither flag set means stop 0.
    if (byVariables)
        position = m_atStop1 ? 1 : (m_atStop2 ? 2 : 0);
    m_leverPosition[kLever0] = position;
    if (m_rail[kLever0].Exist())
        CursorRailSetControlPointPositionOnVertex(m_rail[kLever0], static_cast<uint32_t>(position));

    ResPtr& panel = m_lever_panel[kLever0];
    ResPtr& video = m_lever_panel_state[kLever0];
    if (!panel.Exist() || !video.Exist())
        return;
    // The panel must show the lever where the rail now has it: the plain video state for stop 0,
    // the key frame for stop 1 if there is one, and the end of the video for stop 2.
    if (position == 0) {
        PanelSetState(panel, video);
    } else if (position == 1) {
        if (m_lever_panel_state_kf.Exist())
            PanelSetStateWithKeyFrame(panel, video, m_lever_panel_state_kf);
        else
            PanelSetState(panel, video);
    } else {
        // The end pose is one below VideoGetLastFrame, the same upper bound that dragging and
        // snapping use; a value of 101 gives frame 100.
        const uint32_t frame = VideoGetLastFrame(video) - 1;
        if (byVariables) {
            PanelSetStateWithKeyFrame(panel, video, frame);
        } else {
            PanelSetState(panel, video);
            VideoGoto(video, frame);
        }
    }
}

void WelkmoorJoyride::InitInterpolators()
{
    // Puts the panels and glows back to rest for the stop the elevator is at. The interpolator is
    // stopped first because another glow animation may still be playing.
    SetRidePanels(0);
    InitGlows(m_elevatorPosition);
    if (m_glow_interpolator.Exist()) {
        InterpolatorStop(m_glow_interpolator);
        InterpolatorVolmCurrentAnim(m_glow_interpolator, kGlowIdleAnimation);
        InterpolatorReset(m_glow_interpolator);
        InterpolatorLoop(m_glow_interpolator, true);
        InterpolatorPlay(m_glow_interpolator);
    }
}

void WelkmoorJoyride::InitGlows(ELEVATOR_POSITION position)
{
    // The position comes from casts of a lever position, so it is checked before use; a value
    // outside the three stops leaves the glows unchanged.
    if (position < POSITION_N130 || position > POSITION_N190)
        return;
    // Shows the glow of one stop and hides the others: position 1 shows m_glow[1] and hides
    // m_glow[0] and m_glow[2].
    for (int32_t stop = 0; stop < 3; ++stop)
        if (m_glow[stop].Exist())
            GeometrySetVisibility(m_glow[stop], stop == position);
}

void WelkmoorJoyride::StartExitTransition(const ResPtr& panel, const ResPtr& video, uint32_t world, uint32_t zone,
                                          uint32_t node, float lookTime)
{
    // The old transition goes first; otherwise make_unique would build the new one while the old
    // one still exists.
    SetTransition(nullptr);
    SetTransition(std::make_unique<Transition>(panel, video, ResPtr("global.transition_interpolator"), ResPtr(), world,
                                               zone, node, lookTime, true));
    GetTransition()->Start();
    // Leaving through the transition is when the flags must match the stop, since
    // WriteElevatorVariables stores them as the node closes.
    SetElevatorStateVariables();
}

void WelkmoorJoyride::SetElevatorStateVariables()
{
    // At most one flag is set, and both clear stands for stop 0, which is how InitRails reads them
    // back. Any other position keeps the old flags.
    switch (m_elevatorPosition) {
    case POSITION_N130:
        m_atStop1 = false;
        m_atStop2 = false;
        break;
    case POSITION_N040:
        m_atStop1 = true;
        m_atStop2 = false;
        break;
    case POSITION_N190:
        m_atStop1 = false;
        m_atStop2 = true;
        break;
    }
}

void WelkmoorJoyride::RequestGlowAnimation(uint32_t animation)
{
    // Only notes the request. OnInterpolatorValueChanged makes the change at the next value the
    // glow interpolator sends, so of two requests before that the later one wins.
    m_glowAnimation = animation;
    m_glowChangePending = true;
}

// --- Levers ---------------------------------------------------------------------

uint8_t WelkmoorJoyride::LeverOf(ResPtr (&handles)[2], const tavik::Resource* resource)
{
    // Both levers share their signal handlers, so the sender tells them apart. A null sender or a
    // missing handle matches nothing, and the callers then ignore the event; if both handles name
    // one resource, lever 0 gets it.
    for (uint8_t lever : {kLever0, kLever1})
        if (resource && handles[lever].Exist() && handles[lever].GetPtr() == resource)
            return lever;
    return kNoLever;
}

void WelkmoorJoyride::OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    // For an unknown hotspot, handled and stop keep the values the caller gave them.
    const uint8_t lever = LeverOf(m_railHotspot, hotspot);
    if (lever != kNoLever)
        OnRailCursorClick(hotspot, handled, stop, lever);
}

void WelkmoorJoyride::OnLeverRailMove(tavik::Resource* rail, float position)
{
    const uint8_t lever = LeverOf(m_rail, rail);
    if (lever != kNoLever)
        OnRailMove(rail, position, lever);
}

void WelkmoorJoyride::OnLeverRailVertex(tavik::Resource* rail, uint32_t vertex, float position)
{
    const uint8_t lever = LeverOf(m_rail, rail);
    if (lever != kNoLever)
        OnRailVertex(rail, vertex, position, lever);
}

void WelkmoorJoyride::OnLeverRailRelease(tavik::Resource* rail, float position)
{
    const uint8_t lever = LeverOf(m_rail, rail);
    if (lever != kNoLever)
        OnRailRelease(rail, position, lever);
}

void WelkmoorJoyride::OnLeverVideoLastFrame(tavik::Resource* video)
{
    const uint8_t lever = LeverOf(m_lever_panel_state, video);
    if (lever != kNoLever)
        OnRailLastFrame(video, lever);
}

void WelkmoorJoyride::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop, uint8_t lever)
{
    handled = true;
    stop = true;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(kHoldingLeverCursor);
    // Keeps the index inside the two-element arrays.
    lever &= 1;
    // Stored before the grab, because OnRailVertex changes m_leverPosition during the drag and
    // OnRailRelease needs the starting position to see whether the lever really moved.
    m_positionAtGrab[lever] = static_cast<uint32_t>(m_leverPosition[lever]);
    if (m_rail[lever].Exist())
        CursorRailGrab(m_rail[lever], true);
}

void WelkmoorJoyride::OnRailMove(tavik::Resource*, float position, uint8_t lever)
{
    ResPtr& video = m_lever_panel_state[lever & 1];
    // Ties the lever's picture to the hand: the rail position picks a frame between 1 and the last
    // usable one, so the video is scrubbed and not played.
    if (video.Exist())
        VideoGoto(video, VideoPositionToFrameNumber(1, VideoGetLastFrame(video) - 1, position));
}

void WelkmoorJoyride::OnRailVertex(tavik::Resource*, uint32_t vertex, float, uint8_t lever)
{
    // Only the vertex last passed in the drag; the release replaces it with the closest one.
    m_leverPosition[lever & 1] = static_cast<int32_t>(vertex);
}

void WelkmoorJoyride::OnRailRelease(tavik::Resource*, float, uint8_t lever)
{
    lever &= 1;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(kOverLeverCursor);
    // Must come before the comparison, since it settles m_leverPosition. A lever dragged away and
    // let go near its starting vertex still snaps back, but counts as not moved.
    ReturnRailToGoodPos(lever);
    if (static_cast<uint32_t>(m_leverPosition[lever]) == m_positionAtGrab[lever])
        return;
    const auto position = static_cast<uint8_t>(m_leverPosition[lever]);
    // Still the stop being left, as m_elevatorPosition changes only when the ride ends. Lever 0
    // taken from vertex 0 to vertex 2 gives position 2 and elevator 0, so SoundPlayRide gets the
    // whole trip.
    const auto elevator = static_cast<uint8_t>(m_elevatorPosition);
    if (lever == kLever0 && IsRideSoundAllowed())
        SoundPlayRide(position, elevator, 0);
    OnLeverMoved(position, elevator, lever);
}

void WelkmoorJoyride::ReturnRailToGoodPos(uint8_t lever)
{
    lever &= 1;
    if (!m_rail[lever].Exist())
        return;
    // The closest vertex counts, not the last one passed, so letting go between two stops still
    // gives a valid position.
    const uint32_t vertex = CursorRailGetClosestVertexIndex(m_rail[lever]);
    m_leverPosition[lever] = static_cast<int32_t>(vertex);
    ResPtr& video = m_lever_panel_state[lever];
    if (!video.Exist())
        return;
    // Finds the frame that shows the lever at its vertex. With VideoGetLastFrame at 101, last is
    // 100: lever 0 rests at frames 1, 50 and 100, lever 1 at frames 1 and 100.
    const uint32_t last = VideoGetLastFrame(video) - 1;
    uint32_t target = 1;
    if (lever == kLever0 && vertex == 1)
        target = last / 2;
    else if (vertex == 2 || (lever == kLever1 && vertex == 1))
        target = last;
    const uint32_t current = VideoGetCurrentFrame(video);
    // Nothing plays in this case, so no last-frame signal would come to enable the hotspots again;
    // the return has to stay ahead of the call that disables them.
    if (current == target)
        return;
    // The snap runs from the frame the drag left, in whichever direction the target lies: toward
    // frame 50 it plays forward from 30 and in reverse from 70.
    if (current < target)
        VideoPlay(video, current, target);
    else
        VideoPlayReverse(video, current, target);
    // The levers rest until the snap ends.
    EnableLeverHotspots(false);
}

void WelkmoorJoyride::OnRailLastFrame(tavik::Resource*, uint8_t lever)
{
    lever &= 1;
    // The snap is over: both levers can be used again, and the rail's control point is put exactly
    // on the vertex the video now shows.
    EnableLeverHotspots(true);
    if (m_rail[lever].Exist())
        CursorRailSetControlPointPositionOnVertex(m_rail[lever], static_cast<uint32_t>(m_leverPosition[lever]));
}

void WelkmoorJoyride::EnableLeverHotspots(bool enable)
{
    // Both hotspots switch together, so the other lever cannot be taken while one is snapping.
    for (ResPtr& hotspot : m_railHotspot)
        if (hotspot.Exist())
            GeometryEnable(hotspot, enable);
}

void WelkmoorJoyride::BlockRails()
{
    // One range for each vertex, leaving a held lever a little play around its stop: at position
    // 1, lever 0 can move only from 0.45 to 0.55. UnBlockRails gives back the full range.
    static constexpr float kLever0Range[3][2] = {{0.0f, 0.1f}, {0.45f, 0.55f}, {0.9f, 1.0f}};
    static constexpr float kLever1Range[2][2] = {{0.0f, 0.1f}, {0.9f, 1.0f}};
    const int32_t position0 = m_leverPosition[kLever0];
    const int32_t position1 = m_leverPosition[kLever1];
    // A position outside the table leaves the rail's range as it is.
    if (m_rail[kLever0].Exist() && position0 >= 0 && position0 < 3)
        CursorRailSetRange(m_rail[kLever0], kLever0Range[position0][0], kLever0Range[position0][1]);
    if (m_rail[kLever1].Exist() && position1 >= 0 && position1 < 2)
        CursorRailSetRange(m_rail[kLever1], kLever1Range[position1][0], kLever1Range[position1][1]);
}

void WelkmoorJoyride::UnBlockRails()
{
    for (ResPtr& rail : m_rail) {
        if (!rail.Exist())
            continue;
        // A rail still held is let go before its range opens again.
        CursorRailRelease(rail);
        CursorRailSetRange(rail, 0.0f, 1.0f);
    }
}

// --- Ride -----------------------------------------------------------------------

void WelkmoorJoyride::SoundPlayRide(uint8_t target, uint8_t current, uint8_t)
{
    // No ride, no sound. In the cases below, target and current are stops 0 to 2.
    if (target == current)
        return;
    if (target == 0 && current == 2) {
        // Two legs: the second leg's sound waits for the ride video's marker.
        EnableSoundMarker(1, true);
        Play(m_sndElevator_n190_n040);
    } else if (target == 2 && current == 0) {
        // The opposite trip: n130_n040 plays now, and marker 0 brings in n040_n190 for the second
        // leg.
        EnableSoundMarker(0, true);
        Play(m_sndElevator_n130_n040);
    } else if (target < current) {
        // Single legs only from here on. The starting impact belongs to rides that leave stop 1.
        if (current == 1) {
            Play(m_sndImpactStart);
            Play(m_sndElevator_n040_n130);
        } else {
            // Only 2 to 1 gets here, as 2 to 0 was handled above.
            Play(m_sndElevator_n190_n040);
        }
    } else if (current == 1) {
        Play(m_sndImpactStart);
        Play(m_sndElevator_n040_n190);
    } else {
        // What remains is 0 to 1.
        Play(m_sndElevator_n130_n040);
    }
}

void WelkmoorJoyride::OnSoundMarker(tavik::Resource*, tavik::VideoMarker* marker, uint8_t markerIndex)
{
    if (!IsSoundMarker(marker))
        return;
    if (markerIndex == 1)
        Play(m_sndElevator_n040_n130);
    else if (markerIndex == 0)
        Play(m_sndElevator_n040_n190);
    // Each marker serves one ride. Left enabled, it would add the second leg's sound to a later
    // ride that has only one leg.
    EnableSoundMarker(markerIndex, false);
}

void WelkmoorJoyride::OnLightsetMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    // Any marker without a sound name is a light cue, so a marker added to the video under a new
    // name also switches the exterior lights.
    if (!marker || IsSoundMarker(marker))
        return;
    if (m_exterior_lightset_interpolator.Exist()) {
        InterpolatorVolmCurrentAnim(m_exterior_lightset_interpolator, m_exteriorLightsToggle ? 1u : 0u);
        InterpolatorStop(m_exterior_lightset_interpolator);
        InterpolatorReset(m_exterior_lightset_interpolator);
        InterpolatorPlay(m_exterior_lightset_interpolator);
    }
    // Successive cues alternate between animations 0 and 1. The toggle flips even without an
    // interpolator.
    m_exteriorLightsToggle = !m_exteriorLightsToggle;
}

void WelkmoorJoyride::OnLightInterpolatorValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    // Values of any other type leave the lights as they are.
    const float* intensity = value.Get<float>();
    if (intensity && m_exterior_lightset.Exist())
        LightsetSetIntensity(m_exterior_lightset, *intensity, *intensity, *intensity);
}

void WelkmoorJoyride::OnInterpolatorValueChanged(tavik::Resource*, ozm_base::Any&)
{
    // Runs for each value the interpolator sends, but acts only when RequestGlowAnimation has left
    // a request.
    if (!m_glowChangePending || !m_glow_interpolator.Exist())
        return;
    // Cleared first: restarting the interpolator may broadcast a value at once.
    m_glowChangePending = false;
    InterpolatorStop(m_glow_interpolator);
    // Animation 1 plays once; the others, the idle one among them, loop.
    InterpolatorLoop(m_glow_interpolator, m_glowAnimation != 1);
    InterpolatorReset(m_glow_interpolator);
    InterpolatorVolmCurrentAnim(m_glow_interpolator, m_glowAnimation);
    InterpolatorPlay(m_glow_interpolator);
}

// --- Camera and arrival ------------------------------------------------------------

void WelkmoorJoyride::RemoveShake()
{
    // Zero means that no shake is active; clearing the handle keeps a second call from removing
    // the same modifier again.
    if (m_shakeModifier != 0)
        OrientationRemoveModifier(m_shakeModifier);
    m_shakeModifier = 0;
}

void WelkmoorJoyride::CameraShake(CAMERA_SHAKE_ID id)
{
    // One handle is kept, so the old shake must go before a new one overwrites it. An id that is
    // neither of the two below just ends the shaking.
    RemoveShake();
    if (id == SHAKE_PERPETUAL) {
        m_shakeModifier = OrientationVibration(m_perpetualShake_time, m_perpetualShakeAmplitude, m_perpetualShakeFrequency,
                                               m_perpetualShakeTheta, m_perpetualShakeChaos,
                                               ORIENTATION_VIBRATION_CONSTANT);
    } else if (id == SHAKE_ARRIVAL) {
        // Restarts the full delay to the arrival sound, even if the timer was still running from
        // before.
        m_shakeTimer.Reset();
        m_shakeTimer.Start();
        m_shakeModifier = OrientationVibration(m_shake_time, m_shakeAmplitude, m_shakeFrequency, m_shakeTheta,
                                               m_shakeChaos, ORIENTATION_VIBRATION_DECREASING);
    }
}

void WelkmoorJoyride::OnJoyrideLastFrame(tavik::Resource*)
{
    CameraShake(SHAKE_ARRIVAL);
    // The elevator has now reached the stop lever 0 asked for; from here on the next ride is
    // measured from this stop.
    m_elevatorPosition = static_cast<ELEVATOR_POSITION>(m_leverPosition[kLever0]);
    // Comes after the position is read, so that letting go of the rails cannot affect which stop
    // is recorded.
    UnBlockRails();
    // The closing impact is heard only at the middle stop, matching the starting impact of rides
    // that leave it.
    if (m_elevatorPosition == POSITION_N040)
        Play(m_sndImpactEnd);
    RequestGlowAnimation(kGlowIdleAnimation);
}

void WelkmoorJoyride::OnTimerCameraShakeFinish(Timer&)
{
    // Stopped so that one arrival gives one sound; the next arrival shake starts the timer again.
    m_shakeTimer.Stop();
    Play(m_sndElevator_Arrive);
}

} // namespace ai
