#include <orvo_shaderlib/PixelShader_Sky2Layers.h>

#include "SkyStages.h"

namespace orvo_shader {

void PixelShader_Sky2Layers::DefineShader()
{
    // A device short of stages draws the stages that fit.
    const StageProgram program;
    sky::BaseStage(program, *m_baseTexture, *m_baseTexCoordId);
    sky::LayerStage(program, *m_layer1Texture, *m_layer1TexCoordId, m_constantColor);
}

} // namespace orvo_shader
