// The two-texture and lightmap colour blends drawn on llvmpipe through the
// OpenGL back end, in their one- and two-pass layouts: the pixels follow
// c x t0 + (1 - c) x t1 and B x (1 - F x L), times the diffuse colour, for
// white, black and grey factors.

#include "EffectDrawFixture.h"

#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>

#include <orvo/Configuration.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <cmath>

namespace orvo_gl_test {
namespace {

// A colour channel as the blends compute it, from bytes.
uint8_t Mix(uint8_t weight, uint8_t a, uint8_t b)
{
    const float w = weight / 255.0f;
    return static_cast<uint8_t>(std::lround((w * a + (1.0f - w) * b)));
}

class ColorBlendDrawTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        m_stages = orvo::Configuration::Get()->caps.min_max.max_texture_stages;
    }

    // One pass sampling three textures, or two passes where a pass samples
    // two at most; the device itself offers interpolation.
    void UseLayout(uint32_t passes)
    {
        ASSERT_TRUE(Config().caps.texture.textureOp[orvo::TEXTUREOP_LERP]);
        ASSERT_GE(m_stages, 3u);
        const uint32_t stages = passes == 1 ? m_stages : 2;
        Config().caps.min_max.max_texture_stages = stages;
        Config().caps.min_max.max_texture_blend_stages = stages;
    }


    uint32_t m_stages = 0;
};

// 0xAARRGGBB texels.
constexpr uint32_t kOrange = 0xFFF08020u;
constexpr uint32_t kTeal = 0xFF2060C0u;

TEST_F(ColorBlendDrawTest, TheTwoTextureMixFollowsTheFactorChannelByChannelInBothLayouts)
{
    for (uint32_t passes : {1u, 2u}) {
        SCOPED_TRACE(passes);
        UseLayout(passes);
        oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> effect(
            static_cast<orvo_shader::Effect_ColorBlend2Textures*>(orvo_shader::Effect_ColorBlend2Textures::Create()));
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        effect->m_texture0.Set(SolidTexture(kOrange));
        effect->m_texture1.Set(SolidTexture(kTeal));
        effect->m_texCoordId1.Set(2);

        // White shows texture 0, black texture 1.
        ExpectNear(DrawWith(effect.Get()), {0xF0, 0x80, 0x20, 0xFF});
        effect->m_blendFactor.Set(0x000000FFu);
        ExpectNear(DrawAgain(), {0x20, 0x60, 0xC0, 0xFF});
        // Grey weighs each channel by its own channel of the factor.
        effect->m_blendFactor.Set(0x80FF00FFu);
        ExpectNear(DrawAgain(), {Mix(0x80, 0xF0, 0x20), 0x80, 0xC0, 0xFF});
        // The lit diffuse colour multiplies the mix.
        effect->m_blendFactor.Set(0xFFFFFFFFu);
        ExpectNear(DrawWith(effect.Get(), {0.5f, 0.5f, 0.5f, 1.0f}), {0x78, 0x40, 0x10, 0xFF}, 3);
    }
}

TEST_F(ColorBlendDrawTest, WithoutInterpolationTheFrameBufferMixMeansWhatTheStageMixMeans)
{
    Config().caps.texture.textureOp[orvo::TEXTUREOP_LERP] = false;
    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> effect(
        static_cast<orvo_shader::Effect_ColorBlend2Textures*>(orvo_shader::Effect_ColorBlend2Textures::Create()));
    effect->m_texture0.Set(SolidTexture(kOrange));
    effect->m_texture1.Set(SolidTexture(kTeal));
    effect->m_texCoordId1.Set(2);
    // Through the factor's alpha only: white shows texture 0, black texture
    // 1, half-way the average; then the diffuse colour multiplies it. The
    // frame buffer's alpha is blended too, by the same weight w: w x w +
    // (1 - w).
    ExpectNear(DrawWith(effect.Get()), {0xF0, 0x80, 0x20, 0xFF});
    effect->m_blendFactor.Set(0xFFFFFF00u);
    ExpectNear(DrawAgain(), {0x20, 0x60, 0xC0, 0xFF});
    effect->m_blendFactor.Set(0x00000080u);
    ExpectNear(DrawWith(effect.Get(), {0.5f, 0.5f, 0.5f, 1.0f}),
               {static_cast<uint8_t>(Mix(0x80, 0xF0, 0x20) / 2), static_cast<uint8_t>(Mix(0x80, 0x80, 0x60) / 2),
                static_cast<uint8_t>(Mix(0x80, 0x20, 0xC0) / 2), 0xBF},
               3);
}

TEST_F(ColorBlendDrawTest, TheLightMapDarkensTheBaseTextureByItsWeightInBothLayouts)
{
    for (uint32_t passes : {1u, 2u}) {
        SCOPED_TRACE(passes);
        UseLayout(passes);
        oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> effect(
            static_cast<orvo_shader::Effect_ColorBlendLightmap1*>(orvo_shader::Effect_ColorBlendLightmap1::Create()));
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        effect->m_baseTexture.Set(SolidTexture(kOrange));
        effect->m_lightmapTexture1.Set(SolidTexture(0xFFFFFFFFu));

        // A white factor on a white light map leaves black; a black factor
        // the base texture; grey, half of it.
        ExpectNear(DrawWith(effect.Get()), {0x00, 0x00, 0x00, 0xFF});
        effect->m_lightmapBlendFactor1.Set(0x000000FFu);
        ExpectNear(DrawAgain(), {0xF0, 0x80, 0x20, 0xFF});
        effect->m_lightmapBlendFactor1.Set(0x808080FFu);
        ExpectNear(DrawAgain(), {Mix(0x7F, 0xF0, 0), Mix(0x7F, 0x80, 0), Mix(0x7F, 0x20, 0), 0xFF}, 3);
        // A mid-grey light map under a white factor, times the diffuse.
        effect->m_lightmapTexture1.Set(SolidTexture(0xFF808080u));
        effect->m_lightmapBlendFactor1.Set(0xFFFFFFFFu);
        ExpectNear(DrawWith(effect.Get(), {0.5f, 0.5f, 0.5f, 1.0f}), {0x3C, 0x20, 0x08, 0xFF}, 3);
    }
}

} // namespace
} // namespace orvo_gl_test
