/*
 * Turns the engine's camera state into Direct3D's viewport, view and projection, and keeps
 * process-wide copies of what sprites and lights read back through orvo_dx. ComputeProjection only
 * stores a frustum and its matrix in the camera; ApplyFrustum sends them to the device, using the
 * viewport stored by SetViewport. The process-wide values belong to whichever camera set them
 * last, and they are updated even when no device is current.
 */
#include "Conversions.h"
#include "DeviceBody.h"

#include <orvo_dx/CoordinateSystem.h>

#include <orvo/Configuration.h>
#include <orvo_api/Camera.h>

namespace orvo_dx {

namespace {

// Both conversions in the engine's layout; the platform's are their
// transposes (ConvertMatrix).
oxa::Matrix44 g_userToEngine = oxa::Matrix44::Identity;
oxa::Matrix44 g_engineToUser = oxa::Matrix44::Identity;
oxa::Vector3 g_lightReference(0.0f, -1.0f, 0.0f);
oxa::Matrix44 g_cameraConverted = oxa::Matrix44::Identity;
oxa::Matrix44 g_screen = oxa::Matrix44::Identity;
float g_screenNear = 0.0f;

} // namespace

const oxa::Matrix44& GetUserToEngine()
{
    return g_userToEngine;
}

const oxa::Matrix44& GetEngineToUser()
{
    return g_engineToUser;
}

void RecordLightReferenceDirection()
{
    // A snapshot: a later SetCoordinateSystem does not alter the direction until this is called
    // again.
    g_engineToUser.TransformPoint(g_lightReference, oxa::Vector3(0.0f, -1.0f, 0.0f));
}

const oxa::Matrix44& GetCameraMatrixConverted()
{
    return g_cameraConverted;
}

const oxa::Vector3& GetLightReferenceDirection()
{
    return g_lightReference;
}

const oxa::Matrix44& GetScreenMatrix()
{
    return g_screen;
}

float GetScreenNear()
{
    return g_screenNear;
}

} // namespace orvo_dx

namespace orvo_api {

namespace {

// Makes a camera's projection the current one: the screen sprites' mapping
// follows its window, and the projection is shifted by half a pixel for a
// perspective camera so that texel centres meet pixel centres as they do on
// the other platforms.
void ApplyProjection(const oxa::Matrix44& projection, const uint32_t (&viewport)[4], const Camera& camera)
{
    float l = 0.0f, r = 0.0f, b = 0.0f, t = 0.0f, n = 0.0f, f = 0.0f;
    camera.GetFrustum(l, r, b, t, n, f);
    // Maps the unit square onto the window: with l = -2 and r = 2, x = 0.25 lands at -2 + 0.25 * 4
    // = -1.
    orvo_dx::g_screen = oxa::Matrix44(r - l, 0.0f, 0.0f, l, //
                                      0.0f, t - b, 0.0f, b, //
                                      0.0f, 0.0f, 1.0f, 0.0f, //
                                      0.0f, 0.0f, 0.0f, 1.0f);
    orvo_dx::g_screenNear = n;
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr)
        return;
    D3DMATRIX transposed{};
    ConvertMatrix(projection, transposed);
    // After the transposition this is the factor by which z enters w: -1 for the perspective
    // matrix built below and 0 for the orthogonal one, which thus gets no shift. The viewport
    // tests keep the divisions from a zero size.
    const float w = transposed.m[2][3];
    if (w != 0.0f && viewport[2] != 0 && viewport[3] != 0) {
        // The offset is multiplied by z and later divided by w = -z, so it is the same at every
        // depth. For a width of 640 the z factor grows by 1/640 and x moves by -1/640 after the
        // division, half of a pixel's 2/640; y moves up by half a pixel likewise.
        transposed.m[2][0] += -w / static_cast<float>(viewport[2]);
        transposed.m[2][1] += w / static_cast<float>(viewport[3]);
    }
    device->SetTransform(D3DTS_PROJECTION, &transposed);
}

} // namespace

// The projection's half-pixel shift depends on this size but is not renewed here, so ApplyFrustum
// has to follow a change of viewport.
void Camera::SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    m_viewport[0] = x;
    m_viewport[1] = y;
    m_viewport[2] = width;
    m_viewport[3] = height;
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr)
        return;
    const D3DVIEWPORT9 viewport{x, y, width, height, 0.0f, 1.0f};
    device->SetViewport(&viewport);
    const orvo::Configuration* config = orvo::Configuration::Get();
    if (config != nullptr && config->caps.scissor_test) {
        // A RECT holds edges, not sizes: x = 10 with width 640 gives a right edge of 650.
        const RECT scissor{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
                           static_cast<int32_t>(y + height)};
        device->SetScissorRect(&scissor);
    }
}

void Camera::SetCameraMatrices(const oxa::Matrix44& inverse, const oxa::Matrix44& camera,
                               const oxa::Matrix44& inverseConverted, const oxa::Matrix44& cameraConverted)
{
    m_inverse = inverse;
    m_camera = camera;
    m_inverseConverted = inverseConverted;
    m_cameraConverted = cameraConverted;
    orvo_dx::g_cameraConverted = cameraConverted;
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr)
        return;
    D3DMATRIX view{};
    // The view transform is the inverse of the camera matrix, while the copy kept for sprites
    // above is the camera matrix itself.
    ConvertMatrix(inverseConverted, view);
    device->SetTransform(D3DTS_VIEW, &view);
}

void Camera::SetCoordinateSystem(const oxa::Matrix44& userToEngine, const oxa::Matrix44& engineToUser)
{
    orvo_dx::g_userToEngine = userToEngine;
    orvo_dx::g_engineToUser = engineToUser;
}

// Depth runs from 0 at the near plane to 1 at the far one, as Direct3D
// clips it.
void CameraOrthogonal::ComputeProjection(float l, float r, float b, float t, float n, float f)
{
    KeepFrustum(l, r, b, t, n, f);
    // The camera looks down negative z. With n = 1 and f = 101, z = -1 gives 0.01 - 0.01 = 0 and z
    // = -101 gives 1.01 - 0.01 = 1. Opposite planes must differ, or a division by zero follows.
    m_projection = oxa::Matrix44(2.0f / (r - l), 0.0f, 0.0f, -(r + l) / (r - l), //
                                 0.0f, 2.0f / (t - b), 0.0f, -(t + b) / (t - b), //
                                 0.0f, 0.0f, -1.0f / (f - n), -n / (f - n),      //
                                 0.0f, 0.0f, 0.0f, 1.0f);
}

void CameraOrthogonal::ApplyFrustum()
{
    ApplyProjection(m_projection, m_viewport, *this);
}

void CameraPerspective::ComputeProjection(float l, float r, float b, float t, float n, float f)
{
    KeepFrustum(l, r, b, t, n, f);
    // The last row makes w = -z. With n = 1 and f = 101, z = -101 gives 102.01 - 1.01 = 101, which
    // divided by w = 101 is depth 1; z = -1 gives 0.
    m_projection = oxa::Matrix44(2.0f * n / (r - l), 0.0f, (r + l) / (r - l), 0.0f, //
                                 0.0f, 2.0f * n / (t - b), (t + b) / (t - b), 0.0f, //
                                 0.0f, 0.0f, -f / (f - n), -n * f / (f - n),        //
                                 0.0f, 0.0f, -1.0f, 0.0f);
}

void CameraPerspective::ApplyFrustum()
{
    ApplyProjection(m_projection, m_viewport, *this);
}

} // namespace orvo_api
