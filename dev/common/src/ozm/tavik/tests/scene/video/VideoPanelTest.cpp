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

} // namespace
