#pragma once

namespace ai {

// The world 6 and menus logic library's entry point: registers its
// creators in the order of its table, the world 6 nodes first, then the
// menus. Start-up runs it once, after the SDK's, the logic framework's and
// the global logic's.
void InitAi_w6();

} // namespace ai
