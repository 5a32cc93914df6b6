/*
 * Scene-tree camera for perspective projection, adding typed access to the core camera that the
 * base class holds. Create and Clone hand out the instances, the constructor being private.
 * Field-of-view queries go through Core to the core camera, while matrices, culling and rendering
 * use the interface inherited from Camera.
 */
#pragma once

#include <nevra/Camera.h>

#include <orvo/CameraPerspective.h>

namespace nevra {

class CameraPerspective : public Camera {
public:
    // The first fifteen arguments go unchanged to the core camera. Null when
    // memory is out or the core camera cannot be made.
    static CameraPerspective* Create(orvo::Device* device, float fieldOfView, orvo::Camera::ApertureType type,
                                     float nearPlane, float farPlane, float viewportX, float viewportY,
                                     float viewportWidth, float viewportHeight, float pixelAspectRatio,
                                     orvo::Camera::ProjectionCenterSpace space, float centerX, float centerY,
                                     float multiplierX, float multiplierY, EnumSortMode opaqueSortMode,
                                     EnumSortMode transparentSortMode);

    static const char* ClassName() { return "nevra::CameraPerspective"; }
    const char* GetClassName() const override { return ClassName(); }
    // Detached, with a core camera of its own holding equal parameters.
    CameraPerspective* Clone(orvo::EnumCloneType type) override;
    void AcceptVisitor(Node* node, NodeVisitor* visitor) override;
    CameraPerspective* GetCameraPerspective() override { return this; }

    // Takes Create's parameters in the same order, without the device and the two sort modes. Ten
    // of the fourteen are plain floats, so swapped neighbours, such as nearPlane and farPlane,
    // still compile.
    void SetCameraPerspective(float fieldOfView, orvo::Camera::ApertureType type, float nearPlane, float farPlane,
                              float viewportX, float viewportY, float viewportWidth, float viewportHeight,
                              float pixelAspectRatio, orvo::Camera::ProjectionCenterSpace space, float centerX,
                              float centerY, float multiplierX, float multiplierY);
    float GetFieldOfViewHorizontal() const { return Core()->GetFieldOfViewHorizontal(); }
    float GetFieldOfViewVertical() const { return Core()->GetFieldOfViewVertical(); }

private:
    explicit CameraPerspective(orvo::CameraPerspective* camera) : Camera(camera) {}
    ~CameraPerspective() override = default;

    // Narrows the base's pointer with no runtime check, relying on the constructor having taken a
    // perspective core camera. Any code that reseats m_camera must keep to that type.
    orvo::CameraPerspective* Core() const { return static_cast<orvo::CameraPerspective*>(m_camera.Get()); }
};

} // namespace nevra
