#pragma once

#include <cstdint>

namespace orvo_shader {

// Where in the source an effect or shader made a compiler call: the file and
// line the compiler quotes in its reports. It serves as a defaulted argument,
// `SourcePosition where = SourcePosition::Current()`, which takes the
// caller's position, like std::source_location (which not every compiler
// this tree builds with provides).
class SourcePosition {
public:
    static constexpr SourcePosition Current(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE())
    {
        return SourcePosition(file, line);
    }

    constexpr const char* file_name() const { return m_file; }
    constexpr uint32_t line() const { return m_line; }

private:
    constexpr SourcePosition(const char* file, uint32_t line) : m_file(file), m_line(line) {}

    const char* m_file;
    uint32_t m_line;
};

} // namespace orvo_shader
