/*
 * Describes five simple drawing effects, each with a single technique. DefineParameters sets up
 * the values an effect exposes, and DefineEffect builds a vertex and a pixel shader on the stack,
 * hands the pixel shader pointers to the effect's members where it needs them, and records one
 * pass with its blending. The shaders and materials are locals, so the pass has to be recorded
 * before they go out of scope.
 */
#include <ozm_shaderlib/BasicColorEffects.h>

#include <ozm_shaderlib/BasicColorShaders.h>
#include <ozm_shaderlib/PlainMaterial.h>
#include <ozm_shaderlib/StageSettings.h>

#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo/AutoPopStatePusher.h>
#include <orvo/CompilerFrontEndVersion1.h>

namespace ozm_shaderlib {

namespace {

constexpr auto kPersistent = orvo::Parameter::PERSISTENCE_PERSISTENT; // persistence 0
constexpr auto kTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;   // persistence 1

} // namespace

// --- Effect_0Tex ---------------------------------------------------------

void Effect_0Tex::DefineParameters()
{
    m_material.DefineParameters(this, 0, kTransient);
    // The defaults give ordinary alpha blending: a source alpha of 0.25 takes a quarter of the new
    // colour and three quarters of what is there. Mind the numbers when adding a parameter: they
    // do not follow the order of the lines, as the operation is 3 and the destination factor 2.
    m_blendSrc.DefineParameter(this, "output blend src factor", 1, kPersistent, orvo::OUTPUTBLENDARG_SRCALPHA);
    m_blendOp.DefineParameter(this, "output blend operation", 3, kPersistent, orvo::OUTPUTBLENDOP_ADD);
    m_blendDst.DefineParameter(this, "output blend dst factor", 2, kPersistent, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    m_lighting.DefineParameter(this, "enable lighting", 4, kPersistent, true);
}

orvo::Effect::Result Effect_0Tex::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeTechniqueZero(technique, [&] {
        orvo::CompilerFrontEndVersion1& compiler = Compiler();
        orvo_shader::IdentityVertexShader<1> vertexShader(task, m_material);
        PixelShader_0Tex pixelShader(task);

        // Lighting decides what is recorded: a change compiles again.
        m_lighting.SetCritical();
        compiler.SetCompilationContext(__FILE__, __LINE__);
        // Both branches push a value, also when lighting is off, so the pass does not depend on
        // the lighting state that was set outside.
        orvo::AutoPopStatePusherLighting lighting(&compiler);
        if (m_lighting.Get()) {
            lighting.Push(true);
            // A task compiled outside drawing may have no light list yet.
            if (const orvo::Effect::LightVector* lights = GetActiveLights())
                compiler.SetActiveVertexLights(vertexShader.Get(), task, *lights, 0, orvo::Shader::ALL_LIGHTS);
        } else {
            lighting.Push(false);
        }

        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.UseShader(&vertexShader.Get(), &pixelShader);
        compiler.RenderPass();
        // The blending comes from parameters here, whereas the other effects in this group use
        // fixed factors.
        MemberBlend(m_blendSrc, m_blendOp, m_blendDst);
        // Popped only after the pass is recorded, since the pass has to see the pushed value.
        lighting.Pop();
    });
}

bool Effect_0Tex::IsSemiTransparent(orvo::RenderTask* task)
{
    // Judged by the same blend factors and material that DefineEffect draws with, so a change to
    // either is reflected in both. The blend operation is not consulted.
    return orvo_shader::IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {});
}

// --- Effect_ConstantColor ------------------------------------------------

void Effect_ConstantColor::DefineParameters()
{
    // Starts as the identity, so texture coordinates pass unchanged until another matrix is set.
    m_texCoordMatrix.Set(oxa::Matrix44::Identity);
}

orvo::Effect::Result Effect_ConstantColor::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeThroughTechnique0(*this, task, technique);
}

void Effect_ConstantColor::DefineTechnique0(orvo::RenderTask* task)
{
    PixelShaderConstantColor pixelShader(task);
    // The shader gets pointers to the effect's members, not copies. They must be set before the
    // pass is described, because DefineShader reads through them.
    pixelShader.m_value = &m_value;
    pixelShader.m_sourceTexture = &m_sourceTexture;
    DescribeSingleStagePass(task, m_material, m_texCoordMatrix, pixelShader, orvo::OUTPUTBLENDARG_SRCALPHA,
                            orvo::OUTPUTBLENDARG_INVSRCALPHA);
}

// --- Effect_AlphaToGreyscale ---------------------------------------------

void Effect_AlphaToGreyscale::DefineParameters()
{
    m_texture.DefineParameter(this, "texture", 0, kTransient);
}

orvo::Effect::Result Effect_AlphaToGreyscale::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeTechniqueZero(technique, [&] {
        orvo::MATERIAL material;
        MakePlainWhite(material);
        orvo_shader::IdentityVertexShader<1> vertexShader(task, material);
        PixelShaderAlphaToGreyscale pixelShader(task);
        pixelShader.m_texture = &m_texture;
        // One and zero make the result replace the target: source times 1 plus destination times
        // 0. The alpha written by the shader therefore does not mix anything.
        BlendedPass(vertexShader.Get(), pixelShader, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    });
}

// --- Effect_BlendWithMask ------------------------------------------------

void Effect_BlendWithMask::DefineParameters()
{
    m_colorTexture.DefineParameter(this, "color texture", 0, kTransient);
    m_maskTexture.DefineParameter(this, "mask texture", 1, kTransient);
}

orvo::Effect::Result Effect_BlendWithMask::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeTechniqueZero(technique, [&] {
        orvo::MATERIAL material;
        SetMaterial(material, 0xFFFFFFFFu, 0x000000FFu, 0x000000FFu, 0x000000FFu, 1.0f, 1.0f);
        orvo_shader::IdentityVertexShader<2> vertexShader(task, material);
        PixelShader_BlendWithMask pixelShader(task);
        pixelShader.m_colorTexture = &m_colorTexture;
        pixelShader.m_maskTexture = &m_maskTexture;
        // The pixel shader takes its alpha from the mask, so these factors turn the mask into
        // coverage: where it holds 0.25, a quarter of the colour texture is laid over the target.
        BlendedPass(vertexShader.Get(), pixelShader, orvo::OUTPUTBLENDARG_SRCALPHA,
                    orvo::OUTPUTBLENDARG_INVSRCALPHA);
    });
}

// --- Effect_ExtractLayer -------------------------------------------------

void Effect_ExtractLayer::DefineParameters()
{
    // The parameter numbers run opposite to the drawing order: the mask is parameter 0, but the
    // pixel shader reads the background in its first stage and the mask in its second.
    m_maskTexture.DefineParameter(this, "mask texture", 0, kTransient);
    m_backgroundTexture.DefineParameter(this, "background texture", 1, kTransient);
    // SELECTARG1 shows the background unchanged, because the shader passes the texture as the
    // first argument of this operation.
    m_colorOp.DefineParameter(this, "color op", 2, kTransient, orvo::TEXTUREOP_SELECTARG1);
}

orvo::Effect::Result Effect_ExtractLayer::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeTechniqueZero(technique, [&] {
        orvo::MATERIAL material;
        MakePlainWhite(material);
        // The vertex shader keeps the address of this local matrix, so it has to stay alive until
        // BlendedPass has run.
        orvo::F32_4x4 identity(oxa::Matrix44::Identity);
        orvo_shader::VertexShaderFixedPipe<2> vertexShader(task);
        vertexShader.m_material = &material;
        // The matrix order must match the stages of the pixel shader: the first projects the
        // background, the second leaves the mask's coordinates as they are.
        vertexShader.m_texCoordMatrices[0] = &m_projectionMatrix;
        vertexShader.m_texCoordMatrices[1] = &identity;
        PixelShaderExtractLayer pixelShader(task);
        pixelShader.m_backgroundTexture = &m_backgroundTexture;
        pixelShader.m_maskTexture = &m_maskTexture;
        pixelShader.m_colorOp = &m_colorOp;
        BlendedPass(vertexShader, pixelShader, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    });
}

} // namespace ozm_shaderlib
