#include <ozm_tavik/FontManager.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/TextWidget.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"
#include "ui/PlainLetters.h"
#include "ui/WidgetClock.h"

#include <orvo_tools/EffectDefaultFont.h>
#include <orvo_tools/Font.h>

#include <nevra/Camera.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/Matrix.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <base/Matrix44.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace tavik {

const ozm_base::Class TextWidget::ms_class("TextWidget", &Widget2D::ms_class, 0, nullptr);

namespace {

// A missing font's letters fall back to this code, which fonts leave empty.
constexpr uint16_t kDefaultChar = 127;
constexpr uint16_t kLineBreak = 10;
// Every camera culling bit: the widget's tasks are drawn whatever the mask.
constexpr uint32_t kTextCullingBits = 0xFFFFFFFFu;
constexpr uint16_t kCaret[] = {'_', 0};

orvo_tools::EffectDefaultFont* AsFontEffect(orvo::Effect* effect)
{
    return effect && effect->GetClassID() == orvo_tools::EffectDefaultFont::kClassID
               ? static_cast<orvo_tools::EffectDefaultFont*>(effect)
               : nullptr;
}

} // namespace

TextWidget::TextWidget()
    : m_WorldMatrix(orvo::Matrix::Create(oxa::Matrix44::Identity)), m_CaretTimer(WidgetClock(), 1000, false)
{
    m_KeySlot.Set(this, &TextWidget::OnKeyPressed);
    m_TimerSlot.Set(this, &TextWidget::OnTimerTick);
}

TextWidget::TextWidget(const char* fontName, float width, float height, float relativeFontHeight, bool background,
                       orvo_tools::Page::enumAlignment alignment)
    : TextWidget()
{
    m_Width = width;
    m_Height = height;
    m_RelativeFontHeight = relativeFontHeight;
    m_Alignment = alignment;
    SetFont(fontName, true);
    CreatePage(width, height);
    if (background)
        CreateOverlay();
}

TextWidget::~TextWidget()
{
    m_KeySlot.Disconnect();
    m_TimerSlot.Disconnect();
}

Resource* TextWidget::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* TextWidget::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<TextWidget>(serializer);
}

void TextWidget::SetFont(const char* name, bool defaultChar)
{
    m_Font = FontManager::GetSingletonInstance()->GetFont(name, kFontFolder, 1);
    if (!m_Font)
        return;
    ConfigureFont();
    if (defaultChar)
        m_Font->SetDefaultChar(kDefaultChar);
}

void TextWidget::ConfigureFont()
{
    if (!m_Font || m_Font->GetNumberOfEffects() == 0)
        return;
    // Glyph pages of alpha only carry no colour: the glyphs take the text
    // colour as it is; other pages tint it.
    const orvo_tools::EffectDefaultFont* first = AsFontEffect(m_Font->GetEffect(0));
    const orvo::Texture* texture = first ? first->m_texture.Get() : nullptr;
    const bool alphaOnly = texture && texture->GetRequestedPixelFormat() == gfx_tools::PIXELFORMAT_A_8;
    for (int32_t i = 0; i < m_Font->GetNumberOfEffects(); ++i)
        if (orvo_tools::EffectDefaultFont* effect = AsFontEffect(m_Font->GetEffect(i)))
            effect->m_colorOp.Set(alphaOnly ? orvo::TEXTUREOP_SELECTARG1 : orvo::TEXTUREOP_MODULATE);
}

void TextWidget::CreatePage(float width, float height)
{
    m_Page = orvo_tools::Page::Create(width, height, orvo_tools::Page::PAGETYPE_2D, true);
    if (!m_Page)
        return;
    if (m_Font)
        m_Page->SetFont(m_Font.Get());
    m_Page->SetRelativeFontHeight(m_RelativeFontHeight);
    m_Page->SetAlignment(m_Alignment);
    m_Page->SetFontColor(m_TextColor.x, m_TextColor.y, m_TextColor.z);
    m_TextDirty = true;
    m_Redraw = true;
}

void TextWidget::CreateOverlay()
{
    const oxa::Vector2 half(m_Width / 2.0f, m_Height / 2.0f);
    m_Background.reset(GraphicOverlay::Create(-half, half));
    // Drawn by the widget, on no scene layer.
    m_Background->SetLayerNodeType(Node::LAYER_NODE_NONE);
    m_Background->Visible(m_Visible && m_ShowBackground);
}

void TextWidget::SetTextResourceName(const oxa::BasicString& name)
{
    m_TextResourceName = name == "null" ? oxa::BasicString() : name;
}

void TextWidget::Load(oxa::ParsedSection* section, bool loadChildren)
{
    Widget2D::Load(section, false);
    SetScreenRegionDirty();
    oxa::BasicString fontName;
    if (ReadWidgetField(section, 4, *this, fontName))
        SetFont(fontName.c_str(), false);
    ReadWidgetField(section, 5, *this, m_RelativeFontHeight);
    ReadWidgetField(section, 6, *this, m_TextColor);
    CreatePage(m_Width, m_Height);

    const uint32_t count = section ? section->GetChildCount() : 0;
    uint32_t read = 6;
    if (count > read) {
        bool background = false;
        if (ReadWidgetField(section, ++read, *this, background) && background)
            CreateOverlay();
    }
    if (count > read) {
        oxa::BasicString alignment;
        if (ReadWidgetField(section, ++read, *this, alignment)) {
            if (alignment == "center")
                m_Alignment = orvo_tools::Page::ALIGNMENT_CENTER;
            else if (alignment == "right")
                m_Alignment = orvo_tools::Page::ALIGNMENT_RIGHT;
        }
        if (m_Page)
            m_Page->SetAlignment(m_Alignment);
    }
    if (count > read) {
        oxa::BasicString name;
        if (ReadWidgetField(section, ++read, *this, name))
            SetTextResourceName(name);
    }
    if (count > read)
        ReadWidgetField(section, ++read, *this, m_BlinkFrequency);
    if (loadChildren && count > read)
        LoadChildren(section->GetBegin() + read, section->GetEnd());
}

void TextWidget::Serialize(oxa::Serializer& serializer)
{
    SerializeFrame(serializer);
    oxa::BasicString fontName;
    SerializeScrambledBlock(serializer, fontName);
    serializer.Serialize(m_RelativeFontHeight);
    SerializeWidgetColor(serializer, m_TextColor);
    bool background = false;
    serializer.Serialize(background);
    uint32_t alignment = 0;
    serializer.Serialize(alignment);
    oxa::BasicString textResource;
    SerializeScrambledBlock(serializer, textResource);
    serializer.Serialize(m_BlinkFrequency);

    // The record numbers its alignments from 1.
    if (alignment >= 1 && alignment <= 3)
        m_Alignment = static_cast<orvo_tools::Page::enumAlignment>(alignment - 1);
    SetTextResourceName(textResource);
    SetScreenRegionDirty();
    SetFont(fontName.c_str(), true);
    CreatePage(m_Width, m_Height);
    if (background)
        CreateOverlay();
}

void TextWidget::Activate()
{
    if (m_TextResourceName.empty())
        return;
    Resource* resource = Resource::GetResource(m_TextResourceName.c_str());
    if (!resource || !resource->IsInstanceOf(Text::GetStaticType())) {
        TAVIK_WARNING("Text widget \"%s\": no text \"%s\"; its text is kept.", GetName(), m_TextResourceName.c_str());
        return;
    }
    const char16_t* source = static_cast<Text*>(resource)->GetText();
    oxa::Vector<uint16_t> text(source, source + std::char_traits<char16_t>::length(source));
    text.push_back(0);
    SetText(text.data());
}

void TextWidget::SetText(const uint16_t* text)
{
    m_Text.clear();
    for (const uint16_t* c = text; c && *c; ++c)
        m_Text.push_back(*c);
    m_Text.push_back(0);
    if (GetTextLength() > 0) {
        m_CaretIndex = GetTextLength();
        m_TextDirty = true;
    } else {
        if (m_Page)
            m_Page->ClearVariableStrings();
        m_CaretIndex = 0;
    }
    m_Redraw = true;
    EmitTextChanged();
}

void TextWidget::GetText(WideString& out) const
{
    out.assign(m_Text.begin(), m_Text.end() - 1);
}

void TextWidget::SetHeight(float height)
{
    Widget2D::SetHeight(height);
    CreatePage(m_Page ? m_Page->GetWidth() : m_Width, height);
    const oxa::Vector<uint16_t> text = m_Text;
    SetText(text.data());
}

void TextWidget::SetTextColor(float red, float green, float blue)
{
    m_TextColor = oxa::Vector3(red, green, blue);
    if (m_Page)
        m_Page->SetFontColor(red, green, blue);
    m_TextDirty = true;
}

void TextWidget::ShowBackground(bool show)
{
    m_ShowBackground = show;
    if (m_Background)
        m_Background->Visible(m_Visible && show);
}

void TextWidget::SetBackgroundColor(float red, float green, float blue)
{
    if (m_Background)
        m_Background->SetBlendColor(red, green, blue);
}

void TextWidget::SetBackgroundAlpha(float alpha)
{
    if (m_Background)
        m_Background->SetBlendAlpha(alpha);
}

void TextWidget::Visible(bool visible)
{
    Widget2D::Visible(visible);
    if (m_Background)
        m_Background->Visible(visible && m_ShowBackground);
}

void TextWidget::SetBlendAlpha(float alpha)
{
    Widget2D::SetBlendAlpha(alpha);
    if (m_Background)
        m_Background->SetBlendAlpha(alpha);
}

bool TextWidget::IsTextFitInPage() const
{
    return !m_Page || !m_Page->IsEndOfPage();
}

void TextWidget::AddTextToPage()
{
    if (!m_Page)
        return;
    m_Page->SetRelativeTextPosition(0.0f, 1.0f);
    m_Page->GoToNextLine();
    m_Page->AddVariableString(m_Text.data());
}

void TextWidget::RebuildStrings()
{
    if (!m_Page)
        return;
    m_Page->ClearVariableStrings();
    AddTextToPage();
}

void TextWidget::PostRefresh()
{
    oxa::Matrix44 world;
    world.SetTranslation(oxa::Vector3(m_ScreenPosition.x, 0.0f, -m_ScreenPosition.y));
    m_WorldMatrix->Set(world);
    if (m_Background)
        m_Background->SetRegion(m_ScreenPosition, m_ScreenPosition + oxa::Vector2(m_Width, m_Height));
}

void TextWidget::Render(nevra::NodeVisitorRender* visitor)
{
    const bool entry = IsTextEntryActive();
    const bool pending = m_TextDirty || m_Redraw;
    if (m_Page && ((entry && (pending || m_DirectionRequest != orvo_tools::Page::DIRECTION_NONE)) ||
                   (m_Visible && pending))) {
        RebuildStrings();
        if (m_DirectionRequest != orvo_tools::Page::DIRECTION_NONE) {
            m_CaretIndex = m_Page->GetTextAtDirection(m_Text.data(), m_CaretIndex, m_DirectionRequest);
            m_DirectionRequest = orvo_tools::Page::DIRECTION_NONE;
        }
        if (m_CaretShown) {
            const uint16_t length = GetTextLength();
            const oxa::Vector3 last = length > 0 ? m_Page->GetRelativeTextPos(m_Text.data(), length - 1)
                                                 : oxa::Vector3(0.0f, 0.0f, 0.0f);
            const oxa::Vector3 caret = m_Page->GetRelativeTextPos(m_Text.data(), m_CaretIndex);
            m_Page->SetRelativeTextPosition(caret.x, caret.y);
            m_Page->SetAlignment(orvo_tools::Page::ALIGNMENT_LEFT);
            m_Page->AddVariableString(kCaret);
            m_Page->SetAlignment(m_Alignment);
            m_Page->SetRelativeTextPosition(last.x, last.y);
        }
        m_Page->GenerateRenderTasks();
        m_TextDirty = false;
        m_Redraw = false;
    }
    m_InsertedPositions.clear();
    if (!m_Visible)
        return;

    if (visitor && m_Background)
        if (nevra::Node* node = m_Background->GetNode())
            node->Accept(visitor);
    OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    nevra::Node* cameraNode = module ? module->GetCameraFull() : nullptr;
    auto* camera = cameraNode ? static_cast<nevra::Camera*>(cameraNode->GetObject()) : nullptr;
    for (int32_t i = 0; m_Page && i < m_Page->GetNumberOfVariableRenderTasks(); ++i) {
        orvo::RenderTask* task = m_Page->GetVariableRenderTask(i);
        task->SetWorldMatrix(m_WorldMatrix.Get());
        // Both alpha parameters: the font effect takes its alpha into the
        // material only when its task is compiled, on the first draw, and a
        // widget drawn first while fading in would keep that alpha.
        if (orvo_tools::EffectDefaultFont* effect = AsFontEffect(task->GetEffect())) {
            effect->m_alpha.Set(m_BlendAlpha);
            effect->m_material.m_alpha.Set(m_BlendAlpha);
        }
        if (camera)
            camera->Render(task, kTextCullingBits);
    }
    Widget2D::Render(visitor);
}

void TextWidget::ConnectKeySlot()
{
    // Connecting again moves the slot to the back of the signal.
    m_KeySlot.Disconnect();
    InputManager::GetLocKeySignal().Connect(m_KeySlot);
}

void TextWidget::ActivateTextEntry(uint16_t caretIndex)
{
    ConnectKeySlot();
    m_CaretIndex = std::min(caretIndex, GetTextLength());
    m_CaretShown = true;
    m_Redraw = true;
    ActivateTimer();
}

void TextWidget::ActivateTextEntry(const oxa::Vector2& cursorPosition)
{
    ConnectKeySlot();
    if (m_TextDirty) {
        RebuildStrings();
        m_TextDirty = false;
    }
    m_CaretIndex = m_Page ? m_Page->GetTextAtPosition(m_Text.data(), cursorPosition.x - m_ScreenPosition.x,
                                                      cursorPosition.y - m_ScreenPosition.y)
                          : 0;
    m_CaretIndex = std::min(m_CaretIndex, GetTextLength());
    m_CaretShown = true;
    m_Redraw = true;
    ActivateTimer();
}

void TextWidget::ActivateTimer()
{
    // The frequency comes from widget files: one that is not a number does
    // not blink, and the half period always fits the timer's milliseconds.
    const float frequency = std::fabs(m_BlinkFrequency);
    if (!(frequency > 0.0001f))
        return;
    m_CaretTimer.SetTick(static_cast<uint32_t>(std::min(1000.0f / (2.0f * frequency), 4.0e9f)));
    m_CaretTimer.Start();
    m_TimerSlot.Disconnect();
    m_CaretTimer.GetSignal().Connect(m_TimerSlot);
}

void TextWidget::OnTimerTick(ozm_base::Timer&)
{
    m_CaretShown = !m_CaretShown;
    m_Redraw = true;
}

void TextWidget::DeactivateTextEntry()
{
    m_KeySlot.Disconnect();
    if (m_CaretShown)
        m_Redraw = true;
    m_CaretShown = false;
    m_CaretTimer.Stop();
    m_TimerSlot.Disconnect();
}

void TextWidget::OnKeyPressed(const LocKeyEvent& event)
{
    if (!m_Visible)
        return;
    if (!event.m_Special) {
        if (event.m_Code == LocKeyEvent::CODE_BACKSPACE)
            DeleteChar(true);
        else if (event.m_Code == LocKeyEvent::CODE_ENTER)
            InsertChar(kLineBreak, true);
        else
            InsertChar(event.m_Code, false);
        return;
    }
    switch (event.m_Code) {
    case LocKeyEvent::CODE_END:
        m_DirectionRequest = orvo_tools::Page::DIRECTION_END_OF_LINE;
        break;
    case LocKeyEvent::CODE_HOME:
        m_DirectionRequest = orvo_tools::Page::DIRECTION_START_OF_LINE;
        break;
    case LocKeyEvent::CODE_LEFT:
        if (m_CaretIndex > 0)
            --m_CaretIndex;
        m_Redraw = true;
        break;
    case LocKeyEvent::CODE_UP:
        m_DirectionRequest = orvo_tools::Page::DIRECTION_UP;
        break;
    case LocKeyEvent::CODE_RIGHT:
        if (m_CaretIndex < GetTextLength())
            ++m_CaretIndex;
        m_Redraw = true;
        break;
    case LocKeyEvent::CODE_DOWN:
        m_DirectionRequest = orvo_tools::Page::DIRECTION_DOWN;
        break;
    case LocKeyEvent::CODE_INSERT:
        m_Overwrite = !m_Overwrite;
        break;
    case LocKeyEvent::CODE_DELETE:
        DeleteChar(false);
        break;
    default:
        break;
    }
}

void TextWidget::InsertAt(uint16_t index, uint16_t character)
{
    m_Text.insert(m_Text.begin() + index, character);
}

void TextWidget::EraseAt(uint16_t index)
{
    m_Text.erase(m_Text.begin() + index);
}

bool TextWidget::InsertChar(uint16_t character, bool force)
{
    if (!force && !CanDraw(character))
        return InsertStandIn(character);
    // The text's length must stay countable by the caret.
    if (GetTextLength() == UINT16_MAX)
        return false;
    const bool overwritten = m_Overwrite && m_CaretIndex < GetTextLength();
    const uint16_t replaced = overwritten ? m_Text[m_CaretIndex] : 0;
    if (overwritten)
        EraseAt(m_CaretIndex);
    InsertAt(m_CaretIndex, character);
    RebuildStrings();
    if (!IsTextFitInPage()) {
        EraseAt(m_CaretIndex);
        if (overwritten)
            InsertAt(m_CaretIndex, replaced);
        RebuildStrings();
        m_TextDirty = true;
        return false;
    }
    if (character == kLineBreak)
        SignalNewLine.Emit(this);
    m_InsertedPositions.push_back(m_CaretIndex);
    ++m_CaretIndex;
    m_TextDirty = true;
    m_Redraw = true;
    SignalInsertChar.Emit(this);
    EmitTextChanged();
    return true;
}

bool TextWidget::CanDraw(uint16_t character) const { return m_Font && m_Font->IsLetterRenderable(character); }

bool TextWidget::InsertStandIn(uint16_t character)
{
    // The text keeps what the box shows: a letter with a mark the font has
    // no glyph for is written with its plain letters, any other character
    // with the font's sign for a missing letter. Without either the key is
    // refused, and the box does not move on. A control character (a tab,
    // an escape) is no letter: it is refused too.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return true;
    const std::string_view plain = PlainLetters(character);
    if (!plain.empty() && std::all_of(plain.begin(), plain.end(), [this](char c) { return CanDraw(uint16_t(c)); })) {
        for (const char c : plain)
            if (!InsertChar(uint16_t(c), true))
                return false;
        return true;
    }
    if (m_Font && CanDraw(m_Font->GetDefaultChar()))
        return InsertChar(m_Font->GetDefaultChar(), true);
    return true;
}

void TextWidget::DeleteChar(bool backward)
{
    if (backward) {
        if (m_CaretIndex == 0)
            return;
        --m_CaretIndex;
        EraseAt(m_CaretIndex);
        m_Redraw = true;
    } else {
        if (m_CaretIndex >= GetTextLength())
            return;
        EraseAt(m_CaretIndex);
    }
    m_TextDirty = true;
    SignalDeleteChar.Emit(this);
    EmitTextChanged();
}

void TextWidget::DeleteLastChar()
{
    // From the last position back, so that each erase leaves the positions
    // still to go where they were.
    oxa::Vector<uint16_t> positions = m_InsertedPositions;
    std::sort(positions.begin(), positions.end(), std::greater<>());
    for (const uint16_t position : positions) {
        if (position >= GetTextLength())
            continue;
        EraseAt(position);
        if (position < m_CaretIndex)
            --m_CaretIndex;
    }
    m_InsertedPositions.clear();
    m_TextDirty = true;
    m_Redraw = true;
    EmitTextChanged();
}

void TextWidget::LostFocus()
{
    if (!m_CaretShown)
        return;
    m_FocusLost = true;
    Widget2D::LostFocus();
}

void TextWidget::GainFocus()
{
    if (!m_FocusLost)
        return;
    Widget2D::GainFocus();
    m_FocusLost = false;
}

} // namespace tavik
