// The node logic of world 1, zone 9.
#include <ozm_ai_w1/w1_z09.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cstring>
#include <string>

namespace ai {

namespace {

constexpr uint32_t kModeFreeLook = 0;
constexpr uint32_t kModeStatic = 4;
constexpr uint32_t kModeNoInteraction = 11;
// The level at which a click reaches the node's hotspots.
constexpr uint32_t kFrameLevel = 5;

void PlayButtonAnim()
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
}

template <class Owner>
void ConnectButton(Owner& owner, ResPtr& geometry, void (Owner::*handler)(tavik::Resource*, bool&, bool&))
{
    if (!AiUserControls::HasInstance())
        return;
    AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(geometry), &owner, handler,
                                                         geometry, AiUserControls::CURSOR_STATE_BUTTON);
}

} // namespace

// --- Fireplace puzzle ---------------------------------------------------------

void FireplaceButtons::SetSolution(const uint8_t (&table)[kRows][kColumns])
{
    std::memcpy(solution, table, sizeof solution);
}

bool FireplaceButtons::IsSolved() const { return std::memcmp(pressed, solution, sizeof pressed) == 0; }

Ai* w1_z09_n030::Create() { return CreateLogic<w1_z09_n030>(); }

void w1_z09_n030::OnLoadInitStruct(InitStruct& init)
{
    oxa::BasicString text;
    auto readHandle = [&](const char* key, ResPtr& handle, const char* fallback) {
        init.ReadMember(key, text, oxa::BasicString(fallback));
        handle = text;
    };
    // "<name>[r][c]", and the digits r+1, c+1 of a key's default names.
    auto indexed = [](const char* name, int r, int c) {
        return std::string(name) + "[" + std::to_string(r) + "][" + std::to_string(c) + "]";
    };
    auto digits = [](int r, int c) { return std::to_string(r + 1) + std::to_string(c + 1); };
    readHandle("m_puzzleSolved_variable", m_puzzleSolved_variable, "global.state.fireplace_puzzle.puzzle_solved");
    readHandle("m_lamp40Open_variable", m_lamp40Open_variable, "global.state.welkmoor_general.z09_n040_lamp_open");
    readHandle("m_lamp60Open_variable", m_lamp60Open_variable, "global.state.welkmoor_general.z09_n060_lamp_open");
    InitReadArray(init, "m_lamp40geo", m_lamp40.geometries, "w1_z09_n030.w1_n09_hotspot01");
    InitReadArray(init, "m_lamp40faders_name", m_lamp40.faderNames,
                  oxa::BasicString("w1_z09_n030.w1_z09_n030_lightbeem_glow_01"));
    InitReadArray(init, "m_lamp60geo", m_lamp60.geometries, "w1_z09_n030.w1_n09_hotspot02");
    InitReadArray(init, "m_lamp60faders_name", m_lamp60.faderNames,
                  oxa::BasicString("w1_z09_n030.w1_z09_n030_lightbeem_glow_03"));
    // Each key has its own default, named after its row and column from 1.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            readHandle(indexed("m_key_panel", r, c).c_str(), m_key_panel[r][c],
                       ("w1_z09_n030.p_key" + digits(r, c)).c_str());
    readHandle("m_descente_panel", m_descente_panel, "w1_z09_n030.p_fullscreen");
    readHandle("m_fplacebutton_panel", m_fplacebutton_panel, "w1_z09_n030.p_fplace_bouton");
    readHandle("m_ctrlpnwin_panel", m_ctrlpnwin_panel, "w1_z09_n030.p_cntpnlwindow");
    readHandle("m_necklace_panel", m_necklace_panel, "w1_z09_n030.p_necklace");
    readHandle("m_necklace_panel_state", m_necklace_panel_state, "w1_z09_n030.p_necklace.state.p_necklace_visible_s");
    init.ReadMember("m_necklacefader_name", m_necklacefader_name, oxa::BasicString("w1_z09_n030.necklace_glow_fader"));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            readHandle(indexed("m_key_panel_video", r, c).c_str(), m_key_panel_video[r][c],
                       ("w1_z09_n030.p_key" + digits(r, c) + ".states.p_key" + digits(r, c) + "_push").c_str());
    readHandle("m_descente_panel_video", m_descente_panel_video,
               "w1_z09_n030.p_fullscreen.states.p_fullscreen_descente_o_enfers");
    readHandle("m_fplacebutton_panel_video", m_fplacebutton_panel_video,
               "w1_z09_n030.p_fplace_bouton.states.p_fplace_bouton_on");
    InitReadArray(init, "m_ctrlpnwin_panel_video", m_ctrlpnwin_panel_video,
                  "w1_z09_n030.p_cntpnlwindow.states.p_cntpnlwindow_down");
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            InitReadArray(init, indexed("m_key_panel_video_kf", r, c).c_str(), m_key_panel_video_kf[r][c], "");
    InitReadArray(init, "m_descente_panel_video_kf", m_descente_panel_video_kf, "");
    readHandle("m_h_to_w1_z09_n020", m_h_to_w1_z09_n020, "w1_z09_n030.h_to_w1_z09_n020");
    readHandle("m_lastNode_variable", m_lastNode_variable, "global.state.game.last_node");
    readHandle("m_amuletOnFloor_variable", m_amuletOnFloor_variable,
               "global.state.welkmoor_general.necklace_on_ground");
    init.ReadMember("m_worldToGo", m_worldToGo, 1u);
    init.ReadMember("m_zoneToGo", m_zoneToGo, 6u);
    init.ReadMember("m_nodeToGo", m_nodeToGo, 50u);
    bool solution[kRows][kColumns];
    InitReadArray(init, "solutionArray", solution, false);
    uint8_t table[kRows][kColumns];
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            table[r][c] = solution[r][c] ? 1 : 0;
    m_buttons.SetSolution(table);
    readHandle("m_soundGrabAmulet", m_soundGrabAmulet, "");
}

void w1_z09_n030::OnActivate()
{
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z09_n030::OnLookAtEnd);

    ResPtr amuletManager(AiAmuletManager::kResourceName);
    m_amuletManager = FindLogic<AiAmuletManager>(amuletManager, "amulet manager");
    ResPtr transition("w1_z09_n030.tr_w1_z06_n050");
    m_transition = FindLogic<AiTransition>(transition, "transition");
    m_lamp40.startBlock = "w1_z09_n030.snd_startrightlazer";
    m_lamp60.startBlock = "w1_z09_n030.snd_startleftlazer";

    bool amuletOnFloor = false;
    VariableGetValue(m_amuletOnFloor_variable, amuletOnFloor);
    ResPtr necklaceFader(m_necklacefader_name);
    m_necklaceFader = FindLogic<AiGeometryFader>(necklaceFader, "geometry fader");
    if (amuletOnFloor) {
        PanelSetState(m_necklace_panel, m_necklace_panel_state);
        Connect(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnLookAtAmulet, kFrameLevel);
        // Shown on the floor once: the flag goes at once.
        VariableSetValue(m_amuletOnFloor_variable, false);
    } else if (m_necklaceFader) {
        m_necklaceFader->AlphaMax(0.0f);
        m_necklaceFader->AlphaMin(0.0f);
    }

    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            GeometrySetCollisionPrecision(m_key_panel[r][c], CollisionPrecision::COLLISION_PRECISION_TEXEL);
            ConnectButton(*this, m_key_panel[r][c], &w1_z09_n030::OnKeyClick);
            Connect(VideoGetSignalLastFrame(m_key_panel_video[r][c]), this, &w1_z09_n030::OnCheck);
            DisableConnection(VideoGetSignalLastFrame(m_key_panel_video[r][c]), this, &w1_z09_n030::OnCheck);
        }
    ConnectButton(*this, m_fplacebutton_panel, &w1_z09_n030::OnButtonClick);
    Connect(VideoGetSignalLastFrame(m_ctrlpnwin_panel_video[0]), this, &w1_z09_n030::OnWindowEnd);
    Connect(VideoGetSignalLastFrame(m_ctrlpnwin_panel_video[1]), this, &w1_z09_n030::OnWindowEnd);
    Connect(VideoGetSignalLastFrame(m_descente_panel_video), this, &w1_z09_n030::OnWindowEnd);

    PanelSetState(m_fplacebutton_panel, m_fplacebutton_panel_video);
    ResetKeys();
    EnableKeys(false);

    oxa::BasicString lastNode;
    VariableGetValue(m_lastNode_variable, lastNode);
    PanelSetStateWithKeyFrame(m_descente_panel, m_descente_panel_video, 1u);
    GeometrySetVisibility(m_descente_panel, false);

    VariableGetValue(m_puzzleSolved_variable, m_puzzleSolved);
    VariableGetValue(m_lamp40Open_variable, m_lamp40On);
    VariableGetValue(m_lamp60Open_variable, m_lamp60On);
    m_lamp40.FindFaders();
    m_lamp60.FindFaders();

    if (lastNode == "w1_z06_n050") {
        // Back from the descent: the solution stays shown while the window
        // closes on the next frame.
        ShowSolution();
        m_windowVideo = 1;
        PanelSetState(m_ctrlpnwin_panel, m_ctrlpnwin_panel_video[1]);
        Connect(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnCloseWindow, kFrameLevel);
        GeometryEnable(m_fplacebutton_panel, true);
        HotspotEnable(m_h_to_w1_z09_n020, false);
        SetBeams(false, false);
    } else {
        m_windowVideo = 0;
        PanelSetState(m_ctrlpnwin_panel, m_ctrlpnwin_panel_video[0]);
        HotspotEnable(m_h_to_w1_z09_n020, true);
        SetBeams(m_lamp40On, m_lamp60On);
    }
    if (!m_lamp40On || !m_lamp60On)
        m_puzzleSolved = false;
}

void w1_z09_n030::OnDesactivate() { WriteState(); }

void w1_z09_n030::ResPause()
{
    Ai::ResPause();
    WriteState();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

void w1_z09_n030::WriteState()
{
    VariableSetValue(m_puzzleSolved_variable, m_puzzleSolved);
    VariableSetValue(m_lamp40Open_variable, m_lamp40On);
    VariableSetValue(m_lamp60Open_variable, m_lamp60On);
}

void w1_z09_n030::ResetKeys()
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            PanelSetStateWithKeyFrame(m_key_panel[r][c], m_key_panel_video[r][c], 1u);
}

void w1_z09_n030::ShowSolution()
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (m_buttons.solution[r][c])
                PanelSetStateWithKeyFrame(m_key_panel[r][c], m_key_panel_video[r][c], m_key_panel_video_kf[r][c][1]);
            else
                PanelSetStateWithKeyFrame(m_key_panel[r][c], m_key_panel_video[r][c], 1u);
        }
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

void w1_z09_n030::PlayWindow(int video)
{
    m_windowVideo = video;
    PanelSetState(m_ctrlpnwin_panel, m_ctrlpnwin_panel_video[video]);
    VideoPlay(m_ctrlpnwin_panel_video[video]);
}

void w1_z09_n030::OnButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    OrientationVibration(2.0f, 0.3f, 2.0f, 0.0f, 3.0f, ORIENTATION_VIBRATION_CONSTANT);
    PlayButtonAnim();
    VideoPlay(m_fplacebutton_panel_video);
    GeometryEnable(m_fplacebutton_panel, false);
    if (!m_panelOpen) {
        PlayWindow(0);
        SetMode(kModeNoInteraction);
        m_panelOpen = true;
        if (m_puzzleSolved)
            ShowSolution();
        else
            ResetKeys();
    } else {
        PlayWindow(1);
        m_panelOpen = false;
        EnableKeys(false);
        HotspotEnable(m_h_to_w1_z09_n020, true);
    }
}

void w1_z09_n030::OnWindowEnd(tavik::Resource* video)
{
    OrientationVibration(0.3f, 0.4f, 4.0f, 0.0f, 3.0f, ORIENTATION_VIBRATION_CONSTANT);
    const bool windowVideo = m_ctrlpnwin_panel_video[m_windowVideo] == video;
    if (!windowVideo)
        return; // the descent's end: the vibration only
    if (m_windowVideo == 0) {
        if (m_puzzleSolved) {
            SetMode(kModeNoInteraction);
            CursorMoveToCenter(2.0f);
            SetBeams(false, false);
            PlayTransition();
        } else {
            SetMode(kModeFreeLook);
        }
        GeometryEnable(m_fplacebutton_panel, true);
        EnableKeys(true);
        HotspotEnable(m_h_to_w1_z09_n020, false);
        return;
    }
    GeometryEnable(m_fplacebutton_panel, true);
    EnableKeys(m_panelOpen);
    HotspotEnable(m_h_to_w1_z09_n020, !m_panelOpen);
    SetBeams(m_lamp40On, m_lamp60On);
    if (!m_puzzleSolved) {
        ResetKeys();
        std::memset(m_buttons.pressed, 0, sizeof m_buttons.pressed);
    }
}

void w1_z09_n030::OnKeyClick(tavik::Resource* key, bool& handled, bool& stop)
{
    if (!m_panelOpen)
        return;
    PlayButtonAnim();
    handled = true;
    stop = true;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (!(m_key_panel[r][c] == key))
                continue;
            // Left, right, above, below; the key itself stays.
            const int neighbours[4][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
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
            if (m_buttons.IsSolved())
                SetMode(kModeStatic);
            return;
        }
}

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
        m_puzzleSolved = false;
    }
    for (auto& row : m_key_panel_video)
        for (ResPtr& key : row)
            if (key == video)
                DisableConnection(VideoGetSignalLastFrame(key), this, &w1_z09_n030::OnCheck);
}

void w1_z09_n030::OnLookAtAmulet(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnLookAtAmulet);
    OrientationLookAt("lookat_amulet", m_necklace_panel, 0.2f, nullptr);
}

void w1_z09_n030::OnCloseWindow(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z09_n030::OnCloseWindow);
    PlayWindow(1);
}

void w1_z09_n030::OnLookAtEnd(const oxa::BasicString& name)
{
    if (!(name == "lookat_amulet"))
        return;
    SetMode(kModeFreeLook);
    if (m_amuletManager)
        m_amuletManager->HasBeenFound(true);
    GeometrySetVisibility(m_necklace_panel, false);
    if (m_necklaceFader) {
        m_necklaceFader->AlphaMax(0.0f);
        m_necklaceFader->AlphaMin(0.0f);
    }
    SoundPlay(m_soundGrabAmulet);
}

} // namespace ai
