#pragma once

#include <cstdint>

namespace oxa {

// Where the next byte moves inside a stream's window, and the stream offset of
// that place. Without a window `current` and `end` are both null, so the room
// is zero. Code outside the stream may move a value of `size` bytes through
// the window directly while Room() > size: it copies the bytes at `current`
// and advances `current` and `position` by `size`. A value that would use up
// the window goes through the stream, which hands the window back.
struct StreamCursor {
    uint8_t* current = nullptr;
    uint8_t* end = nullptr;
    uint32_t position = 0;

    uint32_t Room() const { return static_cast<uint32_t>(end - current); }
    void Advance(uint32_t size)
    {
        current += size;
        position += size;
    }
};

} // namespace oxa
