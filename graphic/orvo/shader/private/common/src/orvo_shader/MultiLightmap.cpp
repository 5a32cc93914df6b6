#include "MultiLightmap.h"

#include <orvo_shaderlib/PixelShader_ConstantOpTexture.h>
#include <orvo_shaderlib/PixelShader_Tex1MulCompTex2.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/ParameterGroups.h>

#include <orvo/AutoPopStatePusher.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/FrameBuffer.h>

namespace orvo_shader::lightmaps {

namespace {

constexpr const char* kTextureNames[kMaxLightmaps] = {"lightmap texture 1", "lightmap texture 2",
                                                      "lightmap texture 3"};
constexpr const char* kBlendFactorNames[kMaxLightmaps] = {"lightmap 1 blend factor", "lightmap 2 blend factor",
                                                          "lightmap 3 blend factor"};

} // namespace

uint32_t Members::LightmapCount() const
{
    uint32_t count = 0;
    while (count < kMaxLightmaps && m_lightmapTextures[count] && m_lightmapBlendFactors[count])
        ++count;
    return count;
}

void DefineParameters(orvo::ResourceParameterized* owner, const Members& members)
{
    const uint32_t count = members.LightmapCount();
    DefineStandardMaterial(members.m_material, owner);
    DefineOutputBlend(owner, members.m_blendSrc, members.m_blendDst, members.m_blendOp);
    DefineTexture(members.m_baseTexture, owner, "base texture", 4);
    DefineAddressMode(members.m_addressU, owner, "base texture's address mode U", 2 * count + 6);
    DefineAddressMode(members.m_addressV, owner, "base texture's address mode V", 2 * count + 7);
    for (uint32_t i = 0; i < count; ++i) {
        DefineTexture(*members.m_lightmapTextures[i], owner, kTextureNames[i], 5 + 2 * i);
        DefineBlendFactor(*members.m_lightmapBlendFactors[i], owner, kBlendFactorNames[i], 6 + 2 * i);
    }
    DefineTexCoordId(members.m_texCoordId, owner, "texture coordinate id", 2 * count + 5);
}

orvo::Effect::Result DefineEffect(const Members& members, orvo::RenderTask* task, uint32_t technique)
{
    using namespace orvo;
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(Effect::RESULT_USE_DEFAULT);
    CompilerFrontEndVersion1& c = frame.Compiler();

    // Borrowed from the compiler's pool when the surface pass asks for its
    // texture and given back when this call returns; the recorded passes
    // keep their own reference and redraw it at every replay.
    FrameBuffer scratch;
    TEXTUREOP modulate(TEXTUREOP_MODULATE);
    // The full-target quad's only coordinate array.
    S32 quadTexCoordId(0);
    TEXTUREADDRESSMODE clamp(TEXTUREADDRESSMODE_CLAMP);
    IdentityVertexShader<2> vertexShader(task, members.m_material);

    // Each texture sampled while the scratch target is current grows it to
    // at least that texture's size.
    frame.At();
    c.SetRenderTarget(&scratch);
    const uint32_t count = members.LightmapCount();
    for (uint32_t i = 0; i < count; ++i) {
        // Described when its quad is recorded; nothing keeps it afterwards.
        PixelShader_ConstantOpTexture weighted(task);
        weighted.m_texture = members.m_lightmapTextures[i];
        weighted.m_constantColor = members.m_lightmapBlendFactors[i];
        weighted.m_alphaOp = &modulate;
        weighted.m_colorOp = &modulate;
        weighted.m_texCoordId = &quadTexCoordId;

        frame.At();
        c.UseShader(&vertexShader.Get(), &weighted);
        AutoPopStatePusherZEnable depthTest(&c);
        depthTest.Push(false);
        c.RenderQuad(false);
        // The first map replaces the target's content, the others add to it.
        frame.Blend(OUTPUTBLENDARG_ONE, OUTPUTBLENDOP_ADD, i == 0 ? OUTPUTBLENDARG_ZERO : OUTPUTBLENDARG_ONE);
        depthTest.Pop();
    }
    frame.At();
    c.SetRenderTarget(nullptr);

    // Taking the texture lends the pooled target of the size asked for and
    // retargets the quad passes to it; without a device there is none, and
    // the task draws with the default effect.
    TEXREF* composite = scratch.GetTexture();
    if (!composite)
        return frame.End(Effect::RESULT_USE_DEFAULT);
    PixelShader_Tex1MulCompTex2 surface(task);
    surface.m_texture1 = &members.m_baseTexture;
    surface.m_texture2 = composite;
    surface.m_texCoordId1 = &members.m_texCoordId;
    surface.m_texCoordId2 = &members.m_texCoordId;
    surface.m_addressU1 = &members.m_addressU;
    surface.m_addressV1 = &members.m_addressV;
    // The composite is clamped whatever the base texture's address modes.
    surface.m_addressU2 = &clamp;
    surface.m_addressV2 = &clamp;
    frame.LitPass(vertexShader.Get(), surface, task, members.m_blendSrc, members.m_blendOp, members.m_blendDst);
    return frame.End(Effect::RESULT_OK);
}

} // namespace orvo_shader::lightmaps
