// The colour, mask, haze and volumetric-light effects compiled by the
// OpenGL back end and drawn on llvmpipe: the centre pixel of a full-window
// quad shows what their stages and programs made of it.

#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/BlurEffects.h>
#include <ozm_shaderlib/ProjectorEffects.h>

#include <orvo_shader_test/TestPrimitive.h>

#include <CommandFixture.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>

#include <cstring>

namespace ozm_shaderlib_gl_test {
namespace {

using orvo_gl_test::ExpectNear;
using orvo_gl_test::Rgba;

class BasicEffectsDrawTest : public orvo_gl_test::CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        Config().caps.min_max.max_texture_stages = 4;
        Config().caps.min_max.max_texture_blend_stages = 4;
    }

    Rgba Draw(orvo::Effect& effect)
    {
        m_task = orvo::RenderTask::Create(
            new orvo_shader_test::FullWindowQuad(new orvo_gl_test::QuadPrimitive(-1, -1, 1, 1, orvo_gl_test::kWhite)),
            &effect, nullptr);
        m_task->Compile();
        Api().Clear(7, nullptr, nullptr);
        m_task->Render();
        return Center();
    }

    // Left half (texels 0 and 1 of four) `left`, right half `right`; the
    // centre of an untransformed quad samples the right half.
    orvo::Texture* SplitTexture(uint32_t left, uint32_t right)
    {
        orvo::Texture* texture = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, orvo::ACCESS_DEFAULT);
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 4; ++x) {
                const uint32_t argb = x < 2 ? left : right;
                std::memcpy(address + y * pitch + x * 4, &argb, 4);
            }
        }
        texture->ModifyEnd();
        return texture;
    }

    static void ExpectColorNear(const Rgba& actual, int red, int green, int blue, int tolerance = 3)
    {
        EXPECT_NEAR(actual[0], red, tolerance);
        EXPECT_NEAR(actual[1], green, tolerance);
        EXPECT_NEAR(actual[2], blue, tolerance);
    }

    oxa::RefPtr<orvo::RenderTask> m_task;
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
