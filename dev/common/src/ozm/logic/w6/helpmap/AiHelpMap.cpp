/*
 * Runs a help map: a click on a puzzle's icon selects it and shows its name and first hint, and
 * the level buttons switch between that icon's hint texts, with a popup asking before a higher
 * level. A new hint goes through SetHintText, which splits it into pages that fit the description
 * widget, and then ShowPage, which displays the current page and updates the page buttons. Icons
 * must be added before OnActivate, which connects their signals with their index in m_icons; the
 * handlers get that index back as the record. The selected icon, hint level and current page are
 * the state the handlers share.
 */
#include <ozm_ai_w6/AiHelpMap.h>

#include <ozm_ai_w6/HintPages.h>

#include "../menu/MenuInit.h"
#include "../options/WideText.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiMenuManager.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Text.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

namespace {

using menu::PlayButtonAction;
using menu::ReadHandle;
using options::SetWideText;

constexpr uint32_t kLevel = 5;
// A hovered or selected icon grows by half its size about its centre.
constexpr float kEnlargedOffset = 0.1875f;
constexpr float kEnlargedScale = 1.5f;
constexpr uint16_t kEmptyText[] = {0};

// The description widget as a page: it takes a character while the text
// still fits.
class WidgetPageSink : public HintPageSink {
public:
    explicit WidgetPageSink(const ResPtr& widget) : m_Widget(widget) {}
    bool Offer(char16_t character) override { return WidgetTextInsertChar(m_Widget, character); }
    void Clear() override { WidgetTextSetText(m_Widget, kEmptyText); }

private:
    // Only a reference is kept, so the sink must not outlive the handle it was given; SetHintText
    // uses it as a local.
    const ResPtr& m_Widget;
};

} // namespace

void AiHelpMap::OnLoadInitStruct(InitStruct& init)
{
    ReadHandle(init, "m_back_button", m_backButton, "");
    ReadHandle(init, "m_hint_description_widget", m_hintDescriptionWidget, "");
    InitReadArray(init, "m_hint_level_buttons", m_hintLevelButtons, "");
    InitReadArray(init, "m_icons_texture", m_iconsTexture, "");
    ReadHandle(init, "m_panel_background", m_panelBackground, "");
    ReadHandle(init, "m_panel_background_state", m_panelBackgroundState, "");
    InitReadArray(init, "m_warning_popup", m_warningPopups, "");
    {
        // The braces end the scope before the next handle is read, so only the fade's own fields
        // are looked up inside "m_widgetTransitionFade".
        InitScope scope(init, "m_widgetTransitionFade");
        m_widgetTransitionFade.Serialize(init);
    }
    ReadHandle(init, "m_previousPageWidget", m_previousPageWidget, "");
    ReadHandle(init, "m_nextPageWidget", m_nextPageWidget, "");
    ReadHandle(init, "m_nameWidget", m_nameWidget, "");
}

// The selection is an index into m_icons, so it is dropped together with the list; a kept one
// could point past the end or at another puzzle.
void AiHelpMap::ClearIcons()
{
    m_icons.clear();
    m_selectedIcon = kNoIcon;
}

// The order of the calls fixes each icon's record number. An icon added after OnActivate has no
// signals connected.
void AiHelpMap::AddIcon(const PuzzleIcon& icon) { m_icons.push_back(icon); }

void AiHelpMap::OnActivate()
{
    for (uint32_t level = 0; level < kHintLevels; ++level)
        ConnectWithUserData(WidgetButtonGetSignalPress(m_hintLevelButtons[level]), this, &AiHelpMap::OnHintLevelPress,
                            level, kLevel);
    Connect(WidgetButtonGetSignalPress(m_backButton), this, &AiHelpMap::OnBackButtonPress, kLevel);
    Connect(WidgetButtonGetSignalPress(m_previousPageWidget), this, &AiHelpMap::OnPreviousPagePress, kLevel);
    Connect(WidgetButtonGetSignalPress(m_nextPageWidget), this, &AiHelpMap::OnNextPagePress, kLevel);
    // Popup 0 asks before level 1, popup 1 before level 2; both listen only
    // while one of them is shown.
    for (uint32_t popup = 0; popup < kHintLevels - 1; ++popup) {
        auto& signal = WidgetPopupGetSignalButtonPressed(m_warningPopups[popup]);
        // The user data is the level the popup asks about: popup 0 carries 1, popup 1 carries 2.
        ConnectWithUserData(signal, this, &AiHelpMap::OnWarningPopupAnswer, popup + 1, 0);
        DisableUserDataConnection(signal, this, &AiHelpMap::OnWarningPopupAnswer);
    }
    for (uint32_t record = 0; record < m_icons.size(); ++record) {
        const ResPtr& icon = m_icons[record].iconWidget;
        ConnectWithUserData(WidgetGetSignalClick(icon), this, &AiHelpMap::OnIconClick, record, 1);
        ConnectWithUserData(WidgetGetSignalEnter(icon), this, &AiHelpMap::OnIconEnter, record, 0);
        ConnectWithUserData(WidgetGetSignalLeave(icon), this, &AiHelpMap::OnIconLeave, record, 0);
    }
    // Cleared before SelectHintLevel, which then changes only the level buttons and does not fetch
    // a hint text. It also sets the button of a level left from an earlier activation back to
    // normal.
    m_selectedIcon = kNoIcon;
    SelectHintLevel(0);
    UpdateIcons();
    m_widgetTransitionFade.OnActivate();
    WidgetButtonSetState(m_previousPageWidget, BUTTON_STATE_DISABLED);
    WidgetButtonSetState(m_nextPageWidget, BUTTON_STATE_DISABLED);
    if (!m_icons.empty()) {
        // The first icon's size serves for all of them when they grow and shrink, so the icons are
        // expected to share one size.
        m_referenceWidth = WidgetGetWidth(m_icons.front().iconWidget);
        m_referenceHeight = WidgetGetHeight(m_icons.front().iconWidget);
    }
    // Read once per activation; CountHints then adds to this copy and writes the sum back, so a
    // change made to the variable elsewhere in the meantime is overwritten.
    VariableGetValue(ResPtr(kHelpCounterVariable), m_helpCounter);
}

void AiHelpMap::UpdateIcons()
{
    for (PuzzleIcon& icon : m_icons) {
        // A state without a texture leaves the widget's texture as it is. The building's
        // visibility follows the visited flag either way.
        if (icon.state < ICON_TEXTURE_COUNT)
            WidgetCanvasSetTexture(icon.iconWidget, m_iconsTexture[icon.state]);
        GeometrySetVisibility(icon.building, icon.visited);
    }
}

void AiHelpMap::CountHints(uint32_t hints)
{
    m_helpCounter += hints;
    VariableSetValue(ResPtr(kHelpCounterVariable), m_helpCounter);
}

void AiHelpMap::OnBackButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    handled = stop = true;
    WidgetButtonSetState(m_backButton, BUTTON_STATE_SELECTED);
    AiMenuManager::GetInstance().LoadMenuA(static_cast<AiMenuManager::eMenu>(4));
}

void AiHelpMap::OnHintLevelPress(tavik::Resource*, bool&, bool&, uint32_t level)
{
    if (level > m_hintLevel) {
        // The level changes on the popup's answer.
        WidgetPopupPop(m_warningPopups[level - 1]);
        for (ResPtr& popup : m_warningPopups)
            EnableUserDataConnection(WidgetPopupGetSignalButtonPressed(popup), this, &AiHelpMap::OnWarningPopupAnswer);
    } else if (level < m_hintLevel) {
        SelectHintLevel(level);
    }
    // Adds the level in force after the press: going down from 2 to 1 adds 1, while a press at
    // level 0 that only raises a popup adds 0.
    CountHints(m_hintLevel);
}

void AiHelpMap::OnWarningPopupAnswer(tavik::Resource*, uint32_t button, uint32_t level)
{
    // Both popups stop listening before the answer is used, so one question takes one answer. Any
    // button other than 2 leaves the level unchanged.
    for (ResPtr& popup : m_warningPopups)
        DisableUserDataConnection(WidgetPopupGetSignalButtonPressed(popup), this, &AiHelpMap::OnWarningPopupAnswer);
    if (button == 2)
        SelectHintLevel(level);
}

// A click on the icon already selected changes nothing and is not counted.
void AiHelpMap::OnIconClick(tavik::Resource*, bool&, bool&, uint32_t record)
{
    if (record == m_selectedIcon || record >= m_icons.size())
        return;
    // The previous icon is still selected here, so its first hint may be fetched and split once
    // more; SetHintText below replaces those pages.
    SelectHintLevel(0);
    PlayButtonAction();
    PuzzleIcon& icon = m_icons[record];
    tavik::WideString hint;
    TextGetText(icon.hintTexts[0], hint);
    WidgetTextSetText(m_nameWidget, icon.name);
    SetHintText(hint);
    const uint32_t previous = m_selectedIcon;
    // Has to change before OnIconLeave is called for the previous icon, because OnIconLeave
    // ignores the selected record and the old icon would stay enlarged.
    m_selectedIcon = record;
    if (previous != kNoIcon) {
        // No longer the selected one, it shrinks back.
        OnIconLeave(m_icons[previous].iconWidget.GetPtr(), previous);
        WidgetCanvasSetTexture(icon.iconWidget, m_iconsTexture[ICON_HIGHLIGHTED]);
    }
    ShowPage();
    CountHints(1);
}

void AiHelpMap::OnIconEnter(tavik::Resource*, uint32_t record)
{
    // The selected icon is already enlarged; entering it again would shift it a second time.
    if (record == m_selectedIcon || record >= m_icons.size())
        return;
    const ResPtr& widget = m_icons[record].iconWidget;
    const oxa::Vector2 position = WidgetGetPosition(widget);
    // The position moves relative to where the widget is, while the size is set outright. With a
    // reference width of 64, an icon at x 100 goes to 88 and becomes 96 wide; RestoreIcon adds the
    // same 12 back. Each enlargement therefore needs exactly one restore, and both must use the
    // same offset.
    WidgetSetPosition2f(widget, position.x - kEnlargedOffset * m_referenceWidth,
                        position.y - kEnlargedOffset * m_referenceHeight);
    WidgetSetWidth(widget, kEnlargedScale * m_referenceWidth);
    WidgetSetHeight(widget, kEnlargedScale * m_referenceHeight);
    WidgetCanvasSetTexture(widget, m_iconsTexture[ICON_HIGHLIGHTED]);
}

void AiHelpMap::OnIconLeave(tavik::Resource*, uint32_t record)
{
    // The selected icon stays enlarged when the cursor leaves it; it shrinks when another is
    // selected or the selection is cleared.
    if (record == m_selectedIcon || record >= m_icons.size())
        return;
    RestoreIcon(m_icons[record]);
}

void AiHelpMap::RestoreIcon(PuzzleIcon& icon)
{
    const oxa::Vector2 position = WidgetGetPosition(icon.iconWidget);
    WidgetSetPosition2f(icon.iconWidget, position.x + kEnlargedOffset * m_referenceWidth,
                        position.y + kEnlargedOffset * m_referenceHeight);
    WidgetSetWidth(icon.iconWidget, m_referenceWidth);
    WidgetSetHeight(icon.iconWidget, m_referenceHeight);
    WidgetCanvasSetTexture(icon.iconWidget, m_iconsTexture[ICON_NORMAL]);
}

void AiHelpMap::OnPreviousPagePress(tavik::Resource*, bool&, bool&)
{
    PlayButtonAction();
    if (m_currentPage > 0)
        --m_currentPage;
    ShowPage();
}

// The test adds 1 to the page instead of subtracting 1 from the size, which would wrap when there
// are no pages.
void AiHelpMap::OnNextPagePress(tavik::Resource*, bool&, bool&)
{
    PlayButtonAction();
    // Its button is disabled on the last page; a press that comes anyway
    // stays there.
    if (m_currentPage + 1 < m_pages.size())
        ++m_currentPage;
    ShowPage();
}

void AiHelpMap::SelectHintLevel(uint32_t level)
{
    if (level >= kHintLevels)
        return;
    // The old button is released first and the new one selected last, so choosing the current
    // level again still ends with its button selected.
    WidgetButtonSetState(m_hintLevelButtons[m_hintLevel], BUTTON_STATE_NORMAL);
    m_hintLevel = level;
    if (m_selectedIcon != kNoIcon) {
        tavik::WideString hint;
        TextGetText(m_icons[m_selectedIcon].hintTexts[level], hint);
        SetHintText(hint);
        ShowPage();
    }
    WidgetButtonSetState(m_hintLevelButtons[m_hintLevel], BUTTON_STATE_SELECTED);
}

// The split tries the characters out on the description widget itself, so ShowPage has to follow
// to put the first page there.
void AiHelpMap::SetHintText(const tavik::WideString& text)
{
    WidgetPageSink sink(m_hintDescriptionWidget);
    m_pages = SplitHintPages(text, sink);
    m_currentPage = 0;
}

// With three pages, page 0 enables only "next", page 1 both buttons and page 2 only "previous".
// With no pages the text is left untouched.
void AiHelpMap::ShowPage()
{
    if (m_pages.size() < 2) {
        WidgetButtonSetState(m_previousPageWidget, BUTTON_STATE_DISABLED);
        WidgetButtonSetState(m_nextPageWidget, BUTTON_STATE_DISABLED);
    } else {
        WidgetButtonSetState(m_previousPageWidget, m_currentPage == 0 ? BUTTON_STATE_DISABLED : BUTTON_STATE_NORMAL);
        WidgetButtonSetState(m_nextPageWidget,
                             m_currentPage + 1 == m_pages.size() ? BUTTON_STATE_DISABLED : BUTTON_STATE_NORMAL);
    }
    if (m_currentPage < m_pages.size())
        SetWideText(m_hintDescriptionWidget, m_pages[m_currentPage]);
}

void AiHelpMap::ClearSelection()
{
    if (m_selectedIcon != kNoIcon) {
        PuzzleIcon& icon = m_icons[m_selectedIcon];
        m_selectedIcon = kNoIcon;
        RestoreIcon(icon);
    }
    // Without pages, a later press of a page button finds nothing to show and leaves the emptied
    // description alone.
    m_pages.clear();
    m_currentPage = 0;
    WidgetTextSetText(m_hintDescriptionWidget, kEmptyText);
    WidgetTextSetText(m_nameWidget, kEmptyText);
}

} // namespace ai
