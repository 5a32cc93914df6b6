/*
 * Maps each engine pixel format to what OpenGL needs for it: the internal format, the component
 * order, the component type and the engine format the pixels have to be in for that row. The table
 * is built at compile time and only read afterwards. GetFormatInfo looks a row up, and
 * Texture::GetPixelFormatInfo turns its stored format into an answer that can be used even when
 * the table has no row.
 */
#include <orvo_gl/FormatTable.h>

#include <orvo_api/Texture.h>

#include <epoxy/gl.h>

#include <array>

namespace orvo_gl {

namespace {

// The unknown stored format is the mark of a format that is not held; GetPixelFormatInfo tests
// that field alone.
constexpr FormatInfo kNone{0, 0, 0, gfx_tools::PIXELFORMAT_UNKNOWN};

constexpr FormatInfo Same(uint32_t internal, uint32_t format, uint32_t type, gfx_tools::EnumPixelFormat stored)
{
    return FormatInfo{internal, format, type, stored};
}

// Indexed by gfx_tools::EnumPixelFormat; rows left empty are formats OpenGL
// does not hold here. Each row reads the pixel values as the format's
// channel masks lay them out on this (little-endian) host: the ARGB family
// byte by byte as B, G, R, A; the ABGR family, red in the low bits, as RGBA
// with the reversed packed types. OpenGL takes the 3-3-2, 5-6-5 and 4-4-4-4
// packings only with the component orders chosen here.
constexpr std::array<FormatInfo, gfx_tools::PIXELFORMAT_COUNT> MakeTable()
{
    // The braces zero the rows, which would mean "not held" only if PIXELFORMAT_UNKNOWN were 0, so
    // the loop sets every row to kNone whatever that value is.
    std::array<FormatInfo, gfx_tools::PIXELFORMAT_COUNT> t{};
    for (FormatInfo& row : t)
        row = kNone;
    t[gfx_tools::PIXELFORMAT_RGB_888] = Same(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_RGB_888);
    // For example, the value 0x80FF4020 lies in memory as 20 40 FF 80, read as blue 0x20, green
    // 0x40, red 0xFF and alpha 0x80.
    t[gfx_tools::PIXELFORMAT_ARGB_8888] = Same(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_ARGB_8888);
    // The fourth byte is still stepped over as alpha, but GL_RGB8 keeps none, so its content does
    // not matter.
    t[gfx_tools::PIXELFORMAT_XRGB_8888] = Same(GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_XRGB_8888);
    t[gfx_tools::PIXELFORMAT_RGB_565] = Same(GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, gfx_tools::PIXELFORMAT_RGB_565);
    t[gfx_tools::PIXELFORMAT_XRGB_1555] =
        Same(GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, gfx_tools::PIXELFORMAT_XRGB_1555);
    // The reversed type puts the first component in the low bits: with BGRA, 0xFC00 is opaque red,
    // while the ABGR 1555 row reads the same value as opaque blue.
    t[gfx_tools::PIXELFORMAT_ARGB_1555] =
        Same(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, gfx_tools::PIXELFORMAT_ARGB_1555);
    t[gfx_tools::PIXELFORMAT_ARGB_4444] =
        Same(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, gfx_tools::PIXELFORMAT_ARGB_4444);
    t[gfx_tools::PIXELFORMAT_RGB_332] = Same(GL_R3_G3_B2, GL_RGB, GL_UNSIGNED_BYTE_3_3_2, gfx_tools::PIXELFORMAT_RGB_332);
    t[gfx_tools::PIXELFORMAT_A_8] = Same(GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_A_8);
    // No packed type matches 8-3-3-2, so the row describes ARGB 8888 and pixels have to be widened
    // to that before they are uploaded with it.
    t[gfx_tools::PIXELFORMAT_ARGB_8332] = Same(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_ARGB_8888);
    t[gfx_tools::PIXELFORMAT_XRGB_4444] =
        Same(GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, gfx_tools::PIXELFORMAT_XRGB_4444);
    t[gfx_tools::PIXELFORMAT_ABGR_2_10_10_10] =
        Same(GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, gfx_tools::PIXELFORMAT_ABGR_2_10_10_10);
    t[gfx_tools::PIXELFORMAT_L_8] = Same(GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_L_8);
    t[gfx_tools::PIXELFORMAT_AL_88] = Same(GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_AL_88);
    // The stored format differs here too: two 4-bit channels in one byte become two whole bytes,
    // though the texture itself keeps 4 bits of each.
    t[gfx_tools::PIXELFORMAT_AL_44] = Same(GL_LUMINANCE4_ALPHA4, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_AL_88);
    // OpenGL's compressed uploads take no component order or type, so for the DXT rows it is the
    // internal format that counts there.
    t[gfx_tools::PIXELFORMAT_DXT1] = Same(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_BGRA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_DXT1);
    t[gfx_tools::PIXELFORMAT_DXT3] = Same(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_BGRA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_DXT3);
    t[gfx_tools::PIXELFORMAT_DXT5] = Same(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_BGRA, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_DXT5);
    t[gfx_tools::PIXELFORMAT_D_32] = Same(GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, gfx_tools::PIXELFORMAT_D_32);
    t[gfx_tools::PIXELFORMAT_D_16] = Same(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, gfx_tools::PIXELFORMAT_D_16);
    t[gfx_tools::PIXELFORMAT_BGR_888] = Same(GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, gfx_tools::PIXELFORMAT_BGR_888);
    t[gfx_tools::PIXELFORMAT_ABGR_8888] = Same(GL_RGBA8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, gfx_tools::PIXELFORMAT_ABGR_8888);
    t[gfx_tools::PIXELFORMAT_XBGR_8888] = Same(GL_RGB8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, gfx_tools::PIXELFORMAT_XBGR_8888);
    t[gfx_tools::PIXELFORMAT_BGR_565] = Same(GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, gfx_tools::PIXELFORMAT_BGR_565);
    t[gfx_tools::PIXELFORMAT_XBGR_1555] =
        Same(GL_RGB5, GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, gfx_tools::PIXELFORMAT_XBGR_1555);
    t[gfx_tools::PIXELFORMAT_ABGR_1555] =
        Same(GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, gfx_tools::PIXELFORMAT_ABGR_1555);
    t[gfx_tools::PIXELFORMAT_ABGR_4444] =
        Same(GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, gfx_tools::PIXELFORMAT_ABGR_4444);
    // Red sits in the low three bits, so 0x07 is full red here, where the RGB 332 row reads full
    // red from 0xE0.
    t[gfx_tools::PIXELFORMAT_BGR_233] = Same(GL_R3_G3_B2, GL_RGB, GL_UNSIGNED_BYTE_2_3_3_REV, gfx_tools::PIXELFORMAT_BGR_233);
    t[gfx_tools::PIXELFORMAT_ABGR_8233] =
        Same(GL_RGBA8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, gfx_tools::PIXELFORMAT_ABGR_8888);
    t[gfx_tools::PIXELFORMAT_XBGR_4444] =
        Same(GL_RGB4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, gfx_tools::PIXELFORMAT_XBGR_4444);
    return t;
}

// As a constant it is ready before any static constructor runs, and a row index past
// PIXELFORMAT_COUNT would not compile.
constexpr std::array<FormatInfo, gfx_tools::PIXELFORMAT_COUNT> kTable = MakeTable();

} // namespace

const FormatInfo& GetFormatInfo(gfx_tools::EnumPixelFormat format)
{
    const auto index = static_cast<uint32_t>(format);
    // The unsigned index sends negative values to kNone as well. Both results are constants of
    // static lifetime, so the reference stays valid.
    return index < kTable.size() ? kTable[index] : kNone;
}

// The three DXT rows store themselves and no other row stores a DXT format, so the answer is the
// same for a format and its stored one.
bool IsCompressedFormat(gfx_tools::EnumPixelFormat format)
{
    return format == gfx_tools::PIXELFORMAT_DXT1 || format == gfx_tools::PIXELFORMAT_DXT3 || format == gfx_tools::PIXELFORMAT_DXT5;
}

} // namespace orvo_gl

namespace orvo_api {

// The table's stored format, or ARGB 8888 for a format the table cannot hold.
gfx_tools::EnumPixelFormat Texture::GetPixelFormatInfo(gfx_tools::EnumPixelFormat format)
{
    const gfx_tools::EnumPixelFormat stored = orvo_gl::GetFormatInfo(format).storedFormat;
    return stored == gfx_tools::PIXELFORMAT_UNKNOWN ? gfx_tools::PIXELFORMAT_ARGB_8888 : stored;
}

} // namespace orvo_api
