/*
 * Describes two multi-texture effects to the compiler front end, each a fixed-function vertex
 * shader paired with a staged pixel shader. DefineParameters gives the members their defaults, and
 * DefineEffect hands the addresses of those same members to the shaders, so both must agree on
 * array size and element order. The projector works from camera-space positions in two stages. The
 * volumetric light works from mesh coordinates in three, and gives one up where the device has
 * fewer stages. In both, the blend is set after the pass it belongs to.
 */
#include <ozm_shaderlib/ProjectorEffects.h>

#include <ozm_shaderlib/PixelShaderMultiTexture.h>
#include <ozm_shaderlib/PlainMaterial.h>
#include <ozm_shaderlib/StageSettings.h>

#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo/AutoPopStatePusher.h>
#include <orvo/Configuration.h>

namespace ozm_shaderlib {

namespace {

constexpr auto kProjectorPersistent = orvo::Parameter::PERSISTENCE_PERSISTENT; // persistence 0
constexpr auto kProjectorTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;   // persistence 1

} // namespace

// --- EffectProjector -----------------------------------------------------

void EffectProjector::DefineParameters()
{
    SetMaterial(m_material, 0xFFFFFFFFu, 0u, 0u, 0u, 1.0f, 1.0f);
    // Source times one plus target times zero: the pass replaces what the target holds.
    m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
    m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    m_texture[0].DefineParameter(this, "spot texture", 0, kProjectorTransient);
    // Stage 0 passes its first argument through and stage 1 multiplies its two, for colour and
    // alpha alike: 0.8 and 0.5 give 0.4.
    const orvo::_TEXTUREOP ops[] = {orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREOP_MODULATE};
    const orvo::_TEXTUREFILTERTYPE filters[] = {orvo::TEXTUREFILTERTYPE_LINEAR, orvo::TEXTUREFILTERTYPE_POINT};
    for (int s = 0; s < 2; ++s) {
        m_texCoordId[s].Set(s);
        m_projection[s].Set(oxa::Matrix44::Identity);
        m_colorOp[s].Set(ops[s]);
        m_alphaOp[s].Set(ops[s]);
        // Outside 0 to 1 clamping repeats the edge texels, where wrapping would tile the projected
        // image across the scene.
        m_addressU[s].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        m_addressV[s].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        m_filter[s].Set(filters[s]);
        // Coordinates come from the camera-space position, not from the mesh, so m_projection has
        // to map camera space to texture space.
        m_texCoordMode[s].Set(orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
    }
}

orvo::Effect::Result EffectProjector::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeTechniqueZero(technique, [&] {
        // The shaders store pointers to the members, and they must stay alive until the pass has
        // been described, so all of it happens in this one scope.
        orvo_shader::VertexShaderFixedPipe<2> vertexShader(task);
        vertexShader.m_material = &m_material;
        PixelShaderMultiTexture<2> pixelShader(task);
        for (int s = 0; s < 2; ++s) {
            vertexShader.m_texCoordMatrices[s] = &m_projection[s];
            PixelShaderMultiTexture<2>::Stage& stage = pixelShader.m_stages[s];
            stage.m_texture = &m_texture[s];
            stage.m_addressU = &m_addressU[s];
            stage.m_addressV = &m_addressV[s];
            stage.m_colorOp = &m_colorOp[s];
            stage.m_alphaOp = &m_alphaOp[s];
            stage.m_filter = &m_filter[s];
            stage.m_texCoordId = &m_texCoordId[s];
            stage.m_texCoordMode = &m_texCoordMode[s];
        }
        orvo::CompilerFrontEndVersion1& compiler = Compiler();
        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.UseShader(&vertexShader, &pixelShader);
        compiler.RenderPass();
        MemberBlend(m_blendSrc, m_blendOp, m_blendDst);
    });
}

// --- EffectVolumetricLight -----------------------------------------------

void EffectVolumetricLight::DefineParameters()
{
    using orvo::Parameter;
    orvo::ParameterList& list = ms_parameterList;
    // Copies bind their members with the list marked initialised, so they
    // open no section either.
    const bool describing = !list.IsInitialized();

    DefineMaterialAndBlend(*this);
    m_lighting.DefineParameter(this, "enable lighting", 4, kProjectorPersistent, true);

    static const char* const kTitles[] = {"Stage noise1", "Stage noise2 (optional)", "Stage shadow"};
    static const char* const kTextures[] = {"texture noise1", "texture noise2", "texture shadow"};
    // Defaults per stage: noise 1 multiplies, noise 2 is mixed in by the alpha left by the stage
    // before it, and the shadow multiplies and doubles. The doubling makes a shadow texel of 0.5
    // neutral: 0.8 * 0.5 * 2 = 0.8.
    const orvo::_TEXTUREOP colorOps[] = {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREOP_BLENDCURRENTALPHA,
                                         orvo::TEXTUREOP_MODULATE2X};
    const orvo::_TEXTUREOP alphaOps[] = {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREOP_ADD, orvo::TEXTUREOP_MODULATE};
    for (uint32_t s = 0; s < 3; ++s) {
        // Each stage owns five consecutive indices after the lighting flag at 4: stage 0 takes 5
        // to 9, stage 1 takes 10 to 14, stage 2 takes 15 to 19. A sixth parameter per stage needs
        // a wider stride, or the blocks would overlap.
        const uint32_t base = 5 + 5 * s;
        if (describing)
            list.BeginSection(kTitles[s]);
        m_texCoordId[s].DefineParameter(this, "UV map channel", base, kProjectorPersistent, Parameter::GUITYPE_DEFAULT, 1, 1,
                                        99);
        m_texCoordMatrix[s].DefineParameter(this, "texture coordinate matrix", base + 1, kProjectorTransient,
                                            Parameter::GUITYPE_DEFAULT, oxa::Matrix44::Identity);
        m_texture[s].DefineParameter(this, kTextures[s], base + 2, kProjectorTransient);
        m_colorOp[s].DefineParameter(this, "color operation", base + 3, kProjectorPersistent, colorOps[s]);
        m_alphaOp[s].DefineParameter(this, "alpha operation", base + 4, kProjectorPersistent, alphaOps[s]);
        if (describing)
            list.EndSection();
    }
}

orvo::Effect::Result EffectVolumetricLight::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    using namespace orvo;
    CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectBegin();
    if (technique != 0) {
        // EffectBegin has already run, so this exit has to close the effect as well.
        compiler.EffectEnd();
        return RESULT_USE_DEFAULT;
    }

    AutoPopStatePusherCullMode cullMode(&compiler);
    // Both faces are drawn, so the geometry stays visible from inside and from behind.
    cullMode.Push(CULLMODE_NONE);
    // These three settings are shared by all stages and passed by address. They are declared
    // outside the lambda so that they outlive each shader that points to them.
    TEXCOORDMODE texCoordMode;
    texCoordMode.Set(TEXCOORDMODE_PASSTHRU);
    TEXTUREADDRESSMODE addressMode;
    addressMode.Set(TEXTUREADDRESSMODE_WRAP);
    TEXTUREFILTERTYPE filter;
    filter.Set(TEXTUREFILTERTYPE_LINEAR);

    // The flag is read while compiling and its value goes into the pushed state, so a later change
    // takes effect only through a new compilation.
    m_lighting.SetCritical();
    AutoPopStatePusherLighting lighting(&compiler);
    lighting.Push(m_lighting.Get());

    // Stage s of the pass draws element `elements[s]`.
    auto describe = [&]<uint8_t N>(std::integral_constant<uint8_t, N>, const int (&elements)[N]) {
        // The shader templates need the stage count at compile time, so the lambda is instantiated
        // once per count. N is deduced from both the tag and the array, and a mismatch between
        // them does not compile.
        orvo_shader::VertexShaderFixedPipe<N> vertexShader(task);
        vertexShader.m_material = &m_material;
        PixelShaderMultiTexture<N> pixelShader(task);
        for (uint8_t s = 0; s < N; ++s) {
            // The stage number and the element number differ in the two-stage case: stage 1 draws
            // element 2, so the shadow keeps its own matrix, texture, operations and UV channel.
            const int e = elements[s];
            vertexShader.m_texCoordMatrices[s] = &m_texCoordMatrix[e];
            typename PixelShaderMultiTexture<N>::Stage& stage = pixelShader.m_stages[s];
            stage.m_texture = &m_texture[e];
            stage.m_addressU = &addressMode;
            stage.m_addressV = &addressMode;
            stage.m_colorOp = &m_colorOp[e];
            stage.m_alphaOp = &m_alphaOp[e];
            stage.m_filter = &filter;
            stage.m_texCoordId = &m_texCoordId[e];
            stage.m_texCoordMode = &texCoordMode;
        }
        // The lights go to the vertex shader whether lit or not.
        compiler.SetCompilationContext(__FILE__, __LINE__);
        if (const Effect::LightVector* lights = GetActiveLights())
            compiler.SetActiveVertexLights(vertexShader, task, *lights, 0, Shader::ALL_LIGHTS);
        compiler.UseShader(&vertexShader, &pixelShader);
        compiler.RenderPass();
        MemberBlend(m_blendSrc, m_blendOp, m_blendDst);
    };
    // With three stages all elements are drawn. With fewer, the optional second noise is dropped
    // and the shadow moves up to stage 1.
    if (Configuration::Get()->caps.min_max.max_texture_stages >= 3) {
        const int all[] = {0, 1, 2};
        describe(std::integral_constant<uint8_t, 3>{}, all);
    } else {
        const int noiseAndShadow[] = {0, 2};
        describe(std::integral_constant<uint8_t, 2>{}, noiseAndShadow);
    }

    compiler.SetCompilationContext(__FILE__, __LINE__);
    // Pops run in reverse order of the pushes and before EffectEnd; left to the destructors, they
    // would come after it.
    lighting.Pop();
    cullMode.Pop();
    compiler.EffectEnd();
    return RESULT_OK;
}

} // namespace ozm_shaderlib
