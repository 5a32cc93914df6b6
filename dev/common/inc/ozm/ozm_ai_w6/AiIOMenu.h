#pragma once

#include <ozm_ai_tavik/AiFader.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/IOError.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Text.h>

#include <cstddef>
#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class AiSaveGame;

// What the load and save pages share: the back and delete buttons and the
// preview canvas, faded in when the page opens and out when it closes; the
// player's save games, listed anew at each opening; the text of a save in
// a list box; the deletion of a save's file when its list item goes.
class AiIOMenu : public Ai {
public:
    using SaveList = AiSaveGame::SaveGameList;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // False greys the delete button; true makes it usable again only from
    // the greyed state (a pressed button keeps its look).
    virtual void EnableDeleteButton(bool enable);
    virtual void OnBackButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnDeleteButtonPress(tavik::Resource* button, bool& handled, bool& stop);

    // The list box's item at `index` went: so does the save's file.
    void OnItemDeleted(tavik::Resource* list, uint32_t index);

    const SaveList& GetSaveList() const { return m_saveList; }
    const AiFader& GetFader() const { return m_fader; }

    // "2005.03.05:" followed at once by the save's name.
    static tavik::WideString ItemText(const AiSaveGame::SaveGameInfo& save);

protected:
    // The entry at a position of the save list, or null past its end.
    const AiSaveGame::SaveGameInfo* Entry(std::size_t position) const;
    // Takes the entry out of the save list (its file stays).
    void RemoveEntry(std::size_t position);
    // Told after an entry left the save list, with the position it had.
    virtual void OnEntryRemoved(std::size_t) {}

    void OnScrollBarPress(tavik::Resource* scroll, bool& handled, bool& stop);
    void OnScrollPanelPress(tavik::Resource* panel, bool& handled, bool& stop);
    // The list box's scroll bar and arrows as hotspots of the handlers
    // above; what the list box lacks is skipped.
    void RegisterScrolling(ResPtr& list);

    // The delete confirmation both pages ask through their popup, and its
    // answer: 2 deletes the list box's current item (and so its file).
    void AskToDelete();
    void OnDeletePopup(tavik::Resource* popup, uint32_t button);
    void ConnectDeletePopup();

    static void SetButtonUsable(ResPtr& button, bool enable);

    ResPtr m_backButton;
    ResPtr m_deleteButton;
    ResPtr m_preview;
    AiFader m_fader;
    SaveList m_saveList;
    // Read by each page under its own key and default.
    ResPtr m_saveListBox;
    ResPtr m_deletePopup;

private:
    bool m_fadedAdded = false;
};

} // namespace ai
