#pragma once

#include <orvo/Light.h>

#include <cstdint>

namespace orvo {

class RenderTask;

// Describes, on the process's compiler, a fixed-function light for every
// standard light (omni, directional, spot) among `count` lights of `lights`
// from `offset` on, in list order; other kinds of light are skipped. The
// range is kept inside the list, and Shader::ALL_LIGHTS takes every light
// from the offset to the end.
void VertexFIXED_LightStd(RenderTask* task, const LightVector& lights, uint32_t offset, uint32_t count);

} // namespace orvo
