#pragma once

#include <loaders/PixelFormat.h>

#include <cstdint>

namespace orvo_gl {

// How a pixel format is handed to OpenGL: the arguments of its uploads and
// the format it is held in (all zero for a format OpenGL cannot hold).
struct FormatInfo {
    uint32_t internalFormat;
    uint32_t pixelFormat;
    uint32_t pixelType;
    gfx_tools::EnumPixelFormat storedFormat;
};

const FormatInfo& GetFormatInfo(gfx_tools::EnumPixelFormat format);

// The three S3TC formats, uploaded as compressed blocks.
bool IsCompressedFormat(gfx_tools::EnumPixelFormat format);

} // namespace orvo_gl
