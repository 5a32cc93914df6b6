#pragma once

#include <orvo_app/ApplicationInterface.h>
#include <orvo_app/WindowEvent.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvo_gl {
class Window;
}

namespace orvo_app {

// The application base of a game: it owns the one game window, the rendering
// device created on it and the event loop that renders one frame per turn.
// A game derives from it and fills in the hooks; the shell calls them in
// this order: OnInitDeviceIndependent, OnInitDeviceDependent once the window
// and device exist, OnDeviceRenderOneFrame per loop turn, and on the way out
// OnShutdownDeviceDependent then OnShutdownDeviceIndependent.
class Application : public ApplicationInterface {
public:
    Application(const char* title, uint16_t width, uint16_t height, uint16_t bitsPerPixel, bool fullScreen);
    // Puts the display's colour ramp back as it was before the first fade.
    ~Application() override;

    virtual void OnDeviceResize() = 0;
    virtual void OnDeviceRenderOneFrame() = 0;
    virtual bool OnInitDeviceIndependent() = 0;
    virtual bool OnShutdownDeviceIndependent() = 0;
    virtual bool OnInitDeviceDependent() = 0;
    virtual bool OnShutdownDeviceDependent() = 0;
    // Asked when the player closes the window: true ends the run.
    virtual bool OnSystemRequestExit() { return true; }

    // Rebuild the window after the framework changed the mode or the size;
    // the device is kept and told the new window.
    virtual bool NativeOnFullScreenStateChanged();
    virtual bool NativeOnResolutionChanged();
    // Starts the game, opens the window and device, runs the event loop
    // until the game stops running or the window is closed, then shuts
    // everything down. False when the start failed (everything started is
    // stopped again). While it runs, an interrupt or a termination signal
    // is taken as the close box (RequestClose) at the loop's next turn. A
    // window destroyed under the game, or a display that goes away, ends
    // the loop at its next turn as a quit does, without asking, the reason
    // reported in one line; without a display the process then ends with
    // status 0 once the game has shut down, its window objects abandoned.
    virtual bool NativeOnRun();

    // Every window and input event; true when the game handled it.
    virtual bool OnWindowMessage(const WindowEvent& event);

    // Shown on the window, now or when it is opened.
    void SetWindowTitle(const char* text);
    const char* GetWindowTitle() const { return m_windowTitle.c_str(); }

    // What the window's close box does: asks OnSystemRequestExit and ends
    // the event loop when it agrees. For input that does not come from the
    // window system (a script).
    void RequestClose();

    // Whether the display's colour ramp can be set (fades, gamma settings).
    // Known once the first window exists.
    bool IsGammaRampSupported() const { return !m_savedRamp.empty(); }

    // The window system's handle of the game window (null when none), the
    // handle the device was created on.
    void* GetWindowHandle() const;
    bool IsDeviceReady() const { return m_deviceReady; }

    // Whether each frame's swap waits for the display's refresh, which then
    // paces the frames; known once the device exists.
    bool IsSwapSynchronised() const;
    // The refresh rate of the window's display in Hz, 0 when unknown.
    uint32_t GetDisplayRefreshRate() const;
    // Gives the processor up for that long (what is left of a frame).
    static void SleepMicroseconds(uint64_t microseconds);

private:
    void FadeDisplay(bool fadeOut, float seconds);
    bool CreateWindowAndDevice();
    // Opens the game window in the current mode and size, titled, centred and
    // shown; the old window, if any, is returned so that the caller destroys
    // it once the device has moved away from it.
    std::unique_ptr<orvo_gl::Window> ReplaceWindow();
    // ReplaceWindow for a rebuild: false, with the old window kept and
    // ready, when no new window could be opened.
    bool ReplaceWindowOrKeep(std::unique_ptr<orvo_gl::Window>& old);
    void DestroyWindowAndDevice();
    void HandleEvent(const WindowEvent& event);
    // True, the loop to end, when the window or the display went away; a
    // refused request is only reported.
    bool TakeWindowSystemLoss();

    std::unique_ptr<orvo_gl::Window> m_window;
    oxa::BasicString m_windowTitle;
    // Red, green then blue, 256 entries each; empty when the ramp cannot be
    // read or set.
    std::vector<uint16_t> m_savedRamp;
    bool m_rampRead = false;
    bool m_deviceReady = false;
    bool m_quit = false;
    // The connection to the display went away during the run.
    bool m_displayLost = false;
};

} // namespace orvo_app
