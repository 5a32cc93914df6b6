/*
 * Resamples 8-bit images of one to four channels through stb_image_resize.
 */
#include <loaders/PixelResize.h>

#include <stb_image_resize.h>

namespace gfx_tools {

void ResizePixels(const uint8_t* source, uint32_t width, uint32_t height, uint32_t sourcePitch,
                  uint8_t* destination, uint32_t destinationWidth, uint32_t destinationHeight,
                  uint32_t destinationPitch, uint32_t channels)
{
    // An empty side or an unsupported channel count returns before stb is called, leaving the
    // destination untouched. Pitches are in bytes, and stb takes 0 to mean tightly packed rows.
    if (!source || !destination || width == 0 || height == 0 || destinationWidth == 0 || destinationHeight == 0 ||
        channels == 0 || channels > 4)
        return;
    stbir_resize_uint8(source, static_cast<int>(width), static_cast<int>(height), static_cast<int>(sourcePitch),
                       destination, static_cast<int>(destinationWidth), static_cast<int>(destinationHeight),
                       static_cast<int>(destinationPitch), static_cast<int>(channels));
}

} // namespace gfx_tools
