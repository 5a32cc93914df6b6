#pragma once

// The byte-sum trailer that save games and the options file end with: the
// sum of every byte before it, in the byte order the file's header names
// ("oxa/b0-b" big-endian, any other little-endian). Tests and fuzzers that
// change a file's bytes seal it again, so that the readers get past the sum
// to what was changed.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ai_logic_test {

inline void Reseal(std::string& bytes)
{
    constexpr size_t kHeader = 8;
    constexpr size_t kTrailer = 4;
    if (bytes.size() < kHeader + kTrailer)
        return;
    uint32_t sum = 0;
    for (size_t i = 0; i + kTrailer < bytes.size(); ++i)
        sum += static_cast<uint8_t>(bytes[i]);
    const bool big = bytes.compare(0, kHeader, "oxa/b0-b") == 0;
    for (size_t i = 0; i < kTrailer; ++i)
        bytes[bytes.size() - kTrailer + i] = static_cast<char>(sum >> (big ? 24 - 8 * i : 8 * i));
}

} // namespace ai_logic_test
