// The node logic of world 2, zone 7: the carcass scene of nodes 010, 020
// and 021, and the predator's attack at node 060.
#include <ozm_ai_w2/w2_z07.h>

#include "../core/FlagAndMode.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_ai_worldkit/NodeArrival.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <limits>

namespace ai {

using w2::ReadFlag;
using w2::SetMode;

namespace {

// Runs two separate scenes. At the carcass, the predator and a scavenger work as small state
// machines: a start method plays a video, a handler on that video's signals picks the next state,
// often by a random draw, and one dispatch method leads to the next start method. Saved variables
// hold the point to take up again, so an arrival goes on with the scene or, after the zone was
// left, draws a new one. In the attack of node 060, frame numbers of the first video set off the
// shaking, the second video and the warp, whose end gives the player control again.
constexpr uint32_t kZone07FrameLevel = 5;

// Reads a saved state number. The bounds passed are the whole range of uint32_t, so a number that
// matches no state is not held back here; it ends in the default case of SetScavengerState and
// starts nothing.
uint32_t ReadState(ResPtr& variable)
{
    // Starts at 0, so that a read which writes nothing still gives a defined result.
    uint32_t value = 0;
    ReadSavedValue(variable, value, 0, std::numeric_limits<uint32_t>::max(), 0);
    return value;
}

} // namespace

// --- The carcass scene.

Ai* w2_z07_n010::Create() { return CreateLogic<w2_z07_n010>(); }
Ai* w2_z07_n020::Create() { return CreateLogic<w2_z07_n020>(); }
Ai* w2_z07_n021::Create() { return CreateLogic<w2_z07_n021>(); }

w2_z07_n010::w2_z07_n010()
{
    // Seeded from the clock when made and once again, as the scene has
    // always done.
    m_random.Randomize(0);
}

void w2_z07_n010::OnLoadInitStruct(InitStruct& init)
{
    // The reading order is the scene's data format; it is not the order of
    // the members.
    const ResPtr unknown("?");
    // Panels and videos come in pairs: the video is what its panel shows. The play calls below
    // take them in these same pairs, so a name bound to the wrong member would put a video on
    // another panel.
    init.ReadMember("m_RunningPanel", m_RunningPanel, unknown);
    init.ReadMember("m_RunningVideo", m_RunningVideo, unknown);
    init.ReadMember("m_EatingPanel", m_EatingPanel, unknown);
    init.ReadMember("m_EatingVideo", m_EatingVideo, unknown);
    init.ReadMember("m_ScavengerFlyingPanel", m_ScavengerFlyingPanel, unknown);
    init.ReadMember("m_ScavengerFlyingVideo", m_ScavengerFlyingVideo, unknown);
    init.ReadMember("m_ScavengerLandingPanel", m_ScavengerLandingPanel, unknown);
    init.ReadMember("m_ScavengerLandingVideo", m_ScavengerLandingVideo, unknown);
    init.ReadMember("m_ScavengerLandingPanel2", m_ScavengerLandingPanel2, unknown);
    init.ReadMember("m_ScavengerLandingVideo2", m_ScavengerLandingVideo2, unknown);
    init.ReadMember("m_ScavengerWaitingPanel", m_ScavengerWaitingPanel, unknown);
    init.ReadMember("m_ScavengerWaitingVideo", m_ScavengerWaitingVideo, unknown);
    init.ReadMember("m_ScavengerGoEatingPanel", m_ScavengerGoEatingPanel, unknown);
    init.ReadMember("m_ScavengerGoEatingVideo", m_ScavengerGoEatingVideo, unknown);
    init.ReadMember("m_ScavengerStartEatingPanel", m_ScavengerStartEatingPanel, unknown);
    init.ReadMember("m_ScavengerStartEatingVideo", m_ScavengerStartEatingVideo, unknown);
    init.ReadMember("m_ScavengerStopEatingPanel", m_ScavengerStopEatingPanel, unknown);
    init.ReadMember("m_ScavengerStopEatingVideo", m_ScavengerStopEatingVideo, unknown);
    init.ReadMember("m_ScavengerDechiqStartPanel", m_ScavengerDechiqStartPanel, unknown);
    init.ReadMember("m_ScavengerDechiqStartVideo", m_ScavengerDechiqStartVideo, unknown);
    init.ReadMember("m_ScavengerDechiqStopPanel", m_ScavengerDechiqStopPanel, unknown);
    init.ReadMember("m_ScavengerDechiqStopVideo", m_ScavengerDechiqStopVideo, unknown);
    init.ReadMember("m_ScavengerStartLookPanel", m_ScavengerStartLookPanel, unknown);
    init.ReadMember("m_ScavengerStartLookVideo", m_ScavengerStartLookVideo, unknown);
    init.ReadMember("m_ScavengerStopLookPanel", m_ScavengerStopLookPanel, unknown);
    init.ReadMember("m_ScavengerStopLookVideo", m_ScavengerStopLookVideo, unknown);
    init.ReadMember("m_ScavengerLeavePanel", m_ScavengerLeavePanel, unknown);
    init.ReadMember("m_ScavengerLeaveVideo", m_ScavengerLeaveVideo, unknown);
    init.ReadMember("m_ScavengerLeavePanel2", m_ScavengerLeavePanel2, unknown);
    init.ReadMember("m_ScavengerLeaveVideo2", m_ScavengerLeaveVideo2, unknown);
    init.ReadMember("m_ScavengerLeavePanel3", m_ScavengerLeavePanel3, unknown);
    init.ReadMember("m_ScavengerLeaveVideo3", m_ScavengerLeaveVideo3, unknown);
    // This and the next two name saved variables, not things to show: the predator's state number
    // and the two flags by which StartScene tells the kinds of arrival apart.
    init.ReadMember("m_PredatorStates", m_PredatorStates, unknown);
    init.ReadMember("m_FirstTimeIn", m_FirstTimeIn, unknown);
    init.ReadMember("m_LeaveZone", m_LeaveZone, unknown);
    init.ReadMember("m_OmniDeadPanel", m_OmniDeadPanel, unknown);
    init.ReadMember("m_OmniDeadStatic", m_OmniDeadStatic, unknown);
    // Slot 0 is the one Resume writes. Slot 1 is read on an arrival and set to eNone for a fresh
    // scene.
    InitReadArray(init, "m_ScavengerStates", m_ScavengerStates, "?");
}

void w2_z07_n010::ResPause() { PauseWithSavePoint(*this); }

// The scene begins with the first frame, not with the activation: until OnFirstFrame runs, this
// class touches neither its panels nor its saved states.
void w2_z07_n010::OnActivate() { m_firstFrame.Arm<&w2_z07_n010::OnFirstFrame>(*this, kZone07FrameLevel); }

void w2_z07_n010::OnFirstFrame() { StartScene(); }

float w2_z07_n010::Draw() { return DrawUnit(m_random); }

// Tells three arrivals apart: the first, with the predator running in; a return from within the
// zone, which takes up the saved states; and a return from outside, which draws a new scene. The
// first-time flag is tested first and falls only when the running video ends, so leaving during
// the run plays it again on the next arrival.
void w2_z07_n010::StartScene()
{
    const bool firstTime = ReadFlag(m_FirstTimeIn);
    PanelSetState(m_OmniDeadPanel, m_OmniDeadStatic);
    if (firstTime) {
        VariableSetValue(m_LeaveZone, false);
        PredatorRun();
        SetScavengerState(eFlying);
        return;
    }
    // Read before the next line clears it: the flag speaks of one departure and has to be set
    // again for the next one to count.
    const bool zoneLeft = ReadFlag(m_LeaveZone);
    VariableSetValue(m_LeaveZone, false);
    const uint32_t predator = ReadState(m_PredatorStates);
    const uint32_t scavenger = ReadState(m_ScavengerStates[0]);
    const uint32_t second = ReadState(m_ScavengerStates[1]);
    // Saved numbers go through the same dispatch as live changes. A slot holding eNone starts
    // nothing, and ePredatorNone matches neither test, so an empty scene stays empty.
    if (!zoneLeft) {
        if (predator == ePredatorRunning)
            PredatorRun();
        else if (predator == ePredatorEating)
            PredatorEat();
        SetScavengerState(scavenger);
        SetScavengerState(second);
        return;
    }
    // Back from outside the zone: a fresh scene.
    VariableSetValue(m_PredatorStates, uint32_t{ePredatorNone});
    // The start methods below write slot 0 again but not slot 1. Without the reset, slot 1 could
    // bring an old state back at the next arrival from within the zone.
    VariableSetValue(m_ScavengerStates[0], uint32_t{eNone});
    VariableSetValue(m_ScavengerStates[1], uint32_t{eNone});
    // A draw below 0.2 puts the predator at the carcass and keeps the scavenger in the air.
    // Walking up to eat is among the choices only for a scene without the predator.
    if (Draw() < 0.2f) {
        PredatorEat();
        SetScavengerState(eFlying);
        return;
    }
    // A second draw picks how the scavenger begins: 0.3 gives eGoEating, 0.6 passes the first
    // bound and gives eStartLeave, 0.75 gives eLanding and 0.95 gives eFlying.
    const float y = Draw();
    if (y < 0.55f)
        SetScavengerState(eGoEating);
    else if (y < 0.7f)
        SetScavengerState(eStartLeave);
    else if (y < 0.9f)
        SetScavengerState(eLanding);
    else
        SetScavengerState(eFlying);
}

// The last-frame handler is connected before the transition starts, so the end of the run cannot
// be missed. That handler is what moves the predator on to eating and lets the first-time flag
// fall.
void w2_z07_n010::PredatorRun()
{
    Connect(VideoGetSignalLastFrame(m_RunningVideo), this, &w2_z07_n010::OnRunningVideoLastFrame);
    GeometrySetVisibility(m_OmniDeadPanel, false);
    VariableSetValue(m_PredatorStates, uint32_t{ePredatorRunning});
    Transition& run = m_transition.Make(m_RunningPanel, m_RunningVideo, ResPtr("global.transition_interpolator"),
                                        ResPtr("global.transition_end_interpolator"), 2, 7, 10, 0.5f, false);
    run.Start();
}

void w2_z07_n010::OnRunningVideoLastFrame(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_RunningVideo), this, &w2_z07_n010::OnRunningVideoLastFrame);
    PredatorEat();
    VariableSetValue(m_FirstTimeIn, false);
    // Makes the circling scavenger land at the end of its present flying loop, whatever the draw
    // would say. OnFlyingVideoFrame uses the flag up.
    m_forceLanding = true;
}

// Reached from the end of the run, from a saved ePredatorEating and from the draw of a fresh
// scene, so it sets up everything itself, down to hiding the dead omnivore's panel. The video
// loops and no handler follows it: the predator eats for as long as the node is shown.
void w2_z07_n010::PredatorEat()
{
    VariableSetValue(m_PredatorStates, uint32_t{ePredatorEating});
    GeometrySetVisibility(m_OmniDeadPanel, false);
    PanelSetState(m_EatingPanel, m_EatingVideo);
    VideoSetLooping(m_EatingVideo, true);
    VideoSetOptimizationType(m_EatingVideo, VideoConstOptimizationType::FullNotSynch);
    VideoPlay(m_EatingVideo);
}

// The one way to the start methods, for saved numbers and live changes alike. Each start method
// stores its own point of return, so callers need not save anything. A new state needs a case
// here; without one it falls to the default and the scavenger's chain of videos simply ends.
void w2_z07_n010::SetScavengerState(uint32_t state)
{
    switch (state) {
    case eFlying:
        StartFlying();
        break;
    case eLanding:
        StartLanding();
        break;
    case eLanding2:
        StartLanding2();
        break;
    case eWaiting:
        StartWaiting();
        break;
    case eGoEating:
        StartGoEating();
        break;
    case eStartEating:
        StartEating();
        break;
    case eStopEating:
        StopEating();
        break;
    case eStartDechiq:
        StartDechiq();
        break;
    case eStopDechiq:
        StopDechiq();
        break;
    case eStartLook:
        StartLook();
        break;
    case eStopLook:
        StopLook();
        break;
    case eStartLeave:
        StartLeave();
        break;
    case eStartLeave2:
        StartLeave2();
        break;
    default:
        break;
    }
}

// Where an arrival takes the scene up again.
void w2_z07_n010::Resume(uint32_t value) { VariableSetValue(m_ScavengerStates[0], value); }

void w2_z07_n010::StartFlying()
{
    Resume(eFlying);
    GeometrySetVisibility(m_ScavengerFlyingPanel, true);
    PanelSetState(m_ScavengerFlyingPanel, m_ScavengerFlyingVideo);
    VideoSetLooping(m_ScavengerFlyingVideo, true);
    VideoPlay(m_ScavengerFlyingVideo);
    Connect(VideoGetSignalFrameChange(m_ScavengerFlyingVideo), this, &w2_z07_n010::OnFlyingVideoFrame);
}

// The flying video loops, so its end is recognised by the frame number. A draw of 0.4 or more does
// nothing and the loop goes round again; a lower one starts the landing.
void w2_z07_n010::OnFlyingVideoFrame(tavik::Resource*, uint32_t frame)
{
    if (frame != VideoGetLastFrame(m_ScavengerFlyingVideo))
        return;
    // Tested before any draw and then cleared, so only the one landing after the predator's run is
    // certain.
    if (m_forceLanding) {
        m_forceLanding = false;
        SetScavengerState(eLanding);
    } else if (Draw() < 0.4f) {
        SetScavengerState(eLanding);
    }
}

void w2_z07_n010::StartLanding()
{
    // Stores the second half of the landing, not this one, so a return does not repeat it. States
    // that move the scavenger from place to place store their successor, as StartGoEating does
    // with eStartEating, while states that may repeat store themselves.
    Resume(eLanding2);
    PlayOnPanel(m_ScavengerLandingPanel, m_ScavengerLandingVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerLandingVideo), this, &w2_z07_n010::OnLandingVideoLastFrame);
}

void w2_z07_n010::OnLandingVideoLastFrame(tavik::Resource*) { SetScavengerState(eLanding2); }

void w2_z07_n010::StartLanding2()
{
    Resume(eWaiting);
    PlayOnPanel(m_ScavengerLandingPanel2, m_ScavengerLandingVideo2);
    // The panel of the first half is hidden once the second half plays. No other method of this
    // class hides it.
    GeometrySetVisibility(m_ScavengerLandingPanel, false);
    Connect(VideoGetSignalLastFrame(m_ScavengerLandingVideo2), this, &w2_z07_n010::OnLanding2VideoLastFrame);
}

void w2_z07_n010::OnLanding2VideoLastFrame(tavik::Resource*) { SetScavengerState(eWaiting); }

void w2_z07_n010::StartWaiting()
{
    Resume(eWaiting);
    PlayOnPanel(m_ScavengerWaitingPanel, m_ScavengerWaitingVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerWaitingVideo), this, &w2_z07_n010::OnWaitingVideoLastFrame);
}

void w2_z07_n010::OnWaitingVideoLastFrame(tavik::Resource*)
{
    GeometrySetVisibility(m_ScavengerWaitingPanel, false);
    const uint32_t predator = ReadState(m_PredatorStates);
    // One draw serves both cases, with different bounds. A draw of 0.75 makes the scavenger leave
    // when the predator is there, but wait again when it is not; 0.3 means waiting in the first
    // case and going to eat in the second.
    const float x = Draw();
    if (predator != ePredatorNone) {
        // With the predator at the carcass the scavenger never walks up.
        SetScavengerState(x < 0.7f ? eWaiting : eStartLeave);
    } else if (x < 0.5f) {
        SetScavengerState(eGoEating);
    } else {
        SetScavengerState(x < 0.8f ? eWaiting : eStartLeave);
    }
}

void w2_z07_n010::StartGoEating()
{
    Resume(eStartEating);
    PlayOnPanel(m_ScavengerGoEatingPanel, m_ScavengerGoEatingVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerGoEatingVideo), this, &w2_z07_n010::OnGoEatingVideoLastFrame);
}

void w2_z07_n010::OnGoEatingVideoLastFrame(tavik::Resource*)
{
    GeometrySetVisibility(m_ScavengerGoEatingPanel, false);
    SetScavengerState(eStopDechiq);
}

// Part of a loop without an exit: eating leads to eStopEating, from there to looking or to
// eStartDechiq, and looking leads back here. A scavenger at the carcass therefore stays there
// until a fresh scene is drawn.
void w2_z07_n010::StartEating()
{
    Resume(eStartEating);
    PlayOnPanel(m_ScavengerStartEatingPanel, m_ScavengerStartEatingVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerStartEatingVideo), this,
            &w2_z07_n010::OnStartEatingVideoLastFrame);
}

void w2_z07_n010::OnStartEatingVideoLastFrame(tavik::Resource*) { SetScavengerState(eStopEating); }

void w2_z07_n010::StopEating()
{
    Resume(eStopEating);
    PlayOnPanel(m_ScavengerStopEatingPanel, m_ScavengerStopEatingVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerStopEatingVideo), this, &w2_z07_n010::OnStopEatingVideoLastFrame);
}

void w2_z07_n010::OnStopEatingVideoLastFrame(tavik::Resource*)
{
    // Both ways come back to eating: eStartLook directly through eStopLook, eStartDechiq only
    // after OnDechiqStopVideoLastFrame has drawn a look.
    SetScavengerState(Draw() < 0.55f ? eStartLook : eStartDechiq);
}

void w2_z07_n010::StartDechiq()
{
    Resume(eStartDechiq);
    PlayOnPanel(m_ScavengerDechiqStartPanel, m_ScavengerDechiqStartVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerDechiqStartVideo), this,
            &w2_z07_n010::OnDechiqStartVideoLastFrame);
}

void w2_z07_n010::OnDechiqStartVideoLastFrame(tavik::Resource*)
{
    // This state can come round many times and StartDechiq connects on each of them, so the
    // connection of this round is taken down before the next state starts.
    DisableConnection(VideoGetSignalLastFrame(m_ScavengerDechiqStartVideo), this,
                      &w2_z07_n010::OnDechiqStartVideoLastFrame);
    SetScavengerState(eStopDechiq);
}

void w2_z07_n010::StopDechiq()
{
    Resume(eStopDechiq);
    PlayOnPanel(m_ScavengerDechiqStopPanel, m_ScavengerDechiqStopVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerDechiqStopVideo), this, &w2_z07_n010::OnDechiqStopVideoLastFrame);
}

void w2_z07_n010::OnDechiqStopVideoLastFrame(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_ScavengerDechiqStopVideo), this,
                      &w2_z07_n010::OnDechiqStopVideoLastFrame);
    // A draw of 0.4 or more plays the pair of videos again. Draws of 0.8, 0.5 and 0.1 at three
    // successive ends give two more rounds and then the look.
    SetScavengerState(Draw() < 0.4f ? eStartLook : eStartDechiq);
}

void w2_z07_n010::StartLook()
{
    Resume(eStartLook);
    PlayOnPanel(m_ScavengerStartLookPanel, m_ScavengerStartLookVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerStartLookVideo), this, &w2_z07_n010::OnStartLookVideoLastFrame);
}

void w2_z07_n010::OnStartLookVideoLastFrame(tavik::Resource*) { SetScavengerState(eStopLook); }

void w2_z07_n010::StopLook()
{
    Resume(eStopLook);
    PlayOnPanel(m_ScavengerStopLookPanel, m_ScavengerStopLookVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerStopLookVideo), this, &w2_z07_n010::OnStopLookVideoLastFrame);
}

void w2_z07_n010::OnStopLookVideoLastFrame(tavik::Resource*) { SetScavengerState(eStartEating); }

void w2_z07_n010::StartLeave()
{
    Resume(eStartLeave2);
    PlayOnPanel(m_ScavengerLeavePanel, m_ScavengerLeaveVideo);
    Connect(VideoGetSignalLastFrame(m_ScavengerLeaveVideo), this, &w2_z07_n010::OnLeaveVideoLastFrame);
}

void w2_z07_n010::OnLeaveVideoLastFrame(tavik::Resource*) { SetScavengerState(eStartLeave2); }

void w2_z07_n010::StartLeave2()
{
    Resume(eFlying);
    // Hidden here and not in the handler before, so that a return which takes up at eStartLeave2
    // hides the first panel as well.
    GeometrySetVisibility(m_ScavengerLeavePanel, false);
    PlayOnPanel(m_ScavengerLeavePanel2, m_ScavengerLeaveVideo2);
    Connect(VideoGetSignalLastFrame(m_ScavengerLeaveVideo2), this, &w2_z07_n010::OnLeave2VideoLastFrame);
}

// The third part of the departure has no state of its own and is started from here. The saved
// point stays at eFlying, as StartLeave2 stored it, so a return during the second or third part
// finds the scavenger in the air.
void w2_z07_n010::OnLeave2VideoLastFrame(tavik::Resource*)
{
    GeometrySetVisibility(m_ScavengerLeavePanel2, false);
    PlayOnPanel(m_ScavengerLeavePanel3, m_ScavengerLeaveVideo3);
    Connect(VideoGetSignalLastFrame(m_ScavengerLeaveVideo3), this, &w2_z07_n010::OnLeave3VideoLastFrame);
}

void w2_z07_n010::OnLeave3VideoLastFrame(tavik::Resource*) { SetScavengerState(eFlying); }

// --- The predator's attack, node 060.

Ai* w2_z07_n060::Create() { return CreateLogic<w2_z07_n060>(); }

void w2_z07_n060::OnLoadInitStruct(InitStruct& init)
{
    AiWarpBase::OnLoadInitStruct(init);
    const ResPtr unknown("?");
    init.ReadMember("m_PredatorStartingPanel", m_PredatorStartingPanel, unknown);
    init.ReadMember("m_PredatorStartingVideo", m_PredatorStartingVideo, unknown);
    init.ReadMember("m_PredatorEndPanel", m_PredatorEndPanel, unknown);
    init.ReadMember("m_PredatorEndVideo", m_PredatorEndVideo, unknown);
    init.ReadMember("m_PredatorBreathingVideo", m_PredatorBreathingVideo, unknown);
    init.ReadMember("m_FirstTimeInNode", m_FirstTimeInNode, unknown);
    init.ReadMember("m_LeaveToZone12", m_LeaveToZone12, unknown);
    InitReadArray(init, "m_interpolator", m_interpolator, "?");
}

void w2_z07_n060::ResPause() { PauseWithSavePoint(*this); }

void w2_z07_n060::OnActivate()
{
    // The node is set up when a context has been activated: every
    // activation, whichever it is, while the object lives.
    Connect(ContextGetSignalActivate(), this, &w2_z07_n060::OnContextActivate, NodeArrival::kContextLevel);
}

void w2_z07_n060::OnContextActivate(uint32_t, uint32_t, uint32_t)
{
    // The base class is activated here and not in OnActivate, so its setup is repeated together
    // with the rest on every context activation.
    AiWarpBase::OnActivate();
    // Only the first interpolator is listened to. Its end counts as the end of the whole warp,
    // whatever point the others have reached.
    Connect(InterpolatorGetSignalFinished(m_interpolator[0]), this, &w2_z07_n060::OnWarpInterpolatorFinished);
    PanelSetState(m_PredatorStartingPanel, m_PredatorStartingVideo);
    PanelSetState(m_PredatorEndPanel, m_PredatorEndVideo);
    // The attack waits until the starting panel comes into view. The flag falls only in
    // OnEndVideoLastFrame, so an attack that was not played to its end is armed again on the next
    // visit.
    if (ReadFlag(m_FirstTimeInNode)) {
        VariableSetValue(m_LeaveToZone12, false);
        Connect(PanelGetSignalEnterFrustum(m_PredatorStartingPanel), this, &w2_z07_n060::CallStartingPanelInView);
        return;
    }
    // With this flag set the end panel keeps the state given above and no breathing video is
    // started.
    if (ReadFlag(m_LeaveToZone12))
        return;
    StartBreathing();
}

// Called at the end of the attack and also on a later arrival with no attack before it, so it sets
// the panel, the looping and the playback itself.
void w2_z07_n060::StartBreathing()
{
    PanelSetState(m_PredatorEndPanel, m_PredatorBreathingVideo);
    VideoSetOptimizationType(m_PredatorBreathingVideo, VideoConstOptimizationType::FullNotSynch);
    VideoSetLooping(m_PredatorBreathingVideo, true);
    VideoPlay(m_PredatorBreathingVideo);
}

void w2_z07_n060::OnStartingPanelInView(tavik::Resource*)
{
    // Without this, turning away and back would start the attack a second time.
    DisableConnection(PanelGetSignalEnterFrustum(m_PredatorStartingPanel), this,
                      &w2_z07_n060::CallStartingPanelInView);
    FadeHand(false);
    CursorSetPositionCenter();
    // Holds until OnWarpInterpolatorFinished sets plain free look again. Any change that keeps the
    // warp from finishing would leave the player in this mode.
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    FadeHand(false);
    PanelSetState(m_PredatorStartingPanel, m_PredatorStartingVideo);
    VideoPlay(m_PredatorStartingVideo);
    // Two handlers share one signal, each with its own frame number and each dropping only its own
    // connection, so neither depends on the other having run.
    Connect(VideoGetSignalFrameChange(m_PredatorStartingVideo), this, &w2_z07_n060::OnStartingVideoShake);
    Connect(VideoGetSignalFrameChange(m_PredatorStartingVideo), this, &w2_z07_n060::OnStartingVideoWarp);
}

void w2_z07_n060::OnStartingVideoShake(tavik::Resource*, uint32_t frame)
{
    // A threshold, not an equality: if the playback jumps over kShakeFrame, the next reported
    // frame still sets the shaking off. Dropping the connection at the end keeps it to one time.
    if (frame < kShakeFrame)
        return;
    OrientationVibration(5.0f, 3.5f, 1.55f, 0.6f, 0.7f, ORIENTATION_VIBRATION_DECREASING);
    PanelSetState(m_PredatorEndPanel, m_PredatorEndVideo);
    VideoPlay(m_PredatorEndVideo);
    Connect(VideoGetSignalLastFrame(m_PredatorEndVideo), this, &w2_z07_n060::CallEndVideoLastFrame);
    DisableConnection(VideoGetSignalFrameChange(m_PredatorStartingVideo), this, &w2_z07_n060::OnStartingVideoShake);
}

void w2_z07_n060::OnStartingVideoWarp(tavik::Resource*, uint32_t frame)
{
    if (frame < kWarpFrame)
        return;
    StartWarp();
    OrientationVibration(25.0f, 2.75f, 1.25f, 0.6f, 0.8f, ORIENTATION_VIBRATION_DECREASING);
    DisableConnection(VideoGetSignalFrameChange(m_PredatorStartingVideo), this, &w2_z07_n060::OnStartingVideoWarp);
}

// Every interpolator is stopped and reset before it plays, so a later attack in the life of the
// same object starts from the beginning and not from where the last one ended.
void w2_z07_n060::StartWarp()
{
    for (ResPtr& interpolator : m_interpolator) {
        InterpolatorStop(interpolator);
        InterpolatorReset(interpolator);
        InterpolatorPlay(interpolator);
    }
    EnableWarpEffect();
}

// Settles what is saved and what the end panel shows, while OnWarpInterpolatorFinished gives the
// hand and the mode back. Neither of the two waits for the other.
void w2_z07_n060::OnEndVideoLastFrame(tavik::Resource*)
{
    VariableSetValue(m_FirstTimeInNode, false);
    DisableConnection(VideoGetSignalLastFrame(m_PredatorEndVideo), this, &w2_z07_n060::CallEndVideoLastFrame);
    StartBreathing();
}

void w2_z07_n060::OnWarpInterpolatorFinished(tavik::Resource*)
{
    // The object lets the first finished signal it hears pass, once in its
    // life; later attacks end on the first one.
    if (m_ignoreNextFinish) {
        m_ignoreNextFinish = false;
        return;
    }
    DisableWarpEffect();
    FadeHand(true);
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

} // namespace ai
