#pragma once

#include <orvo_app/WindowEvent.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavik {

// Scripted input: window events written down by frame, which the input
// manager takes in place of the window system's. One event a line,
// "<frame> <event> <arguments>", ";" starts a comment:
//
//   keydown INPUT_A [modifiers]   key down; modifiers are letters c, a, s
//   keyup INPUT_A [modifiers]     (Ctrl, Alt, Shift), e.g. "cs"
//   buttondown 0                  mouse button 0, 1 or 2
//   buttonup 0
//   move dx dy [wheel]            relative motion, wheel steps
//   text "UTF-8 text"             typed text
//   close                         the window's close box
//
// A malformed line is reported with its number and skipped.
class InputScript {
public:
    struct Entry {
        uint32_t m_Frame = 0;
        orvo_app::WindowEvent m_Event;
    };

    // Adds the events of a script text, ordered by frame (lines of one frame
    // keep their order). Returns the number of malformed lines.
    uint32_t Parse(std::string_view text);
    // Parses the file at a virtual path; false (reported) when it cannot be
    // read.
    bool Load(const char* path);

    // Appends the events due by `frame` that were not taken yet.
    void TakeDue(uint32_t frame, std::vector<orvo_app::WindowEvent>& out);
    bool IsFinished() const { return m_Next >= m_Entries.size(); }

    const std::vector<Entry>& GetEntries() const { return m_Entries; }

private:
    // One line's events; false when the line is malformed, with `reason`.
    static bool ParseLine(std::string_view line, std::vector<Entry>& out, const char*& reason);

    std::vector<Entry> m_Entries;
    size_t m_Next = 0;
};

} // namespace tavik
