#pragma once

#include <orvo/EnumEvent.h>
#include <orvo/FrameBuffer.h>
#include <orvo/Rect.h>

#include <orvo_base/Resource.h>

#include <base/RefPtr.h>
#include <base/Signal.h>
#include <loaders/PixelFormat.h>

#include <cstddef>
#include <cstdint>

namespace orvo_api {
class Device;
}

namespace orvo {

class Effect;
class Texture;
template <class T>
class ResourceTable;

// The one object through which the rest of the program clears, begins, ends
// and presents frames, switches render targets and copies the back buffer.
// It keeps what must survive a change of current device (clear values and
// targets) and hands every platform operation to its back-end device. A
// device that is not current only stores what it is given and catches up the
// next time it is made current.
class Device : public Resource {
public:
    using EventSignal = oxa::Signal<oxa::DescArg2<void, EnumEvent, bool>, 1>;

    static constexpr uint32_t COLOR_BUFFER = 1;
    static constexpr uint32_t DEPTH_BUFFER = 2;
    static constexpr uint32_t STENCIL_BUFFER = 4;

    // The current device when there is one (its arguments are then ignored),
    // else a new device that becomes current. Null when memory is out; the
    // back end's exception passes through when the platform refuses.
    static Device* Create(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                          bool fullScreen);

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    static const char* ClassName() { return "orvo::Device"; }
    const char* GetClassName() const override { return ClassName(); }

    static Device* GetCurrentDevice() { return ms_currentDevice; }
    bool IsCurrent() const { return ms_currentDevice == this; }
    bool HasRenderingBegun() const { return m_renderingBegun; }
    orvo_api::Device* GetImpDevice() const { return m_impDevice.Get(); }
    FrameBufferVector* GetFrameBufferVector() { return &m_frameBuffers; }
    uint64_t GetFrameNb() const { return m_frameNumber; }
    gfx_tools::EnumPixelFormat GetScreenPixelFormat() const { return m_screenPixelFormat; }
    void GetClearColor(float& red, float& green, float& blue, float& alpha) const;
    void GetWindowSize(uint32_t& width, uint32_t& height) const;
    // The full-screen size in full screen, else the windowed screen size.
    void GetScreenSize(uint32_t& width, uint32_t& height) const;
    void GetScreenAspectRatio(float& ratio) const { ratio = m_screenAspectRatio; }
    // No reference is added.
    void GetRenderTarget(Texture*& color, Texture*& depth) const;
    void GetRenderTargetScaleFactor(float& x, float& y) const;
    bool GetPixelAspectRatioCorrection() const { return m_pixelAspectRatioCorrection; }
    void SetPixelAspectRatioCorrection(bool correction) { m_pixelAspectRatioCorrection = correction; }

    void GetRenderTargetSize(uint32_t& width, uint32_t& height) const;
    void GetScreenBitsPerPixel(uint32_t& red, uint32_t& green, uint32_t& blue) const;
    void SetGamma(float gamma, float contrast, float brightness, float* ramp);
    // The recorded screen sizes do not change.
    void SetFullScreen(bool fullScreen, uint32_t width, uint32_t height, void* window);

    void MakeCurrent();
    void SetClearColor(float red, float green, float blue, float alpha);
    void SetClearDepth(float depth);
    void SetClearStencil(uint32_t stencil);
    // Null targets mean the back buffer and its depth surface. Cameras hear
    // EVENT_DEVICE_RENDERTARGET_CHANGED.
    void SetRenderTarget(Texture* color, Texture* depth);
    void Clear(uint32_t flags);
    void BeginRendering();
    // Cameras hear EVENT_DEVICE_END_RENDERING and flush what they queued.
    void EndRendering();
    // Counts the frame whether the back end presented it or not.
    bool SwapBuffers();
    // 0 keeps the window's width (or height); leaves no device current.
    void ResetDevice(uint32_t width, uint32_t height);
    // A new texture holding a copy of the back buffer (or the region of it);
    // `width` and `height`, when not 0 and at most 2048, replace the size the
    // region gives. The caller holds the only reference.
    Texture* CopyBackBufferToTexture(bool withAlpha, const Rect* region, bool copy, uint32_t width, uint32_t height);

    // Cameras attached to the device connect here.
    EventSignal m_signal;

private:
    // Devices come only from Create.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    Device(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
           bool fullScreen, bool createBackEnd);
    ~Device() override;

    void PostConstructor(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                         bool fullScreen);
    void CreateDevice(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                      bool fullScreen);
    void RecordModeSizes(uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                         bool fullScreen);
    void MakeCurrentIfNot();
    void SetDirty() { m_dirty = true; }
    void SetClean() { m_dirty = false; }
    bool IsDirty() const { return m_dirty; }

    static inline Device* ms_currentDevice = nullptr;
    // Shared by every device while one exists.
    static inline ResourceTable<Effect>* ms_effectTable = nullptr;

    oxa::RefPtr<orvo_api::Device> m_impDevice;
    void* m_window = nullptr;
    uint32_t m_windowWidth;
    uint32_t m_windowHeight;
    uint32_t m_windowedScreenWidth = 0;
    uint32_t m_windowedScreenHeight = 0;
    uint32_t m_fullScreenWidth = 0;
    uint32_t m_fullScreenHeight = 0;
    bool m_fullScreen;
    gfx_tools::EnumPixelFormat m_screenPixelFormat = gfx_tools::PIXELFORMAT_ARGB_8888;
    float m_screenAspectRatio = 4.0f / 3.0f;
    bool m_renderingBegun = false;
    bool m_dirty = false;
    uint64_t m_frameNumber = 0;
    float m_clearRed = 0.0f;
    float m_clearGreen = 0.0f;
    float m_clearBlue = 0.0f;
    float m_clearAlpha = 0.0f;
    float m_clearDepth = 1.0f;
    uint32_t m_clearStencil = 0;
    oxa::RefPtr<Texture> m_colorTarget;
    oxa::RefPtr<Texture> m_depthTarget;
    FrameBufferVector m_frameBuffers;
    float m_renderTargetScaleX = 1.0f;
    float m_renderTargetScaleY = 1.0f;
    bool m_pixelAspectRatioCorrection = true;
    // Set once the device has acquired the default resources, so that a
    // device whose creation failed releases nothing.
    bool m_holdsDefaults = false;
};

} // namespace orvo
