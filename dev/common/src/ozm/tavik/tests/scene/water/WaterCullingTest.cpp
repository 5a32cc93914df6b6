#include "WaterTestSupport.h"

#include "CameraPlanes.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/WaterFacePoint.h>
#include <ozm_tavik/WaterRaster.h>
#include <ozm_tavik/WaterSlice.h>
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

// A face in one slice, seen in its middle only: every corner of the slice
// lies outside the view, each beyond another side, and the water between
// them is in view all the same. The regions' corners are judged alike.
TEST_F(WaterCullingTest, ASliceLargerThanTheViewIsSeenWhereTheViewMeetsIt)
{
    MaskImage mask(256, 256, 0x42);
    tavik::CubeRaster cube;
    tavik::WaterFace bottom;
    Compile(bottom, tavik::FACE_BOTTOM, mask, 1, 1, 64);
    bottom.Init(100.0f, &cube);
    ASSERT_EQ(1u, bottom.SliceCount());
    // The view keeps -20 < x < 20 and -20 < y < 20.
    oxa::Frustum middle;
    middle.push_back(oxa::Plane(Vector3(1, 0, 0), -20.0f));
    middle.push_back(oxa::Plane(Vector3(-1, 0, 0), -20.0f));
    middle.push_back(oxa::Plane(Vector3(0, 1, 0), -20.0f));
    middle.push_back(oxa::Plane(Vector3(0, -1, 0), -20.0f));
    tavik::WaterSlice* slice = bottom.GetSlice(0, 0);
    for (tavik::FacePoint* corner : slice->GetCornerPoints())
        ASSERT_TRUE(corner->IsCulled(middle));
    EXPECT_TRUE(slice->IsVisible(middle));
    tavik::TextureAlignedOffsetProvider provider;
    provider.Init(100.0f, bottom.Width());
    tavik::WaterSliceVisibility visibility;
    bottom.GetVisibleSlices(&provider, middle, &visibility);
    EXPECT_EQ(1u, visibility.GetCollectedCount());

    // The four regions around the middle are in view, the corner ones not;
    // a view beside the face sees none of it.
    uint32_t regions = 0;
    for (auto region = slice->RegionBegin(); region != slice->RegionEnd(); ++region)
        regions += (*region)->IsVisible(middle) ? 1 : 0;
    EXPECT_EQ(4u, regions);
    oxa::Frustum beside = middle;
    beside[0] = oxa::Plane(Vector3(1, 0, 0), 150.0f);
    beside[1] = oxa::Plane(Vector3(-1, 0, 0), -200.0f);
    bottom.GetPointHolder().SetDirty();
    EXPECT_FALSE(slice->IsVisible(beside));
}

} // namespace
} // namespace water_test
