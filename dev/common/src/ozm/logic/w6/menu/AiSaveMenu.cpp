/*
 * Runs the page on which the player names a game and writes it to disk. Activation fills the list
 * from m_saveList, proposes a free name and connects the widgets. From then on the text in the
 * name box decides what is saved, since selecting a list entry merely copies its name there.
 * Pressing save writes a new file at once or, when a listed save bears the same name, waits for
 * the answer of the overwrite popup. Both paths end in AfterSave, which shows the error or carries
 * out the action held by the menu manager.
 */
#include <ozm_ai_w6/AiSaveMenu.h>

#include "MenuInit.h"

#include <ozm_ai_worldkit/WideFormat.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Text.h>
#include <ozm_aisdk/Widget.h>

#include <base/FileManager.h>

#include <cstdio>

namespace ai {

namespace {

using menu::kStateDisabled;
using menu::kStateNormal;
using menu::kStatePressed;
using menu::Menus;

constexpr uint16_t kCaretAtEnd = 0xFFFF;
// Has to stay an array: FreeFileName takes its length with sizeof, 6 bytes with the terminating
// zero and so 5 characters. A pointer would give the size of the pointer instead.
constexpr char kExtension[] = ".ozms";

// The after-save actions the menu manager keeps for this page.
enum AfterSaveAction : uint32_t { ACTION_QUIT = 0, ACTION_LOAD_NEXT = 1, ACTION_MAIN_MENU = 2, ACTION_NEW_GAME = 3 };

bool Bears(const AiIOMenu::SaveList& saves, const tavik::WideString& name)
{
    for (const AiSaveGame::SaveGameInfo& save : saves)
        if (save.m_name == name)
            return true;
    return false;
}

// The widget's text as the 16-bit text of the saves.
void SetBoxText(const ResPtr& box, const tavik::WideString& text)
{
    // The cast converts nothing; it relies on the string's characters being 16 bits wide.
    WidgetTextSetText(box, reinterpret_cast<const uint16_t*>(text.c_str()));
}

} // namespace

Ai* AiSaveMenu::Create() { return CreateLogic<AiSaveMenu>(); }

void AiSaveMenu::OnLoadInitStruct(InitStruct& init)
{
    AiIOMenu::OnLoadInitStruct(init);
    menu::ReadHandle(init, "m_saveButton", m_saveButton, "w6_z06_n021.save_game_ui.save_button");
    menu::ReadHandle(init, "save_game_list", m_saveListBox, "w6_z06_n021.save_game_ui.save_listbox");
    menu::ReadHandle(init, "save_name_box", m_nameBox, "w6_z06_n021.save_game_ui.save_textbox");
    menu::ReadHandle(init, "m_overwritePopup", m_overwritePopup, "shared.notice_ui.notice01");
    menu::ReadHandle(init, "m_deletePopup", m_deletePopup, "shared.notice_ui.notice05");
    menu::ReadHandle(init, "m_savenameprefix", m_saveNamePrefix, "global.t_general.name.savegame_name");
}

void AiSaveMenu::OnActivate()
{
    AiIOMenu::OnActivate();
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.ConnectContextualClick(WidgetButtonGetSignalPress(m_saveButton), this, &AiSaveMenu::OnSave,
                                    m_saveButton, AiUserControls::CURSOR_STATE_BUTTON);
    controls.ConnectContextualClick(WidgetListBoxGetSignalSelChange(m_saveListBox), this, &AiSaveMenu::OnSelection,
                                    m_saveListBox, AiUserControls::CURSOR_STATE_BUTTON);
    Connect(WidgetListBoxGetSignalItemDeleted(m_saveListBox), this, &AiIOMenu::OnItemDeleted);
    Connect(WidgetPopupGetSignalButtonPressed(m_overwritePopup), this, &AiSaveMenu::OnOverwritePopup);
    // The connection exists from here on but stays off until OnSave asks its question, so a button
    // pressed in this popup at another time is not taken for consent to overwrite.
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_overwritePopup), this, &AiSaveMenu::OnOverwritePopup);
    ConnectDeletePopup();
    RegisterScrolling(m_saveListBox);
    WidgetCanvasSetTextureWithMask(m_preview, Menus().LastNodePreview(), WidgetCanvasGetTexture(m_preview));
    for (const AiSaveGame::SaveGameInfo& save : m_saveList)
        WidgetListBoxAddItem(m_saveListBox, ItemText(save));
    m_listFader.Fade(m_saveListBox, 1.0f, 0.0f, 1.0f);
    WidgetTextActivateTextEntry(m_nameBox, kCaretAtEnd);
    tavik::WideString pattern;
    TextGetText(m_saveNamePrefix, pattern);
    // Written before OnNameChanged is connected, so a change signalled by this call does not reach
    // that handler.
    SetBoxText(m_nameBox, ProposeName(pattern, m_saveList));
    Connect(WidgetTextGetSignalTextChanged(m_nameBox), this, &AiSaveMenu::OnNameChanged);
    // Unselecting signals a change of selection, whose handler would empty
    // the name box of the name just proposed.
    DisableConnection(WidgetListBoxGetSignalSelChange(m_saveListBox), this, &AiSaveMenu::OnSelection);
    WidgetListBoxUnselectAll(m_saveListBox);
    EnableConnection(WidgetListBoxGetSignalSelChange(m_saveListBox), this, &AiSaveMenu::OnSelection);
    // No entry is selected at this point, so there is nothing to delete; OnSelection switches the
    // button on.
    EnableDeleteButton(false);
}

// With the numberless pattern "Ride" and saves named "Ride" and "Ride 2" there are three
// candidates: "Ride" and "Ride 2" are taken, and n = 3 gives "Ride 3". With no saves the loop runs
// once and the first candidate is returned.
tavik::WideString AiSaveMenu::ProposeName(const tavik::WideString& pattern, const SaveList& saves)
{
    // The pattern is translated text: it is numbered, never used as a
    // format. One without a number is proposed as it is, then followed by
    // " 2", " 3" and so on. Among saves + 1 distinct candidates one is
    // free; the last is taken when cutting at the limit made them equal.
    tavik::WideString name;
    const std::size_t candidates = saves.size() + 1;
    for (std::size_t n = 1; n <= candidates; ++n) {
        const int64_t number = static_cast<int64_t>(n);
        if (!WideFormatNumbered(pattern, number, name) && n > 1) {
            // Built from back to front: the number, the space before it, then as much of the
            // pattern as still fits. For n = 2 the ending " 2" leaves room for kWideFormatLimit -
            // 2 characters of the pattern. The std::min keeps the unsigned subtraction from
            // wrapping round when the ending alone is longer than the limit.
            name = WideFormat(u"%d", {number});
            name.insert(0, 1, u' ');
            name.insert(0, pattern.substr(0, kWideFormatLimit - std::min(kWideFormatLimit, name.size())));
        }
        if (!Bears(saves, name))
            break;
    }
    return name;
}

// Turns a time into a file name of digits, dots and underscores plus the extension. The hour is
// padded with a space, which becomes an underscore as well: 9:05:02 ends up as "_9_05_02", as wide
// as "10_05_02".
oxa::BasicString AiSaveMenu::FileNameFor(const ozm_base::Time& time)
{
    char text[257];
    std::snprintf(text, sizeof(text), "%4d.%02d.%02d - %2d:%02d:%02d", static_cast<int>(time.m_Year),
                  static_cast<int>(time.m_Month), static_cast<int>(time.m_Day), static_cast<int>(time.m_Hour),
                  static_cast<int>(time.m_Minute), static_cast<int>(time.m_Second));
    oxa::BasicString name(text);
    name += kExtension;
    // The extension is already attached, but holds none of the three characters replaced here.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] == ' ' || name[i] == '-' || name[i] == ':')
            name[i] = '_';
    return name;
}

// Tries the plain name first, then the same stem with "_2", "_3" and so on up to kLastSuffix. When
// all are taken it returns false and fileName still holds the last name tried, so the caller must
// look at the result before using it.
bool AiSaveMenu::FreeFileName(const ozm_base::Time& time, oxa::BasicString& fileName)
{
    // Two saves within a second, or a clock set back, give a name that
    // "/save/" holds already (listed or not): a suffix keeps the other
    // game's file.
    const oxa::BasicString plain = FileNameFor(time);
    const oxa::BasicString stem(plain.c_str(), plain.size() - (sizeof(kExtension) - 1));
    oxa::FileManager& files = oxa::FileManager::Instance();
    for (uint32_t suffix = 1; suffix <= kLastSuffix; ++suffix) {
        fileName = stem;
        if (suffix > 1) {
            // Room for the underscore, six digits and the terminating zero; snprintf would cut a
            // longer suffix short, and different suffixes could then give the same name.
            char number[8];
            std::snprintf(number, sizeof(number), "_%u", static_cast<unsigned>(suffix));
            fileName += number;
        }
        fileName += kExtension;
        oxa::BasicString path;
        AiSaveGame::FullPath(path, fileName.c_str());
        if (!files.FileExists(path.c_str()))
            return true;
    }
    return false;
}

tavik::WideString AiSaveMenu::NameBoxText()
{
    tavik::WideString text;
    WidgetTextGetText(m_nameBox, text);
    return text;
}

void AiSaveMenu::OnNameChanged(tavik::Resource*)
{
    WidgetButtonSetStatei(m_saveButton, NameBoxText().empty() ? kStateDisabled : kStateNormal);
}

// Copying the name is all that selecting does for saving. OnSave later finds that name in the list
// and therefore asks before overwriting.
void AiSaveMenu::OnSelection(tavik::Resource*, uint32_t index)
{
    AiPopupContextualHandler::GetInstance().PlaySelectSound();
    menu::PlayButtonAction();
    if (const AiSaveGame::SaveGameInfo* entry = Entry(index)) {
        SetBoxText(m_nameBox, entry->m_name);
        EnableDeleteButton(true);
    } else {
        SetBoxText(m_nameBox, tavik::WideString());
        EnableDeleteButton(false);
    }
}

void AiSaveMenu::OnDeleteButtonPress(tavik::Resource*, bool& handled, bool&)
{
    handled = true;
    AskToDelete();
}

void AiSaveMenu::OnSave(tavik::Resource*, bool& handled, bool&)
{
    handled = true;
    menu::PlayButtonAction();
    // The button stays pressed while the popup is open; OnOverwritePopup sets it back to normal
    // when nothing is written.
    WidgetButtonSetStatei(m_saveButton, kStatePressed);
    const tavik::WideString name = NameBoxText();
    if (Bears(m_saveList, name)) {
        WidgetPopupPop(m_overwritePopup);
        EnableConnection(WidgetPopupGetSignalButtonPressed(m_overwritePopup), this, &AiSaveMenu::OnOverwritePopup);
        return;
    }
    SaveNew(name);
}

// The file is named after the time of the last node, while the player's text goes along purely as
// the save's name. Characters typed into the box therefore have no part in the path.
void AiSaveMenu::SaveNew(const tavik::WideString& name)
{
    oxa::BasicString fileName;
    if (!FreeFileName(Menus().LastNodeTime(), fileName)) {
        AfterSave(IO_ERROR_FILE_EXISTS);
        return;
    }
    AfterSave(Menus().SaveGame(fileName.c_str(), name.c_str()));
}

void AiSaveMenu::OnOverwritePopup(tavik::Resource*, uint32_t button)
{
    // Switched off whatever the answer, so that each question has to enable it anew.
    DisableConnection(WidgetPopupGetSignalButtonPressed(m_overwritePopup), this, &AiSaveMenu::OnOverwritePopup);
    // Button 2 is the one that confirms; every other number leaves the files as they are and frees
    // the save button.
    if (button != 2) {
        WidgetButtonSetStatei(m_saveButton, kStateNormal);
        return;
    }
    // Among several saves of that name, the last in list order.
    const tavik::WideString name = NameBoxText();
    const AiSaveGame::SaveGameInfo* target = nullptr;
    for (const AiSaveGame::SaveGameInfo& save : m_saveList)
        if (save.m_name == name)
            target = &save;
    // The box and the list are read again here instead of being remembered from OnSave, so the
    // name may no longer match a save. Nothing is written then.
    if (!target) {
        WidgetButtonSetStatei(m_saveButton, kStateNormal);
        return;
    }
    // Copied: a successful save may leave the page.
    const oxa::BasicString fileName = target->m_fileName;
    const tavik::WideString saveName = target->m_name;
    AfterSave(Menus().SaveGame(fileName.c_str(), saveName.c_str()));
}

// On an error the page stays open and the pending action is not read, so it still stands for the
// next attempt.
void AiSaveMenu::AfterSave(IOError result)
{
    if (result != IO_ERROR_NONE) {
        AiPopupContextualHandler::GetInstance().PopupError(result);
        return;
    }
    AiMenuManager& menus = Menus();
    // Reading the action sets it back to the main menu's.
    switch (static_cast<uint32_t>(menus.GetNextActionOnSave())) {
    case ACTION_QUIT:
        EngineExit();
        break;
    case ACTION_LOAD_NEXT:
        menus.LoadFromNextLoadFile();
        break;
    case ACTION_NEW_GAME:
        menus.StartNewGame();
        menus.LoadContext();
        break;
    case ACTION_MAIN_MENU:
    // A value outside the enumeration leads to the main menu too.
    default:
        menus.GoToMainMenu();
        break;
    }
}

} // namespace ai
