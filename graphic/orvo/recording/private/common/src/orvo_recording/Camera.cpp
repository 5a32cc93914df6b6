/*
 * Camera back end that keeps the viewport and matrices it is given and logs each request to the
 * shared Recorder instead of driving a device. The ComputeProjection methods do real arithmetic
 * and leave the result in m_projection, whereas ApplyFrustum only leaves a line in the log.
 */
#include <orvo/Configuration.h>
#include <orvo_api/Camera.h>
#include <orvo_recording/Recorder.h>

namespace orvo_api {

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

} // namespace

void Camera::SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    m_viewport[0] = x;
    m_viewport[1] = y;
    m_viewport[2] = width;
    m_viewport[3] = height;
    Log().Record("Camera::SetViewport %u %u %u %u", x, y, width, height);
    // The scissor is logged by its corners, not its size: a viewport of 10 20 100 50 gives a
    // scissor of 10 20 110 70. Without a configuration or the capability there is no scissor line.
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    if (configuration && configuration->caps.scissor_test)
        Log().Record("Camera::SetScissor %u %u %u %u", x, y, x + width, y + height);
}

void Camera::SetCameraMatrices(const oxa::Matrix44& inverse, const oxa::Matrix44& camera,
                               const oxa::Matrix44& inverseConverted, const oxa::Matrix44& cameraConverted)
{
    m_inverse = inverse;
    m_camera = camera;
    m_inverseConverted = inverseConverted;
    m_cameraConverted = cameraConverted;
    Log().Record("Camera::SetCameraMatrices");
}

void Camera::SetCoordinateSystem(const oxa::Matrix44&, const oxa::Matrix44&)
{
    Log().Record("Camera::SetCoordinateSystem");
}

// Depth maps to 0 to 1, as the platform convention of this back end.
void CameraOrthogonal::ComputeProjection(float l, float r, float b, float t, float n, float f)
{
    KeepFrustum(l, r, b, t, n, f);
    // The camera looks down negative z and the translation sits in the last column. With n = 1 and
    // f = 101, z = -1 maps to 0.01 - 0.01 = 0 and z = -101 to 1.01 - 0.01 = 1. Opposite planes
    // must differ, or a division by zero results.
    m_projection = oxa::Matrix44(2.0f / (r - l), 0.0f, 0.0f, -(r + l) / (r - l),  //
                                 0.0f, 2.0f / (t - b), 0.0f, -(t + b) / (t - b),  //
                                 0.0f, 0.0f, -1.0f / (f - n), -n / (f - n),       //
                                 0.0f, 0.0f, 0.0f, 1.0f);
    Log().Record("CameraOrthogonal::ComputeProjection %g %g %g %g %g %g", l, r, b, t, n, f);
}

void CameraOrthogonal::ApplyFrustum()
{
    Log().Record("CameraOrthogonal::ApplyFrustum");
}

void CameraPerspective::ComputeProjection(float l, float r, float b, float t, float n, float f)
{
    KeepFrustum(l, r, b, t, n, f);
    // The last row puts -z into w, so depth is right only after the division. With n = 1 and f =
    // 11, z = -11 gives (121 - 11) / 10 = 11, and dividing by w = 11 yields 1.
    m_projection = oxa::Matrix44(2.0f * n / (r - l), 0.0f, (r + l) / (r - l), 0.0f,  //
                                 0.0f, 2.0f * n / (t - b), (t + b) / (t - b), 0.0f,  //
                                 0.0f, 0.0f, -f / (f - n), -n * f / (f - n),         //
                                 0.0f, 0.0f, -1.0f, 0.0f);
    Log().Record("CameraPerspective::ComputeProjection %g %g %g %g %g %g", l, r, b, t, n, f);
}

void CameraPerspective::ApplyFrustum()
{
    Log().Record("CameraPerspective::ApplyFrustum");
}

} // namespace orvo_api
