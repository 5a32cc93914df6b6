// The node logic of world 1, zone 9.
#include <ozm_ai_w1/w1_z09.h>

#include "../core/UserControlsAccess.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_base/Any.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace ai {

namespace {

// The level at which a click reaches the node's hotspots.
constexpr uint32_t kZone09FrameLevel = 5;

// Hooks a geometry up as a button: the user controls get the click signal, the owner's member
// function and the button cursor to show over it. The handler reports through its two bool
// references whether it took the click.
template <class Owner>
void ConnectButton(Owner& owner, ResPtr& geometry, void (Owner::*handler)(tavik::Resource*, bool&, bool&))
{
    // Without a user controls instance nothing is connected, so the geometry simply does not react
    // to clicks through this path.
    if (!AiUserControls::HasInstance())
        return;
    AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(geometry), &owner, handler,
                                                         geometry, AiUserControls::CURSOR_STATE_BUTTON);
}

} // namespace

// --- Fireplace puzzle ---------------------------------------------------------

void FireplaceButtons::SetSolution(const uint8_t (&table)[kRows][kColumns])
{
    // Copies the whole table byte for byte. The entries have to be exactly 0 or 1, because
    // IsSolved compares raw bytes and a 2 would never equal a pressed key's 1.
    std::memcpy(solution, table, sizeof solution);
}

// The puzzle is solved only when each key matches, so a key that is pressed but should be up
// counts against it as much as one that is missing. ToggleKey writes only 0 and 1, which keeps the
// byte comparison valid.
bool FireplaceButtons::IsSolved() const { return std::memcmp(pressed, solution, sizeof pressed) == 0; }

Ai* w1_z09_n030::Create() { return CreateLogic<w1_z09_n030>(); }

// Fills the members from the init struct, each with a default used for this node. Member names of
// the key grids are built at run time, since each cell is read under its own name.
void w1_z09_n030::OnLoadInitStruct(InitStruct& init)
{
    // "<name>[r][c]", and the digits r+1, c+1 of a key's default names.
    auto indexed = [](const char* name, int r, int c) {
        // For r = 0 and c = 1 the name "m_key_panel" becomes "m_key_panel[0][1]", counted from 0
        // like the C++ array.
        return std::string(name) + "[" + std::to_string(r) + "][" + std::to_string(c) + "]";
    };
    // The resources count from 1 instead, so the same cell r = 0, c = 1 gives "12" and the default
    // panel "w1_z09_n030.p_key12".
    auto digits = [](int r, int c) { return std::to_string(r + 1) + std::to_string(c + 1); };
    init.ReadMember("m_puzzleSolved_variable", m_puzzleSolved_variable,
                    ResPtr("global.state.fireplace_puzzle.puzzle_solved"));
    init.ReadMember("m_lamp40Open_variable", m_lamp40Open_variable,
                    ResPtr("global.state.welkmoor_general.z09_n040_lamp_open"));
    init.ReadMember("m_lamp60Open_variable", m_lamp60Open_variable,
                    ResPtr("global.state.welkmoor_general.z09_n060_lamp_open"));
    InitReadArray(init, "m_lamp40geo", m_lamp40.geometries, "w1_z09_n030.w1_n09_hotspot01");
    InitReadArray(init, "m_lamp40faders_name", m_lamp40.faderNames,
                  oxa::BasicString("w1_z09_n030.w1_z09_n030_lightbeem_glow_01"));
    InitReadArray(init, "m_lamp60geo", m_lamp60.geometries, "w1_z09_n030.w1_n09_hotspot02");
    InitReadArray(init, "m_lamp60faders_name", m_lamp60.faderNames,
                  oxa::BasicString("w1_z09_n030.w1_z09_n030_lightbeem_glow_03"));
    // Each key has its own default, named after its row and column from 1.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            init.ReadMember(indexed("m_key_panel", r, c).c_str(), m_key_panel[r][c],
                            ResPtr(("w1_z09_n030.p_key" + digits(r, c)).c_str()));
    init.ReadMember("m_descente_panel", m_descente_panel, ResPtr("w1_z09_n030.p_fullscreen"));
    init.ReadMember("m_fplacebutton_panel", m_fplacebutton_panel, ResPtr("w1_z09_n030.p_fplace_bouton"));
    init.ReadMember("m_ctrlpnwin_panel", m_ctrlpnwin_panel, ResPtr("w1_z09_n030.p_cntpnlwindow"));
    init.ReadMember("m_necklace_panel", m_necklace_panel, ResPtr("w1_z09_n030.p_necklace"));
    init.ReadMember("m_necklace_panel_state", m_necklace_panel_state,
                    ResPtr("w1_z09_n030.p_necklace.state.p_necklace_visible_s"));
    init.ReadMember("m_necklacefader_name", m_necklacefader_name, oxa::BasicString("w1_z09_n030.necklace_glow_fader"));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            init.ReadMember(indexed("m_key_panel_video", r, c).c_str(), m_key_panel_video[r][c],
                            ResPtr(("w1_z09_n030.p_key" + digits(r, c) + ".states.p_key" + digits(r, c) + "_push")
                                       .c_str()));
    init.ReadMember("m_descente_panel_video", m_descente_panel_video,
                    ResPtr("w1_z09_n030.p_fullscreen.states.p_fullscreen_descente_o_enfers"));
    init.ReadMember("m_fplacebutton_panel_video", m_fplacebutton_panel_video,
                    ResPtr("w1_z09_n030.p_fplace_bouton.states.p_fplace_bouton_on"));
    InitReadArray(init, "m_ctrlpnwin_panel_video", m_ctrlpnwin_panel_video,
                  "w1_z09_n030.p_cntpnlwindow.states.p_cntpnlwindow_down");
    // Each key has its own array of key frames. Element [1] is the frame at which the key is down;
    // ShowSolution and ToggleKey both depend on it.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            InitReadArray(init, indexed("m_key_panel_video_kf", r, c).c_str(), m_key_panel_video_kf[r][c], "");
    InitReadArray(init, "m_descente_panel_video_kf", m_descente_panel_video_kf, "");
    init.ReadMember("m_h_to_w1_z09_n020", m_h_to_w1_z09_n020, ResPtr("w1_z09_n030.h_to_w1_z09_n020"));
    init.ReadMember("m_lastNode_variable", m_lastNode_variable, ResPtr("global.state.game.last_node"));
    init.ReadMember("m_amuletOnFloor_variable", m_amuletOnFloor_variable,
                    ResPtr("global.state.welkmoor_general.necklace_on_ground"));
    init.ReadMember("m_worldToGo", m_worldToGo, 1u);
    init.ReadMember("m_zoneToGo", m_zoneToGo, 6u);
    init.ReadMember("m_nodeToGo", m_nodeToGo, 50u);
    // The solution is read as bool and then turned into bytes of exactly 0 or 1, the form in which
    // FireplaceButtons compares it with the pressed keys.
    bool solution[kRows][kColumns];
    InitReadArray(init, "solutionArray", solution, false);
    uint8_t table[kRows][kColumns];
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            table[r][c] = solution[r][c] ? 1 : 0;
    m_buttons.SetSolution(table);
    init.ReadMember("m_soundGrabAmulet", m_soundGrabAmulet, ResPtr(""));
}

// Connects the handlers, restores the saved flags and then picks the starting picture from the
// last node visited. The final check on the lamps has to stay last, as it corrects the solved flag
// that was read before.
void w1_z09_n030::OnActivate()
{
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z09_n030::OnLookAtEnd);

    ResPtr amuletManager(AiAmuletManager::kResourceName);
    // The pointers found here can be null; OnLookAtEnd and PlayTransition test them before use.
    m_amuletManager = FindLogic<AiAmuletManager>(amuletManager, "amulet manager");
    ResPtr transition("w1_z09_n030.tr_w1_z06_n050");
    m_transition = FindLogic<AiTransition>(transition, "transition");
    m_lamp40.startBlock = "w1_z09_n030.snd_startrightlazer";
    m_lamp60.startBlock = "w1_z09_n030.snd_startleftlazer";

    bool amuletOnFloor = false;
    VariableGetValue(m_amuletOnFloor_variable, amuletOnFloor);
    m_necklaceGlow.Find(m_necklacefader_name);
    // With the amulet on the floor, the look-at is not started here but from OnLookAtAmulet on a
    // later frame signal. Its end, reported to OnLookAtEnd, is what hands the amulet over.
    if (amuletOnFloor) {
        PanelSetState(m_necklace_panel, m_necklace_panel_state);
        Connect(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnLookAtAmulet, kZone09FrameLevel);
        // Shown on the floor once: the flag goes at once.
        VariableSetValue(m_amuletOnFloor_variable, false);
    } else {
        m_necklaceGlow.Show(false);
    }

    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            GeometrySetCollisionPrecision(m_key_panel[r][c], CollisionPrecision::COLLISION_PRECISION_TEXEL);
            ConnectButton(*this, m_key_panel[r][c], &w1_z09_n030::OnKeyClick);
            // The connection is made once and switched off at once. OnKeyClick switches it on for
            // a single video per click and OnCheck switches it off again, so key videos do not
            // trigger a check unless a click asked for one.
            Connect(VideoGetSignalLastFrame(m_key_panel_video[r][c]), this, &w1_z09_n030::OnCheck);
            DisableConnection(VideoGetSignalLastFrame(m_key_panel_video[r][c]), this, &w1_z09_n030::OnCheck);
        }
    ConnectButton(*this, m_fplacebutton_panel, &w1_z09_n030::OnButtonClick);
    // Opening, closing and descent videos all end in OnWindowEnd, which compares the video it
    // receives with the current window video to tell them apart.
    Connect(VideoGetSignalLastFrame(m_ctrlpnwin_panel_video[0]), this, &w1_z09_n030::OnWindowEnd);
    Connect(VideoGetSignalLastFrame(m_ctrlpnwin_panel_video[1]), this, &w1_z09_n030::OnWindowEnd);
    Connect(VideoGetSignalLastFrame(m_descente_panel_video), this, &w1_z09_n030::OnWindowEnd);

    PanelSetState(m_fplacebutton_panel, m_fplacebutton_panel_video);
    // The keys start at their first frame and cannot be clicked. OnWindowEnd enables them once the
    // window has finished opening.
    ResetKeys();
    EnableKeys(false);

    oxa::BasicString lastNode;
    VariableGetValue(m_lastNode_variable, lastNode);
    // The descent panel is put on its first frame but kept invisible.
    PanelSetStateWithKeyFrame(m_descente_panel, m_descente_panel_video, 1u);
    GeometrySetVisibility(m_descente_panel, false);

    // These members are the working copies of the global flags. The handlers change only the
    // members, and WriteState stores them when the node is left or paused.
    VariableGetValue(m_puzzleSolved_variable, m_puzzleSolved);
    VariableGetValue(m_lamp40Open_variable, m_lamp40On);
    VariableGetValue(m_lamp60Open_variable, m_lamp60On);
    // The glow faders are looked up before either branch below calls SetBeams.
    m_lamp40.FindFaders();
    m_lamp60.FindFaders();

    if (lastNode == "w1_z06_n050") {
        // Back from the descent: the solution stays shown while the window
        // closes on the next frame.
        ShowSolution();
        // Set together with the panel state, so that the index already names the closing video
        // before OnCloseWindow plays it.
        m_windowVideo = 1;
        PanelSetState(m_ctrlpnwin_panel, m_ctrlpnwin_panel_video[1]);
        Connect(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnCloseWindow, kZone09FrameLevel);
        GeometryEnable(m_fplacebutton_panel, true);
        // The way back to the previous node stays shut while the window closes. OnWindowEnd opens
        // it again when the closing video ends and the panel is not open.
        HotspotEnable(m_h_to_w1_z09_n020, false);
        // The beams are off whatever the lamp flags say; OnWindowEnd brings them back from those
        // flags after the window has closed.
        SetBeams(false, false);
    } else {
        m_windowVideo = 0;
        PanelSetState(m_ctrlpnwin_panel, m_ctrlpnwin_panel_video[0]);
        HotspotEnable(m_h_to_w1_z09_n020, true);
        SetBeams(m_lamp40On, m_lamp60On);
    }
    // The solved flag holds only while both lamps are on. With a saved flag of true, lamp 40 on
    // and lamp 60 off, it becomes false here, and the player has to enter the solution again.
    // After a return from the descent this also makes OnWindowEnd reset the keys.
    if (!m_lamp40On || !m_lamp60On)
        m_puzzleSolved = false;
}

void w1_z09_n030::OnDesactivate() { WriteState(); }

// The flags are written before the save point is updated, so that the global variables hold the
// current values by then. Swapping the two steps would leave the update working with the older
// ones.
void w1_z09_n030::ResPause()
{
    Ai::ResPause();
    WriteState();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// Shared by OnDesactivate and ResPause, so leaving the node and pausing it store the same three
// flags. The pressed keys are not stored; an unfinished attempt is lost.
void w1_z09_n030::WriteState()
{
    VariableSetValue(m_puzzleSolved_variable, m_puzzleSolved);
    VariableSetValue(m_lamp40Open_variable, m_lamp40On);
    VariableSetValue(m_lamp60Open_variable, m_lamp60On);
}

// Changes only the pictures. The pressed array keeps its contents, so a caller that wants to start
// the puzzle afresh has to clear it as well, as OnWindowEnd does.
void w1_z09_n030::ResetKeys()
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            PanelSetStateWithKeyFrame(m_key_panel[r][c], m_key_panel_video[r][c], 1u);
}

// Shows the solution without playing any video: keys of the solution jump to their down frame, the
// rest to frame 1.
void w1_z09_n030::ShowSolution()
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (m_buttons.solution[r][c])
                PanelSetStateWithKeyFrame(m_key_panel[r][c], m_key_panel_video[r][c], m_key_panel_video_kf[r][c][1]);
            else
                PanelSetStateWithKeyFrame(m_key_panel[r][c], m_key_panel_video[r][c], 1u);
        }
    // The pressed state has to follow the pictures. Otherwise the next ToggleKey on a key shown as
    // down would play its press again instead of its release.
    std::memcpy(m_buttons.pressed, m_buttons.solution, sizeof m_buttons.pressed);
}

void w1_z09_n030::EnableKeys(bool enable)
{
    for (auto& row : m_key_panel)
        for (ResPtr& key : row)
            GeometryEnable(key, enable);
}

void w1_z09_n030::SetBeams(bool lamp40, bool lamp60)
{
    m_lamp40.Show(lamp40);
    m_lamp60.Show(lamp60);
}

// One video holds both movements: frame 1 up to the down frame is the press, the down frame up to
// the last frame is the release. The state flips at the click and not at the end of the video, so
// IsSolved can be asked straight after the toggles.
void w1_z09_n030::ToggleKey(int row, int column)
{
    uint8_t& pressed = m_buttons.pressed[row][column];
    ResPtr& video = m_key_panel_video[row][column];
    ResPtr& down = m_key_panel_video_kf[row][column][1];
    if (!pressed) {
        pressed = 1;
        VideoPlay(video, 1u, down);
    } else {
        pressed = 0;
        VideoPlay(video, down, VideoGetLastFrame(video));
    }
}

// Without a transition logic the call does nothing and the player stays in the node.
void w1_z09_n030::PlayTransition()
{
    if (m_transition)
        m_transition->PlayTransition();
}

void w1_z09_n030::SetMode(uint32_t mode)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(static_cast<AiUserControls::GameMode>(mode));
}

// Index 0 is the opening video and 1 the closing one. The index is stored before playback because
// OnWindowEnd uses it to recognise which video has ended.
void w1_z09_n030::PlayWindow(int video)
{
    m_windowVideo = video;
    PanelSetState(m_ctrlpnwin_panel, m_ctrlpnwin_panel_video[video]);
    VideoPlay(m_ctrlpnwin_panel_video[video]);
}

// Opens or closes the window that covers the keys, depending on m_panelOpen. This only starts the
// movement; OnWindowEnd finishes the change when the video is over.
void w1_z09_n030::OnButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    OrientationVibration(2.0f, 0.3f, 2.0f, 0.0f, 3.0f, ORIENTATION_VIBRATION_CONSTANT);
    w1::PlayButtonAction();
    VideoPlay(m_fplacebutton_panel_video);
    // The button stays off while the window moves, so a second click cannot reverse m_panelOpen in
    // mid-movement. OnWindowEnd turns it on again in both directions.
    GeometryEnable(m_fplacebutton_panel, false);
    if (!m_panelOpen) {
        PlayWindow(0);
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        m_panelOpen = true;
        // The keys are set up as the window begins to open. A puzzle already counted as solved
        // shows its solution, and OnWindowEnd then starts the descent without another key click.
        if (m_puzzleSolved)
            ShowSolution();
        else
            ResetKeys();
    } else {
        PlayWindow(1);
        m_panelOpen = false;
        // When closing, the keys go off at once, whereas on opening they come on only after the
        // video has ended.
        EnableKeys(false);
        HotspotEnable(m_h_to_w1_z09_n020, true);
    }
}

// Completes what OnButtonClick or OnCloseWindow began: it hands the controls back and sets keys,
// hotspot and beams to suit an open or a closed window.
void w1_z09_n030::OnWindowEnd(tavik::Resource* video)
{
    OrientationVibration(0.3f, 0.4f, 4.0f, 0.0f, 3.0f, ORIENTATION_VIBRATION_CONSTANT);
    // m_windowVideo says which of the two window videos was started last; a video other than that
    // one gets no further than the vibration.
    const bool windowVideo = m_ctrlpnwin_panel_video[m_windowVideo] == video;
    if (!windowVideo)
        return; // the descent's end: the vibration only
    if (m_windowVideo == 0) {
        // Solved on an earlier occasion with both lamps on: the beams go out and the transition
        // starts as soon as the window is open.
        if (m_puzzleSolved) {
            SetMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
            CursorMoveToCenter(2.0f);
            SetBeams(false, false);
            PlayTransition();
        } else {
            SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
        }
        GeometryEnable(m_fplacebutton_panel, true);
        EnableKeys(true);
        // With the window open the exit to the other node is shut; the player has to close the
        // window by the button first.
        HotspotEnable(m_h_to_w1_z09_n020, false);
        return;
    }
    // From here on the window has closed. After OnButtonClick has closed it, m_panelOpen is false,
    // so the keys stay off and the exit is open.
    GeometryEnable(m_fplacebutton_panel, true);
    EnableKeys(m_panelOpen);
    HotspotEnable(m_h_to_w1_z09_n020, !m_panelOpen);
    SetBeams(m_lamp40On, m_lamp60On);
    // Pictures and pressed array are reset together, so an unsolved puzzle starts from all keys up
    // the next time the window opens. A solved one keeps both.
    if (!m_puzzleSolved) {
        ResetKeys();
        std::memset(m_buttons.pressed, 0, sizeof m_buttons.pressed);
    }
}

// A click toggles the up to four neighbours of the key but not the key itself. The check for the
// solution is left to OnCheck, at the end of one neighbour's video.
void w1_z09_n030::OnKeyClick(tavik::Resource* key, bool& handled, bool& stop)
{
    // With the window closed the click is not marked as handled.
    if (!m_panelOpen)
        return;
    w1::PlayButtonAction();
    handled = true;
    stop = true;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (!(m_key_panel[r][c] == key))
                continue;
            // Left, right, above, below; the key itself stays.
            const int neighbours[4][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
            // Only the first neighbour inside the grid gets the OnCheck connection, so one click
            // leads to one check. For key (0, 0) in a grid of at least two rows and columns, left
            // and above fall outside; right (0, 1) is toggled first and carries the check, and
            // below (1, 0) is only toggled.
            bool first = true;
            for (const auto& at : neighbours) {
                if (at[0] < 0 || at[0] >= kRows || at[1] < 0 || at[1] >= kColumns)
                    continue;
                ToggleKey(at[0], at[1]);
                if (first)
                    EnableConnection(VideoGetSignalLastFrame(m_key_panel_video[at[0]][at[1]]), this,
                                     &w1_z09_n030::OnCheck);
                first = false;
            }
            // Asked after all neighbours have been toggled, as a state halfway through the loop
            // could match by chance. The mode changes right at the click, while the descent waits
            // for the video to end.
            if (m_buttons.IsSolved())
                SetMode(AiUserControls::GAME_MODE_STATIC);
            return;
        }
}

// Runs when the armed key video has ended. It judges the pressed array as it stands now, including
// toggles from later clicks.
void w1_z09_n030::OnCheck(tavik::Resource* video)
{
    if (m_buttons.IsSolved()) {
        // Solved with a lamp off, the player still goes down, but the game
        // does not count the puzzle as solved.
        if (m_lamp40On && m_lamp60On)
            m_puzzleSolved = true;
        CursorMoveToCenter(2.0f);
        SetBeams(false, false);
        PlayTransition();
    } else {
        // Playing on after a solved state withdraws it, and WriteState will then store false.
        m_puzzleSolved = false;
    }
    // Disarms the video that has just ended, so that it can run again without a check until
    // OnKeyClick arms it anew.
    for (auto& row : m_key_panel_video)
        for (ResPtr& key : row)
            if (key == video)
                DisableConnection(VideoGetSignalLastFrame(key), this, &w1_z09_n030::OnCheck);
}

void w1_z09_n030::OnLookAtAmulet(uint32_t, uint32_t)
{
    // Switched off first, since the frame signal repeats and the look-at must be started only
    // once. The name given to it is what OnLookAtEnd waits for.
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnLookAtAmulet);
    OrientationLookAt("lookat_amulet", m_necklace_panel, 0.2f, nullptr);
}

void w1_z09_n030::OnCloseWindow(uint32_t, uint32_t)
{
    // Also meant for a single frame: left connected, it would restart the closing video on each
    // frame signal.
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnCloseWindow);
    PlayWindow(1);
}

void w1_z09_n030::OnLookAtEnd(const oxa::BasicString& name)
{
    // The signal is not tied to one look-at, so the name has to be checked; others leave the
    // amulet alone.
    if (!(name == "lookat_amulet"))
        return;
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    if (m_amuletManager)
        m_amuletManager->HasBeenFound(true);
    // The amulet now belongs to the player, so its panel and glow disappear together.
    GeometrySetVisibility(m_necklace_panel, false);
    m_necklaceGlow.Show(false);
    SoundPlay(m_soundGrabAmulet);
}

} // namespace ai

namespace ai {

// --- Sliding door and drawer of node 60 -------------------------------------------

namespace {

// Shown over the rail hotspots before a grab; OnGrab replaces it with kHoldingRailCursor while the
// rail is held.
constexpr auto kZone09OverControlCursor = static_cast<AiUserControls::CursorState>(4);
constexpr auto kHoldingRailCursor = static_cast<AiUserControls::CursorState>(5);
// While this flag is false the rails cannot be grabbed. OnRailHotspot reads it, and WriteState
// sets it to true.
const char* const kCanOpenToSubnode = "global.state.game.can_open_to_subnode";

} // namespace

Ai* w1_z09_n060::Create() { return CreateLogic<w1_z09_n060>(); }

// Reads the door, rail, drawer and lamp resources. m_day comes first, because it decides whether
// the lamp's part at the end is read at all.
void w1_z09_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_day", m_day, false);
    init.ReadMember("m_panel", m_panel, ResPtr(""));
    init.ReadMember("m_button_panel", m_button_panel, ResPtr("w1_z09_n060.p_fond_bouton"));
    init.ReadMember("m_doors_panel", m_doors_panel, ResPtr("w1_z09_n060.p_porte_livre"));
    init.ReadMember("m_lampclick_panel", m_lampclick_panel, ResPtr("w1_z09_n060.p_lampe_bureau"));
    init.ReadMember("m_lampclick_cmdblk", m_lampclick_cmdblk, ResPtr("w1_z09_n060.on_click"));
    init.ReadMember("m_button_panel_state", m_button_panel_state,
                    ResPtr("w1_z09_n060.p_fond_bouton.states.p_fond_bouton_enfonce_c"));
    init.ReadMember("m_doors_panel_state_kf_open", m_doors_panel_state_kf_open,
                    ResPtr("w1_z09_n060.p_porte_livre.states.p_porte_livre_souvre_f.keyframe.ouverte"));
    init.ReadMember("m_doors_panel_state", m_doors_panel_state,
                    ResPtr("w1_z09_n060.p_porte_livre.states.p_porte_livre_souvre_f"));
    init.ReadMember("m_video", m_video, ResPtr(""));
    init.ReadMember("m_videoKeyframeOpen", m_videoKeyframeOpen, ResPtr(""));
    init.ReadMember("m_videoKeyframeHalfOpened", m_videoKeyframeHalfOpened, ResPtr(""));
    init.ReadMember("m_videoKeyframeHalfClosed", m_videoKeyframeHalfClosed, ResPtr(""));
    init.ReadMember("m_subnodeHotspot", m_subnodeHotspot, ResPtr(""));
    init.ReadMember("m_subnodeName", m_subnodeName, oxa::BasicString(""));
    init.ReadMember("m_subnodeName2", m_subnodeName2, oxa::BasicString("w5_z09_n062"));
    init.ReadMember("m_subnodeName3", m_subnodeName3, oxa::BasicString("w5_z09_n063"));
    init.ReadMember("m_subnodeHotspot2", m_subnodeHotspot2, ResPtr("w1_z09_n060.h_to_w1_z09_n062"));
    init.ReadMember("m_subnodeHotspot3", m_subnodeHotspot3, ResPtr("w1_z09_n060.h_to_w1_z09_n062"));
    InitReadArray(init, "m_railHotspot", m_railHotspot, "");
    InitReadArray(init, "m_rail", m_rail, "");
    init.ReadMember("m_hand", m_hand, ResPtr("global.cursor.hand_a"));
    init.ReadMember("m_railGrabStartClip", m_railGrabStartClip, ResPtr("global.cursor.hand.hand_grab_horiz_s"));
    init.ReadMember("m_railGrabEndClip", m_railGrabEndClip, ResPtr("global.cursor.hand.hand_grab_horiz_e"));
    init.ReadMember("m_returnSpeed", m_returnSpeed, 0.5f);
    init.ReadMember("m_doorsOpen_variable", m_doorsOpen_variable,
                    ResPtr("global.state.welkmoor_general.z09_n060_drawer_open"));
    init.ReadMember("m_bigDoorOpen_variable", m_bigDoorOpen_variable,
                    ResPtr("global.state.welkmoor_general.z09_n060_door_open"));
    // By day the lamp is not part of the node.
    if (m_day)
        return;
    // Members read from here on stay unread by day, so code that uses them must test m_day first,
    // as OnActivate and OnLamp do. Anything needed both by day and by night belongs above the
    // return.
    init.ReadMember("m_lamp60Open_variable", m_lamp60Open_variable,
                    ResPtr("global.state.welkmoor_general.z09_n060_lamp_open"));
    InitReadArray(init, "m_lamp60geo", m_lamp60.geometries, "w1_z09_n060.w1_z09_n060_lightbeem");
    init.ReadMember("m_lamp60faders_name", m_lamp60.faderName,
                    oxa::BasicString("w1_z09_n060.w1_z09_n060_ai_lightbeem_glow_fader_01"));
}

// Reads the flag afresh each time instead of flipping the member, because the lamp's command block
// works on the global state.
void w1_z09_n060::UpdateLamp()
{
    VariableGetValue(m_lamp60Open_variable, m_lampOn);
    m_lamp60.Show(m_lampOn);
}

// Rail 0 opens the sliding door and rail 1 closes it, and only one of them should be usable at a
// time. After the connections, the node either restores what the player left on a visit to a
// sub-node or starts with the drawer closed.
void w1_z09_n060::OnActivate()
{
    Connect(GeometryGetSignalCursorClick(m_button_panel), this, &w1_z09_n060::OnButton, kZone09FrameLevel);
    ConnectButton(*this, m_lampclick_panel, &w1_z09_n060::OnLamp);
    GeometryEnable(m_button_panel, false);
    Connect(VideoGetSignalLastFrame(m_doors_panel_state), this, &w1_z09_n060::OnDrawerOpened);
    // Connected but switched off: a press of the button should start the drawer only when OnButton
    // has armed this.
    Connect(VideoGetSignalLastFrame(m_button_panel_state), this, &w1_z09_n060::OnButtonPressed);
    DisableConnection(VideoGetSignalLastFrame(m_button_panel_state), this, &w1_z09_n060::OnButtonPressed);
    HotspotEnable(m_subnodeHotspot, m_doorOpen);
    PanelSetState(m_button_panel, m_button_panel_state);
    GeometrySetCollisionPrecision(m_button_panel, CollisionPrecision::COLLISION_PRECISION_TEXEL);
    GeometrySetCollisionPriority(m_railHotspot[0], 0);
    if (AiUserControls::HasInstance())
        for (ResPtr& hotspot : m_railHotspot)
            AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(hotspot), this,
                                                                 &w1_z09_n060::OnRailHotspot, hotspot,
                                                                 kZone09OverControlCursor);
    Connect(CursorGetSignalGrabRail(), this, &w1_z09_n060::OnGrab);
    // Both rails share the same three handlers, which find out by RailIndex which rail is meant.
    for (ResPtr& rail : m_rail) {
        Connect(CursorGetSignalRailControlPointChanged(rail), this, &w1_z09_n060::OnRailMoved);
        Connect(CursorGetSignalRailReleased(rail), this, &w1_z09_n060::OnRailReleased);
        Connect(CursorGetSignalRailControlPointAtVertex(rail), this, &w1_z09_n060::OnRailEnd);
    }
    HotspotEnable(m_railHotspot[0], m_doorOpen);
    HotspotEnable(m_railHotspot[1], m_doorOpen);
    // The end of the door video is the one place where the door changes between open and closed.
    Connect(VideoGetSignalLastFrame(m_video), this, &w1_z09_n060::OnDoorMoved);
    HotspotEnable(m_subnodeHotspot, m_doorOpen);
    m_canOpenToSubnode = kCanOpenToSubnode;

    // OnRailMoved needs plain frame numbers for its arithmetic, so they are fetched once here.
    // OnRailReleased passes the key frame resources themselves to VideoPlay.
    VariableGetValue(m_videoKeyframeOpen, m_openFrame);
    VariableGetValue(m_videoKeyframeHalfOpened, m_halfOpenedFrame);
    VariableGetValue(m_videoKeyframeHalfClosed, m_halfClosedFrame);
    VariableGetValue(m_doorsOpen_variable, m_drawerOpen);
    if (!m_day) {
        m_lamp60.FindFader();
        UpdateLamp();
    }

    oxa::BasicString lastNode;
    VariableGetValue(ResPtr("global.state.game.last_node"), lastNode);
    PanelSetState(m_panel, m_video);
    // Only a return from one of the three sub-nodes keeps the state; arriving from elsewhere takes
    // the path below.
    if (lastNode == m_subnodeName || lastNode == m_subnodeName2 || lastNode == m_subnodeName3) {
        // Back from a sub-node: door and drawer as they were left.
        VariableGetValue(m_bigDoorOpen_variable, m_doorOpen);
        HotspotEnable(m_subnodeHotspot, m_doorOpen);
        GeometryEnable(m_button_panel, m_doorOpen);
        HotspotEnable(m_railHotspot[0], !m_doorOpen);
        HotspotEnable(m_railHotspot[1], m_doorOpen);
        // The rail that fits the door's state starts at its beginning: with the door open that is
        // rail 1, whose hotspot was enabled just above, with the door closed rail 0.
        CursorRailSetControlPointPosition(m_rail[m_doorOpen ? 1 : 0], 0.0f);
        HotspotEnable(m_subnodeHotspot2, m_drawerOpen);
        HotspotEnable(m_subnodeHotspot3, m_drawerOpen);
        if (m_drawerOpen)
            PanelSetStateWithKeyFrame(m_doors_panel, m_doors_panel_state, m_doors_panel_state_kf_open);
        else
            PanelSetStateWithKeyFrame(m_doors_panel, m_doors_panel_state, 1u);
        return;
    }
    HotspotEnable(m_railHotspot[0], true);
    CursorRailSetControlPointPosition(m_rail[0], 0.0f);
    HotspotEnable(m_subnodeHotspot, m_doorOpen);
    PanelSetStateWithKeyFrame(m_doors_panel, m_doors_panel_state, 1u);
    // Drops the value read from the global variable above. The next WriteState then stores the
    // drawer as closed too.
    m_drawerOpen = false;
    HotspotEnable(m_subnodeHotspot2, false);
    HotspotEnable(m_subnodeHotspot3, false);
}

// Gives -1 for a resource that is neither rail; callers must rule that out before using the result
// as an index.
int w1_z09_n060::RailIndex(tavik::Resource* rail)
{
    if (m_rail[0] == rail)
        return 0;
    return m_rail[1] == rail ? 1 : -1;
}

// Turns a click on a hotspot into a grab of the rail with the same index. If opening is not
// allowed yet, the click is left unhandled.
void w1_z09_n060::OnRailHotspot(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    bool canOpen = false;
    VariableGetValue(m_canOpenToSubnode, canOpen);
    if (!canOpen)
        return;
    handled = true;
    stop = true;
    CursorRailGrab(m_rail[m_railHotspot[0] == hotspot ? 0 : 1], true);
}

void w1_z09_n060::OnGrab(tavik::Resource*)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(kHoldingRailCursor);
}

// Moves the door along with the hand by going to the video frame that fits the rail position: rail
// 0 covers frame 1 to the half-opened frame, rail 1 the open frame to the half-closed one. The
// test of m_doorOpen keeps a rail that does not fit the door's state from moving the picture.
void w1_z09_n060::OnRailMoved(tavik::Resource* rail, float position)
{
    const int index = RailIndex(rail);
    if (index == 0 && !m_doorOpen)
        VideoGoto(m_video, RailPositionToFrame(1, m_halfOpenedFrame, position));
    else if (index == 1 && m_doorOpen)
        VideoGoto(m_video, RailPositionToFrame(m_openFrame, m_halfClosedFrame, position));
}

void w1_z09_n060::OnRailEnd(tavik::Resource* rail, uint32_t vertex, float)
{
    // Only the last vertex counts. On a rail of 4 vertices it is vertex 3, as 3 + 1 equals 4;
    // reaching vertices 0 to 2 changes nothing.
    const int index = RailIndex(rail);
    if (index < 0 || vertex + 1 != CursorRailGetNumberOfVertices(m_rail[index]))
        return;
    // Set before the release, because OnRailReleased uses it to tell a finished pull from one
    // given up halfway.
    m_railAtEnd = true;
    CursorRailRelease(m_rail[index]);
}

void w1_z09_n060::OnRailReleased(tavik::Resource* rail, float position)
{
    const int index = RailIndex(rail);
    if (index < 0)
        return;
    // After a finished pull the video plays the rest of the movement by itself, and its end calls
    // OnDoorMoved. The hotspot goes off first, so the door cannot be grabbed again meanwhile.
    if (m_railAtEnd) {
        m_railAtEnd = false;
        HotspotEnable(m_railHotspot[index], false);
        if (index == 0)
            VideoPlay(m_video, m_videoKeyframeHalfOpened, m_videoKeyframeOpen);
        else
            VideoPlay(m_video, m_videoKeyframeHalfClosed, VideoGetLastFrame(m_video));
        return;
    }
    // Let go too early: the rail runs back to its start at m_returnSpeed. At position 0 there is
    // nothing to undo.
    if (position > 0.0f)
        CursorRailMoveTo(m_rail[index], 0.0f, m_returnSpeed);
}

// Flips the door state and swaps everything that hangs on it: with the door open, the sub-node,
// the button and rail 1 are available, with it closed only rail 0.
void w1_z09_n060::OnDoorMoved(tavik::Resource*)
{
    m_doorOpen = !m_doorOpen;
    HotspotEnable(m_subnodeHotspot, m_doorOpen);
    GeometryEnable(m_button_panel, m_doorOpen);
    HotspotEnable(m_railHotspot[0], !m_doorOpen);
    HotspotEnable(m_railHotspot[1], m_doorOpen);
    // Sends the rail that was just used back to its start for its next turn. After opening,
    // m_doorOpen is already true, so this is rail 0, and OnRailMoved ignores movements of rail 0
    // in that state. The flip must therefore come first.
    CursorRailSetControlPointPosition(m_rail[m_doorOpen ? 0 : 1], 0.0f);
}

// Starts a chain: the button's video, then the drawer's video from OnButtonPressed, then the
// sub-node hotspots from OnDrawerOpened.
void w1_z09_n060::OnButton(tavik::Resource*, bool& handled, bool&)
{
    handled = true;
    if (!m_doorOpen)
        return;
    VideoPlay(m_button_panel_state);
    // With the drawer open, or already on its way, the button still moves but starts nothing more.
    if (m_drawerOpen)
        return;
    // Set at the click and not when the drawer has arrived, so a second click during the videos
    // cannot arm the chain again. If the player leaves in between, the drawer is stored as open.
    m_drawerOpen = true;
    EnableConnection(VideoGetSignalLastFrame(m_button_panel_state), this, &w1_z09_n060::OnButtonPressed);
}

void w1_z09_n060::OnButtonPressed(tavik::Resource*)
{
    // Disarmed so that later presses, which only play the button's video, do not run the drawer's
    // video again.
    DisableConnection(VideoGetSignalLastFrame(m_button_panel_state), this, &w1_z09_n060::OnButtonPressed);
    VideoPlay(m_doors_panel_state);
}

void w1_z09_n060::OnDrawerOpened(tavik::Resource*)
{
    // The hotspots appear only after the drawer is fully out. Within a visit nothing closes the
    // drawer again, so the connection has done its work.
    DisableConnection(VideoGetSignalLastFrame(m_doors_panel_state), this, &w1_z09_n060::OnDrawerOpened);
    HotspotEnable(m_subnodeHotspot2, true);
    HotspotEnable(m_subnodeHotspot3, true);
}

void w1_z09_n060::OnLamp(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    w1::PlayButtonAction();
    CommandBlockStart(m_lampclick_cmdblk);
    // By day the lamp's flag and beam were never read from the init struct, so only the command
    // block runs.
    if (!m_day)
        UpdateLamp();
}

void w1_z09_n060::WriteState()
{
    // From the first time the node is left or paused, the rails may be grabbed, whatever the flag
    // held before.
    VariableSetValue(m_canOpenToSubnode, true);
    VariableSetValue(m_doorsOpen_variable, m_drawerOpen);
    VariableSetValue(m_bigDoorOpen_variable, m_doorOpen);
}

void w1_z09_n060::OnDesactivate() { WriteState(); }

void w1_z09_n060::ResPause()
{
    Ai::ResPause();
    WriteState();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

} // namespace ai

namespace ai {

// --- Plants -----------------------------------------------------------------------

namespace {

constexpr uint32_t kPlantOptimization = 3;

} // namespace

Ai* w1_z09_plants::Create() { return CreateLogic<w1_z09_plants>(); }

void w1_z09_plants::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_plant_panel", m_plant_panel, "");
    InitReadArray(init, "m_plant_panel_state", m_plant_panel_state, "");
    InitReadArray(init, "m_interpolator", m_interpolator, "shared.i_w5_w1_z09_plants");
    InitReadArray(init, "m_maxFPS", m_maxFPS, 30u);
    InitReadArray(init, "m_minFPS", m_minFPS, 5u);
}

// Each plant runs a looping video whose speed follows a looping interpolator. The index travels as
// user data, which lets OnSpeed serve both plants; it is connected before the interpolator starts.
void w1_z09_plants::OnActivate()
{
    for (uint32_t i = 0; i < 2; ++i) {
        ConnectWithUserData(InterpolatorGetSignalValueChanged(m_interpolator[i]), this, &w1_z09_plants::OnSpeed, i);
        PanelSetState(m_plant_panel[i], m_plant_panel_state[i]);
        VideoSetLooping(m_plant_panel_state[i], true);
        VideoPlay(m_plant_panel_state[i]);
        VideoSetOptimizationType(m_plant_panel_state[i], kPlantOptimization);
        InterpolatorPlay(m_interpolator[i]);
        InterpolatorLoop(m_interpolator[i], true);
    }
}

// The interpolators loop without end, so they have to be stopped by hand when the node is left.
void w1_z09_plants::OnDesactivate()
{
    for (ResPtr& interpolator : m_interpolator)
        InterpolatorStop(interpolator);
}

// Adds a share of span to the minimum and cuts off the fraction. With minimum 5 and span 30, a
// value of 0.5 gives 5 + 15 = 20 and a value of 1 gives 35; zero, negative values and NaN give 5.
uint32_t w1_z09_plants::FrameRate(uint32_t minimum, uint32_t span, double value)
{
    constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
    const double product = value * static_cast<double>(span);
    // !(product > 0) also holds for NaN.
    const double added = !(product > 0.0) ? 0.0 : std::trunc(product);
    // Tested before the cast, since converting a double too large for uint32_t is undefined and
    // the sum could wrap. With minimum 5, an addition of 4294967290 or more gives the largest
    // value, 4294967295.
    if (added >= static_cast<double>(kLargest - minimum))
        return kLargest;
    return minimum + static_cast<uint32_t>(added);
}

void w1_z09_plants::OnSpeed(tavik::Resource*, ozm_base::Any& value, uint32_t plant)
{
    // Guards the arrays, which are indexed by the user data of the connection.
    if (plant >= 2)
        return;
    // The value may arrive as float or double. Any other type leaves the speed at 0, and the plant
    // then runs at its minimum rate.
    double speed = 0.0;
    if (const float* f = value.Get<float>())
        speed = *f;
    else if (const double* d = value.Get<double>())
        speed = *d;
    // m_maxFPS is passed as the span, so it is added on top of m_minFPS and is not itself the
    // upper limit.
    VideoSetFPS(m_plant_panel_state[plant], FrameRate(m_minFPS[plant], m_maxFPS[plant], speed));
}

} // namespace ai

namespace ai {

// --- Lamps, light beams and amulet views -----------------------------------------

namespace {

// The logic of w1_z09_n030 and w1_z09_n060 spells out the same variable paths as literals. The
// nodes share lamp and amulet state through them, so a path must be changed in each place.
const char* const kLamp40Open = "global.state.welkmoor_general.z09_n040_lamp_open";
const char* const kLamp60Open = "global.state.welkmoor_general.z09_n060_lamp_open";
const char* const kNecklaceOnGround = "global.state.welkmoor_general.necklace_on_ground";

// Does nothing when the amulet is not on the ground; the panel then keeps whatever state it has.
void ShowAmuletOnTheFloor(bool onGround, ResPtr& panel, ResPtr& state)
{
    if (onGround)
        PanelSetState(panel, state);
}

} // namespace

Ai* w1_z09_n010::Create() { return CreateLogic<w1_z09_n010>(); }

void w1_z09_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lamp60Open_variable", m_lamp60Open_variable, ResPtr(kLamp60Open));
    InitReadArray(init, "m_lamp60geo", m_lamp60.geometries, "w1_z09_n010.w1_z09_n010_lightbeem");
    init.ReadMember("m_lamp60faders_name", m_lamp60.faderName,
                    oxa::BasicString("w1_z09_n010.w1_z09_n060_ai_lightbeem_glow_fader_01"));
}

// The flag and the fader must both be in place before Show uses them.
void w1_z09_n010::OnActivate()
{
    VariableGetValue(m_lamp60Open_variable, m_lamp60On);
    m_lamp60.FindFader();
    m_lamp60.Show(m_lamp60On);
}

// Shared by nodes 20 and 70, which show the same lamps and amulet under different resource names.
// The variable paths are the same for both; only the defaults passed in differ.
void BeamAndAmuletView::Read(InitStruct& init, const Defaults& defaults)
{
    init.ReadMember("m_lamp40Open_variable", m_lamp40Open_variable, ResPtr(kLamp40Open));
    init.ReadMember("m_lamp60Open_variable", m_lamp60Open_variable, ResPtr(kLamp60Open));
    init.ReadMember("m_lamp40geo", m_lamp40geo, ResPtr(defaults.lamp40geo));
    init.ReadMember("m_lamp60geo", m_lamp60geo, ResPtr(defaults.lamp60geo));
    init.ReadMember("m_necklace_panel", m_necklace_panel, ResPtr(defaults.necklacePanel));
    init.ReadMember("m_necklace_panel_state", m_necklace_panel_state, ResPtr(defaults.necklacePanelState));
    init.ReadMember("m_necklaceOnGround_variable", m_necklaceOnGround_variable, ResPtr(kNecklaceOnGround));
    init.ReadMember("m_necklacefader_name", m_necklacefader_name, oxa::BasicString(defaults.necklaceFader));
}

void BeamAndAmuletView::ReadLamps()
{
    VariableGetValue(m_lamp40Open_variable, m_lamp40On);
    VariableGetValue(m_lamp60Open_variable, m_lamp60On);
}

// Uses the values stored by ReadLamps, so that has to run first. The same holds for ReadAmulet and
// ShowAmulet.
void BeamAndAmuletView::ShowLamps()
{
    GeometrySetVisibility(m_lamp40geo, m_lamp40On);
    GeometrySetVisibility(m_lamp60geo, m_lamp60On);
}

void BeamAndAmuletView::ReadAmulet() { VariableGetValue(m_necklaceOnGround_variable, m_necklaceOnGround); }

void BeamAndAmuletView::ShowAmulet()
{
    // The glow's fader is looked up and hidden only when there is no amulet on the ground;
    // otherwise the glow is left as it is.
    if (m_necklaceOnGround) {
        PanelSetState(m_necklace_panel, m_necklace_panel_state);
        return;
    }
    m_necklaceGlow.Find(m_necklacefader_name);
    m_necklaceGlow.Show(false);
}

Ai* w1_z09_n020::Create() { return CreateLogic<w1_z09_n020>(); }

void w1_z09_n020::OnLoadInitStruct(InitStruct& init)
{
    // The defaults are given by position: beam of lamp 40, beam of lamp 60, necklace panel, its
    // visible state, glow fader. Swapping two of them would still compile, as they are all
    // strings.
    m_view.Read(init, {"w1_z09_n020.w1_n09_hotspot01", "w1_z09_n020.w1_n09_hotspot02", "w1_z09_n020.p_necklace",
                       "w1_z09_n020.p_necklace.state.p_necklace_visible_s", "w1_z09_n020.necklace_glow_fader"});
}

void w1_z09_n020::OnActivate()
{
    m_view.ReadLamps();
    m_view.ReadAmulet();
    m_view.ShowAmulet();
    m_view.ShowLamps();
}

Ai* w1_z09_n070::Create() { return CreateLogic<w1_z09_n070>(); }

void w1_z09_n070::OnLoadInitStruct(InitStruct& init)
{
    m_view.Read(init, {"w1_z09_n070.w1_n09_lightbeem01", "w1_z09_n070.w1_n09_lightbeem02", "w1_z09_n070.p_necklace",
                       "w1_z09_n070.p_necklace.states.p_necklace_visible_s", "w1_z09_n070.necklace_glow_fader"});
}

void w1_z09_n070::OnActivate()
{
    m_view.ReadLamps();
    m_view.ShowLamps();
    m_view.ReadAmulet();
    m_view.ShowAmulet();
}

Ai* w1_z09_n040::Create() { return CreateLogic<w1_z09_n040>(); }

void w1_z09_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_day", m_day, false);
    init.ReadMember("m_lampclick_panel", m_lampclick_panel, ResPtr("w1_z09_n040.p_lampe_bureau"));
    init.ReadMember("m_lampclick_cmdblk", m_lampclick_cmdblk, ResPtr("w1_z09_n040.on_click"));
    // By day the beam and the amulet are not part of the node.
    if (m_day)
        return;
    init.ReadMember("m_necklace_panel", m_necklace_panel, ResPtr("w1_z09_n040.p_necklace"));
    init.ReadMember("m_necklace_panel_state", m_necklace_panel_state,
                    ResPtr("w1_z09_n040.p_necklace.state.p_necklace_visible_s"));
    init.ReadMember("m_necklaceOnGround_variable", m_necklaceOnGround_variable, ResPtr(kNecklaceOnGround));
    init.ReadMember("m_lamp40Open_variable", m_lamp40Open_variable, ResPtr(kLamp40Open));
    InitReadArray(init, "m_lamp40geo", m_lamp40.geometries, "w1_z09_n040.w1_z09_n040_lightbeem");
    init.ReadMember("m_lamp40faders_name", m_lamp40.faderName,
                    oxa::BasicString("w1_z09_n040.w1_z09_n040_ai_lightbeem_glow_fader_01"));
}

void w1_z09_n040::UpdateBeam()
{
    VariableGetValue(m_lamp40Open_variable, m_lamp40On);
    m_lamp40.Show(m_lamp40On);
}

void w1_z09_n040::OnActivate()
{
    // The lamp can be clicked by day as well, so this comes before the return; what follows
    // depends on members that are read only at night.
    w1::ConnectHotspot(*this, m_lampclick_panel, &w1_z09_n040::OnLamp, AiUserControls::CURSOR_STATE_BUTTON);
    if (m_day)
        return;
    m_lamp40.FindFader();
    UpdateBeam();
    VariableGetValue(m_necklaceOnGround_variable, m_necklaceOnGround);
    ShowAmuletOnTheFloor(m_necklaceOnGround, m_necklace_panel, m_necklace_panel_state);
}

void w1_z09_n040::OnLamp(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    CommandBlockStart(m_lampclick_cmdblk);
    // The block has switched the flag by now.
    if (!m_day)
        UpdateBeam();
}

// Unlike nodes 30 and 60, there are no members to write back first: the lamp's flag is only read
// here, and its change is left to the command block.
void w1_z09_n040::ResPause()
{
    Ai::ResPause();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

Ai* w1_z09_n050::Create() { return CreateLogic<w1_z09_n050>(); }

void w1_z09_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lamp40Open_variable", m_lamp40Open_variable, ResPtr(kLamp40Open));
    init.ReadMember("m_lamp40geo", m_lamp40geo, ResPtr("w1_z09_n050.w1_n09_lightbeem02"));
    init.ReadMember("m_necklace_panel", m_necklace_panel, ResPtr("w1_z09_n050.p_necklace"));
    init.ReadMember("m_necklace_panel_state", m_necklace_panel_state,
                    ResPtr("w1_z09_n050.p_necklace.states.p_necklace_visible_s"));
    init.ReadMember("m_necklaceOnGround_variable", m_necklaceOnGround_variable, ResPtr(kNecklaceOnGround));
}

// Only lamp 40's beam is handled in this node. Each flag is read just before the call that uses
// it.
void w1_z09_n050::OnActivate()
{
    VariableGetValue(m_lamp40Open_variable, m_lamp40On);
    GeometrySetVisibility(m_lamp40geo, m_lamp40On);
    VariableGetValue(m_necklaceOnGround_variable, m_necklaceOnGround);
    ShowAmuletOnTheFloor(m_necklaceOnGround, m_necklace_panel, m_necklace_panel_state);
}

Ai* w1_z09_n021::Create() { return CreateLogic<w1_z09_n021>(); }
Ai* w1_z09_n041::Create() { return CreateLogic<w1_z09_n041>(); }
Ai* w1_z09_n061::Create() { return CreateLogic<w1_z09_n061>(); }
Ai* w1_z09_n062::Create() { return CreateLogic<w1_z09_n062>(); }
Ai* w1_z09_n063::Create() { return CreateLogic<w1_z09_n063>(); }

} // namespace ai
