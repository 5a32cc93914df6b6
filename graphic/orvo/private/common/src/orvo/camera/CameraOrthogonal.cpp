/*
 * Sets up parallel-projection cameras and turns an aperture and a viewport into view extents, clip
 * planes and pick rays. Creation and cloning both store the common settings first, put the
 * aperture into both extents and end with FinishSetting. ComputeViewSize takes the extent named by
 * the aperture type as its input and overwrites the other one. Pick rays read m_frustum in the
 * order left, right, bottom, top, near, far.
 */
#include <orvo/CameraOrthogonal.h>

#include <orvo_api/Camera.h>

namespace orvo {

CameraOrthogonal* CameraOrthogonal::Create(Device* device, float aperture, ApertureType type, float nearPlane,
                                           float farPlane, float viewportX, float viewportY, float viewportWidth,
                                           float viewportHeight, float pixelAspectRatio, ProjectionCenterSpace space,
                                           float centerX, float centerY, float multiplierX, float multiplierY)
{
    CameraOrthogonal* camera = new CameraOrthogonal(type, pixelAspectRatio);
    if (!camera)
        return nullptr;
    camera->SetCameraOrthogonal(aperture, type, nearPlane, farPlane, viewportX, viewportY, viewportWidth,
                                viewportHeight, pixelAspectRatio, space, centerX, centerY, multiplierX, multiplierY);
    // Attached after the settings, so the device gets a camera whose aperture is already stored.
    // With a null device the camera is returned unattached.
    if (device)
        camera->AttachCameraToDevice(device);
    return camera;
}

CameraOrthogonal::CameraOrthogonal(ApertureType type, float pixelAspectRatio)
    : Camera(type, pixelAspectRatio, new orvo_api::CameraOrthogonal)
{
}

CameraOrthogonal::CameraOrthogonal(CameraOrthogonal* source) : Camera(source, new orvo_api::CameraOrthogonal)
{
    SetCommonLike(*source);
    // The extent that matches the aperture type is the one that was set; the other may have been
    // derived from the source's viewport. Copying the set one into both leaves the clone as
    // SetCameraOrthogonal would.
    const float aperture = source->GetApertureType() == APERTURE_VERTICAL ? source->m_height : source->m_width;
    m_width = aperture;
    m_height = aperture;
    FinishSetting();
    source->AttachCloneLikeThis(this);
}

CameraOrthogonal* CameraOrthogonal::Clone(EnumCloneType kind)
{
    // Shared and deep clones are made the same way; another kind gives null.
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new CameraOrthogonal(this);
}

void CameraOrthogonal::SetCameraOrthogonal(float aperture, ApertureType type, float nearPlane, float farPlane,
                                           float viewportX, float viewportY, float viewportWidth,
                                           float viewportHeight, float pixelAspectRatio, ProjectionCenterSpace space,
                                           float centerX, float centerY, float multiplierX, float multiplierY)
{
    SetCommon(type, nearPlane, farPlane, viewportX, viewportY, viewportWidth, viewportHeight, pixelAspectRatio,
              space, centerX, centerY, multiplierX, multiplierY);
    m_width = aperture;
    m_height = aperture;
    FinishSetting();
}

void CameraOrthogonal::ComputeViewSize(float viewportWidth, float viewportHeight, float& width, float& height)
{
    if (GetApertureType() == APERTURE_VERTICAL) {
        height = GetApertureMultiplier() * m_height;
        // With a viewport of 1 by 0.5, square pixels and a height of 10, the width is 1 / 0.5 * 10
        // = 20. The viewport height must not be zero. The multiplier is never written back into
        // m_height, so repeated calls do not compound it.
        width = viewportWidth / viewportHeight * height * GetPixelAspectRatio();
        m_width = width;
    } else {
        width = GetApertureMultiplier() * m_width;
        height = viewportHeight / viewportWidth * width / GetPixelAspectRatio();
        m_height = height;
    }
}

orvo_api::CameraOrthogonal* CameraOrthogonal::GetImp() const
{
    // The cast is unchecked; it holds because both constructors hand the base an
    // orvo_api::CameraOrthogonal.
    return static_cast<orvo_api::CameraOrthogonal*>(GetImpCamera());
}

void CameraOrthogonal::SetBackEndFrustum(float left, float right, float bottom, float top, float nearPlane,
                                         float farPlane)
{
    if (GetImp())
        GetImp()->ComputeProjection(left, right, bottom, top, nearPlane, farPlane);
}

void CameraOrthogonal::ApplyFrustum(float, float, float, float, float, float)
{
    if (GetImp())
        GetImp()->ApplyFrustum();
}

void CameraOrthogonal::CreateFrustumPlanes(oxa::Frustum& frustum, float left, float right, float bottom, float top,
                                           float nearPlane, float farPlane, bool toUserAxes)
{
    // The normals point into the volume, in the order left, right, bottom, top, near, far. The
    // camera looks down negative z, so near 1 and far 100 enclose z from -1 to -100.
    const oxa::Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
    const oxa::Vector3 points[6] = {{left, 0, 0},   {right, 0, 0},      {0, bottom, 0},
                                    {0, top, 0},    {0, 0, -nearPlane}, {0, 0, -farPlane}};
    frustum.clear();
    for (int i = 0; i < 6; ++i) {
        oxa::Vector3 normal = normals[i];
        oxa::Vector3 point = points[i];
        // Normals go through as vectors and points as points, so that a translation moves the
        // points but does not bend the normals.
        if (toUserAxes) {
            GetOrvoToUserCoordSystem().TransformVector(normal, normals[i]);
            GetOrvoToUserCoordSystem().TransformPoint(point, points[i]);
        }
        oxa::Plane plane(normal, point);
        plane.Normalize();
        frustum.push_back(plane);
    }
}

bool CameraOrthogonal::CreateRayFromScreenPosition(float x, float y, bool inRenderTargetSpace,
                                                   oxa::Vector3& nearPoint, oxa::Vector3& farPoint)
{
    if (!ViewportPosition(x, y, inRenderTargetSpace))
        return false;
    // After ViewportPosition, x and y serve as fractions of the frustum: with left -10 and right
    // 10, an x of 0.75 gives -10 + 20 * 0.75 = 5.
    const float px = m_frustum[0] + (m_frustum[1] - m_frustum[0]) * x;
    const float py = m_frustum[2] + (m_frustum[3] - m_frustum[2]) * y;
    // Both ends share px and py, because parallel rays do not spread with depth.
    GetOrvoToUserCoordSystem().TransformPoint(nearPoint, oxa::Vector3(px, py, -m_frustum[4]));
    GetOrvoToUserCoordSystem().TransformPoint(farPoint, oxa::Vector3(px, py, -m_frustum[5]));
    return true;
}

} // namespace orvo
