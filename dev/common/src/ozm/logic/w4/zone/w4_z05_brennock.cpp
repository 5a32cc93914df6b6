// Zone 5's Brennock at node 130 and from afar at node 30, the horn that
// sounds while he waits, and the key puzzle of node 121.
#include <ozm_ai_w4/w4_z05_brennock.h>

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/TimerTicks.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>


namespace ai {

namespace {

// Indexes into m_brennock_panel_state: the speech plays once, the idle video loops.
constexpr uint32_t kSpeech = 0, kIdle = 1;

// Starts from false, so a flag that the read leaves untouched counts as not set.
bool ReadFlag(ResPtr& variable)
{
    bool value = false;
    VariableGetValue(variable, value);
    return value;
}

} // namespace

// --- Node 130 ----------------------------------------------------------------

Ai* w4_z05_n130::Create() { return CreateLogic<w4_z05_n130>(); }

void w4_z05_n130::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_brennock_panel", m_brennock_panel, ResPtr(""));
    InitReadArray(init, "m_brennock_panel_state", m_brennock_panel_state, "");
    init.ReadMember("m_is_brennock_n130_variable", m_is_brennock_n130_variable,
                    ResPtr("global.state.mainage_general.is_brennock_n130"));
    init.ReadMember("m_is_brennock_first_time_n130_variable", m_is_brennock_first_time_n130_variable, ResPtr(""));
    // The quoted name is the lookup key and differs from the member it fills. Renaming the member
    // must leave the key alone; the same goes for the next read.
    init.ReadMember("m_dremmon_key_puzzle_is_resolvedVariable", m_keyResolvedVariable,
                    ResPtr("global.state.w4_z05_121.is_age_key_success"));
    init.ReadMember("m_testPeronalityBeginVariable", m_testPersonalityBeginVariable,
                    ResPtr("global.state.mainage_general.is_test_personality_begin_n50"));
    init.ReadMember("m_h_w4_z05_n030", m_h_w4_z05_n030, ResPtr("w4_z05_n130.h_to_w4_z05_n030"));
    init.ReadMember("m_h_w4_z05_n131", m_h_w4_z05_n131, ResPtr("w4_z05_n130.h_to_w4_z05_n131"));
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, 0.0f);
}

// Does nothing beyond saving the controls unless Brennock is here and the key puzzle is resolved.
// Then the first-time flag decides: false goes straight to the idle loop, true plays the speech
// with its camera and focus.
void w4_z05_n130::OnActivate()
{
    // Comes before the early return because OnDesactivate calls Leave on every path.
    m_liveAction.Save(true);
    if (!ReadFlag(m_is_brennock_n130_variable) || !ReadFlag(m_keyResolvedVariable))
        return;

    VideoSetLooping(m_brennock_panel_state[kIdle], true);
    // Closed on both the idle and the speech path. OnNormalPitch opens only the way to node 30,
    // not this one.
    HotspotEnable(m_h_w4_z05_n131, false);
    if (!ReadFlag(m_is_brennock_first_time_n130_variable)) {
        PanelSetState(m_brennock_panel, m_brennock_panel_state[kIdle]);
        VideoPlay(m_brennock_panel_state[kIdle]);
        return;
    }

    // His first speech opens the personality test.
    AfxDepthOfFieldModifyFocusBegin(m_brennock_panel);
    // Set when the speech starts, not when it ends, so it holds even if the player leaves halfway.
    VariableSetValue(m_testPersonalityBeginVariable, true);
    PanelSetState(m_brennock_panel, m_brennock_panel_state[kSpeech]);
    VideoPlay(m_brennock_panel_state[kSpeech]);
    m_liveAction.AddMarker(m_brennock_panel_state[kSpeech], kNormalPitchFrame);
    // The marker and the last frame do separate jobs: the marker gives the player control and the
    // exit back, the last frame only swaps the speech for the idle loop.
    Connect(VideoGetSignalMarker(m_brennock_panel_state[kSpeech]), this, &w4_z05_n130::OnNormalPitch);
    Connect(VideoGetSignalLastFrame(m_brennock_panel_state[kSpeech]), this, &w4_z05_n130::OnSpeechEnded);
    m_firstFrame.Arm<&w4_z05_n130::OnFirstFrame>(*this, 5);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z05_n130::OnLookAtEnded);
    // The way back stays closed until OnNormalPitch opens it.
    HotspotEnable(m_h_w4_z05_n030, false);
}

// The field of view the speech set stays: the node's own comes back with
// the next node.
void w4_z05_n130::OnDesactivate()
{
    // Leave and the end of the focus are both needed here, since the node can be left before the
    // marker has released them.
    m_liveAction.Leave();
    AfxDepthOfFieldModifyFocusEnd();
}

void w4_z05_n130::ResPause() { PauseWithSavePoint(*this); }

void w4_z05_n130::OnFirstFrame()
{
    m_liveAction.TakeView(m_brennock_panel, m_liveActionMinPitch);
    AfxDepthOfFieldModifyFocusBegin(m_brennock_panel);
    CameraSetFOV(kSpeechFieldOfView);
}

void w4_z05_n130::OnLookAtEnded(const oxa::BasicString& name)
{
    // Stays connected until m_liveAction reports its own look-at as ended. Other look-ats send the
    // same signal and must not break the connection.
    if (m_liveAction.TakeLookAtEnd(name, m_liveActionMinPitch))
        DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w4_z05_n130::OnLookAtEnded);
}

void w4_z05_n130::OnNormalPitch(tavik::Resource*, tavik::VideoMarker* marker)
{
    // Markers that m_liveAction did not add are ignored.
    if (!m_liveAction.IsOwnMarker(marker))
        return;
    AfxDepthOfFieldModifyFocusEnd();
    m_liveAction.GiveBack();
    // The flag is cleared before the save point is taken, and the next activation then goes
    // straight to the idle loop. Only after that does the exit open.
    VariableSetValue(m_is_brennock_first_time_n130_variable, false);
    TakeSavePoint();
    HotspotEnable(m_h_w4_z05_n030, true);
}

void w4_z05_n130::OnSpeechEnded(tavik::Resource*)
{
    PanelSetState(m_brennock_panel, m_brennock_panel_state[kIdle]);
    VideoPlay(m_brennock_panel_state[kIdle]);
}

// --- Node 30 -----------------------------------------------------------------

Ai* w4_z05_n030::Create() { return CreateLogic<w4_z05_n030>(); }

void w4_z05_n030::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_brennock_panel", m_brennock_panel, ResPtr(""));
    init.ReadMember("m_brennock_panel_state", m_brennock_panel_state, ResPtr(""));
    init.ReadMember("m_is_brennock_n130_variable", m_is_brennock_n130_variable,
                    ResPtr("global.state.mainage_general.is_brennock_n130"));
    init.ReadMember("m_dremmon_key_puzzle_is_resolvedVariable", m_keyResolvedVariable, ResPtr(""));
}

// Shows Brennock from afar under the same two conditions as node 130, so the two nodes agree on
// whether he is there. No controls or hotspots are touched.
void w4_z05_n030::OnActivate()
{
    if (!ReadFlag(m_keyResolvedVariable) || !ReadFlag(m_is_brennock_n130_variable))
        return;
    VideoSetLooping(m_brennock_panel_state, true);
    PanelSetState(m_brennock_panel, m_brennock_panel_state);
    VideoPlay(m_brennock_panel_state);
}

// --- The horn ----------------------------------------------------------------

Ai* w4_z05_horn::Create() { return CreateLogic<w4_z05_horn>(); }

void w4_z05_horn::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_horn_sound", m_horn_sound, ResPtr(""));
    init.ReadMember("m_is_brennock_in_n130_variable", m_is_brennock_in_n130_variable, ResPtr(""));
    init.ReadMember("m_dremmon_key_resolved_variable", m_dremmon_key_resolved_variable, ResPtr(""));
    init.ReadMember("m_min_timer_length", m_min_timer_length, 5000.0f);
    init.ReadMember("m_max_timer_length", m_max_timer_length, 10000.0f);
}

void w4_z05_horn::OnActivate()
{
    // If either flag is false the timer is neither connected nor started, and the horn stays
    // silent for this activation. The flags are not read again later.
    if (!ReadFlag(m_is_brennock_in_n130_variable) || !ReadFlag(m_dremmon_key_resolved_variable))
        return;
    Connect(m_timer, this, &w4_z05_horn::OnHornTimer);
    m_timer.Start();
}

// The interval bounds are in milliseconds while the timer is set in ticks, so each drawn length
// has to pass through here.
uint32_t w4_z05_horn::IntervalTicks(float milliseconds)
{
    return TimerTicks(milliseconds);
}

// Each ring draws the wait for the next one, which keeps the horn irregular. With bounds of 5000
// and 10000, a draw of 7500 makes the next ring come 7.5 seconds later.
void w4_z05_horn::OnHornTimer(Timer&)
{
    // Stopped before the new length is set and started again after, so that the wait counts in
    // full from this ring.
    m_timer.Stop();
    m_timer.SetTick(IntervalTicks(DrawRange(m_random, m_min_timer_length, m_max_timer_length)));
    m_timer.Start();
    SoundPlay(m_horn_sound);
}

// --- Node 121 ----------------------------------------------------------------

Ai* w4_z05_n121::Create() { return CreateLogic<w4_z05_n121>(); }

// Tests no flag, so the hand is faded on leaving whether or not the puzzle has been resolved.
void w4_z05_n121::OnDesactivate() { FadeHand(true); }

} // namespace ai
