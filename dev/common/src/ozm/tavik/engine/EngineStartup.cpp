// The engine's start-up and shutdown around the rendering device, its
// preferences and the window settings it hands to the application.

#include <ozm_tavik/Application.h>
#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/CommandLine.h>
#include <ozm_tavik/Console.h>
#include <ozm_tavik/DataConfiguration.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/LocalizationManager.h>
#include <ozm_tavik/LogicLibraries.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>

#include "WindowLimits.h"
#include "core/Guarded.h"
#include "core/Warning.h"

#include <ozm_snd/ManagerNative.h>

#include <orvo/Device.h>
#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>

#include <base/DynamicLibrary.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/PathObject.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace tavik {
namespace {


constexpr const char* kInitialContextKey = "set_initial_context";
constexpr const char* kWidthKey = "graphic.screen_width";
constexpr const char* kHeightKey = "graphic.screen_height";
constexpr const char* kBitsPerPixelKey = "graphic.sreen_bpp";
constexpr const char* kFullScreenKey = "graphic.full_screen";
constexpr const char* kStretchKey = "graphic.stretch";
constexpr const char* kTitleKey = "graphic.title_window";
constexpr const char* kLanguageKey = "localisation.language";
constexpr const char* kPreferenceFilesSection = "platform.preferences_files";
constexpr const char* kLogicSection = "ai_library";

// The logic libraries in the order their registrations depend on each other:
// the logic framework, the global logic, the worlds (world 3 after 1 and 2
// and before 4 to 6), then the cross-world logic.
constexpr const char* kLogicOrder[] = {"ozm_ai_tavik", "ozm_ai_global", "ozm_ai_w1", "ozm_ai_w2", "ozm_ai_w3",
                                       "ozm_ai_w4",    "ozm_ai_w5",     "ozm_ai_w6", "ozm_ai_all"};
constexpr const char* kLogicDebug = "ozm_ai_debug";
constexpr const char* kLogicNet = "ozm_ai_net";
constexpr const char* kLogicSdkName = "ozm_aisdk";
// The resource types of the contexts that the SDK's loader makes: the logic
// objects and the command blocks.
constexpr const char* kLogicSdkResourceTypes[] = {"ai", "command_block"};

std::map<std::string, Engine::LogicInitFunction>& LogicTable()
{
    static std::map<std::string, Engine::LogicInitFunction> table;
    return table;
}

Engine::LogicInitFunction& LogicSdk()
{
    static Engine::LogicInitFunction sdk = nullptr;
    return sdk;
}

// The logic libraries loaded as plug-ins, for the rest of the process. The
// set is made before the first of them loads, so that it goes at exit after
// everything they made and registered (the objects made later go first): the
// contexts and their logic objects are gone by then, and the SDK's tables
// of creators and commands too.
LogicLibraries& LoadedLogicLibraries()
{
    static LogicLibraries libraries;
    return libraries;
}

// The native folder of the program, where its plug-ins are looked for.
std::string ProgramFolder()
{
    oxa::PathObject path;
    if (oxa::FileManager::Instance().ResolveVirtualPath("/exedir/", path) != oxa::FileManager::MountOk)
        return std::string();
    // The native drive names its files from the root of the file system.
    std::string folder = path.GetLocalPath();
    if (folder.empty() || folder.front() != '/')
        folder.insert(0, "/");
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsTrue(const char* value)
{
    if (!value)
        return false;
    if (std::strcmp(value, "1") == 0)
        return true;
    const char* expected = "true";
    for (; *value && *expected; ++value, ++expected) {
        if (std::tolower(static_cast<unsigned char>(*value)) != *expected)
            return false;
    }
    return *value == '\0' && *expected == '\0';
}

// A window size from its key, clamped to what a window can have.
uint32_t WindowSize(const ozm_base::Preference& preference, const char* key, uint32_t fallback)
{
    const char* text = preference.Get(key, nullptr);
    char* end = nullptr;
    const long long value = text ? std::strtoll(text, &end, 10) : fallback;
    if (text && (end == text || *end != '\0')) {
        TAVIK_WARNING("Preference %s (\"%s\") is not a number; %u is used", key, text, fallback);
        return fallback;
    }
    if (value < kMinimumSize || value > kMaximumSize) {
        const uint32_t clamped = value < kMinimumSize ? kMinimumSize : kMaximumSize;
        TAVIK_WARNING("Preference %s (%lld) is outside %u to %u; %u is used", key, value, kMinimumSize,
                      kMaximumSize, clamped);
        return clamped;
    }
    return static_cast<uint32_t>(value);
}

// "w%d_z%d_n%d" as a context; the invalid identifier for any other text.
ContextIdentifier ParseContextName(const char* text)
{
    unsigned world = 0, zone = 0, node = 0;
    int length = -1;
    if (text && std::sscanf(text, "w%u_z%u_n%u%n", &world, &zone, &node, &length) == 3 &&
        static_cast<size_t>(length) == std::strlen(text) && world < 256 && zone < 256 && node < 65536)
        return ContextIdentifier(static_cast<uint8_t>(world), static_cast<uint8_t>(zone), static_cast<uint16_t>(node));
    return ContextIdentifier::InvalidIdentifier();
}

} // namespace

void Engine::RegisterLogicLibrary(const char* name, LogicInitFunction init)
{
    if (name && init)
        LogicTable()[name] = init;
}

void Engine::UnregisterLogicLibrary(const char* name)
{
    if (name)
        LogicTable().erase(name);
}

void Engine::RegisterLogicSdk(LogicInitFunction init)
{
    LogicSdk() = init;
}

std::vector<std::string> Engine::LogicLibraryOrder(const ozm_base::Preference& preference)
{
    oxa::Vector<oxa::BasicString> keys;
    preference.GetKeyInSection(kLogicSection, keys);
    const size_t prefix = std::strlen(kLogicSection) + 1;
    std::vector<std::string> order;
    for (const char* name : kLogicOrder) {
        const std::string key = std::string(kLogicSection) + "." + name;
        if (IsTrue(preference.Get(key.c_str(), nullptr)))
            order.emplace_back(name);
    }
    for (const oxa::BasicString& key : keys) { // byte order
        const std::string name(key.c_str() + prefix);
        bool fixed = false;
        for (const char* known : kLogicOrder)
            fixed = fixed || name == known;
        if (!fixed && IsTrue(preference.Get(key.c_str(), nullptr)))
            order.push_back(name);
    }
    return order;
}

template <class Step>
bool Engine::RunStartStep(const char* name, Step&& step)
{
    std::string failure;
    if (RunGuarded(step, failure))
        return true;
    TAVIK_WARNING("The engine's %s failed: %s", name, failure.c_str());
    return false;
}

void Engine::SetDefaultPreferences()
{
    ozm_base::Preference& p = m_Preference;
    p.Set(kInitialContextKey, "w6_z01_n021");
    p.Set(kWidthKey, "800");
    p.Set(kHeightKey, "600");
    p.Set(kBitsPerPixelKey, "32");
    p.Set(kFullScreenKey, "false");
    p.Set(kStretchKey, "false");
    p.Set(kTitleKey, Application::kTitle);
    p.Set(kLanguageKey, "english");
    for (const char* name : kLogicOrder)
        p.Set((std::string(kLogicSection) + "." + name).c_str(), "true");
    // What the program detected of the machine at its start.
    const std::string detected = DataConfiguration::DetectedConfigurationFile();
    if (!detected.empty())
        p.Set("platform.preferences_files.config", detected.c_str());
}

void Engine::ReadPreferenceFile(const char* path)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    bool present = false;
    try {
        present = files.FileExists(path);
    } catch (const oxa::Exception&) {
        present = false; // a path under no mount names no file
    }
    if (!present)
        return; // every preference file is optional
    if (!m_Preference.ReadFromFile(path))
        TAVIK_WARNING("The preference file %s could not be read", path);
}

void Engine::ReadPreferences()
{
    SetDefaultPreferences();
    ReadPreferenceFile("/exedir/game.dsc");
    // The list as it stands now: files read here do not add to it.
    oxa::Vector<oxa::BasicString> keys;
    m_Preference.GetKeyInSection(kPreferenceFilesSection, keys);
    std::vector<std::string> files;
    for (const oxa::BasicString& key : keys)
        files.emplace_back(m_Preference.Get(key.c_str(), ""));
    for (const std::string& file : files)
        ReadPreferenceFile(file.c_str());
    // The data the command line names is the data whose own preferences
    // are read: its folder is taken before the data is mounted.
    const CommandLine* commandLine = m_Application ? m_Application->GetCommandLine() : nullptr;
    for (const char* key : {"platform.data_dir", "platform.patch_dir"}) {
        if (const char* value = commandLine ? commandLine->GetValue(key) : nullptr)
            m_Preference.Set(key, value);
    }
    if (DataConfiguration::MountDataDrive(m_Preference))
        ReadPreferenceFile("/gamedata/data.dsc");
    ReadPreferenceFile("/exedir/user.dsc");
    if (m_Application && m_Application->GetCommandLine())
        m_Application->GetCommandLine()->ApplyTo(m_Preference);
}

void Engine::ApplyWindowPreferences()
{
    m_Width = WindowSize(m_Preference, kWidthKey, 800);
    m_Height = WindowSize(m_Preference, kHeightKey, 600);
    const long bits = std::strtol(m_Preference.Get(kBitsPerPixelKey, "32"), nullptr, 10);
    m_BitsPerPixel = bits == 16 || bits == 24 || bits == 32 ? static_cast<uint32_t>(bits) : 32;
    m_FullScreen = IsTrue(m_Preference.Get(kFullScreenKey, "false"));
    m_Stretch = IsTrue(m_Preference.Get(kStretchKey, "false"));
    if (!m_Application)
        return;
    m_Application->SetResolution(static_cast<uint16_t>(m_Width), static_cast<uint16_t>(m_Height),
                                 static_cast<uint16_t>(m_BitsPerPixel));
    m_Application->NativeOnResolutionChanged();
    m_Application->SetFullScreenState(m_FullScreen, m_Stretch);
    m_Application->NativeOnFullScreenStateChanged();
    m_Application->SetWindowTitle(m_Preference.Get(kTitleKey, Application::kTitle));
}

namespace {

// What keeps a library from being used, as a report says it after the
// library's name: empty for one that is ready.
std::string LogicFault(const LogicLibraries::Outcome& outcome, const char* entry)
{
    switch (outcome.result) {
    case LogicLibraries::Result::Loaded:
    case LogicLibraries::Result::AlreadyLoaded:
        return {};
    case LogicLibraries::Result::Missing:
        return "is missing";
    case LogicLibraries::Result::NotLoadable:
        return "could not be loaded: " + outcome.reason;
    case LogicLibraries::Result::NoEntryPoint:
        return std::string("has no entry point ") + entry;
    case LogicLibraries::Result::EntryFailed:
        return std::string("failed in its entry point ") + entry + " (" + outcome.reason + ")";
    }
    return {};
}

std::string Joined(const std::vector<std::string>& words, const char* suffix = "")
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : ", ") + word + suffix;
    return text;
}

} // namespace

void Engine::InitLogicLibraries()
{
    // A library the program holds is registered with its entry; any other is
    // looked for as a plug-in in the program's folder.
    const std::map<std::string, LogicInitFunction>& table = LogicTable();
    const std::string folder = ProgramFolder();
    const auto present = [&](const std::string& name) {
        return table.count(name) != 0 || LogicLibraries::Exists(folder, name);
    };
    m_AiDebugLoaded = present(kLogicDebug);
    m_AiNetLoaded = present(kLogicNet);
    LogicLibraries& plugins = LoadedLogicLibraries();

    // What an entry the program holds raises is the program's own failure,
    // which fails the start as any other; a plug-in's is caught.
    LogicLibraries::Outcome sdk{LogicLibraries::Result::Loaded, {}};
    if (LogicInitFunction linked = LogicSdk())
        linked();
    else
        sdk = plugins.Load(folder, kLogicSdkName, LogicLibraries::kSdkEntry);
    const std::string sdkFault = LogicFault(sdk, "ai::Init");
    std::vector<std::string> order = LogicLibraryOrder(m_Preference);
    // The optional libraries join the others when the program holds them.
    for (const char* optional : {kLogicDebug, kLogicNet}) {
        if (present(optional) && std::find(order.begin(), order.end(), optional) == order.end())
            order.emplace_back(optional);
    }
    // The libraries the program lacks are reported together, in one line;
    // so are those that a missing or broken SDK keeps out: each of them
    // needs it, and is not tried.
    std::vector<std::string> missing;
    std::vector<std::string> withoutSdk;
    for (const std::string& name : order) {
        if (!present(name)) {
            missing.push_back(name);
            continue;
        }
        if (!sdkFault.empty()) {
            withoutSdk.push_back(name);
            continue;
        }
        if (const auto linked = table.find(name); linked != table.end()) {
            linked->second();
            continue;
        }
        const LogicLibraries::Outcome outcome = plugins.Load(folder, name, LogicLibraries::kLibraryEntry);
        const std::string fault = LogicFault(outcome, "ai::InitAi");
        if (outcome.result == LogicLibraries::Result::Missing)
            missing.push_back(name); // gone since it was looked for
        else if (!fault.empty())
            TAVIK_WARNING("The logic library %s (%s) %s; it is left out", name.c_str(),
                          LogicLibraries::PathOf(folder, name).c_str(), fault.c_str());
    }
    // Without an SDK and without a library that would need it the program
    // has no logic, which is no fault of its own. Otherwise the SDK is
    // named, once, as the cause of all that it keeps out: the libraries and
    // the contexts' logic, whose entries are then left out without a word.
    const bool sdkMissed =
        !withoutSdk.empty() || (!sdkFault.empty() && sdk.result != LogicLibraries::Result::Missing);
    const std::string sdkName =
        std::string(kLogicSdkName) + " (" + LogicLibraries::PathOf(folder, kLogicSdkName) + ")";
    if (!withoutSdk.empty())
        TAVIK_WARNING("The logic SDK %s %s; the logic %s %s need%s it and %s left out, with the contexts' logic",
                      sdkName.c_str(), sdkFault.c_str(), withoutSdk.size() == 1 ? "library" : "libraries",
                      Joined(withoutSdk).c_str(), withoutSdk.size() == 1 ? "s" : "",
                      withoutSdk.size() == 1 ? "is" : "are");
    else if (sdkMissed)
        TAVIK_WARNING("The logic SDK %s %s; the contexts' logic is left out", sdkName.c_str(), sdkFault.c_str());
    if (sdkMissed) {
        for (const char* type : kLogicSdkResourceTypes)
            ResourceLoader::Instance().RegisterAbsent(type);
    }
    if (!missing.empty()) {
        const std::string files =
            folder.empty() ? std::string() : ": no " + Joined(missing, "_rd.so") + " in " + folder;
        if (missing.size() == 1)
            TAVIK_WARNING("The logic library %s is not part of this program%s", missing.front().c_str(), files.c_str());
        else
            TAVIK_WARNING("The logic libraries %s are not part of this program%s", Joined(missing).c_str(),
                          files.c_str());
    }
}

bool Engine::InitDeviceIndependent(Application* application)
{
    m_Application = application;
    bool hasData = false;
    const bool started = RunStartStep("device-independent start-up", [this, &hasData] {
        ReadPreferences();
        ApplyWindowPreferences();
        // No game data leaves nothing to play: the start ends here, the
        // missing data already named.
        hasData = DataConfiguration::Mount(m_Preference);
        if (!hasData)
            return;
        // The animation libraries' settings and name tables, before any
        // context loads an animation or an actor.
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
        OrvoModuleBase::GetSingletonInstance()->InitDeviceIndependent();
    });
    if (!started || !hasData) {
        if (OrvoModuleBase* rendering = OrvoModuleBase::GetSingletonInstanceFast())
            rendering->DeInitDeviceIndependent();
        DataConfiguration::Unmount();
        return false;
    }
    return true;
}

bool Engine::InitDeviceDependent()
{
    const bool started = RunStartStep("device-dependent start-up", [this] {
        orvo::Device* device = m_Application ? m_Application->GetDevice() : orvo::Device::GetCurrentDevice();
        OrvoModuleBase::GetSingletonInstance()->InitDeviceDependent(device);

        // Whether the game may offer brightness, contrast and gamma settings.
        const char* ramp = m_Application && m_Application->IsGammaRampSupported() ? "true" : "false";
        m_Preference.Set("graphic.brightness_supported", ramp);
        m_Preference.Set("graphic.contrast_supported", ramp);
        m_Preference.Set("graphic.gamma_supported", ramp);

        // A game that cannot enter its first node would only show black
        // frames: the start ends instead, naming why.
        const std::string initial = m_Preference.Get(kInitialContextKey, "");
        const ContextIdentifier identifier = ParseContextName(initial.c_str());
        if (!identifier.IsValid() || !identifier.IsANodeIdentifier())
            throw oxa::Exception(("the first node \"" + initial +
                                  "\" is not of the form w<world>_z<zone>_n<node>: there is no node to start in")
                                     .c_str());
        ResourceManager::GetSingletonInstance()->SetInitialContext(identifier);

        // The input manager starts here, before the sound. A script's
        // "close" is the window's close box.
        InputManager::Init(m_Application);
        if (Application* application = m_Application)
            InputManager::SetCloseHandler([application] { application->RequestClose(); });

        snd::ManagerNative::Init(true);
        const char* language = m_Preference.Get(kLanguageKey, "english");
        LocalizationManager::GetSingletonInstance()->SetLanguage(language);
        if (snd::Manager* sound = snd::Manager::GetSingletonInstance())
            sound->SetCurrentLanguage(language);

        InitLogicLibraries();
        ResourceManager::GetSingletonInstance()->LoadStartUpContexts();
        if (!ResourceManager::CanEnter(identifier))
            throw oxa::Exception(("the first node \"" + initial + "\" is not in the game's data (neither " +
                                  ResourceManager::NodePath(identifier) + " nor its bundle exists): the data folder " +
                                  "holds no game to play")
                                     .c_str());
    });
    if (!started)
        DeInitDeviceDependent();
    return started;
}

bool Engine::DeInitDeviceDependent()
{
    std::string failure;
    const bool stopped = RunGuarded(
        [] {
            // The console's pages hold fonts on the device: they go first.
            if (Console* console = Console::GetSingletonInstanceFast())
                console->Shutdown();
            // The logic leaves its contexts as at any change (the player's
            // options are saved then), then every context is unloaded.
            if (ResourceManager* resources = ResourceManager::GetSingletonInstanceFast())
                resources->DeactivateAtEnd();
            ResourceManager::DestroySingletonInstance();
            // With every context gone no geometry is left to pick.
            CCollisionManager::DestroySingletonInstance();
            // The logic keeps its registrations.
            if (snd::Manager* sound = snd::Manager::GetSingletonInstance())
                sound->DeInit();
            // The input manager started before the sound: it stops after it.
            InputManager::DestroySingletonInstance();
            InputManager::SetCloseHandler(nullptr);
            if (OrvoModuleBase* rendering = OrvoModuleBase::GetSingletonInstanceFast())
                rendering->DeInitDeviceDependent();
        },
        failure);
    if (!stopped)
        TAVIK_WARNING("The engine's device-dependent shutdown failed: %s", failure.c_str());
    return stopped;
}

bool Engine::DeInitDeviceIndependent()
{
    std::string failure;
    const bool stopped = RunGuarded(
        [] {
            if (OrvoModuleBase* rendering = OrvoModuleBase::GetSingletonInstanceFast())
                rendering->DeInitDeviceIndependent();
            DataConfiguration::Unmount();
        },
        failure);
    if (!stopped)
        TAVIK_WARNING("The engine's device-independent shutdown failed: %s", failure.c_str());
    m_Application = nullptr;
    return stopped;
}

} // namespace tavik
