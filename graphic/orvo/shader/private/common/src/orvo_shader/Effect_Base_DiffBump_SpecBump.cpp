#include <orvo_shaderlib/Effect_Base_DiffBump_SpecBump.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>

#include "BumpSupport.h"

#include <orvo/AutoPopStatePusher.h>
#include <orvo/FrameBuffer.h>

namespace orvo_shader {

Effect_Base_DiffBump_SpecBump::Effect_Base_DiffBump_SpecBump()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_Base_DiffBump_SpecBump::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    bump::DefineBase(*this, {1, 13, 15, 16});
    bump::DefineBumpTexture(*this, "bump texture (dUdV)", 2, 14);
    DefineTexture(m_diffuseEnvTexture, this, "diffuse env texture", 3);
    DefineTexture(m_specularEnvTexture, this, "specular env texture", 4);
    bump::DefineBumpMatrix(m_bumpMatrix, this, 5);
    bump::DefineLuminance(m_bumpLuminanceScale, this, "bump luminance scale", 6);
    bump::DefineLuminance(m_bumpLuminanceOffset, this, "bump luminance offset", 7);
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp, 10);
}

orvo::Effect::Result Effect_Base_DiffBump_SpecBump::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    IdentityVertexShader<3> vertexShader(task, m_material);
    // Set before each use: each pass is described when it is recorded.
    orvo::TEXTUREOP op;
    orvo::TEXCOORDMODE mode;
    // Borrowed from the compiler's pool for the composite and given back
    // when this call returns.
    orvo::FrameBuffer frameBuffer;

    const bump::Caps caps = bump::Caps::Read();
    if (caps.m_env) {
        const Result result =
            DefineBumped(frame, task, vertexShader.Get(), caps.m_envLuminance, op, mode, frameBuffer);
        return frame.End(result);
    }
    // The lit base texture.
    op.Set(orvo::TEXTUREOP_MODULATE);
    bump::BasePass(frame, vertexShader.Get(), task, *this, op);
    return frame.End(RESULT_OK);
}

orvo::Effect::Result Effect_Base_DiffBump_SpecBump::DefineBumped(const EffectFrame& frame, orvo::RenderTask* task,
                                                           orvo::VertexShader& vertexShader, bool luminance, orvo::TEXTUREOP& op,
                                                           orvo::TEXCOORDMODE& mode, orvo::FrameBuffer& frameBuffer)
{
    orvo::CompilerFrontEndVersion1& c = frame.Compiler();
    // Blending with what lies behind: the surface is built whole in the
    // cleared frame buffer first, then laid over the scene.
    const bool semiTransparent = IsSemiTransparent(task);
    if (semiTransparent) {
        frame.At();
        c.SetRenderTarget(&frameBuffer);
        c.ClearRenderTarget(0.0f, 0.0f, 0.0f, 0.0f);
    }

    // The lit base under the diffuse environment, read through the shifted
    // camera-space normal; it replaces what lies behind.
    op.Set(orvo::TEXTUREOP_MODULATE);
    mode.Set(orvo::TEXCOORDMODE_CAMERASPACENORMAL);
    PixelShader_BumpWithBase diffuse(task);
    bump::PointAtBump(diffuse, *this);
    diffuse.m_envTexture = &m_diffuseEnvTexture;
    diffuse.m_envColorOp = &op;
    diffuse.m_envTexCoordMode = &mode;
    frame.SetLights(vertexShader, task, EffectFrame::kAllLights);
    frame.Pass(vertexShader, diffuse);
    frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);

    // The specular environment, read through the shifted reflection vector,
    // added to it with the lights of the diffuse pass.
    op.Set(orvo::TEXTUREOP_MODULATE);
    mode.Set(orvo::TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR);
    if (luminance) {
        PixelShader_BumpLum specular(task);
        specular.m_bumpTexture = &m_bumpTexture;
        specular.m_envTexture = &m_specularEnvTexture;
        specular.m_bumpMatrix = &m_bumpMatrix;
        specular.m_bumpLuminanceScale = &m_bumpLuminanceScale;
        specular.m_bumpLuminanceOffset = &m_bumpLuminanceOffset;
        specular.m_envColorOp = &op;
        specular.m_envTexCoordMode = &mode;
        specular.m_bumpTexCoordId = &m_bumpTexCoordId;
        frame.Pass(vertexShader, specular);
    } else {
        PixelShader_Bump specular(task);
        specular.m_bumpTexture = &m_bumpTexture;
        specular.m_envTexture = &m_specularEnvTexture;
        specular.m_bumpMatrix = &m_bumpMatrix;
        specular.m_envColorOp = &op;
        specular.m_envTexCoordMode = &mode;
        specular.m_bumpTexCoordId = &m_bumpTexCoordId;
        frame.Pass(vertexShader, specular);
    }
    frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE);

    if (!semiTransparent)
        return RESULT_OK;

    frame.At();
    c.SetRenderTarget(nullptr);
    // Taking the texture lends the pooled target and retargets the two
    // passes to it; without a device there is none to lend.
    orvo::TEXREF* surface = frameBuffer.GetTexture();
    if (!surface)
        return RESULT_USE_DEFAULT;
    // The frame buffer's texel as it is, read through the screen quad's only
    // coordinate array, laid over the scene with no depth test.
    op.Set(orvo::TEXTUREOP_SELECTARG2);
    orvo::S32 quadTexCoordId(0);
    PixelShader_1Tex composite(task);
    composite.m_texture = surface;
    composite.m_colorOp = &op;
    composite.m_alphaOp = &op;
    composite.m_texCoordId = &quadTexCoordId;
    composite.m_addressU = &m_baseAddressU;
    composite.m_addressV = &m_baseAddressV;
    frame.At();
    c.UseShader(&vertexShader, &composite);
    orvo::AutoPopStatePusherZEnable depthTest(&c);
    depthTest.Push(false);
    c.RenderQuad(false);
    frame.Blend(m_blendSrc, m_blendOp, m_blendDst);
    depthTest.Pop();
    return RESULT_OK;
}

bool Effect_Base_DiffBump_SpecBump::IsSemiTransparent(orvo::RenderTask* task)
{
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_baseTexture});
}

} // namespace orvo_shader
