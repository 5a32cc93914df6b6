#pragma once

#include <orvo/Device.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_app {

// What the game framework sees of the application: the device on the game
// window, the window's size and mode and the running flag. The framework
// changes the size or the mode here, then asks the application to follow
// (Application::NativeOnResolutionChanged, NativeOnFullScreenStateChanged).
class ApplicationInterface {
public:
    ApplicationInterface(const char* title, uint16_t width, uint16_t height, uint16_t bitsPerPixel, bool fullScreen)
        : m_width(width), m_height(height), m_title(title ? title : ""), m_bitsPerPixel(bitsPerPixel),
          m_fullScreen(fullScreen)
    {
    }
    virtual ~ApplicationInterface() = default;
    ApplicationInterface(const ApplicationInterface&) = delete;
    ApplicationInterface& operator=(const ApplicationInterface&) = delete;

    // The device on the game window; null while there is none.
    orvo::Device* GetDevice() const { return m_device.Get(); }

    uint16_t GetWidth() const { return m_width; }
    uint16_t GetHeight() const { return m_height; }
    uint16_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    void SetResolution(uint16_t width, uint16_t height, uint16_t bitsPerPixel)
    {
        m_width = width;
        m_height = height;
        m_bitsPerPixel = bitsPerPixel;
    }

    const char* GetTitle() const { return m_title.c_str(); }

    bool IsFullScreen() const { return m_fullScreen; }
    bool IsStretched() const { return m_stretch; }
    void SetFullScreenState(bool fullScreen, bool stretch)
    {
        m_fullScreen = fullScreen;
        m_stretch = stretch;
    }

    // Frames are rendered while this is set; clearing it ends the run after
    // the frame in progress.
    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }

protected:
    oxa::RefPtr<orvo::Device> m_device;
    uint16_t m_width;
    uint16_t m_height;
    oxa::BasicString m_title;
    uint16_t m_bitsPerPixel;
    bool m_fullScreen;
    bool m_stretch = false;
    bool m_running = false;
};

} // namespace orvo_app
