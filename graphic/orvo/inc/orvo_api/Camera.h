#pragma once

#include <orvo/FrustumWindow.h>

#include <base/AllocationOperators.h>
#include <base/Matrix44.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace orvo_api {

// The back end's half of a camera. The back end keeps, for the camera made
// current last, its viewport, its matrices and its projection window, which
// its sprite draw objects read.
class Camera : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    ~Camera() override = default;

    // Whole pixels, y measured from the top edge of the current target.
    void SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    void GetViewport(uint32_t& x, uint32_t& y, uint32_t& width, uint32_t& height) const
    {
        x = m_viewport[0];
        y = m_viewport[1];
        width = m_viewport[2];
        height = m_viewport[3];
    }
    // The inverse camera matrix, the camera matrix, and both again in the
    // platform's coordinate system (the third is the view transform).
    void SetCameraMatrices(const oxa::Matrix44& inverse, const oxa::Matrix44& camera,
                           const oxa::Matrix44& inverseConverted, const oxa::Matrix44& cameraConverted);
    static void SetCoordinateSystem(const oxa::Matrix44& userToEngine, const oxa::Matrix44& engineToUser);

    const oxa::Matrix44& GetInverseCameraMatrixConverted() const { return m_inverseConverted; }
    const oxa::Matrix44& GetProjection() const { return m_projection; }
    // The window of the projection computed last.
    void GetFrustum(float& left, float& right, float& bottom, float& top, float& nearPlane, float& farPlane) const
    {
        orvo::ReadFrustumWindow(m_frustum, left, right, bottom, top, nearPlane, farPlane);
    }

protected:
    // Keeps the window of the projection being computed, for GetFrustum.
    void KeepFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane)
    {
        orvo::WriteFrustumWindow(m_frustum, left, right, bottom, top, nearPlane, farPlane);
    }

    uint32_t m_viewport[4] = {0, 0, 0, 0};
    oxa::Matrix44 m_inverse = oxa::Matrix44::Identity;
    oxa::Matrix44 m_camera = oxa::Matrix44::Identity;
    oxa::Matrix44 m_inverseConverted = oxa::Matrix44::Identity;
    oxa::Matrix44 m_cameraConverted = oxa::Matrix44::Identity;
    oxa::Matrix44 m_projection = oxa::Matrix44::Identity;
    float m_frustum[6] = {-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f};
};

class CameraOrthogonal : public Camera {
public:
    void ComputeProjection(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // The following draws use the projection computed last.
    void ApplyFrustum();
};

class CameraPerspective : public Camera {
public:
    void ComputeProjection(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    void ApplyFrustum();
};

} // namespace orvo_api
