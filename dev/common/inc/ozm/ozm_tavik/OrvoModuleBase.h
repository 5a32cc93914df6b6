#pragma once

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/Frustum.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>

namespace oxa {
class Segment3D;
}

namespace orvo {
class Device;
}

namespace nevra {
class Node;
class NodeVisitorRender;
class NodeVisitorRenderLighted;
} // namespace nevra

namespace tavik {

class AmuletEffect;
class BlurEffect;
class PictureEffect;
class GrabEffect;
class DepthOfFieldEffect;
class LensEffect;
class WarpEffect;
class OverlayEffect;
class TelescopeEffect;
class HazeEffect;
class CrossFader;
class CursorRenderer;
class GeometryRenderMethod;
class ZPlanesRenderMethod;
class ZBoxRenderMethod;
class TextureBoxRenderMethod;
class TextureBoxRenderer;

// The framework's rendering module: brings the rendering engine and the
// libraries around it up and down around the engine's start-up, owns the
// framework's render methods, camera nodes, default light, lit scene visitor
// and full-screen after effects, draws one frame each time the engine asks
// and turns the cursor into a picking ray. Main thread only.
//
// The engine reaches it in this order: InitDeviceIndependent,
// InitDeviceDependent (the device exists), DoFrame per frame,
// DeInitDeviceDependent, DeInitDeviceIndependent. Each shutdown undoes only
// what is still started, so calling one twice (the engine does on a failed
// start) is harmless.
class OrvoModuleBase {
    // The module outlives the pooled allocators.
    OXA_NATIVE_ALLOCATION_OPERATORS

public:
    using ResolutionSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>, 1>;
    using FrameSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    static OrvoModuleBase* CreateSingletonInstance();
    static OrvoModuleBase* GetSingletonInstance() { return CreateSingletonInstance(); }
    static OrvoModuleBase* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Shuts down whatever is still started, then destroys the module.
    static void DestroySingletonInstance();

    OrvoModuleBase(const OrvoModuleBase&) = delete;
    OrvoModuleBase& operator=(const OrvoModuleBase&) = delete;

    bool InitDeviceIndependent();
    bool InitDeviceDependent(orvo::Device* device);
    bool DeInitDeviceDependent();
    bool DeInitDeviceIndependent();
    // One frame: the camera, the widgets, the scene. Without a device (or
    // before the device-dependent start) there is nothing to draw.
    bool DoFrame();

    // The steps of a frame, public for the collision manager (which places
    // the cameras before it picks).
    void UpdateCamera();
    void RenderScene();
    // The scene through `camera`, culled against `frustum`.
    void RenderWideViewport(nevra::Node* camera, oxa::Frustum& frustum);
    void RenderFullViewport();

    void CreateCamera();
    void DeleteCamera();
    // Letter-boxed or full-height wide viewport; the cameras are made again.
    void OnToggleWideScreen();
    bool IsWideScreen() const { return m_WideScreen; }

    void CreateDefaultLight();
    void DeleteDefaultLight();

    // The world ray under the cursor. False, `ray` untouched, when the cursor
    // lies outside the wide viewport or there is no wide camera.
    bool CreateRayFromCursorPosition(oxa::Segment3D& ray) const;
    // The wide camera's horizontal and vertical field of view; both 0
    // without a wide camera.
    void GetFOV(float& horizontal, float& vertical) const;

    // The engine tells the module the back buffer's new size; the module's
    // clients hear it through m_SignalResolutionChanged.
    void OnResolutionChanged(uint32_t width, uint32_t height);

    AmuletEffect& GetAmuletEffect() const { return *m_AmuletEffect; }
    BlurEffect& GetBlurEffect() const { return *m_BlurEffect; }
    PictureEffect& GetPictureEffect() const { return *m_PictureEffect; }
    GrabEffect& GetGrabEffect() const { return *m_GrabEffect; }
    DepthOfFieldEffect& GetDepthOfFieldEffect() const { return *m_DepthOfFieldEffect; }
    LensEffect& GetLensEffect() const { return *m_LensEffect; }
    WarpEffect& GetWarpEffect() const { return *m_WarpEffect; }
    OverlayEffect& GetOverlayEffect() const { return *m_OverlayEffect; }
    TelescopeEffect& GetTelescopeEffect() const { return *m_TelescopeEffect; }
    HazeEffect& GetHazeEffect() const { return *m_HazeEffect; }
    CrossFader& GetCrossFader() const { return *m_CrossFader; }

    nevra::Node* GetCameraWide() const { return m_CameraWide.Get(); }
    nevra::Node* GetCameraFull() const { return m_CameraFull.Get(); }
    nevra::Node* GetCursorCamera() const { return m_CursorCamera.Get(); }
    nevra::Node* GetDefaultLight() const { return m_DefaultLight.Get(); }
    GeometryRenderMethod* GetGeometryRenderMethod() const { return m_GeometryRenderMethod.Get(); }
    ZPlanesRenderMethod* GetZPlanesRenderMethod() const { return m_ZPlanesRenderMethod.Get(); }
    ZBoxRenderMethod* GetZBoxRenderMethod() const { return m_ZBoxRenderMethod.Get(); }
    TextureBoxRenderMethod* GetTextureBoxRenderMethod() const { return m_TextureBoxRenderMethod.Get(); }
    TextureBoxRenderer* GetTBoxRenderer() const { return m_TBoxRenderer.get(); }
    CursorRenderer* GetCursorRenderer() const { return m_CursorRenderer.get(); }
    nevra::NodeVisitorRenderLighted* GetSceneVisitor() const { return m_SceneVisitor.get(); }
    orvo::Device* GetDevice() const { return m_Device; }

    // Clients (the after-effect manager) learn the new back-buffer size here.
    ResolutionSignal m_SignalResolutionChanged;
    // Once per frame, after the buffers are swapped.
    FrameSignal m_SignalRenderEnd;
    // Once per frame in the full-viewport pass, after the widgets and the
    // cross-fader and before the cursor.
    FrameSignal m_SignalBeforeCursor;
    // Once per frame in the full-viewport pass, right after the cursor.
    FrameSignal m_SignalAfterCursor;
    // Once per frame when the whole picture is drawn: the full-viewport
    // layer and the console over the cursor; before the buffers are swapped.
    FrameSignal m_SignalFrameDrawn;

private:
    OrvoModuleBase();
    ~OrvoModuleBase();

    void CreateAfterEffects();
    void DeleteAfterEffects();
    void RenderLayer(uint32_t layer, nevra::NodeVisitorRender& visitor);
    // The texture-box renderer leaves the module: no longer installed, and
    // deleted.
    void DeleteTextureBoxRenderer();
    nevra::Node* MakeCameraNode(float fieldOfView, float viewportY, float viewportHeight) const;

    static OrvoModuleBase* ms_SingletonInstance;

    std::unique_ptr<AmuletEffect> m_AmuletEffect;
    std::unique_ptr<BlurEffect> m_BlurEffect;
    std::unique_ptr<PictureEffect> m_PictureEffect;
    std::unique_ptr<GrabEffect> m_GrabEffect;
    std::unique_ptr<DepthOfFieldEffect> m_DepthOfFieldEffect;
    std::unique_ptr<LensEffect> m_LensEffect;
    std::unique_ptr<WarpEffect> m_WarpEffect;
    std::unique_ptr<OverlayEffect> m_OverlayEffect;
    std::unique_ptr<TelescopeEffect> m_TelescopeEffect;
    std::unique_ptr<HazeEffect> m_HazeEffect;
    std::unique_ptr<CrossFader> m_CrossFader;
    oxa::RefPtr<nevra::Node> m_CameraWide;
    oxa::RefPtr<nevra::Node> m_CameraFull;
    oxa::RefPtr<nevra::Node> m_CursorCamera;
    oxa::RefPtr<nevra::Node> m_DefaultLight;
    oxa::RefPtr<GeometryRenderMethod> m_GeometryRenderMethod;
    oxa::RefPtr<ZPlanesRenderMethod> m_ZPlanesRenderMethod;
    oxa::RefPtr<ZBoxRenderMethod> m_ZBoxRenderMethod;
    oxa::RefPtr<TextureBoxRenderMethod> m_TextureBoxRenderMethod;
    std::unique_ptr<TextureBoxRenderer> m_TBoxRenderer;
    std::unique_ptr<CursorRenderer> m_CursorRenderer;
    std::unique_ptr<nevra::NodeVisitorRenderLighted> m_SceneVisitor;
    orvo::Device* m_Device = nullptr; // the application's; not held
    bool m_WideScreen = true;
    bool m_IndependentStarted = false;
    bool m_DependentStarted = false;
    // The node camera's world planes, copied each frame: the visitors cull
    // against a frustum they may point at for the whole frame.
    oxa::Frustum m_WorldFrustum;
};

} // namespace tavik
