#pragma once

#include <ozm_ai_global/Control.h>

#include <ozm_ai_tavik/AiFader.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InterpolatorLinear.h>

#include <base/DescArg.h>

#include <cstdint>
#include <vector>

namespace orvo {
class Texture;
}

namespace ozm_base {
class Any;
}

namespace tavik {
class Resource;
struct KeyEvent;
struct MouseEvent;
} // namespace tavik

namespace ai {

class AiJournal;

// The journal screen: one page of the player's journal at a time on a book
// panel, its picture through the canvas mask and its note, browsed with a
// slider and the next and previous buttons under a three-digit counter. From
// the shown page the player views the picture full screen, types the note
// (stored in the journal at every change) or deletes the page; the second
// mouse button or Escape closes the journal. One interpolator drives every
// fade; its two slots are re-pointed at the handler of each fade.
class AiJournalInterface : public Ai {
public:
    static Ai* Create();

    AiJournalInterface();
    ~AiJournalInterface() override;
    AiJournalInterface(const AiJournalInterface&) = delete;
    AiJournalInterface& operator=(const AiJournalInterface&) = delete;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Probes.
    AiJournal* GetJournal() const { return m_journal; }
    orvo::Texture* GetPicture() const { return m_picture; }
    orvo::Texture* GetPictureMask() const { return m_pictureMask; }
    bool IsModal() const { return m_modal; }
    bool IsNoteEntry() const { return m_noteEntry; }
    uint32_t GetShownPage() const { return m_shownPage; }
    uint32_t GetSliderPage() const { return m_sliderPage; }
    Control& GetSlider() { return m_slider; }
    const tavik::InterpolatorLinear<float>& GetTransition() const { return m_transition; }
    uint32_t GetPictureContextualState() const { return m_pictureContextualState; }

    // The page a slider position selects among `pages` active ones.
    static uint32_t PageAt(float position, uint32_t pages);

    // Handlers; public for the tests that reach them without the whole road.
    void OnSliderMoved(float position, bool moving, void* data);
    void OnFullPanelOpened(tavik::Resource* video);
    void OnNextButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnPreviousButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnNextButtonEnter(tavik::Resource* panel);
    void OnNextButtonLeave(tavik::Resource* panel);
    void OnPreviousButtonEnter(tavik::Resource* panel);
    void OnPreviousButtonLeave(tavik::Resource* panel);
    void ShowFullScreenPicture(tavik::Resource* widget, bool& handled, bool& stop);
    void OnFullScreenButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnFullScreenButtonEnter(tavik::Resource* panel);
    void OnFullScreenButtonLeave(tavik::Resource* panel);
    void OnDeleteButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnDeleteButtonEnter(tavik::Resource* panel);
    void OnDeleteButtonLeave(tavik::Resource* panel);
    void OnTextClick(tavik::Resource* widget, bool& handled, bool& stop);
    void OnTextChanged(tavik::Resource* widget);
    void OnMouseClick(const tavik::MouseEvent& event);
    void OnNoteEntryMouseClick(const tavik::MouseEvent& event);
    void OnFullScreenMouseClick(const tavik::MouseEvent& event);
    void OnKeyPress(const tavik::KeyEvent& event);
    void OnFrameAfterNoteEntry(uint32_t elapsed, uint32_t frame);
    void OnReturnToLastNode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& objections);

private:
    using ValueSlot =
        oxa::DescArg2<void, tavik::Resource*, ozm_base::Any&>::FunctionMember<AiJournalInterface>;
    using FinishedSlot = oxa::DescArg1<void, tavik::Resource*>::FunctionMember<AiJournalInterface>;

    // Fade targets.
    void OnPageAlphaChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnPageFadedOut(tavik::Resource* interpolator);
    void OnPageFadedIn(tavik::Resource* interpolator);
    void OnBlackAlphaChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnPictureAlphaChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnFullScreenFadedIn(tavik::Resource* interpolator);
    void OnFullScreenFadedOut(tavik::Resource* interpolator);
    void OnPictureDeleted(tavik::Resource* interpolator);

    // Points the slots at the handlers (a null value handler keeps the last
    // one) and plays the ramp over `duration` milliseconds.
    void StartFade(ValueSlot::Function value, FinishedSlot::Function finished, uint32_t duration, float start,
                   float end);
    void ActivateWithoutJournal();
    void CreateFullScreenEffect();
    void ReleasePicture();
    void ResetPage();
    void ShowPage();
    void RefreshPage();
    void UpdatePageCounter(uint32_t page);
    void ClearTextWidget(ResPtr& widget);
    void EnableTextClick(ResPtr& widget);
    void DisableTextClick(ResPtr& widget);
    void EnableTextChanges();
    void DisableTextChanges();
    // The slider position of the current page.
    float CurrentPagePosition();
    // The note widget of the page's type; null for another type.
    ResPtr* NoteWidget(uint32_t page);
    void StoreNote(uint32_t page);
    void LeaveMode();
    void EndNoteEntry();
    // The page's notes and counter make way for the picture's view (they
    // would be drawn over it) and come back as they were with the book.
    void HidePageTexts();
    void ShowPageTexts();

    // Init-file members.
    ResPtr m_titlePageText;
    ResPtr m_rightPagePicture;
    ResPtr m_rightPageText;
    ResPtr m_rightPageTextOnly;
    ResPtr m_fullScreenBlack;
    ResPtr m_fullScreenPicture;
    ResPtr m_wideScreenPicture;
    ResPtr m_nextButtonPanel;
    ResPtr m_nextButtonState;
    ResPtr m_nextButtonStateOver;
    ResPtr m_previousButtonPanel;
    ResPtr m_previousButtonState;
    ResPtr m_previousButtonStateOver;
    ResPtr m_fullScreenButtonPanel;
    ResPtr m_fullScreenButtonState;
    ResPtr m_fullScreenButtonStateOver;
    ResPtr m_deleteButtonPanel;
    ResPtr m_deleteButtonState;
    ResPtr m_deleteButtonStateOver;
    ResPtr m_fullPanel;
    ResPtr m_fullPanelState;
    ResPtr m_manettePanel;
    ResPtr m_manettePanelStateIntro;
    ResPtr m_manettePanelStateNorm;
    ResPtr m_manettePanelStateNormOver; // read, not used
    Control m_slider;
    ResPtr m_pageCounter;
    uint32_t m_pictureContextualState = 2; // read, not used
    uint32_t m_textContextualState = 2;
    uint32_t m_fullScreenPictureFadingTime = 50;
    uint32_t m_deletePictureFadingTime = 50;
    uint32_t m_pageTurnFadingTime = 5;
    ResPtr m_noise_video;
    ResPtr m_noise_widget;
    ResPtr m_typing_sound; // read, not used

    // Run-time state.
    AiJournal* m_journal = nullptr;
    orvo::Texture* m_picture = nullptr; // one reference held
    orvo::Texture* m_pictureMask = nullptr;
    bool m_modal = false;
    bool m_noteEntry = false;
    // The page's texts the picture's view hid, to be shown again.
    std::vector<ResPtr*> m_hiddenPageTexts;
    uint32_t m_shownPage = 0;
    uint32_t m_sliderPage = 0;
    tavik::InterpolatorLinear<float> m_transition;
    ValueSlot m_onTransitionValue;
    FinishedSlot m_onTransitionFinished;
    AiFader m_noiseFader;
};

} // namespace ai
