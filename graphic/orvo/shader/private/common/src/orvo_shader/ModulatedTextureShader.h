#pragma once

#include <orvo_shaderlib/PixelShaders.h>

namespace orvo_shader {

// A PixelShader_1Tex drawing texture times diffuse in colour and alpha: both
// of its operations read one temporary holding MODULATE. Lives on the stack
// of one DefineEffect.
class ModulatedTextureShader {
public:
    ModulatedTextureShader(orvo::RenderTask* task, orvo::TEXREF& texture, orvo::S32& texCoordId,
                           orvo::TEXTUREADDRESSMODE& addressU, orvo::TEXTUREADDRESSMODE& addressV)
        : m_shader(task)
    {
        m_shader.m_texture = &texture;
        m_shader.m_colorOp = &m_modulate;
        m_shader.m_alphaOp = &m_modulate;
        m_shader.m_texCoordId = &texCoordId;
        m_shader.m_addressU = &addressU;
        m_shader.m_addressV = &addressV;
    }
    ModulatedTextureShader(const ModulatedTextureShader&) = delete;
    ModulatedTextureShader& operator=(const ModulatedTextureShader&) = delete;

    PixelShader_1Tex& Get() { return m_shader; }

private:
    orvo::TEXTUREOP m_modulate{orvo::TEXTUREOP_MODULATE};
    PixelShader_1Tex m_shader;
};

} // namespace orvo_shader
