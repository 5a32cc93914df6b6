#pragma once

// Sliders with a rail. A slider described in a widget file has neither the
// rail it follows nor its knob: only its binary record names them. The
// bench gives such a slider both as its record would, so that tests drive
// it the way the player does: the knob clicked grabs the rail through the
// cursor manager, the rail's control point moves, the mouse lets go.

#include <ozm_ai_testbench/Bench.h>

#include <string>

namespace ai_bench {

// Reads the rail's and the knob's names (dotted paths of a rail resource
// and a widget) into the slider as its record holds them, then activates
// it, so that it finds them. A failure of the test when the slider is
// missing or when it still has no rail.
void GiveSliderRail(const std::string& slider, const std::string& rail, const std::string& knob);

// The player's drag: a click on the slider's knob, the rail's control point
// moved to `position`, one frame, then the release unless told otherwise.
void DragSlider(Bench& bench, const std::string& slider, float position, bool release = true);

// Where the slider's rail holds its control point; 0 without a rail.
float SliderPosition(const std::string& slider);

} // namespace ai_bench
