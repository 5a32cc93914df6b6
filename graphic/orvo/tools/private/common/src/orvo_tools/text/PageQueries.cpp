// Where characters lie on a formatted page, which character lies at a point
// and where cursor moves lead, from the line records of the last layout.
// Every walk stops at the string's terminating zero.

#include <orvo_tools/Page.h>

#include <algorithm>

namespace orvo_tools {

namespace {

uint32_t StringLength(const uint16_t* text)
{
    uint32_t length = 0;
    while (text[length])
        ++length;
    return length;
}

// A null string reads as an empty one.
const uint16_t* OrEmpty(const uint16_t* text)
{
    // Static, so the returned pointer stays valid after the call.
    static const uint16_t empty[1] = {0};
    return text ? text : empty;
}

constexpr uint32_t kNoReference = 0xFFFF;

} // namespace

// Needs a current font; the public queries check GetFont() before they get here.
float Page::RenderedWidth(uint16_t code) const
{
    const Font& font = *GetFont();
    const Letter& letter = font.IsLetterRenderable(code) ? font.GetLetter(code) : font.GetDefaultLetter();
    return m_fontRatio * letter.GetLetterSize().x;
}

int32_t Page::FindLineOfCharacter(uint32_t index) const
{
    for (size_t line = m_lines.size(); line-- > 0;) {
        if (m_lines[line].firstCharIndex <= index)
            return static_cast<int32_t>(line);
    }
    return -1;
}

// Gives the left edge of the character by adding up the widths before it on its line. An index
// past the end of the text gives the position after the last character.
float Page::GetCharPosInLine(const uint16_t* text, uint32_t length, int32_t line, uint32_t index) const
{
    const LineInfo& info = m_lines[static_cast<size_t>(line)];
    float x = info.start.x;
    const uint32_t end = std::min(index, length);
    for (uint32_t i = info.firstCharIndex; i < end; ++i)
        x += RenderedWidth(text[i]);
    return x;
}

uint16_t Page::GetCharIndexAtPosInLine(const uint16_t* text, uint32_t length, int32_t line, float x,
                                       uint32_t reference) const
{
    const Font& font = *GetFont();
    float referenceWidth = 0.0f;
    // The reference is the character the cursor leaves in a vertical move. Its width loosens the
    // overshoot test below; without one the width stays 0.
    if (reference != kNoReference)
        referenceWidth = m_fontRatio * font.GetLetter(text[std::min(reference, length)]).GetLetterSize().x;
    const bool lastLine = static_cast<size_t>(line) + 1 == m_lines.size();
    uint32_t end = length;
    if (!lastLine) {
        const uint32_t nextFirst = m_lines[static_cast<size_t>(line) + 1].firstCharIndex;
        // On every line but the last the result stops one short of the next line's first
        // character, so the cursor stays on this line. The test for 0 keeps the unsigned
        // subtraction from wrapping.
        end = std::min(length, nextFirst > 0 ? nextFirst - 1 : 0);
    }
    const LineInfo& info = m_lines[static_cast<size_t>(line)];
    float position = info.start.x;
    uint32_t i = std::min<uint32_t>(info.firstCharIndex, length);
    if (position >= x)
        return static_cast<uint16_t>(i);
    for (;;) {
        if (i >= end)
            return static_cast<uint16_t>(i);
        position += RenderedWidth(text[i]);
        // With letters of width 1 starting at 0, x = 2 and no reference, the second letter ends at
        // 2 and index 1 is returned. With a reference of width 1 the limit is 3, so the walk goes
        // on to index 2, the letter that starts at x.
        if (position >= x + referenceWidth || position >= m_width)
            return static_cast<uint16_t>(i);
        ++i;
        if (position >= x)
            return static_cast<uint16_t>(i);
    }
}

oxa::Vector3 Page::GetTextPos(const uint16_t* text, uint16_t index) const
{
    text = OrEmpty(text);
    const uint32_t length = StringLength(text);
    // An index at the end of the text gets the current text position, where further text would
    // continue.
    if (!m_formatted || !GetFont() || index >= length)
        return m_textPosition;
    const int32_t line = FindLineOfCharacter(index);
    if (line < 0)
        return m_textPosition;
    const LineInfo& info = m_lines[static_cast<size_t>(line)];
    return oxa::Vector3(GetCharPosInLine(text, length, line, index), info.start.y, info.start.z);
}

oxa::Vector3 Page::GetRelativeTextPos(const uint16_t* text, uint16_t index) const
{
    const oxa::Vector3 position = GetTextPos(text, index);
    return oxa::Vector3(position.x / m_width, position.y / m_height, position.z);
}

uint16_t Page::GetTextAtPosition(const uint16_t* text, float x, float y) const
{
    // No lines or no font gives index 0, before the text is looked at.
    if (m_lines.empty() || !GetFont())
        return 0;
    text = OrEmpty(text);
    // The lowest line whose y is not below the point; the first line when
    // the point lies above every line.
    size_t line = 0;
    for (size_t i = m_lines.size(); i-- > 0;) {
        if (m_lines[i].start.y >= y) {
            line = i;
            break;
        }
    }
    return GetCharIndexAtPosInLine(text, StringLength(text), static_cast<int32_t>(line), x, kNoReference);
}

uint16_t Page::GetTextAtDirection(const uint16_t* text, uint16_t index, enumDirection direction) const
{
    // Answered before the line checks, so the index comes back unchanged even when there are no
    // lines.
    if (direction == DIRECTION_NONE)
        return index;
    if (m_lines.empty() || !GetFont())
        return 0;
    const int32_t line = FindLineOfCharacter(index);
    if (line < 0)
        return 0;
    text = OrEmpty(text);
    const uint32_t length = StringLength(text);
    const auto lastLine = static_cast<int32_t>(m_lines.size()) - 1;
    switch (direction) {
    case DIRECTION_UP:
        if (line == 0)
            return index;
        // Keeps the horizontal place: the character's x on its own line is looked up on the line
        // above, with the character itself as reference. On the first line the index stays as it
        // is, and moving down mirrors this.
        return GetCharIndexAtPosInLine(text, length, line - 1, GetCharPosInLine(text, length, line, index), index);
    case DIRECTION_DOWN:
        if (line == lastLine)
            return index;
        return GetCharIndexAtPosInLine(text, length, line + 1, GetCharPosInLine(text, length, line, index), index);
    case DIRECTION_START_OF_LINE:
        return m_lines[static_cast<size_t>(line)].firstCharIndex;
    case DIRECTION_END_OF_LINE:
        if (line == lastLine)
            return static_cast<uint16_t>(length);
        // The end of a line is the character just before the next line's first: if that starts at
        // 6, the result is 5.
        return static_cast<uint16_t>(m_lines[static_cast<size_t>(line) + 1].firstCharIndex - 1);
    default:
        return index;
    }
}

void Page::GetLastLinePositions(oxa::Vector3& start, oxa::Vector3& end) const
{
    // Without lines both outputs are left untouched, so the caller must give them values
    // beforehand.
    if (m_lines.empty())
        return;
    start = m_lines.back().start;
    end = m_lines.back().end;
}

} // namespace orvo_tools
