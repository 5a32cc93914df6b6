#pragma once

#include <cstdint>

namespace gfx_tools {

// Every pixel layout a texture, render target or depth buffer can name. The
// values are stored in files and configuration keys: never renumber.
enum EnumPixelFormat : int32_t {
    PIXELFORMAT_UNKNOWN = 0,
    PIXELFORMAT_RGB_888,
    PIXELFORMAT_ARGB_8888,
    PIXELFORMAT_XRGB_8888,
    PIXELFORMAT_RGB_565,
    PIXELFORMAT_XRGB_1555,
    PIXELFORMAT_ARGB_1555,
    PIXELFORMAT_ARGB_4444,
    PIXELFORMAT_RGB_332,
    PIXELFORMAT_A_8,
    PIXELFORMAT_ARGB_8332,
    PIXELFORMAT_XRGB_4444,
    PIXELFORMAT_ABGR_2_10_10_10,
    PIXELFORMAT_GR_16_16,
    PIXELFORMAT_AP_88,
    PIXELFORMAT_P_8,
    PIXELFORMAT_L_8,
    PIXELFORMAT_AL_88,
    PIXELFORMAT_AL_44,
    PIXELFORMAT_VU_88,
    PIXELFORMAT_LVU_655,
    PIXELFORMAT_XLVU_8888,
    PIXELFORMAT_QWVU_8888,
    PIXELFORMAT_VU_16_16,
    PIXELFORMAT_AWVU_2_10_10_10,
    PIXELFORMAT_UYVY_8888,
    PIXELFORMAT_YUY2_8888,
    PIXELFORMAT_DXT1,
    PIXELFORMAT_DXT2,
    PIXELFORMAT_DXT3,
    PIXELFORMAT_DXT4,
    PIXELFORMAT_DXT5,
    PIXELFORMAT_D_16_LOCKABLE,
    PIXELFORMAT_D_32,
    PIXELFORMAT_DS_15_1,
    PIXELFORMAT_DS_24_8,
    PIXELFORMAT_D_16,
    PIXELFORMAT_DX_24_8,
    PIXELFORMAT_DXS_24_4_4,
    PIXELFORMAT_BGR_888,
    PIXELFORMAT_ABGR_8888,
    PIXELFORMAT_XBGR_8888,
    PIXELFORMAT_BGR_565,
    PIXELFORMAT_XBGR_1555,
    PIXELFORMAT_ABGR_1555,
    PIXELFORMAT_ABGR_4444,
    PIXELFORMAT_BGR_233,
    PIXELFORMAT_ABGR_8233,
    PIXELFORMAT_XBGR_4444,
    PIXELFORMAT_COUNT // not a format: the size of the catalogue
};

// The description of one pixel format: which bits of one pixel value hold
// each channel, and the pixel's size. The catalogue is a constant table
// indexed by EnumPixelFormat.
class PixelFormat {
public:
    uint64_t redMask;
    uint64_t greenMask;
    uint64_t blueMask;
    uint64_t alphaMask;
    uint64_t paletteMask;
    // For the block-compressed formats, the average size of a pixel.
    uint8_t bitsPerPixel;
    uint64_t depthMask;
    uint64_t stencilMask;
    // A stored flag: luminance, bump and compressed formats carry colour
    // without describing it by masks.
    bool hasColor;
    // False for the formats no descriptor serves.
    bool valid;

    bool HasAlpha() const { return alphaMask != 0; }
    bool HasColor() const { return hasColor; }
    bool HasDepth() const { return depthMask != 0; }
    bool HasStencil() const { return stencilMask != 0; }
    uint8_t GetBitsPerPixel() const { return bitsPerPixel; }

    // The descriptor, or null for an invalid format or a value outside the
    // catalogue.
    static const PixelFormat* GetPixelFormat(EnumPixelFormat format);
    // The format's symbol, "PIXELFORMAT_UNKNOWN" to "PIXELFORMAT_XBGR_4444";
    // a value outside the catalogue reads as "PIXELFORMAT_UNKNOWN".
    static const char* GetPixelFormatString(EnumPixelFormat format);
    // The format itself when it has alpha; else the first format of the
    // catalogue with alpha and the same red, green and blue masks; else the
    // format itself.
    static EnumPixelFormat GetEnumPixelFormatWithAlpha(EnumPixelFormat format);
    // The format itself when it has no alpha; else the first valid format
    // without alpha with the same colour and palette masks, preferring one
    // of the same size; else the format itself (no such format exists).
    static EnumPixelFormat GetEnumPixelFormatWithoutAlpha(EnumPixelFormat format);
};

} // namespace gfx_tools
