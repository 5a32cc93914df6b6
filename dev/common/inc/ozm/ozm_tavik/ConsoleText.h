#pragma once

#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>

namespace tavik {

// The lines of one console page. Text is written into the current line;
// a write longer than the line width is cut into full lines. Characters the
// page cannot show (control characters) become spaces.
class ConsoleText {
public:
    using Lines = oxa::Vector<oxa::BasicString>;
    static constexpr uint32_t kDefaultMaxChar = 60;

    // Appends to the current line, or starts one. A text longer than the
    // maximum fills lines of exactly the maximum, the last piece staying
    // open for further text. A short write is appended whole, so a current
    // line may outgrow the maximum. Null does nothing.
    void Write(const char* text);
    // Write, then pad the line to the maximum and close it.
    void WriteLine(const char* text);
    void Clear();

    // At least one character per line.
    void SetMaxChar(uint32_t maxChar);
    uint32_t GetMaxChar() const { return m_MaxChar; }

    size_t LineCount() const { return m_Lines.size(); }
    Lines::const_iterator Begin() const { return m_Lines.begin(); }
    Lines::const_iterator End() const { return m_Lines.end(); }
    // `index` must lie below LineCount.
    const oxa::BasicString& operator[](size_t index) const { return m_Lines[index]; }
    // Grows at every change of the text, so a drawing of it can tell that
    // it is out of date.
    uint64_t GetRevision() const { return m_Revision; }
    // Whether the next text is appended to the last line.
    bool HasCurrentLine() const { return m_Current < m_Lines.size(); }

private:
    void AddString(const char* text, size_t length);
    void FillString();
    // The next text starts a new line.
    void CloseLine() { m_Current = m_Lines.size(); }

    Lines m_Lines;
    // The line written to; LineCount() when none is.
    size_t m_Current = 0;
    uint32_t m_MaxChar = kDefaultMaxChar;
    uint64_t m_Revision = 0;
};

} // namespace tavik
