#pragma once

// The engine's render, stage and sampler enumerations, pixel formats,
// colours and matrices in their Direct3D form, and the capability bit
// behind each enumerator. Each converter writes through its out-parameter;
// those that keep modifier bits of the word already there say so.

#include "D3D9.h"

#include <orvo/ParameterRenderEnum.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/Matrix44.h>
#include <loaders/PixelFormat.h>

#include <array>
#include <cstdint>

namespace orvo_api {

// The converters a stage or a sampler calls for every state at every
// replay are defined here, where the compiler sees through them.
namespace conversion {

// Each table is indexed by the engine value; an index outside the
// enumeration is the caller's error.
inline constexpr std::array<DWORD, 7> kTextureArguments = {
    D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTA_SPECULAR, D3DTA_TEMP, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTA_CONSTANT,
};

inline constexpr std::array<DWORD, 5> kTexCoordModes = {
    D3DTSS_TCI_PASSTHRU,
    D3DTSS_TCI_CAMERASPACENORMAL,
    D3DTSS_TCI_CAMERASPACEPOSITION,
    D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR,
    D3DTSS_TCI_SPHEREMAP,
};

inline constexpr std::array<D3DTEXTUREFILTERTYPE, 6> kFilterTypes = {
    D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_ANISOTROPIC, D3DTEXF_PYRAMIDALQUAD, D3DTEXF_GAUSSIANQUAD,
};

inline void SetBit(bool on, DWORD bit, DWORD& out)
{
    out = on ? (out | bit) : (out & ~bit);
}

} // namespace conversion

// Keeps the complement and alpha-replicate bits of `out`.
inline void ConvertTextureArgument(orvo::_TEXTUREARGUMENT value, DWORD& out)
{
    out = (out & (D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) | conversion::kTextureArguments[value];
}
inline void SetArgumentComplement(bool on, DWORD& out)
{
    conversion::SetBit(on, D3DTA_COMPLEMENT, out);
}
inline void SetArgumentAlphaReplicate(bool on, DWORD& out)
{
    conversion::SetBit(on, D3DTA_ALPHAREPLICATE, out);
}
// The engine's operations follow Direct3D's from D3DTOP_SELECTARG1 on, and
// each operation's capability bit is its Direct3D value less one.
inline void ConvertTextureOp(orvo::_TEXTUREOP value, D3DTEXTUREOP& out)
{
    out = static_cast<D3DTEXTUREOP>(static_cast<DWORD>(value) + static_cast<DWORD>(D3DTOP_SELECTARG1));
}
// The generation word, to be or-ed with a coordinate index.
inline void ConvertTexCoordMode(orvo::_TEXCOORDMODE value, DWORD& out)
{
    out = conversion::kTexCoordModes[value];
}
// Keeps the projected bit of `out`; the engine's counts are Direct3D's.
inline void ConvertTexCoordType(orvo::_TEXCOORDTYPE value, DWORD& out)
{
    out = (out & D3DTTFF_PROJECTED) | static_cast<DWORD>(value);
}
inline void SetTexCoordProjected(bool on, DWORD& out)
{
    conversion::SetBit(on, D3DTTFF_PROJECTED, out);
}
inline void ConvertTextureAddressMode(orvo::_TEXTUREADDRESSMODE value, D3DTEXTUREADDRESS& out)
{
    out = static_cast<D3DTEXTUREADDRESS>(static_cast<DWORD>(value) + static_cast<DWORD>(D3DTADDRESS_WRAP));
}
inline void ConvertTextureFilterType(orvo::_TEXTUREFILTERTYPE value, D3DTEXTUREFILTERTYPE& out)
{
    out = conversion::kFilterTypes[value];
}
// Alpha moves from the lowest byte to the top.
inline void ConvertColorPacked(const oxa::ColorPacked& color, D3DCOLOR& out)
{
    const uint32_t rgba = color.GetValue();
    out = (rgba >> 8) | (rgba << 24);
}

void GetTextureOpCaps(orvo::_TEXTUREOP value, DWORD& out);
void ConvertOutputBlendOp(orvo::_OUTPUTBLENDOP value, D3DBLENDOP& out);
void ConvertOutputBlendArg(orvo::_OUTPUTBLENDARG value, D3DBLEND& out);
void GetTextureAddressCaps(orvo::_TEXTUREADDRESSMODE value, DWORD& out);
// 0 for a filter the platform has no capability bit for: never supported.
void GetMinFilterCaps(orvo::_TEXTUREFILTERTYPE value, DWORD& out);
void GetMagFilterCaps(orvo::_TEXTUREFILTERTYPE value, DWORD& out);
void GetMipFilterCaps(orvo::_TEXTUREFILTERTYPE value, DWORD& out);
void ConvertCompareFunc(orvo::_COMPAREFUNC value, D3DCMPFUNC& out);
void ConvertStencilOp(orvo::_STENCILOP value, D3DSTENCILOP& out);
void ConvertFillMode(orvo::_FILLMODE value, D3DFILLMODE& out);
void ConvertCullMode(orvo::_CULLMODE value, D3DCULL& out);
// 0 the base light, 1 omni, 2 directional, 3 spot.
void ConvertLightType(uint32_t lightType, D3DLIGHTTYPE& out);
// D3DFMT_UNKNOWN for a format without a Direct3D form, or outside the
// catalogue: callers treat it as unsupported.
void GetD3DFormat(gfx_tools::EnumPixelFormat format, D3DFORMAT& out);
// Bytes of one pixel of a format of the table; 4 for one outside it.
uint32_t GetD3DFormatBytesPerPixel(D3DFORMAT format);
void ConvertColor(const oxa::Color& color, D3DCOLORVALUE& out);
// Direct3D keeps its matrices transposed.
void ConvertMatrix(const oxa::Matrix44& matrix, D3DMATRIX& out);
// A float state goes to the device as its bits.
DWORD FloatBits(float value);

} // namespace orvo_api
