#pragma once

#include <ozm_base/Preference.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

class Application;

// The source of the engine clock: a monotonic tick counter. The engine owns
// the one it is given; without one it reads oxa::Clock.
class EngineClockSource {
public:
    virtual ~EngineClockSource() = default;
    virtual uint64_t ReadTicks() const = 0;
    virtual uint64_t TicksPerMilliSecond() const = 0;
};

// The framework's engine: start-up and shutdown around the rendering device,
// the preferences, the per-frame signal and the clock.
//
// Start-up, device-independent part: the preferences (defaults, game.dsc, the
// files under "platform.preferences_files", the data folder's data.dsc,
// user.dsc, then the command line: later sources win), the window's size,
// mode and title, the drives, the rendering module. Device-dependent part:
// the rendering module on the device, the initial context, the sound
// manager, the language, the logic libraries, the start-up contexts.
// Shutdown undoes each part in reverse.
//
// The clock runs from the last ResetTime; Pause(true) stops it and
// Pause(false) lets it run on. A frame's time step is the clock's
// milliseconds since the previous frame (0 on the first frame and while
// paused), clamped to 100.
class Engine {
public:
    static constexpr uint32_t kFrameLevels = 10;
    static constexpr uint32_t kMaxTimeStep = 100;
    // Unforced time updates at most this often.
    static constexpr uint64_t kTimeUpdatePeriod = 33;

    using DoFrameSignalType = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>, kFrameLevels>;
    using TimeUpdateSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>>;

    // Emitted from level 0 to 9 once a frame with (time step ms, frame number).
    DoFrameSignalType SignalDoFrame;

    static Engine* GetSingletonInstance();
    static Engine* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the singleton (shutdown, tests).
    static void DestroySingletonInstance();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Start and stop steps around the rendering device, called by the
    // application's hooks. False when a step failed: the failure is reported
    // under "Tavik Engine" and what the step had started is stopped again.
    bool InitDeviceIndependent(Application* application);
    bool DeInitDeviceIndependent();
    bool InitDeviceDependent();
    bool DeInitDeviceDependent();

    // A logic library linked into the program: its name (the part after
    // "ai_library." of its preference key) and its registration function.
    // Start-up calls the SDK's function first, then every library whose key
    // is "true", in the fixed order of LogicLibraryOrder; a key naming no
    // registered library is reported once.
    using LogicInitFunction = void (*)();
    static void RegisterLogicLibrary(const char* name, LogicInitFunction init);
    static void UnregisterLogicLibrary(const char* name);
    static void RegisterLogicSdk(LogicInitFunction init);
    // The names of the "true" keys of the "ai_library" section, in the order
    // their libraries are initialised.
    static std::vector<std::string> LogicLibraryOrder(const ozm_base::Preference& preference);

    // Replaces the clock source and resets the time.
    void SetClockSource(std::unique_ptr<EngineClockSource> source);

    // One frame: count it, take the step, emit SignalDoFrame, UpdateTime(false),
    // the rendering module's frame, then the resource manager's step. An
    // exception escaping the frame is reported and ends the run (Exit).
    void DoFrame();

    void Exit() { m_Exited = true; }
    bool IsExited() const { return m_Exited; }

    uint32_t GetCurrentFrameNumber() const { return m_FrameNumber; }
    uint32_t GetCurrentDelta() const { return m_TimeStep; }
    // The clock's milliseconds when the current frame began; 0 after
    // ResetTime and after Pause(true).
    uint64_t GetCurrentTimer() const { return m_CurrentTimer; }
    // The clock's current reading in ticks.
    uint64_t GetHight() const;

    void Pause(bool pause);
    bool IsPaused() const { return m_Paused; }
    // Restarts the clock at 0: the next frame's step counts from here.
    void ResetTime();
    // At kTimeUpdatePeriod ms or more since the last update, or when forced:
    // emits the time-update signal (elapsed ms, frame), then gives the sound
    // layer the camera's yaw and lets it synchronise.
    void UpdateTime(bool force);
    TimeUpdateSignal& GetTimeUpdateSignal() { return m_TimeUpdateSignal; }

    uint32_t GetQualityValue() const { return m_QualityValue; }
    void SetQualityValue(uint32_t quality) { m_QualityValue = quality; }

    // The window, as the preferences and later calls set it.
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    uint32_t GetBitsPerPixel() const { return m_BitsPerPixel; }
    bool GetFullScreen() const { return m_FullScreen; }
    bool GetStretch() const { return m_Stretch; }
    // Switches the window between full screen and windowed; the second
    // argument is kept for callers and has no effect.
    void SetFullScreen(bool fullScreen, bool);
    void SetResolution(uint32_t width, uint32_t height);

    Application* GetApplication() const { return m_Application; }
    const ozm_base::Preference& GetPreference() const { return m_Preference; }
    ozm_base::Preference& GetPreference() { return m_Preference; }

    bool IsAiDebugLoaded() const { return m_AiDebugLoaded; }
    bool IsAiNetLoaded() const { return m_AiNetLoaded; }
    // Set by start-up from the logic libraries it found.
    void SetOptionalLogicLoaded(bool debug, bool net)
    {
        m_AiDebugLoaded = debug;
        m_AiNetLoaded = net;
    }

private:
    Engine();
    ~Engine();

    uint64_t ClockMilliSeconds() const;
    void RunFrame();

    // Start-up steps (EngineStartup.cpp).
    void ReadPreferences();
    void SetDefaultPreferences();
    void ReadPreferenceFile(const char* path);
    void ApplyWindowPreferences();
    void InitLogicLibraries();
    template <class Step>
    bool RunStartStep(const char* name, Step&& step);

    static Engine* ms_SingletonInstance;

    std::unique_ptr<EngineClockSource> m_Clock;
    TimeUpdateSignal m_TimeUpdateSignal;
    ozm_base::Preference m_Preference;
    Application* m_Application = nullptr;
    uint32_t m_Width = 800;
    uint32_t m_Height = 600;
    uint32_t m_BitsPerPixel = 32;
    bool m_FullScreen = false;
    bool m_Stretch = false;
    // Clock state: ticks accumulated before the current run, and where the
    // current run started.
    uint64_t m_AccumulatedTicks = 0;
    uint64_t m_RunStart = 0;
    uint64_t m_CurrentTimer = 0;
    uint64_t m_LastFrameMs = 0;
    uint64_t m_LastUpdateMs = 0;
    uint32_t m_FrameNumber = 0;
    uint32_t m_TimeStep = 0;
    uint32_t m_QualityValue = 0;
    // Engine mode 1 skips every unforced time update; nothing sets it yet.
    uint32_t m_Mode = 0;
    bool m_FirstFrame = true;
    bool m_Paused = false;
    bool m_Exited = false;
    bool m_AiDebugLoaded = false;
    bool m_AiNetLoaded = false;
};

} // namespace tavik
