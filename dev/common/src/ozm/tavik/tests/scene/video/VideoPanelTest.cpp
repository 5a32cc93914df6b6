#include "scene/panel/PanelFixture.h"
#include "ScriptedVideoSource.h"

#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/VideoTexture.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class VideoPanelTest : public tavik_panel_test::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        tavik::VideoSource::Install(&m_Source);
    }
    void TearDown() override
    {
        m_Context.reset();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        PanelFixture::TearDown();
    }
    static orvo::Texture* Shown(tavik::PanelResource* panel)
    {
        orvo::Texture* shown = nullptr;
        tavik::GetEffectTexture(panel->GetPanelEffect(), 0, shown);
        return shown;
    }

    // The red byte of the texel at (x, y) of a colour texture.
    static uint32_t Red(orvo::Texture* texture, uint32_t x, uint32_t y)
    {
        uint8_t* bits = nullptr;
        uint32_t pitch = 0, slice = 0;
        texture->ModifyBegin(true);
        texture->GetImageLODAddress(0, bits, pitch, slice);
        uint32_t value = 0;
        std::memcpy(&value, bits + size_t(y) * pitch + size_t(x) * 4, 4);
        texture->ModifyEnd();
        return (value >> 16) & 0xffu;
    }

    tavik_test::ScriptedSource m_Source;
};

TEST_F(VideoPanelTest, EachPictureReachesThePanelThatShowsTheVideo)
{
    tavik::PanelResource* panel = MakePanel("p");
    tavik::TextureResource* picture = AddTexture(panel, "picture");
    tavik::Video* video = AddVideo(panel, "movie");
    Select(panel, picture);
    panel->SetState(static_cast<tavik::Resource*>(video));
    ASSERT_EQ(video->Panel(), panel);
    video->Play();
    video->DoFrameFunc(0, 1);
    ASSERT_NE(video->Texture(), nullptr);
    EXPECT_EQ(Shown(panel), video->Texture()->Texture()->Get());
    EXPECT_NE(Shown(panel), picture->Get());
}

// A panel switched to a video whose codec is still closed takes no texture;
// a frame shown without playing (a state's start, a rail's position) opens
// the codec and must reach the panel all the same.
TEST_F(VideoPanelTest, AFrameShownWithoutPlayingReachesAPanelGivenTheVideoBeforeItOpened)
{
    tavik::PanelResource* panel = MakePanel("p");
    tavik::TextureResource* picture = AddTexture(panel, "picture");
    tavik::Video* video = AddVideo(panel, "movie");
    Select(panel, picture);
    panel->SetState(static_cast<tavik::Resource*>(video));
    ASSERT_EQ(nullptr, video->Texture());
    video->Initialize();
    video->Codec().Goto(video->StartFrame());
    video->DoOneFrame();
    ASSERT_NE(video->Texture(), nullptr);
    EXPECT_EQ(Shown(panel), video->Texture()->Texture()->Get());
    EXPECT_FALSE(video->Playing());
}

// A panel shown in another panel's video outlives it, or the other way
// round, as contexts unload in any order: neither touches the other after.
TEST_F(VideoPanelTest, APanelAndAVideoOfAnotherPanelLetGoOfEachOtherWhenOneGoes)
{
    tavik::PanelResource* owner = MakePanel("owner");
    tavik::Video* movie = AddVideo(owner, "movie");
    tavik::PanelResource* viewer = MakePanel("viewer");
    Select(viewer, movie);
    ASSERT_EQ(viewer, movie->Panel());
    movie->Play();
    delete owner;
    EXPECT_EQ(nullptr, viewer->GetCurrentState());
    Select(viewer, nullptr);
    delete viewer;

    tavik::PanelResource* second = MakePanel("second");
    tavik::Video* clip = AddVideo(second, "clip");
    tavik::PanelResource* shower = MakePanel("shower");
    Select(shower, clip);
    clip->Play();
    delete shower;
    EXPECT_EQ(nullptr, clip->Panel());
    // Played on, it has no panel to show into.
    clip->Play();
    clip->DoFrameFunc(0, 1);
    EXPECT_TRUE(clip->Playing());
}

// The OpenGL device makes every side a power of two, rounding down: a
// 128 x 96 picture gets a 128 x 64 texture, over which the panel spreads
// its texture coordinates 0 to 1. The whole picture must be in it, its
// bottom rows at the texture's bottom, not only its top 64 rows.
TEST_F(VideoPanelTest, APictureOfSidesThatAreNoPowersOfTwoFillsThePanel)
{
    Config().caps.texture.must_be_pow2 = true;
    Config().caps.texture.must_be_square = false;
    Config().general.scale_textures_up_on_resize = false;
    m_Source.m_Width = 128;
    m_Source.m_Height = 96;
    m_Source.m_ShadeRows = true;
    tavik::PanelResource* panel = MakePanel("p");
    tavik::Video* video = AddVideo(panel, "movie");
    Select(panel, video);
    video->Play();
    video->DoFrameFunc(0, 1);
    orvo::Texture* shown = Shown(panel);
    ASSERT_NE(shown, nullptr);
    uint16_t width = 0, height = 0, depth = 0;
    shown->GetTextureDimensions(width, height, depth);
    ASSERT_EQ(width, 128);
    ASSERT_EQ(height, 64);
    // Row r of the texture shows the picture's row r * 96 / 64 (give or
    // take the filter's blur), across the whole width.
    for (const uint32_t x : {0u, 127u}) {
        EXPECT_LE(Red(shown, x, 0), 1u);
        EXPECT_NEAR(double(Red(shown, x, 32)), 48.0, 2.0);
        EXPECT_GE(Red(shown, x, 63), 93u);
    }
}

} // namespace
