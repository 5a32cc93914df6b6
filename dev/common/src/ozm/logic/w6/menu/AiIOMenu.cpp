/*
 * Holds what the pages listing saved games share: the list of saves, the fade of the common
 * widgets, the back button, scrolling and deletion. Positions in the save list are meant to match
 * item positions in the list box, so both must shrink together. A deletion starts in AskToDelete,
 * waits for the popup's answer, removes the list box item, and through that item's signal reaches
 * the file and then the save list. Derived pages hook in through overrides such as the delete
 * press and the entry-removed call.
 */
#include <ozm_ai_w6/AiIOMenu.h>

#include "MenuInit.h"

#include <ozm_ai_worldkit/WideFormat.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

#include <iterator>

namespace ai {

namespace {

constexpr int32_t kStateNormal = 0;
constexpr int32_t kStateDisabled = 1;
constexpr int32_t kStatePressed = 3;
constexpr auto kCursorGrab = static_cast<AiUserControls::CursorState>(4);
constexpr auto kCursorGrabbing = static_cast<AiUserControls::CursorState>(6);

} // namespace

void AiIOMenu::OnLoadInitStruct(InitStruct& init)
{
    menu::ReadHandle(init, "m_backButton", m_backButton, "w6_z06_n021.save_game_ui.back_button");
    menu::ReadHandle(init, "m_deleteButton", m_deleteButton, "w6_z06_n021.save_game_ui.delete_button");
    menu::ReadHandle(init, "m_preview", m_preview, "w6_z06_n021.save_game_ui.preview");
}

void AiIOMenu::OnActivate()
{
    AiUserControls& controls = AiUserControls::GetInstance();
    // Through the virtual operations: a page's override is the one called.
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_backButton), this, &AiIOMenu::OnBackButtonPress,
                                    m_backButton, AiUserControls::CURSOR_STATE_BUTTON);
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_deleteButton), this,
                                    &AiIOMenu::OnDeleteButtonPress, m_deleteButton,
                                    AiUserControls::CURSOR_STATE_BUTTON);
    // Emptied before the saves are enumerated, so entries from an earlier visit cannot remain.
    m_saveList.clear();
    AiMenuManager::GetInstance().SaveGame().EnumSaveGames(m_saveList);
    m_fader.SetFading(1.0f, 0.0f, 1.0f);
    // The fader keeps what it is given: the three widgets go in once.
    if (!m_fadedAdded) {
        m_fader.AddResource(m_backButton);
        m_fader.AddResource(m_deleteButton);
        m_fader.AddResource(m_preview);
        m_fadedAdded = true;
    }
    m_fader.Start();
}

void AiIOMenu::OnDesactivate()
{
    // Mirrors the call made on activation, with the last two values swapped.
    m_fader.SetFading(1.0f, 1.0f, 0.0f);
    m_fader.Start();
}

tavik::WideString AiIOMenu::ItemText(const AiSaveGame::SaveGameInfo& save)
{
    // Month and day are padded to two digits: month 3 and day 7 print as "03.07:", with the save's
    // name directly after the colon.
    tavik::WideString text = WideFormat(u"%d.%02d.%02d:", {save.m_time.m_Year, save.m_time.m_Month,
                                                           save.m_time.m_Day});
    text += save.m_name;
    return text;
}

void AiIOMenu::EnableDeleteButton(bool enable) { SetButtonUsable(m_deleteButton, enable); }

void AiIOMenu::SetButtonUsable(ResPtr& button, bool enable)
{
    if (!enable)
        WidgetButtonSetStatei(button, kStateDisabled);
    else if (WidgetButtonGetState(button) == BUTTON_STATE_DISABLED)
        WidgetButtonSetStatei(button, kStateNormal);
}

void AiIOMenu::OnBackButtonPress(tavik::Resource* button, bool& handled, bool&)
{
    menu::PlayButtonAction();
    menu::SetStaticMode();
    ResPtr pressed(button);
    WidgetButtonSetStatei(pressed, kStatePressed);
    handled = true;
    AiMenuManager::GetInstance().GoToMainMenu();
}

// Only gives feedback and deletes nothing; a page that offers deletion overrides it and calls
// AskToDelete.
void AiIOMenu::OnDeleteButtonPress(tavik::Resource* button, bool&, bool&)
{
    menu::PlayButtonAction();
    ResPtr pressed(button);
    WidgetButtonSetStatei(pressed, kStatePressed);
}

// Returns null for a position at or past the end, such as 3 in a list of 3, and callers rely on
// that to detect "no save". The pointer leads into m_saveList, so it must not be used once that
// entry is removed.
const AiSaveGame::SaveGameInfo* AiIOMenu::Entry(std::size_t position) const
{
    if (position >= m_saveList.size())
        return nullptr;
    return &*std::next(m_saveList.begin(), static_cast<std::ptrdiff_t>(position));
}

void AiIOMenu::RemoveEntry(std::size_t position)
{
    if (position >= m_saveList.size())
        return;
    m_saveList.erase(std::next(m_saveList.begin(), static_cast<std::ptrdiff_t>(position)));
    // The hook runs after the erase: it sees the shortened list, while the position is the one the
    // entry had before.
    OnEntryRemoved(position);
}

void AiIOMenu::OnItemDeleted(tavik::Resource*, uint32_t index)
{
    const AiSaveGame::SaveGameInfo* const entry = Entry(index);
    if (!entry)
        return;
    // The file name belongs to the entry, so the file must be deleted before the entry is removed.
    const IOError error = AiMenuManager::GetInstance().SaveGame().DeleteSavedGame(entry->m_fileName.c_str());
    if (error != IO_ERROR_NONE)
        AiPopupContextualHandler::GetInstance().PopupError(error);
    // The entry goes even if deleting the file reported an error, because its list box item is
    // already gone and later positions would be off by one.
    RemoveEntry(index);
}

void AiIOMenu::OnScrollBarPress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    AiUserControls::GetInstance().CursorChangeState(kCursorGrabbing);
}

void AiIOMenu::OnScrollPanelPress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    menu::PlayButtonAction();
}

void AiIOMenu::RegisterScrolling(ResPtr& list)
{
    AiUserControls& controls = AiUserControls::GetInstance();
    // A list box may lack the scroll bar or either panel; missing parts are skipped and the others
    // still connected.
    if (tavik::Resource* scroll = WidgetListBoxGetScroll(list)) {
        ResPtr handle(scroll);
        controls.ConnectContextualClick(WidgetButtonGetSignalPress(handle), this, &AiIOMenu::OnScrollBarPress,
                                        handle, kCursorGrab);
    }
    for (tavik::Resource* panel : {WidgetListBoxGetPanelUp(list), WidgetListBoxGetPanelDown(list)}) {
        if (!panel)
            continue;
        ResPtr handle(panel);
        controls.ConnectContextualClick(WidgetButtonGetSignalPress(handle), this, &AiIOMenu::OnScrollPanelPress,
                                        handle, AiUserControls::CURSOR_STATE_BUTTON);
    }
}

// Connects once and switches the connection off at once. AskToDelete turns it on for a single
// question and OnDeletePopup turns it off again, so the handler ignores answers to any other use
// of the popup.
void AiIOMenu::ConnectDeletePopup()
{
    Connect(WidgetPopupGetSignalButtonPressed(m_deletePopup), this, &AiIOMenu::OnDeletePopup);
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_deletePopup), this, &AiIOMenu::OnDeletePopup);
}

void AiIOMenu::AskToDelete()
{
    menu::PlayButtonAction();
    WidgetButtonSetStatei(m_deleteButton, kStatePressed);
    EnableConnection(WidgetPopupGetSignalButtonPressed(m_deletePopup), this, &AiIOMenu::OnDeletePopup);
    WidgetPopupPop(m_deletePopup);
}

void AiIOMenu::OnDeletePopup(tavik::Resource*, uint32_t button)
{
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_deletePopup), this, &AiIOMenu::OnDeletePopup);
    WidgetButtonSetStatei(m_deleteButton, kStateNormal);
    // Button 2 is the one that confirms; any other answer leaves the save alone, with the delete
    // button already back to normal.
    if (button != 2)
        return;
    AiPopupContextualHandler::GetInstance().PlayDeleteSound();
    // Reaches the item-deleted handler, which deletes the save's file.
    WidgetListBoxDeleteItem(m_saveListBox);
}

} // namespace ai
