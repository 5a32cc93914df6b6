#include <orvo_gl/TransformState.h>

#include <orvo_api/Camera.h>

namespace orvo_api {

namespace {

TransformState& State()
{
    return *TransformState::GetSingletonInstance();
}

// Hands a projection (row by row, for column vectors) to the transform
// state in OpenGL's column-major order.
void LoadProjection(const oxa::Matrix44& projection)
{
    TransformState& state = State();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            state.m_projection[column * 4 + row] = projection.m[row * 4 + column];
    state.m_projectionDirty = true;
}

} // namespace

void Camera::SetCameraMatrices(const oxa::Matrix44& inverse, const oxa::Matrix44& camera,
                               const oxa::Matrix44& inverseConverted, const oxa::Matrix44& cameraConverted)
{
    m_inverse = inverse;
    m_camera = camera;
    m_inverseConverted = inverseConverted;
    m_cameraConverted = cameraConverted;
    TransformState& state = State();
    state.m_view = inverseConverted;
    state.m_inverseCamera = inverse;
    state.m_modelViewDirty = true;
}

void Camera::SetCoordinateSystem(const oxa::Matrix44& userToEngine, const oxa::Matrix44& engineToUser)
{
    TransformState& state = State();
    state.m_userToEngine = userToEngine;
    state.m_engineToUser = engineToUser;
}

// The glOrtho matrix (depth mapped to -1 to 1). It takes effect at once, and
// again whenever the camera is made current.
void CameraOrthogonal::ComputeProjection(float l, float r, float b, float t, float n, float f)
{
    KeepFrustum(l, r, b, t, n, f);
    m_projection = oxa::Matrix44(2.0f / (r - l), 0.0f, 0.0f, -(r + l) / (r - l),  //
                                 0.0f, 2.0f / (t - b), 0.0f, -(t + b) / (t - b),  //
                                 0.0f, 0.0f, -2.0f / (f - n), -(f + n) / (f - n), //
                                 0.0f, 0.0f, 0.0f, 1.0f);
    LoadProjection(m_projection);
}

void CameraOrthogonal::ApplyFrustum()
{
    LoadProjection(m_projection);
}

// The glFrustum matrix (depth mapped to -1 to 1); it takes effect when the
// camera is made current.
void CameraPerspective::ComputeProjection(float l, float r, float b, float t, float n, float f)
{
    KeepFrustum(l, r, b, t, n, f);
    m_projection = oxa::Matrix44(2.0f * n / (r - l), 0.0f, (r + l) / (r - l), 0.0f, //
                                 0.0f, 2.0f * n / (t - b), (t + b) / (t - b), 0.0f, //
                                 0.0f, 0.0f, -(f + n) / (f - n), -2.0f * f * n / (f - n), //
                                 0.0f, 0.0f, -1.0f, 0.0f);
}

void CameraPerspective::ApplyFrustum()
{
    LoadProjection(m_projection);
}

} // namespace orvo_api
