/*
 * Describes full-picture effects as fixed texture stages. Each effect declares its parameters, and
 * its DefineEffect builds shader objects that point at those parameters and joins them into one or
 * more passes; the pixel shaders' DefineShader then writes the stages, each between Begin and End.
 * A stage passes its result on as CURRENT, so the order of the stages is part of the arithmetic.
 * If Begin fails, the remaining stages are left out. Motion blur and intensity also ask for the
 * adapter's capabilities and spread their work over more passes where stages are few.
 */
#include <ozm_tavik/AfterEffectShaders.h>

#include "ShaderStages.h"

#include <orvo/Configuration.h>
#include <orvo/FrameBuffer.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/PixelShaders.h>
#include <orvo_shaderlib/StageProgram.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

bool MultiplyAddSupported()
{
    return orvo::Configuration::Get()->caps.texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD];
}

uint32_t StageCount()
{
    return orvo::Configuration::Get()->caps.min_max.max_texture_stages;
}

} // namespace

// --- Effect_Blend_2_Textures ---------------------------------------------

void Effect_Blend_2_Textures::DefineParameters()
{
    m_texture1.DefineParameter(this, "texture1", 0, shaderstages::kTransient);
    m_texture2.DefineParameter(this, "texture2", 1, shaderstages::kTransient);
    m_material.DefineParameters(this, 2, shaderstages::kTransient);
}

orvo::Effect::Result Effect_Blend_2_Textures::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        PixelShader_Blend_2_Textures pixelShader(task);
        pixelShader.m_texture1 = &m_texture1;
        pixelShader.m_texture2 = &m_texture2;
        shaderstages::IdentityPass<2>(task, m_material, pixelShader);
    });
}

// Tints the first texture with the diffuse colour, then mixes the second over it by the diffuse
// alpha. At an alpha of 0.25 the result is a quarter of texture2 and three quarters of the tinted
// texture1; texture2 itself is not tinted.
void PixelShader_Blend_2_Textures::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    // Both stages hand the diffuse alpha through unchanged, so neither texture's alpha reaches the
    // output.
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    shaderstages::SampleStage(*m_texture1);
    program.End();
    if (!program.Begin())
        return;
    program.Color(TEXTUREOP_BLENDDIFFUSEALPHA, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT,
                  TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    shaderstages::SampleStage(*m_texture2);
    program.End();
}

// --- Effect_Fade_Intensity -----------------------------------------------

void Effect_Fade_Intensity::DefineParameters()
{
    m_texture.DefineParameter(this, "texture", 0, shaderstages::kTransient);
    m_material.DefineParameters(this, 1, shaderstages::kTransient);
}

orvo::Effect::Result Effect_Fade_Intensity::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        PixelShader_Fade_Intensity pixelShader(task);
        pixelShader.m_texture = &m_texture;
        shaderstages::IdentityPass<2>(task, m_material, pixelShader);
    });
}

// Brightens the picture by the diffuse colour and then fades it towards white. The first stage
// multiplies by four, so a diffuse value of 0.25 is neutral: a texel of 0.5 stays 0.5, and with a
// fade of 0.5 the second stage gives 0.5 * 1 + 0.5 * 0.5 = 0.75.
void PixelShader_Fade_Intensity::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    shaderstages::ClampedPointStage();
    // The factor of four gives room to brighten as well as darken: diffuse values above 0.25 lift
    // the picture, until it saturates at 1.
    program.Color(TEXTUREOP_MODULATE4X, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    shaderstages::SampleStage(*m_texture);
    program.End();
    // White, reached as the diffuse alpha (the fade) grows.
    if (!program.Begin())
        return;
    program.Compiler().SetConstantColor(oxa::ColorPacked(0xFFFFFFFFu));
    program.Color(TEXTUREOP_BLENDDIFFUSEALPHA, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CURRENT,
                  TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    // This stage samples no texture; it works on the constant and the first stage's result alone.
    program.End();
}

// --- Effect_Saturation ----------------------------------------------------

void Effect_Saturation::DefineParameters()
{
    m_texture.DefineParameter(this, "texture", 0, shaderstages::kTransient);
    m_material.DefineParameters(this, 1, shaderstages::kTransient);
    m_triplet.DefineParameter(this, "triplet", 2, shaderstages::kTransient, oxa::ColorPacked(0xFFFFFFFFu),
                              oxa::ColorPacked(0u), oxa::ColorPacked(0xFFFFFFFFu));
}

// Two passes over the same texture. The first replaces the target with the grey version, the
// second blends the colours over it, so their order cannot be swapped. At an opacity of 0.25, a
// channel of 0.8 over a grey of 0.4 gives 0.25 * 0.8 + 0.75 * 0.4 = 0.5.
orvo::Effect::Result Effect_Saturation::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        // The grey version: a vertex colour of 0.5 feeds the stages.
        orvo::MATERIAL grey;
        // The greyscale shader uses this 0.5 both as factor and as offset; another value would
        // break its dot product.
        shaderstages::SetPlainMaterial(grey, oxa::ColorPacked(0.5f, 0.5f, 0.5f, 1.0f), 1.0f);
        orvo_shader::IdentityVertexShader<2> greyVertices(task, grey);
        PixelShader_1Tex_Greyscale greyscale(task);
        greyscale.m_texture = &m_texture;
        ozm_shaderlib::BlendedPass(greyVertices.Get(), greyscale, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);

        // The coloured picture over it at the saturation's opacity.
        orvo::TEXTUREOP modulate(orvo::TEXTUREOP_MODULATE);
        orvo::S32 texCoordId(0);
        orvo::TEXTUREADDRESSMODE clamp(orvo::TEXTUREADDRESSMODE_CLAMP);
        orvo_shader::IdentityVertexShader<1> vertices(task, m_material);
        // The shader keeps pointers to the operation, address mode and coordinate objects above,
        // so they have to stay in scope until the pass is described.
        orvo_shader::PixelShader_1Tex colored(task);
        colored.m_texture = &m_texture;
        colored.m_colorOp = &modulate;
        colored.m_alphaOp = &modulate;
        colored.m_texCoordId = &texCoordId;
        colored.m_addressU = &clamp;
        colored.m_addressV = &clamp;
        // The picture lies texel for texel on its target: bilinear filtering
        // would read each texel alone, at twice the cost.
        colored.m_pointSampled = true;
        ozm_shaderlib::BlendedPass(vertices.Get(), colored, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    });
}

void PixelShader_1Tex_Greyscale::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    shaderstages::ClampedPointStage();
    // Computes 0.5 + 0.5 * texel, which moves the range 0 to 1 into 0.5 to 1. The dot product
    // reads 0.5 as zero and 1 as one, so the texel arrives there with its original value.
    program.Color(TEXTUREOP_MULTIPLYADD, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    shaderstages::SampleStage(*m_texture);
    program.End();
    // The luminance weights 0.299, 0.587 and 0.114 in the signed form of the
    // dot-product stage.
    if (!program.Begin())
        return;
    shaderstages::ClampedPointStage();
    // Each weight is stored as 0.5 plus half its value. Green is 0xCA, or 202 / 255 = 0.79, which
    // the stage reads as 2 * (0.79 - 0.5) = 0.58. The fourth byte is the alpha, passed on as fully
    // opaque.
    program.Compiler().SetConstantColor(oxa::ColorPacked(0xA5CA8EFFu));
    program.Color(TEXTUREOP_DOTPRODUCT3, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CONSTANT);
    program.At();
    program.End();
}

// --- Effect_MotionBlur ---------------------------------------------------

void Effect_MotionBlur::DefineParameters()
{
    m_texture.DefineParameter(this, "texture", 0, shaderstages::kTransient);
    m_nbBlurPasses.DefineParameter(this, "nbBlurPasses", 1, shaderstages::kTransient, orvo::Parameter::GUITYPE_DEFAULT, 6.0f, 0.0f,
                                   static_cast<float>(kMaxSamples));
}

// Splits the samples into passes of four, two or one, largest first, with the sizes adding up to
// the clamped count. Seven samples on four stages give 4, 2 and 1. Without the multiply-add
// operation each pass takes a single sample, because later stages need it to add to the earlier
// ones. Zero samples give an empty list.
oxa::Vector<uint32_t> Effect_MotionBlur::PassSizes(uint32_t samples)
{
    const bool multiplyAdd = MultiplyAddSupported();
    const uint32_t stages = StageCount();
    oxa::Vector<uint32_t> sizes;
    for (uint32_t left = std::min(samples, kMaxSamples); left > 0;) {
        uint32_t size = 1;
        if (left >= 4 && stages >= 4 && multiplyAdd)
            size = 4;
        else if (left >= 2 && stages >= 2 && multiplyAdd)
            size = 2;
        sizes.push_back(size);
        left -= size;
    }
    return sizes;
}

// Adds up several copies of the picture, each zoomed a little further about its centre and
// weighted equally.
orvo::Effect::Result Effect_MotionBlur::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        // The value decides how many passes exist, not just a constant inside them.
        m_nbBlurPasses.SetCritical();
        float count = 0.0f;
        m_nbBlurPasses.GetData(count);
        // Whole samples only, within the ten matrices (not-a-number: none).
        const uint32_t samples =
            count >= 1.0f ? static_cast<uint32_t>(std::min(count, static_cast<float>(kMaxSamples))) : 0u;
        // A count below 1 describes no pass at all. Fractions are cut off: 6.9 gives six samples.
        if (samples == 0)
            return;

        orvo::F32_4x4 zooms[kMaxSamples];
        for (uint32_t k = 0; k < kMaxSamples; ++k) {
            // Runs from 0.985 for the first copy to 0.85 for the tenth, so no copy is left
            // unzoomed.
            const float scale = 1.0f - static_cast<float>(k + 1) * 0.015f;
            oxa::Matrix44 toCentre;
            toCentre.SetTranslation(oxa::Vector3(0.5f, 0.5f, 0.0f));
            oxa::Matrix44 zoom;
            zoom.SetScale(oxa::Vector3(scale, scale, 1.0f));
            oxa::Matrix44 fromCentre;
            fromCentre.SetTranslation(oxa::Vector3(-0.5f, -0.5f, 0.0f));
            // Moves the centre to the origin, scales, and moves it back, so (0.5, 0.5) stays
            // fixed. At a scale of 0.985 the coordinate 1.0 becomes 0.5 + 0.5 * 0.985 = 0.9925;
            // coordinates stay inside the picture.
            zooms[k].Set(toCentre * zoom * fromCentre);
        }
        orvo::F32_4x4 identity(oxa::Matrix44::Identity);
        orvo::MATERIAL white;
        shaderstages::SetPlainMaterial(white, oxa::ColorPacked(0xFFFFFFFFu), 1.0f);

        // Index of the pass's first zoom. It runs on across the passes, so each sample uses its
        // own matrix.
        uint32_t first = 0;
        for (uint32_t size : PassSizes(samples)) {
            orvo_shader::VertexShaderFixedPipe<4> vertices(task);
            vertices.m_material = &white;
            // The vertex shader has four coordinate sets whatever the pass size; those beyond it
            // get the identity.
            for (uint32_t stage = 0; stage < 4; ++stage)
                vertices.m_texCoordMatrices[stage] = stage < size ? &zooms[first + stage] : &identity;
            PixelShader_1Tex_Constant_Alpha pixels(task);
            pixels.m_texture = &m_texture;
            // Divided by the total number of samples, not by those in this pass, because all the
            // passes add into one sum.
            pixels.m_weight = 1.0f / static_cast<float>(samples);
            pixels.m_stages = size;
            // Adds to what the target already holds, from the first pass on, so the earlier
            // contents are part of the result.
            ozm_shaderlib::BlendedPass(vertices, pixels, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE);
            first += size;
        }
    });
}

void PixelShader_1Tex_Constant_Alpha::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    // Rounded down, so the weights together do not exceed full brightness: six samples get 42
    // each, 252 of 255 in total.
    const auto weight = static_cast<uint32_t>(std::clamp(m_weight, 0.0f, 1.0f) * 255.0f);
    for (uint32_t stage = 0; stage < m_stages; ++stage) {
        if (!program.Begin())
            return;
        ozm_shaderlib::ClampStage();
        // The first stage has nothing to add to, so it only multiplies; each later one adds its
        // weighted sample to CURRENT. The same weight in all four channels makes the alpha
        // accumulate like the colour.
        if (stage == 0) {
            program.Compiler().SetConstantColor(oxa::ColorPacked((weight << 24) | (weight << 16) | (weight << 8) | weight));
            program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT,
                          TEXTUREARGUMENT_CONSTANT);
            program.Alpha(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT,
                          TEXTUREARGUMENT_CONSTANT);
        } else {
            program.Color(TEXTUREOP_MULTIPLYADD, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT,
                          TEXTUREARGUMENT_CURRENT);
            program.Alpha(TEXTUREOP_MULTIPLYADD, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT,
                          TEXTUREARGUMENT_CURRENT);
        }
        program.At();
        shaderstages::SampleStage(*m_texture);
        program.End();
    }
}

// --- Effect_Intensity ----------------------------------------------------

void Effect_Intensity::DefineParameters()
{
    m_original.DefineParameter(this, "original", 0, shaderstages::kTransient);
    m_blur.DefineParameter(this, "blur", 1, shaderstages::kTransient);
}

// Mixes the original with its blurred copy and tints the result. With three texture stages this is
// one pass; with fewer, the mix goes into an intermediate picture that a second pass tints.
orvo::Effect::Result Effect_Intensity::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        orvo::MATERIAL material;
        shaderstages::SetPlainMaterial(material, oxa::ColorPacked(0xFFFFFFFFu), 1.0f);
        orvo_shader::IdentityVertexShader<3> vertices(task, material);
        PixelShader_1Tex_Intensity mix(task);
        mix.m_original = &m_original;
        mix.m_blur = &m_blur;
        if (StageCount() >= 3) {
            ozm_shaderlib::BlendedPass(vertices.Get(), mix, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
            return;
        }
        // Two passes: the mix into the compiler's intermediate picture,
        // then the tint reading it.
        orvo::CompilerFrontEndVersion1& compiler = ozm_shaderlib::Compiler();
        orvo::FrameBuffer intermediate;
        compiler.SetRenderTarget(&intermediate);
        // Stops the mix after its second stage, leaving the tint to the second pass.
        mix.m_firstPartOnly = true;
        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.UseShader(&vertices.Get(), &mix);
        ozm_shaderlib::DepthlessQuad(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
        // Back to the effect's own target before the tint pass is described; otherwise it would
        // also go into the intermediate picture it reads.
        compiler.SetRenderTarget(nullptr);
        orvo::TEXREF* mixed = intermediate.GetTexture();
        if (!mixed)
            return;
        PixelShader_1Tex_Intensity_Part2 tint(task);
        tint.m_intermediate = mixed;
        ozm_shaderlib::BlendedPass(vertices.Get(), tint, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    });
}

// The blur is loaded first because its alpha steers the mix: the second stage takes the blur by
// that alpha and the original by the rest. With an alpha of 0.25, a blur of 0.8 and an original of
// 0.4 give 0.25 * 0.8 + 0.75 * 0.4 = 0.5. The third stage applies the tint.
void PixelShader_1Tex_Intensity::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    ozm_shaderlib::ClampStage();
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    shaderstages::SampleStage(*m_blur);
    program.End();
    if (!program.Begin())
        return;
    shaderstages::ClampedPointStage();
    program.Color(TEXTUREOP_BLENDCURRENTALPHA, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_TEXTURE,
                  TEXTUREARGUMENT_CURRENT);
    // Keeps the blur's alpha as the output alpha; the original's alpha is not used.
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    shaderstages::SampleStage(*m_original);
    program.End();
    // The flag is tested first, so no third stage is begun when only the mix is wanted.
    if (m_firstPartOnly || !program.Begin())
        return;
    program.Color(TEXTUREOP_MODULATE4X, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    program.End();
}

// Does the work of the third stage above, with the mix read from a texture instead of CURRENT.
// Both have to keep the same factor of four, or the picture's brightness would depend on the
// adapter's stage count.
void PixelShader_1Tex_Intensity_Part2::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    shaderstages::ClampedPointStage();
    program.Color(TEXTUREOP_MODULATE4X, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    // The intermediate picture carries the blur's alpha, so the output alpha matches that of the
    // single pass.
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
    program.At();
    shaderstages::SampleStage(*m_intermediate);
    program.End();
}

} // namespace tavik
