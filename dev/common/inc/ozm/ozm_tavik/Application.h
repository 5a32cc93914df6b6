#pragma once

#include <orvo_app/Application.h>

#include <memory>

namespace tavik {

class CommandLine;

// The game's application: the application shell whose hooks run the engine.
// The program makes one, on its stack, with its command line.
class Application : public orvo_app::Application {
public:
    static constexpr const char* kTitle = "Vardane IV";

    explicit Application(const char* commandLine);
    ~Application() override;

    const CommandLine* GetCommandLine() const { return m_CommandLine.get(); }

    void OnDeviceResize() override {}
    // One engine frame; once the engine has exited, the run ends after it.
    void OnDeviceRenderOneFrame() override;
    bool OnInitDeviceIndependent() override;
    bool OnShutdownDeviceIndependent() override;
    bool OnInitDeviceDependent() override;
    bool OnShutdownDeviceDependent() override;
    // Closing the window always quits.
    bool OnSystemRequestExit() override { return true; }
    // Window and input events go to the input manager once it exists; before,
    // none is handled.
    bool OnWindowMessage(const orvo_app::WindowEvent& event) override;

private:
    std::unique_ptr<CommandLine> m_CommandLine;
};

} // namespace tavik
