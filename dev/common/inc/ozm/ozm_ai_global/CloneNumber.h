#pragma once

#include <cstdint>

namespace ai {

// Numbers for the names of particle clones, one per object that makes
// clones, from one counter for the whole process: unlike an object's
// address they never repeat within a run and name alike from run to run.
uint32_t NextCloneNumber();
// Starts the counter again (test fixtures, which expect their first clones'
// names).
void ResetCloneNumbers();

} // namespace ai
