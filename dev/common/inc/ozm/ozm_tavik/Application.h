#pragma once

#include <ozm_tavik/FramePacer.h>

#include <orvo_app/Application.h>

#include <memory>

namespace tavik {

class CommandLine;

// The game's application: the application shell whose hooks run the engine.
// The program makes one, on its stack, with its command line.
//
// Frames are paced (FramePacer) to the preference "graphic.max_fps" (frames
// per second, 0 for none) or, without it, to the display's refresh rate when
// the display does not pace the swaps itself. The pace is the wall clock's
// and leaves the engine's own clock as it is (one that steps by frames stays
// frame-exact).
class Application : public orvo_app::Application, private FramePacer::Timing {
public:
    static constexpr const char* kMaxFrameRateKey = "graphic.max_fps";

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

    const FramePacer& GetFramePacer() const { return m_Pacer; }

private:
    uint64_t NowMicroseconds() const override;
    void SleepMicroseconds(uint64_t microseconds) override;
    void ChooseFrameRate();

    std::unique_ptr<CommandLine> m_CommandLine;
    FramePacer m_Pacer{*this};
};

} // namespace tavik
