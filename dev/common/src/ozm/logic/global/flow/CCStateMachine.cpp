/*
 * Plays a graph of states, where taking a transition shows a panel with its video or, in the plain
 * machine, waits for a pause. Loading fills the states; OnActivate connects the signals and,
 * except for the frustum trigger, starts at once. From then on the end of a video or pause calls
 * Step, which chooses a transition, hides the previous panel, shows the new one and makes the
 * target state current. A state without transitions, or a target past the last state, goes to
 * AtEnd instead. The base holds data and triggers; the derived machines differ in Step or in
 * keeping their state between activations.
 */
#include <ozm_ai_global/CCStateMachine.h>

#include "FlowCommands.h"

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_base/Any.h>
#include <ozm_base/CStringUtil.h>

#include <ozm_tavik/Resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ai {

namespace {

// A time or a frame rate worked out in floating point, as a count: what is
// no number or below 0 is 0, what is past the range is its end.
uint32_t ToCount(double value)
{
    if (!(value > 0.0))
        return 0;
    // Casting a double outside the target's range is undefined, so both ends are settled before
    // the cast. Inside the range the fraction is dropped: 2.9 gives 2.
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// Two empty handles do not count as the same resource.
bool SameResource(ResPtr& a, ResPtr& b) { return a.Exist() && b.Exist() && a.GetPtr() == b.GetPtr(); }

} // namespace

CCStateMachineBase::CCStateMachineBase() = default;

CCStateMachineBase::~CCStateMachineBase() = default;

// Runs before ReadStates, which needs the state count read here. Members that belong to another
// trigger are not read and keep the values they had.
void CCStateMachineBase::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_CCNodeVectorSize", m_CCNodeVectorSize, 0u);
    init.ReadMember("m_CC_type", m_CC_type, 0u);
    if (m_CC_type == TRIGGER_TIMER) {
        // Both times are in seconds; AtEnd multiplies by 1000 when it sets the timer.
        init.ReadMember("m_min_time", m_min_time, 15u);
        init.ReadMember("m_max_time", m_max_time, 25u);
    }
    if (m_CC_type == TRIGGER_INTERPOLATOR)
        init.ReadMember("m_fps_interpolator", m_fps_interpolator, ResPtr(""));
    if (m_CC_type == TRIGGER_CLICK_ONCE)
        init.ReadMember("m_hotspot_to_disable", m_hotspot_to_disable, ResPtr(""));
    // Not checked against the state count here: a value at or past it asks OnActivate for a random
    // start.
    init.ReadMember("m_starting_node", m_starting_node, 0u);
}

// Builds the states from flat keys with the indices in brackets, so transition 1 of state 2 has
// its panel under "panneau[2][1]". With keyFrames set, the start and stop keys are read too, and
// the video text of a transition without a panel is not taken as a pause.
void CCStateMachineBase::ReadStates(InitStruct& init, bool keyFrames)
{
    const char* const name = GetOwner() ? GetShortName() : "";
    // Each state takes at least its count's entry: a count beyond the file
    // is cut to what it holds.
    m_CCNodeVectorSize = init.ClampCount(m_CCNodeVectorSize);
    // Replaces whatever states were there, so a second load does not mix with the first.
    m_states.assign(m_CCNodeVectorSize, State());
    // The longest possible key is "optimization" with two ten-digit indices, 36 characters and the
    // terminator, so no key is cut short.
    char key[64];
    for (uint32_t i = 0; i < m_CCNodeVectorSize; ++i) {
        uint32_t count = 0;
        std::snprintf(key, sizeof key, "NbrVideosInNode[%u]", i);
        init.ReadMember(key, count, 0u);
        if (count > kMaxTransitions) {
            AI_WARNING("State %u of the machine \"%s\" declares %u transitions; only the first %u are read.", i, name,
                       count, kMaxTransitions);
            count = kMaxTransitions;
        }
        // Cut before the resize, so that a wrong count in the file cannot ask for more transitions
        // than the file could describe.
        count = init.ClampCount(count);
        std::vector<Transition>& transitions = m_states[i].m_transitions;
        transitions.resize(count);
        for (uint32_t a = 0; a < count; ++a) {
            Transition& t = transitions[a];
            oxa::BasicString video;
            std::snprintf(key, sizeof key, "panneau[%u][%u]", i, a);
            init.ReadMember(key, t.m_panel, ResPtr(""));
            std::snprintf(key, sizeof key, "video[%u][%u]", i, a);
            // Read as text, because what it means depends on whether the panel exists.
            init.ReadMember(key, video, oxa::BasicString(""));
            if (keyFrames) {
                std::snprintf(key, sizeof key, "start_kf[%u][%u]", i, a);
                init.ReadMember(key, t.m_startKeyFrame, ResPtr("NULL"));
                std::snprintf(key, sizeof key, "stop_kf[%u][%u]", i, a);
                init.ReadMember(key, t.m_stopKeyFrame, ResPtr("NULL"));
            }
            std::snprintf(key, sizeof key, "next_state[%u][%u]", i, a);
            init.ReadMember(key, t.m_nextState, 0u);
            std::snprintf(key, sizeof key, "probability[%u][%u]", i, a);
            init.ReadMember(key, t.m_probability, 0.0f);
            std::snprintf(key, sizeof key, "optimization[%u][%u]", i, a);
            init.ReadMember(key, t.m_optimization, 0u);
            // Without a panel the transition is a pause, and its video text
            // the pause's length.
            if (t.m_panel.Exist())
                t.m_video = ResPtr(video);
            else if (!keyFrames)
                m_pauseLength = ozm_base::CStringUtilNative::ToU32(video.c_str());
        }
    }
    for (uint32_t i = 0; i < m_CCNodeVectorSize; ++i) {
        const std::vector<Transition>& transitions = m_states[i].m_transitions;
        for (uint32_t a = 0; a < transitions.size(); ++a) {
            // The target is reported but kept as it is. With 3 states, a target of 3 makes
            // CurrentState return null, which Step takes as the end.
            if (transitions[a].m_nextState >= m_CCNodeVectorSize)
                AI_WARNING("Transition %u of state %u of the machine \"%s\" leads to state %u of %u; the machine "
                           "ends there.",
                           a, i, name, transitions[a].m_nextState, m_CCNodeVectorSize);
        }
    }
}

// Guards the code that reaches straight for the first transition of state 0. Start asks for it
// even when it is given another state.
bool CCStateMachineBase::CanStart() const { return !m_states.empty() && !m_states[0].m_transitions.empty(); }

// Null means that the last transition led outside the states.
const CCStateMachineBase::State* CCStateMachineBase::CurrentState() const
{
    return m_currentState < m_states.size() ? &m_states[m_currentState] : nullptr;
}

uint32_t CCStateMachineBase::ChooseByChance(const State& state, float draw)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < state.m_transitions.size(); ++i) {
        sum += state.m_transitions[i].m_probability;
        if (sum >= draw || sum >= 1.0f)
            return i;
    }
    return 0;
}

// Finds a transition that leaves the current state. The state passed in must be the current one,
// as targets are compared with m_currentState. The transition count is returned when there is
// none, so callers compare before indexing.
uint32_t CCStateMachineBase::FirstWayOut(const State& state) const
{
    for (uint32_t i = 0; i < state.m_transitions.size(); ++i)
        if (state.m_transitions[i].m_nextState != m_currentState)
            return i;
    return static_cast<uint32_t>(state.m_transitions.size());
}

// The counterpart of FirstWayOut: finds a transition that loops back to the current state, with
// the same result when there is none.
uint32_t CCStateMachineBase::FirstIdle(const State& state) const
{
    for (uint32_t i = 0; i < state.m_transitions.size(); ++i)
        if (state.m_transitions[i].m_nextState == m_currentState)
            return i;
    return static_cast<uint32_t>(state.m_transitions.size());
}

// Picks the index of the transition to take. The state must have at least one, since 0 is the
// fallback on every path. The callbacks run before Moved, so m_currentState is still the state
// being left when they use it.
template <class OnClicked, class OnIdle>
uint32_t CCStateMachineBase::Choose(const State& state, OnClicked&& onClicked, OnIdle&& onIdle)
{
    // Drawn on every step, so that the sequence of draws does not depend on
    // the trigger.
    const float draw = m_random.Random();
    // After a click-once machine has turned into TRIGGER_NONE, it comes through here too and goes
    // on by chance.
    if (m_CC_type != TRIGGER_CLICK_ONCE && m_CC_type != TRIGGER_CLICK)
        return ChooseByChance(state, draw);
    const uint32_t count = static_cast<uint32_t>(state.m_transitions.size());
    // A click waits here until the running video or pause is over, then takes the first way out.
    // onClicked hears whether there was one, as the machines differ in when they forget the click.
    if (m_clicked) {
        const uint32_t chosen = FirstWayOut(state);
        onClicked(chosen < count);
        return chosen < count ? chosen : 0;
    }
    // Without a click the machine keeps looping in its state. If the state has no loop, transition
    // 0 is taken and onIdle is not called.
    const uint32_t chosen = FirstIdle(state);
    if (chosen >= count)
        return 0;
    onIdle(chosen);
    return chosen;
}

// Turns the click connection made in OnActivate on or off, under the same conditions on the first
// panel.
void CCStateMachineBase::EnableClick(bool enable)
{
    if (!CanStart() || !FirstPanel().Exist() || !FirstPanel().IsInstanceOf(GeometryClass()))
        return;
    if (enable)
        EnableConnection(GeometryGetSignalCursorClick(FirstPanel()), this, &CCStateMachineBase::OnClick);
    else
        DisableConnection(GeometryGetSignalCursorClick(FirstPanel()), this, &CCStateMachineBase::OnClick);
}

void CCStateMachineBase::HidePrevious()
{
    // Negative indices mean that no step has been taken yet, which is why these two are signed.
    if (m_previousState < 0 || m_previousTransition < 0 || static_cast<uint32_t>(m_previousState) >= m_states.size())
        return;
    std::vector<Transition>& transitions = m_states[static_cast<uint32_t>(m_previousState)].m_transitions;
    if (static_cast<uint32_t>(m_previousTransition) >= transitions.size())
        return;
    ResPtr& panel = transitions[static_cast<uint32_t>(m_previousTransition)].m_panel;
    if (panel.Exist())
        GeometrySetVisibility(panel, false);
}

void CCStateMachineBase::AtEnd()
{
    // The timer trigger waits to start again; the interpolator's rate stops.
    if (m_CC_type == TRIGGER_TIMER) {
        // The maximum becomes a double before the subtraction, so a maximum below the minimum
        // gives a negative span and not a huge unsigned one. With 15 and 25, a draw of 0.5 gives
        // 20 seconds, set as 20000.
        const double seconds = m_min_time + static_cast<double>(m_random.Random()) * (double(m_max_time) - m_min_time);
        m_triggerTimer.SetTick(ToCount(seconds * 1000.0));
        m_triggerTimer.Reset();
        m_triggerTimer.Start();
    } else if (m_CC_type == TRIGGER_INTERPOLATOR && m_fps_interpolator.Exist()) {
        InterpolatorStop(m_fps_interpolator);
    }
}

// Must come last in a step: until then m_currentState names the state whose transition is being
// played. The old state is noted first, so that the next HidePrevious can find its panel.
void CCStateMachineBase::Moved(uint32_t chosen)
{
    m_previousState = static_cast<int32_t>(m_currentState);
    m_previousTransition = static_cast<int32_t>(chosen);
    // May lie past the last state; the next Step finds that out.
    m_currentState = m_states[m_currentState].m_transitions[chosen].m_nextState;
}

// Connects each video's end to the next step, sets up the trigger and starts the machine. The
// video-to-panel list is rebuilt here because the end signal brings the video alone, and
// OnVideoEnd has to find the panel to hide.
void CCStateMachineBase::OnActivate()
{
    m_videoPanels.clear();
    for (State& state : m_states) {
        for (Transition& t : state.m_transitions) {
            if (!t.m_panel.Exist() || !t.m_video.Exist())
                continue;
            tavik::Resource* const video = t.m_video.GetPtr();
            Connect(VideoGetSignalLastFrame(t.m_video), this, &CCStateMachineBase::OnVideoEnd, 0);
            // A video used by several transitions has one entry, which holds the panel of the last
            // of them.
            auto found = std::find_if(m_videoPanels.begin(), m_videoPanels.end(),
                                      [video](const auto& entry) { return entry.first == video; });
            if (found != m_videoPanels.end())
                found->second = t.m_panel;
            else
                m_videoPanels.emplace_back(video, t.m_panel);
            VideoSetOptimizationType(t.m_video, t.m_optimization);
        }
    }
    Connect(m_pauseTimer, this, &CCStateMachineBase::OnPauseTimer, 0);
    m_hotspotDisabled = false;
    // A machine without a first transition has nothing to start from.
    if (!CanStart())
        return;
    ResPtr& panel = FirstPanel();
    switch (m_CC_type) {
    case TRIGGER_FRUSTUM:
        if (panel.Exist() && panel.IsInstanceOf(PanelClass())) {
            ResPtr& video = m_states[0].m_transitions[0].m_video;
            if (video.Exist())
                PanelSetState(panel, video);
            GeometrySetVisibility(panel, false);
            // Either signal can start the machine; StartFromFrustum then disables both.
            Connect(PanelGetSignalEnterFrustum(panel), this, &CCStateMachineBase::OnEnterFrustum, 0);
            Connect(PanelGetSignalPanelInsideFrustum(panel), this, &CCStateMachineBase::OnInsideFrustum, 0);
        }
        break;
    case TRIGGER_CLICK_ONCE:
    case TRIGGER_CLICK:
        if (panel.Exist() && panel.IsInstanceOf(GeometryClass())) {
            if (AiUserControls::HasInstance())
                AiUserControls::GetInstance().ConnectContextualClick(
                    GeometryGetSignalCursorClick(panel), this, &CCStateMachineBase::OnClick, panel,
                    AiUserControls::CursorState(7));
            else
                Connect(GeometryGetSignalCursorClick(panel), this, &CCStateMachineBase::OnClick, 5);
        }
        break;
    case TRIGGER_TIMER:
        Connect(m_triggerTimer, this, &CCStateMachineBase::OnTriggerTimer, 0);
        break;
    case TRIGGER_INTERPOLATOR:
        if (m_fps_interpolator.Exist())
            Connect(InterpolatorGetSignalValueChanged(m_fps_interpolator), this, &CCStateMachineBase::OnSpeed, 0);
        break;
    default:
        break;
    }
    // Draws a random start. With 4 states a draw of 0.5 gives 1.9995, so state 1, and a draw of
    // 1.0 gives 3.999, so state 3. In a large float the 0.001 is lost to rounding, hence the cap.
    // CanStart has made sure that the count is not 0. The result is stored, so enabling the
    // machine later starts from the same state.
    if (m_starting_node >= m_CCNodeVectorSize) {
        const float draw = m_random.Random() * (static_cast<float>(m_CCNodeVectorSize) - 0.001f);
        m_starting_node = std::min(ToCount(draw), m_CCNodeVectorSize - 1);
    }
    // The timer trigger also starts right away; its timer is first set when the machine reaches an
    // end.
    if (m_CC_type != TRIGGER_FRUSTUM)
        Start(m_starting_node);
}

void CCStateMachineBase::OnDesactivate()
{
    // Start leaves the interpolator looping, so it has to be stopped here if the machine did not
    // reach its end.
    if (m_CC_type == TRIGGER_INTERPOLATOR && m_fps_interpolator.Exist())
        InterpolatorStop(m_fps_interpolator);
}

// Makes the given state current and takes a step from it. A disabled machine ignores the call,
// which covers the trigger timer and the frustum signals as well.
void CCStateMachineBase::Start(uint32_t state)
{
    if (!m_enabled || !CanStart())
        return;
    m_currentState = state;
    if (m_CC_type == TRIGGER_INTERPOLATOR) {
        // The base rate comes from the first video of state 0, whichever state is started. It is
        // read before the interpolator plays, because OnSpeed multiplies by it.
        ResPtr& video = m_states[0].m_transitions[0].m_video;
        if (video.Exist())
            m_baseFps = VideoGetFPS(video);
        if (m_fps_interpolator.Exist()) {
            InterpolatorReset(m_fps_interpolator);
            InterpolatorLoop(m_fps_interpolator, true);
            InterpolatorPlay(m_fps_interpolator);
        }
    }
    Step();
}

void CCStateMachineBase::SetEnable(bool enable)
{
    // Set before anything else: Start checks it, and so do the handlers of signals that arrive
    // after the machine is turned off.
    m_enabled = enable;
    if (enable) {
        // Enabling goes back to the starting node and does not resume the old state, even if the
        // machine was already enabled.
        Start(m_starting_node);
        return;
    }
    // The timers keep running, but their handlers do nothing while the machine is disabled.
    if (m_videoPlaying.Exist())
        VideoStop(m_videoPlaying);
    for (State& state : m_states)
        for (Transition& t : state.m_transitions)
            if (t.m_panel.Exist())
                GeometrySetVisibility(t.m_panel, false);
}

void CCStateMachineBase::OnVideoEnd(tavik::Resource* video)
{
    if (!m_enabled)
        return;
    for (auto& [ended, panel] : m_videoPanels) {
        if (ended == video && panel.Exist()) {
            GeometrySetVisibility(panel, false);
            break;
        }
    }
    // Ends the click-once sequence in the plain machine. The first video end after a click still
    // finds m_clicked set, and its Step clears it and plays the way out. The end of that video
    // comes here with m_clicked false, so the hotspot returns and chance takes over.
    if (m_CC_type == TRIGGER_CLICK_ONCE && !m_clicked && m_hotspotDisabled) {
        if (m_hotspot_to_disable.Exist())
            HotspotEnable(m_hotspot_to_disable, true);
        m_CC_type = TRIGGER_NONE;
        m_hotspotDisabled = false;
    }
    Step();
}

void CCStateMachineBase::OnPauseTimer(Timer&)
{
    if (!m_enabled)
        return;
    // Stopped before the step, since Step may start this same timer for another pause.
    m_pauseTimer.Stop();
    Step();
}

void CCStateMachineBase::OnTriggerTimer(Timer&)
{
    m_triggerTimer.Stop();
    // Each new round begins at state 0, not at the starting node.
    Start(0);
}

void CCStateMachineBase::StartFromFrustum()
{
    if (CanStart() && FirstPanel().Exist()) {
        // Without this, each later entry of the panel into view would start the machine over.
        DisableConnection(PanelGetSignalEnterFrustum(FirstPanel()), this, &CCStateMachineBase::OnEnterFrustum);
        DisableConnection(PanelGetSignalPanelInsideFrustum(FirstPanel()), this, &CCStateMachineBase::OnInsideFrustum);
    }
    Start(m_starting_node);
}

void CCStateMachineBase::OnEnterFrustum(tavik::Resource*) { StartFromFrustum(); }

void CCStateMachineBase::OnInsideFrustum(tavik::Resource*, bool) { StartFromFrustum(); }

void CCStateMachineBase::OnClick(tavik::Resource*, bool& handled, bool& stop)
{
    // The click is taken as handled even while the machine is disabled.
    handled = true;
    stop = true;
    if (!m_enabled)
        return;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().PlayActionAnim(AiUserControls::CursorActionAnim(1));
    // No further click is accepted until an idle step enables it again.
    EnableClick(false);
    // Only noted here: the running video plays to its end, and the Step after it acts on the
    // click.
    m_clicked = true;
    m_hotspotDisabled = true;
    if (m_CC_type == TRIGGER_CLICK_ONCE && m_hotspot_to_disable.Exist())
        HotspotEnable(m_hotspot_to_disable, false);
}

void CCStateMachineBase::OnSpeed(tavik::Resource*, ozm_base::Any& value)
{
    if (!m_enabled)
        return;
    double factor = 0.0;
    if (const float* single = value.Get<float>())
        factor = *single;
    else if (const double* twice = value.Get<double>())
        factor = static_cast<float>(*twice);
    if (m_videoPlaying.Exist())
        VideoSetFPS(m_videoPlaying, ToCount(static_cast<double>(m_baseFps) * factor));
}

// ---------------------------------------------------------------------------

Ai* CCStateMachine::Create() { return CreateLogic<CCStateMachine>(); }

void CCStateMachine::OnLoadInitStruct(InitStruct& init)
{
    CCStateMachineBase::OnLoadInitStruct(init);
    ReadStates(init, false);
}

void CCStateMachine::Step()
{
    const State* state = CurrentState();
    if (!state || state->m_transitions.empty()) {
        AtEnd();
        return;
    }
    // The click-once form forgets the click whether or not it led out; the
    // click form keeps it until a way out is taken.
    const uint32_t chosen = Choose(
        *state,
        [this](bool wayOut) {
            if (m_CC_type == TRIGGER_CLICK_ONCE || wayOut)
                m_clicked = false;
        },
        [this](uint32_t idle) {
            // The click signal is connected on the first panel alone, so clicks are enabled only
            // when the idle transition shows that panel.
            if (CanStart() && SameResource(m_states[m_currentState].m_transitions[idle].m_panel, FirstPanel()))
                EnableClick(true);
        });
    // Hidden before the new panel is shown, because both may be the same one, which must end up
    // visible.
    HidePrevious();
    Transition& t = m_states[m_currentState].m_transitions[chosen];
    if (t.m_panel.Exist()) {
        GeometrySetVisibility(t.m_panel, true);
        if (t.m_video.Exist()) {
            PanelSetState(t.m_panel, t.m_video);
            VideoPlay(t.m_video);
        }
        m_videoPlaying = t.m_video;
    } else {
        m_pauseTimer.SetTick(m_pauseLength);
        m_pauseTimer.Reset();
        m_pauseTimer.Start();
    }
    Moved(chosen);
}

// ---------------------------------------------------------------------------

Ai* CCStateMachineKf::Create() { return CreateLogic<CCStateMachineKf>(); }

void CCStateMachineKf::OnLoadInitStruct(InitStruct& init)
{
    CCStateMachineBase::OnLoadInitStruct(init);
    ReadStates(init, true);
}

// Follows the order of the plain machine's Step, but plays the part of the video between the
// transition's key frames.
void CCStateMachineKf::Step()
{
    const State* state = CurrentState();
    if (!state || state->m_transitions.empty()) {
        AtEnd();
        return;
    }
    const uint32_t chosen = Choose(
        *state,
        [this](bool wayOut) {
            if (!wayOut)
                return;
            // The click sequence runs once: the click-once form turns into a
            // machine of chance at once.
            if (m_CC_type == TRIGGER_CLICK)
                m_clicked = false;
            else
                m_CC_type = TRIGGER_NONE;
        },
        [this](uint32_t idle) {
            // The idle transition's own panel is enabled here, whether or not it is the first
            // panel.
            ResPtr& panel = m_states[m_currentState].m_transitions[idle].m_panel;
            if (panel.Exist())
                GeometryEnable(panel, true);
        });
    HidePrevious();
    Transition& t = m_states[m_currentState].m_transitions[chosen];
    if (t.m_panel.Exist() && t.m_video.Exist()) {
        GeometrySetVisibility(t.m_panel, true);
        // Each key frame may be missing on its own: without a stop the video plays to its last
        // frame, without a start it begins at 1, and without both it plays whole.
        const bool start = t.m_startKeyFrame.Exist();
        const bool stop = t.m_stopKeyFrame.Exist();
        if (start) {
            PanelSetStateWithKeyFrame(t.m_panel, t.m_video, t.m_startKeyFrame);
            // Set again at each step, because transitions that share a video may ask for different
            // values, and OnActivate leaves the last one in place.
            VideoSetOptimizationType(t.m_video, t.m_optimization);
            if (stop)
                VideoPlay(t.m_video, t.m_startKeyFrame, t.m_stopKeyFrame);
            else
                VideoPlay(t.m_video, t.m_startKeyFrame, VideoGetLastFrame(t.m_video));
        } else if (stop) {
            PanelSetStateWithKeyFrame(t.m_panel, t.m_video, 1u);
            VideoSetOptimizationType(t.m_video, t.m_optimization);
            VideoPlay(t.m_video, 1u, t.m_stopKeyFrame);
        } else {
            PanelSetState(t.m_panel, t.m_video);
            VideoSetOptimizationType(t.m_video, t.m_optimization);
            VideoPlay(t.m_video);
        }
        m_videoPlaying = t.m_video;
    }
    Moved(chosen);
}

// ---------------------------------------------------------------------------

Ai* CCStateMachineSave::Create() { return CreateLogic<CCStateMachineSave>(); }

void CCStateMachineSave::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_currentStateName", m_currentStateName, ResPtr("NULL"));
    CCStateMachine::OnLoadInitStruct(init);
}

void CCStateMachineSave::OnActivate()
{
    // Fetched before the base activates, which starts from m_starting_node. A stored value at or
    // past the state count leads to a random start there.
    if (m_currentStateName.Exist())
        VariableGetValue(m_currentStateName, m_starting_node);
    CCStateMachine::OnActivate();
}

void CCStateMachineSave::OnDesactivate()
{
    // Moved has already run for the playing transition, so its target is what gets stored. If the
    // one from state 0 to state 2 is playing, the next activation starts at 2.
    if (m_currentStateName.Exist())
        VariableSetValue(m_currentStateName, m_currentState);
    CCStateMachine::OnDesactivate();
}

namespace {
// Goes through the base class, so one command serves all the machines here.
void StateMachineSetEnable(ResPtr& logic, bool enable) { GetLogicObject<CCStateMachineBase>(logic).SetEnable(enable); }
} // namespace

void RegisterCommandsStateMachine()
{
    CommandManager::AddCommand(MakeCommand("AiCCStateMachineSetEnable", &StateMachineSetEnable));
}

} // namespace ai
