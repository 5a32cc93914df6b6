// The colour, mask, extract-layer, haze, projector and volumetric-light
// effects compiled by the OpenGL back end and drawn on llvmpipe: pixels of
// a full-window quad show what their stages and programs made of it.

#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/BlurEffects.h>
#include <ozm_shaderlib/ProjectorEffects.h>

#include "EffectDrawFixture.h"

#include <orvo/CompilerFrontEndVersion1.h>

#include <base/Matrix44.h>

namespace ozm_shaderlib_gl_test {
namespace {

using orvo_gl_test::ExpectNear;
using orvo_gl_test::Rgba;

class BasicEffectsDrawTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        SetStages(4);
    }

    // The pixel of the middle row under the clip-space x `x`, as the last
    // draw left it.
    static Rgba AtClipX(float x)
    {
        const auto column = static_cast<uint32_t>((x + 1.0f) * 0.5f * kWidth);
        return orvo_gl_test::PixelAt(gl_test::ReadPixels(column, kHeight / 2, 1, 1), 1, 0, 0);
    }

    // Camera-space positions of the quad (its clip-space corners, the
    // transforms being the identity) onto texture coordinates: x from -1 to
    // 1 onto u from 0 to 1, or from 1 to 0 when `mirrored`, and y onto v.
    static oxa::Matrix44 ScreenProjection(bool mirrored)
    {
        oxa::Matrix44 projection = oxa::Matrix44::Identity;
        projection(0, 0) = mirrored ? -0.5f : 0.5f;
        projection(0, 3) = 0.5f;
        projection(1, 1) = 0.5f;
        projection(1, 3) = 0.5f;
        return projection;
    }

    static void ExpectColorNear(const Rgba& actual, int red, int green, int blue, int tolerance = 3)
    {
        EXPECT_NEAR(actual[0], red, tolerance);
        EXPECT_NEAR(actual[1], green, tolerance);
        EXPECT_NEAR(actual[2], blue, tolerance);
    }
};

template <class E>
oxa::RefPtr<E> Make()
{
    return oxa::RefPtr<E>(static_cast<E*>(E::Create()));
}

TEST_F(BasicEffectsDrawTest, NoTextureLitAndUnlit)
{
    oxa::RefPtr<ozm_shaderlib::Effect_0Tex> effect = Make<ozm_shaderlib::Effect_0Tex>();
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    effect->m_material.m_emitted.Set(oxa::ColorPacked(0x40, 0x40, 0x40, 0xFF));
    effect->m_material.m_ambient.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
    effect->m_material.m_diffuse.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
    // Lit without lights: only the emitted colour.
    const Rgba lit = Draw(*effect);
    EXPECT_NEAR(lit[0], 0x40, 3);
    EXPECT_EQ(lit[0], lit[2]);
    // Unlit: the white vertex colour.
    effect->m_lighting.Set(false);
    ExpectColorNear(Draw(*effect), 255, 255, 255);
}

TEST_F(BasicEffectsDrawTest, ConstantColourTakesTheTexturesAlpha)
{
    oxa::RefPtr<ozm_shaderlib::Effect_ConstantColor> effect = Make<ozm_shaderlib::Effect_ConstantColor>();
    effect->m_value.Set(0.5f);
    effect->m_sourceTexture.Set(SolidTexture(0x80FF0000u));
    // 127 blended at alpha 128/255 over black.
    ExpectColorNear(Draw(*effect), 64, 64, 64);
    effect->m_sourceTexture.Set(SolidTexture(0xFF00FF00u));
    ExpectColorNear(Draw(*effect), 127, 127, 127);
}

TEST_F(BasicEffectsDrawTest, AlphaToGreyThroughTheBackEndsProgram)
{
    ASSERT_TRUE(Config().caps.opengl.pixel_shader_supported) << "llvmpipe runs fragment programs";
    // The back end builds its program once, before any effect enables it.
    orvo::CompilerFrontEndVersion1::GetCompilerInstance()->CompileAlpha2GreyPS();
    oxa::RefPtr<ozm_shaderlib::Effect_AlphaToGreyscale> effect = Make<ozm_shaderlib::Effect_AlphaToGreyscale>();
    effect->m_texture.Set(SolidTexture(0x40FF8000u));
    ExpectColorNear(Draw(*effect), 0x40, 0x40, 0x40);
}

TEST_F(BasicEffectsDrawTest, MaskedColour)
{
    oxa::RefPtr<ozm_shaderlib::Effect_BlendWithMask> effect = Make<ozm_shaderlib::Effect_BlendWithMask>();
    effect->m_colorTexture.Set(SolidTexture(0xFFFF0000u));
    effect->m_maskTexture.Set(SolidTexture(0x80000000u));
    ExpectColorNear(Draw(*effect), 128, 0, 0);
    effect->m_maskTexture.Set(SolidTexture(0xFF000000u));
    ExpectColorNear(Draw(*effect), 255, 0, 0);
}

TEST_F(BasicEffectsDrawTest, ExtractedLayerShowsTheProjectedBackgroundThroughTheMask)
{
    oxa::RefPtr<ozm_shaderlib::Effect_ExtractLayer> effect = Make<ozm_shaderlib::Effect_ExtractLayer>();
    effect->m_backgroundTexture.Set(SplitTexture(0xFFFF0000u, 0xFF0000FFu));
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "straight");
        effect->m_projectionMatrix.Set(ScreenProjection(mirrored));
        const Rgba left = mirrored ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255};
        const Rgba right = mirrored ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        // An opaque mask shows the background as the screen projects it.
        effect->m_maskTexture.Set(SolidTexture(0xFF000000u));
        Draw(*effect);
        ExpectColorNear(AtClipX(-0.5f), left[0], left[1], left[2]);
        ExpectColorNear(AtClipX(0.5f), right[0], right[1], right[2]);
        // A half mask blends half of it over the black window.
        effect->m_maskTexture.Set(SolidTexture(0x80000000u));
        Draw(*effect);
        ExpectColorNear(AtClipX(-0.5f), left[0] / 2, left[1] / 2, left[2] / 2);
        ExpectColorNear(AtClipX(0.5f), right[0] / 2, right[1] / 2, right[2] / 2);
    }
}

TEST_F(BasicEffectsDrawTest, ProjectorThrowsTheSpotThroughItsMatrixModulatedByTheSecondTexture)
{
    oxa::RefPtr<ozm_shaderlib::EffectProjector> effect = Make<ozm_shaderlib::EffectProjector>();
    effect->m_texture[0].Set(SplitTexture(0xFFFF0000u, 0xFF00FF00u));
    effect->m_texture[1].Set(SolidTexture(0xFF808080u));
    // The spot is thrown across the window, the second texture stays where
    // the identity puts it (clamped: one grey everywhere).
    effect->m_projection[0].Set(ScreenProjection(false));
    Draw(*effect);
    ExpectColorNear(AtClipX(-0.5f), 128, 0, 0);
    ExpectColorNear(AtClipX(0.5f), 0, 128, 0);
    // Another matrix throws it the other way round.
    effect->m_projection[0].Set(ScreenProjection(true));
    Draw(*effect);
    ExpectColorNear(AtClipX(-0.5f), 0, 128, 0);
    ExpectColorNear(AtClipX(0.5f), 128, 0, 0);
    // The second stage modulates: a white one gives the spot itself.
    effect->m_texture[1].Set(SolidTexture(0xFFFFFFFFu));
    Draw(*effect);
    ExpectColorNear(AtClipX(-0.5f), 0, 255, 0);
}

TEST_F(BasicEffectsDrawTest, HazeAveragesThreeShiftedCopies)
{
    Config().caps.texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD] = true;
    oxa::RefPtr<ozm_shaderlib::Effect_HazeBlur> effect = Make<ozm_shaderlib::Effect_HazeBlur>();
    effect->m_texture.Set(SplitTexture(0xFFFFFFFFu, 0xFF000000u));
    // Two of the three copies are moved by a quarter so that the white half
    // lies under the centre: two thirds of white (2 x 84), in each layout.
    oxa::Matrix44 shift = oxa::Matrix44::Identity;
    shift.m[3] = -0.25f;
    shift.m[12] = -0.25f;
    // The third is moved the other way, onto the black half: unmoved, the
    // centre would fall between the halves and filter to grey.
    oxa::Matrix44 away = oxa::Matrix44::Identity;
    away.m[3] = 0.25f;
    away.m[12] = 0.25f;
    effect->m_matrix[0].Set(shift);
    effect->m_matrix[1].Set(away);
    effect->m_matrix[2].Set(shift);
    for (int32_t limit : {0, 2, 3}) {
        effect->m_maxStages.Set(limit);
        ExpectColorNear(Draw(*effect), 168, 168, 168, 4);
    }
}

TEST_F(BasicEffectsDrawTest, VolumetricLightLayers)
{
    oxa::RefPtr<ozm_shaderlib::EffectVolumetricLight> effect = Make<ozm_shaderlib::EffectVolumetricLight>();
    effect->m_lighting.Set(false);
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    effect->m_texture[0].Set(SolidTexture(0xFF808080u));
    effect->m_texture[1].Set(SolidTexture(0x00808080u));
    effect->m_texture[2].Set(SolidTexture(0xFF804020u));
    // Noise 1 modulated by the white vertex colour; noise 2 blended in by
    // the current alpha (opaque: noise 2 itself, the same grey); the shadow
    // doubles the product: 128 * (128, 64, 32) / 255 * 2.
    ExpectColorNear(Draw(*effect), 128, 64, 32, 4);
    // On two stages the second noise is left out; the picture is the same.
    Config().caps.min_max.max_texture_stages = 2;
    ExpectColorNear(Draw(*effect), 128, 64, 32, 4);
}

} // namespace
} // namespace ozm_shaderlib_gl_test
