#pragma once

#include <loaders/PixelFormat.h>

#include <cstdint>

namespace gfx_tools {

// Bump maps from a height map. Heights (0 to 1) come from the source's first
// channel: the byte of L_8 and A_8, the red channel of formats described by
// masks. Slopes are central differences with the edges clamped.

// Writes normals (−scale·∂h/∂x, −scale·∂h/∂y, 1), normalised and stored as
// (n + 1) / 2 × 255 through a 32-bit colour destination's masks; its alpha
// keeps the height. Other format pairs convert nothing.
void ConvertHeightMapIntoNormalMap(uint32_t width, uint32_t height, const uint8_t* source,
                                   EnumPixelFormat sourceFormat, uint32_t sourcePitch, uint8_t* destination,
                                   EnumPixelFormat destinationFormat, uint32_t destinationPitch, float scale);
// Writes the offsets h(x + 1) − h(x) and h(y + 1) − h(y) as signed bytes
// (U then V) into VU_88 or a 32-bit VU format (XLVU_8888, QWVU_8888); other
// format pairs convert nothing.
void ConvertHeightMapIntoDuDvBumpMap(uint32_t width, uint32_t height, const uint8_t* source,
                                     EnumPixelFormat sourceFormat, uint32_t sourcePitch, uint8_t* destination,
                                     EnumPixelFormat destinationFormat, uint32_t destinationPitch);

} // namespace gfx_tools
