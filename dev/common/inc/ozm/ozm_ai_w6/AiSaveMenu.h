#pragma once

#include <ozm_ai_w6/AiIOMenu.h>

#include <ozm_ai_tavik/AiFader.h>
#include <ozm_ai_tavik/IOError.h>

#include <ozm_base/Time.h>

#include <base/String.h>

#include <ozm_tavik/Text.h>

#include <cstdint>

namespace ai {

// The save page, menu page 1: the preview of where the game was left, the
// save games, a proposed free name, saving new and over a save of the same
// name, deletion, and then what the menu manager was told to do after the
// save (quit, load another file, the main menu, a new game).
class AiSaveMenu : public AiIOMenu {
public:
    static Ai* Create();

    // The most "_2" to "_99" suffixes tried before a name counts as taken.
    static constexpr uint32_t kLastSuffix = 99;

    AiSaveMenu() = default;
    AiSaveMenu(const AiSaveMenu&) = delete;
    AiSaveMenu& operator=(const AiSaveMenu&) = delete;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnDeleteButtonPress(tavik::Resource* button, bool& handled, bool& stop) override;

    // The file name of a game left at `time`: "2005.03.05___14_07_02.ozms".
    static oxa::BasicString FileNameFor(const ozm_base::Time& time);
    // The first of the file name and its "_2" to "_99" forms that "/save/"
    // does not hold; false when every one is taken.
    static bool FreeFileName(const ozm_base::Time& time, oxa::BasicString& fileName);
    // The first name the pattern gives that no save in the list bears.
    static tavik::WideString ProposeName(const tavik::WideString& pattern, const SaveList& saves);

    const AiFader& GetListFader() const { return m_listFader; }

private:
    void OnSave(tavik::Resource* button, bool& handled, bool& stop);
    void OnSelection(tavik::Resource* list, uint32_t index);
    void OnNameChanged(tavik::Resource* box);
    void OnOverwritePopup(tavik::Resource* popup, uint32_t button);

    void SaveNew(const tavik::WideString& name);
    // A save's result: an error stays on the page, success runs the action
    // the menu manager holds.
    void AfterSave(IOError result);
    tavik::WideString NameBoxText();

    ResPtr m_saveButton;
    ResPtr m_nameBox;
    ResPtr m_overwritePopup;
    AiFader m_listFader;
    ResPtr m_saveNamePrefix;
};

} // namespace ai
