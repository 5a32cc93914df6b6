// The lightmap and shadow effects compiled by the OpenGL back end and drawn
// on llvmpipe: the centre pixel of a full-window quad of solid textures
// shows the lightmap formula, in one pass and composed, the summed
// lightmaps and a projected shadow.

#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>
#include <ozm_shaderlib/Effect_CumulModLightmap.h>
#include <ozm_shaderlib/ShadowProjection.h>

#include "EffectDrawFixture.h"

#include <base/Color.h>
#include <base/ColorPacked.h>

namespace ozm_shaderlib_gl_test {
namespace {

using orvo_gl_test::ExpectNear;
using orvo_gl_test::Rgba;

// Solid textures make the expected pixel plain arithmetic on bytes, with 255 standing for 1.
// Comparisons allow a difference of 3 for rounding in the stages.
class LightmapDrawTest : public EffectDrawFixture {
protected:
    // The lightmap passes colour their vertices through the material's
    // emitted colour: lighting on, as a device starts (the fixture turns it
    // off for its own draws).
    void SetUp() override
    {
        // Goes first, because the base turns lighting off and would undo the push below.
        EffectDrawFixture::SetUp();
        oxa::RefPtr<orvo::CommandImp> lit = orvo_api::CreateStatePush<orvo::RENDERSTATE_LIGHTING>(true);
        lit->Execute(&Api());
        // Applies what is pending now, so that lighting is on before the first draw.
        Api().GetStateCache().ApplyPending(&Api());
    }

    // Sets the device limits that decide how an effect is built. Call it before Draw, which
    // compiles the task; a later change doesn't touch a task already compiled.
    void Stages(uint32_t stages, bool multiplyAdd, bool perStageConstant)
    {
        SetStages(stages);
        Config().caps.texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD] = multiplyAdd;
        Config().caps.per_stage_constant = perStageConstant;
    }
};

// Grey base 128, lightmaps white: base × (1 − 0.25) + 0.125 = 96 + 32.
TEST_F(LightmapDrawTest, OnePassAndComposedDrawTheSameLightmapFormula)
{
    // The same factors in bytes and in floats, as the effect has parameters for both. 64/255 is
    // 0.251 and 32/255 is 0.125, so either form gives the expected pixel within the tolerance.
    oxa::ColorPacked factors[3] = {oxa::ColorPacked(64, 64, 64, 255), oxa::ColorPacked(32, 32, 32, 255),
                                   oxa::ColorPacked(64, 64, 64, 255)};
    oxa::Color factorsF32[3] = {oxa::Color(0.25f, 0.25f, 0.25f, 1.0f), oxa::Color(0.125f, 0.125f, 0.125f, 1.0f),
                                oxa::Color(0.25f, 0.25f, 0.25f, 1.0f)};
    struct Case {
        const char* label;
        uint32_t stages;
        bool multiplyAdd;
        // Modulating lightmaps come first in the arrays and additive ones follow: with 1 + 1,
        // factor 0 (0.25) darkens the base and factor 1 (0.125) is added.
        int32_t modulate;
        int32_t additive;
        Rgba expected;
    };
    // The counts add up to two in every case, so the third lightmap must stay out. If 2 + 0 took
    // it in, the result would be 128 × (1 − 0.625) = 48 instead of 80.
    const Case cases[] = {
        {"one pass, 1 + 1", 4, true, 1, 1, {128, 128, 128, 255}},
        {"composed, 1 + 1", 2, true, 1, 1, {128, 128, 128, 255}},
        // 128 × (1 − 0.25 − 0.125)
        {"one pass, 2 + 0", 4, true, 2, 0, {80, 80, 80, 255}},
        {"composed, 2 + 0", 2, true, 2, 0, {80, 80, 80, 255}},
        {"composed, 2 + 0 without multiply-add", 2, false, 2, 0, {80, 80, 80, 255}},
        // 128 + 0.25 × 255 + 0.125 × 255
        {"composed, 0 + 2", 2, true, 0, 2, {224, 224, 224, 255}},
    };
    for (const Case& c : cases) {
        Stages(c.stages, c.multiplyAdd, true);
        // A new effect for each case, so that no setting carries over from the one before.
        oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect(
            static_cast<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd*>(
                ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd::Create()));
        effect->m_baseTexture.Set(SolidTexture(0xFF808080u));
        for (int k = 0; k < 3; ++k) {
            effect->m_lightmapTextures[k].Set(SolidTexture(0xFFFFFFFFu));
            // The parameters are given addresses, so the factor arrays are declared outside the
            // loop and outlive every draw.
            effect->m_lightmapFactors[k].Set(&factors[k]);
            effect->m_lightmapFactorsF32[k].Set(&factorsF32[k]);
        }
        effect->m_modulateLightmapCount.Set(c.modulate);
        effect->m_additiveLightmapCount.Set(c.additive);
        effect->m_hasAlpha.Set(false);
        // One and zero replace the window's pixel instead of mixing with it, so the centre shows
        // the formula's result itself.
        effect->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
        effect->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        SCOPED_TRACE(c.label);
        ExpectNear(Draw(*effect), c.expected, 3);
    }
}

TEST_F(LightmapDrawTest, TheSummingEffectWritesTheWeightedSum)
{
    // Three lightmaps meet two stages here, so they can't each have a stage of their own in a
    // single pass.
    Stages(2, true, false);
    oxa::ColorPacked factors[3] = {oxa::ColorPacked(64, 64, 64, 255), oxa::ColorPacked(128, 128, 128, 255),
                                   oxa::ColorPacked(32, 32, 32, 255)};
    oxa::Color factorsF32[3] = {oxa::Color(0.25f, 0.25f, 0.25f, 1.0f), oxa::Color(0.5f, 0.5f, 0.5f, 1.0f),
                                oxa::Color(0.125f, 0.125f, 0.125f, 1.0f)};
    oxa::RefPtr<ozm_shaderlib::Effect_CumulModLightmap> effect(
        static_cast<ozm_shaderlib::Effect_CumulModLightmap*>(ozm_shaderlib::Effect_CumulModLightmap::Create()));
    for (int k = 0; k < 3; ++k) {
        effect->m_lightmapTextures[k].Set(SolidTexture(0xFFFFFFFFu));
        effect->m_lightmapFactors[k].Set(&factors[k]);
        effect->m_lightmapFactorsF32[k].Set(&factorsF32[k]);
    }
    // All three count this time: 64 + 128 + 32 = 224 over white lightmaps, with no base texture
    // involved.
    effect->m_modulateLightmapCount.Set(3);
    const Rgba sum = Draw(*effect);
    // Alpha is set to zero on both sides, so only the colours are compared.
    ExpectNear(Rgba{sum[0], sum[1], sum[2], 0}, Rgba{224, 224, 224, 0}, 3);
}

TEST_F(LightmapDrawTest, AProjectedShadowDarkensTheBase)
{
    Stages(4, true, true);
    oxa::Color light(1.0f, 1.0f, 1.0f, 1.0f);
    oxa::RefPtr<ozm_shaderlib::Effect_ShadowProjection> shadow(
        static_cast<ozm_shaderlib::Effect_ShadowProjection*>(ozm_shaderlib::Effect_ShadowProjection::Create()));
    shadow->m_texture.Set(SolidTexture(0xFF808080u));
    shadow->m_lightmap.Set(SolidTexture(0xFFFFFFFFu));
    // 0x40 is 64, or 0.251 of full. Under a white light and a white lightmap the shadow term is 1
    // − 0.251 = 0.749, which leaves about a quarter of the base's 128.
    shadow->m_mask.Set(SolidTexture(0xFF404040u));
    shadow->m_cstOff.Set(&light);
    shadow->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    shadow->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    // base × (1 − lightmap × (light − mask)) = 128 × 0.25.
    ExpectNear(Draw(*shadow), Rgba{32, 32, 32, 255}, 3);

    // The shadow term alone.
    shadow->m_debug.Set(true);
    // Draw, not Redraw, so that a new task is compiled with the debug setting. The base drops out
    // and the term shows as 255 − 64 = 191.
    const Rgba term = Draw(*shadow);
    ExpectNear(Rgba{term[0], term[1], term[2], 0}, Rgba{191, 191, 191, 0}, 3);
}

} // namespace
} // namespace ozm_shaderlib_gl_test
