/*
 * Sets up orvo_api cameras on the fixture's device and compares what D3D() then holds with the
 * engine's values: viewport, scissor rectangle, view and projection transforms, light direction.
 * The device is created before a camera is built. Engine matrices keep the translation in the last
 * column, so the Direct3D side is read transposed: platform m[row][column] is engine m[column * 4
 * + row].
 */
#include "DeviceFixture.h"

#include <orvo_dx/CoordinateSystem.h>

#include <orvo_api/Camera.h>

namespace {

using CameraTest = orvo_dx::test::DeviceFixture;

TEST_F(CameraTest, ViewportAndScissorFollowTheCamera)
{
    m_config->caps.scissor_test = true;
    CreateDevice(640, 480);
    orvo_api::CameraPerspective camera;
    camera.SetViewport(0, 240, 640, 240);
    uint32_t x = 0, y = 0, width = 0, height = 0;
    camera.GetViewport(x, y, width, height);
    EXPECT_EQ(y, 240u);
    const D3DVIEWPORT9& viewport = D3D().GetViewport();
    EXPECT_EQ(viewport.Y, 240u);
    EXPECT_EQ(viewport.Height, 240u);
    EXPECT_EQ(viewport.MinZ, 0.0f);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
    // The scissor rectangle holds edges, not a size: top 240 plus height 240 gives bottom 480.
    EXPECT_EQ(D3D().GetScissorRect().top, 240);
    EXPECT_EQ(D3D().GetScissorRect().bottom, 480);

    m_config->caps.scissor_test = false;
    camera.SetViewport(10, 20, 30, 40);
    EXPECT_EQ(D3D().GetViewport().X, 10u);
    // The second viewport would give top 20 if it still wrote the scissor; the old 240 shows it
    // was left alone.
    EXPECT_EQ(D3D().GetScissorRect().top, 240) << "no scissor without the capability";
}

TEST_F(CameraTest, ViewTransformIsTheConvertedInverseTransposed)
{
    CreateDevice();
    orvo_api::CameraPerspective camera;
    oxa::Matrix44 view = oxa::Matrix44::Identity;
    view.m[3] = 5.0f; // translation x
    view.m[7] = 6.0f;
    camera.SetCameraMatrices(oxa::Matrix44::Identity, oxa::Matrix44::Identity, view, oxa::Matrix44::Identity);
    EXPECT_EQ(camera.GetInverseCameraMatrixConverted(), view);
    const D3DMATRIX platform = D3D().GetTransform(D3DTS_VIEW);
    EXPECT_EQ(platform.m[3][0], 5.0f);
    EXPECT_EQ(platform.m[3][1], 6.0f);
    EXPECT_EQ(platform.m[0][3], 0.0f);
}

TEST_F(CameraTest, PerspectiveProjectionIsShiftedByHalfAPixel)
{
    CreateDevice(640, 480);
    orvo_api::CameraPerspective camera;
    camera.SetViewport(0, 0, 640, 480);
    // Depth must run from 0 to 1 between near 1 and far 101: z = -1 gives 1.01 - 1.01 = 0, and z =
    // -101 gives (102.01 - 1.01) / 101 = 1.
    camera.ComputeProjection(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 101.0f);
    const oxa::Matrix44& projection = camera.GetProjection();
    EXPECT_FLOAT_EQ(projection.m[0], 1.0f);
    EXPECT_FLOAT_EQ(projection.m[10], -101.0f / 100.0f);
    EXPECT_FLOAT_EQ(projection.m[11], -101.0f / 100.0f);
    EXPECT_FLOAT_EQ(projection.m[14], -1.0f);
    float l, r, b, t, n, f;
    camera.GetFrustum(l, r, b, t, n, f);
    EXPECT_EQ(n, 1.0f);
    EXPECT_EQ(f, 101.0f);

    camera.ApplyFrustum();
    const D3DMATRIX platform = D3D().GetTransform(D3DTS_PROJECTION);
    EXPECT_FLOAT_EQ(platform.m[2][3], -1.0f);
    // A pixel is 2/640 wide in clip space, so half of one is 1/640. The term is multiplied by z
    // and later divided by w = -z, which moves the picture left by 1/640 and up by 1/480 at every
    // depth.
    EXPECT_FLOAT_EQ(platform.m[2][0], 1.0f / 640.0f);
    EXPECT_FLOAT_EQ(platform.m[2][1], -1.0f / 480.0f);
    EXPECT_FLOAT_EQ(platform.m[3][2], -101.0f / 100.0f);
}

TEST_F(CameraTest, OrthographicProjectionMapsDepthToZeroToOneUnshifted)
{
    CreateDevice(640, 480);
    orvo_api::CameraOrthogonal camera;
    camera.SetViewport(0, 0, 640, 480);
    camera.ComputeProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    oxa::Vector3 nearPoint(0.5f, 0.5f, 0.0f);
    oxa::Vector3 farPoint(0.5f, 0.5f, -1.0f);
    oxa::Vector3 out;
    camera.GetProjection().TransformPoint(out, nearPoint);
    EXPECT_FLOAT_EQ(out.z, 0.0f);
    camera.GetProjection().TransformPoint(out, farPoint);
    EXPECT_FLOAT_EQ(out.z, 1.0f);

    camera.ApplyFrustum();
    const D3DMATRIX platform = D3D().GetTransform(D3DTS_PROJECTION);
    EXPECT_FLOAT_EQ(platform.m[2][0], 0.0f);
    EXPECT_FLOAT_EQ(platform.m[2][1], 0.0f);
    EXPECT_FLOAT_EQ(platform.m[3][0], -1.0f);
}

TEST_F(CameraTest, LightsPointAlongTheEngineNegativeYInUserSpace)
{
    // Engine-to-user with right x, up z, out -y.
    const oxa::Matrix44 engineToUser(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    // This setting is static, so the identities at the end put it back for later tests. EXPECT
    // checks do not leave the test on failure, so that reset still runs.
    orvo_api::Camera::SetCoordinateSystem(oxa::Matrix44::Identity, engineToUser);
    CreateDevice();
    const oxa::Vector3& direction = orvo_dx::GetLightReferenceDirection();
    EXPECT_FLOAT_EQ(direction.x, 0.0f);
    EXPECT_FLOAT_EQ(direction.y, 0.0f);
    // Row 2 of the matrix is (0, 1, 0), so the engine's (0, -1, 0) becomes (0, 0, -1).
    EXPECT_FLOAT_EQ(direction.z, -1.0f);
    EXPECT_EQ(orvo_dx::GetEngineToUser(), engineToUser);
    orvo_api::Camera::SetCoordinateSystem(oxa::Matrix44::Identity, oxa::Matrix44::Identity);
}

} // namespace
