// The formatted layout of a page: words wrapped at the page width, one line
// record per line.

#include <orvo_tools/Page.h>

#include <algorithm>

namespace orvo_tools {

namespace {

constexpr uint16_t kNewline = 10;
constexpr uint16_t kSpace = 32;

} // namespace

void Page::AddFormattedStringToBatches(oxa::Vector<GlyphBatch>& batches, const uint16_t* text)
{
    const Font& font = *GetFont();
    // The glyphs, placed relative to their line until the line is placed.
    oxa::Vector<IndexedGlyph> glyphs;
    float& x = m_textPosition.x;
    float& y = m_textPosition.y;
    const float lineStep = m_interlineSpace + m_fontHeight;

    // Where the content committed to the current line ends, and the pending
    // word, not yet committed to any line.
    float committedEnd = x;
    float wordWidth = 0.0f;
    uint32_t wordCount = 0;
    // The current line's first glyph in `glyphs` and its committed glyphs.
    uint32_t lineFirst = 0;
    uint32_t lineCount = 0;
    // Characters that made no glyph (newlines, separators at a wrap), in all
    // and before the current line: a line's first character index is its
    // first glyph's index plus these.
    uint32_t consumed = 0;
    uint32_t lineConsumed = 0;
    bool breakPending = false;
    bool newlineAfterWrap = false;

    const auto commitWord = [&] {
        committedEnd += wordWidth;
        lineCount += wordCount;
        wordWidth = 0.0f;
        wordCount = 0;
    };
    // The line below this one would not fit on the page.
    const auto onLastLine = [&] { return y - lineStep < 0.0f; };
    const auto nextLine = [&] {
        y -= lineStep;
        x = 0.0f;
    };

    for (; *text; ++text) {
        const uint16_t c = *text;
        const bool newline = c == kNewline;
        const bool separator = newline || c == kSpace;
        bool lineBreak = false;
        bool makeGlyph = !separator;
        if (newline) {
            ++consumed;
            breakPending = true;
        }
        if (separator) {
            if (committedEnd + wordWidth <= m_width) {
                commitWord();
                const float advance = m_fontRatio * font.GetLetter(c).GetLetterSize().x;
                if (committedEnd + advance < m_width) {
                    committedEnd += advance;
                    makeGlyph = !newline;
                } else {
                    // The separator ends the line without a glyph; a newline
                    // has been counted already.
                    if (!newline)
                        ++consumed;
                    lineBreak = true;
                }
            } else {
                // The pending word moves to the next line, a space with it.
                breakPending = true;
                newlineAfterWrap = newline;
                makeGlyph = !newline;
            }
        }
        if (makeGlyph && !lineBreak) {
            if (const Letter* letter = FindRenderableLetter(c)) {
                const float w = letter->GetLetterSize().x * m_fontRatio;
                const float h = letter->GetLetterSize().y * m_fontRatio;
                glyphs.push_back(IndexedGlyph{Glyph{oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(w, h, 0.0f),
                                                    letter->GetLowerLeftTexCoord(), letter->GetUpperRightTexCoord(),
                                                    m_fontColor},
                                              letter->GetMaterialIndex()});
                // On the last line of the page a word is cut rather than
                // moved down.
                if (onLastLine() && committedEnd + wordWidth + w > m_width) {
                    commitWord();
                    breakPending = true;
                }
                if (separator && !breakPending) {
                    ++lineCount; // its advance is committed already
                } else {
                    wordWidth += w;
                    ++wordCount;
                }
                if (wordWidth > m_width) {
                    // A word wider than the page breaks where it is when it
                    // starts its line.
                    if (lineCount == 0)
                        commitWord();
                    lineBreak = true;
                }
            }
        }
        if (!lineBreak && !breakPending)
            continue;

        // Line break.
        if (y < 0.0f)
            break;
        AddLineToBatches(batches, glyphs, committedEnd - x, lineFirst, lineCount, lineConsumed);
        nextLine();
        committedEnd = wordWidth + x;
        lineFirst += lineCount;
        lineCount = wordCount;
        wordWidth = 0.0f;
        wordCount = 0;
        breakPending = false;
        // The word carried down comes before the newline that wrapped it.
        lineConsumed = newlineAfterWrap ? consumed - 1 : consumed;
        if (newlineAfterWrap) {
            newlineAfterWrap = false;
            if (y < 0.0f)
                break;
            AddLineToBatches(batches, glyphs, committedEnd - x, lineFirst, lineCount, lineConsumed);
            nextLine();
            lineFirst += lineCount;
            lineCount = 0;
            committedEnd = x;
            lineConsumed = consumed;
        }
    }

    if (y < 0.0f)
        return;
    float total = committedEnd + wordWidth;
    if (total > m_width) {
        AddLineToBatches(batches, glyphs, committedEnd - x, lineFirst, lineCount, consumed);
        nextLine();
        total = wordWidth + x;
        lineFirst += lineCount;
        lineCount = wordCount;
    } else {
        lineCount += wordCount;
    }
    // The last line stays the current one: the next string continues it.
    if (y >= 0.0f && total > 0.0f)
        AddLineToBatches(batches, glyphs, total - x, lineFirst, lineCount, consumed);
}

void Page::AddLineToBatches(oxa::Vector<GlyphBatch>& batches, const oxa::Vector<IndexedGlyph>& glyphs,
                            float lineWidth, uint32_t first, uint32_t count, uint32_t characterOffset)
{
    const float x = m_textPosition.x;
    const float y = m_textPosition.y;
    float start = x;
    if (m_alignment == ALIGNMENT_CENTER)
        start = x + (m_width - x - lineWidth) * 0.5f;
    else if (m_alignment == ALIGNMENT_RIGHT)
        start = x + m_width - lineWidth;
    float pen = start;
    const size_t end = std::min(glyphs.size(), size_t{first} + count);
    for (size_t i = first; i < end; ++i) {
        Glyph glyph = glyphs[i].glyph;
        const float width = glyph.upperRight.x;
        glyph.lowerLeft.x += pen;
        glyph.upperRight.x += pen;
        glyph.lowerLeft.y += y;
        glyph.upperRight.y += y;
        AppendGlyph(batches, glyphs[i].batchIndex, glyph);
        pen += width;
    }
    m_lines.push_back(LineInfo{oxa::Vector3(start, y, 0.0f), oxa::Vector3(pen, y, 0.0f),
                               static_cast<uint16_t>(first + characterOffset)});
    if (m_formatted)
        m_textPosition.x = pen;
}

} // namespace orvo_tools
