/*
 * Checks how the render module builds its wide, full and cursor cameras, sets up the default light
 * and turns a cursor position into a world ray. The tests set values on the node camera and cursor
 * manager singletons, start the module through the fixture, and read the results back from the
 * module's nodes. Toggling wide screen replaces the cameras, so node pointers fetched earlier are
 * stale afterwards. DeInitDeviceDependent drops the cameras, after which the getter tested here
 * gives null and no ray can be made.
 */
#include <ozm_tavik_test/RenderModuleFixture.h>

#include <nevra/CameraPerspective.h>
#include <nevra/Light.h>
#include <orvo/Light.h>

#include <base/Line3D.h>
#include <base/Vector2.h>

#include <cmath>

namespace tavik_render_test {
namespace {

using tavik::Node;

struct View {
    float x, y, width, height;
    // The comparison is exact, without a tolerance: a viewport must hold the very floats the test
    // names, such as 0.175f.
    bool operator==(const View&) const = default;
};

// GoogleTest finds this operator through the namespace of View and prints both rectangles with it
// when an EXPECT_EQ fails, instead of their raw bytes.
std::ostream& operator<<(std::ostream& out, const View& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.width << ", " << v.height << ")";
}

// A node without a camera gives null, so the camera loop below can stop at its assertion before it
// reads through the pointer.
nevra::CameraPerspective* PerspectiveOf(nevra::Node* node)
{
    nevra::Camera* camera = nevra::Camera::FromNode(node);
    return camera ? camera->GetCameraPerspective() : nullptr;
}

// The node must carry a camera, because the lookup result is used without a null check.
View ViewportOf(nevra::Node* node)
{
    View view{};
    nevra::Camera::FromNode(node)->GetViewport(view.x, view.y, view.width, view.height);
    return view;
}

using RenderModuleCameraTest = RenderModuleFixture;

TEST_F(RenderModuleCameraTest, ThreeCamerasFollowTheNodeCameraAndTheWideScreenFlag)
{
    // The field of view is set before the module starts, so the 60 degrees must already be in the
    // cameras when they are first built.
    tavik::Camera::GetSingletonInstance()->SetFOV(60.0f);
    Start();
    EXPECT_TRUE(Module().IsWideScreen());
    const View band{0.0f, 0.175f, 1.0f, 0.75f};
    const View whole{0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_EQ(ViewportOf(Module().GetCameraWide()), band);
    EXPECT_EQ(ViewportOf(Module().GetCameraFull()), whole);
    EXPECT_EQ(ViewportOf(Module().GetCursorCamera()), whole);
    struct Expected {
        nevra::Node* node;
        float fov;
    };
    // The wide and full cameras share the node camera's 60 degrees, while the cursor camera has 75
    // of its own.
    for (const Expected& e : {Expected{Module().GetCameraWide(), 60.0f}, Expected{Module().GetCameraFull(), 60.0f},
                              Expected{Module().GetCursorCamera(), 75.0f}}) {
        nevra::CameraPerspective* camera = PerspectiveOf(e.node);
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->GetFieldOfViewHorizontal(), e.fov);
        EXPECT_FLOAT_EQ(camera->GetNear(), 0.1f);
        EXPECT_FLOAT_EQ(camera->GetFar(), 1000.0f);
        EXPECT_FALSE(camera->IsUpdatingFrustumPlanes());
        EXPECT_EQ(camera->GetApertureType(), orvo::Camera::APERTURE_HORIZONTAL);
    }
    float horizontal = 0.0f;
    float vertical = 0.0f;
    Module().GetFOV(horizontal, vertical);
    EXPECT_FLOAT_EQ(horizontal, 60.0f);
    EXPECT_LT(vertical, horizontal); // the band is wider than high
    // Starting from 1 makes sure that an alpha of 0 was really reported by the device and is not
    // just the initial value.
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    m_Device->GetClearColor(red, green, blue, alpha);
    EXPECT_EQ(alpha, 0.0f);
    // The node camera reads the module's scene cameras.
    tavik::Camera* nodeCamera = tavik::Camera::GetSingletonInstance();
    EXPECT_EQ(nodeCamera->GetCamera(tavik::Camera::CAMERA_WIDE), PerspectiveOf(Module().GetCameraWide()));
    EXPECT_EQ(nodeCamera->GetCamera(tavik::Camera::CAMERA_FULL), PerspectiveOf(Module().GetCameraFull()));

    // Toggling makes new cameras and lets the old ones go.
    oxa::RefPtr<nevra::Node> oldWide = Module().GetCameraWide();
    // The reference in oldWide keeps the old node's memory in use across the toggle. The new node
    // therefore cannot land at the same address, which gives the inequality check below its
    // meaning.
    Module().OnToggleWideScreen();
    EXPECT_FALSE(Module().IsWideScreen());
    EXPECT_NE(Module().GetCameraWide(), oldWide.Get());
    // A count of 1 means the test's own pointer is the last owner: neither the module nor the
    // scene still holds the replaced node.
    EXPECT_EQ(oldWide->GetRefCount(), 1);
    EXPECT_EQ(ViewportOf(Module().GetCameraWide()), whole);
    // The node camera has to follow the switch, as a pointer kept from before would refer to the
    // replaced camera.
    EXPECT_EQ(nodeCamera->GetCamera(tavik::Camera::CAMERA_WIDE), PerspectiveOf(Module().GetCameraWide()));
    Module().GetFOV(horizontal, vertical);
    EXPECT_FLOAT_EQ(horizontal, 60.0f);
    Module().OnToggleWideScreen();
    EXPECT_TRUE(Module().IsWideScreen());
    EXPECT_EQ(ViewportOf(Module().GetCameraWide()), band);

    Module().DeInitDeviceDependent();
    EXPECT_EQ(Module().GetCameraWide(), nullptr);
    EXPECT_EQ(nodeCamera->GetCamera(tavik::Camera::CAMERA_WIDE), nullptr);
}

TEST_F(RenderModuleCameraTest, TheDefaultLightIsAWhiteDirectionalLightUnderTheLightLayer)
{
    Start();
    nevra::Node* node = Module().GetDefaultLight();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetFather(), Node::GetRootLayerNode(0, Node::LAYER_NODE_LIGHT));
    EXPECT_TRUE(Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_LIGHT));
    EXPECT_EQ(*node->GetLocalMatrix(), oxa::Matrix44::Identity);
    // The cast itself checks nothing. The class name is asserted before the object is used as this
    // light type, and the class identifier is compared in the same way after the second cast.
    auto* light = static_cast<nevra::Light*>(node->GetObject());
    ASSERT_NE(light, nullptr);
    ASSERT_STREQ(light->GetClassName(), "nevra::Light");
    auto* direct = static_cast<orvo::LightStdDirect*>(light->GetLight());
    EXPECT_EQ(direct->GetClassID(), orvo::LightStdDirect::kClassID);
    // The colour parameter hands its value out through an argument, so this small helper turns it
    // into a value that can be compared.
    const auto colorOf = [](const orvo::COLOR_F32_4& parameter) {
        oxa::Color color;
        parameter.Get(color);
        return color;
    };
    EXPECT_EQ(colorOf(direct->m_ambientColor), oxa::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(colorOf(direct->m_diffuseColor), oxa::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(colorOf(direct->m_specularColor), oxa::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(RenderModuleCameraTest, TheCursorBecomesAWorldRayThroughTheWideViewportOnly)
{
    Start();
    tavik::Camera* nodeCamera = tavik::Camera::GetSingletonInstance();
    tavik::CCursorManager* cursor = tavik::CCursorManager::GetSingletonInstance();
    nodeCamera->SetPosition(oxa::Vector3(10.0f, 0.0f, 5.0f));
    // The update comes between moving the node camera and asking for a ray, since the ray is
    // expected to start from the new position (10, 0, 5).
    Module().UpdateCamera();

    // The middle of the letter-boxed band, 0.175 to 0.925 from the top.
    cursor->SetPosition(oxa::Vector2(0.5f, 0.55f));
    oxa::Segment3D ray(oxa::Vector3(0, 0, 0), oxa::Vector3(0, 0, 0));
    ASSERT_TRUE(Module().CreateRayFromCursorPosition(ray));
    // From the eye (the near plane is 0.1 ahead) straight along the view
    // axis, +y, out to the far plane.
    EXPECT_NEAR(ray.Origin().x, 10.0f, 1e-3f);
    // The direction is not a unit vector but spans the whole segment: it starts at the near plane,
    // 0.1, and ends at the far plane, 1000, which leaves 999.9 along y.
    EXPECT_NEAR(ray.Origin().y, 0.1f, 1e-3f);
    EXPECT_NEAR(ray.Origin().z, 5.0f, 1e-3f);
    EXPECT_NEAR(ray.Direction().x, 0.0f, 1e-2f);
    EXPECT_NEAR(ray.Direction().y, 999.9f, 1e-1f);
    EXPECT_NEAR(ray.Direction().z, 0.0f, 1e-2f);

    // Right of the centre leans right; above it (the cursor counts from the
    // bottom of the screen) leans up, below it down: the ray goes where the
    // cursor manager's own look-at direction goes.
    for (const oxa::Vector2& at : {oxa::Vector2(0.75f, 0.8f), oxa::Vector2(0.3f, 0.3f)}) {
        cursor->SetPosition(at);
        ASSERT_TRUE(Module().CreateRayFromCursorPosition(ray));
        // A copy is normalized for the comparison with the look-at vector, because the height
        // check at the end of the loop needs the full-length direction.
        oxa::Vector3 direction = ray.Direction();
        direction.Normalize();
        const oxa::Vector3 lookAt = cursor->GetLookAtVector();
        EXPECT_NEAR(direction.x, lookAt.x, 1e-3f) << at.x << ", " << at.y;
        EXPECT_NEAR(direction.y, lookAt.y, 1e-3f) << at.x << ", " << at.y;
        EXPECT_NEAR(direction.z, lookAt.z, 1e-3f) << at.x << ", " << at.y;
        // Both sides are booleans. At height 0.8 the ray must rise by more than 1 over its length
        // of about 1000, and at 0.3 it must not.
        EXPECT_EQ(at.y > 0.55f, ray.Direction().z > 1.0f) << at.y;
    }

    // The letter-box bands lie outside the wide viewport: no ray, and the
    // segment is left as it was.
    const oxa::Segment3D before = ray;
    for (const oxa::Vector2& outside : {oxa::Vector2(0.5f, 0.1f), oxa::Vector2(0.5f, 0.95f)}) {
        cursor->SetPosition(outside);
        // Height 0.1 lies below the band's start at 0.175, and 0.95 lies beyond its end at 0.925.
        EXPECT_FALSE(Module().CreateRayFromCursorPosition(ray)) << outside.y;
        EXPECT_EQ(ray.Origin(), before.Origin());
        EXPECT_EQ(ray.Direction(), before.Direction());
    }
    // Without wide screen the same heights are inside.
    Module().OnToggleWideScreen();
    // The toggle made new cameras, so they are updated once more before the next ray is requested.
    Module().UpdateCamera();
    cursor->SetPosition(oxa::Vector2(0.5f, 0.1f));
    EXPECT_TRUE(Module().CreateRayFromCursorPosition(ray));

    Module().DeInitDeviceDependent();
    // With the cameras gone the call has to report failure rather than reach for a camera that no
    // longer exists.
    EXPECT_FALSE(Module().CreateRayFromCursorPosition(ray));
}

} // namespace
} // namespace tavik_render_test
