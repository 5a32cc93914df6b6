#pragma once

#include <stdexcept>
#include <string>

namespace demo {

// A fault in one of the world's source files, told as "file:line: what".
// Line 0 stands for the file as a whole.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, unsigned line, const std::string& what)
        : std::runtime_error(file + (line ? ":" + std::to_string(line) : std::string()) + ": " + what)
    {
    }
};

} // namespace demo
