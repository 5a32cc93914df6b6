#pragma once

#include <orvo/RenderStateCache.h>

namespace orvo_recording {

// Creates the thirteen recording entries in index order, each with its
// configured bottom value, and applies each once.
void CreateStateEntries(orvo::RenderStateCache& cache, orvo_api::Device* device);

} // namespace orvo_recording
