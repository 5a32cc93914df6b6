#pragma once

#include <test_support/TempFolder.h>

#include <string>
#include <vector>

namespace snd_test {

using oxa::test::ReadNativeFile;
using oxa::test::TempFolder;

// Bytes that differ from position to position, so that a misplaced copy shows.
inline std::string Pattern(size_t size, unsigned seed = 1)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xFF);
    return text;
}

// A writable copy of a path, as the engine hands it over.
inline std::vector<char> PathBuffer(const std::string& path)
{
    return std::vector<char>(path.c_str(), path.c_str() + path.size() + 1);
}

} // namespace snd_test
