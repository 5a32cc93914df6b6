// The node logic of world 1, zone 2.
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/InputEvents.h>

#include <cmath>

namespace ai {

namespace {

// Runs a group of puzzle and door nodes by connecting engine signals (clicks, rail movement, ends
// of videos, timers, frames) to handlers, where one handler arms or starts what the next one waits
// for. A node takes its resource paths from an init struct, restores its state from global
// variables in OnActivate and then advances through those callbacks. The antenna flag ties three
// nodes together: the antenna and the telescope set it, and the crystal viewer stays idle without
// it. Many end-of-video handlers are connected and disabled at once, so the code that starts such
// a video must also enable its handler.
constexpr uint32_t kBackNode = 40;
constexpr auto kZone02ButtonCursor = static_cast<AiUserControls::CursorState>(7);
// The lever hotspots take the grab pose whatever the init file names.
constexpr auto kLeverCursor = static_cast<AiUserControls::CursorState>(4);
// The view button sits one past the door buttons in m_bt_panel, so that array needs kDoors + 1
// entries, and loops that stop before kDoors leave the view button alone.
constexpr uint32_t kViewButton = w1_z02_n041::kDoors;
// An index into m_solutions, not a count. OnViewButton gives solutions 0 and 1 branches of their
// own, so the order of the solutions in the init data decides which combination gets which effect.
constexpr uint32_t kSpecialSolution = 1;
constexpr uint32_t kShortGlitchSolution = 0;

// w1_z02_n041::ResPause writes the word "none" here and OnActivate tests for it. The telescope
// chair reads the same variable to learn which node the player came from.
const char kZone02LastNode[] = "global.state.game.last_node";
const char kSeenVariable[] = "global.state.personality_test.player_personality_w1_z02_n041_SeeOderinCrystalViewer";

// Tells whether a right click should be ignored. The crystal viewer relies on this to refuse a
// second exit while its doors are closing, as it sets GAME_MODE_STATIC for that time. Without user
// controls nothing counts as paused.
bool IsPausedMode(const AiUserControls* controls)
{
    if (!controls)
        return false;
    const AiUserControls::GameMode mode = controls->GetMode();
    return mode == AiUserControls::GAME_MODE_STATIC || mode == AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC;
}

// Keeps the current world and zone and replaces the node by kBackNode. ContextGetCurrent fills
// three values, so the node is received as well, but it plays no part in the change.
void ReturnToBackNode()
{
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetCurrent(world, zone, node);
    ContextChange(world, zone, kBackNode);
}

} // namespace

// --- Crystal viewer ----------------------------------------------------------

bool CrystalSolution::operator==(const CrystalSolution& other) const
{
    // Doors are compared in order, so the right crystals behind the wrong doors do not match.
    // Colour is compared even where the shape is 0.
    for (uint32_t d = 0; d < kDoors; ++d)
        if (crystals[d].color != other.crystals[d].color || crystals[d].shape != other.crystals[d].shape)
            return false;
    return true;
}

Ai* w1_z02_n041::Create() { return CreateLogic<w1_z02_n041>(); }

// Reads paths, times and cursor states, then unpacks the raw solution table into m_solutions. The
// unpacking must follow the read of CrystalPerSolutionForDoor, since OnViewButton compares with
// m_solutions and not with the raw table.
void w1_z02_n041::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_Activated", m_Activated, true);
    init.ReadMember("m_timeToWaitForCrystal", m_timeToWaitForCrystal, 1000u);
    init.ReadMember("m_timeToGoback", m_timeToGoback, 2500u);
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    InitReadArray(init, "m_bt_panel", m_bt_panel, "w1_z02_n041.p_bt1");
    InitReadArray(init, "m_crystal_panel", m_crystal_panel, "w1_z02_n041.p_cris01");
    InitReadArray(init, "m_door_panel", m_door_panel, "w1_z02_n041.p_rido1");
    init.ReadMember("m_screen_panel", m_screen_panel, ResPtr("w1_z02_n041.p_ecran"));
    init.ReadMember("m_reostat_panel", m_reostat_panel, ResPtr("w1_z02_n041.p_reosta"));
    init.ReadMember("m_slider_panel", m_slider_panel, ResPtr("w1_z02_n041.p_slider"));
    init.ReadMember("m_mainScreen_panel", m_mainScreen_panel, ResPtr("w1_z02_n041.p_ecran"));
    InitReadArray(init, "m_bt_panel_state", m_bt_panel_state, "NULL");
    InitReadArray(init, "m_crystal_panel_state", m_crystal_panel_state, "NULL");
    InitReadArray(init, "m_door_panel_state", m_door_panel_state, "NULL");
    init.ReadMember("m_screen_panel_state", m_screen_panel_state, ResPtr("w1_z02_n041.p_ecran.states.p_ecran_defil"));
    init.ReadMember("m_reostat_panel_state", m_reostat_panel_state,
                    ResPtr("w1_z02_n041.p_reosta.states.p_reosta_rail"));
    init.ReadMember("m_slider_panel_state", m_slider_panel_state, ResPtr("w1_z02_n041.p_slider.states.p_slider_rail"));
    InitReadArray(init, "m_mainScreen_panel_state", m_mainScreen_panel_state,
                  "w1_z02_n041.p_ecran.states.p_ecran_defil");
    InitReadArray(init, "m_crystal_panel_state_kf", m_crystal_panel_state_kf, "NULL");
    InitReadArray(init, "m_door_panel_state_kf_open", m_door_panel_state_kf_open, "NULL");
    InitReadArray(init, "m_screen_panel_state_kf", m_screen_panel_state_kf,
                  "w1_z02_n041.p_ecran.states.p_ecran_defil.keyframe.frame0");
    InitReadArray(init, "m_reostat_panel_state_kf", m_reostat_panel_state_kf,
                  "w1_z02_n041.p_reosta.states.p_reosta_rail.keyframe.frame50");
    InitReadArray(init, "m_slider_panel_state_kf", m_slider_panel_state_kf,
                  "w1_z02_n041.p_slider.states.p_slider_rail.keyframe.frame50");
    init.ReadMember("m_sliderRail", m_sliderRail, ResPtr("w1_z02_n041.r_Mannette_1"));
    init.ReadMember("m_reostatRail", m_reostatRail, ResPtr("w1_z02_n041.r_Mannette_2"));
    init.ReadMember("m_sliderHotspot", m_sliderHotspot, ResPtr("w1_z02_n041.h_Mannette_1"));
    init.ReadMember("m_reostatHotspot", m_reostatHotspot, ResPtr("w1_z02_n041.h_Mannette_2"));
    init.ReadMember("m_antennaActivated_variable", m_antennaActivated_variable,
                    ResPtr("global.state.antenna_puzzle.is_activated"));
    init.ReadMember("m_currentCrystalColor_variable", m_currentCrystalColor_variable,
                    ResPtr("global.state.crystal_viewer.current_crytal_color"));
    init.ReadMember("m_currentCrystalShape_variable", m_currentCrystalShape_variable,
                    ResPtr("global.state.crystal_viewer.current_crytal_shape"));
    InitReadArray(init, "m_doorOpen_variable", m_doorOpen_variable, "global.state.crystal_viewer.current_door0_open");
    InitReadArray(init, "m_doorColor_variable", m_doorColor_variable,
                  "global.state.crystal_viewer.current_door0_color");
    InitReadArray(init, "m_doorShape_variable", m_doorShape_variable,
                  "global.state.crystal_viewer.current_door0_shape");
    init.ReadMember("m_static_panel", m_static_panel, ResPtr(""));
    init.ReadMember("m_static_panel_loop_state", m_static_panel_loop_state, ResPtr(""));
    init.ReadMember("m_static_panel_odr_state", m_static_panel_odr_state, ResPtr(""));
    InitReadArray(init, "CrystalPerSolutionForDoor", m_crystalPerSolutionForDoor, uint8_t{0});
    init.ReadMember("m_lightsetGlitch", m_lightsetGlitch, ResPtr("global.ls_w1_z02_int_crystalviewer"));
    init.ReadMember("m_TimeOfShortGlitch", m_TimeOfShortGlitch, 1500u);
    init.ReadMember("m_timeToWaitCrystalComing", m_timeToWaitCrystalComing, 200u);
    init.ReadMember("m_soundWrongSequence", m_soundWrongSequence,
                    ResPtr("shared.sound.w1_z02_n041_CV_Wrong_Sequence"));
    init.ReadMember("m_soundRightScreenTurnsOn", m_soundRightScreenTurnsOn,
                    ResPtr("shared.sound.w1_z02_n041_CV_Warm_Up"));
    init.ReadMember("m_soundCrystalComing", m_soundCrystalComing,
                    ResPtr("shared.sound.w1_z02_n041_CV_Active_Crystal_Up"));
    init.ReadMember("m_soundCrystalGoing", m_soundCrystalGoing,
                    ResPtr("shared.sound.w1_z02_n041_CV_Active_Crystal_Down"));

    for (uint32_t s = 0; s < kSolutions; ++s)
        for (uint32_t d = 0; d < kDoors; ++d) {
            // The last index of the raw table selects the field: 0 is the shape, 1 the colour. An
            // entry of {3, 2} becomes shape 3 with colour 2. Shape 0 means no crystal, so real
            // shapes count from 1 while colours count from 0.
            m_solutions[s].crystals[d].shape = m_crystalPerSolutionForDoor[s][d][0];
            m_solutions[s].crystals[d].color = m_crystalPerSolutionForDoor[s][d][1];
        }
}

// Restores what WriteState stored, so the two must keep using the same variables for the same
// values. Shapes may go up to kShapes itself, because 0 is taken by the empty compartment, while
// colours stop at kColors - 1 because they are used as an index unchanged.
void w1_z02_n041::ReadSavedState()
{
    // The shapes and colours index the key-frame tables and place the rail
    // control points: a value no lever can dial reads as no crystal.
    ReadSavedValue(m_currentCrystalColor_variable, m_currentColor, 0u, kColors - 1, 0u);
    ReadSavedValue(m_currentCrystalShape_variable, m_currentShape, 0u, kShapes, 0u);
    for (uint32_t d = 0; d < kDoors; ++d) {
        ReadSavedValue(m_doorOpen_variable[d], m_doorOpen[d], false);
        ReadSavedValue(m_doorColor_variable[d], m_placed.crystals[d].color, 0u, kColors - 1, 0u);
        ReadSavedValue(m_doorShape_variable[d], m_placed.crystals[d].shape, 0u, kShapes, 0u);
    }
}

// The handler is chosen by comparing addresses, so a lever hotspot must be passed as the member
// itself; a copy of the ResPtr would be given the button handler. With user controls the click
// goes through ConnectContextualClick together with the cursor state. Without them a plain
// connection is made and cursorState is not used.
void w1_z02_n041::ConnectClick(ResPtr& resource, uint32_t cursorState)
{
    const auto handler = &resource == &m_sliderHotspot || &resource == &m_reostatHotspot
                             ? &w1_z02_n041::OnLeverClick
                             : &w1_z02_n041::OnButtonClick;
    if (m_userControls)
        m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(resource), this, handler, resource,
                                               static_cast<AiUserControls::CursorState>(cursorState));
    else
        Connect(GeometryGetSignalCursorClick(resource), this, handler, 5);
}

// Rebuilds the node in an order that matters: saved state first, then the user controls and the
// antenna flag, then the panels, levers and connections that depend on them. ConnectClick needs
// m_userControls to be looked up already, and the set-up loop needs the final value of
// m_Activated.
void w1_z02_n041::OnActivate()
{
    oxa::BasicString lastNode;
    VariableGetValue(ResPtr(kZone02LastNode), lastNode);
    // The word "none" is left by ResPause and means that the stored doors and levers are to be
    // taken up again. With a node name there instead, the player has walked in anew: both levers
    // start at 0 and the doors count as shut.
    if (lastNode == "none") {
        ReadSavedState();
    } else {
        m_currentColor = 0;
        m_currentShape = 0;
        for (uint32_t d = 0; d < kDoors; ++d) {
            m_doorOpen[d] = false;
            m_placed.crystals[d].color = 0;
        }
    }

    ResPtr controls("global.user_controls");
    m_userControls = FindLogic<AiUserControls>(controls, "AiUserControls");
    ReadSavedValue(m_antennaActivated_variable, m_antennaActivated, false);

    // Without the antenna the viewer is switched off here, ahead of the set-up loop. That loop
    // then skips the door and crystal connections, and later handlers take their idle branches.
    // The doors still need a panel state, which the loop sets just for an activated viewer, so
    // they get it here.
    if (m_Activated && !m_antennaActivated) {
        m_Activated = false;
        for (uint32_t d = 0; d < kDoors; ++d)
            PanelSetState(m_door_panel[d], m_door_panel_state[d]);
    }

    for (uint32_t d = 0; d < kDoors; ++d) {
        if (m_Activated) {
            // The door number travels with the connection as user data, which lets one handler
            // serve the doors. It stays disabled until RunDoorAction starts a closing that should
            // be followed by a reopening.
            ConnectWithUserData(VideoGetSignalLastFrame(m_door_panel_state[d]), this, &w1_z02_n041::OnDoorClosed, d);
            DisableUserDataConnection(VideoGetSignalLastFrame(m_door_panel_state[d]), this,
                                      &w1_z02_n041::OnDoorClosed);
            PanelSetState(m_door_panel[d], m_door_panel_state[d]);
            // A door video has two halves: frame 1 to the open key frame is the opening, and the
            // open key frame to the last frame is the closing. A door restored as open is
            // therefore placed on the key frame between them.
            if (m_doorOpen[d])
                VideoGoto(m_door_panel_state[d], m_door_panel_state_kf_open[d]);
            PanelSetState(m_crystal_panel[d], m_crystal_panel_state[d]);
            const Crystal& crystal = m_placed.crystals[d];
            // The rows of the key-frame table begin with shape 1, hence the minus one. Shape 3
            // with colour 2 uses entry [2][2]. Shape 0 has no row and must not reach the table.
            if (crystal.shape != 0)
                VideoGoto(m_crystal_panel_state[d], m_crystal_panel_state_kf[d][crystal.shape - 1][crystal.color]);
            GeometrySetVisibility(m_crystal_panel[d], m_doorOpen[d]);
            for (ResPtr& video : m_mainScreen_panel_state) {
                Connect(VideoGetSignalLastFrame(video), this, &w1_z02_n041::OnMainScreenEnded);
                DisableConnection(VideoGetSignalLastFrame(video), this, &w1_z02_n041::OnMainScreenEnded);
            }
            m_crystalSoundTimer.SetTick(m_timeToWaitCrystalComing);
        }
        ConnectClick(m_bt_panel[d], kZone02ButtonCursor);
        PanelSetState(m_bt_panel[d], m_bt_panel_state[d]);
    }

    // The key frames are fetched as plain frame numbers, because OnLeverReleased has to compare
    // them with the video's current frame to choose the direction of play.
    for (uint32_t c = 0; c < kColors; ++c)
        VariableGetValue(m_reostat_panel_state_kf[c], m_reostatFrames[c]);
    for (uint32_t s = 0; s <= kShapes; ++s)
        VariableGetValue(m_slider_panel_state_kf[s], m_sliderFrames[s]);

    for (Lever lever : {Lever::Slider, Lever::Reostat}) {
        Connect(VideoGetSignalLastFrame(LeverVideo(lever)), this, &w1_z02_n041::OnLeverSettled);
        DisableConnection(VideoGetSignalLastFrame(LeverVideo(lever)), this, &w1_z02_n041::OnLeverSettled);
    }

    Connect(m_exitTimer, this, &w1_z02_n041::OnExitTimer);
    Connect(m_doorTimer, this, &w1_z02_n041::OnDoorTimer);
    Connect(m_crystalSoundTimer, this, &w1_z02_n041::OnCrystalSoundTimer);

    ConnectClick(m_bt_panel[kViewButton], kZone02ButtonCursor);
    PanelSetState(m_bt_panel[kViewButton], m_bt_panel_state[kViewButton]);
    ConnectClick(m_sliderHotspot, kLeverCursor);
    ConnectClick(m_reostatHotspot, kLeverCursor);

    Connect(CursorGetSignalGrabRail(), this, &w1_z02_n041::OnGrabRail);
    for (Lever lever : {Lever::Slider, Lever::Reostat}) {
        ResPtr& rail = LeverRail(lever);
        Connect(CursorGetSignalRailControlPointChanged(rail), this, &w1_z02_n041::OnLeverMoved);
        Connect(CursorGetSignalRailReleased(rail), this, &w1_z02_n041::OnLeverReleased);
        Connect(CursorGetSignalRailControlPointAtVertex(rail), this, &w1_z02_n041::OnLeverAtVertex);
    }
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z02_n041::OnMouse);
    if (m_userControls)
        Connect(m_userControls->m_signalExitSubnode, this, &w1_z02_n041::OnExitSubnode);

    PanelSetState(m_screen_panel, m_screen_panel_state);
    if (m_currentShape != 0)
        SetPreviewKeyframe(m_currentShape, m_currentColor);
    GeometrySetVisibility(m_screen_panel, false);
    PanelSetState(m_slider_panel, m_slider_panel_state);
    PanelSetState(m_reostat_panel, m_reostat_panel_state);
    // A rail's vertex number is the selection itself: a restored shape 2 puts the slider on vertex
    // 2, and vertex 0 of the slider stands for no crystal.
    CursorRailSetControlPointPositionOnVertex(m_sliderRail, m_currentShape);
    CursorRailSetControlPointPositionOnVertex(m_reostatRail, m_currentColor);

    // The white noise command blocks are looked up in this branch alone. OnViewButton, which
    // starts them, returns early when the antenna is off, so it does not reach them unassigned.
    if (m_antennaActivated) {
        m_playWhiteNoise = ResPtr("w1_z02_n041.snd_play_white_noise");
        m_stopWhiteNoise = ResPtr("w1_z02_n041.snd_stop_white_noise");
        Connect(VideoGetSignalLastFrame(m_static_panel_odr_state), this, &w1_z02_n041::OnSpecialVideoEnded);
        DisableConnection(VideoGetSignalLastFrame(m_static_panel_odr_state), this,
                          &w1_z02_n041::OnSpecialVideoEnded);
        PanelSetState(m_static_panel, m_static_panel_loop_state);
        VideoSetLooping(m_static_panel_loop_state, true);
        VideoPlay(m_static_panel_loop_state);
        GeometrySetVisibility(m_static_panel, true);
        GeometrySetVisibility(m_mainScreen_panel, false);
        Connect(m_glitchTimer, this, &w1_z02_n041::OnGlitchTimer);
        LightsetPlay(m_lightsetGlitch);
        LightsetStop(m_lightsetGlitch);
    }

    ResPtr seen(kSeenVariable);
    ReadSavedValue(seen, m_seen, false);
}

// Lever positions and placed crystals are stored separately, since the player can turn a lever
// further after a crystal has gone behind a door. OnDesactivate and ResPause both come through
// here.
void w1_z02_n041::WriteState()
{
    VariableSetValue(m_currentCrystalColor_variable, m_currentColor);
    VariableSetValue(m_currentCrystalShape_variable, m_currentShape);
    for (uint32_t d = 0; d < kDoors; ++d) {
        VariableSetValue(m_doorOpen_variable[d], m_doorOpen[d]);
        VariableSetValue(m_doorColor_variable[d], m_placed.crystals[d].color);
        VariableSetValue(m_doorShape_variable[d], m_placed.crystals[d].shape);
    }
}

void w1_z02_n041::OnDesactivate()
{
    WriteState();
    LightsetStop(m_lightsetGlitch);
    VariableSetValue(ResPtr(kSeenVariable), m_seen);
}

// The variables are written before the save point is updated; in the other order the save could
// hold the doors and levers as they were earlier.
void w1_z02_n041::ResPause()
{
    Ai::ResPause();
    WriteState();
    VariableSetValue(ResPtr(kSeenVariable), m_seen);
    // A save taken now restores the doors and levers of this node.
    VariableSetValue(ResPtr(kZone02LastNode), oxa::BasicString("none"));
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// Needs a shape of 1 or more. The subtraction is unsigned, so shape 0 would wrap round to a huge
// index far outside the table; the call sites test for 0 first.
void w1_z02_n041::SetPreviewKeyframe(uint32_t shape, uint32_t color)
{
    VideoGoto(m_screen_panel_state, m_screen_panel_state_kf[shape - 1][color]);
}

// --- Levers

w1_z02_n041::Lever w1_z02_n041::LeverOf(const tavik::Resource* resource)
{
    // Accepts the rail, the hotspot or the video of a lever, so that one set of handlers can serve
    // both levers. Whatever is not one of the rheostat's three resources counts as the slider.
    return resource == m_reostatRail.GetPtr() || resource == m_reostatHotspot.GetPtr() ||
                   resource == m_reostat_panel_state.GetPtr()
               ? Lever::Reostat
               : Lever::Slider;
}

// The vertex has to be at most kShapes for the slider and below kColors for the rheostat.
// OnLeverAtVertex refuses larger ones before they become a selection, and ReadSavedState bounds
// the restored ones.
uint32_t w1_z02_n041::DetentFrame(Lever lever, uint32_t vertex) const
{
    return lever == Lever::Slider ? m_sliderFrames[vertex] : m_reostatFrames[vertex];
}

// Starts a drag, after which the rail's signals take over: OnGrabRail changes the cursor,
// OnLeverMoved follows with the video, OnLeverAtVertex records the selection and OnLeverReleased
// sends the handle to its detent.
void w1_z02_n041::OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    CursorRailGrab(LeverRail(LeverOf(hotspot)), true);
    handled = true;
    stop = true;
}

void w1_z02_n041::OnGrabRail(tavik::Resource*)
{
    if (m_userControls)
        m_userControls->CursorChangeState(static_cast<AiUserControls::CursorState>(m_railGrabState));
}

// Moves the picture of the handle and nothing else. The selection changes in OnLeverAtVertex, so a
// handle held between two detents still stands for the last vertex it reached.
void w1_z02_n041::OnLeverMoved(tavik::Resource* rail, float position)
{
    RailLeverFollow(LeverVideo(LeverOf(rail)), position);
}

void w1_z02_n041::OnLeverAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    const Lever lever = LeverOf(rail);
    // The slider has one detent more than there are shapes, because vertex 0 means no crystal. If
    // kShapes were 4, vertices 0 to 4 would be accepted and 5 refused; for the rheostat the limit
    // is the number of colours.
    const uint32_t detents = lever == Lever::Slider ? kShapes + 1 : kColors;
    if (vertex >= detents) {
        // A rail with more vertices than the lever has detents.
        AI_WARNING("The crystal viewer's %s rail reached vertex %u, past its %u detents: ignored.",
                   lever == Lever::Slider ? "slider" : "rheostat", vertex, detents);
        return;
    }
    if (lever == Lever::Reostat) {
        // The colour is recorded even when no shape is chosen or the viewer is off. The preview is
        // touched just when there is a shape to show, which also keeps shape 0 away from
        // SetPreviewKeyframe.
        if (vertex != m_currentColor) {
            m_currentColor = vertex;
            if (m_Activated && m_currentShape != 0)
                SetPreviewKeyframe(m_currentShape, vertex);
        }
        return;
    }
    // m_currentShape still holds the old shape at this point, so the test catches the step from no
    // crystal to a crystal. It has to stay ahead of the assignment below, after which that step
    // could no longer be recognised.
    if (m_Activated && m_currentShape == 0 && vertex != 0)
        SoundPlay(m_soundRightScreenTurnsOn);
    if (vertex == m_currentShape)
        return;
    m_currentShape = vertex;
    if (!m_Activated)
        return;
    if (vertex != 0) {
        SetPreviewKeyframe(vertex, m_currentColor);
        GeometrySetVisibility(m_screen_panel, true);
    } else {
        GeometrySetVisibility(m_screen_panel, false);
    }
}

// Lets the handle glide to the detent of the current selection, or to the first detent when the
// viewer is off. The direction depends on where the video stands: released at frame 36 with the
// detent at 30, it plays from 36 to 30 in reverse. Clicks on the lever are cut until
// OnLeverSettled, so that it cannot be grabbed in the middle of the glide.
void w1_z02_n041::OnLeverReleased(tavik::Resource* rail, float)
{
    const Lever lever = LeverOf(rail);
    ResPtr& video = LeverVideo(lever);
    const uint32_t current = VideoGetCurrentFrame(video);
    const uint32_t target = DetentFrame(lever, m_Activated ? LeverSelection(lever) : 0);
    // The handle already rests in its detent. No video is started, so no end signal would come to
    // turn the click handler on again; returning before the connection changes keeps the lever
    // usable.
    if (m_Activated && current == target)
        return;
    if (m_Activated && current < target)
        VideoPlay(video, current, target);
    else
        VideoPlayReverse(video, current, target);
    EnableConnection(VideoGetSignalLastFrame(video), this, &w1_z02_n041::OnLeverSettled);
    DisableConnection(GeometryGetSignalCursorClick(LeverHotspot(lever)), this, &w1_z02_n041::OnLeverClick);
}

// Brings rail and picture together again. During the glide the video moved alone and the rail's
// control point was not told, so it is put on the matching vertex here. After that the two
// connection changes of OnLeverReleased are undone and the lever can be clicked again.
void w1_z02_n041::OnLeverSettled(tavik::Resource* video)
{
    const Lever lever = LeverOf(video);
    if (m_Activated) {
        CursorRailSetControlPointPositionOnVertex(LeverRail(lever), LeverSelection(lever));
    } else {
        PanelSetStateWithKeyFrame(LeverPanel(lever), LeverVideo(lever), 1u);
        CursorRailSetControlPointPositionOnVertex(LeverRail(lever), 0);
    }
    DisableConnection(VideoGetSignalLastFrame(LeverVideo(lever)), this, &w1_z02_n041::OnLeverSettled);
    EnableConnection(GeometryGetSignalCursorClick(LeverHotspot(lever)), this, &w1_z02_n041::OnLeverClick);
}

// --- Doors and the view button

void w1_z02_n041::EnableDoorButtons(bool enable)
{
    // Covers the door buttons and leaves out the view button, whose click is switched by
    // OnViewButton and by the handlers for the end of a solution video.
    for (uint32_t d = 0; d < kDoors; ++d) {
        if (enable)
            EnableConnection(GeometryGetSignalCursorClick(m_bt_panel[d]), this, &w1_z02_n041::OnButtonClick);
        else
            DisableConnection(GeometryGetSignalCursorClick(m_bt_panel[d]), this, &w1_z02_n041::OnButtonClick);
    }
}

// Finds the button by its resource pointer. The value kDoors + 1 stands for not found, because
// kDoors itself is the view button. An unknown resource returns with handled and stop untouched.
// When the viewer is off a door button still moves, but no door action follows.
void w1_z02_n041::OnButtonClick(tavik::Resource* button, bool& handled, bool& stop)
{
    uint32_t index = kDoors + 1;
    for (uint32_t b = 0; b <= kDoors; ++b)
        if (m_bt_panel[b].GetPtr() == button)
            index = b;
    if (index > kDoors)
        return;
    handled = true;
    stop = true;
    if (index == kViewButton) {
        OnViewButton();
        return;
    }
    if (m_userControls)
        m_userControls->PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
    VideoPlay(m_bt_panel_state[index]);
    m_selectedDoor = static_cast<uint8_t>(index);
    if (m_Activated)
        RunDoorAction();
}

// Works towards an open door with the dialled crystal behind it. A closed door gets its crystal
// now and opens when m_doorTimer ticks. An open door is closed first, and OnDoorClosed then calls
// this method again with the door marked as closed. The door buttons stay off meanwhile, because
// m_selectedDoor and the timer are shared and can follow a single door at a time.
void w1_z02_n041::RunDoorAction()
{
    const uint32_t d = m_selectedDoor;
    EnableDoorButtons(false);
    if (m_doorOpen[d]) {
        // Plays the closing half of the video. The end handler is enabled for this closing on
        // purpose: OnMouse plays the same half when the player leaves, and there the door must not
        // open again.
        VideoPlay(m_door_panel_state[d], m_door_panel_state_kf_open[d], VideoGetLastFrame(m_door_panel_state[d]));
        EnableUserDataConnection(VideoGetSignalLastFrame(m_door_panel_state[d]), this, &w1_z02_n041::OnDoorClosed);
        return;
    }
    Crystal& crystal = m_placed.crystals[d];
    // The choice is fixed at this moment. Turning a lever while the door timer runs changes the
    // preview, but not the crystal that is about to appear.
    crystal.shape = m_currentShape;
    crystal.color = m_currentColor;
    if (crystal.shape != 0) {
        // The arrival sound has a timer of its own and is left out for an empty compartment. With
        // the default times it comes after 200 and the door after 1000, so the crystal is heard
        // before the door reveals it.
        m_crystalSoundTimer.Reset();
        m_crystalSoundTimer.Start();
        GeometrySetVisibility(m_crystal_panel[d], true);
        VideoGoto(m_crystal_panel_state[d], m_crystal_panel_state_kf[d][crystal.shape - 1][crystal.color]);
    } else {
        GeometrySetVisibility(m_crystal_panel[d], false);
    }
    m_doorTimer.SetTick(m_timeToWaitForCrystal);
    m_doorTimer.Start();
}

// The timer is stopped so that it does not tick again for the same door. The door counts as open
// from the start of its opening video, and the buttons come back at the same moment.
void w1_z02_n041::OnDoorTimer(Timer& timer)
{
    timer.Stop();
    const uint32_t d = m_selectedDoor;
    VideoPlay(m_door_panel_state[d], 1u, m_door_panel_state_kf_open[d]);
    m_doorOpen[d] = true;
    EnableDoorButtons(true);
}

void w1_z02_n041::OnCrystalSoundTimer(Timer& timer)
{
    timer.Stop();
    SoundPlay(m_soundCrystalComing);
}

// The middle step of exchanging a crystal. m_doorOpen has to be cleared before RunDoorAction is
// called, or that method would take its closing branch again and not place the new crystal. The
// sound of the departing crystal depends on the old shape, so it is decided before RunDoorAction
// overwrites m_placed.
void w1_z02_n041::OnDoorClosed(tavik::Resource*, uint32_t door)
{
    if (door >= kDoors)
        return;
    if (m_doorOpen[door]) {
        if (m_placed.crystals[door].shape != 0)
            SoundPlay(m_soundCrystalGoing);
        m_doorOpen[door] = false;
        // The door reopens with the crystal dialled now.
        m_selectedDoor = static_cast<uint8_t>(door);
        RunDoorAction();
    }
    DisableUserDataConnection(VideoGetSignalLastFrame(m_door_panel_state[door]), this, &w1_z02_n041::OnDoorClosed);
}

// Shared by the short glitch solution and by a wrong combination. The timer limits the light
// effect alone: OnGlitchTimer stops the lightset, while the looping static video is left running.
void w1_z02_n041::PlayGlitch()
{
    m_glitchTimer.SetTick(m_TimeOfShortGlitch);
    m_glitchTimer.Reset();
    m_glitchTimer.Start();
    LightsetPlay(m_lightsetGlitch);
    PanelSetState(m_static_panel, m_static_panel_loop_state);
    GeometrySetVisibility(m_mainScreen_panel, false);
    VideoSetLooping(m_static_panel_loop_state, true);
    VideoPlay(m_static_panel_loop_state);
}

// Judges the crystals that were placed, not the present lever positions. A match plays the special
// video, the short glitch or the solution's own video on the main screen. Without a match the
// player gets the wrong-sequence sound, a glitch and the white noise. The button itself moves even
// when the viewer or the antenna is off.
void w1_z02_n041::OnViewButton()
{
    VideoPlay(m_bt_panel_state[kViewButton]);
    if (m_userControls)
        m_userControls->PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
    if (!m_Activated || !m_antennaActivated)
        return;
    bool matched = false;
    for (uint32_t s = 0; s < kSolutions; ++s) {
        if (!(m_placed == m_solutions[s]))
            continue;
        matched = true;
        // Remembered for OnMainScreenEnded, which has to switch off the end handler of the very
        // video that was started.
        m_shownSolution = static_cast<uint8_t>(s);
        VideoStop(m_static_panel_loop_state);
        if (s == kSpecialSolution) {
            LightsetPlay(m_lightsetGlitch);
            PanelSetState(m_static_panel, m_static_panel_odr_state);
            VideoPlay(m_static_panel_odr_state);
            GeometrySetVisibility(m_static_panel, true);
            GeometrySetVisibility(m_mainScreen_panel, false);
            EnableConnection(VideoGetSignalLastFrame(m_static_panel_odr_state), this,
                             &w1_z02_n041::OnSpecialVideoEnded);
            // Held in the member for now; OnDesactivate and ResPause carry it over to the global
            // variable.
            m_seen = true;
        } else if (s == kShortGlitchSolution) {
            PlayGlitch();
        } else {
            LightsetPlay(m_lightsetGlitch);
            PanelSetState(m_mainScreen_panel, m_mainScreen_panel_state[s]);
            GeometrySetVisibility(m_mainScreen_panel, true);
            GeometrySetVisibility(m_static_panel, false);
            VideoStop(m_static_panel_loop_state);
            CommandBlockStart(m_stopWhiteNoise);
            VideoPlay(m_mainScreen_panel_state[s]);
            EnableConnection(VideoGetSignalLastFrame(m_mainScreen_panel_state[s]), this,
                             &w1_z02_n041::OnMainScreenEnded);
        }
        // Solutions with a video take the hand and the view button away, and the handler for the
        // end of that video gives them back. The short glitch has no such handler, so locking the
        // controls for it would leave nothing to unlock them.
        if (s != kShortGlitchSolution) {
            DisableConnection(GeometryGetSignalCursorClick(m_bt_panel[kViewButton]), this,
                              &w1_z02_n041::OnButtonClick);
            if (m_userControls) {
                m_userControls->SetMode(AiUserControls::GAME_MODE_STATIC);
                m_userControls->ShowHand(false, false);
            }
        }
    }
    if (matched)
        return;
    SoundPlay(m_soundWrongSequence);
    PlayGlitch();
    CommandBlockStart(m_playWhiteNoise);
}

void w1_z02_n041::OnGlitchTimer(Timer& timer)
{
    timer.Stop();
    LightsetStop(m_lightsetGlitch);
}

// Undoes the lock from OnViewButton: mode, hand and the click on the view button. m_shownSolution
// tells which video's end signal to switch off. The panel state is not changed, so the solution's
// video stays on the main screen.
void w1_z02_n041::OnMainScreenEnded(tavik::Resource*)
{
    if (m_userControls) {
        m_userControls->SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
        m_userControls->ShowHand(true, false);
    }
    DisableConnection(VideoGetSignalLastFrame(m_mainScreen_panel_state[m_shownSolution]), this,
                      &w1_z02_n041::OnMainScreenEnded);
    EnableConnection(GeometryGetSignalCursorClick(m_bt_panel[kViewButton]), this, &w1_z02_n041::OnButtonClick);
}

// Besides the same unlocking as in OnMainScreenEnded, this returns the static panel from the
// special video to its loop and ends the light effect, which brings the viewer back to its idle
// picture.
void w1_z02_n041::OnSpecialVideoEnded(tavik::Resource*)
{
    if (m_userControls) {
        m_userControls->SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
        m_userControls->ShowHand(true, false);
    }
    DisableConnection(VideoGetSignalLastFrame(m_static_panel_odr_state), this, &w1_z02_n041::OnSpecialVideoEnded);
    EnableConnection(GeometryGetSignalCursorClick(m_bt_panel[kViewButton]), this, &w1_z02_n041::OnButtonClick);
    PanelSetState(m_static_panel, m_static_panel_loop_state);
    VideoSetLooping(m_static_panel_loop_state, true);
    VideoPlay(m_static_panel_loop_state);
    GeometrySetVisibility(m_static_panel, true);
    GeometrySetVisibility(m_mainScreen_panel, false);
    LightsetStop(m_lightsetGlitch);
}

// --- Leaving

void w1_z02_n041::OnMouse(const tavik::MouseEvent& event)
{
    if (event.m_Button != tavik::MouseEvent::BUTTON_RIGHT || event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    // Drops right clicks during a solution video and also once the exit is under way, since both
    // of them set GAME_MODE_STATIC.
    if (IsPausedMode(m_userControls))
        return;
    bool anyOpen = false;
    for (bool open : m_doorOpen)
        anyOpen = anyOpen || open;
    // With nothing to put back the node is left at once. That takes both levers at 0 and no open
    // door, or a viewer that is off; a colour of 1 with no shape chosen is enough for the slow
    // exit below.
    if (!m_Activated || (m_currentColor == 0 && m_currentShape == 0 && !anyOpen)) {
        ReturnToBackNode();
        return;
    }
    // The slow exit returns levers and doors while m_exitTimer runs, and OnExitTimer then changes
    // the node. The static mode set first makes IsPausedMode refuse further right clicks, which
    // would otherwise start the wait over again.
    if (m_userControls)
        m_userControls->SetMode(AiUserControls::GAME_MODE_STATIC);
    m_exitTimer.SetTick(m_timeToGoback);
    m_exitTimer.Reset();
    m_exitTimer.Start();
    GeometrySetVisibility(m_screen_panel, false);
    CursorRailMoveToVertex(m_reostatRail, 0, 1.0f);
    CursorRailMoveToVertex(m_sliderRail, 0, 1.0f);
    // The closing half is played without enabling OnDoorClosed, so a door shut on the way out is
    // not opened again with the dialled crystal.
    for (uint32_t d = 0; d < kDoors; ++d)
        if (m_doorOpen[d])
            VideoPlay(m_door_panel_state[d], m_door_panel_state_kf_open[d], VideoGetLastFrame(m_door_panel_state[d]));
}

void w1_z02_n041::OnExitTimer(Timer& timer)
{
    timer.Stop();
    ReturnToBackNode();
}

// Raises the veto count rather than setting it, so that vetoes counted earlier are kept. The node
// arguments are not looked at.
void w1_z02_n041::OnExitSubnode(uint32_t&, uint32_t&, uint32_t&, uint32_t& vetoes)
{
    // The right click leaves through this node's own exit, after the levers
    // and doors have gone back.
    ++vetoes;
}

// --- Dome door ---------------------------------------------------------------

namespace {

// The share of the rail at which a pull counts as complete. OnThreshold takes the lever out of the
// player's hand from there on, so the rest of the way is not dragged.
constexpr float kDomePull = 0.8f;
constexpr float kDomeLookSpeed = 0.7f;
constexpr float kPulledLow = 0.9f;
const char kDomeLookAt[] = "lookAt_dome";

} // namespace

Ai* w1_z02_n060::Create() { return CreateLogic<w1_z02_n060>(); }

void w1_z02_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_domeDoorOpen_variable", m_domeDoorOpen_variable, ResPtr(""));
    init.ReadMember("m_dome_panel", m_dome_panel, ResPtr(""));
    InitReadArray(init, "m_dome_panel_state", m_dome_panel_state, "");
    elevator_lever::OnLoadInitStruct(init);
}

// A pull runs through a chain of signals: OnThreshold, OnReleased, OnLeverPulled, OnEndOfLookAt,
// OnDomeVideoEnded and OnLeverRest. The last step unlocks the lever, so a link missing from the
// chain would leave it locked. Both dome videos end in the same handler, because the lever goes
// back the same way after an opening and after a closing.
void w1_z02_n060::OnActivate()
{
    elevator_lever::OnActivate();
    ResPtr controls("global.user_controls");
    m_userControls = FindLogic<AiUserControls>(controls, "AiUserControls");
    ReadSavedValue(m_domeDoorOpen_variable, m_domeOpen, false);
    Connect(VideoGetSignalLastFrame(m_dome_panel_state[1]), this, &w1_z02_n060::OnDomeVideoEnded);
    Connect(VideoGetSignalLastFrame(m_dome_panel_state[0]), this, &w1_z02_n060::OnDomeVideoEnded);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z02_n060::OnReleased);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z02_n060::OnLeverRest);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z02_n060::OnEndOfLookAt);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w1_z02_n060::OnThreshold);
    // The videos are indexed by the state they start from: [0] begins with the dome closed, [1]
    // with it open. Setting the one for the stored state therefore shows the dome as it was left.
    PanelSetState(m_dome_panel, m_dome_panel_state[m_domeOpen ? 1 : 0]);
    m_busy = false;
}

void w1_z02_n060::OnDesactivate() { VariableSetValue(m_domeDoorOpen_variable, m_domeOpen); }

// Below 0.8 of the travel nothing is decided yet. From there on the flag is set first and the rail
// released second, because OnReleased reads the flag to tell a complete pull from an abandoned
// one.
void w1_z02_n060::OnThreshold(tavik::Resource*, float position)
{
    if (position < kDomePull)
        return;
    m_leverPulled = true;
    CursorRailRelease(m_rail);
}

void w1_z02_n060::OnReleased(tavik::Resource*, float)
{
    if (m_userControls)
        m_userControls->CursorChangeState(kLeverCursor);
    if (m_leverPulled) {
        OnLeverPulled();
        return;
    }
    // Frame 1 is the rest position. A lever let go there has no way to go back, so no video would
    // end and OnLeverRest would not come to enable the hotspot that is disabled below. While the
    // dome is busy, the return is left to OnDomeVideoEnded.
    if (m_busy || VideoGetCurrentFrame(m_lever_panel_state) == 1)
        return;
    VideoPlayReverse(m_lever_panel_state, VideoGetCurrentFrame(m_lever_panel_state), 1u);
    GeometryEnable(m_railHotspot, false);
}

// Takes control from the player for the camera move: the hand is hidden, the cursor centred and
// the view turned to the dome. The dome video is prepared here but started in OnEndOfLookAt, so
// that it begins when the view has arrived.
void w1_z02_n060::OnLeverPulled()
{
    if (m_userControls) {
        m_userControls->SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
        m_userControls->ShowHand(false, false);
    }
    CursorMoveToCenter(2.0f);
    PanelSetState(m_dome_panel, m_dome_panel_state[m_domeOpen ? 1 : 0]);
    OrientationLookAt(kDomeLookAt, m_dome_panel, kDomeLookSpeed, nullptr);
    // Held pulled: at its end, moving only near it, and no second pull.
    LockLever();
    CursorRailSetRange(m_rail, kPulledLow, 1.0f);
    // Vertices count from 0, so a rail with 5 of them ends at vertex 4. The test for 0 keeps the
    // unsigned subtraction from wrapping on a rail without vertices.
    const uint32_t vertices = CursorRailGetNumberOfVertices(m_rail);
    CursorRailSetControlPointPositionOnVertex(m_rail, vertices > 0 ? vertices - 1 : 0);
    GeometryEnable(m_railHotspot, false);
    m_busy = true;
}

// The name check keeps the end of a different look-at from moving the dome. The video is picked
// before the toggle, by the state it starts from: a closed dome plays [0] and m_domeOpen becomes
// true. The new state is stored as the movement begins, so leaving halfway keeps it, and it is
// stored ahead of the save point.
void w1_z02_n060::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (!(name == kDomeLookAt))
        return;
    if (m_userControls) {
        m_userControls->ShowHand(true, false);
        m_userControls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    }
    VideoPlay(m_dome_panel_state[m_domeOpen ? 1 : 0]);
    m_domeOpen = !m_domeOpen;
    VariableSetValue(m_domeDoorOpen_variable, m_domeOpen);
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// The lever returns to frame 1 after the dome has finished its movement. The end of that reversed
// video leads to OnLeverRest, which releases the lock.
void w1_z02_n060::OnDomeVideoEnded(tavik::Resource*)
{
    CursorRailRelease(m_rail);
    VideoPlayReverse(m_lever_panel_state, VideoGetCurrentFrame(m_lever_panel_state), 1u);
}

// Reached after a complete pull and after an abandoned one, since both end with the lever video
// running back. Hotspot, lock and m_busy are cleared together here, so the next pull starts from
// the same conditions.
void w1_z02_n060::OnLeverRest(tavik::Resource*)
{
    GeometryEnable(m_railHotspot, true);
    UnlockLever();
    m_busy = false;
}

// --- Iris door ---------------------------------------------------------------

namespace {

// With the iris open the lever may cover just the first tenth of its rail. That is too short to
// reach the last vertex, so another opening cannot be asked for while one is in effect.
constexpr float kOpenIrisReach = 0.1f;
// Subtracted from the pitch of the iris panel: for a panel at pitch 20 the view would turn to
// pitch 7.
constexpr float kIrisLookPitchOffset = 13.0f;
constexpr float kIrisLookSpeed = 0.7f;
const char kIrisLookAt[] = "lookat_door";

} // namespace

Ai* w1_z02_n010::Create() { return CreateLogic<w1_z02_n010>(); }

void w1_z02_n010::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_iris_panel", m_iris_panel, "w1_z02_n010.p_iris");
    InitReadArray(init, "m_iris_panel_video", m_iris_panel_video, "w1_z02_n010.p_iris.states.p_iris_ouvre_ferme");
    InitReadArray(init, "m_iris_panel_video_kf_open", m_iris_panel_video_kf_open,
                  "w1_z02_n010.p_iris.states.p_iris_ouvre_ferme.keyframe.ouvert");
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr("w1_z02_n010.p_manette"));
    init.ReadMember("m_lever_panel_video", m_lever_panel_video,
                    ResPtr("w1_z02_n010.p_manette.states.p_manette_enclenche_f"));
    init.ReadMember("m_irisHotspot", m_irisHotspot, ResPtr("w1_z02_n010.h_to_w1_z01_n020"));
    init.ReadMember("m_rail", m_rail, ResPtr("w5_z02_n010.r_w5_z02_n010_p_manette"));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr("w5_z02_n010.h_w5_z02_n010_p_manette"));
    init.ReadMember("m_timer_length", m_timer_length, 5000u);
    init.ReadMember("m_railSensitivity", m_railSensitivity, 0.5f);
}

// Pulling the lever to its last vertex opens the iris, m_timer holds it open and OnClosing shuts
// it. Two panels play in step, but the end signal is connected for the first one alone:
// OnIrisVideoEnded toggles m_irisOpen, and a second call for the other panel would turn it
// straight back.
void w1_z02_n010::OnActivate()
{
    ResPtr controls("global.user_controls");
    m_userControls = FindLogic<AiUserControls>(controls, "AiUserControls");
    if (m_userControls)
        m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(m_railHotspot), this, &w1_z02_n010::OnGrab,
                                               m_railHotspot, kLeverCursor);
    else
        Connect(GeometryGetSignalCursorClick(m_railHotspot), this, &w1_z02_n010::OnGrab, 5);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w1_z02_n010::OnFollow);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w1_z02_n010::OnEnd);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z02_n010::OnRelease);
    Connect(m_timer, this, &w1_z02_n010::OnClosing);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z02_n010::OnEndOfLookAt);
    Connect(VideoGetSignalLastFrame(m_lever_panel_video), this, &w1_z02_n010::OnLeverRest);
    Connect(VideoGetSignalLastFrame(m_iris_panel_video[0]), this, &w1_z02_n010::OnIrisVideoEnded);
    CursorRailSetSensitivity(m_rail, -1, m_railSensitivity);
    HotspotEnable(m_irisHotspot, m_irisOpen);
    for (uint32_t i = 0; i < 2; ++i)
        PanelSetState(m_iris_panel[i], m_iris_panel_video[i]);
    PanelSetState(m_lever_panel, m_lever_panel_video);
}

// Reads m_irisOpen, so it has to be called after that flag has changed; the other order would
// apply the range of the previous state.
void w1_z02_n010::SetLeverRange() { CursorRailSetRange(m_rail, 0.0f, m_irisOpen ? kOpenIrisReach : 1.0f); }

// Forgets the previous pull. Were m_leverAtEnd still set, a short tug would be taken for a
// complete pull on release and would start the opening.
void w1_z02_n010::OnGrab(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    m_leverAtEnd = false;
    if (m_userControls)
        m_userControls->CursorChangeState(static_cast<AiUserControls::CursorState>(6));
    CursorRailGrab(m_rail, true);
}

void w1_z02_n010::OnFollow(tavik::Resource*, float position) { RailLeverFollow(m_lever_panel_video, position); }

// Vertices before the last one are passed without effect. The flag is set ahead of
// CursorRailRelease because OnRelease decides by it whether the lever just falls back or the iris
// opens.
void w1_z02_n010::OnEnd(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_rail, vertex))
        return;
    m_leverAtEnd = true;
    CursorRailRelease(m_rail);
    GeometryEnable(m_railHotspot, false);
}

void w1_z02_n010::OnRelease(tavik::Resource*, float)
{
    const uint32_t current = VideoGetCurrentFrame(m_lever_panel_video);
    if (!m_leverAtEnd) {
        if (current != 1)
            VideoPlayReverse(m_lever_panel_video, current, 1u);
        GeometryEnable(m_railHotspot, false);
        return;
    }
    // A complete pull: the player loses the hand and the view turns to the iris while the lever
    // runs back. m_irisOpen is still false here, so SetLeverRange would grant the whole rail; that
    // is why the short range is passed directly.
    if (m_userControls) {
        m_userControls->SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
        m_userControls->ShowHand(false, false);
    }
    CursorRailSetRange(m_rail, 0.0f, kOpenIrisReach);
    VideoPlayReverse(m_lever_panel_video, current, 1u);
    GeometryEnable(m_railHotspot, false);
    CursorMoveToCenter(2.0f);
    OrientationLookAt(kIrisLookAt, PanelGetYaw(m_iris_panel[0]), PanelGetPitch(m_iris_panel[0]) - kIrisLookPitchOffset,
                      kIrisLookSpeed, nullptr);
}

// Gives the controls back and plays the opening half, from frame 1 to the open key frame. The
// other half of the same video belongs to OnClosing. Ends of other look-ats are ignored by name.
void w1_z02_n010::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (!(name == kIrisLookAt))
        return;
    if (m_userControls) {
        m_userControls->ShowHand(true, false);
        if (m_userControls->GetMode() != AiUserControls::GAME_MODE_FREE_LOOK)
            m_userControls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    }
    for (uint32_t i = 0; i < 2; ++i)
        VideoPlay(m_iris_panel_video[i], 1u, m_iris_panel_video_kf_open[i]);
}

// Comes at the end of both halves of the iris video, and the toggle tells which one it was. After
// the opening, the way through is enabled and the timer for the closing starts. After the closing,
// the rail is released. In both cases the range is renewed and the lever can be clicked again.
void w1_z02_n010::OnIrisVideoEnded(tavik::Resource*)
{
    m_irisOpen = !m_irisOpen;
    m_leverAtEnd = false;
    if (m_irisOpen) {
        if (m_userControls)
            m_userControls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
        HotspotEnable(m_irisHotspot, true);
        m_timer.SetTick(m_timer_length);
        m_timer.Start();
    } else {
        CursorRailRelease(m_rail);
    }
    SetLeverRange();
    GeometryEnable(m_railHotspot, true);
}

// The way through is barred before the iris starts to move, so the player cannot leave through a
// closing door. m_irisOpen stays true until the video ends, and the lever keeps its short range
// until then.
void w1_z02_n010::OnClosing(Timer& timer)
{
    timer.Stop();
    HotspotEnable(m_irisHotspot, false);
    for (uint32_t i = 0; i < 2; ++i)
        VideoPlay(m_iris_panel_video[i], m_iris_panel_video_kf_open[i], VideoGetLastFrame(m_iris_panel_video[i]));
}

// The video ran back without the rail, so the control point is put on vertex 0 in either case. If
// m_leverAtEnd is still set, a complete pull is being carried out, and the hotspot stays off until
// OnIrisVideoEnded clears the flag and enables it.
void w1_z02_n010::OnLeverRest(tavik::Resource*)
{
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    if (m_leverAtEnd)
        return;
    GeometryEnable(m_railHotspot, true);
    SetLeverRange();
}

// --- Slider display ----------------------------------------------------------

Ai* w1_z02_n030::Create() { return CreateLogic<w1_z02_n030>(); }

void w1_z02_n030::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_slider_panel", m_slider_panel, ResPtr("w1_z02_n030.p_slider"));
    init.ReadMember("m_slider_panel_video", m_slider_panel_video,
                    ResPtr("w1_z02_n030.p_slider.states.p_slider_slide_f"));
    init.ReadMember("m_sliderPosition_variable", m_sliderPosition_variable,
                    ResPtr("global.state.sound_puzzle.slider_position"));
}

uint32_t w1_z02_n030::SliderFrame(float position, uint32_t lastFrame)
{
    const double held = position > 0.0f ? (position < 1.0f ? position : 1.0) : 0.0;
    const double span = lastFrame > 1 ? static_cast<double>(lastFrame - 1) : 0.0;
    const auto frame = static_cast<uint32_t>(std::floor(held * span));
    // No video has a frame 0.
    return frame < 1 ? 1 : frame;
}

// Shows a stored slider position and connects no input. The picture is set once on entry, so a
// change of the variable during the visit would not be seen.
void w1_z02_n030::OnActivate()
{
    float position = 0.0f;
    VariableGetValue(m_sliderPosition_variable, position);
    PanelSetState(m_slider_panel, m_slider_panel_video);
    VideoGoto(m_slider_panel_video, SliderFrame(position, VideoGetLastFrame(m_slider_panel_video)));
}

// --- Antenna -----------------------------------------------------------------

namespace {

// The antenna's videos: raising, opening, and the open loop.
constexpr uint32_t kAntennaRaise = 0;
constexpr uint32_t kAntennaOpen = 1;
constexpr uint32_t kAntennaLoop = 2;
constexpr uint32_t kZone02ClickLevel = 5;

} // namespace

Ai* w1_z02_n120::Create() { return CreateLogic<w1_z02_n120>(); }

void w1_z02_n120::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_button_panel", m_button_panel, ResPtr("w1_z02_n120.p_bouton"));
    init.ReadMember("m_button_panel_video", m_button_panel_video, ResPtr("w1_z02_n120.p_bouton.states.p_bouton_descend"));
    init.ReadMember("m_button_panel_video_kf", m_button_panel_video_kf,
                    ResPtr("w1_z02_n120.p_bouton.states.p_bouton_descend.keyframe.down"));
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr("w1_z02_n120.p_manette"));
    init.ReadMember("m_lever_panel_video", m_lever_panel_video, ResPtr("w1_z02_n120.p_manette.states.p_manette_action"));
    init.ReadMember("m_antenna_panel", m_antenna_panel, ResPtr("w1_z02_n120.p_antenne"));
    InitReadArray(init, "m_antenna_panel_video", m_antenna_panel_video,
                  "w1_z02_n120.p_antenne.states.p_antenne_ouvre_f");
    init.ReadMember("m_antennaActivated_variable", m_antennaActivated_variable,
                    ResPtr("global.state.antenna_puzzle.is_activated"));
}

// The button raises the antenna and the lever opens it. The lever's click is connected but
// disabled until the raising video has ended, which forces this order. The result is stored at the
// lever step, so a player who leaves after the button alone has to begin with the button again.
void w1_z02_n120::OnActivate()
{
    Connect(GeometryGetSignalCursorClick(m_button_panel), this, &w1_z02_n120::OnButton, kZone02ClickLevel);
    Connect(GeometryGetSignalCursorClick(m_lever_panel), this, &w1_z02_n120::OnLever, kZone02ClickLevel);
    DisableConnection(GeometryGetSignalCursorClick(m_lever_panel), this, &w1_z02_n120::OnLever);
    for (uint32_t v : {kAntennaRaise, kAntennaOpen}) {
        Connect(VideoGetSignalLastFrame(m_antenna_panel_video[v]), this, &w1_z02_n120::OnAntennaVideoEnded);
        DisableConnection(VideoGetSignalLastFrame(m_antenna_panel_video[v]), this, &w1_z02_n120::OnAntennaVideoEnded);
    }
    Connect(VideoGetSignalLastFrame(m_button_panel_video), this, &w1_z02_n120::OnButtonVideoEnded);
    DisableConnection(VideoGetSignalLastFrame(m_button_panel_video), this, &w1_z02_n120::OnButtonVideoEnded);

    ReadSavedValue(m_antennaActivated_variable, m_activated, false);
    // A solved puzzle is shown in its final state: the button pressed down, the antenna in its
    // open loop, and both clicks cut so that the steps cannot be repeated.
    if (m_activated) {
        DisableConnection(GeometryGetSignalCursorClick(m_button_panel), this, &w1_z02_n120::OnButton);
        DisableConnection(GeometryGetSignalCursorClick(m_lever_panel), this, &w1_z02_n120::OnLever);
        PanelSetStateWithKeyFrame(m_button_panel, m_button_panel_video, m_button_panel_video_kf);
        PlayOpenLoop();
    } else {
        PanelSetState(m_button_panel, m_button_panel_video);
        PanelSetState(m_antenna_panel, m_antenna_panel_video[kAntennaRaise]);
    }
    PanelSetState(m_lever_panel, m_lever_panel_video);
}

// Used on entry to a solved puzzle and at the end of the opening video, so both ways arrive at the
// same moving picture.
void w1_z02_n120::PlayOpenLoop()
{
    PanelSetState(m_antenna_panel, m_antenna_panel_video[kAntennaLoop]);
    VideoSetLooping(m_antenna_panel_video[kAntennaLoop], true);
    VideoPlay(m_antenna_panel_video[kAntennaLoop]);
}

// The button cuts its own click, as a second press would start the raising again from the
// beginning. The end signal of the raising video is enabled here, because that end is what makes
// the lever available.
void w1_z02_n120::OnButton(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    VideoPlay(m_button_panel_video);
    EnableConnection(VideoGetSignalLastFrame(m_button_panel_video), this, &w1_z02_n120::OnButtonVideoEnded);
    DisableConnection(GeometryGetSignalCursorClick(m_button_panel), this, &w1_z02_n120::OnButton);
    PanelSetState(m_antenna_panel, m_antenna_panel_video[kAntennaRaise]);
    VideoPlay(m_antenna_panel_video[kAntennaRaise]);
    EnableConnection(VideoGetSignalLastFrame(m_antenna_panel_video[kAntennaRaise]), this,
                     &w1_z02_n120::OnAntennaVideoEnded);
}

void w1_z02_n120::OnButtonVideoEnded(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_button_panel_video), this, &w1_z02_n120::OnButtonVideoEnded);
}

// One handler for two videos, told apart by resource pointer. The end of the raising arms the
// lever; the end of the opening starts the loop. Both switch off the signal they came from,
// leaving it for the code that starts the video to enable.
void w1_z02_n120::OnAntennaVideoEnded(tavik::Resource* video)
{
    if (video == m_antenna_panel_video[kAntennaRaise].GetPtr()) {
        DisableConnection(VideoGetSignalLastFrame(m_antenna_panel_video[kAntennaRaise]), this,
                          &w1_z02_n120::OnAntennaVideoEnded);
        EnableConnection(GeometryGetSignalCursorClick(m_lever_panel), this, &w1_z02_n120::OnLever);
    } else if (video == m_antenna_panel_video[kAntennaOpen].GetPtr()) {
        PlayOpenLoop();
        DisableConnection(VideoGetSignalLastFrame(m_antenna_panel_video[kAntennaOpen]), this,
                          &w1_z02_n120::OnAntennaVideoEnded);
    }
}

// The flag is read from its variable once more, and if it is set already the lever moves without
// further effect. Otherwise it is stored as soon as the opening starts, so leaving during the
// video keeps the antenna activated, and it is written before the save point is updated.
void w1_z02_n120::OnLever(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    VideoPlay(m_lever_panel_video);
    DisableConnection(GeometryGetSignalCursorClick(m_lever_panel), this, &w1_z02_n120::OnLever);
    ReadSavedValue(m_antennaActivated_variable, m_activated, false);
    if (m_activated)
        return;
    PanelSetState(m_antenna_panel, m_antenna_panel_video[kAntennaOpen]);
    VideoPlay(m_antenna_panel_video[kAntennaOpen]);
    EnableConnection(VideoGetSignalLastFrame(m_antenna_panel_video[kAntennaOpen]), this,
                     &w1_z02_n120::OnAntennaVideoEnded);
    m_activated = true;
    VariableSetValue(m_antennaActivated_variable, true);
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// --- Telescope ---------------------------------------------------------------

namespace {

constexpr uint32_t kChairNode = 170;
// The per-frame handlers run after the camera's own.
constexpr uint32_t kZone02FrameLevel = 5;
constexpr float kLeftDialTurns = 7.0f;
// A larger jump between two neighbouring positions is read as a crossing of the point where 1
// meets 0, and not as a real turn of the dial.
constexpr float kSeam = 0.85f;
constexpr float kDisplacementThreshold = 0.000001f;
// One needle turn a full circle.
constexpr double kYawNeedleScale = 0.002778;

// Pairs the name a camera node is attached under with the member that holds its resource. The
// pointer to member lets AttachCameraNodes keep a constant table and apply it to its own object.
struct CameraNode {
    const char* name;
    ResPtr w1_z02_n150::*member;
};

// The frame rounded from a share of the video's inner range, held to
// [1, last - 1]: a share that is not finite shows frame 1.
uint32_t HeldNeedleFrame(double share, uint32_t lastFrame)
{
    const double highest = lastFrame > 2 ? static_cast<double>(lastFrame) - 1.0 : 1.0;
    // With 100 frames, a share of 0.5 gives 0.5 * 98 + 1.5 = 50.5 and so frame 50; a share of 0
    // gives frame 1 and a share of 1 gives 99.
    const double frame = std::floor(share * (static_cast<double>(lastFrame) - 2.0) + 1.5);
    // Written as a negation so that a NaN, which fails the comparison, ends here too. Converting a
    // NaN or a negative number to an unsigned integer is undefined, so both must be caught before
    // the cast.
    if (!(frame >= 1.0))
        return 1;
    return static_cast<uint32_t>(frame < highest ? frame : highest);
}

} // namespace

Ai* w1_z02_n150::Create() { return CreateLogic<w1_z02_n150>(); }

// Expresses the pitch as a share of the way between the limits: with 30 and 90, a pitch of 60 is a
// share of 0.5. Equal limits would mean a division by zero and give frame 1 instead. The
// subtraction is done in double to lose less precision.
uint32_t w1_z02_n150::PitchNeedleFrame(float pitch, float minPitch, float maxPitch, uint32_t lastFrame)
{
    const double range = static_cast<double>(maxPitch) - static_cast<double>(minPitch);
    if (range == 0.0)
        return 1;
    return HeldNeedleFrame((static_cast<double>(pitch) - static_cast<double>(minPitch)) / range, lastFrame);
}

// A yaw of 180 gives 180 * 0.002778 = 0.50004, which is frame 50 of 100. The scale is slightly
// more than 1/360, so 360 gives a share just above 1, and the upper bound in HeldNeedleFrame keeps
// such a value at frame 99 or below.
uint32_t w1_z02_n150::YawNeedleFrame(float yaw, uint32_t lastFrame)
{
    return HeldNeedleFrame(static_cast<double>(yaw) * kYawNeedleScale, lastFrame);
}

// Treats positions 0 and 1 as the same point of the dial. From 0.95 to 0.05 the plain difference
// is -0.90; adding 1 gives the real movement of 0.10. From 0.02 to 0.97 it becomes -0.05. Without
// this, crossing the seam would throw the view back by nearly a whole turn.
float w1_z02_n150::RightDialChange(float position, float last)
{
    const float change = position - last;
    if (change > kSeam)
        return change - 1.0f;
    if (change < -kSeam)
        return change + 1.0f;
    return change;
}

void w1_z02_n150::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_main_panel", m_main_panel, ResPtr("w1_z02_n150.p_tableau"));
    init.ReadMember("m_main_panel_video", m_main_panel_video, ResPtr("w1_z02_n150.p_tableau.states.p_tableau_pos_n"));
    init.ReadMember("m_vert_panel", m_vert_panel, ResPtr("w1_z02_n150.p_pan_vertic"));
    init.ReadMember("m_vert_panel_video", m_vert_panel_video,
                    ResPtr("w1_z02_n150.p_pan_vertic.states.p_pan_vertic_tourne_c"));
    init.ReadMember("m_horiz_panel", m_horiz_panel, ResPtr("w1_z02_n150.p_pan_horiz"));
    init.ReadMember("m_horiz_panel_video", m_horiz_panel_video,
                    ResPtr("w1_z02_n150.p_pan_horiz.states.p_pan_horiz_tourne_c"));
    init.ReadMember("m_needle_vert_panel", m_needle_vert_panel, ResPtr("w1_z02_n150.p_aiguille_d"));
    init.ReadMember("m_needle_vert_panel_video", m_needle_vert_panel_video,
                    ResPtr("w1_z02_n150.p_aiguille_d.states.p_aiguille_d_tourne_c"));
    init.ReadMember("m_needle_horiz_panel", m_needle_horiz_panel, ResPtr("w1_z02_n150.p_aiguille_g"));
    init.ReadMember("m_needle_horiz_panel_video", m_needle_horiz_panel_video,
                    ResPtr("w1_z02_n150.p_aiguille_g.states.p_aiguille_g_tourne_c"));
    init.ReadMember("m_hotspotRight", m_hotspotRight, ResPtr("w1_z02_n150.h_right_dial"));
    init.ReadMember("m_railRight", m_railRight, ResPtr("w1_z02_n150.r_right_dial"));
    init.ReadMember("m_hotspotLeft", m_hotspotLeft, ResPtr("w1_z02_n150.h_left_dial"));
    init.ReadMember("m_railLeft", m_railLeft, ResPtr("w1_z02_n150.r_left_dial"));
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    init.ReadMember("m_crystal_button", m_crystal_button, ResPtr(""));
    init.ReadMember("m_crystal_button_state", m_crystal_button_state, ResPtr(""));
    init.ReadMember("m_crystal_button_state_pressedIn", m_crystal_button_state_pressedIn,
                    ResPtr("w1_z02_n150.p_bouton.states.p_bouton_enfonce_f.keyframe.enfonce"));
    init.ReadMember("m_antennaActivated_variable", m_antennaActivated_variable,
                    ResPtr("global.state.antenna_puzzle.is_activated"));
    init.ReadMember("m_buttonGlow", m_buttonGlow, ResPtr("w1_z02_n150.button_glow"));
    init.ReadMember("m_minPitch", m_minPitch, 30.0f);
    init.ReadMember("m_maxPitch", m_maxPitch, 90.0f);
    init.ReadMember("m_sensitivity", m_sensitivity, 0.5f);
    init.ReadMember("m_yawForceMultiplier", m_yawForceMultiplier, 150.0f);
    init.ReadMember("m_pitchForceMultiplier", m_pitchForceMultiplier, 125.0f);
    init.ReadMember("m_inertiaLevel", m_inertiaLevel, 7.0f);
    init.ReadMember("m_lensGeometry", m_lensGeometry, ResPtr("w1_z02_n150.telescope_lens"));
    init.ReadMember("m_lensGeometryHighLight", m_lensGeometryHighLight, ResPtr(""));
    init.ReadMember("m_lensGeometryMoonHighLight", m_lensGeometryMoonHighLight, ResPtr(""));
    init.ReadMember("m_lensCameraDistance", m_lensCameraDistance, 10.0f);
}

// These names are the keys by which DetachCameraNodes removes the nodes. A node added to this
// table needs its name in that list too, or it would stay attached after the player has left.
void w1_z02_n150::AttachCameraNodes()
{
    static constexpr CameraNode kNodes[] = {
        {"main", &w1_z02_n150::m_main_panel},           {"vert", &w1_z02_n150::m_vert_panel},
        {"horiz", &w1_z02_n150::m_horiz_panel},         {"needle_vert", &w1_z02_n150::m_needle_vert_panel},
        {"needle_horiz", &w1_z02_n150::m_needle_horiz_panel}, {"r_right", &w1_z02_n150::m_railRight},
        {"r_left", &w1_z02_n150::m_railLeft},           {"b_activation", &w1_z02_n150::m_crystal_button},
        {"b_glow", &w1_z02_n150::m_buttonGlow},
    };
    for (const CameraNode& node : kNodes)
        CameraAttachNode(node.name, -90.0f, 90.0f, 0.0f, 360.0f, this->*node.member);
}

void w1_z02_n150::DetachCameraNodes()
{
    for (const char* name :
         {"main", "vert", "horiz", "needle_vert", "needle_horiz", "r_right", "r_left", "b_activation", "b_glow"})
        CameraDetachNode(name);
}

// Hands over the geometry before the effect is enabled. ResResume calls this as well, because
// ResPause switches the effect off.
void w1_z02_n150::StartTelescopeEffect()
{
    AfxTelescopeSetLensGeometry(m_lensGeometry);
    AfxTelescopeSetHighlightGeometry(m_lensGeometryHighLight);
    AfxTelescopeSetMoonEffectGeometry(m_lensGeometryMoonHighLight);
    AfxTelescopeSetCameraDistance(m_lensCameraDistance);
    AfxTelescopeEnable();
}

// Applies the telescope's pitch limits and takes the camera's present view as the starting point.
// The previous limits must have been saved before the first call, since they are overwritten here
// and could not be read back afterwards.
void w1_z02_n150::ResetView()
{
    CameraSetMinPitch(m_minPitch);
    CameraSetMaxPitch(m_maxPitch);
    m_yaw = CameraGetYaw();
    m_pitch = CameraGetPitch();
    m_dialImpulse = oxa::Vector3(0.0f, 0.0f, 0.0f);
}

void w1_z02_n150::OnActivate()
{
    ReadSavedValue(m_antennaActivated_variable, m_antennaActivated, false);
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &w1_z02_n150::OnKey);
    Connect(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnFrame, kZone02FrameLevel);
    // Meant for a single frame, as the handler disables itself. ResResume and the end of a
    // flashback enable it again to set the fixed-screen mode anew.
    Connect(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnFirstFrame, kZone02FrameLevel);
    // The exit is kept ready but disabled. OnMouse arms it, and the node changes with a frame
    // signal rather than inside the handling of a click.
    Connect(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnLeave, kZone02FrameLevel);
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnLeave);

    ResPtr controls("global.user_controls");
    m_userControls = FindLogic<AiUserControls>(controls, "AiUserControls");
    for (ResPtr* hotspot : {&m_hotspotRight, &m_hotspotLeft}) {
        if (m_userControls)
            m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(*hotspot), this,
                                                   &w1_z02_n150::OnDialClick, *hotspot, kLeverCursor);
        else
            Connect(GeometryGetSignalCursorClick(*hotspot), this, &w1_z02_n150::OnDialClick, 5);
    }
    // Once the antenna is activated the button has nothing left to switch, so its click is
    // connected just for a puzzle that is still open, and the glow is hidden for the same case.
    if (!m_antennaActivated) {
        if (m_userControls)
            m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(m_crystal_button), this,
                                                   &w1_z02_n150::OnCrystalButton, m_crystal_button,
                                                   kZone02ButtonCursor);
        else
            Connect(GeometryGetSignalCursorClick(m_crystal_button), this, &w1_z02_n150::OnCrystalButton, 5);
        GeometrySetCollisionPrecision(m_crystal_button, tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
        PanelSetState(m_crystal_button, m_crystal_button_state);
        GeometrySetVisibility(m_buttonGlow, false);
    }
    PanelSetStateWithKeyFrame(m_crystal_button, m_crystal_button_state, m_crystal_button_state_pressedIn);

    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z02_n150::OnMouse);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z02_n150::OnEndOfLookAt);
    Connect(CursorGetSignalGrabRail(), this, &w1_z02_n150::OnGrabRail);
    for (ResPtr* rail : {&m_railRight, &m_railLeft}) {
        Connect(CursorGetSignalRailReleased(*rail), this, &w1_z02_n150::OnDialReleased);
        Connect(CursorGetSignalRailControlPointChanged(*rail), this, &w1_z02_n150::OnDialMoved);
    }
    if (AiAmuletManager::HasInstance()) {
        Connect(AiAmuletManager::GetInstance().m_signalFlashback, this, &w1_z02_n150::OnFlashbackStart);
        Connect(AiAmuletManager::GetInstance().m_signalEndFlashback, this, &w1_z02_n150::OnFlashbackEnd);
    }

    PanelSetState(m_main_panel, m_main_panel_video);
    PanelSetState(m_vert_panel, m_vert_panel_video);
    PanelSetState(m_horiz_panel, m_horiz_panel_video);
    PanelSetState(m_needle_vert_panel, m_needle_vert_panel_video);
    PanelSetState(m_needle_horiz_panel, m_needle_horiz_panel_video);

    AttachCameraNodes();
    CameraSetYaw(0.0f);
    CameraSetPitch(30.0f);
    // Has to come before ResetView, which replaces both limits. OnDesactivate and ResPause restore
    // the camera from these two members.
    m_savedMinPitch = CameraGetMinPitch();
    m_savedMaxPitch = CameraGetMaxPitch();
    ResetView();
    StartTelescopeEffect();
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().ForceEnableExitSubnodeZone(true);
}

// Takes back what the node changed outside itself: camera nodes, pitch limits, lens effect and
// exit zone. The effect is disabled before its pointers are reset, so it is not running at the
// moment it loses its geometry.
void w1_z02_n150::OnDesactivate()
{
    DetachCameraNodes();
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    AfxTelescopeDisable();
    AfxTelescopeResetPointers();
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().ForceEnableExitSubnodeZone(false);
}

// Stops OnFrame first, so that the camera is not turned while its limits are being given back.
// Unlike OnDesactivate, it leaves the effect's pointers and the forced exit zone as they are,
// because the node is expected to go on.
void w1_z02_n150::ResPause()
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnFrame);
    DetachCameraNodes();
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    AfxTelescopeDisable();
    Ai::ResPause();
}

// Mirrors ResPause. The saved limits are not read again, as they still hold the values from before
// the telescope took over, and reading them here would gain nothing.
void w1_z02_n150::ResResume()
{
    Ai::ResResume();
    EnableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnFrame);
    EnableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnFirstFrame);
    AttachCameraNodes();
    // The view stays where the player left it.
    ResetView();
    StartTelescopeEffect();
}

void w1_z02_n150::OnKey(const tavik::KeyEvent&) {}

void w1_z02_n150::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnFirstFrame);
    if (m_userControls)
        m_userControls->SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
}

void w1_z02_n150::OnFrame(uint32_t timeStep, uint32_t)
{
    // The view is read back first, so that a camera turned by something else since the last frame
    // is continued from there and not pulled to an old angle.
    m_yaw = CameraGetYaw();
    m_pitch = CameraGetPitch();
    // A drag that grows with the speed and points against it. It is what brings the telescope to
    // rest after a dial has been let go; a higher m_inertiaLevel stops it sooner.
    m_force += m_velocity * -m_inertiaLevel;
    // h is half the time step in seconds, used to average the old and new force and then the old
    // and new velocity. At 16 ms h is 0.008. An impulse of 15 from rest gives velocity 15 and
    // displacement 15 * 0.008 = 0.12, so the yaw changes by -0.06. In the next frame, at level 7,
    // the drag is -105 and the velocity falls to 15 - 105 * 0.008 = 14.16.
    const float h = static_cast<float>(timeStep) * 0.001f / 2.0f;
    const oxa::Vector3 velocity = m_impulse + m_velocity + (m_previousForce + m_force) * h;
    const oxa::Vector3 displacement = (m_velocity + velocity) * h;
    m_velocity = velocity;
    m_previousForce = m_force;
    // Force and impulse are used up within one frame. If they were kept, a single nudge of a dial
    // would go on pushing the telescope.
    m_force = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_impulse = oxa::Vector3(0.0f, 0.0f, 0.0f);
    // The drag makes the speed smaller and smaller without reaching zero, so displacements below
    // the threshold are not passed on. The camera then stands still instead of creeping.
    if (std::fabs(displacement.x) > kDisplacementThreshold || std::fabs(displacement.y) > kDisplacementThreshold ||
        std::fabs(displacement.z) > kDisplacementThreshold) {
        m_pitch -= displacement.y * 0.5f;
        m_yaw -= displacement.x * 0.5f;
        CameraSetPitch(m_pitch);
        CameraSetYaw(m_yaw);
    }
    if (m_pitch < m_minPitch)
        m_pitch = 0.0f;
    // The pitch is shown on m_needle_horiz_panel_video and the yaw on m_needle_vert_panel_video.
    // Both are updated even when the camera did not move, so they also match the view on the first
    // frame.
    VideoGoto(m_needle_horiz_panel_video, PitchNeedleFrame(m_pitch, m_minPitch, m_maxPitch,
                                                           VideoGetLastFrame(m_needle_horiz_panel_video)));
    VideoGoto(m_needle_vert_panel_video, YawNeedleFrame(m_yaw, VideoGetLastFrame(m_needle_vert_panel_video)));
}

void w1_z02_n150::OnLeave(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnLeave);
    ContextChange(1, 2, kChairNode);
}

void w1_z02_n150::OnDialClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    CursorRailGrab(hotspot == m_hotspotLeft.GetPtr() ? m_railLeft : m_railRight, true);
    handled = true;
    stop = true;
}

// Sets the same variable as the lever of the antenna node, which makes that node show its solved
// state and the crystal viewer work on the next visit. The value is written before the save point
// is updated, and the button is disabled afterwards so that it cannot be pressed twice.
void w1_z02_n150::OnCrystalButton(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    VideoPlay(m_crystal_button_state, 1u, m_crystal_button_state_pressedIn);
    VariableSetValue(m_antennaActivated_variable, true);
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
    GeometryEnable(m_crystal_button, false);
    GeometrySetVisibility(m_buttonGlow, true);
}

// Ignored during a flashback and while the picture device is in use. An accepted click cuts this
// connection, so further clicks have no effect while the exit waits for its frame.
void w1_z02_n150::OnMouse(const tavik::MouseEvent& event)
{
    if (event.m_Button != tavik::MouseEvent::BUTTON_RIGHT || event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    if (m_inFlashback)
        return;
    if (m_userControls) {
        const AiUserControls::GameMode mode = m_userControls->GetMode();
        if (mode == AiUserControls::GAME_MODE_PICTURE_DEVICE || mode == AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC)
            return;
    }
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z02_n150::OnMouse);
    EnableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnLeave);
}

// The dial videos are paused at the end of a look-at whatever its name; the name toCenter
// additionally arms the exit.
void w1_z02_n150::OnEndOfLookAt(const oxa::BasicString& name)
{
    VideoPause(m_vert_panel_video);
    VideoPause(m_horiz_panel_video);
    if (name == "toCenter")
        EnableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnLeave);
}

void w1_z02_n150::OnGrabRail(tavik::Resource*)
{
    if (m_userControls)
        m_userControls->CursorChangeState(static_cast<AiUserControls::CursorState>(m_railGrabState));
}

void w1_z02_n150::OnDialReleased(tavik::Resource*, float)
{
    if (m_userControls)
        m_userControls->SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
}

// Turns the movement of a dial into a push and not into an angle; OnFrame makes the motion out of
// it, so the view keeps gliding for a while. The left dial acts on the pitch, the right one on the
// yaw, and the seam correction applies to the right one.
void w1_z02_n150::OnDialMoved(tavik::Resource* rail, float position)
{
    if (rail == m_railLeft.GetPtr()) {
        const float change = position - m_lastLeft;
        // With the default multiplier a change of 0.01 gives an impulse of 0.01 * 125 * 7 = 8.75.
        // The video shows the position within the current turn: 0.25 leaves about 0.107 after one
        // full turn of 1/7, and times 7 that is 0.75, three quarters of the way round.
        m_dialImpulse = oxa::Vector3(0.0f, change * m_pitchForceMultiplier * kLeftDialTurns, 0.0f);
        // The dial turns seven times over the rail.
        RailLeverFollow(m_vert_panel_video, std::fmod(position, 1.0f / kLeftDialTurns) * kLeftDialTurns);
        m_lastLeft = position;
    } else {
        m_dialImpulse = oxa::Vector3(RightDialChange(position, m_lastRight) * m_yawForceMultiplier, 0.0f, 0.0f);
        RailLeverFollow(m_horiz_panel_video, position);
        m_lastRight = position;
    }
    // Added and not assigned, because a rail can report several moves between two frames; they
    // pile up until OnFrame uses and clears them.
    m_impulse += m_dialImpulse;
}

void w1_z02_n150::OnFlashbackStart() { m_inFlashback = true; }

// The right-click exit works again from here on. The screen mode is restored through OnFirstFrame
// with a frame signal and not directly in this handler.
void w1_z02_n150::OnFlashbackEnd()
{
    m_inFlashback = false;
    EnableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n150::OnFirstFrame);
}

// --- Telescope chairs --------------------------------------------------------

namespace {

// Used in place of stopping a sound: the motion sounds go on playing at this volume and can be
// faded in again without a restart.
constexpr float kZone02Silent = -96.0f;
constexpr float kHalfVolume = -10.0f;
constexpr float kFullVolume = 0.0f;
constexpr float kVolumeTime = 0.3f;
// Below the low bound a direction is silent, between the bounds it has kHalfVolume and above the
// high bound kFullVolume. The sideways pair is compared with the velocity of the orientation, the
// vertical pair with the change of pitch per second.
constexpr float kSidewaysLow = 35.0f;
constexpr float kSidewaysHigh = 250.0f;
constexpr float kVerticalLow = 5.0f;
constexpr float kVerticalHigh = 10.0f;
constexpr uint32_t kLightSteps = 6;
constexpr float kCursorCentreSpeed = 2.0f;

// By light step, the button stage shown and the one hidden.
constexpr uint32_t kLightShow[kLightSteps] = {1, 2, 3, 2, 1, 0};
// Read the two tables together: 1 replaces 0, 2 replaces 1, 3 replaces 2, and then back down until
// 0 replaces 1. The run ends with stage 0 shown, as it began. The stages go up to 3, so
// m_button_Geo needs at least four entries.
constexpr uint32_t kLightHide[kLightSteps] = {0, 1, 2, 3, 2, 1};

const char kChairButtonSound[] = "shared.sound.SFX_WK_Obs_Tele_Chair_Button";
const char kChairNodeName[] = "chair";

bool ArrivedFromWorld5(const oxa::BasicString& lastNode) { return lastNode == "w5_z02_n090"; }

} // namespace

w1_z02_telescope::~w1_z02_telescope() = default;

void w1_z02_telescope::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_telChair_Actor", m_telChair_Actor, ResPtr("w1_z02_n160.chair_01"));
    init.ReadMember("m_chairInertia", m_chairInertia, 0.6f);
    init.ReadMember("m_chairMinPitch", m_chairMinPitch, -38.0f);
    init.ReadMember("m_chairMaxPitch", m_chairMaxPitch, 38.0f);
    init.ReadMember("m_chairMouseSensitivity", m_chairMouseSensitivity, 0.03f);
    init.ReadMember("m_chairScrollAdjust", m_chairScrollAdjust, 1.0f);
}

// The key and the default path of the transition come from the caller, because the two chairs name
// that member after the node it leads to, while the button members are the same for both.
void w1_z02_telescope::LoadButtonMembers(InitStruct& init, const char* transitionKey, const char* transitionDefault)
{
    InitReadArray(init, "m_button_Geo", m_button_Geo, "w1_z02_n160.chair_button_01");
    init.ReadMember("m_buttonGlow", m_buttonGlow, ResPtr("w1_z02_n160.chair_button_glow"));
    init.ReadMember(transitionKey, m_transitionRes, ResPtr(transitionDefault));
}

void w1_z02_telescope::LoadSequenceMembers(InitStruct& init)
{
    init.ReadMember("m_timeBetweenFrames", m_timeBetweenFrames, 67u);
    init.ReadMember("m_soundLeftRight", m_soundLeftRight,
                    ResPtr("shared.sound.SFX_WK_Obs_Telescope_Move_Left_Right"));
    init.ReadMember("m_soundUpDown", m_soundUpDown, ResPtr("shared.sound.SFX_WK_Obs_Telescope_Move_Up"));
}

// Keeps the present view settings and then puts the chair's own in their place. m_seated makes
// sure that the keeping happens once: a second call would otherwise store the chair's settings as
// the ones to return to, and DetachChair would leave the player with them.
void w1_z02_telescope::AttachChair()
{
    CameraAttachNode(kChairNodeName, -30.0f, m_chairMaxPitch, 0.0f, 360.0f, m_telChair_Actor);
    if (!m_seated) {
        m_savedMinPitch = CameraGetMinPitch();
        m_savedMaxPitch = CameraGetMaxPitch();
        m_savedInertia = OrientationGetInertiaLevel();
        if (m_userControls) {
            m_savedSensitivity = m_userControls->GetFreeLookSensitivity();
            m_savedScrollAdjust = m_userControls->GetInertiaScrollingAdjust();
        }
    }
    m_seated = true;
    CameraSetMinPitch(m_chairMinPitch);
    CameraSetMaxPitch(m_chairMaxPitch);
    OrientationSetInertiaLevel(m_chairInertia);
    if (m_userControls) {
        m_userControls->SetFreeLookSensitivity(m_chairMouseSensitivity);
        m_userControls->ScrollWithInertia(true);
        m_userControls->SetInertiaScrollingAdjust(m_chairScrollAdjust);
    }
}

void w1_z02_telescope::DetachChair()
{
    // Leaving before the first frame seated nobody: the settings kept are
    // not the view's, and giving them back would lock the view.
    if (!m_seated)
        return;
    // Cleared so that a further call returns early, and so that the next AttachChair takes a fresh
    // copy of the settings.
    m_seated = false;
    CameraDetachNode(kChairNodeName);
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    OrientationSetInertiaLevel(m_savedInertia);
    if (m_userControls) {
        m_userControls->SetFreeLookSensitivity(m_savedSensitivity);
        m_userControls->ScrollWithInertia(false);
        m_userControls->SetInertiaScrollingAdjust(m_savedScrollAdjust);
    }
}

// A speed exactly on a bound, or a NaN, returns false and leaves volume untouched, so the caller
// keeps what is playing. With bounds 35 and 250, a speed of 20 is silent, 100 gives half volume,
// 300 full volume and 35 no change.
bool w1_z02_telescope::MotionVolume(float speed, float low, float high, float& volume)
{
    if (speed < low)
        volume = kZone02Silent;
    else if (speed > low && speed < high)
        volume = kHalfVolume;
    else if (speed > high)
        volume = kFullVolume;
    else
        return false;
    return true;
}

bool w1_z02_telescope::VerticalRate(float pitch, float lastPitch, uint32_t timeStep, float& rate)
{
    // A frame without time (the first, or one while paused) has no rate.
    if (timeStep == 0)
        return false;
    // The change per millisecond times 1000 is the change per second, and upward and downward
    // count alike. From 10.0 to 10.12 in 16 ms the rate is about 7.5, which lies between 5 and 10
    // and gives half volume.
    rate = std::fabs((pitch - lastPitch) / static_cast<float>(timeStep)) * 1000.0f;
    return true;
}

// Has to run before ConnectButton, which chooses its kind of connection by m_userControls. If the
// transition resource does not exist, m_transition stays null and PlayTransition does no more than
// centre the cursor.
void w1_z02_telescope::PrepareTransition()
{
    ResPtr controls("global.user_controls");
    m_userControls = FindLogic<AiUserControls>(controls, "AiUserControls");
    m_transition = m_transitionRes.Exist() ? FindLogic<AiTransition>(m_transitionRes, "AiTransition") : nullptr;
    if (m_transition) {
        m_transition->SetLayerToHide(2, 4);
        m_transition->SetTransitionLayer(1);
    }
    m_chairButtonSound = ResPtr(kChairButtonSound);
}

void w1_z02_telescope::ConnectButton()
{
    GeometrySetCollisionPriority(m_button_Geo[0], 0);
    if (m_userControls)
        m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(m_button_Geo[0]), this,
                                               &w1_z02_telescope::OnChairButton, m_button_Geo[0], kZone02ButtonCursor);
    else
        Connect(GeometryGetSignalCursorClick(m_button_Geo[0]), this, &w1_z02_telescope::OnChairButton, 5);
}

void w1_z02_telescope::ConnectMotionFrame()
{
    Connect(EngineGetSignalDoFrame(), this, &w1_z02_telescope::OnMotionFrame, kZone02FrameLevel);
}

void w1_z02_telescope::ConnectLightTimer() { Connect(m_timer, this, &w1_z02_telescope::OnLightTimer); }

// Both sounds are started at once and silenced without a fade, so that OnMotionFrame has nothing
// to do but change their volume. m_lastPitch is taken here so that the first rate is not measured
// against a pitch from an earlier visit.
void w1_z02_telescope::StartMotionSounds()
{
    OrientationGetVelocity(m_velocity);
    m_lastPitch = CameraGetPitch();
    SoundPlay(m_soundLeftRight);
    SoundPlay(m_soundUpDown);
    SoundSetVolumeWithTime(m_soundLeftRight, kZone02Silent, 0.0f);
    SoundSetVolumeWithTime(m_soundUpDown, kZone02Silent, 0.0f);
}

// Both volumes depend on VerticalRate succeeding: in a frame without time the sideways sound keeps
// its volume too. The pitch is remembered in that case as well, so the next rate starts from the
// latest view.
void w1_z02_telescope::OnMotionFrame(uint32_t timeStep, uint32_t)
{
    OrientationGetVelocity(m_velocity);
    const float pitch = CameraGetPitch();
    float vertical = 0.0f;
    if (VerticalRate(pitch, m_lastPitch, timeStep, vertical)) {
        float volume = 0.0f;
        if (MotionVolume(std::fabs(m_velocity.x), kSidewaysLow, kSidewaysHigh, volume))
            SoundSetVolumeWithTime(m_soundLeftRight, volume, kVolumeTime);
        if (MotionVolume(vertical, kVerticalLow, kVerticalHigh, volume))
            SoundSetVolumeWithTime(m_soundUpDown, volume, kVolumeTime);
    }
    m_lastPitch = pitch;
}

// holdView freezes the view while the lights run. w1_z02_n160 passes false when its transition is
// not allowed, so the player can go on looking around during the lights.
void w1_z02_telescope::PressButton(bool holdView)
{
    if (m_userControls)
        m_userControls->PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
    if (holdView)
        SetMode(AiUserControls::GAME_MODE_STATIC);
    StartLights();
}

// The button is disabled before the timer starts, so that a second press cannot set the sequence
// back to its beginning. The first change of lights comes with the first tick, not with the press.
void w1_z02_telescope::StartLights()
{
    GeometryEnable(m_button_Geo[0], false);
    GeometrySetVisibility(m_buttonGlow, false);
    SoundPlay(m_chairButtonSound);
    m_lightStep = 0;
    m_timer.SetTick(m_timeBetweenFrames);
    m_timer.Reset();
    m_timer.Start();
}

// Makes one change per tick. After the six steps a seventh tick stops the timer and calls
// OnChairLightsDone, so with the default tick of 67 the whole run takes 469. The end is tested
// before the tables are read, which keeps index 6 out of them.
void w1_z02_telescope::OnLightTimer(Timer& timer)
{
    if (m_lightStep >= kLightSteps) {
        timer.Stop();
        OnChairLightsDone();
        return;
    }
    GeometrySetVisibility(m_button_Geo[kLightShow[m_lightStep]], true);
    GeometrySetVisibility(m_button_Geo[kLightHide[m_lightStep]], false);
    ++m_lightStep;
}

// Gives back the pitch range alone, ahead of a transition. m_seated stays set, so DetachChair can
// still restore the inertia and the sensitivity later.
void w1_z02_telescope::RestorePitchLimits()
{
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
}

void w1_z02_telescope::PlayTransition()
{
    CursorMoveToCenter(kCursorCentreSpeed);
    if (m_transition)
        m_transition->PlayTransition();
}

// Takes the mode as a plain number and casts it here, and spares the callers the test for missing
// user controls.
void w1_z02_telescope::SetMode(uint32_t mode)
{
    if (m_userControls)
        m_userControls->SetMode(static_cast<AiUserControls::GameMode>(mode));
}

Ai* w1_z02_n160::Create() { return CreateLogic<w1_z02_n160>(); }

void w1_z02_n160::OnLoadInitStruct(InitStruct& init)
{
    w1_z02_telescope::OnLoadInitStruct(init);
    LoadButtonMembers(init, "m_transitionTo_w1_z02_n170_res", "w1_z02_n160.tr_w1_z02_n170");
    LoadSequenceMembers(init);
}

void w1_z02_n160::OnActivate()
{
    PrepareTransition();
    VariableGetValue(ResPtr(kZone02LastNode), m_lastNode);
    ResPtr dome("global.state.welkmoor_general.dome_door_open");
    ReadSavedValue(dome, m_domeOpen, false);
    ConnectButton();
    Connect(EngineGetSignalDoFrame(), this, &w1_z02_n160::OnFirstFrame, kZone02FrameLevel);
    ConnectMotionFrame();
    StartMotionSounds();
    for (uint32_t b = 1; b < kButtonStages; ++b)
        GeometrySetVisibility(m_button_Geo[b], false);
    // The transition needs an open dome and is refused to a player coming from w5_z02_n090.
    // Without it the glow is hidden, and a press runs the lights and leads nowhere.
    m_transitionAllowed = !ArrivedFromWorld5(m_lastNode) && m_domeOpen;
    if (!m_transitionAllowed)
        GeometrySetVisibility(m_buttonGlow, false);
    ConnectLightTimer();
}

// The chair is attached at the first frame and not in OnActivate, and before the camera is turned,
// so the chair's limits are already in force. Players coming from w1_z02_n090 or w5_z02_n090 get a
// set view; others keep the view they arrive with.
void w1_z02_n160::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n160::OnFirstFrame);
    AttachChair();
    if (m_lastNode == "w1_z02_n090" || ArrivedFromWorld5(m_lastNode)) {
        CameraSetPitch(-8.0f);
        CameraSetYaw(131.0f);
    }
    SetMode(AiUserControls::GAME_MODE_SCREEN);
}

void w1_z02_n160::OnChairButton(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    PressButton(m_transitionAllowed);
}

// The button is enabled again whether or not the transition is allowed, so a press that led
// nowhere can be repeated. The glow, hidden by StartLights, comes back just for the allowed case.
void w1_z02_n160::OnChairLightsDone()
{
    if (m_transitionAllowed) {
        GeometrySetVisibility(m_buttonGlow, true);
        SetMode(AiUserControls::GAME_MODE_STATIC);
        RestorePitchLimits();
        PlayTransition();
    }
    GeometryEnable(m_button_Geo[0], true);
}

Ai* w1_z02_n170::Create() { return CreateLogic<w1_z02_n170>(); }

void w1_z02_n170::OnLoadInitStruct(InitStruct& init)
{
    w1_z02_telescope::OnLoadInitStruct(init);
    LoadButtonMembers(init, "m_transitionTo_w1_z02_n160_res", "w1_z02_n170.tr_w1_z02_n160");
    init.ReadMember("m_initPitch", m_initPitch, 54.9f);
    init.ReadMember("m_initYaw", m_initYaw, 299.1f);
    LoadSequenceMembers(init);
}

// Sets no condition on its transition: neither the dome nor the last node is looked at, and the
// button handler passes true to PressButton. The opening view comes from the init data and is set
// here, ahead of the first frame.
void w1_z02_n170::OnActivate()
{
    PrepareTransition();
    GeometrySetCollisionPriority(m_button_Geo[0], 0);
    Connect(EngineGetSignalDoFrame(), this, &w1_z02_n170::OnFirstFrame, kZone02FrameLevel);
    ConnectMotionFrame();
    StartMotionSounds();
    ConnectButton();
    for (uint32_t b = 1; b < kButtonStages; ++b)
        GeometrySetVisibility(m_button_Geo[b], false);
    ConnectLightTimer();
    CameraSetPitch(m_initPitch);
    CameraSetYaw(m_initYaw);
}

void w1_z02_n170::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z02_n170::OnFirstFrame);
    AttachChair();
    SetMode(AiUserControls::GAME_MODE_SCREEN);
}

void w1_z02_n170::OnChairButton(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    PressButton(true);
}

// The pitch limits are given back before the transition plays, so that it is not held to the range
// of the chair.
void w1_z02_n170::OnChairLightsDone()
{
    SetMode(AiUserControls::GAME_MODE_STATIC);
    RestorePitchLimits();
    PlayTransition();
    GeometrySetVisibility(m_buttonGlow, true);
}

} // namespace ai
