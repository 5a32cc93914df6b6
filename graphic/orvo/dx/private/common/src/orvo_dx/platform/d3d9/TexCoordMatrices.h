#pragma once

#include <cstdint>

namespace orvo_api {

// The stages whose texture transform a vertex-processing command left other
// than identity (bit i for stage i), kept for the whole run.
uint32_t GetTexCoordMatrixStages();
// Forgets them, for a device whose transforms all start as identity.
void ResetTexCoordMatrixStages();

} // namespace orvo_api
