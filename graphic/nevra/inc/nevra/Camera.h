#pragma once

#include <nevra/Object.h>

#include <orvo/Camera.h>

#include <base/BoundingVolume.h>
#include <base/Frustum.h>
#include <base/RefPtr.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo {
class Device;
class RenderMethod;
class RenderTask;
} // namespace orvo

namespace nevra {

// The sort modes a camera is created with: accepted for the scene files'
// sake, unused (the core camera chooses its own scene managers).
using EnumSortMode = uint32_t;

// Places a rendering-core camera in the tree: the node's global matrix
// becomes the core camera's camera matrix. Everything about projection,
// culling and submission is forwarded to the core camera, which a scene
// camera always holds.
class Camera : public Object {
public:
    static const char* ClassName() { return "nevra::Camera"; }
    const char* GetClassName() const override { return ClassName(); }
    Camera* Clone(orvo::EnumCloneType type) override = 0;
    Camera* GetCamera() override { return this; }

    virtual void CreateFrustumPlanes(oxa::Frustum& frustum, float left, float right, float bottom, float top,
                                     float nearPlane, float farPlane, bool toUserAxes);

    // Copies the node's current global matrix into the core camera; nothing
    // while detached.
    void UpdateCameraMatrix();

    orvo::Camera* GetCoreCamera() const { return m_camera.Get(); }
    // The camera a node carries; null for a node without one (or null).
    static Camera* FromNode(Node* node);

    void AttachCameraToDevice(orvo::Device* device);
    void Render(orvo::RenderTask* task, uint32_t cullingMask);
    void Flush();
    bool CreateRayFromScreenPosition(float x, float y, bool inRenderTargetSpace, oxa::Vector3& origin,
                                     oxa::Vector3& direction);
    void GetViewport(float& x, float& y, float& width, float& height) const;
    void GetFrustum(float& left, float& right, float& bottom, float& top, float& nearPlane, float& farPlane) const;
    void GetCameraMatrix(oxa::Matrix44& matrix) const { matrix = m_camera->GetCameraMatrix(); }
    void GetInverseCameraMatrix(oxa::Matrix44& matrix) const { matrix = m_camera->GetInverseCameraMatrix(); }
    void GetCameraMatrixCoordSysConv(oxa::Matrix44& matrix) const;
    void GetInverseCameraMatrixCoordSysConv(oxa::Matrix44& matrix) const;
    void GetProjectionMatrix(oxa::Matrix44& matrix) const { m_camera->GetProjectionMatrix(matrix); }
    float GetNear() const { return m_camera->GetNear(); }
    float GetFar() const { return m_camera->GetFar(); }
    float GetPixelAspectRatio() const { return m_camera->GetPixelAspectRatio(); }
    orvo::Camera::ApertureType GetApertureType() const { return m_camera->GetApertureType(); }
    orvo::Camera::ProjectionCenterSpace GetProjectionCenterSpace() const;
    void GetProjectionCenter(float& x, float& y) const { m_camera->GetProjectionCenter(x, y); }
    void GetProjectionMultiplier(float& x, float& y) const { m_camera->GetProjectionMultiplier(x, y); }
    // True when the volume lies wholly outside the camera's frustum planes;
    // the mask gets one bit per plane crossed.
    bool IsCulled(oxa::BoundingVolume* volume, uint32_t& planeMask) const;
    void GetCameraAxes(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& direction)
    {
        m_camera->GetCameraAxes(right, up, direction);
    }
    void ProjectVertices(oxa::Vector3* points, uint32_t count, oxa::Vector2* projected, bool* visible) const;
    void SetDefaultRenderMethod(orvo::RenderMethod* method);
    void SetIsUpdatingFrustumPlanes(bool updating) { m_camera->SetUpdatingFrustumPlanes(updating); }
    bool IsUpdatingFrustumPlanes() const { return m_camera->IsUpdatingFrustumPlanes(); }

    static const oxa::Matrix44& GetUserToOrvoCoordinateSystem();
    static const oxa::Matrix44& GetOrvoToUserCoordinateSystem();
    static void SetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out);
    static void GetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out);

protected:
    explicit Camera(orvo::Camera* camera);
    ~Camera() override;

    void SetNode(Node* node) override;

    oxa::RefPtr<orvo::Camera> m_camera;
};

} // namespace nevra
