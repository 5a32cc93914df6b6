/*
 * Scene-tree camera for orthogonal projection, a thin typed layer over the core camera held by the
 * base class. Instances come from Create or Clone, since the constructor is private, and the size
 * getters read the core camera through Core, so no projection value is stored here.
 */
#pragma once

#include <nevra/Camera.h>

#include <orvo/CameraOrthogonal.h>

namespace nevra {

class CameraOrthogonal : public Camera {
public:
    // The first fifteen arguments go unchanged to the core camera. Null when
    // memory is out or the core camera cannot be made.
    static CameraOrthogonal* Create(orvo::Device* device, float viewportSize, orvo::Camera::ApertureType type,
                                     float nearPlane, float farPlane, float viewportX, float viewportY,
                                     float viewportWidth, float viewportHeight, float pixelAspectRatio,
                                     orvo::Camera::ProjectionCenterSpace space, float centerX, float centerY,
                                     float multiplierX, float multiplierY, EnumSortMode opaqueSortMode,
                                     EnumSortMode transparentSortMode);

    static const char* ClassName() { return "nevra::CameraOrthogonal"; }
    const char* GetClassName() const override { return ClassName(); }
    // Detached, with a core camera of its own holding equal parameters.
    CameraOrthogonal* Clone(orvo::EnumCloneType type) override;
    // NodeVisitor has no overload for this kind of camera, so a visitor can receive it only as a
    // plain Camera; GetCameraOrthogonal gives back the typed pointer without a cast.
    void AcceptVisitor(Node* node, NodeVisitor* visitor) override;
    CameraOrthogonal* GetCameraOrthogonal() override { return this; }

    void SetCameraOrthogonal(float viewportSize, orvo::Camera::ApertureType type, float nearPlane, float farPlane,
                              float viewportX, float viewportY, float viewportWidth, float viewportHeight,
                              float pixelAspectRatio, orvo::Camera::ProjectionCenterSpace space, float centerX,
                              float centerY, float multiplierX, float multiplierY);
    float GetWidth() const { return Core()->GetWidth(); }
    float GetHeight() const { return Core()->GetHeight(); }

private:
    explicit CameraOrthogonal(orvo::CameraOrthogonal* camera) : Camera(camera) {}
    ~CameraOrthogonal() override = default;

    // The cast is unchecked. It holds because the constructor accepts only an orthogonal core
    // camera; putting another kind into m_camera would make each call through here undefined.
    orvo::CameraOrthogonal* Core() const { return static_cast<orvo::CameraOrthogonal*>(m_camera.Get()); }
};

} // namespace nevra
