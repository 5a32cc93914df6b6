// The vantrel puzzle room's coordinator.
#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_vt_figurines.h>
#include <ozm_ai_w3/w3_vt_locks.h>
#include <ozm_ai_w3/w3_vt_manager.h>
#include <ozm_ai_w3/w3_vt_music_instrument.h>
#include <ozm_ai_w3/w3_vt_utils.h>

#include "Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <iterator>

namespace ai {

namespace {

constexpr uint32_t kVtManagerWorld = 3;
constexpr uint32_t kVtManagerZone = 5;
constexpr uint32_t kVtManagerFrameLevel = 5;
constexpr float kVtManagerTransitionSpeed = 0.5f;
constexpr const char* kVtManagerTransitionInterpolator = "global.transition_interpolator";
constexpr const char* kVtManagerTransitionEndInterpolator = "global.transition_end_interpolator";
// StopPuzzle silences these four when it also resets the locks.
constexpr const char* kLockSounds[] = {"shared.sound.w3_z05_n094_lock_saphire_declic_LP1",
                                       "shared.sound.w3_z05_n094_lock_saphire_declic_LP2",
                                       "shared.sound.w3_z05_n094_lock_saphire_declic_LP3",
                                       "shared.sound.w3_z05_n094_lock_saphire_declic_LP4"};
// The figurines' chords.
constexpr rail_key kFigurine1Chord{12, 12, 12};
// OnRailKey calls figurine 0 for the notes 10, 5, 5 and figurine 1 for 12, 12, 12.
constexpr rail_key kFigurine0Chord{10, 5, 5};

} // namespace

Ai* w3_vt_manager::Create() { return CreateLogic<w3_vt_manager>(); }

void w3_vt_manager::OnLoadInitStruct(InitStruct& init)
{
    // The other objects of the room are kept as names here and looked up in OnFirstFrame.
    init.ReadMember("m_lights_string", m_lights_string, oxa::BasicString(""));
    init.ReadMember("m_music_instrument_string", m_music_instrument_string, oxa::BasicString(""));
    init.ReadMember("m_utils_string", m_utils_string, oxa::BasicString(""));
    init.ReadMember("m_locks_string", m_locks_string, oxa::BasicString(""));
    init.ReadMember("m_figurines_string", m_figurines_string, oxa::BasicString(""));
    init.ReadMember("m_puzzle_over_variable", m_puzzle_over_variable, ResPtr(""));
    init.ReadMember("m_bavette_position_variable", m_bavette_position_variable, ResPtr(""));
    init.ReadMember("m_z06_n040_selector_position_variable", m_z06_n040_selector_position_variable, ResPtr(""));
    init.ReadMember("m_door_z05_n050_opened_variable", m_door_z05_n050_opened_variable, ResPtr(""));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    InitReadArray(init, "m_layer_states", m_layer_states, oxa::BasicString(""));
    init.ReadMember("m_slider_panel", m_slider_panel, ResPtr(""));
    init.ReadMember("m_slider_panel_state", m_slider_panel_state, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_hotspotRail", m_hotspotRail, ResPtr(""));
    init.ReadMember("m_bridge_panel", m_bridge_panel, ResPtr(""));
    // Entry 0 is the video Solve plays, and entry 1 the state shown when the room is entered with
    // the puzzle already over.
    InitReadArray(init, "m_bridge_panel_state", m_bridge_panel_state, "");
    init.ReadMember("m_trap_panel", m_trap_panel, ResPtr(""));
    // Entry 0 is the video of the trap opening and closing. Entry 1 is the state ResetTrap shows
    // while the total power is below kFullPower.
    InitReadArray(init, "m_trap_panel_state", m_trap_panel_state, "");
    // This key frame splits the trap's video: OnTrapClick plays up to it and CloseTrap plays from
    // it to the end. The gears' key frame further down does the same for their video.
    init.ReadMember("m_trap_panel_state_kf", m_trap_panel_state_kf, ResPtr(""));
    init.ReadMember("m_trap_button_panel", m_trap_button_panel, ResPtr(""));
    init.ReadMember("m_trap_button_panel_state", m_trap_button_panel_state, ResPtr(""));
    init.ReadMember("m_gears_panel", m_gears_panel, ResPtr(""));
    init.ReadMember("m_gears_panel_state", m_gears_panel_state, ResPtr(""));
    init.ReadMember("m_gears_panel_state_kf", m_gears_panel_state_kf, ResPtr(""));
    init.ReadMember("m_side_button_panel", m_side_button_panel, ResPtr(""));
    init.ReadMember("m_side_button_panel_state", m_side_button_panel_state, ResPtr(""));
    InitReadArray(init, "m_transition_panel", m_transition_panel, "");
    InitReadArray(init, "m_transition_panel_state", m_transition_panel_state, "");
    InitReadArray(init, "m_bavette_panel", m_bavette_panel, "");
    InitReadArray(init, "m_bavette_panel_state", m_bavette_panel_state, "");
    // How long the trap stays open before OnTrapTimer closes it, unless the puzzle is stopped
    // earlier.
    init.ReadMember("m_timer_duration", m_timer_duration, 7000u);
    init.ReadMember("m_pitch", m_pitch, 10.0f);
    init.ReadMember("m_yaw", m_yaw, 10.0f);
    InitReadArray(init, "m_mask", m_mask, "");
    init.ReadMember("m_tuning_glow", m_tuning_glow, ResPtr(""));
}

void w3_vt_manager::OnActivate()
{
    m_transition.Clear();
    m_firstFrame.Arm<&w3_vt_manager::OnFirstFrame>(*this, kVtManagerFrameLevel);
    Connect(m_trapTimer, this, &w3_vt_manager::OnTrapTimer);
    // These values must be in place before OnFirstFrame, which derives the phase and the visible
    // state of the room from them.
    VariableGetValue(m_puzzle_over_variable, m_puzzleOver);
    VariableGetValue(m_bavette_position_variable, m_bavettePosition);
    VariableGetValue(m_z06_n040_selector_position_variable, m_z06SelectorPosition);
    VariableGetValue(m_door_z05_n050_opened_variable, m_doorOpened);
    PanelSetState(m_slider_panel, m_slider_panel_state);
    ConnectHotspot(*this, m_trap_panel, &w3_vt_manager::OnTrapClick, vantrel::kCursorOverButton);
    ConnectHotspot(*this, m_trap_button_panel, &w3_vt_manager::OnTrapButtonClick, vantrel::kCursorOverButton);
    ConnectHotspot(*this, m_side_button_panel, &w3_vt_manager::OnSideButtonClick, vantrel::kCursorOverButton);
    ConnectHotspot(*this, m_hotspotRail, &w3_vt_manager::OnLeverHotspotClick, vantrel::kCursorOverRail);
    Connect(VideoGetSignalLastFrame(m_trap_panel_state[0]), this, &w3_vt_manager::OnTrapVideoLastFrame);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w3_vt_manager::OnLeverControlPointChanged);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w3_vt_manager::OnLeverReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w3_vt_manager::OnLeverControlPointAtVertex);
    Connect(VideoGetSignalLastFrame(m_slider_panel_state), this, &w3_vt_manager::OnLeverVideoLastFrame);
    for (uint32_t k = 0; k < kBavetteVideos; ++k)
        ConnectWithUserData(VideoGetSignalLastFrame(m_bavette_panel_state[k]), this,
                            &w3_vt_manager::OnBavetteVideoLastFrame, k);
    // The start of BAVETTE_VIDEO_1 matters as well as its end: the new position is saved when the
    // video starts, and the locks are reset when it ends.
    Connect(VideoGetSignalPlay(m_bavette_panel_state[BAVETTE_VIDEO_1]), this, &w3_vt_manager::OnBavetteVideoPlay);
}

void w3_vt_manager::OnFirstFrame()
{
    // Every object of the room is active by now. One that is missing, or of
    // another class, is reported, and what needs it is skipped.
    ResPtr lights(m_lights_string);
    m_lights = FindLogic<w3_vantrel_lights>(lights, "w3_vantrel_lights");
    ResPtr instrument(m_music_instrument_string);
    m_instrument = FindLogic<w3_vt_music_instrument>(instrument, "w3_vt_music_instrument");
    ResPtr utils(m_utils_string);
    m_utils = FindLogic<w3_vt_utils>(utils, "w3_vt_utils");
    ResPtr locks(m_locks_string);
    m_locks = FindLogic<w3_vt_locks>(locks, "w3_vt_locks");
    ResPtr figurines(m_figurines_string);
    m_figurines = FindLogic<w3_vt_figurines>(figurines, "w3_vt_figurines");
    // The signals are connected here and not in OnActivate because the instrument and the locks
    // are known only after the lookup.
    if (m_instrument) {
        Connect(m_instrument->GetSignalRailKey(), this, &w3_vt_manager::OnRailKey);
        Connect(m_instrument->GetSignalSelectorsAtZero(), this, &w3_vt_manager::OnSelectorsAtZero);
    }
    if (m_locks)
        Connect(m_locks->GetSignalLockMoved(), this, &w3_vt_manager::OnLockMoved);
    // A missing instrument counts as untuned. Untuned gives PHASE_UNTUNED even when the puzzle is
    // over. Tuned gives PHASE_LISTENING while it is unsolved. Once it is over, a selector position
    // of 0 gives PHASE_SOLVED and any other position PHASE_FIGURINES.
    const bool tuned = m_instrument && m_instrument->IsWellTuned();
    if (!m_puzzleOver)
        m_phase = tuned ? PHASE_LISTENING : PHASE_UNTUNED;
    else if (!tuned)
        m_phase = PHASE_UNTUNED;
    else
        m_phase = m_z06SelectorPosition ? PHASE_FIGURINES : PHASE_SOLVED;
    SetInteractive(IsInteractive());
    PanelSetState(m_bridge_panel, m_bridge_panel_state[m_puzzleOver ? 1 : 0]);
    ResetTrap();
    PanelSetState(m_side_button_panel, m_side_button_panel_state);
    // Depth of field stays off while the room is active, and OnDesactivate turns it on again.
    vantrel::EnableDepthOfField(false);
}

void w3_vt_manager::OnDesactivate()
{
    // Just these two values are written back. The selector position and the door state are read by
    // this object but never changed by it.
    VariableSetValue(m_puzzle_over_variable, m_puzzleOver);
    VariableSetValue(m_bavette_position_variable, m_bavettePosition);
    m_transition.Clear();
    vantrel::EnableDepthOfField(true);
}

void w3_vt_manager::ShowRemainingPower()
{
    if (!m_lights)
        return;
    // A missing instrument counts as no power left. The lights show when some power remains and
    // m_bavettePosition is true; in the other cases they are switched off, so a stale display
    // cannot remain.
    const uint8_t remaining = m_instrument ? m_instrument->GetRemainingPower() : 0;
    if (remaining != 0 && m_bavettePosition)
        m_lights->ShowLights(remaining, true);
    else
        m_lights->SwitchOffLights();
}

// Switches the room between playing at the instrument and moving about. ShowRemainingPower, called
// on the way, reads m_bavettePosition, so a caller that changes the position has to do so first.
void w3_vt_manager::SetInteractive(bool on)
{
    if (on) {
        LayerSetState(m_layer_default, m_layer_states[1]);
        ZipEnableAllNodes(kVtManagerWorld, false);
    } else {
        LayerSetState(m_layer_default, m_layer_states[0]);
        // Leaving the interactive state gives the zip nodes back only if the door has been opened;
        // otherwise they are left as they were.
        if (m_doorOpened)
            ZipEnableAllNodes(kVtManagerWorld, true);
    }
    GeometrySetVisibility(m_mask[0], true);
    GeometrySetVisibility(m_mask[1], on);
    GeometrySetVisibility(m_mask[2], on);
    if (m_instrument)
        m_instrument->ShowSelectPanels(on);
    ShowRemainingPower();
    GeometryEnable(m_hotspotRail, on);
    for (ResPtr* panel : {&m_slider_panel, &m_trap_panel, &m_trap_button_panel, &m_gears_panel})
        GeometrySetVisibility(*panel, on);
    if (m_utils) {
        // The two hotspot groups work against each other: the way to node 100 is open while the
        // room is not interactive. The subnodes are open while it is, and just until the puzzle is
        // solved.
        m_utils->EnableHotspots(w3_vt_utils::kHotspotToNode100, !on);
        m_utils->EnableHotspots(w3_vt_utils::kHotspotsToSubnodes, on && !m_puzzleOver);
    }
    if (m_locks)
        m_locks->ShowPanels(on);
    if (m_figurines)
        m_figurines->SetInteractive(on);
}

void w3_vt_manager::ResetTrap()
{
    const bool interactive = IsInteractive();
    // The trap goes back to closed whatever it was doing, so the button is disabled below and the
    // trap panel takes the clicks again.
    m_trapOpen = false;
    if (w3_vt_utils::GetTotalPower() < kFullPower)
        PanelSetState(m_trap_panel, m_trap_panel_state[1]);
    else
        PanelSetStateWithKeyFrame(m_trap_panel, m_trap_panel_state[0], 1u);
    PanelSetState(m_trap_button_panel, m_trap_button_panel_state);
    PanelSetState(m_gears_panel, m_gears_panel_state);
    NevraNodeSetLayerIndex(m_trap_panel, 1);
    NevraNodeSetLayerIndex(m_trap_button_panel, 2);
    GeometrySetCollisionPrecision(m_trap_panel, static_cast<CollisionPrecision>(2));
    GeometrySetCollisionPrecision(m_trap_button_panel, static_cast<CollisionPrecision>(2));
    GeometryEnable(m_trap_button_panel, false);
    GeometryEnable(m_trap_panel, interactive);
    GeometrySetVisibility(m_trap_button_panel, interactive);
    GeometrySetVisibility(m_trap_panel, interactive);
    GeometrySetVisibility(m_gears_panel, interactive);
}

void w3_vt_manager::Solve()
{
    // The flag is set before the variable is written and the save point taken, so that the save
    // holds the solved puzzle.
    m_puzzleOver = true;
    m_phase = PHASE_SOLVED;
    if (m_utils)
        m_utils->EnableHotspots(w3_vt_utils::kHotspotsToSubnodes, false);
    VideoPlay(m_bridge_panel_state[0]);
    VariableSetValue(m_puzzle_over_variable, m_puzzleOver);
    TakeSavePoint();
}

void w3_vt_manager::OnRailKey(rail_key chord)
{
    // The power display is refreshed for each chord and in each phase, before the phase decides
    // what else the chord does.
    ShowRemainingPower();
    switch (m_phase) {
    case PHASE_SOLVED:
        // After the solution the locks still move to the chords, but AllUnlocked is no longer
        // asked, so Solve does not run a second time.
        if (m_locks && m_instrument)
            m_locks->Evaluate(m_instrument->GetNotes());
        break;
    case PHASE_LISTENING:
        if (m_locks && m_instrument) {
            m_locks->Evaluate(m_instrument->GetNotes());
            // The test follows Evaluate directly, because an opening lock counts as unlocked only
            // until its movement ends.
            if (m_locks->AllUnlocked())
                Solve();
        }
        break;
    case PHASE_FIGURINES:
        if (chord == kFigurine1Chord || chord == kFigurine0Chord) {
            // A held figurine chord calls its figurine once, until another
            // chord is played.
            if (!m_figurineChordTaken) {
                // The rails are released before the look-at begins, since LookAtFigurine fixes the
                // view and fades the hand.
                if (m_instrument)
                    m_instrument->ReleaseRails();
                if (m_figurines)
                    m_figurines->LookAtFigurine(chord == kFigurine1Chord ? 1 : 0);
                // The flag is set even if the figurine refuses the call. After 12, 12, 12 a repeat
                // of that chord, or 10, 5, 5 straight after it, does nothing; another chord clears
                // the flag, and then either works again.
                m_figurineChordTaken = 1;
            }
        } else {
            m_figurineChordTaken = 0;
        }
        break;
    // While the instrument is untuned, chords move neither the locks nor the figurines.
    default:
        break;
    }
}

void w3_vt_manager::OnLockMoved()
{
    // Evaluates the notes the instrument holds now, so a lock keeps moving as long as its chord is
    // held. The test for the solution is left to OnRailKey.
    if (m_locks && m_instrument)
        m_locks->Evaluate(m_instrument->GetNotes());
}

void w3_vt_manager::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // Forgets the result of an earlier pull, so that a new grab released halfway does not count as
    // having reached the end.
    m_leverAtEnd = false;
    ChangeCursorState(vantrel::kCursorHoldsRail);
    CursorRailGrab(m_rail, true);
}

void w3_vt_manager::OnLeverControlPointChanged(tavik::Resource*, float position)
{
    vantrel::FollowLever(m_slider_panel_state, position);
}

void w3_vt_manager::OnLeverControlPointAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    vantrel::LeverAtVertex(m_rail, vertex, m_leverAtEnd);
}

void w3_vt_manager::OnLeverReleased(tavik::Resource*, float)
{
    if (m_leverAtEnd) {
        // The choice is stored before the selectors are reset, because the instrument's signal
        // leads to OnSelectorsAtZero, which reads it to pick the transition.
        m_exitChoice = EXIT_LEVER;
        if (m_instrument)
            m_instrument->ResetSelectors();
        StopPuzzle(true);
        return;
    }
    const uint32_t current = VideoGetCurrentFrame(m_slider_panel_state);
    // A lever let go early runs back to frame 1, for instance from frame 12 down to 1, and cannot
    // be grabbed until OnLeverVideoLastFrame. At frame 1 nothing would play, so the hotspot must
    // stay enabled: no video end would come to restore it.
    if (current != 1) {
        VideoPlayReverse(m_slider_panel_state, current, 1u);
        GeometryEnable(m_hotspotRail, false);
    }
}

void w3_vt_manager::OnLeverVideoLastFrame(tavik::Resource*)
{
    // The control point returns to vertex 0 along with the picture, so that the next grab starts
    // with the rail and the video in step.
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    GeometryEnable(m_hotspotRail, true);
}

void w3_vt_manager::OnTrapClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(vantrel::kActionButton);
    // The hand presses in either case, but the trap opens only when the total power equals
    // kFullPower.
    if (w3_vt_utils::GetTotalPower() != kFullPower)
        return;
    m_trapOpen = true;
    VideoPlay(m_trap_panel_state[0], 1u, m_trap_panel_state_kf);
    VideoPlay(m_gears_panel_state, 1u, m_gears_panel_state_kf);
    // Clicks pass from the trap to the button beneath it while the trap is open; CloseTrap swaps
    // them back.
    GeometryEnable(m_trap_button_panel, true);
    GeometryEnable(m_trap_panel, false);
    // The glow stays hidden until the closing video has ended, when OnTrapVideoLastFrame shows it
    // again.
    GeometrySetVisibility(m_tuning_glow, false);
    m_trapTimer.SetTick(m_timer_duration);
    m_trapTimer.Start();
}

void w3_vt_manager::CloseTrap()
{
    // Cleared before the closing video starts, because OnTrapVideoLastFrame takes a false value as
    // the sign that the trap has closed.
    m_trapOpen = false;
    // StopPuzzle can close the trap before its time is up. Without the stop, the timer would then
    // close it a second time.
    m_trapTimer.Stop();
    VideoPlay(m_trap_panel_state[0], m_trap_panel_state_kf, VideoGetLastFrame(m_trap_panel_state[0]));
    VideoPlay(m_gears_panel_state, m_gears_panel_state_kf, VideoGetLastFrame(m_gears_panel_state));
    GeometryEnable(m_trap_button_panel, false);
    GeometryEnable(m_trap_panel, true);
}

void w3_vt_manager::OnTrapTimer(Timer&) { CloseTrap(); }

void w3_vt_manager::OnTrapVideoLastFrame(tavik::Resource*)
{
    // The opening and the closing use the same video, so the signal alone does not tell which has
    // ended. While the trap is open the glow must stay hidden.
    if (!m_trapOpen)
        GeometrySetVisibility(m_tuning_glow, true);
}

void w3_vt_manager::OnTrapButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(vantrel::kActionButton);
    VideoPlay(m_trap_button_panel_state);
    if (m_instrument)
        m_instrument->ResetSelectors();
    StopPuzzle(true);
    m_exitChoice = EXIT_TRAP;
}

void w3_vt_manager::OnSideButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(vantrel::kActionButton);
    VideoPlay(m_side_button_panel_state);
    // With the puzzle over and m_bavettePosition false, the selectors are not reset, so no signal
    // from the instrument is awaited and OnSelectorsAtZero is called directly.
    if (m_puzzleOver && !m_bavettePosition) {
        // Nothing to bring back: the flap leaves at once.
        m_exitChoice = EXIT_FLAP_2;
        OnSelectorsAtZero();
        return;
    }
    // The flap's video depends on whether the puzzle is over, and it has to be chosen before
    // ResetSelectors leads to the signal that uses it.
    m_exitChoice = m_puzzleOver ? EXIT_FLAP_1 : EXIT_FLAP_0;
    vantrel::SetMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    if (m_instrument)
        m_instrument->ResetSelectors();
    // Before the solution the locks keep their states and sounds when the player leaves this way;
    // after it they are reset.
    StopPuzzle(m_puzzleOver);
}

// Takes away the controls and lights before an exit. With resetLocks false it stops there, so the
// locks may finish their movements.
void w3_vt_manager::StopPuzzle(bool resetLocks)
{
    if (m_lights) {
        m_lights->SwitchOffLights();
        m_lights->SwitchOffGroups();
    }
    if (m_instrument)
        m_instrument->EnableRailHotspots(false);
    GeometryEnable(m_hotspotRail, false);
    GeometryEnable(m_trap_button_panel, false);
    GeometryEnable(m_trap_panel, false);
    if (m_trapOpen)
        CloseTrap();
    if (!resetLocks)
        return;
    for (const char* name : kLockSounds) {
        ResPtr sound(name);
        // A sound that does not exist is passed over, so one missing name does not keep the others
        // from being stopped.
        if (sound.Exist())
            SoundStop(sound);
    }
    if (m_locks)
        m_locks->ResetLocks();
}

// Starts the exit chosen earlier. It normally runs on the instrument's signal that the selectors
// are back, so the room is not left while they are still moving.
void w3_vt_manager::OnSelectorsAtZero()
{
    struct Exit {
        ResPtr* panel;
        ResPtr* video;
        uint32_t node;
        bool throughFlap;
    };
    // m_exitChoice is the index into this table, so the rows must stay in the order of the exit
    // values. The first two rows lead to nodes 80 and 110, and the three flap videos lead to node
    // 90.
    const Exit exits[] = {
        {&m_transition_panel[0], &m_transition_panel_state[0], 80, false},
        {&m_transition_panel[1], &m_transition_panel_state[1], 110, false},
        {&m_bavette_panel[0], &m_bavette_panel_state[0], 90, true},
        {&m_bavette_panel[1], &m_bavette_panel_state[1], 90, true},
        {&m_bavette_panel[2], &m_bavette_panel_state[2], 90, true},
    };
    // A choice beyond the table starts no transition, so the selectors can reach zero without the
    // player leaving.
    if (m_exitChoice >= std::size(exits))
        return;
    const Exit& exit = exits[m_exitChoice];
    Transition& transition =
        m_transition.Make(*exit.panel, *exit.video, ResPtr(kVtManagerTransitionInterpolator),
                          exit.throughFlap ? ResPtr(kVtManagerTransitionEndInterpolator) : ResPtr(), kVtManagerWorld,
                          kVtManagerZone, exit.node, kVtManagerTransitionSpeed, true);
    if (exit.throughFlap)
        transition.SetLayerToHide(2, 2);
    transition.EnableFlaresOpacityChange(false);
    transition.Start();
}

void w3_vt_manager::OnBavetteVideoPlay(tavik::Resource*)
{
    // The position is saved as the video starts, so a game left during the video resumes with it
    // already changed. It is also set before SetInteractive, which then switches the power lights
    // off.
    m_bavettePosition = false;
    VariableSetValue(m_bavette_position_variable, m_bavettePosition);
    TakeSavePoint();
    SetInteractive(false);
    // SetInteractive(false) has just hidden the lock panels, but they are still needed during this
    // video, so they are shown again.
    if (m_locks)
        m_locks->ShowPanels(true);
}

void w3_vt_manager::OnBavetteVideoLastFrame(tavik::Resource*, uint32_t which)
{
    // This video ends outside the interactive state: the way to node 100 opens, the subnodes
    // close, and the locks stay visible but return to rest.
    if (which == BAVETTE_VIDEO_1) {
        if (m_utils) {
            m_utils->EnableHotspots(w3_vt_utils::kHotspotToNode100, true);
            m_utils->EnableHotspots(w3_vt_utils::kHotspotsToSubnodes, false);
        }
        if (m_locks) {
            m_locks->ShowPanels(true);
            m_locks->ResetLocks();
        }
        return;
    }
    if (which >= kBavetteVideos)
        return;
    // For the remaining videos the position becomes true and is saved before SetInteractive(true),
    // which needs it to show the remaining power.
    m_bavettePosition = true;
    VariableSetValue(m_bavette_position_variable, m_bavettePosition);
    TakeSavePoint();
    if (m_instrument)
        m_instrument->PlaySelectorsIntro();
    GeometryEnable(m_hotspotRail, true);
    // The trap is rebuilt from the current total power, so it returns closed and in the state that
    // matches it.
    ResetTrap();
    SetInteractive(true);
}

} // namespace ai
