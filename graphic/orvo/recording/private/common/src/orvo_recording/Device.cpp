/*
 * Turns device calls into log lines and keeps just the state that later calls read back: the back
 * buffer's size, the bound targets, the render state cache and the current device. The constructor
 * leaves the size at 0 by 0; CreateDevice fills it in and adds the state entries. Flags on the
 * Recorder decide whether device creation and buffer swaps succeed, so callers can exercise their
 * failure paths.
 */
#include "StateEntries.h"

#include <orvo/Texture.h>
#include <orvo_api/Device.h>
#include <orvo_recording/Recorder.h>

#include <base/Exception.h>
#include <base/RefPtr.h>

namespace orvo_api {

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

// The number of back-end devices alive: the current device is forgotten
// with the last one.
uint32_t g_deviceCount = 0;

} // namespace

// The recorded platform: the back buffer's size and the targets drawn into.
struct Device::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    uint32_t m_backBufferWidth = 0;
    uint32_t m_backBufferHeight = 0;
    oxa::RefPtr<orvo::Texture> m_colorTarget;
    oxa::RefPtr<orvo::Texture> m_depthTarget;
};

Device::Device(orvo::Device* owner) : m_owner(owner), m_body(new Body)
{
    ++g_deviceCount;
}

// Destroying a device that is not current leaves the current one in place, as long as another
// device is alive. The count drops before the test, so the last device out sees 0 and clears the
// pointer.
Device::~Device()
{
    ClearStateEntries();
    delete m_body;
    --g_deviceCount;
    if (ms_currentDevice == this || g_deviceCount == 0)
        ms_currentDevice = nullptr;
}

void Device::CreateDevice(void* window, uint32_t width, uint32_t height, uint32_t screenWidth,
                          uint32_t screenHeight, bool fullScreen)
{
    (void)window;
    Log().Record("Device::CreateDevice %u %u %u %u %d", width, height, screenWidth, screenHeight, fullScreen);
    // The attempt is logged before the refusal, and the throw comes before any change: the size
    // stays 0 by 0 and the state cache gets no entries.
    if (Log().m_failDeviceCreation)
        throw oxa::Exception("The recording platform refused the device.");
    m_body->m_backBufferWidth = width;
    m_body->m_backBufferHeight = height;
    orvo_recording::CreateStateEntries(m_stateCache, this);
}

void Device::MakeCurrent()
{
    Log().Record("Device::MakeCurrent");
    ms_currentDevice = this;
}

void Device::SetClearColor(float red, float green, float blue, float alpha)
{
    Log().Record("Device::SetClearColor %g %g %g %g", red, green, blue, alpha);
}

void Device::SetClearDepth(float depth)
{
    Log().Record("Device::SetClearDepth %g", depth);
}

void Device::SetClearStencil(uint32_t stencil)
{
    Log().Record("Device::SetClearStencil %u", stencil);
}

void Device::Clear(uint32_t flags, orvo::Texture* colorTarget, orvo::Texture* depthTarget)
{
    Log().Record("Device::Clear %u %s %s", flags, colorTarget ? "texture" : "back", depthTarget ? "texture" : "back");
}

void Device::GetRenderTargetSize(uint32_t& width, uint32_t& height)
{
    // A bound color target decides the size, taken from its level 0; otherwise the back buffer
    // does. The 16-bit locals are needed because the texture reports its sides as uint16_t
    // references.
    if (const orvo::Texture* target = m_body->m_colorTarget.Get()) {
        uint16_t w = 0;
        uint16_t h = 0;
        uint16_t d = 0;
        target->GetTextureDimensions(w, h, d, 0);
        width = w;
        height = h;
        return;
    }
    width = m_body->m_backBufferWidth;
    height = m_body->m_backBufferHeight;
}

void Device::SetRenderTarget(orvo::Texture* colorTarget, orvo::Texture* depthTarget)
{
    Log().Record("Device::SetRenderTarget %s %s", colorTarget ? "texture" : "back", depthTarget ? "texture" : "back");
    // The RefPtrs hold both textures until the next call or the device's end. Null releases the
    // old target and returns drawing to the back buffer.
    m_body->m_colorTarget = colorTarget;
    m_body->m_depthTarget = depthTarget;
}

void Device::BeginRendering()
{
    Log().Record("Device::BeginRendering");
}

void Device::EndRendering()
{
    Log().Record("Device::EndRendering");
}

bool Device::SwapBuffers()
{
    Log().Record("Device::SwapBuffers");
    return !Log().m_swapFails;
}

void Device::ResetDevice(uint32_t width, uint32_t height)
{
    Log().Record("Device::ResetDevice %u %u", width, height);
    // A zero side means "keep the present one": after 800 by 600, ResetDevice(1024, 0) gives 1024
    // by 600.
    if (width)
        m_body->m_backBufferWidth = width;
    if (height)
        m_body->m_backBufferHeight = height;
}

// Records the request only; the back buffer's stored size changes in ResetDevice.
void Device::SetFullScreen(bool fullScreen, uint32_t width, uint32_t height, void*)
{
    Log().Record("Device::SetFullScreen %d %u %u", fullScreen, width, height);
}

void Device::SetGamma(float gamma, float contrast, float brightness, float*)
{
    Log().Record("Device::SetGamma %g %g %g", gamma, contrast, brightness);
}

// Writes nothing, so the three values keep what the caller put in them.
void Device::GetScreenBitsPerPixel(uint32_t&, uint32_t&, uint32_t&) {}

void Device::ClearStateEntries()
{
    m_stateCache.ClearEntries();
}

orvo::Texture* Device::CreateBackBufferTexture(gfx_tools::EnumPixelFormat format, uint32_t width, uint32_t height,
                                               bool withAlpha)
{
    Log().Record("Device::CreateBackBufferTexture %d %u %u %d", static_cast<int>(format), width, height, withAlpha);
    // The alpha variant of the format is chosen here, while the log line above shows the format as
    // requested. The texture has one level and a depth of 1, and its sides must fit in 16 bits.
    const gfx_tools::EnumPixelFormat held =
        withAlpha ? gfx_tools::PixelFormat::GetEnumPixelFormatWithAlpha(format) : format;
    return orvo::Texture::Create(held, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 1, 1,
                                 orvo::ACCESS_RENDER_TARGET, nullptr);
}

} // namespace orvo_api
