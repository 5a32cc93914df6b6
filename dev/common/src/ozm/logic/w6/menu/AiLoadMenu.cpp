#include <ozm_ai_w6/AiLoadMenu.h>

#include "MenuInit.h"

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Widget.h>

#include <utility>

namespace ai {

namespace {

using menu::kStateNormal;
using menu::kStatePressed;
constexpr auto kCursorPreview = static_cast<AiUserControls::CursorState>(10);
constexpr uint32_t kPageFrameLevel = 5;

using menu::Menus;

} // namespace

Ai* AiLoadMenu::Create() { return CreateLogic<AiLoadMenu>(); }

AiLoadMenu::~AiLoadMenu()
{
    // The canvas may have gone with its context before the page.
    if (m_shownPreview && ResPtr::ResourceExist(m_preview.GetName()))
        ReleasePreview();
}

void AiLoadMenu::OnLoadInitStruct(InitStruct& init)
{
    AiIOMenu::OnLoadInitStruct(init);
    menu::ReadHandle(init, "m_loadButton", m_loadButton, "w6_z06_n031.load_menu_ui.load_button");
    menu::ReadHandle(init, "save_game_list", m_saveListBox, "w6_z06_n031.load_menu_ui.save_game_list");
    menu::ReadHandle(init, "m_deletePopup", m_deletePopup, "shared.notice_ui.notice05");
    menu::ReadHandle(init, "m_saveFirstPopup", m_saveFirstPopup, "shared.notice_ui.notice06");
}

void AiLoadMenu::OnActivate()
{
    AiIOMenu::OnActivate();
    m_previewMask = WidgetCanvasGetTexture(m_preview);
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_loadButton), this, &AiLoadMenu::OnLoad,
                                    m_loadButton, AiUserControls::CURSOR_STATE_BUTTON);
    controls.ConnectContextualClick(WidgetGetSignalClick(m_preview), this, &AiLoadMenu::OnLoad, m_preview,
                                    kCursorPreview);
    controls.ConnectContextualClick(WidgetComboBoxGetSignalSelChange(m_saveListBox), this,
                                    &AiLoadMenu::OnSelection, m_saveListBox, AiUserControls::CURSOR_STATE_BUTTON);
    Connect(WidgetComboBoxGetSignalItemDeleted(m_saveListBox), this, &AiIOMenu::OnItemDeleted);
    ConnectDeletePopup();
    Connect(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiLoadMenu::OnSaveFirstPopup);
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiLoadMenu::OnSaveFirstPopup);
    RegisterScrolling(m_saveListBox);
    if (m_saveList.empty())
        WidgetCanvasShow(m_preview, false);
    ChooseFirst();
    FillListBox();
    // A preview that does not read is told once the page has been drawn,
    // never over a page still being made.
    m_deferredError = IO_ERROR_NONE;
    m_deferErrors = true;
    m_pageFrames = 0;
    ShowPreview(m_chosen);
    WidgetComboBoxSetTextBoxReadOnly(m_saveListBox, true);
    WidgetComboBoxSelectFirst(m_saveListBox);
    Connect(EngineGetSignalDoFrame(), this, &AiLoadMenu::OnPageFrame, kPageFrameLevel);
}

void AiLoadMenu::OnPageFrame(uint32_t, uint32_t)
{
    // The first frame may be the one that made the page: the page is drawn
    // at its end, so the box waits for the next.
    if (++m_pageFrames < 2)
        return;
    DisableConnection(EngineGetSignalDoFrame(), this, &AiLoadMenu::OnPageFrame);
    m_deferErrors = false;
    if (const IOError error = std::exchange(m_deferredError, IO_ERROR_NONE))
        AiPopupContextualHandler::GetInstance().PopupError(error);
}

void AiLoadMenu::OnDesactivate()
{
    AiIOMenu::OnDesactivate();
    DisableConnection(EngineGetSignalDoFrame(), this, &AiLoadMenu::OnPageFrame);
    m_deferErrors = false;
    m_deferredError = IO_ERROR_NONE;
    ReleasePreview();
}

void AiLoadMenu::EnableDeleteButton(bool enable)
{
    AiIOMenu::EnableDeleteButton(enable);
    SetButtonUsable(m_loadButton, enable);
}

void AiLoadMenu::OnDeleteButtonPress(tavik::Resource*, bool& handled, bool&)
{
    handled = true;
    AskToDelete();
}

void AiLoadMenu::OnEntryRemoved(std::size_t position)
{
    // The choice follows the list: it moves up with the entries after a
    // removed one, and is none once its own entry is gone.
    if (m_chosen == kNone)
        return;
    if (position == m_chosen)
        m_chosen = kNone;
    else if (position < m_chosen)
        --m_chosen;
}

void AiLoadMenu::ReleasePreview()
{
    if (!m_shownPreview)
        return;
    WidgetCanvasSetTexture(m_preview, m_previewMask.Get());
    m_shownPreview = nullptr;
}

void AiLoadMenu::ShowPreview(std::size_t position)
{
    const AiSaveGame::SaveGameInfo* const entry = Entry(position);
    if (!entry) {
        EnableDeleteButton(false);
        WidgetCanvasShow(m_preview, false);
        return;
    }
    AiSaveGame& saves = Menus().SaveGame();
    oxa::RefPtr<orvo::Texture> preview;
    const IOError error = saves.GetPreview(preview, entry->m_fileName.c_str());
    if (error == IO_ERROR_NONE) {
        EnableDeleteButton(true);
        WidgetCanvasShow(m_preview, true);
        WidgetCanvasSetTextureWithMask(m_preview, preview.Get(), m_previewMask.Get());
        // The one shown before is off the canvas now.
        m_shownPreview = preview;
        return;
    }
    if (!m_deferErrors)
        AiPopupContextualHandler::GetInstance().PopupError(error);
    else if (m_deferredError == IO_ERROR_NONE)
        m_deferredError = error;
    // Every save whose preview does not read leaves the list for this
    // visit, the one that just failed included whatever a second read
    // says, so that the list shrinks and the search ends.
    const AiSaveGame::SaveGameInfo* const failed = entry;
    for (std::size_t i = m_saveList.size(); i-- > 0;) {
        const AiSaveGame::SaveGameInfo* const candidate = Entry(i);
        oxa::RefPtr<orvo::Texture> probe;
        if (candidate == failed || saves.GetPreview(probe, candidate->m_fileName.c_str()) != IO_ERROR_NONE)
            RemoveEntry(i);
    }
    ChooseFirst();
    FillListBox();
    ShowPreview(m_chosen);
}

void AiLoadMenu::FillListBox()
{
    // The selection is off too while the list box empties: its items go,
    // their saves stay.
    DisableConnection(WidgetComboBoxGetSignalItemDeleted(m_saveListBox), this, &AiIOMenu::OnItemDeleted);
    DisableConnection(WidgetComboBoxGetSignalSelChange(m_saveListBox), this, &AiLoadMenu::OnSelection);
    for (uint32_t size = WidgetComboBoxGetSize(m_saveListBox); size != 0;) {
        WidgetListBoxDeleteItem(m_saveListBox);
        const uint32_t left = WidgetComboBoxGetSize(m_saveListBox);
        if (left == size) {
            // Nothing was selected, so nothing went: select the first item,
            // or give up when even that deletes nothing.
            WidgetComboBoxSelectFirst(m_saveListBox);
            WidgetListBoxDeleteItem(m_saveListBox);
            if (WidgetComboBoxGetSize(m_saveListBox) == left)
                break;
        }
        size = WidgetComboBoxGetSize(m_saveListBox);
    }
    EnableConnection(WidgetComboBoxGetSignalSelChange(m_saveListBox), this, &AiLoadMenu::OnSelection);
    EnableConnection(WidgetComboBoxGetSignalItemDeleted(m_saveListBox), this, &AiIOMenu::OnItemDeleted);
    for (const AiSaveGame::SaveGameInfo& save : m_saveList)
        WidgetComboBoxAddItem(m_saveListBox, ItemText(save));
}

void AiLoadMenu::OnSelection(tavik::Resource*, uint32_t index)
{
    AiPopupContextualHandler::GetInstance().PlaySelectSound();
    menu::PlayButtonAction();
    // Past the end the buttons grey and the preview hides; the choice stays.
    if (index < m_saveList.size() || m_saveList.empty())
        m_chosen = index < m_saveList.size() ? index : kNone;
    ShowPreview(index);
}

void AiLoadMenu::OnLoad(tavik::Resource* pressed, bool& handled, bool&)
{
    // With no save chosen there is nothing to load.
    if (m_chosen == kNone)
        return;
    handled = true;
    if (m_loadButton == pressed)
        menu::PlayButtonAction();
    WidgetButtonSetStatei(m_loadButton, kStatePressed);
    if (Menus().HasUnsavedProgress()) {
        EnableConnection(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiLoadMenu::OnSaveFirstPopup);
        WidgetPopupPop(m_saveFirstPopup);
        return;
    }
    LoadChosen();
}

void AiLoadMenu::LoadChosen()
{
    const AiSaveGame::SaveGameInfo* const entry = Entry(m_chosen);
    if (!entry)
        return;
    const IOError result = Menus().LoadGame(entry->m_fileName.c_str());
    if (result == IO_ERROR_NONE) {
        Menus().LoadContext();
        return;
    }
    // The file stays on disk; the save leaves the list for this visit.
    AiPopupContextualHandler::GetInstance().PopupError(result);
    RemoveEntry(m_chosen);
    ChooseFirst();
    FillListBox();
    ShowPreview(m_chosen);
}

void AiLoadMenu::OnSaveFirstPopup(tavik::Resource*, uint32_t button)
{
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_saveFirstPopup), this, &AiLoadMenu::OnSaveFirstPopup);
    const AiSaveGame::SaveGameInfo* const entry = Entry(m_chosen);
    if (button == 2) {
        LoadChosen();
    } else if (button == 3 && entry) {
        // The save page loads this file after a successful save.
        Menus().SetNextActionOnSave(static_cast<AiMenuManager::eActionOnSave>(1));
        Menus().SetNextLoadFile(entry->m_fileName.c_str());
        Menus().LoadMenuA(AiMenuManager::MENU_SAVE);
    } else {
        WidgetButtonSetStatei(m_loadButton, kStateNormal);
    }
}

} // namespace ai
