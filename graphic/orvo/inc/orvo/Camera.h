#pragma once

#include <orvo/EnumEvent.h>
#include <orvo/RenderTaskReadAhead.h>

#include <orvo_base/Resource.h>

#include <base/DescArg.h>
#include <base/Frustum.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace orvo_api {
class Camera;
}

namespace orvo {

class Device;
class RenderMethod;
class RenderTask;
class RenderTaskDispatcher;

// The resource through which a scene is seen: a viewport on the device's
// render target (fractions, origin bottom-left), a view frustum, the camera
// matrix and its inverse, and the conversion between the user's coordinate
// system and the engine's camera axes (x right, y up, z towards the viewer;
// the camera looks along -z). A back-end camera turns them into device state
// when the camera is made current.
class Camera : public Resource {
public:
    enum ApertureType : uint32_t {
        // The aperture is a width or a horizontal field of view.
        APERTURE_HORIZONTAL = 0,
        // A height or a vertical field of view.
        APERTURE_VERTICAL = 1
    };
    enum ProjectionCenterSpace : uint32_t {
        // The projection centre is a fraction of the camera's viewport.
        PROJECTION_CENTER_CAMERA_SPACE = 0,
        // A fraction of the whole render target.
        PROJECTION_CENTER_SCREEN_SPACE = 1
    };

    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    static const char* ClassName() { return "orvo::Camera"; }
    const char* GetClassName() const override { return ClassName(); }
    Camera* Clone(EnumCloneType kind) override = 0;

    // The near and far points of the ray through a viewport position
    // (fractions of the viewport, or of the render target when
    // `inRenderTargetSpace`), relative to the camera in user axes. False, the
    // outputs untouched, outside the viewport.
    virtual bool CreateRayFromScreenPosition(float x, float y, bool inRenderTargetSpace, oxa::Vector3& nearPoint,
                                             oxa::Vector3& farPoint) = 0;
    // Six planes (left, right, bottom, top, near, far) whose normals point into
    // the view volume, in engine axes or, with `toUserAxes`, in user axes.
    virtual void CreateFrustumPlanes(oxa::Frustum& frustum, float left, float right, float bottom, float top,
                                     float nearPlane, float farPlane, bool toUserAxes) = 0;
    // Has the back end apply the frustum it was last given (the values are not read).
    virtual void ApplyFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane) = 0;
    // Derives the frustum from the aperture, the viewport's pixel shape, the
    // centre and the multipliers (the argument is not read).
    virtual void CalculateFrustum(bool pixelAspectRatioCorrection);

    void GetViewport(float& x, float& y, float& width, float& height) const;
    void GetFrustum(float& left, float& right, float& bottom, float& top, float& nearPlane, float& farPlane) const;
    float GetNear() const { return m_frustum[4]; }
    float GetFar() const { return m_frustum[5]; }

    // Stores the matrix and its inverse and dirties the camera and its axes.
    void SetCameraMatrix(const oxa::Matrix44& matrix);
    const oxa::Matrix44& GetCameraMatrix() const { return m_cameraMatrix; }
    const oxa::Matrix44& GetInverseCameraMatrix() const { return m_inverseCameraMatrix; }
    const oxa::Matrix44& GetCameraMatrixCoordSysConv() const { return m_cameraMatrixCoordSysConv; }
    const oxa::Matrix44& GetInverseCameraMatrixCoordSysConv() const { return m_inverseCameraMatrixCoordSysConv; }
    // Right, up and viewing direction in user space, computed after the
    // matrix changed and cached otherwise. Inline: a picking walk asks for
    // them at every instance it tests.
    void GetCameraAxes(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& direction)
    {
        if (m_axesDirty)
            RefreshCameraAxes();
        right = m_right;
        up = m_up;
        direction = m_direction;
    }

    // Normalises the three vectors in place and makes them the user's axes
    // for every camera (and the back end).
    static void SetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out);
    static void GetCoordinateSystem(oxa::Vector3& right, oxa::Vector3& up, oxa::Vector3& out);
    static const oxa::Matrix44& GetOrvoToUserCoordSystem() { return ms_orvoToUserCoordSystem; }
    static const oxa::Matrix44& GetUserToOrvoCoordSystem() { return ms_userToOrvoCoordSystem; }

    // Listens to the device (first in line) and recomputes the frustum for
    // it. `device` must not be null.
    void AttachCameraToDevice(Device* device);
    Device* GetDevice() const;
    // Applies viewport, frustum and matrices and makes the camera and its
    // device current; nothing when the camera is clean and already current.
    void MakeCurrent();

    // Hands a visible task to the dispatcher, which routes it to the render
    // group of its render method; the second argument is not read.
    void Render(RenderTask* task, uint32_t = 0);
    // Draws what the frame's tasks left in the groups (opaque pass, then
    // transparent pass) and purges them. The device's end of rendering
    // does the same.
    void Flush();
    // Draws the default group through `method`'s group; null gives the
    // registry's default method back.
    void SetDefaultRenderMethod(RenderMethod* method);
    RenderTaskDispatcher* GetRenderTaskDispatcher() const { return m_dispatcher.get(); }
    const RenderTaskReadAhead& GetReadAhead() const { return m_readAhead; }

    void GetProjectionMatrix(oxa::Matrix44& matrix) const;
    // Projects user-space points (overwritten with their projection) to
    // viewport fractions; `visible`, when given, tells which lie within the
    // viewport between the near and far distances (bounds included).
    void ProjectVertices(oxa::Vector3* points, uint32_t count, oxa::Vector2* out, bool* visible) const;

    ApertureType GetApertureType() const { return m_apertureType; }
    float GetPixelAspectRatio() const { return m_pixelAspectRatio; }
    ProjectionCenterSpace GetProjectionCenterSpace() const { return m_projectionCenterSpace; }
    void GetProjectionCenter(float& x, float& y) const;
    void GetProjectionMultiplier(float& x, float& y) const;
    const oxa::Frustum& GetFrustumPlanes() const { return m_frustumPlanes; }
    bool IsUpdatingFrustumPlanes() const { return m_updatingFrustumPlanes; }
    void SetUpdatingFrustumPlanes(bool updating) { m_updatingFrustumPlanes = updating; }
    bool IsDirty() const { return m_dirty; }
    void SetDirty() { m_dirty = true; }
    orvo_api::Camera* GetImpCamera() const;

    static Camera* GetCurrentCamera() { return ms_currentCamera; }
    // The next camera made current applies its viewport and matrices again
    // even when it was the current one (the device cleared what they set).
    static void SetNoCurrentCamera() { ms_currentCamera = nullptr; }
    static Device* GetCurrentDevice() { return ms_currentDevice; }

protected:
    Camera(ApertureType type, float pixelAspectRatio, orvo_api::Camera* imp);
    // Copies the viewport, the camera matrix and its inverse, the pixel
    // aspect ratio, the aperture type and the planes-updating flag.
    Camera(Camera* source, orvo_api::Camera* imp);
    ~Camera() override;

    void SetViewport(float x, float y, float width, float height);
    void SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // What the subclass setters share: everything but the aperture value.
    void SetCommon(ApertureType type, float nearPlane, float farPlane, float viewportX, float viewportY,
                   float viewportWidth, float viewportHeight, float pixelAspectRatio, ProjectionCenterSpace space,
                   float centerX, float centerY, float multiplierX, float multiplierY);
    // SetCommon with the settings of `source`, for a clone whose constructor
    // has already copied the viewport.
    void SetCommonLike(const Camera& source);
    // The frustum for the device, or the unit window without one.
    void FinishSetting();
    // The view volume's width and height at the near plane for a viewport of
    // `viewportWidth` by `viewportHeight` pixels, updating the derived aperture.
    virtual void ComputeViewSize(float viewportWidth, float viewportHeight, float& width, float& height) = 0;
    // Hands the frustum to the back-end camera, which builds the projection.
    virtual void SetBackEndFrustum(float left, float right, float bottom, float top, float nearPlane,
                                   float farPlane) = 0;
    // Steps 1 to 3 of a ray: false outside the viewport.
    bool ViewportPosition(float& x, float& y, bool inRenderTargetSpace) const;
    float GetApertureMultiplier() const
    {
        return m_apertureType == APERTURE_VERTICAL ? m_projectionMultiplier[1] : m_projectionMultiplier[0];
    }
    // Another object of the same kind attached like this one (when it is attached).
    void AttachCloneLikeThis(Camera* clone) const;

    oxa::RefPtr<orvo_api::Camera> m_imp;
    float m_frustum[6] = {-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f};

private:
    // Recomputes the cached axes from the camera matrix.
    void RefreshCameraAxes();

    void ApplyViewport();
    void ApplyCameraMatrix();
    void OnSignalFromDevice(EnumEvent event, bool flag);

    static inline oxa::Matrix44 ms_orvoToUserCoordSystem{1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    static inline oxa::Matrix44 ms_userToOrvoCoordSystem{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
    static inline Camera* ms_currentCamera = nullptr;
    static inline Device* ms_currentDevice = nullptr;
    // Counts the coordinate systems set: planes made under another one are
    // made again.
    static inline uint64_t ms_coordinateSystemGeneration = 0;

    oxa::RefPtr<Device> m_device;
    std::unique_ptr<RenderTaskDispatcher> m_dispatcher;
    bool m_dirty = true;
    float m_viewport[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    oxa::Matrix44 m_cameraMatrix = oxa::Matrix44::Identity;
    oxa::Matrix44 m_inverseCameraMatrix = oxa::Matrix44::Identity;
    oxa::Matrix44 m_cameraMatrixCoordSysConv = ms_orvoToUserCoordSystem;
    oxa::Matrix44 m_inverseCameraMatrixCoordSysConv = ms_userToOrvoCoordSystem;
    oxa::Frustum m_frustumPlanes;
    // What the last frustum calculation handed on: the window it wrote, and
    // whether it made the planes and under which coordinate system. The
    // same window again (a new render target of the same size) leaves the
    // planes and the back end's projection as they are.
    struct CalculatedFrustum {
        float window[6];
        bool planes;
        uint64_t coordinateSystem;
    };
    static bool SameCalculation(const CalculatedFrustum& a, const CalculatedFrustum& b);
    CalculatedFrustum m_calculatedFrustum{};
    bool m_frustumCalculated = false;
    float m_pixelAspectRatio;
    ApertureType m_apertureType;
    bool m_axesDirty = true;
    oxa::Vector3 m_right{1.0f, 0.0f, 0.0f};
    oxa::Vector3 m_up{0.0f, 0.0f, 1.0f};
    oxa::Vector3 m_direction{0.0f, 1.0f, 0.0f};
    ProjectionCenterSpace m_projectionCenterSpace = PROJECTION_CENTER_CAMERA_SPACE;
    float m_projectionCenter[2] = {0.5f, 0.5f};
    float m_projectionMultiplier[2] = {1.0f, 1.0f};
    bool m_updatingFrustumPlanes = true;
    oxa::DescArg2<void, EnumEvent, bool>::FunctionMember<Camera> m_deviceSlot{this, &Camera::OnSignalFromDevice};
    // The order of the tasks drawn, for reading the next one ahead.
    RenderTaskReadAhead m_readAhead;
};

} // namespace orvo
