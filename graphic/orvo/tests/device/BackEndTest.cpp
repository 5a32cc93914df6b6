#include "RenderingFixture.h"

#include <orvo_api/Array.h>
#include <orvo_api/Camera.h>

#include <base/Vector4.h>

namespace orvo_test {
namespace {

using BackEndTest = RenderingFixture;

TEST_F(BackEndTest, TheScissorBoxFollowsTheViewportOnlyWhenSupported)
{
    oxa::RefPtr<orvo_api::Camera> camera = new orvo_api::CameraPerspective;
    Log().TakeCalls();
    camera->SetViewport(0, 240, 640, 240);
    Config().caps.scissor_test = true;
    camera->SetViewport(10, 20, 30, 40);
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Camera::SetViewport 0 240 640 240", "Camera::SetViewport 10 20 30 40",
                                        "Camera::SetScissor 10 20 40 60"}));
    uint32_t x = 0, y = 0, w = 0, h = 0;
    camera->GetViewport(x, y, w, h);
    EXPECT_EQ(y, 20u);
    EXPECT_EQ(h, 40u);
}

TEST_F(BackEndTest, ProjectionsMapDepthFromZeroToOne)
{
    oxa::RefPtr<orvo_api::CameraOrthogonal> ortho = new orvo_api::CameraOrthogonal;
    ortho->ComputeProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    oxa::Vector4 out;
    ortho->GetProjection().Transform(out, oxa::Vector4(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(out.z, 0.0f);
    ortho->GetProjection().Transform(out, oxa::Vector4(0.5f, 0.5f, -1.0f, 1.0f));
    EXPECT_FLOAT_EQ(out.z, 1.0f);

    oxa::RefPtr<orvo_api::CameraPerspective> symmetric = new orvo_api::CameraPerspective;
    symmetric->ComputeProjection(-1.0f, 1.0f, -0.5f, 0.5f, 1.0f, 100.0f);
    EXPECT_FLOAT_EQ(symmetric->GetProjection().m[2], 0.0f);
    EXPECT_FLOAT_EQ(symmetric->GetProjection().m[6], 0.0f);
    // The near plane maps to 0, the far plane to 1.
    symmetric->GetProjection().Transform(out, oxa::Vector4(0.0f, 0.0f, -1.0f, 1.0f));
    EXPECT_NEAR(out.z / out.w, 0.0f, 1e-6f);
    symmetric->GetProjection().Transform(out, oxa::Vector4(0.0f, 0.0f, -100.0f, 1.0f));
    EXPECT_NEAR(out.z / out.w, 1.0f, 1e-6f);

    oxa::RefPtr<orvo_api::CameraPerspective> offCentre = new orvo_api::CameraPerspective;
    offCentre->ComputeProjection(0.0f, 2.0f, 1.0f, 2.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(offCentre->GetProjection().m[2], 1.0f);   // (r + l) / (r - l)
    EXPECT_FLOAT_EQ(offCentre->GetProjection().m[6], 3.0f);   // (t + b) / (t - b)
    EXPECT_FLOAT_EQ(offCentre->GetProjection().m[14], -1.0f);
    float l = 0, r = 0, b = 0, t = 0, n = 0, f = 0;
    offCentre->GetFrustum(l, r, b, t, n, f);
    EXPECT_EQ(r, 2.0f);
    EXPECT_EQ(f, 10.0f);
}

} // namespace
} // namespace orvo_test

namespace orvo_test {
namespace {

TEST_F(BackEndTest, ArraysGiveTheirStorageAndTellThePlatformOfChanges)
{
    oxa::RefPtr<orvo_api::ArrayVertex> positions = new orvo_api::ArrayVertexPos(4, 12);
    positions->SetAllocationType(1);
    void* storage = positions->AllocateBuffer();
    ASSERT_NE(storage, nullptr);
    static_cast<float*>(storage)[11] = 1.0f; // the last element's z
    Log().TakeCalls();
    positions->ModifyEnd();
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Array::ModifyEnd 4 12 1"}));
    oxa::RefPtr<orvo_api::ArrayVertex> none = new orvo_api::ArrayVertexIndex(0, 2);
    EXPECT_EQ(none->AllocateBuffer(), nullptr);
}

} // namespace
} // namespace orvo_test
