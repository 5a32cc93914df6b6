#pragma once

#include <ozm_ai_w6/AiIOMenu.h>

#include <base/RefPtr.h>

#include <orvo/Texture.h>

#include <cstddef>
#include <cstdint>

namespace ai {

// The load page, menu page 2: the save games in a list box, the preview of
// the chosen one, deletion, and loading, after offering to save a game in
// progress first.
class AiLoadMenu : public AiIOMenu {
public:
    static Ai* Create();

    AiLoadMenu() = default;
    AiLoadMenu(const AiLoadMenu&) = delete;
    AiLoadMenu& operator=(const AiLoadMenu&) = delete;
    ~AiLoadMenu() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void EnableDeleteButton(bool enable) override;
    void OnDeleteButtonPress(tavik::Resource* button, bool& handled, bool& stop) override;

    // The position in the save list that the load button and the preview
    // act on; kNone when none.
    std::size_t GetChosen() const { return m_chosen; }
    const orvo::Texture* GetShownPreview() const { return m_shownPreview.Get(); }

private:
    void OnEntryRemoved(std::size_t position) override;

    void OnLoad(tavik::Resource* pressed, bool& handled, bool& stop);
    void OnSelection(tavik::Resource* list, uint32_t index);
    void OnSaveFirstPopup(tavik::Resource* popup, uint32_t button);

    // Counts the page's frames to tell an error held back at its activation.
    void OnPageFrame(uint32_t timeStep, uint32_t frame);
    void ChooseFirst() { m_chosen = m_saveList.empty() ? kNone : 0; }
    void ShowPreview(std::size_t position);
    // Empties the list box without deleting a file, then lists the saves.
    void FillListBox();
    void LoadChosen();
    // Takes the preview shown off the canvas and lets it go.
    void ReleasePreview();

    ResPtr m_loadButton;
    ResPtr m_saveFirstPopup;
    oxa::RefPtr<orvo::Texture> m_previewMask;
    oxa::RefPtr<orvo::Texture> m_shownPreview;
    std::size_t m_chosen = kNone;
    // While the page is being made and first drawn, a preview's error waits
    // in m_deferredError (the first one only).
    bool m_deferErrors = false;
    IOError m_deferredError = IO_ERROR_NONE;
    uint32_t m_pageFrames = 0;
};

} // namespace ai
