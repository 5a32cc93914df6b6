/*
 * Declares the camera with a pyramid-shaped view volume, the counterpart of the box-shaped one
 * behind the same Camera interface. Create or Clone makes an instance, and SetCameraPerspective
 * takes the settings again without the device. Code that holds only a Camera reaches the pyramid's
 * own view size, ray, planes and back end frustum through the virtual overrides. The two angles
 * kept here are what the getters report.
 */
#pragma once

#include <orvo/Camera.h>

namespace orvo_api {
class CameraPerspective;
}

namespace orvo {

// A camera whose view volume is a pyramid: the aperture is a field of view in
// degrees.
class CameraPerspective final : public Camera {
public:
    // Null when memory is out. Without a device the frustum is the unit
    // window until the camera is attached.
    static CameraPerspective* Create(Device* device, float aperture, ApertureType type, float nearPlane, float farPlane,
                                  float viewportX, float viewportY, float viewportWidth, float viewportHeight,
                                  float pixelAspectRatio, ProjectionCenterSpace space, float centerX, float centerY,
                                  float multiplierX, float multiplierY);

    static const char* ClassName() { return "orvo::CameraPerspective"; }
    const char* GetClassName() const override { return ClassName(); }
    CameraPerspective* Clone(EnumCloneType kind) override;

    void SetCameraPerspective(float aperture, ApertureType type, float nearPlane, float farPlane, float viewportX,
                            float viewportY, float viewportWidth, float viewportHeight, float pixelAspectRatio,
                            ProjectionCenterSpace space, float centerX, float centerY, float multiplierX,
                            float multiplierY);

    // In a pyramid the rays spread out from the eye, so the direction changes with the screen
    // position, and the far point moves further sideways than the near point.
    bool CreateRayFromScreenPosition(float x, float y, bool inRenderTargetSpace, oxa::Vector3& nearPoint,
                                     oxa::Vector3& farPoint) override;
    void CreateFrustumPlanes(oxa::Frustum& frustum, float left, float right, float bottom, float top,
                             float nearPlane, float farPlane, bool toUserAxes) override;
    void ApplyFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane) override;

    float GetFieldOfViewHorizontal() const { return m_fieldOfViewHorizontal; }
    float GetFieldOfViewVertical() const { return m_fieldOfViewVertical; }

private:
    CameraPerspective(ApertureType type, float pixelAspectRatio);
    CameraPerspective(CameraPerspective* source);
    ~CameraPerspective() override = default;

    // Private here, yet still reached by virtual dispatch from a call made on the base; the
    // results come back through width and height.
    void ComputeViewSize(float viewportWidth, float viewportHeight, float& width, float& height) override;
    void SetBackEndFrustum(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) override;
    orvo_api::CameraPerspective* GetImp() const;

    // Full angle in degrees, not the half angle: 90 spans 2 units at distance 1, since the tangent
    // of 45 degrees is 1 on either side.
    float m_fieldOfViewHorizontal = 90.0f;
    float m_fieldOfViewVertical = 90.0f;
};

} // namespace orvo
