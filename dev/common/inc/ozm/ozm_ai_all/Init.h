#pragma once

namespace ai {

// The cross-world logic library's entry point: registers its node classes in
// the order of its creator table. Start-up runs it once, after the SDK's and
// the other logic libraries'.
void InitAi_all();

} // namespace ai
