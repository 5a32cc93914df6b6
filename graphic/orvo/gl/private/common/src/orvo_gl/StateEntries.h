#pragma once

#include <orvo/RenderStateCache.h>

#include <cstdint>

namespace orvo_api {

class Device;

// Creates the thirteen OpenGL render-state entries in index order, each with
// its configured bottom value, and applies each to OpenGL at once.
void CreateStateEntries(Device* device, orvo::RenderStateCache& cache);

// The OpenGL enumerations of the render-state values.
uint32_t ConvertFillMode(uint32_t value);
uint32_t ConvertCompareFunc(uint32_t value);
uint32_t ConvertStencilOp(uint32_t value);

} // namespace orvo_api
