/*
 * Ties a core camera to a scene node: attaching the object, or a later UpdateCameraMatrix, passes
 * the node's global matrix to the core camera, and nearly everything else is forwarded to that
 * core camera. The core camera is held by a counted reference and used without a null check, so a
 * camera object has to be built around a real one, as the Create functions of the two projections
 * see to. The coordinate system calls at the end go to the core class and involve no single
 * camera.
 */
#include <nevra/Camera.h>

#include <nevra/Node.h>

#include <orvo/Camera.h>

namespace nevra {

Camera::Camera(orvo::Camera* camera) : m_camera(camera) {}

Camera::~Camera()
{
    m_camera.Reset();
}

// Gives null alike for a null node, a node without an object and a node whose object is of another
// kind, so callers need a single check.
Camera* Camera::FromNode(Node* node)
{
    Object* object = node ? node->GetObject() : nullptr;
    return object ? object->GetCamera() : nullptr;
}

void Camera::SetNode(Node* node)
{
    Object::SetNode(node);
    // Detaching leaves the core camera with the last matrix it was given.
    if (node)
        m_camera->SetCameraMatrix(*node->GetGlobalMatrix44());
}

// Passes on the matrix as the node has it stored and refreshes nothing itself, so the node must be
// refreshed first. Does nothing while no node carries the camera.
void Camera::UpdateCameraMatrix()
{
    if (m_node)
        m_camera->SetCameraMatrix(*m_node->GetGlobalMatrix44());
}

void Camera::CreateFrustumPlanes(oxa::Frustum& frustum, float left, float right, float bottom, float top,
                                 float nearPlane, float farPlane, bool toUserAxes)
{
    m_camera->CreateFrustumPlanes(frustum, left, right, bottom, top, nearPlane, farPlane, toUserAxes);
}

void Camera::AttachCameraToDevice(orvo::Device* device)
{
    m_camera->AttachCameraToDevice(device);
}

void Camera::Render(orvo::RenderTask* task, uint32_t cullingMask)
{
    m_camera->Render(task, cullingMask);
}

void Camera::Flush()
{
    m_camera->Flush();
}

bool Camera::CreateRayFromScreenPosition(float x, float y, bool inRenderTargetSpace, oxa::Vector3& origin,
                                         oxa::Vector3& direction)
{
    return m_camera->CreateRayFromScreenPosition(x, y, inRenderTargetSpace, origin, direction);
}

void Camera::GetViewport(float& x, float& y, float& width, float& height) const
{
    m_camera->GetViewport(x, y, width, height);
}

void Camera::GetFrustum(float& left, float& right, float& bottom, float& top, float& nearPlane,
                        float& farPlane) const
{
    m_camera->GetFrustum(left, right, bottom, top, nearPlane, farPlane);
}

void Camera::GetCameraMatrixCoordSysConv(oxa::Matrix44& matrix) const
{
    matrix = m_camera->GetCameraMatrixCoordSysConv();
}

void Camera::GetInverseCameraMatrixCoordSysConv(oxa::Matrix44& matrix) const
{
    matrix = m_camera->GetInverseCameraMatrixCoordSysConv();
}

orvo::Camera::ProjectionCenterSpace Camera::GetProjectionCenterSpace() const
{
    return m_camera->GetProjectionCenterSpace();
}

bool Camera::IsCulled(oxa::BoundingVolume* volume, uint32_t& planeMask) const
{
    // The test runs on a local copy of the planes; planeMask travels by reference, so the volume
    // reads the caller's mask and may change it.
    oxa::Frustum planes = m_camera->GetFrustumPlanes();
    return volume->IsCulled(planes, planeMask);
}

void Camera::ProjectVertices(oxa::Vector3* points, uint32_t count, oxa::Vector2* projected, bool* visible) const
{
    m_camera->ProjectVertices(points, count, projected, visible);
}

void Camera::SetDefaultRenderMethod(orvo::RenderMethod* method)
{
    m_camera->SetDefaultRenderMethod(method);
}

const oxa::Matrix44& Camera::GetUserToOrvoCoordinateSystem()
{
    return orvo::Camera::GetUserToOrvoCoordSystem();
}

const oxa::Matrix44& Camera::GetOrvoToUserCoordinateSystem()
{
    return orvo::Camera::GetOrvoToUserCoordSystem();
}

void Camera::SetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out)
{
    orvo::Camera::SetCoordinateSystem(right, up, out);
}

void Camera::GetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out)
{
    orvo::Camera::GetCoordinateSystem(right, up, out);
}

} // namespace nevra
