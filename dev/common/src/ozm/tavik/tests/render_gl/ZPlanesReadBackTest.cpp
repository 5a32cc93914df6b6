// Z-planes drawn by the render module on llvmpipe and read back: a plane
// passes the alpha test only where the depth image's alpha exceeds its
// reference, and colours the picture only while the planes are shown.

#include "ReadBackFixture.h"

#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZPlanesResource.h>

#include <nevra/Node.h>
#include <orvo/Texture.h>

#include <cstring>
#include <vector>

namespace tavik_test {
namespace {

class ZPlanesReadBackTest : public FrameReadBackTest {
protected:
    // A depth image of one alpha everywhere, black in colour.
    static oxa::RefPtr<orvo::Texture> DepthImageOfAlpha(uint8_t alpha)
    {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        texture->ModifyBegin(false);
        uint8_t* data = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, data, pitch, slicePitch);
        const uint32_t word = static_cast<uint32_t>(alpha) << 24;
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                std::memcpy(data + y * pitch + x * 4, &word, sizeof word);
        texture->ModifyEnd();
        return texture;
    }

    static oxa::Vector<float> Depths(std::initializer_list<float> depths)
    {
        oxa::Vector<float> out;
        for (float depth : depths)
            out.push_back(depth);
        return out;
    }
};

TEST_F(ZPlanesReadBackTest, ShownPlanesTurnRedWhereTheDepthImagePassesTheirReference)
{
    tavik::Node description;
    tavik::ZPlanesResource planes;
    oxa::RefPtr<orvo::Texture> image;
    // The centre pixel's red in each phase: hidden planes, a shown plane
    // whose reference the image does not pass, then one it does.
    std::vector<uint32_t> seen;
    // Each phase is set up in one frame and read in the next.
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        tavik::ZPlanesRenderMethod* method = tavik::OrvoModuleBase::GetSingletonInstance()->GetZPlanesRenderMethod();
        if (frame > 1)
            seen.push_back(Rgb(m_Width / 2, m_Height / 2));
        if (frame == 1) {
            image = DepthImageOfAlpha(0x80);
            planes.SetNearFar(0.0f, 100.0f);
            planes.SetDepths(Depths({25.0f, 75.0f}));
            planes.Activate();
            description.AddChildToLayer(0, tavik::Node::LAYER_NODE_ZPLANES, planes.GetNode());
            description.Activate();
        } else if (frame == 2) {
            method->ShowPlanes(true);
            // Only the near plane (reference 191), which 0x80 does not pass.
            planes.SetDepths(Depths({25.0f}));
        } else if (frame == 3) {
            // The far plane's reference 64 is passed.
            planes.SetDepths(Depths({25.0f, 75.0f}));
        } else {
            method->ShowPlanes(false);
            Engine().Exit();
            return;
        }
        planes.GetEffect()->m_texture.Set(image.Get());
        ReadBackBeforeCursor();
    });
    TestApplication application;
    application.SetRunning(true);
    ASSERT_TRUE(application.NativeOnRun());
    description.Deactivate();
    planes.Deactivate();

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0] & 0xFF0000u, 0u);
    EXPECT_EQ(seen[1] & 0xFF0000u, 0u);
    EXPECT_EQ(seen[2] & 0xFF0000u, 0xFF0000u);
}

} // namespace
} // namespace tavik_test
