#pragma once

#include <orvo/Material.h>
#include <orvo/Parameter.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>

#include <cstdint>
#include <initializer_list>

namespace orvo {
class RenderTask;
}

namespace orvo_shader {

// The persistence values the library's parameters are defined with: the
// values a compiled pass reads live (material values, textures, constant
// colours) pass 1, the values copied into the passes (enumerations,
// coordinate ids) pass 0. Resource files store what each definition gives.
inline constexpr orvo::Parameter::EnumPersistence kReadLive = orvo::Parameter::PERSISTENCE_TRANSIENT;
inline constexpr orvo::Parameter::EnumPersistence kCompiledIn = orvo::Parameter::PERSISTENCE_PERSISTENT;

// The parameter groups that the effects of the library share. Each function
// binds the members to `owner`, gives them their defaults and, for the
// first instance of the owner's class, describes them in its class list in
// the order of the calls.

// The standard material: the six "StdMat - ..." parameters under the ids
// 0x10000000 to 0x60000000, read live by the vertex shader.
void DefineStandardMaterial(orvo::MATERIAL& material, orvo::ResourceParameterized* owner);

// The output blend group. The members lie in the order source, operation,
// destination, but are described in the order source, destination,
// operation, under `firstId` and the two ids after it: "output blend src
// factor" (default `srcDefault`), "output blend dst factor" (`dstDefault`)
// and "output blend operation" (ADD).
void DefineOutputBlend(orvo::ResourceParameterized* owner, orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDARG& dst,
                       orvo::OUTPUTBLENDOP& op, uint32_t firstId = 1,
                       orvo::_OUTPUTBLENDARG srcDefault = orvo::OUTPUTBLENDARG_SRCALPHA,
                       orvo::_OUTPUTBLENDARG dstDefault = orvo::OUTPUTBLENDARG_INVSRCALPHA);

// The single parameters of the texture pattern, for effects whose textures
// carry their own names and ids. A texture keeps what it holds (its type's
// default texture when nothing was set); a coordinate id starts at 1 with
// the whole signed range; an address mode starts at WRAP.
void DefineTexture(orvo::TEXREF& texture, orvo::ResourceParameterized* owner, const char* name, uint32_t id);
void DefineTexCoordId(orvo::S32& texCoordId, orvo::ResourceParameterized* owner, const char* name, uint32_t id);
void DefineAddressMode(orvo::TEXTUREADDRESSMODE& mode, orvo::ResourceParameterized* owner, const char* name,
                       uint32_t id);
// A colour that weights textures: opaque white, the whole packed range,
// read live.
void DefineBlendFactor(orvo::COLOR_U32& factor, orvo::ResourceParameterized* owner, const char* name, uint32_t id);

// The texture pattern of a one-texture effect: "texture" (4), "texture
// coordinate id" (5), "texture address mode U" (6) and "texture address
// mode V" (7), described in that order.
void DefineTexturePattern(orvo::ResourceParameterized* owner, orvo::TEXREF& texture, orvo::S32& texCoordId,
                          orvo::TEXTUREADDRESSMODE& addressU, orvo::TEXTUREADDRESSMODE& addressV);

// Whether a texture parameter holds a texture whose alpha blends. A
// reference holds its type's default texture unless no device exists; an
// empty one is not translucent.
bool IsTranslucent(const orvo::TEXREF& texture);

// The transparency test of effects whose blend factors alone decide: a
// source factor that reads the frame buffer, or any destination but ZERO,
// blends. Neither texture nor primitive is consulted.
bool IsBlendFactorSemiTransparent(const orvo::OUTPUTBLENDARG& src, const orvo::OUTPUTBLENDARG& dst);

// The blend transparency test of the effects with output blend parameters,
// testing `textures` in order: whether a task drawn with this blend must wait
// for the transparent tasks. Source factors that read the frame buffer
// always blend, a destination of ZERO never does, one other than SRCALPHA or
// INVSRCALPHA always does; otherwise a translucent texture blends, and last
// the task's primitive decides (opaque, blended, or blended when the
// material alpha is not exactly 1).
bool IsBlendSemiTransparent(orvo::RenderTask* task, const orvo::OUTPUTBLENDARG& src,
                            const orvo::OUTPUTBLENDARG& dst, const orvo::MATERIAL& material,
                            std::initializer_list<const orvo::TEXREF*> textures);

// Whether a pass blended by (src, op, dst) writes exactly its source: the
// usual alpha blend (SRCALPHA, ADD, INVSRCALPHA) of fragments whose alpha is
// exactly 1, which the material's alpha of 1 over a texture of opaque texels
// gives on a primitive without vertex colours. Such a pass need not blend.
bool DrawsOpaque(orvo::RenderTask* task, const orvo::OUTPUTBLENDARG& src, const orvo::OUTPUTBLENDOP& op,
                 const orvo::OUTPUTBLENDARG& dst, const orvo::MATERIAL& material, const orvo::TEXREF& texture);

// Where the lit colour `material` gives every vertex is one: in colour under
// a white emitted colour (whatever the lights), in alpha at a material alpha
// of 1. A texture modulated by it there is the texture as it is. Both values
// become critical: a change defines the effect again.
struct LitOnes {
    bool color = false;
    bool alpha = false;
};
LitOnes ReadLitOnes(orvo::MATERIAL& material);

} // namespace orvo_shader
