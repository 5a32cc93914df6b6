#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Frustum.h>
#include <base/Matrix44.h>
#include <base/Signal.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace nevra {
class CameraPerspective;
}

namespace tavik {

class AttachTransformer;
class NevraNodeResource;

// The one view of the player: where the player looks (yaw, pitch and roll in
// degrees, each with its own range rule), where the eye stands, the field of
// view and the wide viewport (the part of the screen the panorama is drawn
// into), and what follows from them: the camera-to-world matrix and its
// inverse, the projection, the frustums of the render module's wide and full
// scene cameras and the six world-oriented frustum planes used for culling.
// Every derived value is cached behind a dirty flag and rebuilt on first
// read, so any number of setter calls in a frame cost one rebuild.
//
// The world is right-handed with +Z up; the camera looks along its local +Y
// with +X to its right. The camera does not render: the render module owns
// the scene cameras, hands them over with SetSceneCameras and copies the
// transformation matrix into their nodes every frame. Named scene nodes can
// be attached to the view so that they turn with the player's head.
//
// Main thread only; only the singleton's creation takes the global lock.
class Camera {
    OXA_NATIVE_ALLOCATION_OPERATORS

public:
    // The view window of a scene camera on its near plane, as the scene
    // camera reports it, with width = right - left and height = top - bottom.
    struct Frustum {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
        float nearPlane = 0.0f;
        float farPlane = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    // The wide viewport in fractions of the full screen.
    struct Viewport {
        Viewport() = default; // values left unset
        Viewport(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

        float x, y, width, height;
    };

    enum CameraType : uint32_t {
        // The scene camera drawn into the wide viewport.
        CAMERA_WIDE = 0,
        // The scene camera covering the full screen.
        CAMERA_FULL = 1
    };

    using OrientationSignal = oxa::Signal<oxa::DescArg2<void, float, float>, 1>;
    using FOVSignal = oxa::Signal<oxa::DescArg1<void, float>, 1>;
    using ViewportSignal = oxa::Signal<oxa::DescArg1<void, const Viewport&>, 1>;
    using ChangeSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    static Camera* GetSingletonInstance();
    static Camera* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the camera (exit, tests); the next GetSingletonInstance makes
    // a fresh one.
    static void DestroySingletonInstance();

    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Emitted with (pitch, yaw) when a rebuilt transformation changed the
    // orientation, and on every rebuild while a rotation offset is active.
    OrientationSignal SignalOrientationChanged;
    FOVSignal SignalFOVChanged;
    ViewportSignal SignalWideViewportChanged;
    ChangeSignal SignalFrustumPlanesChanged;
    ChangeSignal SignalFrustumChanged;

    // Orientation, in degrees.
    void SetYaw(float yaw);
    float GetYaw() const { return m_Yaw; }
    void SetStartYaw(float yaw);
    void SetEndYaw(float yaw);
    float GetStartYaw() const { return m_StartYaw; }
    float GetEndYaw() const { return m_EndYaw; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetMinPitch(float pitch);
    void SetMaxPitch(float pitch);
    float GetMinPitch() const { return m_MinPitch; }
    float GetMaxPitch() const { return m_MaxPitch; }
    void SetRoll(float roll);
    float GetRoll() const { return m_Roll; }
    // An extra rotation about `axis` (not normalised) applied after the yaw;
    // its angle is in radians.
    void SetRotationOffset(const oxa::Vector3& axis);
    void SetAngleOffset(float radians);
    // Looks along a direction of any length.
    void SetOrientation(const oxa::Vector3& direction);
    // The world direction of the view axis.
    oxa::Vector3 GetOrientation();
    // Takes a camera-to-world matrix as it stands (it must be invertible) and
    // reads pitch and yaw back from its view axis, unwrapped and unclamped.
    void SetTransformationMatrix(const oxa::Matrix44& matrix);

    // The eye, with x and z held inside their limits.
    void SetPosition(const oxa::Vector3& position);
    const oxa::Vector3& GetPosition() const { return m_Position; }
    void SetMinPosX(float x);
    void SetMaxPosX(float x);
    void SetMinPosZ(float z);
    void SetMaxPosZ(float z);
    float GetMinPosX() const { return m_MinPosX; }
    float GetMaxPosX() const { return m_MaxPosX; }
    float GetMinPosZ() const { return m_MinPosZ; }
    float GetMaxPosZ() const { return m_MaxPosZ; }

    // The field of view of the wide and full scene cameras (not the cursor's).
    void SetFOV(float fov);
    float GetFOV() const { return m_FOV; }
    bool IsFOVDirty() const { return m_FOVDirty; }
    void SetFOVDirty();

    void SetWideViewport(const Viewport& viewport);
    const Viewport& GetWideViewport();
    // Between wide-viewport coordinates (0 to 1 across the wide viewport) and
    // full-viewport coordinates (0 to 1 across the screen).
    void WideViewportToFullViewport(oxa::Vector2& out, const oxa::Vector2& in);
    void FullViewportToWideViewport(oxa::Vector2& out, const oxa::Vector2& in);

    const oxa::Matrix44& GetTransformationMatrix();
    const oxa::Matrix44& GetInverseTransformationMatrix();
    bool IsTransformationMatrixDirty() const { return m_TransformationDirty; }
    void BuildTransformationMatrix();
    const oxa::Matrix44& GetProjectionMatrix();
    bool IsProjectionDirty() const { return m_ProjectionDirty; }
    const Frustum& GetWideFrustum();
    const Frustum& GetFullFrustum();
    bool IsFrustumDirty() const { return m_FrustumsDirty; }
    // Re-reads both frustums from the scene cameras.
    void RefreshFrustum();
    const oxa::Frustum& GetFrustumPlanesInWorldSpace();
    bool AreFrustumPlanesDirty() const { return m_PlanesDirty; }
    // Rebuilds the world planes from the wide frustum and the transformation.
    void RefreshFrustumPlanes();

    // The render module hands over its wide and full scene cameras when it
    // makes them, and nulls before it releases them (they are not held).
    // Everything read from them is read again.
    void SetSceneCameras(nevra::CameraPerspective* wide, nevra::CameraPerspective* full);
    // The scene camera of that type; null for any other value or before the
    // render module made its cameras.
    nevra::CameraPerspective* GetCamera(uint32_t type) const;
    static const oxa::Matrix44& GetUserToOrvo();

    // The wide-viewport position of a world point seen by a camera whose
    // camera-to-world matrix is `cameraToWorld`, through this camera's
    // projection.
    void Project3DPointToViewport(oxa::Vector2& out, const oxa::Matrix44& cameraToWorld, const oxa::Vector3& point);
    // The six planes of `frustum` (left and bottom taken as -right and -top)
    // with its window scaled by `scale`, turned by the rotation part of
    // `matrix` about the eye: left, top, right, bottom, near, far, each
    // facing inward.
    static void BuildTransformedFrustumPlanes(oxa::Frustum& out, float scale, const Frustum& frustum,
                                              const oxa::Matrix44& matrix);

    // Nodes that turn with the view within pitch and yaw limits (degrees).
    // False, and nothing changed, when the name is taken.
    bool AttachNode(const char* name, float minPitch, float maxPitch, float startYaw, float endYaw,
                    NevraNodeResource* node);
    // Puts the node's matrix from attach time back and hands the node back;
    // null for an unknown name.
    NevraNodeResource* DetachNode(const char* name);
    // Forgets every attached node, leaving their matrices as they are.
    void ClearAttachedNodes();
    // Places every attached node for the current view, in name order.
    void TransformAttachedNodes();

private:
    using AttachedNodes = oxa::Map<oxa::BasicString, std::unique_ptr<AttachTransformer>>;

    Camera();
    virtual ~Camera();

    void BuildProjectionMatrix();
    void RefreshViewport();
    static void GetFrustum(Frustum& out, nevra::CameraPerspective* camera);
    // Marks the transformation and the planes dirty whatever the argument.
    void SetTransformationDirty(bool dirty);
    // Sets the perspective of a scene camera again with a field of view and
    // a viewport, keeping its other parameters.
    static void SetPerspective(nevra::CameraPerspective* camera, float fov, const Viewport& viewport);
    static Viewport ReadViewport(nevra::CameraPerspective* camera);

    static Camera* ms_SingletonInstance;

    float m_Pitch = 0.0f;
    float m_MinPitch = -80.0f;
    float m_MaxPitch = 80.0f;
    float m_LastSignalledPitch = 999.0f; // 999: never signalled
    float m_Yaw = 0.0f;
    float m_StartYaw = 0.0f;
    float m_EndYaw = 360.0f;
    float m_LastSignalledYaw = 999.0f;
    float m_Roll = 0.0f;
    float m_LastSignalledRoll = 0.0f;
    oxa::Vector3 m_RotationOffset{0.0f, 0.0f, 0.0f};
    float m_AngleOffset = 0.0f;
    bool m_RotationOffsetActive = false;
    oxa::Vector3 m_Position{0.0f, 0.0f, 0.0f};
    float m_MinPosX = -45.0f;
    float m_MaxPosX = 45.0f;
    float m_MinPosZ = -45.0f;
    float m_MaxPosZ = 45.0f;
    float m_FOV = 72.0f;
    bool m_FOVDirty = true;
    oxa::Matrix44 m_ProjectionMatrix = oxa::Matrix44::Identity;
    bool m_ProjectionDirty = true;
    Frustum m_WideFrustum;
    Frustum m_FullFrustum;
    bool m_FrustumsDirty = true;
    oxa::Frustum m_WorldFrustumPlanes;
    bool m_PlanesDirty = true;
    Viewport m_WideViewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool m_ViewportDirty = true;
    oxa::Matrix44 m_TransformationMatrix = oxa::Matrix44::Identity;
    oxa::Matrix44 m_InverseTransformationMatrix = oxa::Matrix44::Identity;
    bool m_TransformationDirty = true;
    AttachedNodes m_AttachedNodes;

    nevra::CameraPerspective* m_WideCamera = nullptr; // the render module's; not held
    nevra::CameraPerspective* m_FullCamera = nullptr;
};

} // namespace tavik
