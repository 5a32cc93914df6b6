/*
 * Turns strings into positioned, coloured glyphs and keeps them in batches, one per glyph page of
 * each font used, until GenerateRenderTasks() makes render tasks of them. Sizes and positions come
 * in as fractions of the page and are stored in page units, with y growing upwards from the bottom
 * edge. A font must be set before text is added, since strings added without one are ignored.
 * Constant strings must be added before the first GenerateRenderTasks(), while variable strings
 * can be added, cleared and added again.
 */
#include <orvo_tools/Page.h>

#include <cmath>
#include <cstdint>

namespace orvo_tools {

namespace {

// The glyph storage reserved for a new font, shared among its glyph pages.
constexpr int32_t kReservedGlyphsPerFont = 16;

// The low 8 bits of the integer part of value × 255; values whose product
// has no integer part that fits are taken as 0.
int32_t ChannelByte(float value)
{
    // Truncates and then wraps instead of clamping: 0.5 gives 127.5 and so 127, 1.0 gives 255, but
    // 1.01 gives 257 and so 1.
    const double scaled = static_cast<double>(value) * 255.0;
    // The negated comparison also catches NaN, and the bound keeps the cast to int64_t within
    // range.
    if (!(std::fabs(scaled) < 9.0e15))
        return 0;
    return static_cast<int32_t>(static_cast<int64_t>(scaled) & 0xFF);
}

// Appends a clone of every task of `source` to `target`.
void CloneTasks(const Page::RenderTaskVector& source, Page::RenderTaskVector& target, orvo::EnumCloneType kind)
{
    target.reserve(source.size());
    for (const oxa::RefPtr<orvo::RenderTask>& task : source) {
        // A task whose clone comes back null is skipped, so the target can end up shorter than the
        // source.
        if (auto* clone = static_cast<orvo::RenderTask*>(task->Clone(kind)))
            target.push_back(oxa::RefPtr<orvo::RenderTask>(clone));
    }
}

} // namespace

Page* Page::Create(float width, float height, enumPageType type, bool formatted)
{
    return new Page(width, height, type, formatted);
}

Page::Page(float width, float height, enumPageType type, bool formatted)
    : m_width(width), m_height(height), m_pageType(type), m_formatted(formatted)
{
}

Page::Page(const Page& source, orvo::EnumCloneType kind)
    : m_currentFont(source.m_currentFont),
      m_fontHeight(source.m_fontHeight),
      m_fontRatio(source.m_fontRatio),
      m_textPosition(source.m_textPosition),
      m_interlineSpace(source.m_interlineSpace),
      m_width(source.m_width),
      m_height(source.m_height),
      m_pageType(source.m_pageType),
      m_alignment(source.m_alignment),
      m_constantTasksGenerated(source.m_constantTasksGenerated),
      m_formatted(source.m_formatted)
{
    m_fontColor = oxa::ColorPacked(source.m_fontColor.GetRed(), source.m_fontColor.GetGreen(),
                                   source.m_fontColor.GetBlue(), 0xFF);
    m_fonts.reserve(source.m_fonts.size());
    // The fonts are cloned in their original order, which keeps the copied m_currentFont index
    // pointing at the matching entry. Glyphs not yet made into tasks are copied along with them.
    for (const FontBatches& entry : source.m_fonts) {
        FontBatches copy;
        copy.font = static_cast<Font*>(entry.font->Clone(kind));
        copy.constantBatches = entry.constantBatches;
        copy.variableBatches = entry.variableBatches;
        m_fonts.push_back(std::move(copy));
    }
    CloneTasks(source.m_constantTasks, m_constantTasks, kind);
    CloneTasks(source.m_variableTasks, m_variableTasks, kind);
}

Page::~Page() = default;

// A shared clone is this very page and not a new object; a deep clone copies the page and passes
// the same kind on to its fonts and tasks. Other kinds give null.
orvo::Resource* Page::Clone(orvo::EnumCloneType kind)
{
    if (kind == orvo::CLONE_SHARED)
        return this;
    if (kind != orvo::CLONE_DEEP)
        return nullptr;
    return new Page(*this, kind);
}

// Fonts are matched by address, so two equal fonts held in separate objects get separate entries.
int32_t Page::FindFontIndex(const Font* font) const
{
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].font.Get() == font)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void Page::AddNewFont(Font* font)
{
    FontBatches entry;
    entry.font = font;
    const int32_t pages = font->GetNumberOfEffects();
    // A font without glyph pages gets no batch: its letters make no glyph.
    if (pages > 0) {
        // Only a capacity hint, from an integer division: 3 glyph pages reserve 5 glyphs each, and
        // more than 16 pages reserve none. Batches still grow as needed.
        const auto reserved = static_cast<size_t>(kReservedGlyphsPerFont / pages);
        for (oxa::Vector<GlyphBatch>* batches : {&entry.constantBatches, &entry.variableBatches}) {
            batches->reserve(static_cast<size_t>(pages));
            // The batch at position i belongs to glyph page i. A letter's material index picks its
            // batch, and the same position later picks the font's effect, so batches must not be
            // reordered or removed singly.
            for (int32_t i = 0; i < pages; ++i)
                batches->emplace_back().reserve(reserved);
        }
    }
    m_fonts.push_back(std::move(entry));
}

void Page::ComputeFontRatio()
{
    const Font* font = GetFont();
    if (!font)
        return;
    const float height = font->GetFontHeight();
    // A font whose letters have no height has no scale to give.
    m_fontRatio = height != 0.0f ? m_fontHeight / height : 0.0f;
}

void Page::SetFont(Font* font)
{
    // A null font leaves the current one in place.
    if (!font)
        return;
    if (m_currentFont >= 0 && m_fonts[static_cast<size_t>(m_currentFont)].font.Get() == font)
        return;
    // Returning to a font used earlier finds its entry again, so new text joins the batches that
    // font already has.
    int32_t index = FindFontIndex(font);
    if (index < 0) {
        AddNewFont(font);
        index = static_cast<int32_t>(m_fonts.size()) - 1;
    }
    m_currentFont = index;
    ComputeFontRatio();
}

Font* Page::GetFont() const
{
    return m_currentFont >= 0 ? m_fonts[static_cast<size_t>(m_currentFont)].font.Get() : nullptr;
}

void Page::SetFontColor(float red, float green, float blue)
{
    m_fontColor = oxa::ColorPacked(ChannelByte(red), ChannelByte(green), ChannelByte(blue), 0xFF);
}

void Page::SetRelativeFontHeight(float height)
{
    m_fontHeight = height * m_height;
    ComputeFontRatio();
}

void Page::SetRelativeInterlineSpace(float space)
{
    m_interlineSpace = space * m_height;
}

void Page::SetRelativeTextPosition(float x, float y)
{
    m_textPosition.x = x * m_width;
    m_textPosition.y = y * m_height;
}

// Moves down by one line step. Formatted text also returns to the left edge, while unformatted
// text keeps its x, so lines stay aligned under the position the caller chose.
void Page::GoToNextLine()
{
    m_textPosition.y -= m_interlineSpace + m_fontHeight;
    if (m_formatted)
        m_textPosition.x = 0.0f;
}

bool Page::IsEndOfPage() const
{
    return m_textPosition.y < 0.0f;
}

bool Page::IsImminentEndOfPage() const
{
    // Asks whether one more line step would leave the page. With a step of 0.75, y = 0.75 lands
    // exactly on 0 and still fits, while y = 0.5 does not.
    return m_textPosition.y - m_interlineSpace - m_fontHeight < 0.0f;
}

float Page::GetRelativeStringWidth(const char* text) const
{
    const Font* font = GetFont();
    return font ? font->GetStringWidth(text) * m_fontRatio / m_width : 0.0f;
}

float Page::GetRelativeStringWidth(const uint16_t* text) const
{
    const Font* font = GetFont();
    return font ? font->GetStringWidth(text) * m_fontRatio / m_width : 0.0f;
}

void Page::ConvertToWString(const char* text, oxa::Vector<uint16_t>& wide)
{
    wide.clear();
    for (; text && *text; ++text)
        wide.push_back(WidenCharacter(*text));
    // The terminator is added even for null text, so the result always reads as a valid, possibly
    // empty, string.
    wide.push_back(0);
}

void Page::AddConstantString(const char* text)
{
    oxa::Vector<uint16_t> wide;
    ConvertToWString(text, wide);
    AddString(wide.data(), true);
}

void Page::AddConstantString(const uint16_t* text)
{
    AddString(text, true);
}

void Page::AddVariableString(const char* text)
{
    oxa::Vector<uint16_t> wide;
    ConvertToWString(text, wide);
    AddString(wide.data(), false);
}

void Page::AddVariableString(const uint16_t* text)
{
    AddString(text, false);
}

void Page::AddString(const uint16_t* text, bool constant)
{
    if (!text || m_currentFont < 0)
        return;
    // The constant batches are gone once their tasks exist.
    if (constant && m_constantTasksGenerated)
        return;
    FontBatches& entry = m_fonts[static_cast<size_t>(m_currentFont)];
    oxa::Vector<GlyphBatch>& batches = constant ? entry.constantBatches : entry.variableBatches;
    if (m_formatted)
        AddFormattedStringToBatches(batches, text);
    else
        AddStringToBatches(batches, text);
}

// Falls back from the character to the font's default character, and to null when that cannot be
// drawn either. It dereferences the current font unchecked; AddString() has made sure there is
// one.
const Letter* Page::FindRenderableLetter(uint16_t code) const
{
    const Font& font = *GetFont();
    if (!font.IsLetterRenderable(code))
        code = font.GetDefaultChar();
    return font.IsLetterRenderable(code) ? &font.GetLetter(code) : nullptr;
}

void Page::AppendGlyph(oxa::Vector<GlyphBatch>& batches, int32_t batchIndex, const Glyph& glyph)
{
    // A glyph whose material index has no batch is dropped, but callers still advance by its
    // width, so the following letters keep their places.
    if (batchIndex >= 0 && static_cast<size_t>(batchIndex) < batches.size())
        batches[static_cast<size_t>(batchIndex)].push_back(glyph);
}

void Page::AddStringToBatches(oxa::Vector<GlyphBatch>& batches, const uint16_t* text)
{
    const Font& font = *GetFont();
    // The pen is a local copy: unformatted text does not move m_textPosition, which serves as the
    // left edge, centre or right edge of the string. For a scaled width of 2 and x = 5, centring
    // starts at 4 and right alignment at 3.
    float x = m_textPosition.x;
    if (m_alignment == ALIGNMENT_CENTER)
        x -= 0.5f * font.GetStringWidth(text) * m_fontRatio;
    else if (m_alignment == ALIGNMENT_RIGHT)
        x -= font.GetStringWidth(text) * m_fontRatio;
    const float y = m_textPosition.y;
    for (; *text; ++text) {
        const Letter* letter = FindRenderableLetter(*text);
        if (!letter) {
            // A character with no drawable letter leaves a gap as wide as the default letter.
            x += font.GetDefaultLetter().GetLetterSize().x * m_fontRatio;
            continue;
        }
        const float w = letter->GetLetterSize().x * m_fontRatio;
        const float h = letter->GetLetterSize().y * m_fontRatio;
        AppendGlyph(batches, letter->GetMaterialIndex(),
                    Glyph{oxa::Vector3(x, y, 0.0f), oxa::Vector3(x + w, y + h, 0.0f), letter->GetLowerLeftTexCoord(),
                          letter->GetUpperRightTexCoord(), m_fontColor});
        x += w;
    }
}

} // namespace orvo_tools
