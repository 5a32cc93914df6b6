/*
 * Translates engine enumerators, pixel formats, colours and matrices into Direct3D 9 values
 * without keeping any state. Where the two numberings differ or have gaps, a constant table is
 * indexed by the engine value; where they run in step, Shifted adds the first Direct3D enumerator.
 * Both ways depend on the engine's numbering, so reordering an engine enumeration changes results
 * without a compile error. Only the light type and pixel format lookups check the range of their
 * input.
 */
#include "Conversions.h"

#include <loaders/PixelFormat.h>

#include <array>
#include <cstring>

namespace orvo_api {

namespace {

// Each table is indexed by the engine value; an index outside the
// enumeration is the caller's error.
constexpr std::array<DWORD, 5> kAddressCaps = {
    D3DPTADDRESSCAPS_WRAP, D3DPTADDRESSCAPS_MIRROR, D3DPTADDRESSCAPS_CLAMP,
    D3DPTADDRESSCAPS_BORDER, D3DPTADDRESSCAPS_MIRRORONCE,
};

// No filtering has no capability bit, and mipmaps filter by point or
// linearly only.
constexpr std::array<DWORD, 6> kMinFilterCaps = {
    0,
    D3DPTFILTERCAPS_MINFPOINT,
    D3DPTFILTERCAPS_MINFLINEAR,
    D3DPTFILTERCAPS_MINFANISOTROPIC,
    D3DPTFILTERCAPS_MINFPYRAMIDALQUAD,
    D3DPTFILTERCAPS_MINFGAUSSIANQUAD,
};
// Uses the same filter order as the table above, so one engine value reads all three: 2 is linear
// in each.
constexpr std::array<DWORD, 6> kMagFilterCaps = {
    0,
    D3DPTFILTERCAPS_MAGFPOINT,
    D3DPTFILTERCAPS_MAGFLINEAR,
    D3DPTFILTERCAPS_MAGFANISOTROPIC,
    D3DPTFILTERCAPS_MAGFPYRAMIDALQUAD,
    D3DPTFILTERCAPS_MAGFGAUSSIANQUAD,
};
// The closing zeros keep the last three filters inside the table, where they read as unsupported.
constexpr std::array<DWORD, 6> kMipFilterCaps = {
    0, D3DPTFILTERCAPS_MIPFPOINT, D3DPTFILTERCAPS_MIPFLINEAR, 0, 0, 0,
};

// A table is needed because the engine places "always" second and Direct3D places it last. Adding
// an offset would turn engine value 1 into D3DCMP_LESS.
constexpr std::array<D3DCMPFUNC, 8> kCompareFuncs = {
    D3DCMP_NEVER, D3DCMP_ALWAYS, D3DCMP_EQUAL,   D3DCMP_NOTEQUAL,
    D3DCMP_LESS,  D3DCMP_LESSEQUAL, D3DCMP_GREATER, D3DCMP_GREATEREQUAL,
};

// The first two kinds both become point lights, so the conversion cannot be reversed.
constexpr std::array<D3DLIGHTTYPE, 4> kLightTypes = {
    D3DLIGHT_POINT, D3DLIGHT_POINT, D3DLIGHT_DIRECTIONAL, D3DLIGHT_SPOT,
};

// Indexed by pixel format, so the order must match the enumeration exactly. D3DFMT_UNKNOWN holds
// the place of a format without a Direct3D form. Entries missing at the end would also become
// D3DFMT_UNKNOWN, which is 0, without any compile error.
constexpr std::array<D3DFORMAT, gfx_tools::PIXELFORMAT_COUNT> kFormats = {
    D3DFMT_UNKNOWN,      D3DFMT_R8G8B8,      D3DFMT_A8R8G8B8,    D3DFMT_X8R8G8B8,     D3DFMT_R5G6B5,
    D3DFMT_X1R5G5B5,     D3DFMT_A1R5G5B5,    D3DFMT_A4R4G4B4,    D3DFMT_R3G3B2,       D3DFMT_A8,
    D3DFMT_A8R3G3B2,     D3DFMT_X4R4G4B4,    D3DFMT_A2B10G10R10, D3DFMT_G16R16,       D3DFMT_A8P8,
    D3DFMT_P8,           D3DFMT_L8,          D3DFMT_A8L8,        D3DFMT_A4L4,         D3DFMT_V8U8,
    D3DFMT_L6V5U5,       D3DFMT_X8L8V8U8,    D3DFMT_Q8W8V8U8,    D3DFMT_V16U16,       D3DFMT_A2W10V10U10,
    D3DFMT_UYVY,         D3DFMT_YUY2,        D3DFMT_DXT1,        D3DFMT_DXT2,         D3DFMT_DXT3,
    D3DFMT_DXT4,         D3DFMT_DXT5,        D3DFMT_D16_LOCKABLE, D3DFMT_D32,         D3DFMT_D15S1,
    D3DFMT_D24S8,        D3DFMT_D16,         D3DFMT_D24X8,       D3DFMT_D24X4S4,      D3DFMT_UNKNOWN,
    D3DFMT_A8B8G8R8,     D3DFMT_X8B8G8R8,    D3DFMT_UNKNOWN,     D3DFMT_UNKNOWN,      D3DFMT_UNKNOWN,
    D3DFMT_UNKNOWN,      D3DFMT_UNKNOWN,     D3DFMT_UNKNOWN,     D3DFMT_UNKNOWN,
};

// The Direct3D enumerations that follow the engine's order from `first` on.
template <class Out>
Out Shifted(DWORD engine, Out first)
{
    // Correct only if the engine enumeration starts at 0 and has no gaps. D3DBLENDOP_ADD is 1, so
    // engine value 0 gives 1 and value 1 gives 2, the subtract operation.
    return static_cast<Out>(engine + static_cast<DWORD>(first));
}

} // namespace

void GetTextureOpCaps(orvo::_TEXTUREOP value, DWORD& out)
{
    // Engine value 0 is D3DTOP_SELECTARG1, which is 2 in Direct3D, so its bit is 1 shifted by 1.
    // The lowest bit, for the disabled operation, is not produced for any engine value.
    out = DWORD(1) << (value + 1);
}

void ConvertOutputBlendOp(orvo::_OUTPUTBLENDOP value, D3DBLENDOP& out)
{
    out = Shifted(value, D3DBLENDOP_ADD);
}

void ConvertOutputBlendArg(orvo::_OUTPUTBLENDARG value, D3DBLEND& out)
{
    out = Shifted(value, D3DBLEND_ZERO);
}

void GetTextureAddressCaps(orvo::_TEXTUREADDRESSMODE value, DWORD& out)
{
    out = kAddressCaps[value];
}

void GetMinFilterCaps(orvo::_TEXTUREFILTERTYPE value, DWORD& out)
{
    out = kMinFilterCaps[value];
}

void GetMagFilterCaps(orvo::_TEXTUREFILTERTYPE value, DWORD& out)
{
    out = kMagFilterCaps[value];
}

void GetMipFilterCaps(orvo::_TEXTUREFILTERTYPE value, DWORD& out)
{
    out = kMipFilterCaps[value];
}

void ConvertCompareFunc(orvo::_COMPAREFUNC value, D3DCMPFUNC& out)
{
    out = kCompareFuncs[value];
}

void ConvertStencilOp(orvo::_STENCILOP value, D3DSTENCILOP& out)
{
    out = Shifted(value, D3DSTENCILOP_KEEP);
}

void ConvertFillMode(orvo::_FILLMODE value, D3DFILLMODE& out)
{
    out = Shifted(value, D3DFILL_POINT);
}

void ConvertCullMode(orvo::_CULLMODE value, D3DCULL& out)
{
    out = Shifted(value, D3DCULL_NONE);
}

void ConvertLightType(uint32_t lightType, D3DLIGHTTYPE& out)
{
    // A kind outside the table lights as the base light does.
    out = lightType < std::size(kLightTypes) ? kLightTypes[lightType] : kLightTypes[0];
}

void GetD3DFormat(gfx_tools::EnumPixelFormat format, D3DFORMAT& out)
{
    // Both ends are tested before the cast, since a negative value would turn into a huge index.
    const bool known = format >= 0 && format < gfx_tools::PIXELFORMAT_COUNT;
    out = known ? kFormats[static_cast<std::size_t>(format)] : D3DFMT_UNKNOWN;
}

uint32_t GetD3DFormatBytesPerPixel(D3DFORMAT format)
{
    // Searches the table backwards from Direct3D format to engine format, because the bit count is
    // kept with the engine's format information.
    for (std::size_t index = 1; index < gfx_tools::PIXELFORMAT_COUNT; ++index) {
        if (kFormats[index] != format)
            continue;
        const gfx_tools::PixelFormat* const info =
            gfx_tools::PixelFormat::GetPixelFormat(static_cast<gfx_tools::EnumPixelFormat>(index));
        // A format below 8 bits would divide to 0 bytes, so it is passed over and the search goes
        // on to the default. 16 bits give 2 and 24 give 3.
        if (info != nullptr && info->GetBitsPerPixel() >= 8)
            return info->GetBitsPerPixel() / 8u;
    }
    return 4;
}

void ConvertColor(const oxa::Color& color, D3DCOLORVALUE& out)
{
    out = D3DCOLORVALUE{color.r, color.g, color.b, color.a};
}

void ConvertMatrix(const oxa::Matrix44& matrix, D3DMATRIX& out)
{
    // Element 12 of the engine matrix lands in m[0][3], and element 3 in m[3][0].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.m[row][column] = matrix.m[column * 4 + row];
}

DWORD FloatBits(float value)
{
    DWORD bits = 0;
    static_assert(sizeof(bits) == sizeof(value));
    // Copying the bytes keeps the bit pattern, so 1.0f becomes 0x3F800000; a numeric cast would
    // give 1. It also avoids reading a float through a pointer of another type.
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace orvo_api
