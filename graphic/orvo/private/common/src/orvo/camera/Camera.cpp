/*
 * Keeps a camera's viewport, frustum and matrices, passes them to the back end and sends render
 * tasks to a dispatcher. Setters mostly store values and raise m_dirty; MakeCurrent applies them
 * when the camera is dirty or another one is current. The frustum window is derived from
 * projection centre, viewport and render target size, and is calculated again when a device is
 * attached or its render target changes. The coordinate system, the current camera and the current
 * device are static, so all cameras share them.
 */
#include <orvo/Camera.h>

#include <orvo/Device.h>
#include <orvo/FrustumWindow.h>
#include <orvo/RenderTask.h>
#include <orvo/RenderTaskDispatcher.h>
#include <orvo_api/Camera.h>

#include <base/Vector4.h>

#include <cstring>

namespace orvo {

namespace {

// Bit for bit, in one call: in the instrumented builds every comparison is
// traced, and this one runs for every camera at every render target change.
bool SameWindow(const float (&a)[6], const float (&b)[6])
{
    // Zero and negative zero count as different here; a false mismatch merely costs one more
    // calculation.
    return std::memcmp(a, b, sizeof(a)) == 0;
}

} // namespace

// The window alone is not enough: switching plane updates on, or changing the coordinate system,
// must force a new calculation even if the six numbers are equal.
bool Camera::SameCalculation(const CalculatedFrustum& a, const CalculatedFrustum& b)
{
    return SameWindow(a.window, b.window) && a.planes == b.planes && a.coordinateSystem == b.coordinateSystem;
}

Camera::Camera(ApertureType type, float pixelAspectRatio, orvo_api::Camera* imp)
    : m_imp(imp),
      m_dispatcher(std::make_unique<RenderTaskDispatcher>(this)),
      m_pixelAspectRatio(pixelAspectRatio),
      m_apertureType(type)
{
}

Camera::Camera(Camera* source, orvo_api::Camera* imp)
    : Resource(source),
      m_imp(imp),
      m_dispatcher(std::make_unique<RenderTaskDispatcher>(this)),
      m_cameraMatrix(source->m_cameraMatrix),
      m_inverseCameraMatrix(source->m_inverseCameraMatrix),
      m_pixelAspectRatio(source->m_pixelAspectRatio),
      m_apertureType(source->m_apertureType),
      m_updatingFrustumPlanes(source->m_updatingFrustumPlanes)
{
    for (int i = 0; i < 4; ++i)
        m_viewport[i] = source->m_viewport[i];
    // Rebuilt from the current static matrices instead of copied, since the source may have
    // computed its own before the coordinate system last changed.
    m_cameraMatrixCoordSysConv = m_cameraMatrix * ms_orvoToUserCoordSystem;
    m_inverseCameraMatrixCoordSysConv = ms_userToOrvoCoordSystem * m_inverseCameraMatrix;
}

Camera::~Camera()
{
    // Disconnected before the device is released, so no device signal can reach a camera that is
    // being taken apart.
    m_deviceSlot.Disconnect();
    m_device.Reset();
    m_imp.Reset();
    if (ms_currentCamera == this)
        ms_currentCamera = nullptr;
    // Whichever camera is current, the device it made current is forgotten.
    ms_currentDevice = nullptr;
    m_dispatcher.reset();
}

[[gnu::hot]] void Camera::Render(RenderTask* task, uint32_t)
{
    if (task->IsVisible()) {
        // Draw chooses the preparation before the dispatch and Drawn follows it. An invisible task
        // skips all of it, read-ahead included.
        if (m_readAhead.Draw(*task))
            task->SetReadAhead();
        else
            task->PrefetchCommandList();
        m_dispatcher->Render(task);
        m_readAhead.Drawn(*task);
    }
}

void Camera::Flush()
{
    m_dispatcher->Flush();
}

void Camera::SetDefaultRenderMethod(RenderMethod* method)
{
    m_dispatcher->SetDefaultRenderMethod(method);
}

orvo_api::Camera* Camera::GetImpCamera() const
{
    return m_imp.Get();
}

[[gnu::hot]] Device* Camera::GetDevice() const
{
    return m_device.Get();
}

void Camera::GetViewport(float& x, float& y, float& width, float& height) const
{
    x = m_viewport[0];
    y = m_viewport[1];
    width = m_viewport[2];
    height = m_viewport[3];
}

void Camera::SetViewport(float x, float y, float width, float height)
{
    m_viewport[0] = x;
    m_viewport[1] = y;
    m_viewport[2] = width;
    m_viewport[3] = height;
    m_dirty = true;
}

void Camera::GetFrustum(float& left, float& right, float& bottom, float& top, float& nearPlane,
                        float& farPlane) const
{
    ReadFrustumWindow(m_frustum, left, right, bottom, top, nearPlane, farPlane);
}

void Camera::SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    WriteFrustumWindow(m_frustum, left, right, bottom, top, nearPlane, farPlane);
    m_dirty = true;
}

void Camera::GetProjectionCenter(float& x, float& y) const
{
    x = m_projectionCenter[0];
    y = m_projectionCenter[1];
}

void Camera::GetProjectionMultiplier(float& x, float& y) const
{
    x = m_projectionMultiplier[0];
    y = m_projectionMultiplier[1];
}

void Camera::SetCameraMatrix(const oxa::Matrix44& matrix)
{
    m_cameraMatrix = matrix;
    // The inverse comes first because the converted inverse below is built from it.
    m_inverseCameraMatrix.Inverse(matrix);
    m_inverseCameraMatrixCoordSysConv = ms_userToOrvoCoordSystem * m_inverseCameraMatrix;
    m_cameraMatrixCoordSysConv = m_cameraMatrix * ms_orvoToUserCoordSystem;
    m_axesDirty = true;
    m_dirty = true;
}

void Camera::RefreshCameraAxes()
{
    m_cameraMatrixCoordSysConv.TransformVector(m_right, oxa::Vector3(1.0f, 0.0f, 0.0f));
    m_cameraMatrixCoordSysConv.TransformVector(m_up, oxa::Vector3(0.0f, 1.0f, 0.0f));
    // The viewing direction is negative z in the user's system, carried into the camera's
    // orientation like the other two axes.
    m_cameraMatrixCoordSysConv.TransformVector(m_direction, oxa::Vector3(0.0f, 0.0f, -1.0f));
    m_right.Normalize();
    m_up.Normalize();
    m_direction.Normalize();
    m_axesDirty = false;
}

// The three vectors are normalized in place, so the caller's copies change as well.
void Camera::SetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out)
{
    right.Normalize();
    up.Normalize();
    out.Normalize();
    // Each axis becomes a column: right in elements 0, 4 and 8, up in 1, 5 and 9, out in 2, 6 and
    // 10. GetCoordinateSystem reads the same places, so both must change together.
    ms_orvoToUserCoordSystem = oxa::Matrix44(right.x, up.x, out.x, 0.0f,  //
                                             right.y, up.y, out.y, 0.0f,  //
                                             right.z, up.z, out.z, 0.0f,  //
                                             0.0f, 0.0f, 0.0f, 1.0f);
    ms_userToOrvoCoordSystem.Inverse(ms_orvoToUserCoordSystem);
    // A new generation makes every stored frustum calculation compare as outdated.
    ++ms_coordinateSystemGeneration;
    orvo_api::Camera::SetCoordinateSystem(ms_userToOrvoCoordSystem, ms_orvoToUserCoordSystem);
}

void Camera::GetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out)
{
    const oxa::Matrix44& m = ms_orvoToUserCoordSystem;
    right = oxa::Vector3(m.m[0], m.m[4], m.m[8]);
    up = oxa::Vector3(m.m[1], m.m[5], m.m[9]);
    out = oxa::Vector3(m.m[2], m.m[6], m.m[10]);
}

void Camera::AttachCameraToDevice(Device* device)
{
    // The device must not be null. It is stored before CalculateFrustum runs, which takes the
    // render target size from it, and the slot leaves any earlier device before joining the new
    // one.
    m_device = device;
    m_dirty = true;
    m_deviceSlot.Disconnect();
    device->m_signal.Connect(m_deviceSlot);
    CalculateFrustum(device->GetPixelAspectRatioCorrection());
}

void Camera::SetCommon(ApertureType type, float nearPlane, float farPlane, float viewportX, float viewportY,
                       float viewportWidth, float viewportHeight, float pixelAspectRatio, ProjectionCenterSpace space,
                       float centerX, float centerY, float multiplierX, float multiplierY)
{
    m_apertureType = type;
    SetViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    m_pixelAspectRatio = pixelAspectRatio;
    m_projectionCenterSpace = space;
    m_projectionCenter[0] = centerX;
    m_projectionCenter[1] = centerY;
    m_projectionMultiplier[0] = multiplierX;
    m_projectionMultiplier[1] = multiplierY;
    // Near and far alone are written here; the four sides stay as they were until FinishSetting
    // works them out, so it has to follow.
    m_frustum[4] = nearPlane;
    m_frustum[5] = farPlane;
}

void Camera::SetCommonLike(const Camera& source)
{
    float frustum[6], center[2], multiplier[2];
    source.GetFrustum(frustum[0], frustum[1], frustum[2], frustum[3], frustum[4], frustum[5]);
    source.GetProjectionCenter(center[0], center[1]);
    source.GetProjectionMultiplier(multiplier[0], multiplier[1]);
    // The viewport passed is this camera's own, while everything else comes from the source.
    SetCommon(source.GetApertureType(), frustum[4], frustum[5], m_viewport[0], m_viewport[1], m_viewport[2],
              m_viewport[3], source.GetPixelAspectRatio(), source.GetProjectionCenterSpace(), center[0], center[1],
              multiplier[0], multiplier[1]);
}

void Camera::FinishSetting()
{
    // Without a device the sides get a placeholder window from -1 to 1; attaching a device later
    // replaces it.
    if (m_device)
        CalculateFrustum(m_device->GetPixelAspectRatioCorrection());
    else
        SetFrustum(-1.0f, 1.0f, -1.0f, 1.0f, m_frustum[4], m_frustum[5]);
}

void Camera::CalculateFrustum(bool)
{
    float cx = m_projectionCenter[0];
    float cy = m_projectionCenter[1];
    if (m_projectionCenterSpace == PROJECTION_CENTER_SCREEN_SPACE) {
        // Brings a centre given in target fractions into the viewport's own: with viewport x 0.5
        // and width 0.5, 0.75 becomes 0.5. Viewport width and height must not be zero.
        cx = (cx - m_viewport[0]) / m_viewport[2];
        cy = (cy - m_viewport[1]) / m_viewport[3];
    }
    // With no device a 1 by 1 target leaves the proportions to the viewport fractions.
    uint32_t targetWidth = 1;
    uint32_t targetHeight = 1;
    if (m_device)
        m_device->GetRenderTargetSize(targetWidth, targetHeight);
    float width = 0.0f;
    float height = 0.0f;
    ComputeViewSize(static_cast<float>(targetWidth) * m_viewport[2], static_cast<float>(targetHeight) * m_viewport[3],
                    width, height);
    const float nearPlane = m_frustum[4];
    const float farPlane = m_frustum[5];
    // The centre splits the view size into its two sides. For a width of 2, cx = 0.5 gives -1 to 1
    // and cx = 0 gives 0 to 2, an off-centre window.
    const float left = -cx * width;
    const float right = (1.0f - cx) * width;
    const float bottom = -cy * height;
    const float top = (1.0f - cy) * height;
    CalculatedFrustum calculated{{left, right, bottom, top, nearPlane, farPlane},
                                 m_updatingFrustumPlanes,
                                 ms_coordinateSystemGeneration};
    // Every render target change calculates the frustum of every camera of
    // the device, mostly to the same window: when the window is the one the
    // last calculation wrote, still in place, the planes and the projection
    // made from it stay. The camera is still applied anew.
    if (m_frustumCalculated && SameCalculation(calculated, m_calculatedFrustum) &&
        SameWindow(m_frustum, m_calculatedFrustum.window)) {
        m_dirty = true;
        return;
    }
    SetFrustum(left, right, bottom, top, nearPlane, farPlane);
    if (m_updatingFrustumPlanes)
        CreateFrustumPlanes(m_frustumPlanes, left, right, bottom, top, nearPlane, farPlane, true);
    SetBackEndFrustum(left, right, bottom, top, nearPlane, farPlane);
    // Remembered after the planes and the back end have received the window, so that a later match
    // can skip both.
    m_calculatedFrustum = calculated;
    m_frustumCalculated = true;
}

[[gnu::hot]] void Camera::MakeCurrent()
{
    // Both conditions are needed: an unchanged camera must still be applied again after another
    // one was current.
    if (!m_dirty && ms_currentCamera == this) [[likely]]
        return;
    ApplyViewport();
    ApplyFrustum(m_frustum[0], m_frustum[1], m_frustum[2], m_frustum[3], m_frustum[4], m_frustum[5]);
    ApplyCameraMatrix();
    ms_currentCamera = this;
    ms_currentDevice = m_device.Get();
    if (m_device)
        m_device->MakeCurrent();
    m_dirty = false;
}

void Camera::ApplyViewport()
{
    if (!m_imp)
        return;
    uint32_t width = 0;
    uint32_t height = 0;
    if (m_device)
        m_device->GetRenderTargetSize(width, height);
    // For a 640 by 480 target and the viewport (0, 0.25, 1, 0.5), the top edge is 480 * (1 - 0.25
    // - 0.5) = 120 and the height 240. The casts drop fractions, and y plus height must not exceed
    // 1, or the top edge would be negative.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A bottom-left fractional viewport becomes a top-left pixel rectangle.
    m_imp->SetViewport(static_cast<uint32_t>(w * m_viewport[0]),
                       static_cast<uint32_t>(h * (1.0f - m_viewport[1] - m_viewport[3])),
                       static_cast<uint32_t>(w * m_viewport[2]), static_cast<uint32_t>(h * m_viewport[3]));
}

void Camera::ApplyCameraMatrix()
{
    if (m_imp)
        m_imp->SetCameraMatrices(m_inverseCameraMatrix, m_cameraMatrix, m_inverseCameraMatrixCoordSysConv,
                                 m_cameraMatrixCoordSysConv);
}

void Camera::GetProjectionMatrix(oxa::Matrix44& matrix) const
{
    // Identity stands in when there is no back-end camera, so callers can always multiply by the
    // result.
    matrix = m_imp ? m_imp->GetProjection() : oxa::Matrix44::Identity;
}

// Takes points in camera space, in the user's axes, and overwrites them with their normalized
// device coordinates; out receives viewport fractions. The visible array is optional.
void Camera::ProjectVertices(oxa::Vector3* points, uint32_t count, oxa::Vector2* out, bool* visible) const
{
    oxa::Matrix44 projection;
    GetProjectionMatrix(projection);
    for (uint32_t i = 0; i < count; ++i) {
        oxa::Vector3 engine;
        ms_userToOrvoCoordSystem.TransformPoint(engine, points[i]);
        // The camera looks along negative z, so a point at z = -10 has depth 10. It is compared
        // with the near and far distances below.
        const float depth = -engine.z;
        oxa::Vector4 clip;
        projection.Transform(clip, oxa::Vector4(engine, 1.0f));
        // The perspective divide: a point on the frustum's edge lands on the
        // viewport's edge at every depth.
        const float w = clip.w != 0.0f ? clip.w : 1.0f;
        points[i] = oxa::Vector3(clip.x / w, clip.y / w, clip.z / w);
        // Maps -1..1 to 0..1: clip x 1 with w 2 gives 0.5, which becomes 0.75.
        out[i].x = (points[i].x + 1.0f) * 0.5f;
        out[i].y = (points[i].y + 1.0f) * 0.5f;
        if (visible)
            visible[i] = depth >= m_frustum[4] && depth <= m_frustum[5] && out[i].x >= 0.0f && out[i].x <= 1.0f &&
                         out[i].y >= 0.0f && out[i].y <= 1.0f;
    }
}

bool Camera::ViewportPosition(float& x, float& y, bool inRenderTargetSpace) const
{
    // Converts the caller's x and y in place. With viewport x 0.5 and width 0.5, a target position
    // of 0.75 becomes 0.5. Points exactly on an edge count as inside.
    if (inRenderTargetSpace) {
        x = (x - m_viewport[0]) / m_viewport[2];
        y = (y - m_viewport[1]) / m_viewport[3];
    }
    return x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f;
}

void Camera::AttachCloneLikeThis(Camera* clone) const
{
    // The clone joins this camera's device and calculates its frustum there; without a device it
    // stays unattached.
    if (clone && m_device)
        clone->AttachCameraToDevice(m_device.Get());
}

void Camera::OnSignalFromDevice(EnumEvent event, bool flag)
{
    // The end of rendering flushes the render groups; a new render target
    // reshapes the frustum.
    if (event == EVENT_DEVICE_END_RENDERING) {
        // The groups are flushed while the read-ahead frame is still open, as flushing may still
        // draw.
        Flush();
        m_readAhead.EndFrame();
    } else if (event == EVENT_DEVICE_RENDERTARGET_CHANGED) {
        CalculateFrustum(flag);
    }
}

} // namespace orvo
