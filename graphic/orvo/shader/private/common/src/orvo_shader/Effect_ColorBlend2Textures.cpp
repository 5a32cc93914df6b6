/*
 * Mixes two textures by a blend factor, c x t0 + (1 - c) x t1, and multiplies the mix by the lit
 * diffuse colour. DefineEffect asks ChooseLayout how much of this fits in one pass and calls the
 * matching method. One pass does everything in texture stages, two passes move the lighting out of
 * the mix, and three passes build the mix in the frame buffer with blending. The pixel shader
 * template at the end supplies the stages, with Lit deciding whether the lighting stage is
 * included.
 */
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShaders.h>
#include <orvo_shaderlib/StageProgram.h>

#include <orvo/Configuration.h>

namespace orvo_shader {

namespace {

// The layouts differ in where the work is done: mix and light together, mix then light, or texture
// 1, texture 0 and light each in a pass of their own.
enum class Layout { OnePass, TwoPasses, ThreePasses };

// Chosen at each compile from the device's capabilities: interpolation of
// two textures in one stage, and how many textures one pass can sample.
Layout ChooseLayout()
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    // With no configuration to ask, the layout that needs no interpolation is taken. This test
    // comes before the stage count because both other layouts rely on LERP.
    if (!configuration || !configuration->caps.texture.textureOp[orvo::TEXTUREOP_LERP])
        return Layout::ThreePasses;
    // The lit mix takes three stages, although it samples just two textures: a limit of 2 gives
    // two passes, a limit of 3 gives one.
    if (configuration->caps.min_max.max_texture_stages <= 2)
        return Layout::TwoPasses;
    return Layout::OnePass;
}

// Written for both values of Lit, so the one-pass and two-pass shaders read the same parameters.
// The shader keeps addresses into the effect, which must outlive it.
template <bool Lit>
void PointAtEffect(ColorBlend2TexturesPixelShader<Lit>& shader, Effect_ColorBlend2Textures& effect)
{
    shader.m_texture0 = &effect.m_texture0;
    shader.m_texture1 = &effect.m_texture1;
    shader.m_blendFactor = &effect.m_blendFactor;
    shader.m_texCoordId0 = &effect.m_texCoordId0;
    shader.m_texCoordId1 = &effect.m_texCoordId1;
    shader.m_addressU0 = &effect.m_addressU0;
    shader.m_addressV0 = &effect.m_addressV0;
    shader.m_addressU1 = &effect.m_addressU1;
    shader.m_addressV1 = &effect.m_addressV1;
}

} // namespace

Effect_ColorBlend2Textures::Effect_ColorBlend2Textures()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_ColorBlend2Textures::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp);
    // The numbers do not follow the order of the calls: 4 to 12 are each used once, so a new
    // parameter needs a number outside that range.
    DefineTexture(m_texture0, this, "texture 0 (t0 in equation : t0*c + (1-c)*t1)", 4);
    DefineTexCoordId(m_texCoordId0, this, "texture 0's texture coordinate id", 7);
    DefineAddressMode(m_addressU0, this, "texture 0's address mode U", 9);
    DefineAddressMode(m_addressV0, this, "texture 0's address mode V", 10);
    DefineTexture(m_texture1, this, "texture 1 (t1 in equation : t0*c + (1-c)*t1)", 5);
    DefineAddressMode(m_addressU1, this, "texture 1's address mode U", 11);
    DefineAddressMode(m_addressV1, this, "texture 1's address mode V", 12);
    DefineTexCoordId(m_texCoordId1, this, "texture 1's texture coordinate id", 8);
    DefineBlendFactor(m_blendFactor, this, "blend factor (c in equation : t0*c+(1-c)*t1)", 6);
}

orvo::Effect::Result Effect_ColorBlend2Textures::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    switch (ChooseLayout()) {
    case Layout::OnePass:
        DefineOnePass(frame, task);
        break;
    case Layout::TwoPasses:
        DefineTwoPasses(frame, task);
        break;
    case Layout::ThreePasses:
        DefineThreePasses(frame, task);
        break;
    }
    return frame.End(RESULT_OK);
}

void Effect_ColorBlend2Textures::DefineOnePass(const EffectFrame& frame, orvo::RenderTask* task)
{
    IdentityVertexShader<2> vertexShader(task, m_material);
    PixelShader_ColorBlend2Textures pixelShader(task);
    PointAtEffect(pixelShader, *this);
    frame.LitPass(vertexShader.Get(), pixelShader, task, m_blendSrc, m_blendOp, m_blendDst);
}

void Effect_ColorBlend2Textures::DefineTwoPasses(const EffectFrame& frame, orvo::RenderTask* task)
{
    IdentityVertexShader<2> vertexShader(task, m_material);
    PixelShader_ColorBlend2Textures_Pass1 mix(task);
    PointAtEffect(mix, *this);
    // Without its lighting stage the mix fits in two stages; the frame then records the lighting
    // after it.
    frame.UnlitPassThenLighting(vertexShader.Get(), mix, task, m_blendSrc, m_blendOp, m_blendDst);
}

void Effect_ColorBlend2Textures::DefineThreePasses(const EffectFrame& frame, orvo::RenderTask* task)
{
    IdentityVertexShader<2> vertexShader(task, m_material);
    // One pixel shader serves the three passes. It holds pointers to these locals, so the two
    // lambdas below change what the next pass will use; both must run before each Pass, or
    // settings from the previous pass carry over.
    orvo::TEXTUREOP colorOp;
    orvo::TEXTUREOP alphaOp;
    orvo::TEXTUREARGUMENT argumentA;
    orvo::TEXTUREARGUMENT argumentB;
    PixelShader_1Tex_Ext pixelShader(task);
    pixelShader.m_colorOp = &colorOp;
    pixelShader.m_alphaOp = &alphaOp;
    pixelShader.m_colorArg1 = &argumentA;
    pixelShader.m_alphaArg1 = &argumentA;
    pixelShader.m_colorArg2 = &argumentB;
    pixelShader.m_alphaArg2 = &argumentB;
    pixelShader.m_constantColor = &m_blendFactor;
    auto sample = [&pixelShader](orvo::TEXREF& texture, orvo::S32& texCoordId, orvo::TEXTUREADDRESSMODE& addressU,
                                 orvo::TEXTUREADDRESSMODE& addressV) {
        pixelShader.m_texture = &texture;
        pixelShader.m_texCoordId = &texCoordId;
        pixelShader.m_addressU = &addressU;
        pixelShader.m_addressV = &addressV;
    };
    auto program = [&](orvo::_TEXTUREOP color, orvo::_TEXTUREOP alpha, orvo::_TEXTUREARGUMENT a, orvo::_TEXTUREARGUMENT b) {
        colorOp.Set(color);
        alphaOp.Set(alpha);
        argumentA.Set(a);
        argumentB.Set(b);
    };

    // Without interpolation the mix is made in the frame buffer, and must
    // mean what the one-pass mix means: texture 1 is laid down, then
    // texture 0 blended over it with the weight c_alpha x t0_alpha, so that
    // a white factor shows texture 0 and a black one texture 1.
    sample(m_texture1, m_texCoordId1, m_addressU1, m_addressV1);
    // Argument 2 is the texture, so colour and alpha are both taken from texture 1 and the
    // constant goes unused. ONE and ZERO then overwrite whatever the frame buffer held.
    program(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE);
    frame.SetLights(vertexShader.Get(), task, EffectFrame::kNoLights);
    frame.Pass(vertexShader.Get(), pixelShader);
    frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);

    sample(m_texture0, m_texCoordId0, m_addressU0, m_addressV0);
    // The colour stays that of texture 0, while the alpha becomes the weight. With a factor alpha
    // of 0.5 and a texel alpha of 1, a texel of 0.8 over a stored 0.2 gives 0.5 x 0.8 + 0.5 x 0.2
    // = 0.5.
    program(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE);
    frame.SetLights(vertexShader.Get(), task, EffectFrame::kNoLights);
    frame.Pass(vertexShader.Get(), pixelShader);
    frame.Blend(orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);

    // The lit diffuse colour multiplied in.
    sample(m_texture1, m_texCoordId1, m_addressU1, m_addressV1);
    // Argument 1 is the diffuse colour, so the texture sampled here does not show. ZERO and
    // SRCCOLOR multiply the stored colour by it: 0.5 in the frame buffer under a light of 0.6
    // becomes 0.3.
    program(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE);
    frame.SetLights(vertexShader.Get(), task, EffectFrame::kAllLights);
    frame.Pass(vertexShader.Get(), pixelShader);
    frame.Blend(orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_SRCCOLOR);
}

bool Effect_ColorBlend2Textures::IsSemiTransparent(orvo::RenderTask* task)
{
    // Both textures are asked, since either can contribute alpha to the mix.
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_texture0, &m_texture1});
}

template <bool Lit>
void ColorBlend2TexturesPixelShader<Lit>::DefineShader()
{
    const StageProgram program;
    // A stage samples one texture, so texture 0 is first carried unchanged into CURRENT for the
    // next stage to mix with.
    if (program.Begin()) {
        program.AddressModes(*m_addressU0, *m_addressV0);
        program.Color(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_texture0, *m_texCoordId0);
        program.End();
    }
    // Argument 3 is the weight: c x t0 + (1 - c) x t1, channel by channel.
    if (program.Begin()) {
        program.ConstantColor(*m_blendFactor);
        program.AddressModes(*m_addressU1, *m_addressV1);
        // The order of the arguments matters: CURRENT, holding t0, takes the weight c and the
        // texture takes the rest. With c = 0.25, t0 = 0.8 and t1 = 0.4 the result is 0.2 + 0.3 =
        // 0.5. Swapping the first two would invert the factor.
        program.Color(orvo::TEXTUREOP_LERP, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT);
        program.Alpha(orvo::TEXTUREOP_LERP, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT);
        program.Sample(*m_texture1, *m_texCoordId1);
        program.End();
    }
    // Lit is tested first so that the unlit variant never calls Begin and opens no third stage.
    if (Lit && program.Begin()) {
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_DIFFUSE);
        program.Alpha(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_DIFFUSE);
        program.End();
    }
}

// DefineShader is defined in this source file, so both variants are instantiated here for other
// sources to link against.
template class ColorBlend2TexturesPixelShader<true>;
template class ColorBlend2TexturesPixelShader<false>;

} // namespace orvo_shader
