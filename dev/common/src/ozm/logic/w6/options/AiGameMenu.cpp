/*
 * Runs the page of game options: two checkboxes, a row for each, and a help map row and button
 * that can leave the menu for another node. OnActivate wires the widgets, then OnFrame waits for
 * the second frame before RefreshControls copies the stored options into the checkboxes. From then
 * on a change goes straight to the options service and does not wait for OK. The help map path
 * runs from OnHelpMap through one of two popups to OnPopupAnswer, which changes the node.
 * AiOptions supplies the shared frame, and its steps run before this page's own.
 */
#include <ozm_ai_w6/AiGameMenu.h>

#include "../menu/MenuInit.h"
#include "NestedInit.h"

#include <ozm_ai_global/AiHelpMapManager.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

namespace {

using menu::PlayButtonAction;
using menu::ReadHandle;
using options::ReadNested;

constexpr uint32_t kGameMenuLevel = 5;
// These values index m_zones, and ReadNested fills that array by index from the init keys, so the
// order here must match the init data.
enum Row : uint32_t { ROW_ZIP, ROW_SUBTITLES, ROW_HELP_MAP };

using menu::Options;

} // namespace

Ai* AiGameMenu::Create() { return CreateLogic<AiGameMenu>(); }

void AiGameMenu::OnLoadInitStruct(InitStruct& init)
{
    AiOptions::OnLoadInitStruct(init);
    ReadNested(init, "m_checkBoxZip", m_checkBoxZip);
    ReadNested(init, "m_checkBoxSubtitles", m_checkBoxSubtitles);
    ReadNested(init, "m_zones", m_zones);
    ReadHandle(init, "m_helpMapButton", m_helpMapButton, "w6_z06_n051.game_menu_ui.helpmap_button");
    ReadHandle(init, "m_helpWarningPopup", m_helpWarningPopup, "w6_z06_n051.game_menu_ui.notice07");
    ReadHandle(init, "m_helpNogamePopup", m_helpNogamePopup, "w6_z06_n051.game_menu_ui.helpmap_nogame");
}

void AiGameMenu::OnActivate()
{
    AiOptions::OnActivate();
    WidgetButtonSetState(m_gameButton, BUTTON_STATE_SELECTED);
    CameraSetViewport(0.0f, 0.0f, 1.0f, 1.0f);
    HideInterfaceBar();
    m_checkBoxZip.OnActivate();
    m_checkBoxSubtitles.OnActivate();
    Connect(m_checkBoxZip.m_signalCheckChanged, this, &AiGameMenu::OnZip, 0);
    Connect(EngineGetSignalDoFrame(), this, &AiGameMenu::OnFrame, kGameMenuLevel);
    for (MenuElementZone& zone : m_zones)
        zone.OnActivate();
    // The row carries its switch as user data, which lets OnZoneClick serve both checkbox rows.
    ConnectWithUserData(WidgetGetSignalClick(m_zones[ROW_ZIP].GetZoneWidget()), this, &AiGameMenu::OnZoneClick,
                        uint32_t{SWITCH_ZIP}, 1);
    // The row and the help map button share one handler, so either one opens the same popup.
    Connect(WidgetGetSignalClick(m_zones[ROW_HELP_MAP].GetZoneWidget()), this, &AiGameMenu::OnHelpMap, 1);
    AiUserControls::GetInstance().ConnectContextualClick(WidgetButtonGetSignalPress(m_helpMapButton), this,
                                                         &AiGameMenu::OnHelpMap, m_helpMapButton,
                                                         AiUserControls::CURSOR_STATE_BUTTON);
    Connect(WidgetPopupGetSignalButtonPressed(m_helpWarningPopup), this, &AiGameMenu::OnPopupAnswer, 0);
    Connect(WidgetPopupGetSignalButtonPressed(m_helpNogamePopup), this, &AiGameMenu::OnPopupAnswer, 0);
    // Without subtitles the box is disabled and neither its row nor its signal is connected, so no
    // click on this page reaches OnSubtitles.
    const bool subtitles = Options().IsSubtitlesAvailable();
    m_checkBoxSubtitles.Enable(subtitles);
    if (subtitles) {
        ConnectWithUserData(WidgetGetSignalClick(m_zones[ROW_SUBTITLES].GetZoneWidget()), this,
                            &AiGameMenu::OnZoneClick, uint32_t{SWITCH_SUBTITLES}, 1);
        Connect(m_checkBoxSubtitles.m_signalCheckChanged, this, &AiGameMenu::OnSubtitles, 0);
    }
    // OnFrame counts from here. A value left over from an earlier activation would already be past
    // the 1 it waits for, and the controls would not be filled.
    m_frameCounter = 0;
}

void AiGameMenu::OnDesactivate()
{
    AiOptions::OnDesactivate();
    // 4 is also the number that AiOptions::OnGameButtonPress passes to GoToTab for this page; keep
    // the two equal.
    AiMenuManager::GetInstance().SetLastOptionsMenu(static_cast<AiMenuManager::eMenu>(4));
}

void AiGameMenu::OnFrame(uint32_t, uint32_t)
{
    // The options show from the second frame on.
    if (m_frameCounter++ != 1)
        return;
    // The counter stands at 2 by now, so a further call would return early anyway; turning the
    // connection off spares a call on every later frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiGameMenu::OnFrame);
    RefreshControls();
}

// Reads the service and not members of the page, so it shows the present values both after
// activation and after ApplyDefaults.
void AiGameMenu::RefreshControls()
{
    const AiOptionsManager& options = Options();
    m_checkBoxZip.Check(options.GetZipModeEnable());
    m_checkBoxSubtitles.Check(options.GetSubtitlesEnable());
    m_zones[ROW_HELP_MAP].Enable(true);
    WidgetButtonSetState(m_helpMapButton, BUTTON_STATE_NORMAL);
}

void AiGameMenu::OnZip(CheckboxHandler*, bool value) { Options().SetZipModeEnable(value); }

// The service keeps subtitles off where they are not available.
void AiGameMenu::OnSubtitles(CheckboxHandler*, bool value) { Options().SetSubtitlesEnable(value); }

// Toggles the box whose switch came with the click; a value other than SWITCH_SUBTITLES means zip.
// A disabled box returns before handled and stop are set, which leaves the click unclaimed.
void AiGameMenu::OnZoneClick(tavik::Resource*, bool& handled, bool& stop, uint32_t which)
{
    CheckboxHandler& box = which == SWITCH_SUBTITLES ? m_checkBoxSubtitles : m_checkBoxZip;
    if (!box.IsEnabled())
        return;
    handled = stop = true;
    box.Check(!box.IsChecked());
    // The option is written here from the box's new state, so the result does not hang on Check
    // raising the changed signal.
    if (which == SWITCH_SUBTITLES)
        OnSubtitles(&box, box.IsChecked());
    else
        Options().SetZipModeEnable(box.IsChecked());
}

void AiGameMenu::OnHelpMap(tavik::Resource*, bool& handled, bool&)
{
    handled = true;
    PlayButtonAction();
    WidgetButtonSetState(m_helpMapButton, BUTTON_STATE_SELECTED);
    ResPtr& popup = AiMenuManager::GetInstance().IsGameStarted() ? m_helpWarningPopup : m_helpNogamePopup;
    // The connection is enabled before the popup opens, so an answer cannot arrive while it is
    // off.
    EnableConnection(WidgetPopupGetSignalButtonPressed(popup), this, &AiGameMenu::OnPopupAnswer);
    WidgetPopupPop(popup);
}

// Both popups report here, and the button returns to normal whatever the answer. Answers other
// than 2 stop at the first test without a lookup. If the lookup returns false the player stays in
// the menu, so the zeros are not used as a destination.
void AiGameMenu::OnPopupAnswer(tavik::Resource*, uint32_t button)
{
    WidgetButtonSetState(m_helpMapButton, BUTTON_STATE_NORMAL);
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    if (button == 2 && AiHelpMapManager::GetInstance().GetCurrentHelpMapNode(world, zone, node))
        ContextChangeNoLastNodeUpdate(world, zone, node);
}

// Reached from AiOptions::OnDefaultPopup on answer 2. The refresh carries the reset values to the
// checkboxes.
void AiGameMenu::ApplyDefaults()
{
    Options().DefaultGameOptions();
    RefreshControls();
}

} // namespace ai
