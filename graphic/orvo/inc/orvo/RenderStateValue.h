#pragma once

#include <orvo/ParameterRenderEnum.h>
#include <orvo/RenderStateCache.h>

#include <base/ColorPacked.h>

#include <cstdint>

namespace orvo {

// The value type each render state's stack holds, and the type its scoped
// class takes: booleans, the alpha reference byte, the colour write mask,
// and the enumerations as their 32-bit values.
template <uint32_t Index>
struct RenderStateValue {
    using Type = uint32_t;
    using Argument = uint32_t;
};
template <>
struct RenderStateValue<RENDERSTATE_ZENABLE> {
    using Type = bool;
    using Argument = bool;
};
template <>
struct RenderStateValue<RENDERSTATE_FILLMODE> {
    using Type = uint32_t;
    using Argument = _FILLMODE;
};
template <>
struct RenderStateValue<RENDERSTATE_ZWRITEENABLE> {
    using Type = bool;
    using Argument = bool;
};
template <>
struct RenderStateValue<RENDERSTATE_ALPHAREF> {
    using Type = uint8_t;
    using Argument = uint8_t;
};
template <>
struct RenderStateValue<RENDERSTATE_ALPHAFUNC> {
    using Type = uint32_t;
    using Argument = _COMPAREFUNC;
};
template <>
struct RenderStateValue<RENDERSTATE_STENCILENABLE> {
    using Type = bool;
    using Argument = bool;
};
template <>
struct RenderStateValue<RENDERSTATE_STENCILFAIL> {
    using Type = uint32_t;
    using Argument = _STENCILOP;
};
template <>
struct RenderStateValue<RENDERSTATE_STENCILPASS> {
    using Type = uint32_t;
    using Argument = _STENCILOP;
};
template <>
struct RenderStateValue<RENDERSTATE_STENCILFUNC> {
    using Type = uint32_t;
    using Argument = _COMPAREFUNC;
};
template <>
struct RenderStateValue<RENDERSTATE_COLORWRITEMASK> {
    using Type = oxa::ColorPacked;
    using Argument = oxa::ColorPacked;
};
template <>
struct RenderStateValue<RENDERSTATE_CULLMODE> {
    using Type = uint32_t;
    using Argument = _CULLMODE;
};
template <>
struct RenderStateValue<RENDERSTATE_LIGHTING> {
    using Type = bool;
    using Argument = bool;
};
template <>
struct RenderStateValue<RENDERSTATE_ALPHATEST> {
    using Type = bool;
    using Argument = bool;
};

class Configuration;

// The configured bottom value of each state (lighting and the alpha test
// have no key: both start on).
template <uint32_t Index>
typename RenderStateValue<Index>::Type GetRenderStateDefault(const Configuration& configuration);

} // namespace orvo
