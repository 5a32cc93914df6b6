#include "SkyStages.h"

namespace orvo_shader::sky {

using namespace orvo;

void MakeUnlitMaterial(MATERIAL& material, float specularExponent)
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
    program.AddressModes(TEXTUREADDRESSMODE_WRAP, TEXTUREADDRESSMODE_WRAP);
    CompilerFrontEndVersion1& c = program.Compiler();
    c.SetTextureFilterType(TEXTURE_FILTER_MIN, TEXTUREFILTERTYPE_LINEAR);
    c.SetTextureFilterType(TEXTURE_FILTER_MAG, TEXTUREFILTERTYPE_LINEAR);
    c.SetTextureFilterType(TEXTURE_FILTER_MIP, TEXTUREFILTERTYPE_POINT);
}

void BaseStage(const StageProgram& program, TEXREF& texture, S32& texCoordId)
{
    if (!program.Begin())
        return;
    Sampling(program);
    program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
    program.Alpha(TEXTUREOP_SELECTARG2, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
    program.Sample(texture, texCoordId);
    program.End();
}

void LayerStage(const StageProgram& program, TEXREF& texture, S32& texCoordId, COLOR_U32* constant)
{
    if (!program.Begin())
        return;
    Sampling(program);
    // Argument 3 reads the layer's alpha in every channel: the weight of the
    // blend on back ends that take it from the third argument.
    program.ColorModifiers(false, false, false, false, true, false);
    if (constant)
        program.ConstantColor(*constant);
    program.Color(TEXTUREOP_BLENDTEXTUREALPHA, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT,
                  TEXTUREARGUMENT_TEXTURE);
    program.Alpha(TEXTUREOP_ADD, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.Sample(texture, texCoordId);
    program.End();
}

} // namespace orvo_shader::sky
