/*
 * Drives perspective and orthogonal cameras over the recording back end, checking both the
 * geometry they compute and the calls they hand on. A frustum depends on aperture, viewport,
 * projection centre and render target size, so the tests vary these and also raise device events.
 * Viewports and screen positions are fractions with y counted upwards; under the configured axes,
 * user space has +x right, +y ahead and +z up. The fixture holds every camera its helpers make,
 * which lets the tests work with raw pointers.
 */
#include "RenderingFixture.h"

#include <orvo/CameraOrthogonal.h>
#include <orvo/CameraPerspective.h>
#include <orvo/LineList.h>
#include <orvo_api/Camera.h>
#include <orvo_base/ConfigOverride.h>

#include <base/ErrorManager.h>

#include <cmath>

namespace orvo_test {
namespace {

using orvo::Camera;
using orvo::CameraOrthogonal;
using orvo::CameraPerspective;

// The current camera and device are class-wide: no test leaves them set.
class CameraTest : public RenderingFixture {
protected:
    // The base starts the module first, as the device is created from it. The 800 by 600 size is
    // what the expected 4:3 numbers below rest on.
    void SetUp() override
    {
        RenderingFixture::SetUp();
        CreateDevice(800, 600);
    }
    // Cameras go first, while the device they were made for and the module still exist; the base
    // then drops the device and shuts the module down.
    void TearDown() override
    {
        m_cameras.clear();
        RenderingFixture::TearDown();
    }

    // The near distance is fixed at 1 and the far distance at 100, so at 90 degrees the half
    // window on the near plane is tan 45 = 1. The viewport is given as fractions of the render
    // target.
    CameraPerspective* Perspective(float fov, Camera::ApertureType type, float x, float y, float w, float h,
                                   float cx = 0.5f, float cy = 0.5f,
                                   Camera::ProjectionCenterSpace space = Camera::PROJECTION_CENTER_CAMERA_SPACE)
    {
        CameraPerspective* camera =
            CameraPerspective::Create(m_device.Get(), fov, type, 1.0f, 100.0f, x, y, w, h, 1.0f, space, cx, cy, 1, 1);
        m_cameras.emplace_back(camera);
        return camera;
    }
    // Covers the whole target with near 1 and far 10. The device may be null, which gives a
    // detached camera.
    CameraOrthogonal* Orthogonal(float width, float cx, float cy, orvo::Device* device)
    {
        CameraOrthogonal* camera = CameraOrthogonal::Create(device, width, Camera::APERTURE_HORIZONTAL, 1.0f, 10.0f, 0,
                                                            0, 1, 1, 1.0f, Camera::PROJECTION_CENTER_CAMERA_SPACE, cx,
                                                            cy, 1, 1);
        m_cameras.emplace_back(camera);
        return camera;
    }
    // The values come in the order left, right, bottom, top, near, far; the tests index them by
    // that order.
    static std::vector<float> Frustum(const Camera& camera)
    {
        std::vector<float> values(6);
        camera.GetFrustum(values[0], values[1], values[2], values[3], values[4], values[5]);
        return values;
    }

    // Keeps the cameras alive behind the raw pointers the helpers return. Popping or clearing it
    // is how a test destroys a camera, after which those pointers must not be used.
    std::vector<oxa::RefPtr<Camera>> m_cameras;
};

void ExpectNear(const oxa::Vector3& actual, const oxa::Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraTest, InitInstallsTheConfiguredCoordinateSystem)
{
    oxa::Vector3 right, up, out;
    Camera::GetCoordinateSystem(right, up, out);
    ExpectNear(right, oxa::Vector3(1, 0, 0));
    ExpectNear(up, oxa::Vector3(0, 0, 1));
    ExpectNear(out, oxa::Vector3(0, -1, 0));

    // SetCoordinateSystem writes to its arguments, so it needs named variables and not
    // temporaries. With axes along x, y and z, the conversion from user space becomes the
    // identity.
    oxa::Vector3 r(2, 0, 0), u(0, 3, 0), o(0, 0, 4);
    Camera::SetCoordinateSystem(r, u, o);
    ExpectNear(u, oxa::Vector3(0, 1, 0)); // the callers' vectors are normalised
    Camera::GetCoordinateSystem(right, up, out);
    ExpectNear(out, oxa::Vector3(0, 0, 1));
    EXPECT_EQ(Camera::GetUserToOrvoCoordSystem(), oxa::Matrix44::Identity);

    // The module's first start installs the configured axes, overrides included.
    m_device.Reset();
    orvo::Shutdown();
    orvo::ConfigOverride overrides;
    // The up axis becomes (0, 2, 0), which also shows that configured axes are normalised: it is
    // read back as (0, 1, 0).
    overrides.SetParameter("Config_Orvo.general.camera_coordinate_system_up_y", "2");
    overrides.SetParameter("Config_Orvo.general.camera_coordinate_system_up_z", "0");
    overrides.SetParameter("Config_Orvo.general.camera_coordinate_system_out_y", "0");
    overrides.SetParameter("Config_Orvo.general.camera_coordinate_system_out_z", "1");
    orvo::Init(&overrides);
    Camera::GetCoordinateSystem(right, up, out);
    ExpectNear(up, oxa::Vector3(0, 1, 0));
    ExpectNear(out, oxa::Vector3(0, 0, 1));
    // A full stop and a start without overrides bring the configured axes back, so the overrides
    // do not outlast the start they were passed to.
    orvo::Shutdown();
    orvo::Init();
    Camera::GetCoordinateSystem(right, up, out);
    ExpectNear(up, oxa::Vector3(0, 0, 1));
}

TEST_F(CameraTest, AxesFollowTheUserCoordinateSystem)
{
    CameraPerspective* camera = Perspective(90, Camera::APERTURE_HORIZONTAL, 0, 0, 1, 1);
    camera->SetCameraMatrix(oxa::Matrix44::Identity);
    oxa::Vector3 right, up, direction;
    camera->GetCameraAxes(right, up, direction);
    ExpectNear(right, oxa::Vector3(1, 0, 0));
    ExpectNear(up, oxa::Vector3(0, 0, 1));
    // The direction is the opposite of the out axis: out is (0, -1, 0), so an unrotated camera
    // looks along +y.
    ExpectNear(direction, oxa::Vector3(0, 1, 0));
}

TEST_F(CameraTest, FrustaFollowTheApertureTheViewportAndTheCentre)
{
    // 90 degrees horizontally on a square viewport: a unit window, 90 degrees vertically.
    CameraPerspective* square = Perspective(90, Camera::APERTURE_HORIZONTAL, 0, 0, 0.75f, 1);
    std::vector<float> f = Frustum(*square);
    EXPECT_NEAR(f[0], -1.0f, 1e-5f);
    EXPECT_NEAR(f[1], 1.0f, 1e-5f);
    EXPECT_NEAR(f[2], -1.0f, 1e-5f);
    EXPECT_NEAR(f[3], 1.0f, 1e-5f);
    EXPECT_NEAR(square->GetFieldOfViewVertical(), 90.0f, 1e-3f);

    // Vertical aperture on the 4:3 target: the width follows the pixel shape.
    CameraPerspective* wide = Perspective(90, Camera::APERTURE_VERTICAL, 0, 0, 1, 1);
    f = Frustum(*wide);
    EXPECT_NEAR(f[3], 1.0f, 1e-5f);
    EXPECT_NEAR(f[1], 4.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(wide->GetFieldOfViewHorizontal(), 2.0f * std::atan(4.0f / 3.0f) * 57.29578f, 1e-2f);

    // The centre at the bottom-left corner puts the view axis there.
    CameraOrthogonal* corner = Orthogonal(4.0f, 0.0f, 0.0f, m_device.Get());
    f = Frustum(*corner);
    EXPECT_FLOAT_EQ(f[0], 0.0f);
    EXPECT_FLOAT_EQ(f[1], 4.0f);
    EXPECT_FLOAT_EQ(f[2], 0.0f);
    EXPECT_FLOAT_EQ(f[3], 3.0f);
    EXPECT_FLOAT_EQ(corner->GetHeight(), 3.0f);

    // A centre in screen space is taken relative to the viewport.
    CameraPerspective* right = Perspective(90, Camera::APERTURE_HORIZONTAL, 0.5f, 0, 0.5f, 1, 0.5f, 0.5f,
                                           Camera::PROJECTION_CENTER_SCREEN_SPACE);
    f = Frustum(*right);
    EXPECT_NEAR(f[0], 0.0f, 1e-5f);
    EXPECT_NEAR(f[1], 2.0f, 1e-5f);

    // Without a device, the unit window until attached.
    CameraOrthogonal* detached = Orthogonal(4.0f, 0.5f, 0.5f, nullptr);
    // The window ignores the width of 4 until a device supplies a pixel shape, but near and far
    // are already the camera's own. Attaching then gives a half width of 2.
    EXPECT_EQ(Frustum(*detached), (std::vector<float>{-1, 1, -1, 1, 1, 10}));
    detached->AttachCameraToDevice(m_device.Get());
    EXPECT_FLOAT_EQ(Frustum(*detached)[1], 2.0f);
}

TEST_F(CameraTest, FrustumPlanesPointInward)
{
    CameraPerspective* perspective = Perspective(60, Camera::APERTURE_HORIZONTAL, 0, 0, 1, 1);
    CameraOrthogonal* orthogonal = Orthogonal(4.0f, 0.5f, 0.5f, m_device.Get());
    for (Camera* camera : {static_cast<Camera*>(perspective), static_cast<Camera*>(orthogonal)}) {
        const oxa::Frustum& planes = camera->GetFrustumPlanes();
        ASSERT_EQ(planes.size(), 6u);
        // In user axes the camera looks along +y: a point straight ahead lies
        // inside every plane, points behind, beyond or far aside do not.
        const oxa::Vector3 inside(0.0f, 5.0f, 0.0f);
        // The points are, in turn, before the near plane, beyond both far distances (10 and 100),
        // and far out to the left, right, bottom and top.
        const oxa::Vector3 outside[] = {{0, 0.5f, 0}, {0, 200, 0}, {-100, 5, 0}, {100, 5, 0}, {0, 5, -100}, {0, 5, 100}};
        // Normal dot point minus constant is the signed distance, positive on the inner side. An
        // inside point has to pass all six planes, while an outside point needs to fail just one.
        for (const oxa::Plane& plane : planes)
            EXPECT_GT(plane.Normal().Dot(inside) - plane.Constant(), 0.0f) << camera->GetClassName();
        for (const oxa::Vector3& point : outside) {
            bool outsideSome = false;
            for (const oxa::Plane& plane : planes)
                outsideSome = outsideSome || plane.Normal().Dot(point) - plane.Constant() < 0.0f;
            EXPECT_TRUE(outsideSome) << camera->GetClassName() << " " << point.x << " " << point.y << " " << point.z;
        }
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneInsideTheViewportOnly)
{
    CameraPerspective* camera = Perspective(90, Camera::APERTURE_HORIZONTAL, 0, 0, 0.75f, 1);
    // Starting values that no ray here produces, so the checks cannot pass on leftovers.
    oxa::Vector3 nearPoint(7, 7, 7), farPoint(7, 7, 7);
    ASSERT_TRUE(camera->CreateRayFromScreenPosition(1.0f, 0.5f, false, nearPoint, farPoint));
    ExpectNear(nearPoint, oxa::Vector3(1, 1, 0)); // right edge, one unit ahead (+y)
    // The far point lies on the same line through the eye, so all coordinates scale by far / near
    // = 100.
    ExpectNear(farPoint, oxa::Vector3(100, 100, 0));
    EXPECT_FALSE(camera->CreateRayFromScreenPosition(1.01f, 0.5f, false, nearPoint, farPoint));
    ExpectNear(nearPoint, oxa::Vector3(1, 1, 0)); // untouched
    // In render-target space the viewport's right edge is at 0.75.
    EXPECT_FALSE(camera->CreateRayFromScreenPosition(0.8f, 0.5f, true, nearPoint, farPoint));
    EXPECT_TRUE(camera->CreateRayFromScreenPosition(0.75f, 0.5f, true, nearPoint, farPoint));

    CameraOrthogonal* orthogonal = Orthogonal(4.0f, 0.5f, 0.5f, m_device.Get());
    ASSERT_TRUE(orthogonal->CreateRayFromScreenPosition(0.0f, 1.0f, false, nearPoint, farPoint));
    // Position 0, 1 is the top-left corner: x is -4 / 2 and z is 3 / 2. The rays are parallel, so
    // the far point differs in depth alone, 10 instead of 1.
    ExpectNear(nearPoint, oxa::Vector3(-2, 1, 1.5f));
    ExpectNear(farPoint, oxa::Vector3(-2, 10, 1.5f));
}

TEST_F(CameraTest, ProjectedEdgesLandOnTheViewportEdgesAtEveryDepth)
{
    CameraPerspective* perspective = Perspective(90, Camera::APERTURE_HORIZONTAL, 0, 0, 0.75f, 1);
    CameraOrthogonal* orthogonal = Orthogonal(4.0f, 0.5f, 0.5f, m_device.Get());
    // User space: +y ahead, +x right, +z up. The right edge of a 90 degree
    // frustum lies at x = depth.
    oxa::Vector3 points[] = {{1, 1, 0}, {50, 50, 0}, {0, 100, -100}, {0, 100.5f, 0}};
    oxa::Vector2 out[4];
    bool visible[4];
    perspective->ProjectVertices(points, 4, out, visible);
    EXPECT_NEAR(out[0].x, 1.0f, 1e-4f);
    EXPECT_NEAR(out[1].x, 1.0f, 1e-4f);
    EXPECT_NEAR(out[2].y, 0.0f, 1e-4f);
    EXPECT_TRUE(visible[0]); // on the near distance
    EXPECT_TRUE(visible[2]); // on the far distance
    EXPECT_FALSE(visible[3]);

    oxa::Vector3 box[] = {{2, 5, 0}, {-2, 9, -1.5f}};
    // Null is accepted where the caller does not want visibility. The 4 by 3 window puts x = 2 at
    // 1, x = -2 at 0 and z = -1.5 at 0, whatever the depth.
    orthogonal->ProjectVertices(box, 2, out, nullptr);
    EXPECT_NEAR(out[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(out[1].x, 0.0f, 1e-5f);
    EXPECT_NEAR(out[1].y, 0.0f, 1e-5f);

    oxa::Vector3 untouched(3, 3, 3);
    perspective->ProjectVertices(&untouched, 0, out, visible);
    EXPECT_EQ(untouched, oxa::Vector3(3, 3, 3));
}

TEST_F(CameraTest, MakeCurrentAppliesOnlyWhatChanged)
{
    CameraPerspective* camera = Perspective(90, Camera::APERTURE_HORIZONTAL, 0, 0, 1, 0.5f);
    // TakeCalls empties the log, so what is read afterwards comes from MakeCurrent alone.
    Log().TakeCalls();
    camera->MakeCurrent();
    EXPECT_EQ(Camera::GetCurrentCamera(), camera);
    EXPECT_EQ(Camera::GetCurrentDevice(), m_device.Get());
    const Calls applied = Log().GetCallsStartingWith("Camera");
    // The viewport is the lower half of the target, but the back end counts rows from the top: 600
    // - 300 = 300.
    EXPECT_EQ(applied, (Calls{"Camera::SetViewport 0 300 800 300", "CameraPerspective::ApplyFrustum",
                              "Camera::SetCameraMatrices"}));
    Log().TakeCalls();
    camera->MakeCurrent();
    EXPECT_TRUE(Log().TakeCalls().empty());
    // Setting a matrix is enough to make the camera apply its matrices again, even when it is
    // already current.
    camera->SetCameraMatrix(oxa::Matrix44::Identity);
    camera->MakeCurrent();
    EXPECT_EQ(Log().GetCallsStartingWith("Camera::SetCameraMatrices").size(), 1u);
    // A clear forgets the current camera: the same camera, clean, applies
    // its viewport and matrices again.
    m_device->Clear(orvo::Device::COLOR_BUFFER);
    EXPECT_EQ(Camera::GetCurrentCamera(), nullptr);
    Log().TakeCalls();
    camera->MakeCurrent();
    EXPECT_EQ(Log().GetCallsStartingWith("Camera"), applied);
    EXPECT_EQ(Camera::GetCurrentCamera(), camera);
    oxa::Matrix44 projection;
    camera->GetProjectionMatrix(projection);
    EXPECT_EQ(projection, camera->GetImpCamera()->GetProjection());
}

TEST_F(CameraTest, DestroyingAnyCameraForgetsTheCurrentDevice)
{
    CameraPerspective* current = Perspective(90, Camera::APERTURE_HORIZONTAL, 0, 0, 1, 1);
    current->MakeCurrent();
    m_cameras.emplace_back(current->Clone(orvo::CLONE_DEEP));
    EXPECT_EQ(m_cameras.back()->GetDevice(), m_device.Get());
    // An unknown clone type yields null, so no camera is created here.
    EXPECT_EQ(current->Clone(static_cast<orvo::EnumCloneType>(5)), nullptr);
    m_cameras.pop_back(); // not current
    EXPECT_EQ(Camera::GetCurrentCamera(), current);
    // Destroying the clone resets the current device although another camera is still current.
    // Code that reads the current device must therefore expect null beside a valid current camera.
    EXPECT_EQ(Camera::GetCurrentDevice(), nullptr);
    m_cameras.clear();
    EXPECT_EQ(Camera::GetCurrentCamera(), nullptr);
}

TEST_F(CameraTest, ANewRenderTargetReshapesTheFrustum)
{
    CameraOrthogonal* camera = Orthogonal(4.0f, 0.5f, 0.5f, m_device.Get());
    m_device->ResetDevice(400, 400);
    m_device->m_signal.Emit(orvo::EVENT_DEVICE_RENDERTARGET_CHANGED, true);
    // On a square target the height equals the width of 4, so the top moves from 1.5 to 2.
    EXPECT_FLOAT_EQ(Frustum(*camera)[3], 2.0f);
}

// Compares exactly, without a tolerance, since the same inputs are expected to give the same
// values again. The sizes are compared first to keep the index valid for both.
bool SamePlaneValues(const oxa::Frustum& a, const oxa::Frustum& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].Normal() == b[i].Normal()) || a[i].Constant() != b[i].Constant())
            return false;
    return true;
}

// Every render target change calculates the frustum again: one of the same
// size hands the back end no new projection, yet the camera applies itself
// anew; another size or another coordinate system makes all of it again.
TEST_F(CameraTest, ARenderTargetOfTheSameSizeKeepsTheProjectionAndThePlanes)
{
    const auto projections = [] { return Log().GetCallsStartingWith("CameraPerspective::ComputeProjection").size(); };
    CameraPerspective* camera = Perspective(60, Camera::APERTURE_HORIZONTAL, 0, 0, 1, 1);
    const std::vector<float> window = Frustum(*camera);
    // Copied by value, because the later checks need the planes as they were at 800 by 600.
    const oxa::Frustum planes = camera->GetFrustumPlanes();
    camera->MakeCurrent();
    ASSERT_FALSE(camera->IsDirty());
    Log().TakeCalls();
    m_device->SetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(projections(), 0u);
    EXPECT_TRUE(camera->IsDirty());
    EXPECT_EQ(Frustum(*camera), window);

    m_device->ResetDevice(400, 400);
    m_device->m_signal.Emit(orvo::EVENT_DEVICE_RENDERTARGET_CHANGED, true);
    // The log is not emptied between the size changes, so the count runs on: 1 after this change
    // and 2 after the next.
    EXPECT_EQ(projections(), 1u);
    // With a horizontal aperture the half width stays tan 30, about 0.577, while the half height
    // grows from about 0.433 to 0.577 as the target turns square.
    EXPECT_NE(Frustum(*camera), window);
    EXPECT_FALSE(SamePlaneValues(camera->GetFrustumPlanes(), planes));
    m_device->ResetDevice(800, 600);
    m_device->m_signal.Emit(orvo::EVENT_DEVICE_RENDERTARGET_CHANGED, true);
    EXPECT_EQ(projections(), 2u);
    EXPECT_EQ(Frustum(*camera), window);
    EXPECT_TRUE(SamePlaneValues(camera->GetFrustumPlanes(), planes));

    // The same window under other axes: the planes follow the axes.
    oxa::Vector3 right, up, out;
    Camera::GetCoordinateSystem(right, up, out);
    // Puts the class-wide axes back at the end of the test, before teardown stops the module. Its
    // members are plain vectors because SetCoordinateSystem writes to its arguments; a destructor
    // may do so even on a const object.
    const struct Restore {
        oxa::Vector3 right, up, out;
        ~Restore() { Camera::SetCoordinateSystem(right, up, out); }
    } restore{right, up, out};
    oxa::Vector3 r(1, 0, 0), u(0, 1, 0), o(0, 0, 1);
    Camera::SetCoordinateSystem(r, u, o);
    // The render target change makes the existing camera calculate again under the new axes. It
    // must then agree with a camera created after the switch.
    m_device->SetRenderTarget(nullptr, nullptr);
    const oxa::Frustum turned = Perspective(60, Camera::APERTURE_HORIZONTAL, 0, 0, 1, 1)->GetFrustumPlanes();
    EXPECT_FALSE(SamePlaneValues(turned, planes));
    EXPECT_TRUE(SamePlaneValues(camera->GetFrustumPlanes(), turned));
}

TEST_F(CameraTest, PrimitivesSortByTheirCentreInCameraSpace)
{
    CameraPerspective* camera = Perspective(90, Camera::APERTURE_HORIZONTAL, 0, 0, 1, 1);
    oxa::Matrix44 placement = oxa::Matrix44::Identity;
    // Elements 3, 7 and 11 hold the translation, so this one is y.
    placement.m[7] = -5.0f; // five units back along the user's y
    camera->SetCameraMatrix(placement);
    oxa::RefPtr<orvo::LineList> lines = orvo::LineList::Create();
    EXPECT_FLOAT_EQ(lines->CalculateBoundingDepthInScreenSpace(camera, &oxa::Matrix44::Identity),
                    camera->GetInverseCameraMatrixCoordSysConv().m[11]);
    // The list has no lines, and its centre counts as the origin. That point is five units ahead
    // of the camera, and camera space has its out axis towards the viewer, so the depth is -5.
    EXPECT_FLOAT_EQ(lines->CalculateBoundingDepthInScreenSpace(camera, &oxa::Matrix44::Identity), -5.0f);
}

} // namespace
} // namespace orvo_test
