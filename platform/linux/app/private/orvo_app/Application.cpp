#include <orvo_app/Application.h>

#include <orvo_app/NativeQuitSignals.h>
#include <orvo_app/NativeShell.h>
#include <orvo_app/NativeWindowSystem.h>

#include <orvo_gl/Window.h>

#include <base/Clock.h>
#include <base/ErrorManager.h>
#include <base/Exception.h>

#include <algorithm>
#include <exception>
#include <string>

namespace orvo_app {

namespace {

constexpr float kFadeSeconds = 0.2f;

void ReportFailure(const char* what)
{
    oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(oxa::ErrorManager::kDefaultCategory, what);
}

// For a whole run, start and shutdown included, an interrupt or a
// termination request asks the game to quit as the close box does: the
// loop takes the request at its next turn (during the start, at its first),
// and a request during the shutdown changes nothing, the quit being on its
// way.
class QuitSignalScope {
public:
    QuitSignalScope() { native::CatchQuitSignals(); }
    ~QuitSignalScope() { native::ReleaseQuitSignals(); }
    QuitSignalScope(const QuitSignalScope&) = delete;
    QuitSignalScope& operator=(const QuitSignalScope&) = delete;
};

} // namespace

Application::Application(const char* title, uint16_t width, uint16_t height, uint16_t bitsPerPixel,
                         bool fullScreen)
    : ApplicationInterface(title, width, height, bitsPerPixel, fullScreen), m_windowTitle(title ? title : "")
{
}

Application::~Application()
{
    if (m_window && !m_savedRamp.empty())
        native::WriteGammaRamp(m_window->GetHandle(), m_savedRamp.data());
    m_device.Reset(); // before the window its context draws into
    m_window.reset();
}

void* Application::GetWindowHandle() const
{
    return m_window ? m_window->GetHandle() : nullptr;
}

void Application::SetWindowTitle(const char* text)
{
    m_windowTitle = text ? text : "";
    if (m_window)
        native::SetWindowTitle(m_window->GetHandle(), m_windowTitle.c_str());
}

bool Application::IsSwapSynchronised() const
{
    return m_window && native::IsSwapSynchronised();
}

uint32_t Application::GetDisplayRefreshRate() const
{
    return m_window ? native::GetRefreshRate(m_window->GetHandle()) : 0;
}

void Application::SleepMicroseconds(uint64_t microseconds)
{
    native::SleepMicroseconds(microseconds);
}

bool Application::OnWindowMessage(const WindowEvent&)
{
    return false;
}

void Application::FadeDisplay(bool fadeOut, float seconds)
{
    if (!m_window || m_savedRamp.empty())
        return; // the display has no settable ramp: the fade is over at once
    std::vector<uint16_t> ramp(m_savedRamp.size());
    auto apply = [&](float level) {
        for (std::size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = static_cast<uint16_t>(static_cast<float>(m_savedRamp[i]) * level);
        return native::WriteGammaRamp(m_window->GetHandle(), ramp.data());
    };
    const uint64_t start = oxa::Clock::Read();
    const uint64_t end = start + static_cast<uint64_t>(seconds * static_cast<float>(oxa::Clock::GetFrequency()));
    const double span = static_cast<double>(end - start);
    for (uint64_t now = start; now < end; now = oxa::Clock::Read()) {
        float level = static_cast<float>(static_cast<double>(now - start) / span);
        if (fadeOut)
            level = 1.0f - level;
        if (!apply(level))
            break; // refused half-way: end at the final level
        native::SleepMilliseconds(1);
    }
    apply(fadeOut ? 0.0f : 1.0f);
}

std::unique_ptr<orvo_gl::Window> Application::ReplaceWindow()
{
    auto window = std::make_unique<orvo_gl::Window>(m_windowTitle.c_str(), m_width, m_height);
    native::PresentWindow(window->GetHandle(), m_windowTitle.c_str(), m_fullScreen, m_width, m_height);
    if (!m_rampRead) {
        // The ramp the display had before the game touched it, kept for
        // every fade and put back at the end.
        m_rampRead = true;
        std::vector<uint16_t> ramp(3 * native::kRampSize);
        if (native::ReadGammaRamp(window->GetHandle(), ramp.data()) &&
            native::WriteGammaRamp(window->GetHandle(), ramp.data()))
            m_savedRamp = std::move(ramp);
    }
    std::swap(window, m_window);
    return window;
}

bool Application::ReplaceWindowOrKeep(std::unique_ptr<orvo_gl::Window>& old)
{
    try {
        old = ReplaceWindow();
        return true;
    } catch (const oxa::Exception& exception) {
        ReportFailure(exception.GetReason());
    } catch (const std::exception& exception) {
        ReportFailure(exception.what());
    }
    // The old window and the device on it go on as they were.
    m_deviceReady = true;
    if (!m_savedRamp.empty())
        native::WriteGammaRamp(m_window->GetHandle(), m_savedRamp.data());
    return false;
}

bool Application::CreateWindowAndDevice()
{
    bool created = false;
    try {
        if (m_fullScreen)
            FadeDisplay(true, kFadeSeconds);
        ReplaceWindow();
        orvo::Device* device = orvo::Device::GetCurrentDevice();
        if (!device)
            device = orvo::Device::Create(m_window->GetHandle(), m_width, m_height, m_width, m_height, m_fullScreen);
        m_device = device;
        created = device != nullptr;
    } catch (const oxa::Exception& exception) {
        ReportFailure(exception.GetReason());
    } catch (const std::exception& exception) {
        ReportFailure(exception.what());
    }
    if (created && OnInitDeviceDependent()) {
        m_deviceReady = true;
        if (m_fullScreen)
            FadeDisplay(false, kFadeSeconds);
        return true;
    }
    // A device that could not be made takes the same way out as a game that
    // could not start on it: nothing of the window or the device is kept.
    if (m_fullScreen)
        FadeDisplay(false, kFadeSeconds);
    OnShutdownDeviceDependent();
    DestroyWindowAndDevice();
    return false;
}

void Application::DestroyWindowAndDevice()
{
    if (m_fullScreen)
        FadeDisplay(true, kFadeSeconds);
    m_deviceReady = false;
    // The device's context goes before the window it draws into.
    m_device.Reset();
    // The display is left at its full level whatever the window system
    // does with a closing window's ramp.
    if (m_window && !m_savedRamp.empty())
        native::WriteGammaRamp(m_window->GetHandle(), m_savedRamp.data());
    m_window.reset();
}

bool Application::NativeOnRun()
{
    const QuitSignalScope quitSignals;
    if (!OnInitDeviceIndependent())
        return false;
    native::PrepareEventLoop();
    native::WatchWindowSystem();
    if (!CreateWindowAndDevice()) {
        // What the device-independent start set going (drives, sound,
        // threads) must not run on into the exit.
        OnShutdownDeviceIndependent();
        return false;
    }
    m_quit = false;
    while (!m_quit) {
        if (native::TakeQuitRequest())
            RequestClose();
        if (TakeWindowSystemLoss())
            break;
        WindowEvent event;
        while (!m_quit && native::PollEvent(event))
            HandleEvent(event);
        if (m_quit)
            break;
        if (!m_running)
            break;
        if (m_deviceReady)
            OnDeviceRenderOneFrame();
    }
    OnShutdownDeviceDependent();
    if (m_displayLost) {
        // The window and its context cannot be destroyed without the
        // display (the window system would wait for it for ever): what the
        // game keeps is written, the rest ends with the process.
        OnShutdownDeviceIndependent();
        native::EndProcessNow(0);
    }
    DestroyWindowAndDevice();
    OnShutdownDeviceIndependent();
    return true;
}

bool Application::TakeWindowSystemLoss()
{
    std::string reason;
    switch (native::TakeWindowSystemTrouble(GetWindowHandle(), reason)) {
    case native::WindowSystemTrouble::NONE:
        return false;
    case native::WindowSystemTrouble::REFUSED:
        ReportFailure(("The window system refused a request: " + reason + "\n").c_str());
        return false;
    case native::WindowSystemTrouble::WINDOW_GONE:
        break;
    case native::WindowSystemTrouble::DISPLAY_GONE:
        m_displayLost = true;
        break;
    }
    // Nobody is left to answer a question: the game ends as a quit ends it,
    // without asking.
    ReportFailure(("The game ends: " + reason + ".\n").c_str());
    m_quit = true;
    return true;
}

void Application::RequestClose()
{
    if (OnSystemRequestExit())
        m_quit = true;
}

void Application::HandleEvent(const WindowEvent& event)
{
    switch (event.type) {
    case WindowEvent::TYPE_CLOSE:
    case WindowEvent::TYPE_QUIT:
        RequestClose();
        break;
    case WindowEvent::TYPE_SIZE_CHANGED:
        if (m_device && event.x > 0 && event.y > 0 && (event.x != m_width || event.y != m_height)) {
            m_width = static_cast<uint16_t>(std::min(event.x, 0xFFFF));
            m_height = static_cast<uint16_t>(std::min(event.y, 0xFFFF));
            m_device->ResetDevice(m_width, m_height);
        }
        break;
    default:
        break;
    }
    OnWindowMessage(event);
}

bool Application::NativeOnResolutionChanged()
{
    if (!m_window)
        return true;
    if (m_fullScreen) {
        FadeDisplay(true, kFadeSeconds);
        m_deviceReady = false;
    }
    std::unique_ptr<orvo_gl::Window> old;
    if (!ReplaceWindowOrKeep(old))
        return false;
    if (m_device) {
        m_device->SetFullScreen(m_fullScreen, m_width, m_height, m_window->GetHandle());
        m_device->ResetDevice(m_width, m_height);
    }
    old.reset(); // the device has left it
    if (m_fullScreen) {
        m_deviceReady = true;
        FadeDisplay(false, kFadeSeconds);
    }
    return true;
}

bool Application::NativeOnFullScreenStateChanged()
{
    if (!m_window)
        return true;
    FadeDisplay(true, kFadeSeconds);
    m_deviceReady = false;
    std::unique_ptr<orvo_gl::Window> old;
    if (!ReplaceWindowOrKeep(old))
        return false;
    if (m_device)
        m_device->SetFullScreen(m_fullScreen, m_width, m_height, m_window->GetHandle());
    old.reset();
    m_deviceReady = true;
    FadeDisplay(false, kFadeSeconds);
    return true;
}

} // namespace orvo_app
