#include <orvo_shaderlib/PixelShader_SkyShadows.h>

#include "SkyStages.h"

namespace orvo_shader {

using namespace orvo;

void PixelShader_SkyShadows::DefineShader()
{
    const StageProgram program;
    // The mask is read as a sky base: lit colour times mask, the mask's alpha.
    sky::BaseStage(program, *m_shadowMask, *m_shadowMaskTexCoordId);
    // Mask times map, and the map's alpha.
    if (program.Begin()) {
        sky::Sampling(program);
        program.ColorModifiers(false, false, false, false, true, false);
        program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_TEXTURE);
        program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
        program.Sample(*m_shadowMap, *m_shadowMapTexCoordId);
        program.End();
    }
}

} // namespace orvo_shader
