#pragma once

#include <orvo_tools/Font.h>

#include <orvo/RenderTask.h>
#include <orvo_base/Resource.h>

#include <base/ColorPacked.h>
#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo {
class Effect;
class RenderState;
}

namespace orvo_tools {

// A text surface: a rectangle of page units with a text cursor, a current
// font, colour, font height, interline space and alignment. Strings laid out
// with the current font become glyph quads, gathered per font and glyph page
// and turned into render tasks (2D sprite lists or 3D triangle lists) for the
// caller to draw. Constant strings are laid out and turned into tasks once;
// variable strings are cleared and laid out again as often as needed.
//
// The y axis points up: each new line lies below the previous one. A page in
// formatted mode wraps words at its width and keeps a record per line, from
// which it answers where a character lies, which character lies at a point
// and where cursor moves lead.
class Page : public orvo::Resource {
public:
    enum enumPageType : int32_t {
        PAGETYPE_2D = 0, // glyphs drawn as a 2D sprite list
        PAGETYPE_3D = 1  // glyphs drawn as indexed triangles
    };
    enum enumAlignment : int32_t {
        ALIGNMENT_LEFT = 0,
        ALIGNMENT_CENTER = 1,
        ALIGNMENT_RIGHT = 2
    };
    enum enumDirection : int32_t {
        DIRECTION_UP = 0,
        DIRECTION_DOWN = 1,
        DIRECTION_START_OF_LINE = 2,
        DIRECTION_END_OF_LINE = 3,
        DIRECTION_NONE = 4
    };

    // One glyph quad.
    struct Glyph {
        oxa::Vector3 lowerLeft;
        oxa::Vector3 upperRight;
        oxa::Vector2 lowerLeftTexCoord;
        oxa::Vector2 upperRightTexCoord;
        oxa::ColorPacked color;
    };
    // A glyph with the batch (the letter's glyph page) it belongs in.
    struct IndexedGlyph {
        Glyph glyph;
        int32_t batchIndex;
    };
    // The glyphs of one glyph page not yet turned into a render task.
    using GlyphBatch = oxa::Vector<Glyph>;
    // Per font used on the page: one batch per glyph page of the font (as
    // many as it had when the page first used it), constant and variable.
    struct FontBatches {
        oxa::RefPtr<Font> font;
        oxa::Vector<GlyphBatch> constantBatches;
        oxa::Vector<GlyphBatch> variableBatches;
    };
    // A line laid out in formatted mode: from (start x, y, 0) to the x after
    // its last glyph, and the index of its first character in its string.
    struct LineInfo {
        oxa::Vector3 start;
        oxa::Vector3 end;
        uint16_t firstCharIndex;
    };

    using RenderTaskVector = oxa::Vector<oxa::RefPtr<orvo::RenderTask>>;

    // Null when memory is out.
    static Page* Create(float width, float height, enumPageType type, bool formatted);

    static const char* ClassName() { return "orvo_tools::Page"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED: the page itself; CLONE_DEEP: a new page with the same
    // settings, fonts cloned, batches copied and render tasks cloned with the
    // same kind, and no line records; null for another kind.
    Resource* Clone(orvo::EnumCloneType kind) override;

    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Makes the font current, adding it to the page's fonts on first use.
    // Null is refused.
    void SetFont(Font* font);
    // Null before the first SetFont.
    Font* GetFont() const;
    // Opaque; each channel the integer part of its value × 255, low 8 bits.
    void SetFontColor(float red, float green, float blue);
    oxa::ColorPacked GetFontColor() const { return m_fontColor; }
    // The font height becomes `height` × the page height.
    void SetRelativeFontHeight(float height);
    float GetFontHeight() const { return m_fontHeight; }
    // Page units per texture unit of the current font.
    float GetFontRatio() const { return m_fontRatio; }
    void SetRelativeInterlineSpace(float space);
    float GetInterlineSpace() const { return m_interlineSpace; }
    void SetRelativeTextPosition(float x, float y);
    const oxa::Vector3& GetTextPosition() const { return m_textPosition; }
    void SetAlignment(enumAlignment alignment) { m_alignment = alignment; }
    enumAlignment GetAlignment() const { return m_alignment; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    enumPageType GetPageType() const { return m_pageType; }
    bool IsFormatted() const { return m_formatted; }

    // Moves the text position one line down (and, formatted, to x = 0).
    void GoToNextLine();
    // The text position lies below the page.
    bool IsEndOfPage() const;
    // The next line would not fit.
    bool IsImminentEndOfPage() const;

    // The current font's width of the string as a fraction of the page width;
    // 0 without a font.
    float GetRelativeStringWidth(const char* text) const;
    float GetRelativeStringWidth(const uint16_t* text) const;

    // Lay a zero-terminated string out at the text position with the current
    // font. Constant strings added after the first GenerateRenderTasks are
    // ignored (their batches are gone); nothing is laid out without a font.
    void AddConstantString(const char* text);
    void AddConstantString(const uint16_t* text);
    void AddVariableString(const char* text);
    void AddVariableString(const uint16_t* text);

    // Empties the variable batches and drops the variable render tasks and
    // the line records.
    void ClearVariableStrings();
    // Turns the glyphs gathered so far into render tasks: the constant ones
    // the first time only, the variable ones each time.
    void GenerateRenderTasks();

    int32_t GetNumberOfConstantRenderTasks() const { return static_cast<int32_t>(m_constantTasks.size()); }
    // `index` must lie below the count.
    orvo::RenderTask* GetConstantRenderTask(int32_t index) const
    {
        return m_constantTasks[static_cast<size_t>(index)].Get();
    }
    int32_t GetNumberOfVariableRenderTasks() const { return static_cast<int32_t>(m_variableTasks.size()); }
    orvo::RenderTask* GetVariableRenderTask(int32_t index) const
    {
        return m_variableTasks[static_cast<size_t>(index)].Get();
    }

    // Where character `index` of `text` (the string laid out on the page)
    // lies; the text position unless the page is formatted and the index
    // lies inside the string. An index past the string's end stands for its
    // length.
    oxa::Vector3 GetTextPos(const uint16_t* text, uint16_t index) const;
    // The same as fractions of the page's width and height (z as is).
    oxa::Vector3 GetRelativeTextPos(const uint16_t* text, uint16_t index) const;
    // The index of the character at the point; 0 without line records.
    uint16_t GetTextAtPosition(const uint16_t* text, float x, float y) const;
    // The index a cursor move from `index` reaches; 0 without line records.
    uint16_t GetTextAtDirection(const uint16_t* text, uint16_t index, enumDirection direction) const;
    // The start and end points of the last line; both left untouched when
    // there is no line.
    void GetLastLinePositions(oxa::Vector3& start, oxa::Vector3& end) const;

    const oxa::Vector<FontBatches>& GetFontBatches() const { return m_fonts; }
    const oxa::Vector<LineInfo>& GetLines() const { return m_lines; }

private:
    Page(float width, float height, enumPageType type, bool formatted);
    Page(const Page& source, orvo::EnumCloneType kind);
    ~Page() override;

    int32_t FindFontIndex(const Font* font) const;
    void AddNewFont(Font* font);
    void ComputeFontRatio();
    static void ConvertToWString(const char* text, oxa::Vector<uint16_t>& wide);

    // The layout of one string into the current font's constant or variable
    // batches.
    void AddString(const uint16_t* text, bool constant);
    void AddStringToBatches(oxa::Vector<GlyphBatch>& batches, const uint16_t* text);
    void AddFormattedStringToBatches(oxa::Vector<GlyphBatch>& batches, const uint16_t* text);
    void AddLineToBatches(oxa::Vector<GlyphBatch>& batches, const oxa::Vector<IndexedGlyph>& glyphs, float lineWidth,
                          uint32_t first, uint32_t count, uint32_t characterOffset);
    // The letter that draws `code` with the current font after the default
    // character's substitution; null when neither has a glyph.
    const Letter* FindRenderableLetter(uint16_t code) const;
    // Appends the glyph to batch `batchIndex`; a glyph page the page made no
    // batch for gets nothing.
    static void AppendGlyph(oxa::Vector<GlyphBatch>& batches, int32_t batchIndex, const Glyph& glyph);

    void GenerateTasksForBatches(Font* font, oxa::Vector<GlyphBatch>& batches, RenderTaskVector& tasks) const;
    static orvo::RenderTask* GenerateTaskForBatch2D(const GlyphBatch& batch, orvo::Effect* effect,
                                                    orvo::RenderState* state);
    static orvo::RenderTask* GenerateTaskForBatch3D(const GlyphBatch& batch, orvo::Effect* effect,
                                                    orvo::RenderState* state);

    // The scaled width the walks give a character: its letter's when it has
    // a glyph, else the default letter's.
    float RenderedWidth(uint16_t code) const;
    // The line that holds character `index`: the last whose first character
    // is not after it; -1 when none.
    int32_t FindLineOfCharacter(uint32_t index) const;
    float GetCharPosInLine(const uint16_t* text, uint32_t length, int32_t line, uint32_t index) const;
    uint16_t GetCharIndexAtPosInLine(const uint16_t* text, uint32_t length, int32_t line, float x,
                                     uint32_t reference) const;

    oxa::Vector<FontBatches> m_fonts;
    int32_t m_currentFont = -1;
    oxa::ColorPacked m_fontColor{0xFFFFFFFFu};
    float m_fontHeight = 1.0f;
    float m_fontRatio = 1.0f;
    oxa::Vector3 m_textPosition{0.0f, 0.0f, 0.0f};
    float m_interlineSpace = 0.0f;
    float m_width;
    float m_height;
    enumPageType m_pageType;
    enumAlignment m_alignment = ALIGNMENT_LEFT;
    oxa::Vector<LineInfo> m_lines;
    bool m_constantTasksGenerated = false;
    bool m_formatted;
    RenderTaskVector m_constantTasks;
    RenderTaskVector m_variableTasks;
};

} // namespace orvo_tools
