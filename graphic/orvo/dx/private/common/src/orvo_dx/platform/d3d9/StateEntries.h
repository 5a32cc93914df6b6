#pragma once

#include <orvo/RenderStateCache.h>

namespace orvo_api {

class Device;

// Creates the thirteen render-state entries in index order with their
// configured initial values; each sends its value at once.
void CreateStateEntries(Device* device, orvo::RenderStateCache& cache);

} // namespace orvo_api
