/*
 * Collects console output into lines for a page to show. Write appends to the open line and cuts
 * long text into full ones, while WriteLine also pads the line with spaces and closes it.
 * AddString and Clear raise m_Revision, so a reader can tell that the text changed without
 * comparing it.
 */
#include <ozm_tavik/ConsoleText.h>

#include <base/SystemBase.h>

#include <algorithm>
#include <cstring>

namespace tavik {

void ConsoleText::Write(const char* text)
{
    if (!text)
        return;
    size_t length = std::strlen(text);
    // Cut into full lines; iterating rather than recursing keeps a huge write
    // off the stack.
    while (length > m_MaxChar) {
        AddString(text, m_MaxChar);
        FillString();
        CloseLine();
        text += m_MaxChar;
        length -= m_MaxChar;
    }
    AddString(text, length);
}

void ConsoleText::WriteLine(const char* text)
{
    if (!text)
        return;
    Write(text);
    FillString();
    CloseLine();
}

void ConsoleText::Clear()
{
    m_Lines.clear();
    m_Current = 0;
    ++m_Revision;
}

void ConsoleText::SetMaxChar(uint32_t maxChar)
{
    // At least 1: with 0 the loop in Write would never shorten its text and so never end.
    m_MaxChar = std::max<uint32_t>(maxChar, 1);
}

void ConsoleText::AddString(const char* text, size_t length)
{
    ++m_Revision;
    oxa::BasicString copy(text, length);
    for (char& c : copy) {
        if (!oxa::SystemBase::IsPrintable(c))
            c = ' ';
    }
    if (HasCurrentLine()) {
        m_Lines[m_Current] += copy;
        return;
    }
    m_Lines.push_back(std::move(copy));
    m_Current = m_Lines.size() - 1;
}

void ConsoleText::FillString()
{
    if (HasCurrentLine() && m_Lines[m_Current].size() < m_MaxChar)
        m_Lines[m_Current].resize(m_MaxChar, ' ');
}

} // namespace tavik
