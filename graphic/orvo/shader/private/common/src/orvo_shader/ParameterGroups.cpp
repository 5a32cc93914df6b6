/*
 * Shared building blocks for the effects: one group defines parameters with common names, defaults
 * and update modes, the other judges from blend factors, textures and material whether a draw
 * mixes with the frame buffer. Values defined as kCompiledIn are fixed into the compiled task,
 * while kReadLive ones may change afterwards. The tests give different answers to doubt, so they
 * are not interchangeable.
 */
#include <orvo_shaderlib/ParameterGroups.h>

#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_shader {

void DefineStandardMaterial(orvo::MATERIAL& material, orvo::ResourceParameterized* owner)
{
    material.DefineParameters(owner, 0, kReadLive);
}

void DefineOutputBlend(orvo::ResourceParameterized* owner, orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDARG& dst,
                       orvo::OUTPUTBLENDOP& op, uint32_t firstId, orvo::_OUTPUTBLENDARG srcDefault,
                       orvo::_OUTPUTBLENDARG dstDefault)
{
    // Takes three ids in a row: a firstId of 1 uses 1, 2 and 3, so the caller's next free id is 4.
    src.DefineParameter(owner, "output blend src factor", firstId, kCompiledIn, srcDefault);
    dst.DefineParameter(owner, "output blend dst factor", firstId + 1, kCompiledIn, dstDefault);
    op.DefineParameter(owner, "output blend operation", firstId + 2, kCompiledIn, orvo::OUTPUTBLENDOP_ADD);
}

void DefineTexture(orvo::TEXREF& texture, orvo::ResourceParameterized* owner, const char* name, uint32_t id)
{
    texture.DefineParameter(owner, name, id, kReadLive);
}

void DefineTexCoordId(orvo::S32& texCoordId, orvo::ResourceParameterized* owner, const char* name, uint32_t id)
{
    texCoordId.DefineParameter(owner, name, id, kCompiledIn, orvo::Parameter::GUITYPE_DEFAULT, 1, INT32_MIN,
                               INT32_MAX);
}

void DefineAddressMode(orvo::TEXTUREADDRESSMODE& mode, orvo::ResourceParameterized* owner, const char* name,
                       uint32_t id)
{
    mode.DefineParameter(owner, name, id, kCompiledIn, orvo::TEXTUREADDRESSMODE_WRAP);
}

void DefineBlendFactor(orvo::COLOR_U32& factor, orvo::ResourceParameterized* owner, const char* name, uint32_t id)
{
    factor.DefineParameter(owner, name, id, kReadLive, oxa::ColorPacked(0xFFFFFFFFu), oxa::ColorPacked(0x00000000u),
                           oxa::ColorPacked(0xFFFFFFFFu));
}

void DefineTexturePattern(orvo::ResourceParameterized* owner, orvo::TEXREF& texture, orvo::S32& texCoordId,
                          orvo::TEXTUREADDRESSMODE& addressU, orvo::TEXTUREADDRESSMODE& addressV)
{
    DefineTexture(texture, owner, "texture", 4);
    DefineTexCoordId(texCoordId, owner, "texture coordinate id", 5);
    DefineAddressMode(addressU, owner, "texture address mode U", 6);
    DefineAddressMode(addressV, owner, "texture address mode V", 7);
}

bool IsTranslucent(const orvo::TEXREF& texture)
{
    const orvo::Texture* held = texture.Get();
    // An empty reference counts as not translucent, and so does any transparency kind other than
    // BLENDED.
    return held && held->GetTransparency() == orvo::Texture::TRANSPARENCY_BLENDED;
}

namespace {

// A source factor that reads the frame buffer blends whatever the destination.
bool SourceReadsFrameBuffer(const orvo::OUTPUTBLENDARG& src)
{
    switch (src.Get()) {
    case orvo::OUTPUTBLENDARG_DESTALPHA:
    case orvo::OUTPUTBLENDARG_INVDESTALPHA:
    case orvo::OUTPUTBLENDARG_DESTCOLOR:
    case orvo::OUTPUTBLENDARG_INVDESTCOLOR:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsBlendFactorSemiTransparent(const orvo::OUTPUTBLENDARG& src, const orvo::OUTPUTBLENDARG& dst)
{
    // Looks at the factors alone, so SRCALPHA with INVSRCALPHA is semi-transparent here even when
    // every alpha is one.
    return SourceReadsFrameBuffer(src) || dst.Get() != orvo::OUTPUTBLENDARG_ZERO;
}

bool IsBlendSemiTransparent(orvo::RenderTask* task, const orvo::OUTPUTBLENDARG& src,
                            const orvo::OUTPUTBLENDARG& dst, const orvo::MATERIAL& material,
                            std::initializer_list<const orvo::TEXREF*> textures)
{
    if (SourceReadsFrameBuffer(src))
        return true;
    // From here the source factor does not read the frame buffer, so a ZERO destination leaves
    // nothing of it in the result.
    const uint32_t destination = dst.Get();
    if (destination == orvo::OUTPUTBLENDARG_ZERO)
        return false;
    // Only these two factors depend on the source alpha. With another one, such as ONE, the old
    // content shows through whatever the alpha, so the textures need no look.
    if (destination != orvo::OUTPUTBLENDARG_SRCALPHA && destination != orvo::OUTPUTBLENDARG_INVSRCALPHA)
        return true;
    // One translucent texture settles it; otherwise the primitive and material decide. The list
    // entries are dereferenced and must not be null.
    for (const orvo::TEXREF* texture : textures) {
        if (IsTranslucent(*texture))
            return true;
    }
    return orvo::IsPrimitiveSemiTransparent(task, material);
}

bool DrawsOpaque(orvo::RenderTask* task, const orvo::OUTPUTBLENDARG& src, const orvo::OUTPUTBLENDOP& op,
                 const orvo::OUTPUTBLENDARG& dst, const orvo::MATERIAL& material, const orvo::TEXREF& texture)
{
    // With this blend, an alpha of one gives source * 1 + destination * 0, the plain source. Other
    // blends answer false, even those that would also overwrite.
    if (src.Get() != orvo::OUTPUTBLENDARG_SRCALPHA || op.Get() != orvo::OUTPUTBLENDOP_ADD ||
        dst.Get() != orvo::OUTPUTBLENDARG_INVSRCALPHA)
        return false;
    const orvo::Texture* held = texture.Get();
    // Stricter than IsTranslucent: a missing texture, or any kind but NONE, is enough to answer
    // false.
    if (!held || held->GetTransparency() != orvo::Texture::TRANSPARENCY_NONE)
        return false;
    orvo::Primitive* primitive = task ? task->GetPrimitive() : nullptr;
    if (!primitive || primitive->IsTransparent() != orvo::Primitive::TRANSPARENT_FROM_EFFECT)
        return false;
    // Starts at zero so that a read that stores nothing answers false. The comparison is exact:
    // 0.999 is not opaque.
    float alpha = 0.0f;
    material.m_alpha.GetData(alpha);
    return alpha == 1.0f;
}

LitOnes ReadLitOnes(orvo::MATERIAL& material)
{
    // The material is otherwise read live; marking these two critical ties the compiled result to
    // the values read here.
    material.m_emitted.SetCritical();
    material.m_alpha.SetCritical();
    oxa::ColorPacked emitted;
    material.m_emitted.Get(emitted);
    float alpha = 0.0f;
    material.m_alpha.GetData(alpha);
    // The mask drops the low byte, so 0xFFFFFF00 passes as white, while 0xFFFEFFFF masks to
    // 0xFFFEFF00 and fails.
    return {(emitted.GetValue() & 0xFFFFFF00u) == 0xFFFFFF00u, alpha == 1.0f};
}

} // namespace orvo_shader
