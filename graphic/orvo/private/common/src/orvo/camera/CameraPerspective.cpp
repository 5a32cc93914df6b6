/*
 * Sets up perspective cameras from a field of view in degrees and derives view extents at the near
 * plane, clip planes and pick rays. Creation and cloning store the common settings, put the angle
 * into both field-of-view members and end with FinishSetting. ComputeViewSize reads the angle
 * named by the aperture type and overwrites the other with the one that results from the viewport.
 * Far positions come from near ones scaled by far / near, so the near distance must not be zero.
 */
#include <orvo/CameraPerspective.h>

#include <orvo_api/Camera.h>

#include <base/MathUtil.h>

#include <cmath>

namespace orvo {

namespace {

// Doubles a half angle and converts it to degrees in one step: atan2(1, 1) is 0.7854 radians,
// which gives 90 degrees.
constexpr float kDegreesPerHalfRadian = 114.59156f; // 360 / pi

} // namespace

CameraPerspective* CameraPerspective::Create(Device* device, float aperture, ApertureType type, float nearPlane,
                                             float farPlane, float viewportX, float viewportY, float viewportWidth,
                                             float viewportHeight, float pixelAspectRatio,
                                             ProjectionCenterSpace space, float centerX, float centerY,
                                             float multiplierX, float multiplierY)
{
    CameraPerspective* camera = new CameraPerspective(type, pixelAspectRatio);
    if (!camera)
        return nullptr;
    camera->SetCameraPerspective(aperture, type, nearPlane, farPlane, viewportX, viewportY, viewportWidth,
                                 viewportHeight, pixelAspectRatio, space, centerX, centerY, multiplierX, multiplierY);
    if (device)
        camera->AttachCameraToDevice(device);
    return camera;
}

CameraPerspective::CameraPerspective(ApertureType type, float pixelAspectRatio)
    : Camera(type, pixelAspectRatio, new orvo_api::CameraPerspective)
{
}

CameraPerspective::CameraPerspective(CameraPerspective* source) : Camera(source, new orvo_api::CameraPerspective)
{
    SetCommonLike(*source);
    // The angle that matches the aperture type is the one that was set, while the other may be
    // derived from the source's viewport. The clone starts with the set angle in both members.
    const float aperture = source->GetApertureType() == APERTURE_VERTICAL ? source->m_fieldOfViewVertical
                                                                          : source->m_fieldOfViewHorizontal;
    m_fieldOfViewHorizontal = aperture;
    m_fieldOfViewVertical = aperture;
    FinishSetting();
    source->AttachCloneLikeThis(this);
}

CameraPerspective* CameraPerspective::Clone(EnumCloneType kind)
{
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new CameraPerspective(this);
}

void CameraPerspective::SetCameraPerspective(float aperture, ApertureType type, float nearPlane, float farPlane,
                                             float viewportX, float viewportY, float viewportWidth,
                                             float viewportHeight, float pixelAspectRatio,
                                             ProjectionCenterSpace space, float centerX, float centerY,
                                             float multiplierX, float multiplierY)
{
    SetCommon(type, nearPlane, farPlane, viewportX, viewportY, viewportWidth, viewportHeight, pixelAspectRatio,
              space, centerX, centerY, multiplierX, multiplierY);
    // The type decides which member is read as input; the other holds the same number until
    // ComputeViewSize derives it.
    m_fieldOfViewHorizontal = aperture;
    m_fieldOfViewVertical = aperture;
    FinishSetting();
}

void CameraPerspective::ComputeViewSize(float viewportWidth, float viewportHeight, float& width, float& height)
{
    const float nearPlane = GetNear();
    if (GetApertureType() == APERTURE_VERTICAL) {
        // The extent at the near plane is twice near times the tangent of half the angle. For 90
        // degrees, near 1 and multiplier 1 the height is 2; a viewport of 1 by 0.5 with square
        // pixels then makes the width 4.
        height = GetApertureMultiplier() * 2.0f * nearPlane *
                 std::tan(m_fieldOfViewVertical * oxa::MATH_DEGREES_TO_RADIANS * 0.5f);
        width = viewportWidth / viewportHeight * height * GetPixelAspectRatio();
        // Taken from the final width, so it includes the multiplier: width 4 at near 1 gives
        // atan2(2, 1), about 126.9 degrees. The vertical angle stays as set, which keeps repeated
        // calls from compounding.
        m_fieldOfViewHorizontal = std::atan2(0.5f * width, nearPlane) * kDegreesPerHalfRadian;
    } else {
        width = GetApertureMultiplier() * 2.0f * nearPlane *
                std::tan(m_fieldOfViewHorizontal * oxa::MATH_DEGREES_TO_RADIANS * 0.5f);
        height = viewportHeight / viewportWidth * width / GetPixelAspectRatio();
        m_fieldOfViewVertical = std::atan2(0.5f * height, nearPlane) * kDegreesPerHalfRadian;
    }
}

orvo_api::CameraPerspective* CameraPerspective::GetImp() const
{
    return static_cast<orvo_api::CameraPerspective*>(GetImpCamera());
}

void CameraPerspective::SetBackEndFrustum(float left, float right, float bottom, float top, float nearPlane,
                                          float farPlane)
{
    if (GetImp())
        GetImp()->ComputeProjection(left, right, bottom, top, nearPlane, farPlane);
}

void CameraPerspective::ApplyFrustum(float, float, float, float, float, float)
{
    // The passed extents are ignored, as the back-end object applies the frustum from its own
    // state.
    if (GetImp())
        GetImp()->ApplyFrustum();
}

// The planes of a frustum symmetric about the view axis (the left and bottom
// values are not read), each through three points in the order that turns
// its normal inwards. The six planes are reused when they exist.
void CameraPerspective::CreateFrustumPlanes(oxa::Frustum& frustum, float, float right, float, float top,
                                            float nearPlane, float farPlane, bool toUserAxes)
{
    oxa::Vector3 axisX(1, 0, 0), axisY(0, 1, 0), axisZ(0, 0, 1);
    if (toUserAxes) {
        const oxa::Matrix44& m = GetOrvoToUserCoordSystem();
        // The columns of the matrix are the images of the three axes. Its translation, in entries
        // 3, 7 and 11, is not read, so the apex stays at the origin in either space.
        axisX = oxa::Vector3(m.m[0], m.m[4], m.m[8]);
        axisY = oxa::Vector3(m.m[1], m.m[5], m.m[9]);
        axisZ = oxa::Vector3(m.m[2], m.m[6], m.m[10]);
    }
    const oxa::Vector3 r = axisX * right;
    const oxa::Vector3 u = axisY * top;
    const oxa::Vector3 n = axisZ * -nearPlane;
    const oxa::Vector3 bl = n - r - u, br = n + r - u, tl = n - r + u, tr = n + r + u;
    // Edges run straight from the apex, so a far corner is the near one scaled: with near 1 and
    // far 100, (1, 1, -1) becomes (100, 100, -100).
    const float k = farPlane / nearPlane;
    const oxa::Vector3 brFar = br * k, tlFar = tl * k, trFar = tr * k;
    const oxa::Vector3 apex(0, 0, 0);
    if (frustum.size() != 6) {
        frustum.clear();
        frustum.resize(6);
    }
    // The order is left, top, right, bottom, near, far, unlike the orthogonal camera's left,
    // right, bottom, top, near, far.
    frustum[0] = oxa::Plane(apex, bl, tl);
    frustum[1] = oxa::Plane(apex, tl, tr);
    frustum[2] = oxa::Plane(apex, tr, br);
    frustum[3] = oxa::Plane(apex, br, bl);
    frustum[4] = oxa::Plane(tl, tr, br);
    // The last two corners are swapped compared with the near plane, which turns this normal the
    // opposite way.
    frustum[5] = oxa::Plane(tlFar, brFar, trFar);
}

bool CameraPerspective::CreateRayFromScreenPosition(float x, float y, bool inRenderTargetSpace,
                                                    oxa::Vector3& nearPoint, oxa::Vector3& farPoint)
{
    if (!ViewportPosition(x, y, inRenderTargetSpace))
        return false;
    const float px = m_frustum[0] + (m_frustum[1] - m_frustum[0]) * x;
    const float py = m_frustum[2] + (m_frustum[3] - m_frustum[2]) * y;
    // The ray spreads with depth: px 0.5 at near 1 becomes 50 at far 100. On failure above,
    // neither output point is written.
    const float k = m_frustum[5] / m_frustum[4];
    GetOrvoToUserCoordSystem().TransformPoint(nearPoint, oxa::Vector3(px, py, -m_frustum[4]));
    GetOrvoToUserCoordSystem().TransformPoint(farPoint, oxa::Vector3(px * k, py * k, -m_frustum[5]));
    return true;
}

} // namespace orvo
