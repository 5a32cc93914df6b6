/*
 * Exercises the ai overlay functions on a real graphic overlay, a texture resource and a video
 * that the fixture adds to the global context. The tests reach these through handles holding
 * "global." paths, then compare the raw texture pointer the overlay ends up with, so a match means
 * the same texture object. A call with a handle of the wrong class has to raise and leave that
 * pointer as it was.
 */
#include "world/CountedVideoSource.h"
#include "world/Raised.h"
#include "world/TestWorld.h"

#include <ozm_aisdk/Overlay.h>

#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoTexture.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>
#include <base/Vector2.h>

#include <functional>
#include <string>

namespace ai_test {
namespace {

using ai::ResPtr;

class OverlayTest : public TestWorld {
protected:
    void SetUp() override
    {
        // Node setup encloses the world's: it comes first here and its DeInit comes last in
        // TearDown.
        tavik::Node::Init();
        TestWorld::SetUp();
        Start();
        tavik::Context* global = Manager()->GetGlobalContext();
        m_Overlay = tavik::GraphicOverlay::Create(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.5f, 0.5f));
        m_Overlay->SetName("frame");
        global->AddResource(m_Overlay);
        m_Rendering = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT,
                                            nullptr);
        tavik::TextureResource* texture = tavik::TextureResource::CreateResource("picture", m_Rendering.Get());
        global->AddResource(texture);
        m_Video = new tavik::Video();
        m_Video->SetName("movie");
        global->AddResource(m_Video);
    }
    void TearDown() override
    {
        TestWorld::TearDown();
        tavik::Node::DeInit();
    }

    InstalledVideoSource m_Source;
    oxa::RefPtr<orvo::Texture> m_Rendering;
    tavik::GraphicOverlay* m_Overlay = nullptr;
    tavik::Video* m_Video = nullptr;
    // The handles are built with the fixture, before SetUp adds the resources, so they carry paths
    // to be looked up later.
    ResPtr m_Handle{"global.frame"};
    ResPtr m_Picture{"global.picture"};
    ResPtr m_Movie{"global.movie"};
};

TEST_F(OverlayTest, TheOverlayShowsATexturesPictureOrAVideosFrame)
{
    ai::OverlaySetTexture(m_Handle, m_Picture);
    EXPECT_EQ(m_Rendering.Get(), m_Overlay->GetTexture());

    m_Video->Initialize();
    // Stops the test here if there is no texture, because the comparison below dereferences it.
    ASSERT_NE(nullptr, m_Video->Texture());
    ai::OverlaySetVideo(m_Handle, m_Movie);
    EXPECT_EQ(m_Video->Texture()->Texture()->Get(), m_Overlay->GetTexture());
    EXPECT_EQ(tavik::GraphicOverlay::GetStaticType(), ai::OverlayClass());
}

TEST_F(OverlayTest, APictureOfTheWrongClassChangesNothing)
{
    // This picture is the witness: after the three refused calls the overlay must still hold it.
    ai::OverlaySetTexture(m_Handle, m_Picture);
    EXPECT_TRUE(IsCastError(Raised([&] { ai::OverlaySetTexture(m_Handle, m_Movie); })));
    EXPECT_TRUE(IsCastError(Raised([&] { ai::OverlaySetVideo(m_Handle, m_Picture); })));
    EXPECT_TRUE(IsCastError(Raised([&] { ai::OverlaySetVideo(m_Movie, m_Movie); })));
    EXPECT_EQ(m_Rendering.Get(), m_Overlay->GetTexture());
    ResPtr missing("global.none");
    EXPECT_EQ("Resource not found: global.none", Raised([&] { ai::OverlaySetTexture(m_Handle, missing); }));
}

} // namespace
} // namespace ai_test
