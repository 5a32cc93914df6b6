/*
 * Checks the viewport, field of view, projection and frustum that the camera keeps in step with
 * its two scene cameras. MakeSceneCameras has to run first wherever a test reads them, as it makes
 * the cameras and hands them over. A change of viewport or field of view marks the derived data
 * dirty, and the getters rebuild it and clear the flags. Expected points come from the frustum's
 * own edges by similar triangles: an edge on the near plane, divided by the near distance, gives
 * the slope of that side of the view.
 */
#include "CameraFixture.h"

#include <ozm_tavik/CameraAngles.h>

#include <base/Frustum.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cmath>

namespace {

using tavik::Camera;
using tavik_test::CameraFixture;
using tavik_test::SignalCounter;

constexpr float kViewTolerance = 1e-4f;

// The window width on the near plane of a horizontal field of view.
float NearWidth(float fovDegrees)
{
    // 0.1 is the near distance the fixture gives its cameras. 72 degrees gives about 0.1453 and 50
    // degrees about 0.0933, which is why the widths are mostly compared to within 1e-6.
    return 2.0f * 0.1f * std::tan(fovDegrees * 0.5f * tavik::kRadiansPerDegree);
}

bool Inside(const oxa::Frustum& planes, const oxa::Vector3& p)
{
    // The planes face inward, so one negative distance puts the point outside, and a point on a
    // plane counts as inside. An empty list would accept any point, so the tests check for six
    // planes first.
    for (const oxa::Plane& plane : planes)
        if (plane.DistanceTo(p) < 0.0f)
            return false;
    return true;
}

using CameraViewTest = CameraFixture;

TEST_F(CameraViewTest, SceneCamerasAreTheRenderModules)
{
    MakeSceneCameras();
    EXPECT_EQ(m_camera->GetCamera(Camera::CAMERA_WIDE), m_wide.Get());
    EXPECT_EQ(m_camera->GetCamera(Camera::CAMERA_FULL), m_full.Get());
    // An index past the two cameras answers null.
    EXPECT_EQ(m_camera->GetCamera(2), nullptr);
    EXPECT_EQ(Camera::GetUserToOrvo(), nevra::Camera::GetUserToOrvoCoordinateSystem());
}

TEST_F(CameraViewTest, ViewportConversionsGoBothWays)
{
    // Before the render module's cameras exist the viewport is the screen.
    oxa::Vector2 full;
    m_camera->WideViewportToFullViewport(full, oxa::Vector2(0.25f, 0.75f));
    EXPECT_EQ(full, oxa::Vector2(0.25f, 0.75f));

    MakeSceneCameras();
    const Camera::Viewport& v = m_camera->GetWideViewport();
    EXPECT_FLOAT_EQ(v.y, 0.175f);
    EXPECT_FLOAT_EQ(v.height, 0.75f);
    // The wide viewport starts at 0.175 and is 0.75 high, so its middle lies at 0.175 + 0.5 * 0.75
    // = 0.55 of the full one.
    m_camera->WideViewportToFullViewport(full, oxa::Vector2(0.5f, 0.5f));
    EXPECT_NEAR(full.x, 0.5f, kViewTolerance);
    EXPECT_NEAR(full.y, 0.55f, kViewTolerance);
    // The last point lies outside the viewport; the conversions do not clamp, so it must survive
    // the round trip too.
    const oxa::Vector2 points[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.3f, 0.9f}, {-0.2f, 1.4f}};
    for (const oxa::Vector2& p : points) {
        oxa::Vector2 back;
        m_camera->WideViewportToFullViewport(full, p);
        m_camera->FullViewportToWideViewport(back, full);
        EXPECT_NEAR(back.x, p.x, kViewTolerance);
        EXPECT_NEAR(back.y, p.y, kViewTolerance);
    }

    // Cameras made again (wide screen toggled) are read again.
    m_wide = MakeCamera({0.0f, 0.0f, 1.0f, 1.0f});
    m_camera->SetSceneCameras(m_wide.Get(), m_full.Get());
    m_camera->WideViewportToFullViewport(full, oxa::Vector2(0.5f, 0.5f));
    EXPECT_NEAR(full.y, 0.5f, kViewTolerance);
}

TEST_F(CameraViewTest, WideViewportGoesToTheWideCamera)
{
    MakeSceneCameras();
    // Both getters run only to clear the dirty flags, so that the checks below show what the new
    // viewport does.
    m_camera->GetProjectionMatrix();
    m_camera->GetFrustumPlanesInWorldSpace();
    SignalCounter<const Camera::Viewport&> changed(m_camera->SignalWideViewportChanged);
    m_camera->SetWideViewport(Camera::Viewport(0.1f, 0.2f, 0.8f, 0.3f));
    EXPECT_EQ(changed.m_count, 1);
    EXPECT_FLOAT_EQ(std::get<0>(changed.m_last).width, 0.8f);
    EXPECT_TRUE(m_camera->IsFrustumDirty());
    EXPECT_TRUE(m_camera->AreFrustumPlanesDirty());
    // The projection follows the new shape of the window: a point on the top
    // edge of the new frustum projects onto the top of the viewport.
    EXPECT_TRUE(m_camera->IsProjectionDirty());
    // Read after the projection flag has been checked, and needed for the slope of the new top
    // edge.
    const Camera::Frustum& f = m_camera->GetWideFrustum();
    oxa::Vector2 top;
    m_camera->Project3DPointToViewport(top, oxa::Matrix44::Identity,
                                       oxa::Vector3(0.0f, 10.0f, f.top / f.nearPlane * 10.0f));
    EXPECT_NEAR(top.y, 1.0f, kViewTolerance);
    float x, y, width, height;
    m_wide->GetViewport(x, y, width, height);
    EXPECT_FLOAT_EQ(x, 0.1f);
    EXPECT_FLOAT_EQ(height, 0.3f);
    // The full camera keeps its own viewport; only the wide one is written.
    m_full->GetViewport(x, y, width, height);
    EXPECT_FLOAT_EQ(height, 1.0f);
    // The field of view and the rest of the perspective are kept.
    EXPECT_FLOAT_EQ(m_camera->GetWideFrustum().width, NearWidth(72.0f));
    EXPECT_FLOAT_EQ(m_wide->GetNear(), 0.1f);
    EXPECT_FLOAT_EQ(m_wide->GetFar(), 1000.0f);
}

TEST_F(CameraViewTest, FieldOfViewReachesBothSceneCameras)
{
    MakeSceneCameras();
    // This builds the frustum before the counters are connected, so they count only what the new
    // field of view causes.
    EXPECT_NEAR(m_camera->GetWideFrustum().width, NearWidth(72.0f), 1e-6f);
    SignalCounter<float> fov(m_camera->SignalFOVChanged);
    SignalCounter<> frustum(m_camera->SignalFrustumChanged);
    m_camera->SetFOV(50.0f);
    EXPECT_EQ(fov.m_count, 1);
    EXPECT_EQ(fov.m_last, std::make_tuple(50.0f));
    EXPECT_TRUE(m_camera->IsFOVDirty());
    EXPECT_TRUE(m_camera->IsProjectionDirty());
    EXPECT_TRUE(m_camera->IsFrustumDirty());
    EXPECT_TRUE(m_camera->AreFrustumPlanesDirty());

    const Camera::Frustum& wide = m_camera->GetWideFrustum();
    EXPECT_EQ(frustum.m_count, 1);
    EXPECT_NEAR(wide.width, NearWidth(50.0f), 1e-6f);
    EXPECT_FLOAT_EQ(wide.width, wide.right - wide.left);
    EXPECT_FLOAT_EQ(wide.height, wide.top - wide.bottom);
    EXPECT_FLOAT_EQ(wide.nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(wide.farPlane, 1000.0f);
    // The letter-boxed wide camera is flatter than the full one.
    const Camera::Frustum& full = m_camera->GetFullFrustum();
    EXPECT_NEAR(full.width, NearWidth(50.0f), 1e-6f);
    // Both cameras have the same horizontal angle and so the same width. The wide viewport covers
    // three quarters of the height, and its frustum shrinks by the same factor.
    EXPECT_NEAR(wide.height / full.height, 0.75f, kViewTolerance);
    // One rebuild serves both frusta, so reading the full one, even repeatedly, sends no further
    // signal.
    m_camera->GetFullFrustum();
    EXPECT_EQ(frustum.m_count, 1);
}

TEST_F(CameraViewTest, ProjectionPutsTheFrustumEdgesOnTheViewportEdges)
{
    MakeSceneCameras();
    const Camera::Frustum& f = m_camera->GetWideFrustum();
    const float depth = 10.0f;
    // The right edge at ten units ahead. With the field of view of 72 degrees this is about 7.27.
    const float edgeX = f.right / f.nearPlane * depth;
    const float edgeZ = f.top / f.nearPlane * depth;
    // Viewport coordinates run from 0 to 1 with the origin at the lower left. Half way from the
    // middle to the right edge gives 0.75, half way to the bottom gives 0.25.
    struct Case {
        oxa::Vector3 point;
        float x, y;
    } const cases[] = {{{0.0f, depth, 0.0f}, 0.5f, 0.5f},
                       {{edgeX, depth, 0.0f}, 1.0f, 0.5f},
                       {{-edgeX, depth, edgeZ}, 0.0f, 1.0f},
                       {{edgeX * 0.5f, depth, -edgeZ * 0.5f}, 0.75f, 0.25f}};
    for (const Case& c : cases) {
        oxa::Vector2 out;
        m_camera->Project3DPointToViewport(out, oxa::Matrix44::Identity, c.point);
        EXPECT_NEAR(out.x, c.x, kViewTolerance) << c.point.x;
        EXPECT_NEAR(out.y, c.y, kViewTolerance) << c.point.z;
    }
    // Projecting a point builds the projection when it is dirty, which clears the flag.
    EXPECT_FALSE(m_camera->IsProjectionDirty());

    // Through the camera's own matrix: an eye turned and moved away.
    m_camera->SetYaw(90.0f);
    m_camera->SetPosition(oxa::Vector3(5.0f, 7.0f, 1.0f));
    oxa::Vector2 out;
    // The matrix passed is the camera's own, not its inverse. At yaw 90 the view runs along -X and
    // the right side is +Y, so the point is ten ahead of the eye and on the right edge.
    m_camera->Project3DPointToViewport(out, m_camera->GetTransformationMatrix(),
                                       oxa::Vector3(5.0f - depth, 7.0f + edgeX, 1.0f));
    EXPECT_NEAR(out.x, 1.0f, kViewTolerance);
    EXPECT_NEAR(out.y, 0.5f, kViewTolerance);
}

TEST_F(CameraViewTest, WorldPlanesBoundTheViewAroundTheEye)
{
    MakeSceneCameras();
    SignalCounter<> changed(m_camera->SignalFrustumPlanesChanged);
    // Held by reference: after the refresh further down the same object is expected to show the
    // new planes.
    const oxa::Frustum& planes = m_camera->GetFrustumPlanesInWorldSpace();
    EXPECT_EQ(changed.m_count, 1);
    EXPECT_FALSE(m_camera->AreFrustumPlanesDirty());
    ASSERT_EQ(planes.size(), 6u);
    const Camera::Frustum& f = m_camera->GetWideFrustum();
    const float slopeX = f.right / f.nearPlane;
    const float slopeZ = f.top / f.nearPlane;
    EXPECT_TRUE(Inside(planes, oxa::Vector3(0.0f, 10.0f, 0.0f)));
    // Points at 9.9 and 10.1 times the slope, ten units ahead, lie one percent inside and outside
    // the edge, so a small error in a plane shows up.
    EXPECT_TRUE(Inside(planes, oxa::Vector3(slopeX * 9.9f, 10.0f, slopeZ * 9.9f)));
    EXPECT_FALSE(Inside(planes, oxa::Vector3(slopeX * 10.1f, 10.0f, 0.0f)));  // right
    EXPECT_FALSE(Inside(planes, oxa::Vector3(-slopeX * 10.1f, 10.0f, 0.0f))); // left
    EXPECT_FALSE(Inside(planes, oxa::Vector3(0.0f, 10.0f, slopeZ * 10.1f)));  // top
    EXPECT_FALSE(Inside(planes, oxa::Vector3(0.0f, 10.0f, -slopeZ * 10.1f))); // bottom
    // The near plane is at 0.1 and the far plane at 1000.
    EXPECT_FALSE(Inside(planes, oxa::Vector3(0.0f, 0.05f, 0.0f)));            // before near
    EXPECT_FALSE(Inside(planes, oxa::Vector3(0.0f, 1001.0f, 0.0f)));          // past far
    // Every plane faces inward, in the order left, top, right, bottom.
    EXPECT_GT(planes[0].Normal().x, 0.0f);
    EXPECT_LT(planes[1].Normal().z, 0.0f);
    EXPECT_LT(planes[2].Normal().x, 0.0f);
    EXPECT_GT(planes[3].Normal().z, 0.0f);

    // Turned to yaw 90 and moved: the planes turn but stay on the origin.
    m_camera->SetYaw(90.0f);
    m_camera->SetPosition(oxa::Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_TRUE(m_camera->AreFrustumPlanesDirty());
    m_camera->RefreshFrustumPlanes();
    // Two setters and one refresh add one signal, because it is sent by the build and not by the
    // setters.
    EXPECT_EQ(changed.m_count, 2);
    // Yaw 90 looks along -X, so this point is now straight ahead, and the one that was ahead
    // before lies off to the right.
    EXPECT_TRUE(Inside(planes, oxa::Vector3(-10.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(Inside(planes, oxa::Vector3(0.0f, 10.0f, 0.0f)));
}

TEST_F(CameraViewTest, ScaledPlanesWidenTheWindow)
{
    Camera::Frustum f;
    f.right = 1.0f;
    f.top = 0.5f;
    f.left = -1.0f;
    f.bottom = -0.5f;
    f.nearPlane = 1.0f;
    f.farPlane = 100.0f;
    oxa::Frustum planes;
    // The function is static and works on the frustum it is given, so no scene cameras are needed.
    // The scale of 2 doubles the window: the side slope goes from 1 to 2 and the top slope from
    // 0.5 to 1. Ten units ahead the right edge is then at 20, so 19 is inside and 21 outside, and
    // 9 is below the top edge at 10.
    Camera::BuildTransformedFrustumPlanes(planes, 2.0f, f, oxa::Matrix44::Identity);
    ASSERT_EQ(planes.size(), 6u);
    EXPECT_TRUE(Inside(planes, oxa::Vector3(1.9f * 10.0f, 10.0f, 0.0f)));
    EXPECT_FALSE(Inside(planes, oxa::Vector3(2.1f * 10.0f, 10.0f, 0.0f)));
    EXPECT_TRUE(Inside(planes, oxa::Vector3(0.0f, 10.0f, 0.9f * 10.0f)));
    // Translation is not applied.
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    moved.SetTranslation(oxa::Vector3(0.0f, 50.0f, 0.0f));
    Camera::BuildTransformedFrustumPlanes(planes, 1.0f, f, moved);
    // Had the planes moved 50 along the view axis, this point would lie 40 behind the eye and be
    // outside.
    EXPECT_TRUE(Inside(planes, oxa::Vector3(0.0f, 10.0f, 0.0f)));
}

} // namespace
