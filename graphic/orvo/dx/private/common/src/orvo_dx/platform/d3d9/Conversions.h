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

#include <cstdint>

namespace orvo_api {

// Keeps the complement and alpha-replicate bits of `out`.
void ConvertTextureArgument(orvo::_TEXTUREARGUMENT value, DWORD& out);
void SetArgumentComplement(bool on, DWORD& out);
void SetArgumentAlphaReplicate(bool on, DWORD& out);
void ConvertTextureOp(orvo::_TEXTUREOP value, D3DTEXTUREOP& out);
void GetTextureOpCaps(orvo::_TEXTUREOP value, DWORD& out);
// The generation word, to be or-ed with a coordinate index.
void ConvertTexCoordMode(orvo::_TEXCOORDMODE value, DWORD& out);
// Keeps the projected bit of `out`.
void ConvertTexCoordType(orvo::_TEXCOORDTYPE value, DWORD& out);
void SetTexCoordProjected(bool on, DWORD& out);
void ConvertOutputBlendOp(orvo::_OUTPUTBLENDOP value, D3DBLENDOP& out);
void ConvertOutputBlendArg(orvo::_OUTPUTBLENDARG value, D3DBLEND& out);
void ConvertTextureAddressMode(orvo::_TEXTUREADDRESSMODE value, D3DTEXTUREADDRESS& out);
void GetTextureAddressCaps(orvo::_TEXTUREADDRESSMODE value, DWORD& out);
void ConvertTextureFilterType(orvo::_TEXTUREFILTERTYPE value, D3DTEXTUREFILTERTYPE& out);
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
// Alpha moves from the lowest byte to the top.
void ConvertColorPacked(const oxa::ColorPacked& color, D3DCOLOR& out);
void ConvertColor(const oxa::Color& color, D3DCOLORVALUE& out);
// Direct3D keeps its matrices transposed.
void ConvertMatrix(const oxa::Matrix44& matrix, D3DMATRIX& out);
// A float state goes to the device as its bits.
DWORD FloatBits(float value);

} // namespace orvo_api
