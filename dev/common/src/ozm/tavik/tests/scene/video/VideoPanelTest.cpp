#include "scene/panel/PanelFixture.h"
#include "ScriptedVideoSource.h"

#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/VideoTexture.h>

#include <gtest/gtest.h>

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

} // namespace
