#pragma once

#include <compare>
#include <cstdint>

namespace ai {

// A chord of the vantrel instrument: the note of each of its three
// selectors. Chords are ordered by the first note, then the second, then
// the third.
struct rail_key {
    uint8_t note0 = 0;
    uint8_t note1 = 0;
    uint8_t note2 = 0;

    friend auto operator<=>(const rail_key&, const rail_key&) = default;
};

} // namespace ai
