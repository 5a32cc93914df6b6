#pragma once

// Clicks aimed at a geometry the way the player aims them: the cursor is
// moved onto the geometry by scripted mouse moves, which are relative, and
// the button is pressed there. The target is the geometry's projected
// centre, the inverse of the ray the rendering module casts from the
// cursor; the moves are in the pixels the user controls turn into cursor
// moves by their cursor sensitivity.

#include <ozm_ai_testbench/Bench.h>

#include <base/Vector2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ai_bench {

// The cursor position (fractions of the screen from its top left) whose ray
// passes through the centre of the geometry at the dotted path, from the
// wide camera as it stands now; none when there is no such geometry, when
// its centre lies behind the camera or outside the wide viewport.
std::optional<oxa::Vector2> ProjectedCentre(const std::string& geometry);

// Scripted input lines ("move dx dy") that take the cursor from `from` to
// `to` through the user controls' conversion, which must exist: one line a
// frame, none longer than `maxStep` pixels on either axis.
std::vector<std::string> CursorMoveLines(const oxa::Vector2& from, const oxa::Vector2& to, int32_t maxStep = 400);

// The whole road of a click on the geometry: the move lines from where the
// cursor is to the geometry's projected centre, the frames in which the
// orientation service hands the moves on to the cursor, then the button's
// press and release (Bench::ClickRoad). The cursor moves only in the user
// controls' screen modes. False, with a test failure and no click, when the
// geometry has no projected centre.
bool ClickAt(Bench& bench, const std::string& geometry, uint32_t button = 0);

} // namespace ai_bench
