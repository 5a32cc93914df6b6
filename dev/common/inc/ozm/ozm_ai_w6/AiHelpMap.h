#pragma once

#include <ozm_ai_global/WidgetTransitionFade.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Text.h>

#include <cstdint>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

// The base of the worlds' help maps: an icon per puzzle, the buildings of
// the puzzles visited, the selected puzzle's name and hint at three levels
// (the stronger ones behind a warning), long hints in pages, and a count
// of every hint asked for in the personality test's variable. A world's
// map fills the icon list before it activates the base.
class AiHelpMap : public Ai {
public:
    static constexpr uint32_t kHintLevels = 3;
    static constexpr uint32_t kNoIcon = UINT32_MAX;
    static constexpr const char* kHelpCounterVariable =
        "global.state.personality_test.player_personality_HelpMapHint";

    enum IconTexture : uint32_t { ICON_NORMAL = 0, ICON_HIGHLIGHTED = 2, ICON_TEXTURE_COUNT = 3 };

    struct PuzzleIcon {
        ResPtr iconWidget;
        ResPtr building;
        ResPtr hintTexts[kHintLevels];
        uint32_t state = ICON_NORMAL;
        bool visited = false;
        ResPtr name;
    };

    AiHelpMap() = default;
    AiHelpMap(const AiHelpMap&) = delete;
    AiHelpMap& operator=(const AiHelpMap&) = delete;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void OnBackButtonPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnHintLevelPress(tavik::Resource* button, bool& handled, bool& stop, uint32_t level);
    virtual void OnIconClick(tavik::Resource* icon, bool& handled, bool& stop, uint32_t record);
    virtual void OnWarningPopupAnswer(tavik::Resource* popup, uint32_t button, uint32_t level);
    virtual void OnPreviousPagePress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnNextPagePress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnIconEnter(tavik::Resource* icon, uint32_t record);
    virtual void OnIconLeave(tavik::Resource* icon, uint32_t record);
    virtual void AddIcon(const PuzzleIcon& icon);
    virtual void UpdateIcons();

    void SelectHintLevel(uint32_t level);
    void SetHintText(const tavik::WideString& text);
    void ShowPage();
    void ClearSelection();

    const std::vector<PuzzleIcon>& GetIcons() const { return m_icons; }
    uint32_t GetHintLevel() const { return m_hintLevel; }
    uint32_t GetSelectedIcon() const { return m_selectedIcon; }
    const std::vector<tavik::WideString>& GetPages() const { return m_pages; }
    std::size_t GetCurrentPage() const { return m_currentPage; }
    uint32_t GetHelpCounter() const { return m_helpCounter; }

protected:
    // The list is rebuilt at each activation, never appended to across
    // visits: the connections and the selection refer to its records.
    void ClearIcons();

private:
    void CountHints(uint32_t hints);
    void RestoreIcon(PuzzleIcon& icon);

    ResPtr m_hintDescriptionWidget;
    ResPtr m_hintLevelButtons[kHintLevels];
    ResPtr m_warningPopups[kHintLevels - 1];
    ResPtr m_previousPageWidget;
    ResPtr m_nextPageWidget;
    ResPtr m_nameWidget;
    std::vector<PuzzleIcon> m_icons;
    uint32_t m_hintLevel = 0;
    ResPtr m_backButton;
    ResPtr m_iconsTexture[ICON_TEXTURE_COUNT];
    ResPtr m_panelBackground;
    ResPtr m_panelBackgroundState;
    WidgetTransitionFade m_widgetTransitionFade;
    uint32_t m_selectedIcon = kNoIcon;
    std::vector<tavik::WideString> m_pages;
    std::size_t m_currentPage = 0;
    float m_referenceWidth = 0.0f;
    float m_referenceHeight = 0.0f;
    uint32_t m_helpCounter = 0;
};

} // namespace ai
