#pragma once

#include <orvo_shaderlib/PixelShaders.h>

namespace orvo_shader {

// A PixelShader_1Tex drawing texture times diffuse in colour and alpha: its
// operations read temporaries holding MODULATE. Lives on the stack of one
// DefineEffect.
class ModulatedTextureShader {
public:
    ModulatedTextureShader(orvo::RenderTask* task, orvo::TEXREF& texture, orvo::S32& texCoordId,
                           orvo::TEXTUREADDRESSMODE& addressU, orvo::TEXTUREADDRESSMODE& addressV)
        : m_shader(task)
    {
        m_shader.m_texture = &texture;
        m_shader.m_colorOp = &m_colorOp;
        m_shader.m_alphaOp = &m_alphaOp;
        m_shader.m_texCoordId = &texCoordId;
        m_shader.m_addressU = &addressU;
        m_shader.m_addressV = &addressV;
    }
    ModulatedTextureShader(const ModulatedTextureShader&) = delete;
    ModulatedTextureShader& operator=(const ModulatedTextureShader&) = delete;

    PixelShader_1Tex& Get() { return m_shader; }

    // For a diffuse colour of one in colour (`whiteColor`) or alpha
    // (`opaque`): the texture's value as it is, which the multiply by one
    // gives too, without the multiply; and point sampling.
    void CopyTexels(bool whiteColor, bool opaque)
    {
        if (whiteColor)
            m_colorOp.Set(orvo::TEXTUREOP_SELECTARG2);
        if (opaque)
            m_alphaOp.Set(orvo::TEXTUREOP_SELECTARG2);
        m_shader.m_pointSampled = true;
    }

private:
    orvo::TEXTUREOP m_colorOp{orvo::TEXTUREOP_MODULATE};
    orvo::TEXTUREOP m_alphaOp{orvo::TEXTUREOP_MODULATE};
    PixelShader_1Tex m_shader;
};

} // namespace orvo_shader
