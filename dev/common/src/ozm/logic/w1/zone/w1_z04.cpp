/*
 * Runs four pieces of game logic: a panel where power is poured between six rows, a microscope
 * with three lenses, a barred door and a projector lamp. Each class reads its resource names in
 * OnLoadInitStruct, connects signals and sets up its scene in OnActivate, and then reacts through
 * its handlers. Progress travels between nodes in saved variables: the lens chosen at the
 * microscope picks the layer in w1_z04_n112, and the lamp's state lights the projector again in
 * w1_z04_n131. Several connections are made once and then switched on and off, so that a handler
 * hears its signal only during its own step.
 */
#include <ozm_ai_w1/w1_z04.h>

#include "../core/UserControlsAccess.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <base/MathUtil.h>
#include <base/String.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ai {

namespace {

// The most each row can hold, indexed by row - 1. A level runs from 0 to this number inclusive,
// and Capacity is the accessor that takes the one-based row.
constexpr uint32_t kCapacity[w1_z04_n110::kRows] = {10, 7, 6, 6, 7, 4};
// Rows 1 and 5 keep power after a reset; the others are emptied.
constexpr uint32_t kResetLevel[w1_z04_n110::kRows] = {9, 0, 0, 0, 6, 0};
constexpr uint32_t kBlinkTick = 250;
constexpr uint32_t kDoorTick = 2000;
// Last video frame bound to each door rail. The opening rail spans frames 1 to 57 and is let go at
// 56, one frame before its end; the closing rail spans 1 to 43 and is let go at 43, its very last
// frame.
constexpr uint32_t kDoorOpenLastFrame = 57;
constexpr uint32_t kDoorCloseLastFrame = 43;
// The rail lets go of the cursor once the door video is this far.
constexpr uint32_t kDoorOpenReleaseFrame = 56;
constexpr uint32_t kDoorCloseReleaseFrame = 43;
// A door video stops short of its last frames.
constexpr uint32_t kDoorVideoTail = 3;
// Frames of the light videos that Blink shows in rows 3 and 4: this one while the water wheel is
// off, the next once both rows are solved.
constexpr uint32_t kBlinkWarningFrame = 3;
constexpr uint32_t kBlinkSuccessFrame = 4;

// "<prefix><NN><suffix>" with the two-digit number.
oxa::BasicString Numbered(const char* format, uint32_t number)
{
    // The number is passed twice because some formats use it twice, as in
    // p_btd%02u.states.p_btd%02u_action; snprintf ignores the spare argument when a format uses it
    // once. A format with three conversions would read past the arguments. Text beyond 159
    // characters is cut.
    char text[160];
    std::snprintf(text, sizeof(text), format, number, number);
    return oxa::BasicString(text);
}

// Reads one member whose key and default name both carry the same number, so row 3 looks up
// m_row03_panel and falls back to p_row03.
void ReadNumbered(InitStruct& init, const char* keyFormat, const char* fallbackFormat, uint32_t number,
                  ResPtr& handle)
{
    init.ReadMember(Numbered(keyFormat, number).c_str(), handle, ResPtr(Numbered(fallbackFormat, number)));
}

void ShowHand(bool show)
{
    if (AiUserControls* const controls = w1::UserControls())
        controls->ShowHand(show, false);
}

void SetGameMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = w1::UserControls())
        controls->SetMode(mode);
}

} // namespace

Ai* w1_z04_n110::Create() { return CreateLogic<w1_z04_n110>(); }

// Rows are one-based and 0 stands for no row. Any row outside 1 to 6 holds nothing, which lets
// OnEnterClick run its sums with no destination chosen: the room is then 0 and nothing is poured.
uint32_t w1_z04_n110::Capacity(uint32_t row) { return row >= 1 && row <= kRows ? kCapacity[row - 1] : 0; }

void w1_z04_n110::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isDay", m_isDay, true);
    init.ReadMember("m_goBackWorld", m_goBackWorld, 5u);
    init.ReadMember("m_goBackZone", m_goBackZone, 4u);
    init.ReadMember("m_goBackNode", m_goBackNode, 110u);
    // The names cross here. Key m_bta01_panel defaults to p_btd01 and fills the destination
    // buttons, while m_btd01_panel defaults to p_bta01 and fills the source buttons; the press
    // videos further down cross in the same way. Swapping one pair alone would make a button play
    // the other column's video.
    for (uint32_t row = 1; row <= kRows; ++row)
        ReadNumbered(init, "m_bta%02u_panel", "w5_z04_n111.p_btd%02u", row, m_destinationButtons[row - 1]);
    for (uint32_t row = 1; row <= kRows; ++row)
        ReadNumbered(init, "m_btd%02u_panel", "w5_z04_n111.p_bta%02u", row, m_sourceButtons[row - 1]);
    for (uint32_t row = 1; row <= kRows; ++row)
        ReadNumbered(init, "m_row%02u_panel", "w5_z04_n111.p_row%02u", row, m_rowPanels[row - 1]);
    init.ReadMember("m_enter_panel", m_enter_panel, ResPtr("w5_z04_n111.p_enter"));
    InitReadArray(init, "m_lights_panel", m_lights_panel, "w5_z04_n111.p_symbol1");
    for (uint32_t row = 1; row <= kRows; ++row)
        ReadNumbered(init, "m_bta%02u_panel_state_action", "w5_z04_n111.p_btd%02u.states.p_btd%02u_action", row,
                     m_destinationPress[row - 1]);
    for (uint32_t row = 1; row <= kRows; ++row)
        ReadNumbered(init, "m_btd%02u_panel_state_action", "w5_z04_n111.p_bta%02u.states.p_bta%02u_action", row,
                     m_sourcePress[row - 1]);
    init.ReadMember("m_enter_panel_state_action", m_enter_panel_state_action,
                    ResPtr("w5_z04_n111.p_enter.states.p_enter_action"));
    for (uint32_t row = 1; row <= kRows; ++row) {
        ReadNumbered(init, "m_row%02u_panel_state_up", "w5_z04_n111.p_row%02u.states.p_row%02u_power_up", row,
                     m_rowUp[row - 1]);
        ReadNumbered(init, "m_row%02u_panel_state_down", "w5_z04_n111.p_row%02u.states.p_row%02u_power_down", row,
                     m_rowDown[row - 1]);
    }
    InitReadArray(init, "m_lights_panel_state", m_lights_panel_state, "w5_z04_n111.p_symbol1.states.p_symbol1_light");
    InitReadArray(init, "m_lights_panel_state_kf", m_lights_panel_state_kf,
                  "w5_z04_n111.p_but_01.states.p_but_03_glow.keyframe.yellow");
    InitReadArray(init, "m_row_panel_state_down_kf", m_row_panel_state_down_kf,
                  "w5_z04_n111.p_row01.states.p_row01_power_down.keyframe.neon01");
    // One keyframe serves all twelve source and destination buttons: it is the frame at which a
    // button is held down, where PressDown stops and Release starts.
    init.ReadMember("m_bta_panel_state_action_kf", m_bta_panel_state_action_kf,
                    ResPtr("w5_z04_n111.p_bta01.states.p_bta01_action.keyframe.enfonce"));
    // The level variables use the plain row number, row1_powerlevel, not the two-digit form of the
    // panels.
    for (uint32_t row = 1; row <= kRows; ++row) {
        char key[40];
        char fallback[80];
        std::snprintf(key, sizeof(key), "m_row%uLevel_variable", row);
        std::snprintf(fallback, sizeof(fallback), "global.state.power_puzzle.row%u_powerlevel", row);
        init.ReadMember(key, m_levelVariables[row - 1], ResPtr(fallback));
    }
    init.ReadMember("m_buttonWaterWheel_variable", m_buttonWaterWheel_variable,
                    ResPtr("global.state.power_puzzle.waterwheel_button_on"));
    init.ReadMember("m_reset_rail", m_reset_rail, ResPtr("w5_z04_n111.r_reset"));
    init.ReadMember("m_reset_hotspot", m_reset_hotspot, ResPtr("w5_z04_n111.h_reset"));
    init.ReadMember("m_reset_panel", m_reset_panel, ResPtr("w5_z04_n111.p_reset"));
    init.ReadMember("m_reset_panel_video", m_reset_panel_video, ResPtr("w5_z04_n111.p_reset.states.p_reset_action"));
    init.ReadMember("m_door_panel", m_door_panel, ResPtr("w5_z04_n111.p_porte"));
    init.ReadMember("m_door_close_rail", m_door_close_rail, ResPtr("w5_z04_n111.r_porte_ferme"));
    init.ReadMember("m_door_close_hotspot", m_door_close_hotspot, ResPtr("w5_z04_n111.h_porte_ferme"));
    init.ReadMember("m_door_close_video", m_door_close_video,
                    ResPtr("w5_z04_n111.p_porte.states.p_porte_action_ferme"));
    init.ReadMember("m_door_open_rail", m_door_open_rail, ResPtr("w5_z04_n111.r_porte_ouvre"));
    init.ReadMember("m_door_open_hotspot", m_door_open_hotspot, ResPtr("w5_z04_n111.h_porte_ouvre"));
    init.ReadMember("m_door_open_video", m_door_open_video, ResPtr("w5_z04_n111.p_porte.states.p_porte_action"));
    init.ReadMember("m_incubator_sound", m_incubator_sound, ResPtr("shared.sound.Amb_Comp"));
    InitReadArray(init, "m_tone_up_sound", m_tone_up_sound, "NULL");
    InitReadArray(init, "m_tone_down_sound", m_tone_down_sound, "NULL");
}

void w1_z04_n110::OnActivate()
{
    // While this is set, OnRowUpFrame and OnRowDownFrame record the frame but play no tone, so a
    // frame change raised while the rows are being put at their levels stays silent.
    m_activating = true;

    PanelSetState(m_reset_panel, m_reset_panel_video);
    m_resetBinder.SetRail(m_reset_rail);
    // One entry per video however often the node is entered.
    m_resetBinder.RemoveVideo(m_reset_panel_video);
    m_resetBinder.AddVideo(m_reset_panel_video);
    m_resetBinder.Enable(true);

    // The closing state is set first and the opening state after it, so the panel is left on the
    // opening video. That matches the hotspots: the closing one is disabled below, and
    // OnDoorVideoEnd swaps both once the door is open.
    PanelSetState(m_door_panel, m_door_close_video);
    m_doorCloseBinder.SetRail(m_door_close_rail);
    m_doorCloseBinder.RemoveVideo(m_door_close_video);
    m_doorCloseBinder.AddVideo(m_door_close_video, 1, kDoorCloseLastFrame);
    m_doorCloseBinder.Enable(true);
    PanelSetState(m_door_panel, m_door_open_video);
    m_doorOpenBinder.SetRail(m_door_open_rail);
    m_doorOpenBinder.RemoveVideo(m_door_open_video);
    m_doorOpenBinder.AddVideo(m_door_open_video, 1, kDoorOpenLastFrame);
    m_doorOpenBinder.Enable(true);

    // The cursor state shown over something that can be dragged; the click handlers change it to 6
    // when they grab the rail.
    constexpr uint32_t kGrab = 4;
    constexpr uint32_t kPush = AiUserControls::CURSOR_STATE_BUTTON;
    w1::ConnectHotspot(*this, m_reset_hotspot, &w1_z04_n110::OnResetHotspotClick, kGrab);
    w1::ConnectHotspot(*this, m_door_close_hotspot, &w1_z04_n110::OnDoorCloseHotspotClick, kGrab);
    w1::ConnectHotspot(*this, m_door_open_hotspot, &w1_z04_n110::OnDoorOpenHotspotClick, kGrab);
    w1::ConnectHotspot(*this, m_enter_panel, &w1_z04_n110::OnEnterClick, kPush);
    for (ResPtr& button : m_destinationButtons)
        w1::ConnectHotspot(*this, button, &w1_z04_n110::OnDestinationClick, kPush);
    for (ResPtr& button : m_sourceButtons)
        w1::ConnectHotspot(*this, button, &w1_z04_n110::OnSourceClick, kPush);

    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z04_n110::OnMouse);
    Connect(CursorGetSignalRailReleased(m_reset_rail), this, &w1_z04_n110::OnResetReleased);
    Connect(CursorGetSignalMoveToFinished(m_reset_rail), this, &w1_z04_n110::OnResetMoveFinished);
    Connect(VideoGetSignalLastFrame(m_door_open_video), this, &w1_z04_n110::OnDoorVideoEnd);
    Connect(VideoGetSignalLastFrame(m_door_close_video), this, &w1_z04_n110::OnDoorVideoEnd);
    Connect(CursorGetSignalMoveToFinished(m_door_open_rail), this, &w1_z04_n110::OnDoorMoveFinished);
    Connect(CursorGetSignalMoveToFinished(m_door_close_rail), this, &w1_z04_n110::OnDoorMoveFinished);
    Connect(CursorGetSignalRailReleased(m_door_open_rail), this, &w1_z04_n110::OnDoorOpenReleased);
    Connect(CursorGetSignalRailReleased(m_door_close_rail), this, &w1_z04_n110::OnDoorCloseReleased);
    // Connected and switched off at once. The click on the door hotspot switches the frame handler
    // on, and the handler switches itself off at the release frame, so it lets go of the rail once
    // per pull.
    Connect(VideoGetSignalFrameChange(m_door_open_video), this, &w1_z04_n110::OnDoorOpenFrame);
    DisableConnection(VideoGetSignalFrameChange(m_door_open_video), this, &w1_z04_n110::OnDoorOpenFrame);
    Connect(VideoGetSignalFrameChange(m_door_close_video), this, &w1_z04_n110::OnDoorCloseFrame);
    DisableConnection(VideoGetSignalFrameChange(m_door_close_video), this, &w1_z04_n110::OnDoorCloseFrame);
    Connect(m_warningTimer, this, &w1_z04_n110::OnWarningBlink);
    Connect(m_successTimer, this, &w1_z04_n110::OnSuccessBlink);
    Connect(m_doorTimer, this, &w1_z04_n110::OnDoorTimer);
    // The frame handlers get the row counted from 0, as they index the arrays directly;
    // OnRowVideoEnd further down gets it counted from 1, as Target and GetLevel expect. Mixing the
    // two would light or score the neighbouring row.
    for (uint32_t row = 0; row < kRows; ++row) {
        ConnectWithUserData(VideoGetSignalFrameChange(m_rowUp[row]), this, &w1_z04_n110::OnRowUpFrame, row);
        ConnectWithUserData(VideoGetSignalFrameChange(m_rowDown[row]), this, &w1_z04_n110::OnRowDownFrame, row);
    }

    HotspotEnable(m_door_close_hotspot, false);
    HotspotEnable(m_reset_hotspot, false);

    VariableGetValue(m_buttonWaterWheel_variable, m_waterWheelOn);

    // Only by day do the ends of the row videos matter: they write the row flags, start the
    // success sequence and switch the zip node. Otherwise the rows are a fixed picture.
    if (m_isDay) {
        for (uint32_t row = 0; row < kRows; ++row) {
            ConnectWithUserData(VideoGetSignalLastFrame(m_rowUp[row]), this, &w1_z04_n110::OnRowVideoEnd, row + 1);
            ConnectWithUserData(VideoGetSignalLastFrame(m_rowDown[row]), this, &w1_z04_n110::OnRowVideoEnd, row + 1);
        }
    }

    // Saved levels come back as bytes: one above its row's capacity would
    // pour more than the row holds.
    for (uint32_t row = 1; row <= kRows; ++row) {
        // Outside the day the puzzle is shown solved: each level is its target, the saved levels
        // are not read, and nothing here writes them.
        if (!m_isDay) {
            m_levels[row - 1] = static_cast<uint8_t>(Target(row));
            continue;
        }
        uint8_t level = 0;
        VariableGetValue(m_levelVariables[row - 1], level);
        // The limit also protects later sums: OnEnterClick and Reset compute Capacity(row) - level
        // without a sign, so a level of 9 in row 6, which holds 4, would wrap to a huge number.
        // Here it becomes 4.
        if (level > Capacity(row)) {
            AI_WARNING("w1_z04_n110: row %u holds level %u above its capacity %u; taken as full", row, level,
                       Capacity(row));
            level = static_cast<uint8_t>(Capacity(row));
        }
        m_levels[row - 1] = level;
    }

    // The blink timers start once the levels are known.
    if (m_isDay) {
        // At most one of the two timers runs from here. The warning blink means the water wheel is
        // off; the success blink needs the wheel on and rows 3 and 4 already at their targets, as
        // when the player comes back to a solved panel.
        if (!m_waterWheelOn) {
            m_warningTimer.SetTick(kBlinkTick);
            m_warningTimer.Reset();
            m_warningTimer.Start();
        } else if (RowsThreeAndFourSolved()) {
            m_successTimer.SetTick(kBlinkTick);
            m_successTimer.Reset();
            m_successTimer.Start();
        }
    }

    // A button at the held-down keyframe is one that cannot be used. Source buttons start raised
    // only by day with the water wheel on; destination buttons start down, because a destination
    // means nothing until a source is chosen.
    for (uint32_t row = 0; row < kRows; ++row) {
        if (m_isDay && m_waterWheelOn)
            PanelSetState(m_sourceButtons[row], m_sourcePress[row]);
        else
            PanelSetStateWithKeyFrame(m_sourceButtons[row], m_sourcePress[row], m_bta_panel_state_action_kf);
        PanelSetStateWithKeyFrame(m_destinationButtons[row], m_destinationPress[row], m_bta_panel_state_action_kf);
    }
    PanelSetState(m_enter_panel, m_enter_panel_state_action);
    for (uint32_t row = 0; row < kRows; ++row)
        PanelSetState(m_rowPanels[row], m_rowUp[row]);

    // The frames are read from keyframes of a falling video, yet LevelFrame is applied to rising
    // and falling videos alike, so both kinds need the same spacing between levels.
    for (uint32_t level = 0; level < kLevels; ++level)
        VariableGetValue(m_row_panel_state_down_kf[level], m_levelFrame[level]);
    for (uint32_t row = 0; row < kRows; ++row)
        VideoGoto(m_rowUp[row], LevelFrame(m_levels[row]));

    for (uint32_t row = 0; row < kRows; ++row)
        PanelSetState(m_lights_panel[row], m_lights_panel_state[row]);
    // EvaluateLights also writes the row flags and starts or stops the incubator sound. The other
    // branch only shows the lights, with the same keyframe 2 that marks a row on target, and
    // leaves the saved flags alone.
    if (m_isDay)
        EvaluateLights();
    else
        for (uint32_t row = 1; row <= kRows; ++row)
            ShowLight(row, m_lights_panel_state_kf[row - 1][2]);

    for (uint32_t row = 0; row < kRows; ++row) {
        GeometrySetCollisionPrecision(m_destinationButtons[row], CollisionPrecision::COLLISION_PRECISION_TEXEL);
        GeometrySetCollisionPrecision(m_sourceButtons[row], CollisionPrecision::COLLISION_PRECISION_TEXEL);
    }
    GeometrySetCollisionPrecision(m_enter_panel, CollisionPrecision::COLLISION_PRECISION_TEXEL);

    if (AiUserControls* const controls = w1::UserControls())
        Connect(controls->m_signalExitSubnode, this, &w1_z04_n110::OnExitSubnode);

    // The door is shut on arrival, so nothing behind it can be clicked. OnDoorVideoEnd enables the
    // enter button and, by day with the wheel on, the source buttons; the destination buttons wait
    // for OnSourceClick.
    EnableButtons(m_destinationButtons, false);
    EnableButtons(m_sourceButtons, false);
    HotspotEnable(m_enter_panel, false);

    if (AiAmuletManager::HasInstance()) {
        AiAmuletManager& amulet = AiAmuletManager::GetInstance();
        Connect(amulet.m_signalFlashback, this, &w1_z04_n110::OnFlashbackExecuted);
        Connect(amulet.m_signalEndFlashback, this, &w1_z04_n110::OnFlashbackEnded);
    }

    m_flashbackStarted = false;
    m_activating = false;
}

void w1_z04_n110::OnDesactivate() { ShowHand(true); }

// The levels need no writing here, because WriteLevel stores each change as it happens; only the
// save point has to be refreshed.
void w1_z04_n110::ResPause()
{
    Ai::ResPause();
    AiSaveGame::GetInstance().UpdateSavePoint();
}

// Turns the clicked panel into a one-based row. Only the first five are compared and whatever does
// not match counts as row 6, so this may be called only for a click on one of the buttons in the
// given array.
uint32_t w1_z04_n110::ButtonOf(ResPtr (&buttons)[kRows], tavik::Resource* clicked)
{
    for (uint32_t row = 0; row + 1 < kRows; ++row)
        if (buttons[row] == clicked)
            return row + 1;
    return kRows;
}

void w1_z04_n110::EnableButtons(ResPtr (&buttons)[kRows], bool enable)
{
    for (ResPtr& button : buttons)
        HotspotEnable(button, enable);
}

// Plays the first half of a press and stops at the held-down keyframe. Release plays the second
// half, from that keyframe to the end, so each PressDown needs its own Release for the button to
// come up again.
void w1_z04_n110::PressDown(ResPtr& pressVideo) { VideoPlay(pressVideo, 1u, m_bta_panel_state_action_kf); }

void w1_z04_n110::Release(ResPtr& pressVideo)
{
    VideoPlay(pressVideo, m_bta_panel_state_action_kf, VideoGetLastFrame(pressVideo));
}

// Setting the light's state also shows a light hidden at level 0.
void w1_z04_n110::ShowLight(uint32_t row, ResPtr& keyframe)
{
    PanelSetStateWithKeyFrame(m_lights_panel[row - 1], m_lights_panel_state[row - 1], keyframe);
}

// Sets the light and the saved flag of each row from m_levels, so it must run after the levels are
// written. The order of the tests matters: being on target is checked before being full, so a row
// whose target equals its capacity still shows the solved light. Below that, a full row shows
// keyframe 1, a partly filled one keyframe 0, and an empty one no light.
void w1_z04_n110::EvaluateLights()
{
    for (uint32_t row = 1; row <= kRows; ++row) {
        const uint32_t level = m_levels[row - 1];
        const bool onTarget = level == Target(row);
        WriteRowFlag(row, onTarget);
        if (onTarget)
            ShowLight(row, m_lights_panel_state_kf[row - 1][2]);
        else if (level >= Capacity(row))
            ShowLight(row, m_lights_panel_state_kf[row - 1][1]);
        else if (level >= 1)
            ShowLight(row, m_lights_panel_state_kf[row - 1][0]);
        else {
            GeometrySetVisibility(m_lights_panel[row - 1], false);
        }
        // The sound follows row 6 alone: it plays while that row is on target and stops as soon as
        // an evaluation finds it off.
        if (row == kRows) {
            if (onTarget)
                SoundPlay(m_incubator_sound);
            else
                SoundStop(m_incubator_sound);
        }
    }
}

// Keeps the level in memory and the saved variable equal. Changing m_levels directly would leave
// the save behind what the panel shows.
void w1_z04_n110::WriteLevel(uint32_t row, uint32_t level)
{
    m_levels[row - 1] = static_cast<uint8_t>(level);
    VariableSetValue(m_levelVariables[row - 1], m_levels[row - 1]);
}

void w1_z04_n110::WriteRowFlag(uint32_t row, bool on)
{
    char name[64];
    std::snprintf(name, sizeof(name), "global.state.power_puzzle.row%u_on", row);
    VariableSetValue(ResPtr(name), on);
}

bool w1_z04_n110::RowsThreeAndFourSolved() const { return m_levels[2] == Target(3) && m_levels[3] == Target(4); }

// Chooses the row to pour from. A click on the row already chosen returns before TakeClick, so the
// click is not consumed. A chosen button stays down and m_source remembers it, 0 meaning none.
void w1_z04_n110::OnSourceClick(tavik::Resource* clicked, bool& handled, bool& stop)
{
    const uint32_t row = ButtonOf(m_sourceButtons, clicked);
    if (row == m_source)
        return;
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    if (m_levels[row - 1] > 0) {
        PressDown(m_sourcePress[row - 1]);
        // When a source was already chosen, its button comes up first. A row cannot be both ends
        // of a pour: with source 1 and destination 5, a click on source button 5 makes 5 the
        // source and clears the destination.
        if (m_source != 0) {
            Release(m_sourcePress[m_source - 1]);
            if (m_destination == row) {
                Release(m_destinationPress[row - 1]);
                m_destination = 0;
            }
        } else {
            // The first source makes the destination column usable: its buttons are enabled and
            // all come up from their held-down position.
            EnableButtons(m_destinationButtons, true);
            for (ResPtr& press : m_destinationPress)
                Release(press);
        }
        m_source = row;
        return;
    }
    // An empty row gives nothing: a full press that does not stay down.
    VideoPlay(m_sourcePress[row - 1], 1u, VideoGetLastFrame(m_sourcePress[row - 1]));
    // Picking an empty row also cancels the earlier choice, and the destination column goes back
    // to its unusable state, held down and disabled, as on arrival.
    if (m_source != 0) {
        Release(m_sourcePress[m_source - 1]);
        for (ResPtr& press : m_destinationPress)
            PressDown(press);
        EnableButtons(m_destinationButtons, false);
        m_destination = 0;
    }
    m_source = 0;
}

// Chooses the row to pour into. A full row, or the row that is already the source, is refused: its
// button makes a full press and comes up, and an earlier destination is dropped too, while the
// source stays chosen.
void w1_z04_n110::OnDestinationClick(tavik::Resource* clicked, bool& handled, bool& stop)
{
    const uint32_t row = ButtonOf(m_destinationButtons, clicked);
    if (row == m_destination)
        return;
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    if (m_levels[row - 1] < Capacity(row) && row != m_source) {
        PressDown(m_destinationPress[row - 1]);
        if (m_destination != 0)
            Release(m_destinationPress[m_destination - 1]);
        m_destination = row;
        return;
    }
    VideoPlay(m_destinationPress[row - 1], 1u, VideoGetLastFrame(m_destinationPress[row - 1]));
    if (m_destination != 0)
        Release(m_destinationPress[m_destination - 1]);
    m_destination = 0;
}

void w1_z04_n110::OnEnterClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    const uint32_t source = m_source;
    const uint32_t destination = m_destination;
    // Equal rows cover the case where neither is chosen, as both are then 0.
    if (m_isDay && source != destination) {
        const uint32_t sourceLevel = GetLevel(source);
        const uint32_t destinationLevel = GetLevel(destination);
        // A pour moves as much as fits. With row 1 at 9 pouring into an empty row 2, which holds
        // 7, the room is 7 and 7 is moved: row 1 keeps 2 and row 2 is full. What leaves one row
        // enters the other, so a pour never changes the total.
        const uint32_t room = Capacity(destination) - std::min(destinationLevel, Capacity(destination));
        const uint32_t moved = std::min(sourceLevel, room);
        if (moved != 0) {
            // Rows 3 and 4 are the blinking ones, and a blink may have just hidden their lights.
            // The timer is stopped and the lights are evaluated on the levels before the pour, so
            // both rows are properly lit when their videos start.
            if (source == 3 || source == 4 || destination == 3 || destination == 4) {
                m_successTimer.Stop();
                EvaluateLights();
            }
            WriteLevel(source, sourceLevel - moved);
            // The falling video counts levels down from the row's capacity.
            const uint32_t fallFrom = Capacity(source) - sourceLevel;
            PanelSetStateWithKeyFrame(m_rowPanels[source - 1], m_rowDown[source - 1], LevelFrame(fallFrom));
            VideoPlay(m_rowDown[source - 1], LevelFrame(fallFrom), LevelFrame(fallFrom + moved));

            PanelSetStateWithKeyFrame(m_rowPanels[destination - 1], m_rowUp[destination - 1],
                                      LevelFrame(destinationLevel));
            WriteLevel(destination, destinationLevel + moved);
            // Both levels are written by now, so the flags are saved from the final state even
            // though the videos have yet to play.
            EvaluateLights();
            VideoPlay(m_rowUp[destination - 1], LevelFrame(destinationLevel), LevelFrame(destinationLevel + moved));

            // An emptied source can give no more, so both choices are cleared and the destination
            // column goes down; the chosen destination is skipped as it is down already. If the
            // source keeps some power, it stays chosen, and only a destination that has been
            // filled is released.
            if (moved == sourceLevel) {
                Release(m_sourcePress[source - 1]);
                for (uint32_t row = 1; row <= kRows; ++row)
                    if (row != destination)
                        PressDown(m_destinationPress[row - 1]);
                EnableButtons(m_destinationButtons, false);
                m_source = 0;
                m_destination = 0;
            } else if (destinationLevel + moved >= Capacity(destination)) {
                Release(m_destinationPress[destination - 1]);
                m_destination = 0;
            }
        }
    }
    VideoPlay(m_enter_panel_state_action);
}

// Brings the panel back to its starting levels once the reset handle has been pulled to its end.
// The choices are cleared first, then rows 1 and 5 are brought to 9 and 6 and the other four are
// emptied; outside the day only the buttons and the handle move.
void w1_z04_n110::Reset()
{
    const uint32_t source = m_source;
    if (source != 0)
        Release(m_sourcePress[source - 1]);
    m_successTimer.Stop();
    if (m_isDay)
        EvaluateLights();
    // The destination buttons are up only while a source is chosen, so without one there is
    // nothing to press down. The chosen destination is skipped because it is down already.
    if (source != 0)
        for (uint32_t row = 1; row <= kRows; ++row)
            if (row != m_destination)
                PressDown(m_destinationPress[row - 1]);
    EnableButtons(m_destinationButtons, false);
    if (!m_waterWheelOn)
        EnableButtons(m_sourceButtons, false);
    m_source = 0;
    m_destination = 0;

    // Rows 1 and 5 may have to go either way. Row 5 at 2 rises from step 2 to step 6; row 1 at 10
    // falls from step 0, its full height, to step 1, which is level 9. A row already at its reset
    // level plays nothing.
    if (m_isDay) {
        for (const uint32_t row : {1u, 5u}) {
            const uint32_t level = m_levels[row - 1];
            const uint32_t resetLevel = kResetLevel[row - 1];
            if (level < resetLevel) {
                PanelSetState(m_rowPanels[row - 1], m_rowUp[row - 1]);
                VideoPlay(m_rowUp[row - 1], LevelFrame(level), LevelFrame(resetLevel));
                WriteLevel(row, resetLevel);
            } else if (level > resetLevel) {
                // Above its reset level the row falls to it.
                PanelSetState(m_rowPanels[row - 1], m_rowDown[row - 1]);
                VideoPlay(m_rowDown[row - 1], LevelFrame(Capacity(row) - level),
                          LevelFrame(Capacity(row) - resetLevel));
                WriteLevel(row, resetLevel);
            }
        }
        // These rows only ever fall, and empty ones are skipped. Row 3 at 4 of 6 plays the falling
        // video from step 2 to step 6, the bottom.
        for (const uint32_t row : {3u, 4u, 2u, 6u}) {
            const uint32_t level = m_levels[row - 1];
            if (level == 0)
                continue;
            PanelSetState(m_rowPanels[row - 1], m_rowDown[row - 1]);
            VideoPlay(m_rowDown[row - 1], LevelFrame(Capacity(row) - level), LevelFrame(Capacity(row)));
            WriteLevel(row, 0);
        }
        EvaluateLights();
    }
    CursorRailMoveTo(m_reset_rail, 0.0f, 2.0f);
}

void w1_z04_n110::OnResetHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::CursorState(6);
    CursorRailGrab(m_reset_rail, true);
}

// A handle let go before the middle slides back and nothing happens; from the middle on it slides
// to the end. The reset itself waits for OnResetMoveFinished.
void w1_z04_n110::OnResetReleased(tavik::Resource*, float position)
{
    CursorRailMoveTo(m_reset_rail, position < 0.5f ? 0.0f : 1.0f, 1.5f);
}

void w1_z04_n110::OnResetMoveFinished(tavik::Resource*)
{
    // Reset sends the handle back to 0, which finishes a second move and calls this again. The
    // position is then below 1, so the reset does not run in a circle.
    if (CursorRailGetControlPointPosition(m_reset_rail) < 1.0f)
        return;
    if (m_isDay)
        EvaluateLights();
    Reset();
}

// Grabs the opening rail. Right clicks are ignored from here, so the player cannot leave with the
// door half open; OnDoorMoveFinished or OnDoorVideoEnd listens to them again, depending on whether
// the door falls back or opens.
void w1_z04_n110::OnDoorOpenHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::CursorState(6);
    EnableConnection(VideoGetSignalFrameChange(m_door_open_video), this, &w1_z04_n110::OnDoorOpenFrame);
    CursorRailGrab(m_door_open_rail, true);
    m_doorClosed = false;
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z04_n110::OnMouse);
}

void w1_z04_n110::OnDoorCloseHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::CursorState(6);
    EnableConnection(VideoGetSignalFrameChange(m_door_close_video), this, &w1_z04_n110::OnDoorCloseFrame);
    CursorRailGrab(m_door_close_rail, true);
    m_doorClosed = false;
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z04_n110::OnMouse);
}

void w1_z04_n110::OnDoorOpenFrame(tavik::Resource*, uint32_t frame)
{
    if (frame < kDoorOpenReleaseFrame)
        return;
    CursorRailRelease(m_door_open_rail);
    DisableConnection(VideoGetSignalFrameChange(m_door_open_video), this, &w1_z04_n110::OnDoorOpenFrame);
}

void w1_z04_n110::OnDoorCloseFrame(tavik::Resource*, uint32_t frame)
{
    if (frame < kDoorCloseReleaseFrame)
        return;
    CursorRailRelease(m_door_close_rail);
    DisableConnection(VideoGetSignalFrameChange(m_door_close_video), this, &w1_z04_n110::OnDoorCloseFrame);
}

namespace {

// Plays a door video on from where the rail left it and stops a few frames before its last: with
// 60 frames and a tail of 3 it stops at 57. A video no longer than the tail plays to its end, as
// the unsigned subtraction would wrap.
void PlayToNearEnd(ResPtr& video, uint32_t tail)
{
    const uint32_t last = VideoGetLastFrame(video);
    VideoPlay(video, VideoGetCurrentFrame(video), last > tail ? last - tail : last);
}

} // namespace

// m_doorClosed decides what OnDoorVideoEnd does next. Let go before the middle, the door falls
// shut and the flag is set again; otherwise the flag stays false and the end of the video opens up
// the panel.
void w1_z04_n110::OnDoorOpenReleased(tavik::Resource*, float position)
{
    if (position < 0.5f) {
        m_doorClosed = true;
        CursorRailMoveTo(m_door_open_rail, 0.0f, 1.0f);
    } else {
        PlayToNearEnd(m_door_open_video, kDoorVideoTail);
    }
}

// The mirror of the opening: before the middle the door swings back open and the flag stays false;
// from the middle on the flag is set first, so the end of the closing video leaves the node.
void w1_z04_n110::OnDoorCloseReleased(tavik::Resource*, float position)
{
    if (position < 0.5f) {
        CursorRailMoveTo(m_door_close_rail, 0.0f, 1.0f);
    } else {
        m_doorClosed = true;
        PlayToNearEnd(m_door_close_video, kDoorVideoTail);
    }
}

void w1_z04_n110::OnDoorMoveFinished(tavik::Resource*)
{
    EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z04_n110::OnMouse);
}

void w1_z04_n110::ReturnToNode()
{
    ShowHand(true);
    ContextChange(m_goBackWorld, m_goBackZone, m_goBackNode);
}

// Serves both door videos, with m_doorClosed telling them apart. A closed door leads back to the
// other node, unless a flashback is running. An open one enables the controls behind it and puts
// the panel on the closing video, so the closing rail has something to move.
void w1_z04_n110::OnDoorVideoEnd(tavik::Resource*)
{
    if (m_doorClosed) {
        if (m_flashbackStarted)
            m_flashbackStarted = false;
        else
            ReturnToNode();
        return;
    }
    HotspotEnable(m_door_close_hotspot, true);
    HotspotEnable(m_reset_hotspot, true);
    HotspotEnable(m_door_open_hotspot, false);
    PanelSetState(m_door_panel, m_door_close_video);
    if (m_waterWheelOn && m_isDay)
        EnableButtons(m_sourceButtons, true);
    HotspotEnable(m_enter_panel, true);
    EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z04_n110::OnMouse);
}

// Closes the door without the player's hand, for a right click or after the puzzle is solved. The
// flag has to be set before the video ends, or OnDoorVideoEnd would take the door for open and
// enable the panel instead of leaving.
void w1_z04_n110::CloseDoor()
{
    HotspotEnable(m_door_open_hotspot, false);
    HotspotEnable(m_reset_hotspot, false);
    m_doorClosed = true;
    PanelSetState(m_door_panel, m_door_close_video);
    PlayToNearEnd(m_door_close_video, kDoorVideoTail);
}

void w1_z04_n110::OnMouse(const tavik::MouseEvent& event)
{
    // A static mode means a closing sequence already runs. The right click below sets that mode
    // itself, so a second one during the closing video does nothing.
    if (AiUserControls* const controls = w1::UserControls()) {
        const AiUserControls::GameMode mode = controls->GetMode();
        if (mode == AiUserControls::GAME_MODE_STATIC || mode == AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC)
            return;
    }
    if (event.m_Button != tavik::MouseEvent::BUTTON_RIGHT || event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    // With the door still shut there is no video to wait for, so the node is left at once.
    if (m_doorClosed) {
        ContextChange(m_goBackWorld, m_goBackZone, m_goBackNode);
        return;
    }
    ShowHand(false);
    SetGameMode(AiUserControls::GAME_MODE_STATIC);
    CloseDoor();
}

// The panel is left only through its door: the request is refused.
void w1_z04_n110::OnExitSubnode(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; }

// Plays the tones and changes the light as a row fills. Tone i sounds when the frame passes 5 * i
// + 1, that is 6, 11, 16 and so on. Comparing with the previous frame catches thresholds that fell
// between two calls: going from 5 to 12 plays tones 1 and 2, and standing still plays none.
void w1_z04_n110::OnRowUpFrame(tavik::Resource* video, uint32_t frame, uint32_t row)
{
    uint32_t& previous = m_previousFrame[row][0];
    if (!m_activating)
        for (uint32_t i = 1; i <= 10; ++i) {
            const uint32_t threshold = 5 * i + 1;
            if (frame >= threshold && previous < threshold && m_tone_up_sound[i - 1].Exist())
                SoundPlay(m_tone_up_sound[i - 1]);
        }
    previous = frame;

    // While the video runs, the light follows the frame, not the level, which already holds the
    // final value. With a last frame of 51, frames 47 and up show keyframe 1, frames 42 to 46
    // keyframe 2 and earlier ones keyframe 0. The signed type lets last - 9 go below zero for a
    // short video.
    const int64_t last = VideoGetLastFrame(ResPtr(video));
    const int64_t f = frame;
    ResPtr(&keyframes)[3] = m_lights_panel_state_kf[row];
    if (f >= last - 4)
        ShowLight(row + 1, keyframes[1]);
    else if (f >= last - 9)
        ShowLight(row + 1, keyframes[2]);
    else
        ShowLight(row + 1, keyframes[0]);
}

// The counterpart for a falling row, with its own previous frame in column 1. The tones run
// backwards from the top: in a row that holds 7, the first threshold plays entry 6 of the array
// and the seventh plays entry 0.
void w1_z04_n110::OnRowDownFrame(tavik::Resource* video, uint32_t frame, uint32_t row)
{
    uint32_t& previous = m_previousFrame[row][1];
    const uint32_t capacity = kCapacity[row];
    if (!m_activating)
        for (uint32_t j = 1; j <= capacity; ++j) {
            const uint32_t threshold = 5 * j + 1;
            ResPtr& tone = m_tone_down_sound[capacity - j];
            if (frame >= threshold && previous < threshold && tone.Exist())
                SoundPlay(tone);
        }
    previous = frame;

    // The bands of the rising video in reverse, as this one starts full: frames up to 4 show
    // keyframe 1, frames 5 to 9 keyframe 2, and the last two frames hide the light because the row
    // is empty.
    const int64_t last = VideoGetLastFrame(ResPtr(video));
    const int64_t f = frame;
    ResPtr(&keyframes)[3] = m_lights_panel_state_kf[row];
    if (f <= 4)
        ShowLight(row + 1, keyframes[1]);
    else if (f <= 9)
        ShowLight(row + 1, keyframes[2]);
    else if (f >= last - 1)
        GeometrySetVisibility(m_lights_panel[row], false);
    else
        ShowLight(row + 1, keyframes[0]);
}

// Scores a row once its video has come to rest; the row is counted from 1. When rows 3 and 4 are
// both on target, the lights start blinking, the hand and the right click are taken away, and the
// door timer closes the panel after a pause, which ends in leaving the node.
void w1_z04_n110::OnRowVideoEnd(tavik::Resource*, uint32_t row)
{
    if ((row == 3 || row == 4) && RowsThreeAndFourSolved()) {
        m_successTimer.SetTick(kBlinkTick);
        m_successTimer.Reset();
        m_successTimer.Start();
        ShowHand(false);
        SetGameMode(AiUserControls::GAME_MODE_STATIC);
        m_doorTimer.SetTick(kDoorTick);
        m_doorTimer.Reset();
        m_doorTimer.Start();
        DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w1_z04_n110::OnMouse);
    }
    const bool on = GetLevel(row) == Target(row);
    WriteRowFlag(row, on);
    if (row == 5 && m_isDay)
        ZipEnableNode(5, 1, 20, on);
}

// One full blink takes two calls: one hides the lights of rows 3 and 4, the next shows them at the
// given frame. Setting the state is what makes a hidden light visible again.
void w1_z04_n110::Blink(uint32_t frame)
{
    m_blinkPhase = !m_blinkPhase;
    for (const uint32_t row : {3u, 4u}) {
        if (m_blinkPhase) {
            GeometrySetVisibility(m_lights_panel[row - 1], false);
        } else {
            PanelSetStateWithKeyFrame(m_lights_panel[row - 1], m_lights_panel_state[row - 1], frame);
        }
    }
}

void w1_z04_n110::OnWarningBlink(Timer&) { Blink(kBlinkWarningFrame); }

void w1_z04_n110::OnSuccessBlink(Timer&) { Blink(kBlinkSuccessFrame); }

void w1_z04_n110::OnDoorTimer(Timer& timer)
{
    // Stopped first so that the door is closed once and not again at each tick.
    timer.Stop();
    CloseDoor();
}

// The flag makes leaving wait for both the closing door and the flashback. Whichever ends first,
// OnDoorVideoEnd or OnFlashbackEnded, finds it set, clears it and stays; the second finds it clear
// and returns to the node.
void w1_z04_n110::OnFlashbackExecuted() { m_flashbackStarted = true; }

void w1_z04_n110::OnFlashbackEnded()
{
    if (m_flashbackStarted)
        m_flashbackStarted = false;
    else
        ReturnToNode();
}

// --- The microscope.

namespace {

// The lens state as saved: a byte, of which only 0 to 2 name a lens.
uint8_t ReadLensState(ResPtr& variable)
{
    uint8_t lens = 0;
    ReadSavedValue(variable, lens, 0, w1_z04_n110a::kLenses - 1, 0);
    return lens;
}

} // namespace

Ai* w1_z04_n110a::Create() { return CreateLogic<w1_z04_n110a>(); }

void w1_z04_n110a::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_microscope_panel", m_microscope_panel, ResPtr("w1_z04_n110.p_microscope"));
    init.ReadMember("m_microscope_panel_state", m_microscope_panel_state,
                    ResPtr("w1_z04_n110.p_microscope.states.p_microscope_tourne1_t"));
    InitReadArray(init, "m_microscope_panel_state_kf", m_microscope_panel_state_kf,
                  "w1_z04_n110.p_microscope.states.p_microscope_tourne1_t.keyframe.frame0");
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr("w1_z04_n110.p_manette"));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr("w1_z04_n110.p_manette.states.p_manette_pivote_c"));
    init.ReadMember("m_lever_panel_state_kf", m_lever_panel_state_kf,
                    ResPtr("w1_z04_n110.p_manette.states.p_manette_pivote_c.keyframe.frame34"));
    init.ReadMember("m_microscopeRail", m_microscopeRail, ResPtr("w1_z04_n110.r_micros"));
    init.ReadMember("m_microscopeHotspot", m_microscopeHotspot, ResPtr("w1_z04_n110.h_micros"));
    init.ReadMember("m_lensState_variable", m_lensState_variable,
                    ResPtr("global.state.welkmoor_general.microscope_lens_state"));
    init.ReadMember("m_microscopeSubnode", m_microscopeSubnode, oxa::BasicString("w1_z04_n112"));
    InitReadArray(init, "m_vertexForLensState", m_vertexForLensState, uint8_t(1));
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    init.ReadMember("m_hotspotTo112", m_hotspotTo112, ResPtr("w1_z04_n110.h_to_w1_z04_n112"));
    init.ReadMember("m_hotspotTo113", m_hotspotTo113, ResPtr("w1_z04_n110.h_to_w1_z04_n113"));
    init.ReadMember("m_hotspotTo114", m_hotspotTo114, ResPtr("w1_z04_n110.h_to_w1_z04_n114"));
}

void w1_z04_n110a::OnActivate()
{
    w1::ConnectHotspot(*this, m_microscopeHotspot, &w1_z04_n110a::OnClick, m_railContextualState);
    Connect(CursorGetSignalGrabRail(), this, &w1_z04_n110a::OnAnyRailGrab);
    Connect(CursorGetSignalRailControlPointChanged(m_microscopeRail), this, &w1_z04_n110a::OnDrag);
    Connect(CursorGetSignalRailReleased(m_microscopeRail), this, &w1_z04_n110a::OnRelease);
    Connect(CursorGetSignalRailControlPointAtVertex(m_microscopeRail), this, &w1_z04_n110a::OnVertex);
    // The end handlers of turret and lever are connected but switched off, so they answer only to
    // a movement started by OnVertex or OnRelease.
    Connect(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w1_z04_n110a::OnTurretEnd);
    DisableConnection(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w1_z04_n110a::OnTurretEnd);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z04_n110a::OnLeverEnd);
    DisableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z04_n110a::OnLeverEnd);

    m_grabbing = false;
    m_leverReturn = false;
    HotspotEnable(m_hotspotTo112, true);

    // The frames are needed as numbers because OnRelease compares them with the turret's current
    // frame. The lens read below is used as an index into the keyframes, which is why it has to
    // lie between 0 and 2.
    for (uint32_t lens = 0; lens < kLenses; ++lens)
        VariableGetValue(m_microscope_panel_state_kf[lens], m_lensFrame[lens]);
    VariableGetValue(m_lever_panel_state_kf, m_leverEndFrame);
    m_lensState = ReadLensState(m_lensState_variable);

    PanelSetStateWithKeyFrame(m_microscope_panel, m_microscope_panel_state, m_microscope_panel_state_kf[m_lensState]);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    UpdateNodeHotspots();
}

// The lens is saved on leaving because w1_z04_n112 reads this variable when it is entered, to show
// what lies under the chosen lens.
void w1_z04_n110a::OnDesactivate() { VariableSetValue(m_lensState_variable, m_lensState); }

void w1_z04_n110a::ResPause()
{
    Ai::ResPause();
    VariableSetValue(m_lensState_variable, m_lensState);
    AiSaveGame::GetInstance().UpdateSavePoint();
}

void w1_z04_n110a::UpdateNodeHotspots()
{
    // Lens 0 shows node 113, lens 1 node 112, lens 2 node 114.
    HotspotEnable(m_hotspotTo113, !m_grabbing && m_lensState == 0);
    HotspotEnable(m_hotspotTo112, !m_grabbing && m_lensState == 1);
    HotspotEnable(m_hotspotTo114, !m_grabbing && m_lensState == 2);
}

void w1_z04_n110a::OnClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::CursorState(6);
    w1::TakeClick(handled, stop);
    CursorRailGrab(m_microscopeRail, true);
}

// Answers to a grab of any rail, with no check of which one. All three node hotspots go off while
// something is held, so letting go over one of them does not lead into a close-up.
void w1_z04_n110a::OnAnyRailGrab(tavik::Resource*)
{
    m_grabbing = true;
    UpdateNodeHotspots();
    w1::CursorState(m_railGrabState);
}

// Pulling the lever turns the turret along with it, across the span that belongs to the current
// lens.
void w1_z04_n110a::OnDrag(tavik::Resource*, float position)
{
    // Putting the control point back at the start in OnLeverEnd also counts as a change of
    // position. This one call may move the lever only; otherwise it would throw the turret, which
    // may still be turning, back to the start of the span.
    if (m_leverReturn) {
        m_leverReturn = false;
        VideoGoto(m_lever_panel_state, RailPositionToFrame(1, m_leverEndFrame, position));
        return;
    }
    VideoGoto(m_microscope_panel_state,
              RailPositionToKeyFrameSpan(m_microscope_panel_state, m_lensFrame, m_lensState, position));
    VideoGoto(m_lever_panel_state, RailPositionToFrame(1, m_leverEndFrame, position));
}

void w1_z04_n110a::OnVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Only the last vertex of the rail, a full pull, moves on to the next lens. On the third lens
    // the count briefly becomes 3, which is no valid index; OnRelease, run by the
    // CursorRailRelease below, turns it into 0.
    if (vertex + 1 != CursorRailGetNumberOfVertices(m_microscopeRail))
        return;
    ++m_lensState;
    EnableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z04_n110a::OnLeverEnd);
    DisableConnection(GeometryGetSignalCursorClick(m_microscopeHotspot), this, &w1_z04_n110a::OnClick);
    // The release handler runs at once and, but for the turn past the third
    // lens, plays the lever back down to its rest: that is its spring-back.
    // A second play forward from the end of the pull in the same frame
    // would leave the lever video with one play's direction and the other's
    // stop frame, never ending; so the forward spring-back plays only when
    // the release plays none.
    const bool wraps = m_lensState == kLenses;
    CursorRailRelease(m_microscopeRail);
    if (wraps)
        VideoPlay(m_lever_panel_state, m_lever_panel_state_kf, VideoGetLastFrame(m_lever_panel_state));
}

// Settles lever and turret after the hand lets go. After half a pull the lens is unchanged, the
// turret stands beyond its frame and turns back. After a full pull OnVertex has already moved the
// lens on, so the turret plays forward to the new frame if it has not reached it.
void w1_z04_n110a::OnRelease(tavik::Resource*, float)
{
    m_grabbing = false;
    HotspotEnable(m_hotspotTo112, true);
    const uint32_t turret = VideoGetCurrentFrame(m_microscope_panel_state);
    const uint32_t lever = VideoGetCurrentFrame(m_lever_panel_state);
    // Clicks on the microscope are ignored from here. They come back in OnLeverEnd, not in
    // OnTurretEnd, so the lever has to finish its own video before the next pull.
    const auto turnTurret = [this] {
        EnableConnection(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w1_z04_n110a::OnTurretEnd);
        DisableConnection(GeometryGetSignalCursorClick(m_microscopeHotspot), this, &w1_z04_n110a::OnClick);
    };
    if (m_lensState < kLenses) {
        EnableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z04_n110a::OnLeverEnd);
        VideoPlayReverse(m_lever_panel_state, lever, 1);
        const uint32_t lensFrame = m_lensFrame[m_lensState];
        if (turret < lensFrame) {
            VideoPlay(m_microscope_panel_state, turret, lensFrame);
            turnTurret();
        } else if (turret > lensFrame) {
            turnTurret();
            VideoPlayReverse(m_microscope_panel_state, turret, lensFrame);
        }
        return;
    }
    // Past the third lens the turret comes round to the first.
    m_lensState = 0;
    VideoPlay(m_microscope_panel_state, turret, VideoGetLastFrame(m_microscope_panel_state));
    turnTurret();
}

void w1_z04_n110a::OnTurretEnd(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w1_z04_n110a::OnTurretEnd);
}

// The lever is at rest: the rail goes back to its first vertex and the microscope can be clicked
// again. m_leverReturn must be set before the control point is moved, as OnDrag checks it when
// that move is reported.
void w1_z04_n110a::OnLeverEnd(tavik::Resource*)
{
    m_leverReturn = true;
    CursorRailSetControlPointPositionOnVertex(m_microscopeRail, 0);
    HotspotEnable(m_hotspotTo112, true);
    DisableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z04_n110a::OnLeverEnd);
    EnableConnection(GeometryGetSignalCursorClick(m_microscopeHotspot), this, &w1_z04_n110a::OnClick);
    UpdateNodeHotspots();
}

Ai* w1_z04_n112::Create() { return CreateLogic<w1_z04_n112>(); }

void w1_z04_n112::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_layer", m_layer, ResPtr("w1_z04_n112.layer_default"));
    init.ReadMember("m_lensState_variable", m_lensState_variable,
                    ResPtr("global.state.welkmoor_general.microscope_lens_state"));
    InitReadArray(init, "m_lensLayer", m_lensLayer, oxa::BasicString("state_w5_z04_zoom1"));
}

void w1_z04_n112::OnActivate()
{
    m_lensState = ReadLensState(m_lensState_variable);
    LayerSetState(m_layer, m_lensLayer[m_lensState]);
}

// --- The barred door.

namespace {

const ResPtr& CanTransit()
{
    // Created on the first call and kept, so the resource is not looked up while static objects
    // are still being constructed.
    static const ResPtr variable("global.state.game.can_transit");
    return variable;
}

} // namespace

Ai* w1_z04_n120::Create() { return CreateLogic<w1_z04_n120>(); }

void w1_z04_n120::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_hotspotTo130", m_hotspotTo130, ResPtr("w1_z04_n120.h_to_w1_z04_n130"));
    init.ReadMember("m_doorOpen_variable", m_doorOpen_variable,
                    ResPtr("global.state.welkmoor_general.z04_n120_door_open"));
    init.ReadMember("m_doorHotspot", m_doorHotspot, ResPtr("w1_z04_n120.h_porte"));
    InitReadArray(init, "m_door_panel", m_door_panel, "w1_z04_n120.p_porte");
    InitReadArray(init, "m_door_panel_state", m_door_panel_state, "w5_z04_n120.p_porte.states.p_porte_barre_c");
}

void w1_z04_n120::OnActivate()
{
    VariableGetValue(m_doorOpen_variable, m_doorOpen);
    // Only a barred door blocks transitions and answers to a click. OnDesactivate lifts the block
    // again, which is why it may be set here without remembering the earlier value.
    if (!m_doorOpen) {
        VariableSetValue(CanTransit(), false);
        w1::ConnectHotspot(*this, m_doorHotspot, &w1_z04_n120::OnDoorClick, AiUserControls::CURSOR_STATE_BUTTON);
    }
    PanelSetState(m_door_panel[0], m_door_panel_state[0]);
    PanelSetState(m_door_panel[1], m_door_panel_state[1]);
    HotspotEnable(m_hotspotTo130, m_doorOpen);
}

// Whatever the door, leaving lets transitions run again.
void w1_z04_n120::OnDesactivate() { VariableSetValue(CanTransit(), true); }

// The click only rattles the two door panels. m_doorOpen is not touched here, so the way to the
// next node stays shut.
void w1_z04_n120::OnDoorClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    VideoPlay(m_door_panel_state[0]);
    VideoPlay(m_door_panel_state[1]);
}

// --- The projector lamp.

namespace {

bool Finite(const oxa::Matrix44& matrix)
{
    for (const float element : matrix.m)
        if (!std::isfinite(element))
            return false;
    return true;
}

void LightProjector(bool on)
{
    const float intensity = on ? 1.0f : 0.0f;
    AfxProjectorSetIntensityOn(intensity, intensity, intensity);
}

} // namespace

// Builds the texture matrices that lay two drifting patterns over the beam in screen space. The
// function returns false when a result is not finite; the outputs may then be half written and
// must not be used.
bool BeamStages::Matrices(const oxa::Matrix44& userToEngine, const oxa::Matrix44& camera,
                          const oxa::Matrix44& projection, oxa::Matrix44& stage0, oxa::Matrix44& stage1) const
{
    oxa::Matrix44 engineToUser;
    engineToUser.Inverse(userToEngine);
    if (!Finite(engineToUser))
        return false;
    oxa::Matrix44 pitch, yaw;
    pitch.SetRotationX(-projectionPitch * oxa::MATH_DEGREES_TO_RADIANS);
    yaw.SetRotationZ(-projectionYaw * oxa::MATH_DEGREES_TO_RADIANS);
    // Turns projected coordinates into texture coordinates: x from -1 to 1 becomes 0 to 1, and y
    // is flipped, so the top edge at 1 becomes 0. The product after it applies from right to left,
    // starting with engineToUser and ending with this matrix.
    const oxa::Matrix44 bias(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
    const oxa::Matrix44 toScreen = bias * projection * userToEngine * (pitch * yaw) * camera * engineToUser;

    oxa::Matrix44 move, size, turn;
    move.SetTranslation(oxa::Vector3(offset[0].x, offset[0].y, 0.0f));
    size.SetScale(oxa::Vector3(scale, scale, 1.0f));
    turn.SetRotationZ(stage0Rotation * oxa::MATH_DEGREES_TO_RADIANS);
    stage0 = move * size * turn * toScreen;
    // The second pattern is scaled by the ratio of the two values and is not turned: with the
    // defaults 0.6 and 3 it gets 0.2. A stage0Scale of 0 makes the ratio infinite, which the final
    // check turns into false.
    const float second = scale / stage0Scale;
    move.SetTranslation(oxa::Vector3(offset[1].x, offset[1].y, 0.0f));
    size.SetScale(oxa::Vector3(second, second, 1.0f));
    stage1 = move * size * toScreen;
    return Finite(stage0) && Finite(stage1);
}

// Builds the frame in which the visible beam is drawn: its third axis runs along the light, and it
// is rolled about that axis to turn its second axis toward the node's origin. Both angles are in
// radians, unlike the degrees kept in BeamStages.
bool BeamMatrix(const oxa::Vector3& position, float pitch, float yaw, oxa::Matrix44& matrix)
{
    oxa::Matrix44 turnX, turnZ;
    turnX.SetRotationX(pitch);
    turnZ.SetRotationZ(yaw);
    oxa::Vector3 direction;
    (turnZ * turnX).TransformVector(direction, oxa::Vector3(0.0f, 1.0f, 0.0f));
    const oxa::Vector3 toOrigin(-position.x, -position.y, -position.z);
    const oxa::Vector3 side = oxa::CrossProduct(toOrigin, direction);
    // At the node's origin, or with the origin on the beam's axis, the
    // frame has no side: the beam keeps its previous matrix.
    constexpr float kTiny = 1e-12f;
    // The side is compared with the squared distance, so the test measures the angle to the axis
    // and not how far away the lamp is. Each test is written as not greater, so that a value that
    // is not a number is refused too.
    if (!(toOrigin.GetSquareLength() > kTiny) || !(side.GetSquareLength() > kTiny * toOrigin.GetSquareLength()) ||
        !(direction.GetSquareLength() > kTiny))
        return false;
    oxa::Vector3 d = direction;
    d.Normalize();
    // For a beam at (-1, 0, 0) pointing along y, toOrigin is (1, 0, 0), r becomes (0, 0, 1) and u
    // becomes (1, 0, 0), which points back at the origin.
    oxa::Vector3 r = oxa::CrossProduct(oxa::Vector3(toOrigin).Normalize(), d);
    if (!(r.GetSquareLength() > kTiny))
        return false;
    r.Normalize();
    oxa::Vector3 u = oxa::CrossProduct(d, r);
    u.Normalize();
    matrix = oxa::Matrix44(r.x, u.x, d.x, position.x, r.y, u.y, d.y, position.y, r.z, u.z, d.z, position.z, 0, 0, 0,
                           1);
    return Finite(matrix);
}

Ai* w1_z04_n130::Create() { return CreateLogic<w1_z04_n130>(); }

void w1_z04_n130::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_projector", m_projector, ResPtr("global.ls_w1_z04_projectorlightset"));
    init.ReadMember("m_zbox", m_zbox, ResPtr("w1_z04_n130.zboxdummy"));
    init.ReadMember("m_lamp_panel", m_lamp_panel, ResPtr("w1_z04_n130.p_lanterne"));
    init.ReadMember("m_lamp_panel_state", m_lamp_panel_state, ResPtr("w1_z04_n130.p_lanterne.states.p_lanterne_pivote_r"));
    init.ReadMember("m_button_panel", m_button_panel, ResPtr("w1_z04_n130.p_bouton"));
    init.ReadMember("m_button_panel_state", m_button_panel_state, ResPtr("w1_z04_n130.p_bouton.states.p_bouton_press_f"));
    init.ReadMember("m_lampRail", m_lampRail, ResPtr("w1_z04_n130.r_poignee1"));
    init.ReadMember("m_lampHotspot", m_lampHotspot, ResPtr("w1_z04_n130.h_poignee1"));
    init.ReadMember("m_lampRail2", m_lampRail2, ResPtr("w1_z04_n130.r_poignee2"));
    init.ReadMember("m_lampHotspot2", m_lampHotspot2, ResPtr("w1_z04_n130.h_poignee2"));
    init.ReadMember("m_lampPosition_variable", m_lampPosition_variable, ResPtr("global.state.family_tree.lamp_position"));
    init.ReadMember("m_lampIsOn_variable", m_lampIsOn_variable, ResPtr("global.state.family_tree.lamp_is_on"));
    init.ReadMember("m_lampPitch_variable", m_lampPitch_variable, ResPtr("global.state.family_tree.lamp_pitch"));
    init.ReadMember("m_lampYaw_variable", m_lampYaw_variable, ResPtr("global.state.family_tree.lamp_yaw"));
    init.ReadMember("m_soundLight", m_soundLight, ResPtr("shared.sound.SFX_WK_GL_Light_Electric_Hum_LP"));
    // The lamp's angles in degrees at both ends and in the middle of its swing. The middle has two
    // yaws because pitch 90 lies between two sides: 130 belongs with the 126.4 of the lower end,
    // 340 with the 312.4 of the upper end.
    init.ReadMember("m_YAW_AT_1", m_YAW_AT_1, 312.4f);
    init.ReadMember("m_PITCH_AT_1", m_PITCH_AT_1, -9.0f);
    init.ReadMember("m_YAW_AT_050_from_1", m_YAW_AT_050_from_1, 340.0f);
    init.ReadMember("m_YAW_AT_050_from_0", m_YAW_AT_050_from_0, 130.0f);
    init.ReadMember("m_PITCH_AT_050", m_PITCH_AT_050, 90.0f);
    init.ReadMember("m_YAW_AT_0", m_YAW_AT_0, 126.4f);
    init.ReadMember("m_PITCH_AT_0", m_PITCH_AT_0, -9.0f);
    init.ReadMember("m_volumetricLight", m_volumetricLight, ResPtr("w1_z04_n130.volumetriclight"));
    init.ReadMember("m_volumetricLightEffect", m_volumetricLightEffect,
                    ResPtr("w1_z04_n130.volumetriclight.volumetriclight"));
    // These go straight into m_stages. The two projection angles and the rotation are in degrees,
    // and stage0Scale is used as a divisor, so it must not be 0.
    init.ReadMember("m_stage0Scale", m_stages.stage0Scale, 3.0f);
    init.ReadMember("m_stage0Rotation", m_stages.stage0Rotation, 0.65f);
    init.ReadMember("m_stage0Speed", m_stage0Speed, oxa::Vector2(0.005f, -0.01f));
    init.ReadMember("m_stage1Speed", m_stage1Speed, oxa::Vector2(-0.012f, 0.02f));
    init.ReadMember("m_projectionPitch", m_stages.projectionPitch, 13.0f);
    init.ReadMember("m_projectionYaw", m_stages.projectionYaw, 36.0f);
    init.ReadMember("m_scale", m_stages.scale, 0.6f);
}

// Turns a frame of the lamp video into a position from 0 to 1, measured against the last frame but
// one: with a last frame of 101, frame 50 gives 0.5 and frame 101 is held at 1. A video of one
// frame or none gives 0, which avoids dividing by zero.
float w1_z04_n130::SwingPosition(uint32_t frame) const
{
    const uint32_t last = VideoGetLastFrame(m_lamp_panel_state);
    if (last <= 1)
        return 0.0f;
    return std::fmin(static_cast<float>(frame) / static_cast<float>(last - 1), 1.0f);
}

void w1_z04_n130::OnActivate()
{
    VariableGetValue(m_lampIsOn_variable, m_lightOn);
    m_position = ReadHeldPosition(m_lampPosition_variable, "w1_z04_n130");
    VariableGetValue(m_lampPitch_variable, m_pitch);
    VariableGetValue(m_lampYaw_variable, m_yaw);

    w1::ConnectHotspot(*this, m_button_panel, &w1_z04_n130::OnButtonClick, AiUserControls::CURSOR_STATE_BUTTON);
    w1::ConnectHotspot(*this, m_lampHotspot, &w1_z04_n130::OnHandleClick, 4);
    w1::ConnectHotspot(*this, m_lampHotspot2, &w1_z04_n130::OnHandleClick, 4);
    Connect(CursorGetSignalGrabRail(), this, &w1_z04_n130::OnAnyRailGrab);
    Connect(CursorGetSignalRailControlPointChanged(m_lampRail), this, &w1_z04_n130::OnDrag1);
    Connect(CursorGetSignalRailControlPointChanged(m_lampRail2), this, &w1_z04_n130::OnDrag2);
    Connect(CursorGetSignalRailReleased(m_lampRail), this, &w1_z04_n130::OnRelease);
    Connect(CursorGetSignalRailReleased(m_lampRail2), this, &w1_z04_n130::OnRelease);

    // An activation that still holds a marker takes it off its video first.
    m_markers.Clear();
    m_markers.Add(m_button_panel_state, kMarkerFrame, "button_marker", true);
    Connect(VideoGetSignalLastFrame(m_button_panel_state), this, &w1_z04_n130::OnButtonEnd);
    Connect(VideoGetSignalMarker(m_button_panel_state), this, &w1_z04_n130::OnMarker);

    PanelSetState(m_button_panel, m_button_panel_state);
    PanelSetState(m_lamp_panel, m_lamp_panel_state);

    m_mapping.Compute(m_YAW_AT_0, m_PITCH_AT_0, m_YAW_AT_050_from_0, m_YAW_AT_050_from_1, m_PITCH_AT_050, m_YAW_AT_1,
                      m_PITCH_AT_1);
    // Pitch and yaw are worked out again from the position, so the values read above are replaced
    // and the three always agree. Compute has to come first, as it sets up the mapping.
    m_mapping.At(m_position, m_pitch, m_yaw);

    const uint32_t last = VideoGetLastFrame(m_lamp_panel_state);
    const uint32_t frame = RailPositionToFrame(1, last > 0 ? last - 1 : 0, m_position);
    // The second handle can be reached only in the first part of the swing, up to
    // kHandle2LastFrame. Within it, its rail is set to the matching share of that part; beyond it,
    // the hotspot is switched off.
    if (frame <= kHandle2LastFrame)
        CursorRailSetControlPointPosition(m_lampRail2, static_cast<float>(frame) / kHandle2LastFrame);
    else
        HotspotEnable(m_lampHotspot2, false);
    CursorRailSetControlPointPosition(m_lampRail, m_position);

    if (m_lightOn)
        SoundPlay(m_soundLight);
    LightProjector(m_lightOn);
    GeometrySetVisibility(m_volumetricLight, m_lightOn);

    // Without support for per-pixel projection OnFrame is never connected, so the beam is shown
    // but its patterns do not drift.
    if (IsPerPixelProjectionSupported()) {
        PfxSetTexCoordMode(m_volumetricLightEffect, 0, 1);
        PfxSetTexCoordMode(m_volumetricLightEffect, 1, 1);
        Connect(EngineGetSignalDoFrame(), this, &w1_z04_n130::OnFrame, 9);
    }
}

// The angles are saved next to the position they come from because w1_z04_n131 has no mapping and
// reads them directly.
void w1_z04_n130::WriteState()
{
    VariableSetValue(m_lampIsOn_variable, m_lightOn);
    VariableSetValue(m_lampPosition_variable, m_position);
    VariableSetValue(m_lampPitch_variable, m_pitch);
    VariableSetValue(m_lampYaw_variable, m_yaw);
}

void w1_z04_n130::OnDesactivate()
{
    // Taken off the button video before it is freed.
    m_markers.Clear();
    WriteState();
}

void w1_z04_n130::ResPause()
{
    Ai::ResPause();
    WriteState();
    AiSaveGame::GetInstance().UpdateSavePoint();
}

void w1_z04_n130::OnHandleClick(tavik::Resource* clicked, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    if (m_lampHotspot == clicked)
        CursorRailGrab(m_lampRail, true);
    else if (m_lampHotspot2 == clicked)
        CursorRailGrab(m_lampRail2, true);
}

void w1_z04_n130::OnAnyRailGrab(tavik::Resource*) { w1::CursorState(6); }

// Makes the projector and the visible beam follow the lamp. OrientBeam reads the orientation back
// from the projector, so it has to come after AfxProjectorSetOrientation.
void w1_z04_n130::Swing(float position)
{
    m_mapping.At(position, m_pitch, m_yaw);
    m_position = position;
    AfxProjectorSetOrientation(m_pitch, m_yaw);
    OrientBeam();
}

void w1_z04_n130::OnDrag1(tavik::Resource*, float position)
{
    const uint32_t last = VideoGetLastFrame(m_lamp_panel_state);
    VideoGoto(m_lamp_panel_state, RailPositionToFrame(1, last > 0 ? last - 1 : 0, position));
    Swing(std::fmin(std::fmax(position, 0.0f), 1.0f));
}

// This rail covers only the first part of the swing, so its position is turned into a frame first
// and then into a position over the whole swing. Passing it on directly would turn the light much
// further than the lamp.
void w1_z04_n130::OnDrag2(tavik::Resource*, float position)
{
    const uint32_t frame = RailPositionToFrame(1, kHandle2LastFrame, position);
    VideoGoto(m_lamp_panel_state, frame);
    Swing(SwingPosition(frame));
}

// Keeps the two handles in step, whichever was used. After the first rail, the second is moved to
// the same frame and enabled, or disabled if the lamp has swung past its reach; after the second,
// the first takes over the position over the whole swing.
void w1_z04_n130::OnRelease(tavik::Resource* rail, float position)
{
    if (m_lampRail == rail) {
        if (VideoGetCurrentFrame(m_lamp_panel_state) < kHandle2LastFrame) {
            HotspotEnable(m_lampHotspot2, true);
            const uint32_t last = VideoGetLastFrame(m_lamp_panel_state);
            const uint32_t frame = RailPositionToFrame(1, last > 0 ? last - 1 : 0, position);
            CursorRailSetControlPointPosition(m_lampRail2, static_cast<float>(frame) / kHandle2LastFrame);
        } else {
            HotspotEnable(m_lampHotspot2, false);
        }
        return;
    }
    m_position = SwingPosition(RailPositionToFrame(1, kHandle2LastFrame, position));
    CursorRailSetControlPointPosition(m_lampRail, m_position);
}

// The press only starts the video; the light changes in OnMarker when the video reaches the
// marker. The button is disabled until OnButtonEnd, so one press switches the light once.
void w1_z04_n130::OnButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    VideoPlay(m_button_panel_state);
    HotspotEnable(m_button_panel, false);
}

void w1_z04_n130::OnButtonEnd(tavik::Resource*) { HotspotEnable(m_button_panel, true); }

void w1_z04_n130::OnMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    // Only the marker added in OnActivate counts. The null check keeps an empty Get(0) from
    // matching a null marker.
    if (marker == nullptr || marker != m_markers.Get(0))
        return;
    if (m_lightOn) {
        LightProjector(false);
        SoundStop(m_soundLight);
        m_lightOn = false;
    } else {
        AfxProjectorSetOrientation(m_pitch, m_yaw);
        LightProjector(true);
        SoundPlay(m_soundLight);
        m_lightOn = true;
        OrientBeam();
    }
    GeometrySetVisibility(m_volumetricLight, m_lightOn);
}

void w1_z04_n130::OrientBeam()
{
    oxa::Vector3 position, orientation;
    AfxProjectorGetProjectorPosition(position);
    AfxProjectorGetProjectorOrientation(orientation);
    oxa::Vector3 local;
    // The projector works in world coordinates, while the beam is placed inside the node, so the
    // position is converted first. If BeamMatrix finds no usable frame, the beam keeps the matrix
    // it had.
    NevraNodeWorldToNodeMatrix().TransformPoint(local, position);
    oxa::Matrix44 matrix;
    if (BeamMatrix(local, orientation.x, orientation.y, matrix))
        NevraNodeSetLocalMatrix(m_volumetricLight, matrix);
}

void w1_z04_n130::OnFrame(uint32_t step, uint32_t)
{
    if (!m_lightOn)
        return;
    // The step is in milliseconds and the speeds are per second: a step of 20 moves the first
    // pattern by 0.005 * 0.02 = 0.0001 in x. The offsets stand still while the light is off and go
    // on from there later.
    const float seconds = static_cast<float>(step) * 0.001f;
    m_stages.offset[0].x += m_stage0Speed.x * seconds;
    m_stages.offset[0].y += m_stage0Speed.y * seconds;
    m_stages.offset[1].x += m_stage1Speed.x * seconds;
    m_stages.offset[1].y += m_stage1Speed.y * seconds;
    oxa::Matrix44 stage0, stage1;
    // A camera without an inverse keeps the previous matrices.
    if (!m_stages.Matrices(CameraGetUserToOrvo(), CameraGetTransformationMatrix(), CameraGetProjectionMatrix(), stage0,
                           stage1))
        return;
    PfxSetTexCoordMatrix(m_volumetricLightEffect, 0, stage0);
    PfxSetTexCoordMatrix(m_volumetricLightEffect, 1, stage1);
}

Ai* w1_z04_n131::Create() { return CreateLogic<w1_z04_n131>(); }

void w1_z04_n131::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_projector", m_projector, ResPtr("global.ls_w1_z04_projectorlightset"));
    init.ReadMember("m_zbox", m_zbox, ResPtr("w1_z04_n130.zboxdummy"));
    init.ReadMember("m_lampIsOn_variable", m_lampIsOn_variable, ResPtr("global.state.family_tree.lamp_is_on"));
    init.ReadMember("m_lampPitch_variable", m_lampPitch_variable, ResPtr("global.state.family_tree.lamp_pitch"));
    init.ReadMember("m_lampYaw_variable", m_lampYaw_variable, ResPtr("global.state.family_tree.lamp_yaw"));
}

// Shows the lamp as w1_z04_n130 left it, using its saved angles and switch. Nothing is written
// back, so this node cannot change the lamp. Values start at off and 0 before the variables are
// read.
void w1_z04_n131::OnActivate()
{
    bool on = false;
    float pitch = 0.0f;
    float yaw = 0.0f;
    VariableGetValue(m_lampIsOn_variable, on);
    VariableGetValue(m_lampPitch_variable, pitch);
    VariableGetValue(m_lampYaw_variable, yaw);
    AfxProjectorSetOrientation(pitch, yaw);
    LightProjector(on);
}

} // namespace ai
