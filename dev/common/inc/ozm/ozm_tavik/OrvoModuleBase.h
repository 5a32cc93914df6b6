#pragma once

#include <cstdint>

namespace orvo {
class Device;
}

namespace tavik {

// The framework's rendering module: brings the rendering engine up and down
// around the engine's start-up and draws one frame each time the engine asks.
// Each step is reached only through the engine, in this order:
// InitDeviceIndependent, InitDeviceDependent (the device exists), DoFrame per
// frame, DeInitDeviceDependent, DeInitDeviceIndependent.
class OrvoModuleBase {
public:
    static OrvoModuleBase* GetSingletonInstance();
    static OrvoModuleBase* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static void DestroySingletonInstance();

    OrvoModuleBase(const OrvoModuleBase&) = delete;
    OrvoModuleBase& operator=(const OrvoModuleBase&) = delete;

    bool InitDeviceIndependent();
    bool InitDeviceDependent(orvo::Device* device);
    bool DeInitDeviceDependent();
    bool DeInitDeviceIndependent();
    // Clears the target, renders the scene and presents it. Without a device
    // there is nothing to draw.
    bool DoFrame();

    orvo::Device* GetDevice() const { return m_Device; }

private:
    OrvoModuleBase() = default;
    ~OrvoModuleBase() = default;

    void RenderScene();

    static OrvoModuleBase* ms_SingletonInstance;

    orvo::Device* m_Device = nullptr; // the application's; not held
    bool m_Started = false;
};

} // namespace tavik
