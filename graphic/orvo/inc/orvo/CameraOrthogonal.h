/*
 * Declares the camera with a box-shaped view volume, built on the shared Camera interface.
 * Instances come from Create or Clone, since the constructors are private, and SetCameraOrthogonal
 * takes the same settings again without the device. The overrides supply what depends on the box
 * shape: view size, picking ray, frustum planes and the back end's frustum. The width and height
 * kept here are what the getters report.
 */
#pragma once

#include <orvo/Camera.h>

namespace orvo_api {
class CameraOrthogonal;
}

namespace orvo {

// A camera whose view volume is a box: the aperture is its width or height
// in camera units.
class CameraOrthogonal final : public Camera {
public:
    // Null when memory is out. Without a device the frustum is the unit
    // window until the camera is attached.
    static CameraOrthogonal* Create(Device* device, float aperture, ApertureType type, float nearPlane, float farPlane,
                                  float viewportX, float viewportY, float viewportWidth, float viewportHeight,
                                  float pixelAspectRatio, ProjectionCenterSpace space, float centerX, float centerY,
                                  float multiplierX, float multiplierY);

    static const char* ClassName() { return "orvo::CameraOrthogonal"; }
    const char* GetClassName() const override { return ClassName(); }
    // The return type is narrowed from the base's, so a caller holding this class needs no cast.
    CameraOrthogonal* Clone(EnumCloneType kind) override;

    void SetCameraOrthogonal(float aperture, ApertureType type, float nearPlane, float farPlane, float viewportX,
                            float viewportY, float viewportWidth, float viewportHeight, float pixelAspectRatio,
                            ProjectionCenterSpace space, float centerX, float centerY, float multiplierX,
                            float multiplierY);

    // In a box volume the rays of different screen positions run parallel, so the position moves
    // both end points and leaves the direction alone.
    bool CreateRayFromScreenPosition(float x, float y, bool inRenderTargetSpace, oxa::Vector3& nearPoint,
                                     oxa::Vector3& farPoint) override;
    void CreateFrustumPlanes(oxa::Frustum& frustum, float left, float right, float bottom, float top,
                             float nearPlane, float farPlane, bool toUserAxes) override;
    // The four sides are separate, so the window may lie off centre: left -1 and right 3 span 4
    // units around 1.
    void ApplyFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane) override;

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

private:
    CameraOrthogonal(ApertureType type, float pixelAspectRatio);
    CameraOrthogonal(CameraOrthogonal* source);
    // Private, so outside code can neither delete a camera directly nor place one on the stack.
    ~CameraOrthogonal() override = default;

    void ComputeViewSize(float viewportWidth, float viewportHeight, float& width, float& height) override;
    void SetBackEndFrustum(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) override;
    orvo_api::CameraOrthogonal* GetImp() const;

    float m_width = 1.0f;
    float m_height = 1.0f;
};

} // namespace orvo
