#pragma once

namespace ai {

// The world 1 logic library's entry point: registers its creators zone by
// zone (zones 1 to 7, then 9), each zone's in the order of its table.
// Start-up runs it once, after the SDK's, the logic framework's and the
// global logic's.
void InitAi_w1();

} // namespace ai
