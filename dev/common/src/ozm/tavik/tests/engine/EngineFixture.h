#pragma once

#include "../manager/ContextFixture.h"

#include <ozm_tavik/Application.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CommandLine.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/DataConfiguration.h>
#include <ozm_tavik/LocalizationManager.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace tavik_test {

// What the engine did, in order, through the hooks of a test application,
// its logic libraries and its per-frame signal.
inline std::vector<std::string>& Steps()
{
    static std::vector<std::string> steps;
    return steps;
}

// The game application with every hook it forwards logged first.
class TestApplication : public tavik::Application {
public:
    explicit TestApplication(const char* commandLine = "") : tavik::Application(commandLine) {}

    bool OnInitDeviceIndependent() override
    {
        Steps().push_back("init device independent");
        return Checked("init device independent", tavik::Application::OnInitDeviceIndependent());
    }
    bool OnInitDeviceDependent() override
    {
        Steps().push_back("init device dependent");
        return Checked("init device dependent", tavik::Application::OnInitDeviceDependent());
    }
    bool OnShutdownDeviceDependent() override
    {
        Steps().push_back("shutdown device dependent");
        return Checked("shutdown device dependent", tavik::Application::OnShutdownDeviceDependent());
    }
    bool OnShutdownDeviceIndependent() override
    {
        Steps().push_back("shutdown device independent");
        return Checked("shutdown device independent", tavik::Application::OnShutdownDeviceIndependent());
    }
    bool NativeOnResolutionChanged() override
    {
        Steps().push_back("resolution " + std::to_string(GetWidth()) + "x" + std::to_string(GetHeight()) + "x" +
                          std::to_string(GetBitsPerPixel()));
        return tavik::Application::NativeOnResolutionChanged();
    }
    bool NativeOnFullScreenStateChanged() override
    {
        Steps().push_back(std::string("full screen ") + (IsFullScreen() ? "on" : "off") + " stretch " +
                          (IsStretched() ? "on" : "off"));
        return tavik::Application::NativeOnFullScreenStateChanged();
    }

private:
    static bool Checked(const char* step, bool done)
    {
        if (!done)
            Steps().push_back(std::string(step) + " failed");
        return done;
    }
};

// Sets (or, with null, removes) an environment variable for the life of the
// object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_Name(name)
    {
        const char* previous = std::getenv(name);
        m_Had = previous != nullptr;
        m_Previous = previous ? previous : "";
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { m_Had ? setenv(m_Name.c_str(), m_Previous.c_str(), 1) : unsetenv(m_Name.c_str()); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_Name;
    std::string m_Previous;
    bool m_Had = false;
};

// A program folder ("/exedir/", "/appdir/") holding an empty data folder and
// a user data folder of the test's own, a manual engine clock, the recording
// sound engine and a fresh engine for each test.
class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        Steps().clear();
        snd::Manager* sound = snd::Manager::GetSingletonInstance();
        m_SoundWasOn = sound && sound->IsInitialized();
        if (m_SoundWasOn)
            sound->DeInit(); // the engine starts it
        snd_test::RecordingEngine::Get().Reset();
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/exedir/", "/appdir/"}) {
            oxa::RefPtr<oxa::FileManager::MountPoint> point;
            if (files.FindMount(mount, point) == oxa::FileManager::MountOk &&
                point->GetKind() == oxa::FileManager::MountPoint::KindAlias)
                m_SavedMounts.emplace_back(
                    mount, static_cast<oxa::FileManager::MountAlias*>(point.Get())->GetTarget().c_str());
            files.Unmount(mount);
            files.Mount(mount, m_Program.Virtual().c_str());
        }
        m_DataHome.emplace("XDG_DATA_HOME", m_Home.Native().c_str());
        // The game's data, empty until a test fills it but for the folder
        // of the default first node: without a node to enter the start fails.
        std::filesystem::create_directories(m_Program.Native("data"));
        std::filesystem::create_directories(m_Program.Native(kFirstNodeFolder));
        tavik::Engine::GetSingletonInstance()->SetClockSource(std::make_unique<ManualClock>(m_Now));
    }

    void TearDown() override
    {
        for (auto& slot : m_FrameSlots)
            slot.Disconnect();
        tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
        engine->DeInitDeviceDependent();
        engine->DeInitDeviceIndependent();
        tavik::OrvoModuleBase::DestroySingletonInstance();
        // The view outlives the engine in this process: a test that turned
        // the camera would otherwise hand its view to the next engine run.
        tavik::Camera::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        tavik::ResourceManager::DestroySingletonInstance();
        for (const char* name : m_Libraries)
            tavik::Engine::UnregisterLogicLibrary(name);
        tavik::Engine::RegisterLogicSdk(nullptr);
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/exedir/", "/appdir/"})
            files.Unmount(mount);
        for (const auto& [mount, target] : m_SavedMounts)
            files.Mount(mount.c_str(), target.c_str());
        m_DataHome.reset();
        oxa::Loader::ReleaseCachedFiles();
        // The engine's shutdown stopped the sound; other tests of this
        // process expect it as they left it.
        if (m_SoundWasOn)
            snd::ManagerNative::Init(true);
        tavik::LocalizationManager::GetSingletonInstance()->SetLanguage("english");
    }

    static tavik::Engine& Engine() { return *tavik::Engine::GetSingletonInstance(); }
    static const char* Pref(const char* key) { return Engine().GetPreference().Get(key, "(none)"); }

    // A logic library of the program that logs its registration.
    template <int N>
    void AddLibrary(const char* name)
    {
        static const char* s_name = nullptr;
        s_name = name;
        tavik::Engine::RegisterLogicLibrary(name, [] { Steps().push_back(std::string("logic ") + s_name); });
        m_Libraries.push_back(name);
    }

    // Connects a slot to the per-frame signal at `level`.
    void OnFrame(uint32_t level, std::function<void(uint32_t, uint32_t)> call)
    {
        m_FrameSlots.emplace_back(std::move(call));
        Engine().SignalDoFrame.Connect(m_FrameSlots.back(), level);
    }

    // The folder of the default first node, w6_z01_n021, in the program's
    // data.
    static constexpr const char* kFirstNodeFolder = "data/global/w6/z01/n021/w6_z01_n021";

    oxa::test::TempFolder m_Program{"engine-program"};
    oxa::test::TempFolder m_Home{"engine-home"};
    uint64_t m_Now = 5000;
    WarningRecorder m_Warnings;
    std::deque<FunctionSlot<uint32_t, uint32_t>> m_FrameSlots;
    std::vector<const char*> m_Libraries;

private:
    std::vector<std::pair<std::string, std::string>> m_SavedMounts;
    std::optional<ScopedVariable> m_DataHome;
    bool m_SoundWasOn = false;
};

} // namespace tavik_test
