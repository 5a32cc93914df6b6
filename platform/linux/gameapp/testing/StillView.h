#pragma once

// Waiting on the game window's picture: how much of it changed, and until it
// keeps still.

#include "ScreenDriver.h"

#include <functional>

namespace play_test {

struct Region {
    uint32_t left, top, right, bottom;
};

// The share of the region's pixels whose colour differs between the two
// pictures by more than a faint flicker (1 for pictures of other sizes).
double Changed(const Picture& a, const Picture& b, Region region);
double Changed(const Picture& a, const Picture& b);
// The share of the picture that is all but black.
double Dark(const Picture& picture);

// Polls the condition about ten times a second for at most that long; false
// as soon as `alive` answers false.
bool Poll(double seconds, const std::function<bool()>& alive, const std::function<bool()>& condition);

// Grabs the window (`grab` fills `now`) until its picture has kept still for
// `still` seconds, for at most `seconds`.
bool WaitStill(const std::function<bool()>& grab, const Picture& now, double still, double seconds,
               const std::function<bool()>& alive);

} // namespace play_test
