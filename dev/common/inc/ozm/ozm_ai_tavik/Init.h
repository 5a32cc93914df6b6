#pragma once

namespace ai {

// The logic framework library's entry point: registers its creators, in the
// order of its table, then its script commands group by group. Start-up runs
// it once, after the SDK's entry and before the global logic library's.
void InitAi_tavik();

} // namespace ai
