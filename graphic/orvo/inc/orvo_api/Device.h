#pragma once

#include <orvo/RenderStateCache.h>

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>
#include <loaders/PixelFormat.h>

#include <cstdint>

namespace orvo {
class Device;
class Texture;
} // namespace orvo

namespace orvo_api {

// The back end's half of a device: every platform operation of the core's
// orvo::Device lands here. The class is declared once for every back end;
// each back end defines its operations and its own platform data (`Body`).
// One back-end device is current at a time: command replay and the draw
// objects work on it.
class Device : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    explicit Device(orvo::Device* owner);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() override;

    // Creates the platform device for the window; raises oxa::Exception on
    // failure. The render-state cache is built with it.
    void CreateDevice(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                      bool fullScreen);
    void MakeCurrent();
    void SetClearColor(float red, float green, float blue, float alpha);
    void SetClearDepth(float depth);
    void SetClearStencil(uint32_t stencil);
    // Flags: 1 colour, 2 depth, 4 stencil; clears the whole current target.
    void Clear(uint32_t flags, orvo::Texture* colorTarget, orvo::Texture* depthTarget);
    // The size of the current colour target (the texture when one is set,
    // else the back buffer).
    void GetRenderTargetSize(uint32_t& width, uint32_t& height);
    // Null targets mean the back buffer and its depth surface.
    void SetRenderTarget(orvo::Texture* colorTarget, orvo::Texture* depthTarget);
    void BeginRendering();
    void EndRendering();
    // False when the frame was not presented.
    bool SwapBuffers();
    void ResetDevice(uint32_t width, uint32_t height);
    void SetFullScreen(bool fullScreen, uint32_t width, uint32_t height, void* window);
    void SetGamma(float gamma, float contrast, float brightness, float* ramp);
    // Leaves the three values as the caller set them.
    void GetScreenBitsPerPixel(uint32_t& red, uint32_t& green, uint32_t& blue);
    // Destroys the render-state cache's entries.
    void ClearStateEntries();

    // A texture able to receive a copy of the back buffer.
    static orvo::Texture* CreateBackBufferTexture(gfx_tools::EnumPixelFormat format, uint32_t width,
                                                  uint32_t height, bool withAlpha);

    // The current back-end device, or null.
    static Device* GetCurrentDevice() { return ms_currentDevice; }

    orvo::Device* GetOwner() const { return m_owner; }
    orvo::RenderStateCache& GetStateCache() { return m_stateCache; }

    struct Body; // the back end's platform data
    Body& GetBody() const { return *m_body; }

private:
    static inline Device* ms_currentDevice = nullptr;

    orvo::Device* m_owner;
    orvo::RenderStateCache m_stateCache;
    Body* m_body = nullptr;
};

} // namespace orvo_api
