#include "SkyStages.h"

namespace orvo_shader::sky {

void MakeUnlitMaterial(orvo::MATERIAL& material, float specularExponent)
{
    material.m_emitted.Set(0xFFFFFFFFu);
    material.m_ambient.Set(0x000000FFu);
    material.m_diffuse.Set(0x000000FFu);
    material.m_specular.Set(0x000000FFu);
    material.m_specularExponent.Set(specularExponent);
    material.m_alpha.Set(1.0f);
}

void Sampling(const StageProgram& program)
{
    program.AddressModes(orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP);
    orvo::CompilerFrontEndVersion1& c = program.Compiler();
    c.SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, orvo::TEXTUREFILTERTYPE_LINEAR);
    c.SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, orvo::TEXTUREFILTERTYPE_LINEAR);
    c.SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, orvo::TEXTUREFILTERTYPE_POINT);
}

void BaseStage(const StageProgram& program, orvo::TEXREF& texture, orvo::S32& texCoordId)
{
    if (!program.Begin())
        return;
    Sampling(program);
    program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Alpha(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(texture, texCoordId);
    program.End();
}

void LayerStage(const StageProgram& program, orvo::TEXREF& texture, orvo::S32& texCoordId, orvo::COLOR_U32* constant)
{
    if (!program.Begin())
        return;
    Sampling(program);
    // Argument 3 reads the layer's alpha in every channel: the weight of the
    // blend on back ends that take it from the third argument.
    program.ColorModifiers(false, false, false, false, true, false);
    if (constant)
        program.ConstantColor(*constant);
    program.Color(orvo::TEXTUREOP_BLENDTEXTUREALPHA, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT,
                  orvo::TEXTUREARGUMENT_TEXTURE);
    program.Alpha(orvo::TEXTUREOP_ADD, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CURRENT);
    program.Sample(texture, texCoordId);
    program.End();
}

} // namespace orvo_shader::sky
