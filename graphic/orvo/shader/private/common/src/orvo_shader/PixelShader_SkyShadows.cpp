#include <orvo_shaderlib/PixelShader_SkyShadows.h>

#include "SkyStages.h"

namespace orvo_shader {

void PixelShader_SkyShadows::DefineShader()
{
    const StageProgram program;
    // The mask is read as a sky base: lit colour times mask, the mask's alpha.
    sky::BaseStage(program, *m_shadowMask, *m_shadowMaskTexCoordId);
    // Mask times map, and the map's alpha.
    if (program.Begin()) {
        sky::Sampling(program);
        program.ColorModifiers(false, false, false, false, true, false);
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CURRENT);
        program.Sample(*m_shadowMap, *m_shadowMapTexCoordId);
        program.End();
    }
}

} // namespace orvo_shader
