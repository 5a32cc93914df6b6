/*
 * Keeps the state of a rendering device and forwards the work to the back end in m_impDevice.
 * Clear values and render targets are remembered here: while this device is current they also go
 * to the back end at once, otherwise the device is marked dirty and MakeCurrent sends them later.
 * Create builds the object in two steps, the constructor and then PostConstructor. Clearing,
 * rendering and swapping call MakeCurrentIfNot before they touch the back end.
 */
#include <orvo/Device.h>

#include <orvo/DefaultResources.h>

#include <orvo/Camera.h>
#include <orvo/Configuration.h>
#include <orvo/ResourceTable.h>
#include <orvo/Texture.h>
#include <orvo_api/Device.h>

#include <base/AllocationOperators.h>

namespace orvo {

namespace {

// The largest size a back-buffer copy may be asked for explicitly.
constexpr uint32_t kMaxCopySize = 2048;

} // namespace

// The noexcept matters: a null from the allocator makes the new-expression yield null without
// running the constructor, which is the case Create tests for.
void* Device::operator new(std::size_t size) noexcept
{
    return oxa::ClassAllocation::GeneralNew(size);
}

void Device::operator delete(void* block) noexcept
{
    oxa::ClassAllocation::GeneralDelete(block);
}

Device* Device::Create(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                       bool fullScreen)
{
    // While a device is current it is returned as it is, and the arguments are ignored.
    if (ms_currentDevice)
        return ms_currentDevice;
    Device* device = new Device(window, width, height, screenWidth, screenHeight, fullScreen, true);
    if (!device)
        return nullptr;
    try {
        // The constructor has finished by now, so a throw from here would not destroy the object
        // by itself; the handler deletes it and lets the exception go on to the caller.
        device->PostConstructor(window, width, height, screenWidth, screenHeight, fullScreen);
    } catch (...) {
        delete device; // the back end refused the platform device
        throw;
    }
    return device;
}

Device::Device(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
               bool fullScreen, bool createBackEnd)
    : m_windowWidth(width), m_windowHeight(height), m_fullScreen(fullScreen)
{
    (void)window;
    RecordModeSizes(width, height, screenWidth, screenHeight, fullScreen);
    if (createBackEnd)
        m_impDevice = new orvo_api::Device(this);
}

Device::~Device()
{
    // The defaults are given back only if PostConstructor got as far as acquiring them, so a
    // half-built device does not release a reference it never took.
    if (m_holdsDefaults)
        DefaultResources::GetInstance()->Release();
    if (ms_effectTable) {
        ms_effectTable->Release();
        ms_effectTable = nullptr;
    }
    // Frame buffers and render targets go before the back end, so their release still finds
    // m_impDevice alive.
    m_frameBuffers.DestroyAllFrameBuffers();
    m_colorTarget.Reset();
    m_depthTarget.Reset();
    m_impDevice.Reset();
    if (ms_currentDevice == this)
        ms_currentDevice = nullptr;
    m_signal.DisconnectAll();
}

void Device::RecordModeSizes(uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                             bool fullScreen)
{
    // In full-screen mode the requested size is the screen size; in a window the screen's own size
    // is recorded instead. Only one pair is written, so the other mode's pair is kept. For an
    // 800x600 window on a 1920x1080 screen, GetScreenSize reports 1920x1080.
    if (fullScreen) {
        m_fullScreenWidth = width;
        m_fullScreenHeight = height;
    } else {
        m_windowedScreenWidth = screenWidth;
        m_windowedScreenHeight = screenHeight;
    }
}

void Device::PostConstructor(void* window, uint32_t width, uint32_t height, uint32_t screenWidth,
                             uint32_t screenHeight, bool fullScreen)
{
    if (const Configuration* configuration = Configuration::Get())
        m_screenPixelFormat =
            static_cast<gfx_tools::EnumPixelFormat>(configuration->general.back_buffer_pixel_format);
    // On the way from Create no device is current yet, so these setters only store their values;
    // the MakeCurrent in CreateDevice sends them once the platform device exists.
    SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    SetClearDepth(1.0f);
    SetClearStencil(0);
    SetDirty();
    ms_currentDevice = nullptr;
    CreateDevice(window, width, height, screenWidth, screenHeight, fullScreen);
    // The table is static, so it is made only when none is there yet; the reference added here is
    // the one the destructor releases.
    if (!ms_effectTable) {
        ms_effectTable = ResourceTable<Effect>::Create();
        if (ms_effectTable)
            ms_effectTable->AddRef();
    }
    DefaultResources::GetInstance()->Acquire();
    m_holdsDefaults = true;
}

void Device::CreateDevice(void* window, uint32_t width, uint32_t height, uint32_t screenWidth, uint32_t screenHeight,
                          bool fullScreen)
{
    m_window = window;
    m_fullScreen = fullScreen;
    RecordModeSizes(width, height, screenWidth, screenHeight, fullScreen);
    m_impDevice->CreateDevice(window, width, height, screenWidth, screenHeight, fullScreen);
    // This comes last because it replays the stored state into the device the back end has just
    // created.
    MakeCurrent();
}

void Device::GetClearColor(float& red, float& green, float& blue, float& alpha) const
{
    red = m_clearRed;
    green = m_clearGreen;
    blue = m_clearBlue;
    alpha = m_clearAlpha;
}

void Device::GetWindowSize(uint32_t& width, uint32_t& height) const
{
    width = m_windowWidth;
    height = m_windowHeight;
}

void Device::GetScreenSize(uint32_t& width, uint32_t& height) const
{
    width = m_fullScreen ? m_fullScreenWidth : m_windowedScreenWidth;
    height = m_fullScreen ? m_fullScreenHeight : m_windowedScreenHeight;
}

void Device::GetRenderTarget(Texture*& color, Texture*& depth) const
{
    color = m_colorTarget.Get();
    depth = m_depthTarget.Get();
}

void Device::GetRenderTargetScaleFactor(float& x, float& y) const
{
    x = m_renderTargetScaleX;
    y = m_renderTargetScaleY;
}

void Device::GetRenderTargetSize(uint32_t& width, uint32_t& height) const
{
    m_impDevice->GetRenderTargetSize(width, height);
}

void Device::GetScreenBitsPerPixel(uint32_t& red, uint32_t& green, uint32_t& blue) const
{
    m_impDevice->GetScreenBitsPerPixel(red, green, blue);
}

void Device::SetGamma(float gamma, float contrast, float brightness, float* ramp)
{
    m_impDevice->SetGamma(gamma, contrast, brightness, ramp);
}

void Device::SetFullScreen(bool fullScreen, uint32_t width, uint32_t height, void* window)
{
    m_fullScreen = fullScreen;
    m_impDevice->SetFullScreen(fullScreen, width, height, window);
}

void Device::MakeCurrent()
{
    if (!IsCurrent()) {
        m_impDevice->MakeCurrent();
        ms_currentDevice = this;
    }
    // State set while this device was not current is replayed here. SetClean comes last, so a back
    // end that raises part way leaves the device dirty and the next MakeCurrent sends everything
    // again.
    if (IsDirty()) {
        m_impDevice->SetRenderTarget(m_colorTarget.Get(), m_depthTarget.Get());
        m_impDevice->SetClearColor(m_clearRed, m_clearGreen, m_clearBlue, m_clearAlpha);
        m_impDevice->SetClearDepth(m_clearDepth);
        m_impDevice->SetClearStencil(m_clearStencil);
        SetClean();
    }
}

void Device::MakeCurrentIfNot()
{
    if (!IsCurrent())
        MakeCurrent();
}

void Device::SetClearColor(float red, float green, float blue, float alpha)
{
    m_clearRed = red;
    m_clearGreen = green;
    m_clearBlue = blue;
    m_clearAlpha = alpha;
    if (IsCurrent())
        m_impDevice->SetClearColor(red, green, blue, alpha);
    else
        SetDirty();
}

void Device::SetClearDepth(float depth)
{
    m_clearDepth = depth;
    if (IsCurrent())
        m_impDevice->SetClearDepth(depth);
    else
        SetDirty();
}

void Device::SetClearStencil(uint32_t stencil)
{
    m_clearStencil = stencil;
    if (IsCurrent())
        m_impDevice->SetClearStencil(stencil);
    else
        SetDirty();
}

void Device::SetRenderTarget(Texture* color, Texture* depth)
{
    // The back end raises when it cannot make the target's surface; the
    // device then keeps drawing into, and reporting, the targets it had.
    if (IsCurrent())
        m_impDevice->SetRenderTarget(color, depth);
    else
        SetDirty();
    m_colorTarget = color;
    m_depthTarget = depth;
    m_signal.Emit(EVENT_DEVICE_RENDERTARGET_CHANGED, m_pixelAspectRatioCorrection);
    // The scale is target size over window size: a target 512 wide with a window 1024 wide gives
    // 0.5.
    uint32_t width = 0;
    uint32_t height = 0;
    m_impDevice->GetRenderTargetSize(width, height);
    // A window of size 0 (minimised) keeps the previous scale rather than
    // dividing by zero.
    if (m_windowWidth)
        m_renderTargetScaleX = static_cast<float>(width) / static_cast<float>(m_windowWidth);
    if (m_windowHeight)
        m_renderTargetScaleY = static_cast<float>(height) / static_cast<float>(m_windowHeight);
}

void Device::Clear(uint32_t flags)
{
    MakeCurrentIfNot();
    m_impDevice->Clear(flags, m_colorTarget.Get(), m_depthTarget.Get());
    // A clear starts a new picture: the camera that draws next sets its
    // viewport and matrices again, whatever a back end changed to clear.
    Camera::SetNoCurrentCamera();
}

void Device::BeginRendering()
{
    m_renderingBegun = true;
    MakeCurrentIfNot();
    m_impDevice->BeginRendering();
}

void Device::EndRendering()
{
    m_renderingBegun = false;
    MakeCurrentIfNot();
    // The signal goes out before the back end ends its rendering, though m_renderingBegun is
    // already false for the listeners.
    m_signal.Emit(EVENT_DEVICE_END_RENDERING, true);
    m_impDevice->EndRendering();
}

bool Device::SwapBuffers()
{
    MakeCurrentIfNot();
    const bool presented = m_impDevice->SwapBuffers();
    // The frame number advances whether or not the picture was presented.
    ++m_frameNumber;
    return presented;
}

void Device::ResetDevice(uint32_t width, uint32_t height)
{
    ms_currentDevice = nullptr;
    // A zero keeps the remembered dimension, although the back end still receives the zero.
    if (width)
        m_windowWidth = width;
    if (height)
        m_windowHeight = height;
    m_impDevice->ResetDevice(width, height);
    // Frame buffers are resized after the back end's reset and before the signal, so listeners run
    // when the resize is done.
    m_frameBuffers.ResizeFrameBuffers(this);
    m_signal.Emit(EVENT_DEVICE_RENDERTARGET_CHANGED, m_pixelAspectRatioCorrection);
}

Texture* Device::CopyBackBufferToTexture(bool withAlpha, const Rect* region, bool copy, uint32_t width,
                                         uint32_t height)
{
    uint32_t w = m_windowWidth;
    uint32_t h = m_windowHeight;
    // The region is given in fractions of the window: a width of 0.5 in a window of 1024 pixels
    // gives 512, and a partial pixel is cut off.
    if (region) {
        w = static_cast<uint32_t>(static_cast<float>(m_windowWidth) * region->m_width);
        h = static_cast<uint32_t>(static_cast<float>(m_windowHeight) * region->m_height);
    }
    // An explicit size wins over the region, separately for each axis. Zero or a value above 2048
    // is ignored, so 4096 falls back to the computed width rather than being clamped.
    if (width != 0 && width <= kMaxCopySize)
        w = width;
    if (height != 0 && height <= kMaxCopySize)
        h = height;
    Texture* texture = orvo_api::Device::CreateBackBufferTexture(m_screenPixelFormat, w, h, withAlpha);
    if (texture)
        texture->CopyBackBufferToTexture(region, copy, withAlpha);
    return texture;
}

} // namespace orvo
