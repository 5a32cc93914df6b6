// The fixed-pipe and multi-texture effects drawn on llvmpipe through the
// OpenGL back end: an opaque pass followed by an additive one, stage
// operations on complemented arguments, and a projected stage of the
// multi-texture chain.

#include "EffectDrawFixture.h"

#include <orvo_shaderlib/EffectFixedPipe.h>
#include <orvo_shaderlib/EffectMultiTexture.h>

namespace orvo_gl_test {
namespace {

using FixedPipeDrawTest = EffectDrawFixture;

TEST_F(FixedPipeDrawTest, AnAdditiveSecondPassAddsToTheOpaqueFirst)
{
    auto effect = Make<orvo_shader::EffectFixedPipe_2Pass_1Stage>();
    effect->m_textures[0].Set(SolidTexture(0xFF404040u));
    effect->m_textures[1].Set(SolidTexture(0xFF201008u));
    effect->m_blendSrc[0].Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst[0].Set(orvo::OUTPUTBLENDARG_ZERO);
    effect->m_blendSrc[1].Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst[1].Set(orvo::OUTPUTBLENDARG_ONE);
    ExpectNear(DrawWith(effect.Get()), {0x60, 0x50, 0x48, 0xFF});

    // The opaque pass alone, when the second pass adds nothing.
    effect->m_blendSrc[1].Set(orvo::OUTPUTBLENDARG_ZERO);
    ExpectNear(DrawWith(effect.Get()), {0x40, 0x40, 0x40, 0xFF});
}

TEST_F(FixedPipeDrawTest, StageOperationsReadComplementedArguments)
{
    auto effect = Make<orvo_shader::EffectFixedPipe_1Pass_1Stage>();
    effect->m_textures[0].Set(SolidTexture(0xFFF08020u));
    effect->m_blendSrc[0].Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst[0].Set(orvo::OUTPUTBLENDARG_ZERO);
    // One minus the texture.
    effect->m_colorOps[0].Set(orvo::TEXTUREOP_SELECTARG2);
    effect->m_colorArg2Complement[0].Set(true);
    ExpectNear(DrawWith(effect.Get()), {0x0F, 0x7F, 0xDF, 0xFF});

    // The texture plus one minus the half-grey diffuse colour.
    effect->m_colorArg2Complement[0].Set(false);
    effect->m_colorOps[0].Set(orvo::TEXTUREOP_ADD);
    effect->m_colorArg1[0].Set(orvo::TEXTUREARGUMENT_DIFFUSE);
    effect->m_colorArg1Complement[0].Set(true);
    effect->m_colorArg2[0].Set(orvo::TEXTUREARGUMENT_TEXTURE);
    ExpectNear(DrawWith(effect.Get(), {0.75f, 0.75f, 0.75f, 1.0f}), {0xFF, 0xC0, 0x60, 0xFF}, 3);
}

TEST_F(FixedPipeDrawTest, AProjectedChainStageSamplesItsTextureThroughTheCameraSpacePosition)
{
    auto chain = Make<orvo_shader::EffectMultiTexture_2Texture>();
    chain->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    chain->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    chain->m_textures[0].Set(SolidTexture(0xFFF08020u));
    chain->m_textures[1].Set(SolidTexture(0xFF808080u));
    chain->m_projected[1].Set(true);
    // Stage 0 gives texture x diffuse, stage 1 multiplies the projected
    // half grey in.
    ExpectNear(DrawWith(chain.Get()), {0x78, 0x40, 0x10, 0xFF}, 3);
    // Selecting the previous result drops the projected stage's texture.
    chain->m_colorOps[1].Set(orvo::TEXTUREOP_SELECTARG2);
    ExpectNear(DrawWith(chain.Get()), {0xF0, 0x80, 0x20, 0xFF}, 3);
}

} // namespace
} // namespace orvo_gl_test
