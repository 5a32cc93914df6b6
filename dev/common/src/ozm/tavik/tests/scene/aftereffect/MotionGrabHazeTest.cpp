#include "ChainFixture.h"
#include <ozm_tavik_test/FunctionSlot.h>

#include <ozm_tavik/AfterEffectShaders.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LensEffect.h>

#include <orvo/ResourceParameterizedFactory.h>

namespace tavik_chain_test {
namespace {

using tavik::GrabEffect;

class MotionGrabHazeTest : public ChainFixture {
protected:
    // The quads a frame drew beyond those of a frame without effects.
    int EffectQuads(const std::vector<std::string>& calls) const { return Quads(calls) - m_BareQuads; }

    void SetUp() override
    {
        ChainFixture::SetUp();
        m_BareQuads = Quads(Frame(10));
    }

    int m_BareQuads = 0;
};

TEST_F(MotionGrabHazeTest, TheMotionBlurCapturesItsHistoryAtItsSamplingRate)
{
    tavik::BlurEffect& blur = Module().GetBlurEffect();
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(tavik::Effect_Blend_2_Textures::kClassID));
    blur.Enable(true);
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(tavik::Effect_Blend_2_Textures::kClassID));
    blur.SetSamplingFreq(10.0f);
    ASSERT_NE(blur.GetHistory(), nullptr);

    // First frame: capture and output only, nothing to mix yet.
    EXPECT_FALSE(blur.IsHistoryValid());
    EXPECT_EQ(EffectQuads(Frame(10)), 2);
    EXPECT_TRUE(blur.IsHistoryValid());
    // Then the history is mixed in every frame and captured once more than
    // 0.1 s of frame time went by.
    const int expected[] = {2, 2, 2, 3, 2, 2, 2, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(EffectQuads(Frame(30)), expected[i]) << i;

    blur.Enable(false);
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(tavik::Effect_Blend_2_Textures::kClassID));
    EXPECT_EQ(EffectQuads(Frame(10)), 0);
}

TEST_F(MotionGrabHazeTest, EachGrabTypeGivesOneSignal)
{
    GrabEffect& grab = Module().GetGrabEffect();
    std::vector<orvo::Texture*> grabs;
    std::vector<oxa::RefPtr<orvo::Texture>> kept;
    tavik_test::FunctionSlot<orvo::Texture*> slot([&](orvo::Texture* texture) {
        grabs.push_back(texture);
        kept.emplace_back(texture);
    });
    grab.GetSignalGrab().Connect(slot);

    // The chain's picture, during the next pass; then the effect is off.
    grab.EnableGrab(GrabEffect::GRAB_CHAIN);
    EXPECT_TRUE(grab.IsEnabled());
    std::vector<std::string> calls = Frame(10);
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_NE(grabs[0], nullptr);
    EXPECT_EQ(Count(calls, "Texture::CreateModifiableTexture"), 1);
    EXPECT_EQ(EffectQuads(calls), 1); // the grab is last: it copies to the back buffer
    EXPECT_FALSE(grab.IsEnabled());
    Frame(10);
    EXPECT_EQ(grabs.size(), 1u);

    // The back buffer after the swap, or after the full-viewport pass.
    for (GrabEffect::GrabType type : {GrabEffect::GRAB_END_OF_FRAME, GrabEffect::GRAB_FULL_VIEWPORT}) {
        grabs.clear();
        grab.EnableGrab(type);
        EXPECT_FALSE(grab.IsEnabled()) << type;
        EXPECT_EQ(grab.GetGrabType(), type);
        calls = Frame(10);
        EXPECT_EQ(grabs.size(), 1u) << type;
        EXPECT_EQ(Count(calls, "Texture::CopyBackBufferToTexture"), 1) << type;
        EXPECT_EQ(grab.GetGrabType(), GrabEffect::GRAB_CHAIN) << type;
        Frame(10);
        EXPECT_EQ(grabs.size(), 1u) << type;
    }
    // The listener's references are all that keep the pictures.
    for (const auto& texture : kept)
        EXPECT_EQ(texture->GetRefCount(), 1u);
}

TEST_F(MotionGrabHazeTest, TheHazeBlursAtReducedSizesAndBlendsTwice)
{
    // Four stages with multiply-add: each blur is one pass.
    orvo::Configuration::Get()->caps.min_max.max_texture_stages = 4;
    orvo::Configuration::Get()->caps.texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD] = true;
    tavik::HazeEffect& haze = Module().GetHazeEffect();
    haze.Enable(true);
    // Last in the chain: the picture is copied to the back buffer first.
    EXPECT_EQ(EffectQuads(Frame(10)), 4 + 1 + 2);
    // Followed by a grab, the haze draws over its own input.
    Module().GetGrabEffect().EnableGrab(GrabEffect::GRAB_CHAIN);
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(haze.GetBufferOut(), haze.GetBufferIn());
    EXPECT_EQ(EffectQuads(Frame(10)), 4 + 2 + 1);
    haze.SetOpacity(0.5f);
    haze.SetAdditive(0.1f);
    EXPECT_FLOAT_EQ(haze.GetOpacity(), 0.5f);
    EXPECT_FLOAT_EQ(haze.GetAdditive(), 0.1f);
}

TEST_F(MotionGrabHazeTest, ACrossFadeRunsPausesResumesAndEnds)
{
    tavik::CrossFader& fader = Module().GetCrossFader();
    int finished = 0;
    tavik_test::FunctionSlot<> slot([&] { ++finished; });
    fader.m_SignalFadeFinished.Connect(slot);

    fader.SetInterpolationTime(100.0f);
    fader.StartFade();
    EXPECT_TRUE(fader.IsFading());
    EXPECT_FLOAT_EQ(fader.GetOpacity(), 1.0f);
    std::vector<std::string> calls = Frame(50);
    EXPECT_NEAR(fader.GetOpacity(), 0.5f, 1e-5f);
    EXPECT_EQ(EffectQuads(calls), 1); // the fader's quad over the frame

    fader.PauseFade();
    Frame(30);
    EXPECT_NEAR(fader.GetOpacity(), 0.5f, 1e-5f);
    fader.UnpauseFade();
    Frame(30);
    EXPECT_NEAR(fader.GetOpacity(), 0.2f, 1e-5f);
    EXPECT_EQ(finished, 0);
    Frame(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_EQ(EffectQuads(Frame(10)), 0);

    // No time set: the fade takes a millisecond and ends on the next frame.
    fader.SetInterpolationTime(0.0f);
    fader.StartFade();
    Frame(10);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(fader.IsFading());
}

} // namespace
} // namespace tavik_chain_test
