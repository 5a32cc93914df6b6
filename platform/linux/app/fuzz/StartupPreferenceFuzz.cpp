// The engine's start-up preferences from arbitrary files: the program's
// "game.dsc", the files its list of preference files names, the data's
// "data.dsc" (in a folder or a bundle), "user.dsc" and the command line,
// read by the device-independent start-up of a shell that opens no window,
// which mounts the drives they name, then shut down again. A file that
// cannot be read is reported and skipped; anything else (a crash, a leak, a
// mount left behind, a file touched outside the run's folder) is a bug.
//
// The run's folder is the program's folder ("/exedir/" and "/appdir/") and
// the player's data folder, and every other mount of the process is taken
// away first: whatever path an input names resolves inside that folder or
// nowhere.
//
// Input: parts ended by zero bytes: the command line, then "game.dsc",
// "extra.dsc", the detection "detect_config.dsc" (in the player's folder
// "vardane-iv/"), "data/data.dsc", "patch/data.dsc" and "user.dsc", the
// others in the program's folder, then the rest: "data.dsc" of the data
// bundle "other.ozmb" there, which the bundle builder writes.

#include <ozm_tavik/Application.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/DataConfiguration.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LocalizationManager.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ResourceManager.h>

#include <ozm_tavik/ErrorCategory.h>

#include <ozm_base/BigFileBuilder.h>
#include <ozm_snd/Manager.h>
#include <orvo/Module.h>

#include <base/ErrorManager.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ProviderDebugger.h>
#include <base/QueryDevice.h>
#include <base/TextOutputDevice.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kFiles[] = {"program/game.dsc",      "program/extra.dsc",      "home/vardane-iv/detect_config.dsc",
                                  "program/data/data.dsc", "program/patch/data.dsc", "program/user.dsc"};
// The mounts the run keeps: its folder, the program's folders over it, and
// the player's folder under its own native path, as the start names it.
constexpr const char* kRunMount = "/fuzzrun/";

std::string_view NextPart(std::string_view& rest)
{
    const size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

// Every mount but the run's own goes, so that no path reaches beyond it.
void KeepOnlyTheRunsMounts()
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    std::vector<std::string> others;
    for (auto it = files.Begin(); it != files.End(); ++it) {
        const std::string name = (*it)->GetName().c_str();
        if (name != kRunMount && name != "/exedir/" && name != "/appdir/")
            others.push_back(name);
    }
    for (const std::string& name : others)
        files.Unmount(name.c_str());
}

// The run's folder, with the reports kept off the output.
class Run {
public:
    Run()
    {
        oxa::QueryDevice::SetSilent(true);
        oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), &m_Quiet);
        // No window is ever opened: on the window system without OpenGL the
        // rendering core's probe of the back end finds no context and keeps
        // its defaults, once here rather than at every start-up.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        orvo::Init();
        std::random_device random;
        m_Folder = std::filesystem::temp_directory_path() / ("orvo-app-startup-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(m_Folder);
        m_Native = m_Folder.string() + "/";
        oxa::FileManager& files = oxa::FileManager::Instance();
        if (files.Mount(kRunMount, files.NativeToVirtual(m_Native.c_str()).c_str()) != oxa::FileManager::MountOk)
            __builtin_trap();
        for (const char* mount : {"/exedir/", "/appdir/"}) {
            files.Unmount(mount);
            if (files.Mount(mount, (std::string(kRunMount) + "program/").c_str()) != oxa::FileManager::MountOk)
                __builtin_trap();
        }
        // The player's folder, where the default save folder is made and
        // the detection is read: the start names it by its native path,
        // which is mounted over the run's folder alone.
        setenv("XDG_DATA_HOME", (m_Native + "home").c_str(), 1);
        KeepOnlyTheRunsMounts();
        if (files.Mount((m_Native + "home/").c_str(), (std::string(kRunMount) + "home/").c_str()) !=
            oxa::FileManager::MountOk)
            __builtin_trap();
        // The engine starts the sound itself.
        if (snd::Manager* sound = snd::Manager::GetSingletonInstance(); sound && sound->IsInitialized())
            sound->DeInit();
    }
    ~Run()
    {
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void Write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream(m_Native + name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string& Native() const { return m_Native; }

private:
    oxa::TextOutputDeviceNull m_Quiet{false};
    std::filesystem::path m_Folder;
    std::string m_Native;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Run run;
    if (size > (1u << 16))
        return 0;
    // Nothing of the last input stays behind.
    std::error_code ignored;
    for (const char* folder : {"program", "home", "stage"})
        std::filesystem::remove_all(run.Native() + folder, ignored);
    for (const char* folder : {"program/data", "program/patch", "home/vardane-iv", "stage"})
        std::filesystem::create_directories(run.Native() + folder, ignored);

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string commandLine(NextPart(rest));
    for (const char* name : kFiles) {
        const std::string_view part = NextPart(rest);
        if (!part.empty())
            run.Write(name, part);
    }
    if (!rest.empty()) {
        run.Write("stage/data.dsc", rest);
        ozm_base::BigFileBuilder::BuildFromDirectory("fuzzbundle", (std::string(kRunMount) + "stage/").c_str(), true,
                                                     (std::string(kRunMount) + "program/other.ozmb").c_str());
    }

    tavik::Application application(commandLine.c_str());
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    engine->InitDeviceIndependent(&application);
    engine->DeInitDeviceIndependent();
    tavik::OrvoModuleBase::DestroySingletonInstance();
    tavik::Camera::DestroySingletonInstance();
    tavik::CCursorManager::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
    tavik::ResourceManager::DestroySingletonInstance();
    oxa::Loader::ReleaseCachedFiles();
    tavik::LocalizationManager::GetSingletonInstance()->SetLanguage("english");
    if (snd::Manager* sound = snd::Manager::GetSingletonInstance(); sound && sound->IsInitialized())
        sound->DeInit();
    // The shutdown took every mount of the start-up away.
    for (const char* mount : {"/gamedata/", "/patch/", "/sound/", "/video/", "/localisation/", "/save/", "/ozmdir/"}) {
        if (oxa::FileManager::Instance().Unmount(mount) == oxa::FileManager::MountOk)
            __builtin_trap();
    }
    return 0;
}
