#pragma once

#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/Widget2D.h>

#include <ozm_base/Timer.h>

#include <orvo_tools/Page.h>

#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace orvo {
class Matrix;
}
namespace orvo_tools {
class Font;
}

namespace tavik {

class GraphicOverlay;

// A block of wide text laid out on a text page in a bitmap font, with a
// colour, an alignment and an optional background rectangle. While text
// entry is active it takes the localised keys and shows a caret, which
// blinks when a frequency is set.
class TextWidget : public Widget2D {
public:
    using TextSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 58;
    static const uint32_t ms_version = 1;
    // Where the interface fonts are read from.
    static constexpr const char* kFontFolder = "/common/font/";

    TextWidget();
    TextWidget(const char* fontName, float width, float height, float relativeFontHeight, bool background,
               orvo_tools::Page::enumAlignment alignment);
    ~TextWidget() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Takes the text of the named text resource; child resources are not
    // activated.
    void Activate() override;
    // The frame, font, height, colour, background, alignment, text resource
    // name and blink frequency; no children.
    void Serialize(oxa::Serializer& serializer) override;
    // Nodes 1 to 3 the frame, 4 the font name, 5 the relative font height, 6
    // the colour; then, while nodes remain, 7 the background flag, 8 the
    // alignment, 9 the text resource name and 10 the blink frequency. The
    // children follow the last node read.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;
    void SetHeight(float height) override;
    void SetBlendAlpha(float alpha) override;
    void Visible(bool visible) override;
    void Render(nevra::NodeVisitorRender* visitor) override;
    void PostRefresh() override;
    // Only while the caret is shown.
    void LostFocus() override;
    // Only after a focus loss that LostFocus took.
    void GainFocus() override;

    void SetText(const uint16_t* text);
    // Zero-terminated.
    const uint16_t* GetText() const { return m_Text.data(); }
    void GetText(WideString& out) const;
    uint16_t GetTextLength() const { return static_cast<uint16_t>(m_Text.size() - 1); }

    void SetTextColor(float red, float green, float blue);
    void ShowBackground(bool show);
    void SetBackgroundColor(float red, float green, float blue);
    void SetBackgroundAlpha(float alpha);
    bool IsTextFitInPage() const;

    void ActivateTextEntry(uint16_t caretIndex);
    // The caret goes to the character under the cursor.
    void ActivateTextEntry(const oxa::Vector2& cursorPosition);
    void DeactivateTextEntry();
    bool IsTextEntryActive() const { return m_KeySlot.IsConnected(); }
    // False when the character would not fit on the page (the text is then
    // unchanged). Without `force`, a character the font cannot draw is
    // written as the box can show it: a marked letter with its plain letters
    // ("é" as "e"), any other with the font's sign for a missing letter;
    // where the font has neither it is refused and answers true.
    bool InsertChar(uint16_t character, bool force);
    // Takes back the characters inserted since the last render.
    void DeleteLastChar();

    orvo_tools::Page* GetPage() const { return m_Page.Get(); }
    orvo_tools::Font* GetFont() const { return m_Font.Get(); }
    GraphicOverlay* GetBackground() const { return m_Background.get(); }
    orvo::Matrix* GetWorldMatrix() const { return m_WorldMatrix.Get(); }
    uint16_t GetCaretIndex() const { return m_CaretIndex; }
    bool IsCaretShown() const { return m_CaretShown; }
    bool IsOverwrite() const { return m_Overwrite; }
    bool IsFocusLost() const { return m_FocusLost; }
    orvo_tools::Page::enumAlignment GetAlignment() const { return m_Alignment; }
    float GetBlinkFrequency() const { return m_BlinkFrequency; }
    void SetBlinkFrequency(float frequency) { m_BlinkFrequency = frequency; }
    float GetRelativeFontHeight() const { return m_RelativeFontHeight; }
    const oxa::BasicString& GetTextResourceName() const { return m_TextResourceName; }
    const ozm_base::Timer& GetCaretTimer() const { return m_CaretTimer; }

    TextSignal SignalTextChanged;
    // Shared by all text widgets.
    static inline TextSignal SignalInsertChar;
    static inline TextSignal SignalDeleteChar;
    static inline TextSignal SignalNewLine;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "text_widget"; }
    static Resource* CreateResource() { return new TextWidget(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    void OnKeyPressed(const LocKeyEvent& event);
    bool CanDraw(uint16_t character) const;
    // A character the font cannot draw, written as the box can show it.
    bool InsertStandIn(uint16_t character);
    void DeleteChar(bool backward);
    void AddTextToPage();
    void RebuildStrings();
    void ConfigureFont();
    void CreateOverlay();
    void ActivateTimer();
    void OnTimerTick(ozm_base::Timer& timer);
    void ConnectKeySlot();
    // A new page of the widget's size, with the font and settings it has.
    void CreatePage(float width, float height);
    void SetFont(const char* name, bool defaultChar);
    void SetTextResourceName(const oxa::BasicString& name);
    void InsertAt(uint16_t index, uint16_t character);
    void EraseAt(uint16_t index);
    void EmitTextChanged() { SignalTextChanged.Emit(this); }

    InputManager::LocKeySignal::Descriptor::FunctionMember<TextWidget> m_KeySlot;
    ozm_base::Timer::TimerSignal::Descriptor::FunctionMember<TextWidget> m_TimerSlot;
    oxa::RefPtr<orvo_tools::Page> m_Page;
    oxa::RefPtr<orvo_tools::Font> m_Font;
    // Always ends with a zero.
    oxa::Vector<uint16_t> m_Text{0};
    oxa::BasicString m_TextResourceName;
    oxa::RefPtr<orvo::Matrix> m_WorldMatrix;
    oxa::Vector<uint16_t> m_InsertedPositions;
    orvo_tools::Page::enumDirection m_DirectionRequest = orvo_tools::Page::DIRECTION_NONE;
    orvo_tools::Page::enumAlignment m_Alignment = orvo_tools::Page::ALIGNMENT_LEFT;
    std::unique_ptr<GraphicOverlay> m_Background;
    ozm_base::Timer m_CaretTimer;
    float m_BlinkFrequency = 0.0f;
    float m_RelativeFontHeight = 0.0f;
    oxa::Vector3 m_TextColor{1.0f, 1.0f, 1.0f};
    uint16_t m_CaretIndex = 0;
    bool m_Overwrite = false;
    bool m_CaretShown = false;
    bool m_TextDirty = true;
    bool m_Redraw = true;
    bool m_FocusLost = false;
    bool m_ShowBackground = false;
};

} // namespace tavik
