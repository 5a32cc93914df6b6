/*
 * Holds the state of one singleton camera and what is derived from it: transformation, projection,
 * frustums and world-space planes. Setters wrap or clamp a value, store it and raise dirty flags;
 * the getters rebuild stale results on the next read. The projection depends on the wide frustum,
 * and the planes depend on both that frustum and the transformation, so a read may refresh several
 * stages. SignalOrientationChanged is emitted from the matrix code, not from the angle setters, so
 * listeners hear of a new yaw when the matrix is next built. Camera space has +Y forward and +Z
 * up.
 */
#include <ozm_tavik/AttachTransformer.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CameraAngles.h>

#include "core/ResettableSingleton.h"

#include <nevra/CameraPerspective.h>

#include <base/Vector4.h>

namespace tavik {

namespace {

// The minimum wins when the bounds cross.
float ClampMinFirst(float value, float minimum, float maximum)
{
    // With crossed bounds of 10 and 5, a value of 7 gives 10 and a value of 12 gives 5. NaN fails
    // both tests and comes back unchanged.
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

// Brings a value back between new bounds; whether it lay outside them.
bool Reclamp(float& value, float minimum, float maximum)
{
    // A value equal to a bound counts as inside. The false result lets the limit setters leave the
    // matrix alone when nothing moved.
    if (!(value < minimum || value > maximum))
        return false;
    value = ClampMinFirst(value, minimum, maximum);
    return true;
}

} // namespace

// Null until the first GetSingletonInstance and again after DestroySingletonInstance, so a later
// request creates a fresh camera.
Camera* Camera::ms_SingletonInstance = nullptr;

Camera* Camera::GetSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance, [] { return new Camera(); });
}

void Camera::DestroySingletonInstance()
{
    // The static pointer is cleared before the delete, so code reached from the destructor cannot
    // fetch the object that is being destroyed.
    Camera* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

Camera::Camera()
{
    // The world planes are made once and overwritten in place.
    m_WorldFrustumPlanes.resize(6);
}

Camera::~Camera()
{
    ClearAttachedNodes();
}

// --- Orientation -----------------------------------------------------------

void Camera::SetYaw(float yaw)
{
    // Wrapped into 0 up to but not including 360 first, because ClampAngle compares plain numbers:
    // -90 must become 270 before it can be held against the limits.
    m_Yaw = WrapYawDegrees(yaw);
    // Equal limits mean no limit. A start above the end describes a range through zero: with 300
    // and 60, a yaw of 350 is inside, while 100 lies 160 from the start and 40 from the end and so
    // becomes 60.
    ClampAngle(m_Yaw, m_StartYaw, m_EndYaw, 360.0f);
    SetTransformationDirty(true);
}

void Camera::SetStartYaw(float yaw)
{
    // The limit is stored as given, without wrapping, so it has to use the same 0 to 360 scale as
    // the yaw. The current yaw is moved at once if the new range excludes it.
    m_StartYaw = yaw;
    if (ClampAngle(m_Yaw, m_StartYaw, m_EndYaw, 360.0f))
        SetTransformationDirty(true);
}

void Camera::SetEndYaw(float yaw)
{
    m_EndYaw = yaw;
    if (ClampAngle(m_Yaw, m_StartYaw, m_EndYaw, 360.0f))
        SetTransformationDirty(true);
}

void Camera::SetPitch(float pitch)
{
    // Wrapping gives a value from -180 up to but not including 180, so 190 becomes -170 before the
    // limits are applied. The pitch limits have to be on that signed scale.
    m_Pitch = ClampMinFirst(WrapSignedDegrees(pitch), m_MinPitch, m_MaxPitch);
    SetTransformationDirty(true);
}

void Camera::SetMinPitch(float pitch)
{
    // Unlike the yaw limits, these form a plain interval with no wrap-around, and equal bounds pin
    // the pitch to one value.
    m_MinPitch = pitch;
    if (Reclamp(m_Pitch, m_MinPitch, m_MaxPitch))
        SetTransformationDirty(true);
}

void Camera::SetMaxPitch(float pitch)
{
    m_MaxPitch = pitch;
    if (Reclamp(m_Pitch, m_MinPitch, m_MaxPitch))
        SetTransformationDirty(true);
}

void Camera::SetRoll(float roll)
{
    SetTransformationDirty(true);
    // Roll is wrapped but has no limits; 180 is stored as -180, which is the same turn.
    m_Roll = WrapSignedDegrees(roll);
}

void Camera::SetRotationOffset(const oxa::Vector3& axis)
{
    m_RotationOffset = axis;
    // A zero axis gives nothing to rotate about, so it switches the offset rotation off whatever
    // the angle offset holds.
    m_RotationOffsetActive = axis.x != 0.0f || axis.y != 0.0f || axis.z != 0.0f;
}

void Camera::SetAngleOffset(float radians)
{
    // In radians, unlike yaw, pitch and roll, which are kept in degrees; BuildTransformationMatrix
    // passes it on without conversion.
    m_AngleOffset = radians;
    SetTransformationDirty(true);
}

void Camera::SetOrientation(const oxa::Vector3& direction)
{
    // Going through the setters applies the pitch and yaw limits, so the camera may end up looking
    // elsewhere than asked. The direction need not be a unit vector, but its length must not be
    // zero because the angle helpers divide by it. +Y gives yaw 0 and +X gives yaw 270. Roll stays
    // as it was.
    SetPitch(PitchOfDirection(direction) * kDegreesPerRadian);
    SetYaw(YawOfDirection(direction) * kDegreesPerRadian);
}

oxa::Vector3 Camera::GetOrientation()
{
    // Elements 1, 5 and 9 form the second column, which is where the matrix sends the +Y view
    // axis. The result therefore includes the rotation offset when one is active.
    const oxa::Matrix44& m = GetTransformationMatrix();
    return oxa::Vector3(m.m[1], m.m[5], m.m[9]);
}

void Camera::SetTransformationMatrix(const oxa::Matrix44& matrix)
{
    // The given matrix is used as it stands until a setter marks the transformation dirty; from
    // then on it is rebuilt from the stored angles and position.
    m_PlanesDirty = true;
    m_TransformationMatrix = matrix;
    m_InverseTransformationMatrix.Inverse(matrix);
    // Without this the next getter would replace the matrix just given with one built from the
    // angles.
    m_TransformationDirty = false;

    // The view axis is a direction: the eye's position must not tilt it.
    oxa::Vector4 axis;
    matrix.Transform(axis, oxa::Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    const oxa::Vector3 direction(axis.x, axis.y, axis.z);
    m_Pitch = PitchOfDirection(direction) * kDegreesPerRadian;
    m_Yaw = YawOfDirection(direction) * kDegreesPerRadian;

    // Listeners are spared a repeat when both angles equal the last signalled ones. An active
    // rotation offset can turn the view while these angles stay equal, so it is signalled
    // regardless.
    if (m_Pitch == m_LastSignalledPitch && m_Yaw == m_LastSignalledYaw) {
        if (m_RotationOffsetActive)
            SignalOrientationChanged.Emit(m_Pitch, m_Yaw);
        return;
    }
    SignalOrientationChanged.Emit(m_Pitch, m_Yaw);
    m_LastSignalledPitch = m_Pitch;
    m_LastSignalledYaw = m_Yaw;
}

// --- Position --------------------------------------------------------------

void Camera::SetPosition(const oxa::Vector3& position)
{
    // The bounds cover x and z; y is taken as given.
    m_Position = position;
    m_Position.x = ClampMinFirst(m_Position.x, m_MinPosX, m_MaxPosX);
    m_Position.z = ClampMinFirst(m_Position.z, m_MinPosZ, m_MaxPosZ);
    SetTransformationDirty(true);
}

void Camera::SetMinPosX(float x)
{
    // A bound moved past the camera pushes it along: at x = 3, a new minimum of 5 puts it at 5 and
    // marks the matrix dirty.
    m_MinPosX = x;
    if (Reclamp(m_Position.x, m_MinPosX, m_MaxPosX))
        SetTransformationDirty(true);
}

void Camera::SetMaxPosX(float x)
{
    m_MaxPosX = x;
    if (Reclamp(m_Position.x, m_MinPosX, m_MaxPosX))
        SetTransformationDirty(true);
}

void Camera::SetMinPosZ(float z)
{
    m_MinPosZ = z;
    if (Reclamp(m_Position.z, m_MinPosZ, m_MaxPosZ))
        SetTransformationDirty(true);
}

void Camera::SetMaxPosZ(float z)
{
    m_MaxPosZ = z;
    if (Reclamp(m_Position.z, m_MinPosZ, m_MaxPosZ))
        SetTransformationDirty(true);
}

// --- Field of view and viewport -------------------------------------------

Camera::Viewport Camera::ReadViewport(nevra::CameraPerspective* camera)
{
    // The pointer is used unchecked, so callers test for a scene camera first.
    Viewport viewport;
    camera->GetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    return viewport;
}

void Camera::SetPerspective(nevra::CameraPerspective* camera, float fov, const Viewport& viewport)
{
    // Lets SetWideViewport run before the scene cameras exist: the viewport is then merely
    // remembered here.
    if (!camera)
        return;
    float centerX, centerY, multiplierX, multiplierY;
    // SetCameraPerspective takes the complete set of parameters, so the ones that should stay are
    // read from the camera and handed back. Only the field of view and the viewport can differ
    // afterwards.
    camera->GetProjectionCenter(centerX, centerY);
    camera->GetProjectionMultiplier(multiplierX, multiplierY);
    camera->SetCameraPerspective(fov, orvo::Camera::APERTURE_HORIZONTAL, camera->GetNear(), camera->GetFar(),
                                 viewport.x, viewport.y, viewport.width, viewport.height,
                                 camera->GetPixelAspectRatio(), camera->GetProjectionCenterSpace(), centerX, centerY,
                                 multiplierX, multiplierY);
}

void Camera::SetFOV(float fov)
{
    m_FOV = fov;
    // The two cameras share the field of view but keep their own viewports, which are read back
    // for the call.
    if (m_WideCamera)
        SetPerspective(m_WideCamera, fov, ReadViewport(m_WideCamera));
    if (m_FullCamera)
        SetPerspective(m_FullCamera, fov, ReadViewport(m_FullCamera));
    // The flags go up before the signal, so a listener that asks for the projection or a frustum
    // gets one for the new field of view.
    SetFOVDirty();
    SignalFOVChanged.Emit(fov);
}

void Camera::SetFOVDirty()
{
    // The transformation is not marked, since a change of lens neither moves nor turns the eye.
    m_FOVDirty = true;
    m_ProjectionDirty = true;
    m_FrustumsDirty = true;
    m_PlanesDirty = true;
}

void Camera::SetWideViewport(const Viewport& viewport)
{
    // The scene camera gets the viewport before the frustum is marked stale, because
    // RefreshFrustum reads the frustum back from that camera.
    SetPerspective(m_WideCamera, m_FOV, viewport);
    m_WideViewport = viewport;
    m_FrustumsDirty = true;
    m_PlanesDirty = true;
    // The projection is built from the wide frustum, whose shape follows the
    // viewport's.
    m_ProjectionDirty = true;
    SignalWideViewportChanged.Emit(m_WideViewport);
}

void Camera::RefreshViewport()
{
    // Without its scene camera the camera keeps the viewport it has and
    // reads it once the camera is there.
    if (!m_WideCamera)
        return;
    m_WideViewport = ReadViewport(m_WideCamera);
    // The flag is cleared only after a real read; while there is no wide camera it stays set and
    // GetWideViewport tries again on its next call.
    m_ViewportDirty = false;
}

const Camera::Viewport& Camera::GetWideViewport()
{
    if (m_ViewportDirty)
        RefreshViewport();
    return m_WideViewport;
}

void Camera::WideViewportToFullViewport(oxa::Vector2& out, const oxa::Vector2& in)
{
    // Maps a 0 to 1 position within the wide viewport to the full one. With x = 0.125 and width =
    // 0.75, an input of 0 gives 0.125 and an input of 1 gives 0.875.
    const Viewport& v = GetWideViewport();
    out.Set(v.width * in.x + v.x, v.height * in.y + v.y);
}

void Camera::FullViewportToWideViewport(oxa::Vector2& out, const oxa::Vector2& in)
{
    // The inverse of WideViewportToFullViewport, so width and height must not be zero. The result
    // is not clamped: a point outside the wide viewport gives a value below 0 or above 1.
    const Viewport& v = GetWideViewport();
    out.Set((in.x - v.x) / v.width, (in.y - v.y) / v.height);
}

// --- Matrices and frustums -------------------------------------------------

void Camera::SetTransformationDirty(bool)
{
    // The planes are derived from the matrix and go stale with it. The projection and frustums do
    // not depend on where the camera stands.
    m_TransformationDirty = true;
    m_PlanesDirty = true;
}

const oxa::Matrix44& Camera::GetTransformationMatrix()
{
    // The returned reference is to the member itself, so a later rebuild shows through it. Copy
    // the matrix to keep the old values.
    if (m_TransformationDirty)
        BuildTransformationMatrix();
    return m_TransformationMatrix;
}

const oxa::Matrix44& Camera::GetInverseTransformationMatrix()
{
    // One rebuild makes both the matrix and its inverse, so whichever getter runs first refreshes
    // the pair.
    if (m_TransformationDirty)
        BuildTransformationMatrix();
    return m_InverseTransformationMatrix;
}

void Camera::BuildTransformationMatrix()
{
    // T(position) [R(axis, angle offset)] Rz(yaw) Rx(pitch) Ry(roll): roll
    // about the view axis, pitch about the camera's right, yaw about world up.
    oxa::Matrix44 rotation;
    oxa::Matrix44& m = m_TransformationMatrix;
    // Every further factor is multiplied on from the left, so the code runs from the innermost
    // rotation outwards. With yaw 90, no pitch and position (5, 0, 0), the point (0, 1, 0) turns
    // to (-1, 0, 0) and ends at (4, 0, 0). Swapping two steps would change the axes the angles
    // refer to.
    m.SetRotationY(m_Roll * kRadiansPerDegree);
    m.Multiply(rotation.SetRotationX(m_Pitch * kRadiansPerDegree), m);
    m.Multiply(rotation.SetRotationZ(m_Yaw * kRadiansPerDegree), m);
    if (m_RotationOffsetActive)
        m.Multiply(rotation.SetRotationAxis(m_RotationOffset, m_AngleOffset), m);
    m.Multiply(rotation.SetTranslation(m_Position), m);
    m_InverseTransformationMatrix.Inverse(m);
    // Cleared before the signal below, so a listener may call GetTransformationMatrix without
    // starting another build.
    m_TransformationDirty = false;

    // Roll is compared too, although the signal carries only pitch and yaw, so a pure roll also
    // notifies listeners.
    if (m_Pitch != m_LastSignalledPitch || m_Yaw != m_LastSignalledYaw || m_Roll != m_LastSignalledRoll) {
        SignalOrientationChanged.Emit(m_Pitch, m_Yaw);
        m_LastSignalledPitch = m_Pitch;
        m_LastSignalledYaw = m_Yaw;
        m_LastSignalledRoll = m_Roll;
    } else if (m_RotationOffsetActive) {
        // The offset can turn the view while all three angles stay the same, so its rebuilds are
        // announced even then.
        SignalOrientationChanged.Emit(m_Pitch, m_Yaw);
    }
}

const oxa::Matrix44& Camera::GetProjectionMatrix()
{
    if (m_ProjectionDirty)
        BuildProjectionMatrix();
    return m_ProjectionMatrix;
}

void Camera::BuildProjectionMatrix()
{
    // The wide frustum is read directly below, so it has to be current first.
    if (m_FrustumsDirty)
        RefreshFrustum();
    const Frustum& f = m_WideFrustum;
    const float n = f.nearPlane;
    // Width, height and depth are divisors, so the frustum needs a real extent in each direction.
    // With n = 1 and f = 101, depth is 100: a view z of -1 gives 1.01 - 1.01 = 0, and -101 gives
    // 101 over a w of 101, which is 1.
    const float depth = f.farPlane - f.nearPlane;
    // Maps view depth -n to 0 and -f to 1 for a camera looking down -Z; the
    // user-to-engine matrix on the right carries the framework's +Y-forward
    // camera space into that convention.
    const oxa::Matrix44 projection(2.0f * n / f.width, 0.0f, (f.right + f.left) / f.width, 0.0f,   //
                                   0.0f, 2.0f * n / f.height, (f.bottom + f.top) / f.height, 0.0f, //
                                   0.0f, 0.0f, -f.farPlane / depth, -n * f.farPlane / depth,       //
                                   0.0f, 0.0f, -1.0f, 0.0f);
    // The conversion stands on the right and so acts on a point before the projection does.
    m_ProjectionMatrix.Multiply(projection, GetUserToOrvo());
    m_ProjectionDirty = false;
}

void Camera::GetFrustum(Frustum& out, nevra::CameraPerspective* camera)
{
    camera->GetFrustum(out.left, out.right, out.bottom, out.top, out.nearPlane, out.farPlane);
    out.width = out.right - out.left;
    out.height = out.top - out.bottom;
}

void Camera::RefreshFrustum()
{
    // A frustum whose camera is missing keeps its previous contents.
    if (m_WideCamera)
        GetFrustum(m_WideFrustum, m_WideCamera);
    if (m_FullCamera)
        GetFrustum(m_FullFrustum, m_FullCamera);
    // Cleared before the signal, so a listener can call the frustum getters without refreshing
    // again.
    m_FrustumsDirty = false;
    SignalFrustumChanged.Emit();
}

const Camera::Frustum& Camera::GetWideFrustum()
{
    if (m_FrustumsDirty)
        RefreshFrustum();
    return m_WideFrustum;
}

const Camera::Frustum& Camera::GetFullFrustum()
{
    if (m_FrustumsDirty)
        RefreshFrustum();
    return m_FullFrustum;
}

const oxa::Frustum& Camera::GetFrustumPlanesInWorldSpace()
{
    if (m_PlanesDirty)
        RefreshFrustumPlanes();
    return m_WorldFrustumPlanes;
}

void Camera::RefreshFrustumPlanes()
{
    // Both inputs are passed below as plain members, not through their getters, so they must be
    // brought up to date here.
    if (m_FrustumsDirty)
        RefreshFrustum();
    if (m_TransformationDirty)
        BuildTransformationMatrix();
    BuildTransformedFrustumPlanes(m_WorldFrustumPlanes, 1.0f, m_WideFrustum, m_TransformationMatrix);
    // Cleared before the signal, so a listener that reads the planes gets these and does not
    // trigger another build.
    m_PlanesDirty = false;
    SignalFrustumPlanesChanged.Emit();
}

void Camera::BuildTransformedFrustumPlanes(oxa::Frustum& out, float scale, const Frustum& frustum,
                                           const oxa::Matrix44& matrix)
{
    // The scale widens or narrows the sides while near and far keep their distances; 1 gives the
    // frustum itself. The left and bottom edges are taken as mirror images of right and top.
    const float r = scale * frustum.right;
    const float t = scale * frustum.top;
    const float n = frustum.nearPlane;
    const float f = frustum.farPlane;
    // Rays through the eye spread in proportion to distance: with n = 1, f = 100 and r = 0.5, the
    // far corner lies at x = 50.
    const float k = f / n;
    // The rotation alone: the planes pass through the eye at the origin of a
    // world-oriented frame.
    auto turned = [&matrix](float x, float y, float z) {
        oxa::Vector3 out;
        matrix.TransformVector(out, oxa::Vector3(x, y, z));
        return out;
    };
    const oxa::Vector3 origin(0.0f, 0.0f, 0.0f);
    const oxa::Vector3 leftBottom = turned(-r, n, -t);
    const oxa::Vector3 leftTop = turned(-r, n, t);
    const oxa::Vector3 rightTop = turned(r, n, t);
    const oxa::Vector3 rightBottom = turned(r, n, -t);
    const oxa::Vector3 farLeftTop = turned(-r * k, f, t * k);
    const oxa::Vector3 farRightBottom = turned(r * k, f, -t * k);
    const oxa::Vector3 farRightTop = turned(r * k, f, t * k);
    if (out.size() != 6)
        out.resize(6);
    // Four side planes through the eye come first, in the order left, top, right, bottom, followed
    // by near and far. The order of the points decides which way a plane faces; near and far are
    // wound in opposite directions and so face opposite ways.
    out[0].Set(origin, leftBottom, leftTop);
    out[1].Set(origin, leftTop, rightTop);
    out[2].Set(origin, rightTop, rightBottom);
    out[3].Set(origin, rightBottom, leftBottom);
    out[4].Set(leftTop, rightTop, rightBottom);
    out[5].Set(farLeftTop, farRightBottom, farRightTop);
}

void Camera::Project3DPointToViewport(oxa::Vector2& out, const oxa::Matrix44& cameraToWorld,
                                      const oxa::Vector3& point)
{
    // The caller's matrix supplies the viewpoint, while the projection is this camera's own.
    // Inverting the first takes the world point into camera space before projecting.
    oxa::Matrix44 worldToView;
    worldToView.Inverse(cameraToWorld);
    worldToView.Multiply(GetProjectionMatrix(), worldToView);
    oxa::Vector4 q;
    worldToView.Transform(q, oxa::Vector4(point.x, point.y, point.z, 1.0f));
    // Division by w gives -1 to 1 across the view, which is moved to 0 to 1, so the centre 0
    // becomes 0.5. A point in the camera's own plane has w = 0 and gives non-finite values, which
    // callers have to check for.
    out.Set((q.x / q.w + 1.0f) * 0.5f, (q.y / q.w + 1.0f) * 0.5f);
}

// --- Scene cameras ---------------------------------------------------------

void Camera::SetSceneCameras(nevra::CameraPerspective* wide, nevra::CameraPerspective* full)
{
    // Nothing is read from the new cameras here; the raised flags defer that to the next getter.
    // The transformation does not depend on them and stays valid.
    m_WideCamera = wide;
    m_FullCamera = full;
    // New cameras may stand for another screen layout (wide screen toggled).
    m_ViewportDirty = true;
    m_FrustumsDirty = true;
    m_ProjectionDirty = true;
    m_PlanesDirty = true;
}

nevra::CameraPerspective* Camera::GetCamera(uint32_t type) const
{
    // The result can be null for the known types as well, as long as no scene camera has been set.
    switch (type) {
    case CAMERA_WIDE:
        return m_WideCamera;
    case CAMERA_FULL:
        return m_FullCamera;
    default:
        return nullptr;
    }
}

const oxa::Matrix44& Camera::GetUserToOrvo()
{
    return nevra::Camera::GetUserToOrvoCoordinateSystem();
}

} // namespace tavik
