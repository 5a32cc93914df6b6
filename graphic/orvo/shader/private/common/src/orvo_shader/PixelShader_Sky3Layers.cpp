#include <orvo_shaderlib/PixelShader_Sky3Layers.h>

#include "SkyStages.h"

namespace orvo_shader {

void PixelShader_Sky3Layers::DefineShader()
{
    // A device short of stages draws the stages that fit.
    const StageProgram program;
    sky::BaseStage(program, *m_baseTexture, *m_baseTexCoordId);
    sky::LayerStage(program, *m_layer1Texture, *m_layer1TexCoordId, m_constantColor);
    // The constant colour is bound once, with the first layer.
    if (m_layer2Texture && m_layer2TexCoordId)
        sky::LayerStage(program, *m_layer2Texture, *m_layer2TexCoordId, nullptr);
}

} // namespace orvo_shader
