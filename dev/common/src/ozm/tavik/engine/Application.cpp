#include <ozm_tavik/Application.h>
#include <ozm_tavik/CommandLine.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>

namespace tavik {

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
    if (engine->IsExited())
        SetRunning(false); // the frame in progress was the last one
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
    return Engine::GetSingletonInstance()->InitDeviceDependent();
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
