// The elevator cabin of world 5.
#include <ozm_ai_w5/w5_z01.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/Warning.h>

#include <iterator>
#include <memory>

namespace ai {

namespace {

// Turns lever moves in the cabin into either a ride or an exit. OnLeverMoved tells the two apart
// by lever: StartRide checks the chosen stop, blocks the rails, plays the ride videos and records
// the new stop, while LeaveCabin picks an exit by stop. The last-frame, marker and look-at signals
// connected in OnActivate carry on from there. The lever position and the elevator position are
// the state the methods share, and StartRide must set up the panels before it changes the latter.
constexpr uint8_t kStopRail = 0;
// The directions are the first index of m_joyride_panel_state. ShowStopPanels indexes the same
// array by stop, so stop 0 shares its row with forward and stop 1 with backward.
constexpr uint32_t kForward = 0;
constexpr uint32_t kBackward = 1;
// The stops a ride reaches; the base's third stop has no exit here.
constexpr int32_t kStopCount = 2;
constexpr uint32_t kRidePanels = 4;
// At this quality level only the front window plays the ride.
constexpr uint32_t kFrontWindowQuality = 2;
constexpr const char* kFrontWindowLookAt = "lookFrontWindow";
constexpr float kLookSpeed = 0.7f;
constexpr float kN290TransitionLookTime = 0.5f;
// The glow interpolator's animations.
constexpr uint32_t kGlowRiding = 0;
constexpr uint32_t kGlowRefused = 1;
constexpr uint32_t kGlowAtRest = 3;

// Guards the arrays indexed by stop: 0 and 1 pass, 2 and negative values fail.
bool IsStop(int32_t position) { return position >= 0 && position < kStopCount; }

} // namespace

Ai* w5_z01_n290::Create() { return CreateLogic<w5_z01_n290>(); }

w5_z01_n290::~w5_z01_n290() = default;

void w5_z01_n290::OnLoadInitStruct(InitStruct& init)
{
    WelkmoorJoyride::OnLoadInitStruct(init);
    InitReadArray(init, "m_transition_panel", m_transition_panel, "");
    InitReadArray(init, "m_transition_panel_state", m_transition_panel_state, "");
    InitReadArray(init, "m_joyride_panel", m_joyride_panel, "");
    InitReadArray(init, "m_joyride_panel_state", m_joyride_panel_state, "");
    InitReadArray(init, "m_world_to_go", m_world_to_go, 0u);
    InitReadArray(init, "m_zone_to_go", m_zone_to_go, 0u);
    InitReadArray(init, "m_node_to_go", m_node_to_go, 0u);
    InitReadArray(init, "m_forward_lightset_marker_frames_nb", m_forward_lightset_marker_frames_nb, 1u);
    InitReadArray(init, "m_backward_lightset_marker_frames_nb", m_backward_lightset_marker_frames_nb, 1u);
}

void w5_z01_n290::OnActivate()
{
    WelkmoorJoyride::OnActivate();
    // Only the video at index 0 is connected in each direction, so a ride that plays four videos
    // still ends in one last-frame call.
    for (uint32_t d : {kForward, kBackward}) {
        ResPtr& ride = m_joyride_panel_state[d][0];
        Connect(VideoGetSignalLastFrame(ride), this, &w5_z01_n290::OnJoyrideLastFrame);
        Connect(VideoGetSignalMarker(ride), this, &w5_z01_n290::OnLightsetMarker);
    }
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z01_n290::OnEndOfLookAt);
}

void w5_z01_n290::OnDesactivate()
{
    WelkmoorJoyride::OnDesactivate();
    m_forwardMarkers.Clear();
    m_backwardMarkers.Clear();
}

void w5_z01_n290::OnJoyrideLastFrame(tavik::Resource* video)
{
    WelkmoorJoyride::OnJoyrideLastFrame(video);
    if (EngineGetQualityLevel() != kFrontWindowQuality)
        return;
    // Gives back the hand and the free look that StartRide took for the front window. At other
    // quality levels it took neither, hence the early return above.
    if (AiUserControls* const controls = FindUserControls()) {
        controls->ShowHand(true, false);
        controls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    }
}

void w5_z01_n290::OnLeverMoved(uint8_t newPosition, uint8_t elevatorPosition, uint8_t lever)
{
    // With the cabin at 0 and the lever moved to 1 the ride is forward; from 1 to 0 it is
    // backward. Equal positions count as backward too.
    if (lever == kStopRail)
        StartRide(elevatorPosition >= newPosition ? kBackward : kForward);
    else
        LeaveCabin();
}

void w5_z01_n290::LeaveCabin()
{
    // Lever 0 on the third notch leaves at the stop the cabin stands at.
    int32_t stop = GetLeverPosition(kStopRail);
    if (stop == POSITION_N190)
        stop = GetElevatorPosition();
    // An arrival from the landing out of service puts the cabin there too:
    // that stop has no exit, and the player stays in the cabin.
    if (!IsStop(stop)) {
        AI_WARNING("w5_z01_n290: the cabin stands at stop %d, which has no exit", static_cast<int>(stop));
        return;
    }
    // One stop index picks from all five arrays, so they must list the stops in the same order.
    StartExitTransition(m_transition_panel[stop], m_transition_panel_state[stop], m_world_to_go[stop], m_zone_to_go[stop],
                        m_node_to_go[stop], kN290TransitionLookTime);
}

void w5_z01_n290::StartRide(uint8_t direction)
{
    // Any value other than kForward becomes kBackward, which keeps the array index within its two
    // rows.
    const uint32_t d = direction == kForward ? kForward : kBackward;
    const int32_t target = GetLeverPosition(kStopRail);
    // Has to come before SetElevatorPosition, because the panels are taken from the stop being
    // left. Leaving stop 0 for stop 1 shows row 0, which is also the forward row played below.
    SetRidePanels(direction);
    InitGlows(static_cast<ELEVATOR_POSITION>(target));
    // A cabin without a glow interpolator has no glows to animate.
    if (m_glow_interpolator.Exist() && !InterpolatorIsPlaying(m_glow_interpolator)) {
        // A loop already running is left alone; later calls only change its animation through
        // RequestGlowAnimation.
        InterpolatorReset(m_glow_interpolator);
        InterpolatorLoop(m_glow_interpolator, true);
        InterpolatorPlay(m_glow_interpolator);
    }
    if (!IsStop(target)) {
        RequestGlowAnimation(kGlowRefused);
        return;
    }
    if (target == GetElevatorPosition()) {
        RequestGlowAnimation(kGlowAtRest);
        return;
    }
    // Both returns above come before this, so a refused or needless ride does not block the rails.
    BlockRails();
    if (EngineGetQualityLevel() == kFrontWindowQuality) {
        OrientationLookAt(kFrontWindowLookAt, m_joyride_panel[0], kLookSpeed, nullptr);
        VideoPlay(m_joyride_panel_state[d][0]);
        FadeHand(false);
    } else {
        for (ResPtr& ride : m_joyride_panel_state[d])
            VideoPlay(ride);
    }
    // The parameter is true for backward, the reverse of what a reader may expect.
    EnableLightsetMarkers(d != kForward);
    CameraShake(SHAKE_PERPETUAL);
    // The target becomes the cabin's position when the ride starts, not when it ends, so
    // OnEndOfLookAt already shows the panels of the arrival stop.
    SetElevatorPosition(static_cast<ELEVATOR_POSITION>(target));
    SetElevatorStateVariables();
    RequestGlowAnimation(kGlowRiding);
}

void w5_z01_n290::ShowStopPanels(uint32_t firstPanel)
{
    const int32_t stop = GetElevatorPosition();
    if (!IsStop(stop))
        return;
    for (uint32_t k = firstPanel; k < kRidePanels; ++k)
        PanelSetState(m_joyride_panel[k], m_joyride_panel_state[stop][k]);
}

// The direction is the base's argument; the panels follow the stop.
void w5_z01_n290::SetRidePanels(uint8_t) { ShowStopPanels(0); }

void w5_z01_n290::OnEndOfLookAt(const oxa::BasicString& name)
{
    // Other look-ats raise the same signal and are ignored. Panel 0 is left out because the ride
    // is playing on it.
    if (name == kFrontWindowLookAt)
        ShowStopPanels(1);
}

void w5_z01_n290::AddLightsetMarkers()
{
    AddNumberedMarkers(m_forwardMarkers, m_joyride_panel_state[kForward][0], "forward_",
                       m_forward_lightset_marker_frames_nb, std::size(m_forward_lightset_marker_frames_nb));
    AddNumberedMarkers(m_backwardMarkers, m_joyride_panel_state[kBackward][0], "backward_",
                       m_backward_lightset_marker_frames_nb, std::size(m_backward_lightset_marker_frames_nb));
    SetLightsetToggle(true);
}

bool w5_z01_n290::IsRideSoundAllowed()
{
    const int32_t stop = GetLeverPosition(kStopRail);
    // False on the third notch and when the lever names the stop the cabin is already at.
    return IsStop(stop) && stop != GetElevatorPosition();
}

void w5_z01_n290::EnableLightsetMarkers(bool direction)
{
    // The two lists get opposite values, so markers of only one direction are enabled at a time.
    EnableMarkers(m_forwardMarkers, !direction);
    EnableMarkers(m_backwardMarkers, direction);
}

} // namespace ai
