/*
 * Connects the window application's callbacks to the engine singleton: start-up, shutdown and
 * frames go to Engine, window messages to InputManager. The device-independent start-up has to
 * come first, since the frame rate chosen after the device start-up is read from the engine's
 * preferences. From then on the pacer ends each frame that does not stop the run.
 */
#include <ozm_tavik/Application.h>
#include <ozm_tavik/CommandLine.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>

#include "core/Warning.h"

#include <base/Clock.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tavik {

// A null command line is treated as an empty one, so m_CommandLine is set in either case.
Application::Application(const char* commandLine)
    : orvo_app::Application(kTitle, 800, 600, 32, false),
      m_CommandLine(std::make_unique<CommandLine>(commandLine ? commandLine : ""))
{
}

Application::~Application() = default;

void Application::OnDeviceRenderOneFrame()
{
    Engine* engine = Engine::GetSingletonInstance();
    engine->DoFrame();
    if (engine->IsExited()) {
        SetRunning(false); // the frame in progress was the last one
        return;
    }
    m_Pacer.EndFrame();
}

bool Application::OnInitDeviceIndependent()
{
    return Engine::GetSingletonInstance()->InitDeviceIndependent(this);
}

bool Application::OnShutdownDeviceIndependent()
{
    return Engine::GetSingletonInstance()->DeInitDeviceIndependent();
}

bool Application::OnInitDeviceDependent()
{
    if (!Engine::GetSingletonInstance()->InitDeviceDependent())
        return false;
    ChooseFrameRate();
    return true;
}

void Application::ChooseFrameRate()
{
    const char* text = Engine::GetSingletonInstance()->GetPreference().Get(kMaxFrameRateKey, "");
    // A limit of -1 stands for no usable preference; 0 is accepted as a value and passed on.
    int64_t limit = -1;
    if (text && *text) {
        char* end = nullptr;
        // Cleared first because strtoll sets errno on overflow but does not reset it on success.
        errno = 0;
        const long long value = std::strtoll(text, &end, 10);
        // The whole text must be a number: "60" gives 60, while "60fps", "-5" and a value too
        // large for long long are warned about and leave the limit at -1.
        if (end == text || *end != '\0' || value < 0 || errno == ERANGE)
            TAVIK_WARNING("%s (\"%s\") is no number of frames per second: the display's pace is kept",
                          kMaxFrameRateKey, text);
        else
            limit = value;
    }
    m_Pacer.SetFrameRate(FramePacer::ChooseFrameRate(limit, IsSwapSynchronised(), GetDisplayRefreshRate()));
}

uint64_t Application::NowMicroseconds() const
{
    // The lower bound of 1 keeps the division valid when the clock reports less than one tick per
    // microsecond.
    return oxa::Clock::Read() / std::max<uint64_t>(1, oxa::Clock::GetFrequencyInMicroSecond());
}

void Application::SleepMicroseconds(uint64_t microseconds)
{
    orvo_app::Application::SleepMicroseconds(microseconds);
}

bool Application::OnShutdownDeviceDependent()
{
    return Engine::GetSingletonInstance()->DeInitDeviceDependent();
}

bool Application::OnWindowMessage(const orvo_app::WindowEvent& event)
{
    // Handed to the input manager once it has been initialised.
    return InputManager::HandleWindowEvent(event);
}

} // namespace tavik
