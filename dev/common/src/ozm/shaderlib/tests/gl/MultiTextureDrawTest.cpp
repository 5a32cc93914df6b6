// The multi-texture effects compiled by the OpenGL back end and drawn on
// llvmpipe: the centre pixel of a full-window quad shows what the stages,
// the texture matrices, the culling and the lighting made of it.

#include <ozm_shaderlib/EffectMultiTexture.h>

#include "EffectDrawFixture.h"

namespace ozm_shaderlib_gl_test {
namespace {

using orvo_gl_test::ExpectNear;
using orvo_gl_test::Rgba;

class MultiTextureDrawTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        SetStages(4);
    }

    // The task of the last draw serves again while the effect is the same:
    // a change of its members shows without a new task.
    Rgba Draw(orvo::Effect& effect)
    {
        if (!m_task || m_task->GetEffect() != &effect)
            return EffectDrawFixture::Draw(effect);
        return Redraw();
    }
    template <class E>
    oxa::RefPtr<E> Make()
    {
        oxa::RefPtr<E> effect(static_cast<E*>(E::Create()));
        effect->m_lighting.Set(false);
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        return effect;
    }
};

TEST_F(MultiTextureDrawTest, OneToFourTexturesAreModulated)
{
    const uint32_t colors[] = {0xFFFF8080u, 0xFF80FF80u, 0xFF8080FFu, 0xFFFFFF80u};
    {
        oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> effect =
            Make<ozm_shaderlib::EffectMultiTexture_1Texture>();
        effect->m_texture[0].Set(SolidTexture(colors[0]));
        ExpectNear(Draw(*effect), Rgba{255, 128, 128, 255});
    }
    {
        oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_2Texture> effect =
            Make<ozm_shaderlib::EffectMultiTexture_2Texture>();
        for (int s = 0; s < 2; ++s)
            effect->m_texture[s].Set(SolidTexture(colors[s]));
        ExpectNear(Draw(*effect), Rgba{128, 128, 64, 255});
    }
    {
        oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_3Texture> effect =
            Make<ozm_shaderlib::EffectMultiTexture_3Texture>();
        for (int s = 0; s < 3; ++s)
            effect->m_texture[s].Set(SolidTexture(colors[s]));
        ExpectNear(Draw(*effect), Rgba{64, 64, 64, 255});
    }
    {
        oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_4Texture> effect =
            Make<ozm_shaderlib::EffectMultiTexture_4Texture>();
        for (int s = 0; s < 4; ++s)
            effect->m_texture[s].Set(SolidTexture(colors[s]));
        ExpectNear(Draw(*effect), Rgba{64, 64, 32, 255});
    }
}

TEST_F(MultiTextureDrawTest, ATextureMatrixMovesThePictureWithoutACompile)
{
    // Left half red, right half blue; the centre pixel lies on the blue side.
    orvo::Texture* texture = SplitTexture(0xFFFF0000u, 0xFF0000FFu);
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> effect = Make<ozm_shaderlib::EffectMultiTexture_1Texture>();
    effect->m_texture[0].Set(texture);
    effect->m_filter[0].Set(orvo::TEXTUREFILTERTYPE_POINT);
    const Rgba before = Draw(*effect);
    EXPECT_GT(before[2], 200);

    // Shifting the coordinates by a quarter brings the red half under the
    // centre; the bound matrix reaches the recorded command as it is.
    oxa::Matrix44 shift = oxa::Matrix44::Identity;
    shift.m[3] = -0.25f;
    shift.m[12] = -0.25f;
    effect->m_texCoordMatrix[0].Set(shift);
    const Rgba after = Redraw();
    EXPECT_GT(after[0], 200);
    EXPECT_LT(after[2], 50);
}

TEST_F(MultiTextureDrawTest, ATwoSidedQuadIsSeenFromBehind)
{
    // The device culls counter-clockwise faces, and the quad's corners run
    // counter-clockwise: it shows its back.
    oxa::RefPtr<orvo::CommandImp> cull = orvo_api::CreateStatePush<orvo::RENDERSTATE_CULLMODE>(orvo::CULLMODE_CCW);
    cull->Execute(&Api());
    Api().GetStateCache().ApplyPending(&Api());
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> effect = Make<ozm_shaderlib::EffectMultiTexture_1Texture>();
    effect->m_texture[0].Set(SolidTexture(0xFF00FF00u));
    ExpectNear(Draw(*effect), Rgba{0, 0, 0, 0});

    effect->m_twoSided.Set(true);
    m_task->Compile();
    ExpectNear(Redraw(), Rgba{0, 255, 0, 255});
}

TEST_F(MultiTextureDrawTest, LitAgainstUnlit)
{
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> effect = Make<ozm_shaderlib::EffectMultiTexture_1Texture>();
    effect->m_texture[0].Set(SolidTexture(0xFFFFFFFFu));
    // Without lights the lit colour is the material's emitted colour (and
    // its ambient share), so a dark material shows only when lit.
    effect->m_material.m_emitted.Set(oxa::ColorPacked(0x40, 0x40, 0x40, 0xFF));
    effect->m_material.m_ambient.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
    effect->m_material.m_diffuse.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
    const Rgba unlit = Draw(*effect);
    ExpectNear(unlit, Rgba{255, 255, 255, 255});
    effect->m_lighting.Set(true);
    m_task->Compile();
    const Rgba lit = Redraw();
    EXPECT_LT(lit[0], 100);
    EXPECT_EQ(lit[0], lit[1]);
}

} // namespace
} // namespace ozm_shaderlib_gl_test
