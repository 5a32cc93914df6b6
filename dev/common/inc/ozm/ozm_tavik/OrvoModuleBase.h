#pragma once

#include <base/RefPtr.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>

namespace orvo {
class Device;
}

namespace nevra {
class Node;
class NodeVisitorRenderLighted;
} // namespace nevra

namespace tavik {

// The framework's rendering module: brings the rendering engine and the
// libraries around it up and down around the engine's start-up, owns the
// framework's cameras, default light and lit scene visitor, and draws one
// frame each time the engine asks. Main thread only.
//
// The engine reaches it in this order: InitDeviceIndependent,
// InitDeviceDependent (the device exists), DoFrame per frame,
// DeInitDeviceDependent, DeInitDeviceIndependent. Each shutdown undoes only
// what its start did, so calling one twice (the engine does on a failed
// start) is harmless.
class OrvoModuleBase {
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
    // One frame. Without a device there is nothing to draw.
    bool DoFrame();

    void CreateCamera();
    void DeleteCamera();
    void OnToggleWideScreen();
    bool IsWideScreen() const { return m_WideScreen; }

    void CreateDefaultLight();
    void DeleteDefaultLight();

    // The engine tells the module the back buffer's new size; the module's
    // clients hear it through m_SignalResolutionChanged.
    void OnResolutionChanged(uint32_t width, uint32_t height);

    nevra::Node* GetCameraWide() const { return m_CameraWide.Get(); }
    nevra::Node* GetCameraFull() const { return m_CameraFull.Get(); }
    nevra::Node* GetCursorCamera() const { return m_CursorCamera.Get(); }
    nevra::Node* GetDefaultLight() const { return m_DefaultLight.Get(); }
    nevra::NodeVisitorRenderLighted* GetSceneVisitor() const { return m_SceneVisitor.get(); }
    orvo::Device* GetDevice() const { return m_Device; }

    // Clients (the after-effect manager) learn the new back-buffer size here.
    ResolutionSignal m_SignalResolutionChanged;
    // Once per frame, after the buffers are swapped.
    FrameSignal m_SignalRenderEnd;
    // Once per frame in the full-viewport pass, right before the cursor.
    FrameSignal m_SignalBeforeCursor;

private:
    OrvoModuleBase();
    ~OrvoModuleBase();

    void RenderScene();

    static OrvoModuleBase* ms_SingletonInstance;

    oxa::RefPtr<nevra::Node> m_CameraWide;
    oxa::RefPtr<nevra::Node> m_CameraFull;
    oxa::RefPtr<nevra::Node> m_CursorCamera;
    oxa::RefPtr<nevra::Node> m_DefaultLight;
    std::unique_ptr<nevra::NodeVisitorRenderLighted> m_SceneVisitor;
    orvo::Device* m_Device = nullptr; // the application's; not held
    bool m_WideScreen = true;
    bool m_IndependentStarted = false;
    bool m_DependentStarted = false;
};

} // namespace tavik
