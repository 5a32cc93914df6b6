#pragma once

namespace ai {

// The world 2 logic library's entry point: registers the world-wide classes,
// then zones 1 to 7 and 12, each in the order of its table. Start-up runs it
// once, after the SDK's, the logic framework's and the global logic's.
void InitAi_w2();

} // namespace ai
