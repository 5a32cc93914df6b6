#include "WaterTestSupport.h"

#include "CameraPlanes.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/WaterRaster.h>
#include <ozm_tavik/WaterSliceVisibility.h>

namespace water_test {
namespace {

using oxa::Vector3;

// The camera's world planes cull the water's corner points: a face seen
// straight on shows every slice, one behind the viewer none.
class WaterCullingTest : public WaterFixture {
protected:
    void TearDown() override
    {
        tavik::Camera::DestroySingletonInstance();
        WaterFixture::TearDown();
    }

    uint32_t VisibleSlices(tavik::WaterFace& face, const Vector3& direction)
    {
        tavik::TextureAlignedOffsetProvider provider;
        provider.Init(100.0f, face.Width());
        tavik::WaterSliceVisibility visibility;
        face.GetVisibleSlices(&provider, tavik_test::CameraPlanesLooking(direction), &visibility);
        return visibility.GetCollectedCount();
    }
};

TEST_F(WaterCullingTest, TheCameraFrustumCullsCornerPoints)
{
    MaskImage mask(256, 256, 0x42);
    tavik::CubeRaster cube;
    tavik::WaterFace bottom;
    Compile(bottom, tavik::FACE_BOTTOM, mask, 4, 4, 64);
    bottom.Init(100.0f, &cube);
    tavik::WaterFace front;
    Compile(front, tavik::FACE_FRONT, mask, 4, 4, 64);
    front.Init(100.0f, &cube);
    ASSERT_EQ(16u, bottom.SliceCount());

    const Vector3 down(0.0f, 0.001f, -1.0f);
    EXPECT_TRUE(bottom.IsVisible(down));
    EXPECT_EQ(16u, VisibleSlices(bottom, down));
    EXPECT_EQ(0u, VisibleSlices(bottom, Vector3(0.0f, 0.001f, 1.0f)));

    // Looking along +Y at the front face: all of it.
    const Vector3 ahead(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(front.IsVisible(ahead));
    EXPECT_EQ(16u, VisibleSlices(front, ahead));
    // Looking ahead and somewhat down: the part of the bottom toward the front.
    const uint32_t seen = VisibleSlices(bottom, Vector3(0.0f, 1.0f, -0.5f));
    EXPECT_GT(seen, 0u);
    EXPECT_LT(seen, 16u);
    EXPECT_EQ(0u, VisibleSlices(front, Vector3(0.0f, -1.0f, 0.0f)));
}

} // namespace
} // namespace water_test
