#pragma once

namespace ai {

// The global logic library's entry point: registers its creators, in the
// order of its table, then adds its script commands. Start-up runs it once,
// after the SDK's and the logic framework's.
void InitAi_global();

} // namespace ai
