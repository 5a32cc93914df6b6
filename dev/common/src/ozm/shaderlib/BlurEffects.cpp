/*
 * Records three effects that run a texture through pixel shaders: a blur in two directions, a mix
 * of a sharp and a blurred picture steered by depth textures, and a weighted sum of one texture
 * seen through three matrices. DefineTechnique0 of the first two and DefineEffect of the third
 * fill shader objects with the addresses of the effect's members, then record passes on the
 * compiler. A pass that builds on an earlier one must be recorded after it. Every EffectBegin
 * shown here is matched by an EffectEnd on each way out.
 */
#include <ozm_shaderlib/BlurEffects.h>

#include <ozm_shaderlib/BlurShaders.h>
#include <ozm_shaderlib/PlainMaterial.h>
#include <ozm_shaderlib/StageSettings.h>

#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo/Configuration.h>
#include <orvo/FrameBuffer.h>
#include <orvo/Module.h>

#include <base/ErrorManager.h>

namespace ozm_shaderlib {

namespace {

constexpr auto kBlurTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;   // persistence 1

} // namespace

// --- EffectGaussianBlur --------------------------------------------------

void EffectGaussianBlur::DefineParameters()
{
    m_inputTexture.DefineParameter(this, "Input Texture", 0, kBlurTransient);
    // The matrix is not registered as a parameter, so it gets its starting value here. Identity
    // leaves the texture coordinates as they come until someone sets another matrix.
    m_texCoordMatrix.Set(oxa::Matrix44::Identity);
}

orvo::Effect::Result EffectGaussianBlur::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeThroughTechnique0(*this, task, technique);
}

void EffectGaussianBlur::DefineTechnique0(orvo::RenderTask* task)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectBegin();

    // The default texture is what every unset material samples: blurring
    // into it would spoil them all.
    orvo::Texture* output = m_outputTexture.Get();
    // A missing output ends the definition before any shader or target is set up, but EffectEnd
    // must still close the EffectBegin above. The member flag limits the message to one for each
    // effect object, however often the technique is compiled.
    if (output == nullptr || output == orvo::TEXREF::GetDefaultTexture()) {
        if (!m_missingOutputReported) {
            m_missingOutputReported = true;
            static oxa::ErrorManager::QueryUserFlag flag = 0;
            oxa::ErrorManager::GetSingletonInstance()->DisplayAssert(
                flag, oxa::ErrorManager::UsageAssert, orvo::GetOrvoErrorCategory(),
                "EffectGaussianBlur drawn without an output texture of its own: nothing is drawn", __FILE__,
                __LINE__);
        }
        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.EffectEnd();
        return;
    }

    PixelShaderGaussianBlurU horizontal(task);
    // The shaders receive addresses, not values. DefineShader dereferences both the texture and
    // the size without a check, so each must be set before the shader is used.
    horizontal.m_texture = &m_inputTexture;
    horizontal.m_size = &m_texWidth;
    PixelShaderGaussianBlurV vertical(task);
    vertical.m_size = &m_texHeight;
    orvo_shader::VertexShaderFixedPipe<1> vertexShader(task);
    vertexShader.m_material = &m_material;
    vertexShader.m_texCoordMatrices[0] = &m_texCoordMatrix;

    // The intermediate picture is lent from the device's pool when first
    // asked for; the output one stands for the output texture.
    orvo::FrameBuffer intermediate;
    orvo::FrameBuffer outputTarget(&m_outputTexture);

    // The horizontal pass goes to the intermediate target. Source factor one and destination
    // factor zero replace whatever the lent picture held, so nothing left over from an earlier use
    // gets into the blur.
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.SetRenderTarget(&intermediate);
    compiler.UseShader(&vertexShader, &horizontal);
    DepthlessQuad(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);

    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.SetRenderTarget(&outputTarget);
    // The vertical shader reads what the horizontal pass wrote. Its texture is therefore assigned
    // only now, after the intermediate has served as the target and before UseShader takes the
    // shader.
    vertical.m_texture = intermediate.GetTexture();
    compiler.UseShader(&vertexShader, &vertical);
    DepthlessQuad(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE);

    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.SetRenderTarget(nullptr); // the targets end with this call
    compiler.EffectEnd();
}

// --- EffectOutFocus ------------------------------------------------------

void EffectOutFocus::DefineParameters()
{
    m_texCoordMatrix.Set(oxa::Matrix44::Identity);
}

orvo::Effect::Result EffectOutFocus::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeThroughTechnique0(*this, task, technique);
}

void EffectOutFocus::DefineTechnique0(orvo::RenderTask* task)
{
    PixelShaderOutFocus pixelShader(task);
    pixelShader.m_source = &m_source;
    pixelShader.m_blurredSource = &m_blurredSource;
    pixelShader.m_depthData = &m_depthData;
    pixelShader.m_alphaLookup = &m_alphaLookup;
    pixelShader.m_sourceDepth = &m_sourceDepth;
    pixelShader.m_destinationDepth = &m_destinationDepth;
    pixelShader.m_factor = &m_factor;
    // One pass is enough, because the pixel shader does the mixing itself. The factors one and
    // zero make its result replace the target.
    DescribeSingleStagePass(task, m_material, m_texCoordMatrix, pixelShader, orvo::OUTPUTBLENDARG_ONE,
                            orvo::OUTPUTBLENDARG_ZERO);
}

// --- Effect_HazeBlur -----------------------------------------------------

void Effect_HazeBlur::DefineParameters()
{
    using orvo::Parameter;
    static const char* const kNames[] = {"Matrix 1", "Matrix 2", "Matrix 3"};
    // The matrices take the ids 0 to 2 and the other parameters go on from 3. A fourth matrix
    // would collide with the texture's id unless everything after it moved up.
    for (uint32_t i = 0; i < 3; ++i)
        m_matrix[i].DefineParameter(this, kNames[i], i, kBlurTransient, Parameter::GUITYPE_DEFAULT,
                                    oxa::Matrix44::Identity);
    m_texture.DefineParameter(this, "Texture", 3, kBlurTransient);
    m_blurAlpha.DefineParameter(this, "Blur Alpha", 4, kBlurTransient, false);
    m_constant.DefineParameter(this, "constant", 5, kBlurTransient);
    m_useSuppliedConstant.DefineParameter(this, "useSuppliedConstant", 6, kBlurTransient, false);
    m_resultInColor.DefineParameter(this, "resultInColor", 7, kBlurTransient, false);
    // The range is the whole of int32, so DefineEffect must cope with any value, negative ones
    // included. The default of 0 is below 2 and thus selects the single-stage branch, whatever the
    // device can do.
    m_maxStages.DefineParameter(this, "maxNbStages", 8, kBlurTransient, Parameter::GUITYPE_DEFAULT, 0, INT32_MIN,
                                INT32_MAX);
    m_blitOnMultiPass.DefineParameter(this, "isBlittingOnMultiPass", 9, kBlurTransient, false);
}

orvo::Effect::Result Effect_HazeBlur::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    using namespace orvo;
    CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectBegin();
    // The effect has one technique. EffectBegin has already run when the number is tested, so this
    // exit has to call EffectEnd as well.
    if (technique != 0) {
        compiler.EffectEnd();
        return RESULT_USE_DEFAULT;
    }

    // Every flag read here shapes the passes: a change compiles again.
    m_maxStages.SetCritical();
    m_blurAlpha.SetCritical();
    m_resultInColor.SetCritical();
    m_useSuppliedConstant.SetCritical();
    m_blitOnMultiPass.SetCritical();

    MATERIAL material;
    SetMaterial(material, 0xFFFFFFFFu, 0u, 0u, 0u, 0.0f, 1.0f);

    PixelShader_CumulMulConstant pixelShader(task);
    pixelShader.m_texture = &m_texture;
    // The two flags are copied by value while the passes are being described, whereas the texture
    // and the constant go in by address. The copies stay right only because the flags were marked
    // critical above.
    pixelShader.m_blurAlpha = m_blurAlpha.Get();
    pixelShader.m_constant = &m_constant;
    pixelShader.m_useSuppliedConstant = m_useSuppliedConstant.Get();

    // With m_blurAlpha the pixel shader gathers the sum in alpha and puts the constant in colour.
    // Source alpha as the blend factor then multiplies the two, so the blurred alpha shows up in
    // the target's colour. In all other cases the shader's output goes in unscaled.
    const _OUTPUTBLENDARG src =
        m_blurAlpha.Get() && m_resultInColor.Get() ? OUTPUTBLENDARG_SRCALPHA : OUTPUTBLENDARG_ONE;

    // One pass of `stages` stages over `vertexShader`'s matrices.
    auto pass = [&](VertexShader& vertexShader, uint32_t stages, _OUTPUTBLENDARG dst) {
        // One pixel shader object serves all blur passes, so its stage count is set right before
        // each pass is recorded. It must equal the number of matrices in the vertex shader given
        // with it.
        pixelShader.m_stageCount = stages;
        BlendedPass(vertexShader, pixelShader, src, dst);
    };
    auto blit = [&] {
        // The blit stands in for the blur where that would take several passes: it draws the
        // texture once, unshifted, and replaces the target.
        F32_4x4 identity(oxa::Matrix44::Identity);
        orvo_shader::VertexShaderFixedPipe<1> vertexShader(task);
        vertexShader.m_material = &material;
        vertexShader.m_texCoordMatrices[0] = &identity;
        PixelShader_AlphaToColorModConstant blitShader(task);
        blitShader.m_texture = &m_texture;
        blitShader.m_constant = &m_constant;
        BlendedPass(vertexShader, blitShader, src, OUTPUTBLENDARG_ZERO);
    };
    auto singleStage = [&](F32_4x4& matrix, _OUTPUTBLENDARG dst) {
        orvo_shader::VertexShaderFixedPipe<1> vertexShader(task);
        vertexShader.m_material = &material;
        vertexShader.m_texCoordMatrices[0] = &matrix;
        pass(vertexShader, 1, dst);
    };

    const Configuration& config = *Configuration::Get();
    const int32_t stageLimit = m_maxStages.Get();
    // Every stage after the first needs multiply-add to join its sample to the running sum.
    // Without that operation, or with a limit below 2, each pass can hold just one sample.
    if (!config.caps.texture.textureOp[TEXTUREOP_MULTIPLYADD] || stageLimit < 2) {
        if (m_blitOnMultiPass.Get()) {
            blit();
        } else {
            for (F32_4x4& matrix : m_matrix)
                singleStage(matrix, OUTPUTBLENDARG_ONE);
        }
    } else if (config.caps.min_max.max_texture_stages >= 4 && stageLimit >= 3) {
        // All three samples fit in one pass, which replaces the target. The device must report at
        // least four stages and the limit must be 3 or more; with a limit of 2 the same device
        // takes one of the branches below.
        orvo_shader::VertexShaderFixedPipe<3> vertexShader(task);
        vertexShader.m_material = &material;
        for (int i = 0; i < 3; ++i)
            vertexShader.m_texCoordMatrices[i] = &m_matrix[i];
        pass(vertexShader, 3, OUTPUTBLENDARG_ZERO);
    } else if (m_blitOnMultiPass.Get()) {
        blit();
    } else {
        orvo_shader::VertexShaderFixedPipe<2> vertexShader(task);
        vertexShader.m_material = &material;
        vertexShader.m_texCoordMatrices[0] = &m_matrix[0];
        vertexShader.m_texCoordMatrices[1] = &m_matrix[1];
        // Two samples replace the target and the third is added to them, so the order matters:
        // swapped, the pair would wipe out the single one. With the built-in weight the first pass
        // gives about 0.66667 of the full value and the second brings it to about 1.
        pass(vertexShader, 2, OUTPUTBLENDARG_ZERO);
        singleStage(m_matrix[2], OUTPUTBLENDARG_ONE);
    }

    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectEnd();
    return RESULT_OK;
}

} // namespace ozm_shaderlib
