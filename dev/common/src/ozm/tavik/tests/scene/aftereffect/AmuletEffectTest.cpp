/*
 * Checks the passes, pictures and materials the amulet effect sets up for different device
 * capabilities. Capabilities and adapter name are written into the global configuration first and
 * the effect is enabled afterwards, because enabling is when it picks its sub-effects. Passes are
 * counted as quads in the log of a frame, less the quads of a frame drawn before any test enabled
 * the effect. Other checks read the sub-effects' materials or the log of created textures.
 */
#include "ChainFixture.h"

#include <ozm_tavik/AfterEffectShaders.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/GrabEffect.h>

#include <orvo/ResourceParameterizedFactory.h>

namespace tavik_chain_test {
namespace {

using tavik::AmuletEffect;

class AmuletEffectTest : public ChainFixture {
protected:
    void SetUp() override
    {
        ChainFixture::SetUp();
        m_SavedAdapter = orvo::Configuration::Get()->general.adapter_description;
        // The baseline is taken after the base SetUp and before a test enables anything;
        // EffectQuads subtracts it from later frames.
        m_BareQuads = Quads(Frame(10));
    }
    // The effect is disabled before the adapter name is put back and before the base class takes
    // down what the effect uses.
    void TearDown() override
    {
        Amulet().Enable(false);
        orvo::Configuration::Get()->general.adapter_description = m_SavedAdapter;
        ChainFixture::TearDown();
    }

    struct Caps {
        bool colorWriteMask;
        bool dotProduct;
        bool multiplyAdd;
        uint32_t stages;
    };
    // Writes to the configuration shared by the whole process, so each test that depends on
    // capabilities sets them itself before it enables the effect.
    static void SetCaps(const Caps& caps)
    {
        orvo::Configuration::Caps& c = orvo::Configuration::Get()->caps;
        c.color_write_mask = caps.colorWriteMask;
        c.texture.textureOp[orvo::TEXTUREOP_DOTPRODUCT3] = caps.dotProduct;
        c.texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD] = caps.multiplyAdd;
        c.min_max.max_texture_stages = caps.stages;
    }
    AmuletEffect& Amulet() { return Module().GetAmuletEffect(); }
    int EffectQuads(const std::vector<std::string>& calls) const { return Quads(calls) - m_BareQuads; }
    static float Alpha(orvo::MATERIAL& material)
    {
        // A start value outside the range 0 to 1 makes an alpha that was not delivered fail the
        // comparison instead of passing as 0.
        float alpha = -1.0f;
        material.m_alpha.GetData(alpha);
        return alpha;
    }

    int m_BareQuads = 0;
    oxa::BasicString m_SavedAdapter;
};

TEST_F(AmuletEffectTest, TheBlurSamplesArePackedByTheDevicesStages)
{
    // A pass takes as many samples as the device has stages: 6 samples on 4 stages give 4 + 2.
    // Without multiply-add each pass takes a single sample and 6 samples become 3, even with 4
    // stages. Requests are capped at 10, so 25 gives the same 4 + 4 + 2 as 10, and 0 gives no
    // pass.
    const struct {
        Caps caps;
        uint32_t samples;
        std::vector<uint32_t> passes;
    } rows[] = {
        {{true, true, true, 4}, 6, {4, 2}},
        {{true, true, true, 2}, 6, {2, 2, 2}},
        {{true, true, true, 1}, 6, {1, 1, 1, 1, 1, 1}},
        {{true, true, false, 4}, 3, {1, 1, 1}},
        {{true, true, true, 4}, 10, {4, 4, 2}},
        {{true, true, true, 4}, 25, {4, 4, 2}},
        {{true, true, true, 4}, 0, {}},
    };
    for (const auto& row : rows) {
        SetCaps(row.caps);
        // PassSizes needs no effect object: it works from the configuration just written and the
        // number of samples.
        const oxa::Vector<uint32_t> passes = tavik::Effect_MotionBlur::PassSizes(row.samples);
        EXPECT_EQ(std::vector<uint32_t>(passes.begin(), passes.end()), row.passes) << row.samples;
    }
}

TEST_F(AmuletEffectTest, EachCapabilityFormDrawsItsPasses)
{
    // The sums list the passes in drawing order. The first row gives 2 + 2 + 1 + 1 + 1 = 7 quads;
    // the last, with one stage and no saturation, gives 6 + 1 + 2 + 1 = 10.
    const struct {
        Caps caps;
        bool saturation;
        int quads; // as the last effect
    } rows[] = {
        // saturation (2 passes), blur 4 + 2, mask, intensity, fade
        {{true, true, true, 4}, true, 2 + 2 + 1 + 1 + 1},
        // no dot product: no saturation pass
        {{true, false, true, 4}, false, 2 + 1 + 1 + 1},
        // no colour-write mask: the mask pass builds its own picture
        {{false, true, true, 4}, true, 2 + 2 + 1 + 1 + 1},
        // one stage: six blur passes, the intensity in two
        {{true, false, false, 1}, false, 6 + 1 + 2 + 1},
    };
    for (const auto& row : rows) {
        SetCaps(row.caps);
        // Every row enables the effect anew, so the sub-effects are chosen again for that row's
        // capabilities.
        Amulet().Enable(true);
        EXPECT_EQ(Amulet().IsSaturationAvailable(), row.saturation);
        EXPECT_EQ(Amulet().GetSaturationEffect() != nullptr, row.saturation);
        EXPECT_EQ(Amulet().IsColorWriteMaskSupported(), row.caps.colorWriteMask);
        // The mask sub-effect is of a different class depending on the colour-write mask, and the
        // class id tells which one was made.
        EXPECT_EQ(Amulet().GetMaskEffect()->GetClassID(), row.caps.colorWriteMask ? 0x4270010Du : 0x457005B1u);
        for (uint32_t id : {0x49C00168u, 0x49C00169u, 0x49C0016Au})
            EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(id)) << id;
        EXPECT_EQ(EffectQuads(Frame(10)), row.quads) << row.caps.colorWriteMask << row.caps.dotProduct;
        Amulet().Enable(false);
        // The registration lasts only as long as the effect is enabled.
        EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(0x49C00169u));
    }
}

TEST_F(AmuletEffectTest, InMidChainWithoutSaturationTheOriginalIsACopyOfTheInput)
{
    SetCaps({true, false, true, 4});
    Amulet().Enable(true);
    // The grab follows the amulet in the chain, so the amulet is no longer last and draws over its
    // own input.
    Module().GetGrabEffect().EnableGrab(tavik::GrabEffect::GRAB_CHAIN);
    ASSERT_TRUE(Manager().Refresh());
    ASSERT_EQ(Amulet().GetBufferOut(), Amulet().GetBufferIn());
    // The copy (a blit), blur, mask, intensity and fade, then the grab's copy.
    EXPECT_EQ(EffectQuads(Frame(10)), 1 + 2 + 1 + 1 + 1 + 1);
    // The intensity step needs the picture from before the blur. As the input is being drawn over,
    // it has to read a separate texture.
    orvo::Texture* original = Amulet().GetIntensityEffect()->m_original.Get();
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original, Amulet().GetBufferIn());

    // As the last effect it draws on the back buffer, reading its input.
    EXPECT_EQ(EffectQuads(Frame(10)), 2 + 1 + 1 + 1);
    // No copy is needed now: the grab has left the chain after its one frame, the amulet draws on
    // the back buffer, and its input stays intact for the intensity step.
    EXPECT_EQ(Amulet().GetIntensityEffect()->m_original.Get(), Amulet().GetBufferIn());
    EXPECT_EQ(Amulet().GetBufferOut(), nullptr);
}

TEST_F(AmuletEffectTest, TheSettersClampActOnlyWhileEnabledAndAreNotRemembered)
{
    SetCaps({true, true, true, 4});
    // Both calls come before Enable and leave no trace: after it the saturation alpha is 1 and the
    // tint has its starting value, not red.
    Amulet().SetSaturation(0.5f);
    Amulet().SetVertexColor(0, oxa::ColorPacked(0xFF0000FFu));
    Amulet().Enable(true);
    EXPECT_FLOAT_EQ(Alpha(Amulet().GetSaturationEffect()->m_material), 1.0f);
    EXPECT_EQ(Amulet().GetTint().GetValue(), 0x3F3F3FFFu);

    const struct {
        float value;
        float stored;
    } rows[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    // Values are clamped to the range 0 to 1 before they are stored: 2 becomes 1, -1 becomes 0 and
    // 0.25 stays.
    for (const auto& row : rows) {
        Amulet().SetSaturation(row.value);
        Amulet().SetFadeFactor(row.value);
        EXPECT_FLOAT_EQ(Alpha(Amulet().GetSaturationEffect()->m_material), row.stored) << row.value;
        EXPECT_FLOAT_EQ(Alpha(Amulet().GetFadeEffect()->m_material), row.stored) << row.value;
    }
    Amulet().SetSaturationScale(0.5f);
    Amulet().SetSaturation(1.0f);
    // The scale multiplies the value that is set after it: 1.0 times 0.5 is stored as 0.5.
    EXPECT_FLOAT_EQ(Alpha(Amulet().GetSaturationEffect()->m_material), 0.5f);

    Amulet().SetNumberOfBlurPasses(25);
    float samples = 0.0f;
    Amulet().GetBlurEffect()->m_nbBlurPasses.GetData(samples);
    // The request for 25 is cut to the same limit of 10 that PassSizes applies.
    EXPECT_FLOAT_EQ(samples, 10.0f);

    // The tint: both vertices, the colour times the scale; nothing while
    // the logic does not modify the colour.
    Amulet().SetColorScale(0.5f);
    Amulet().SetVertexColor(7, oxa::ColorPacked(0xFF8000FFu));
    // Each colour channel is halved and the fraction dropped: FF (255) becomes 7F (127), 80 (128)
    // becomes 40 (64) and 00 stays. The last byte, FF, is not scaled.
    EXPECT_EQ(Amulet().GetTint().GetValue(), 0x7F4000FFu);
    Amulet().IsModifyingColor(false);
    Amulet().SetVertexColor(0, oxa::ColorPacked(0xFFFFFFFFu));
    // White would have given 7F7F7FFF; the tint keeps its former value because the call was
    // ignored.
    EXPECT_EQ(Amulet().GetTint().GetValue(), 0x7F4000FFu);
}

TEST_F(AmuletEffectTest, OneAdapterKeepsTheBlurredPictureAtFullSize)
{
    SetCaps({true, true, true, 4});
    for (const char* adapter : {"Stand-in adapter", AmuletEffect::kFullSizeBlurAdapter}) {
        // Set before Enable, so that the effect sees the name when it decides on the size of its
        // blurred picture.
        orvo::Configuration::Get()->general.adapter_description = adapter;
        Log().Reset();
        Amulet().Enable(true);
        ASSERT_TRUE(Manager().Refresh());
        // At 800 x 600, letter-boxed, a half-size picture is a 512 x 256
        // texture.
        const std::vector<std::string> made = Log().GetCallsStartingWith("Texture::Create");
        // Counts creations by size alone; the spaces around the numbers keep longer numbers from
        // matching.
        const auto half = std::count_if(made.begin(), made.end(), [](const std::string& call) {
            return call.find(" 512 256 ") != std::string::npos;
        });
        // This compares pointers, which works because the loop variable is the constant's own
        // pointer and not a copy of its text.
        EXPECT_EQ(half, adapter == AmuletEffect::kFullSizeBlurAdapter ? 0 : 1) << adapter;
        // Disabling and refreshing drops the requests of this round, so the next adapter's
        // textures are made from a clean start.
        Amulet().Enable(false);
        Manager().Refresh();
    }
}

} // namespace
} // namespace tavik_chain_test
