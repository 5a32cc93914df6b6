#pragma once

// The demo world played in the test's own process, headless on llvmpipe,
// over the data demo_data built, as the game program plays it but on an
// engine clock that moves 20 ms a frame: the fixture that plays the walk
// script once for all the tests of the process, and the probes of what a
// player would see and keep. A walk plays the engine from its start, and a
// second one in the same process would not play as the first did; the walk
// is long besides. So each test says what it watches before the walk
// starts: a watch of its own (DemoWalk::Watch), made at the static
// initialisation of its file by DemoWalk::Watching, is given every frame of
// the one walk, and the test checks what its watch kept once the walk is
// over.

#include <ozm_ai_all/Init.h>
#include <ozm_ai_global/Init.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/Init.h>
#include <ozm_ai_w6/Init.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Init.h>

#include <ozm_tavik/Application.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoSource.h>
#include <tavik_video/FfmpegVideoSource.h>
#include <ozm_tavik_test/FunctionSlot.h>

#include "Reports.h"
#include "WalkBlocks.h"

#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <loaders/Configuration.h>
#include <loaders/ImageCreator.h>
#include <loaders/ImageInfo.h>
#include <loaders/ImageLoader.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <cstdlib>

#include <orvo/Texture.h>

#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>
#include <test_support/BuildPaths.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace demo_test {

namespace fs = std::filesystem;

// A file's bytes, empty when it cannot be read.
inline std::string FileText(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class ManualClock : public tavik::EngineClockSource {
public:
    explicit ManualClock(uint64_t& now) : m_Now(now) {}
    uint64_t ReadTicks() const override { return m_Now * 1000; }
    uint64_t TicksPerMilliSecond() const override { return 1000; }

private:
    uint64_t& m_Now;
};

// The pixels of a picture file (a PNG capture, a JPEG journal page), through
// the engine's image codecs.
inline std::vector<uint32_t> DecodeImage(const fs::path& path, uint32_t& width, uint32_t& height)
{
    std::ifstream stream(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoaderFromFileName(path.string().c_str()));
    loader->SetBuffer(0, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    // Read at the picture's own size, whatever the textures' policy.
    const gfx_tools::Configuration textures = gfx_tools::Configuration::Get();
    gfx_tools::Configuration asIs;
    asIs.maxWidth = asIs.maxHeight = 4096;
    gfx_tools::Configuration::Set(asIs);
    gfx_tools::ImageInfo info;
    const bool described = loader->GetImageInfo(info);
    gfx_tools::Configuration::Set(textures);
    if (!described)
        return {};
    width = info.width;
    height = info.height;
    loader->SetPixelFormat(gfx_tools::PIXELFORMAT_ARGB_8888);
    std::vector<uint32_t> pixels(size_t(width) * height);
    if (!loader->ReadLevel(0, pixels.data(), width * 4, 0))
        return {};
    return pixels;
}

// How many colours a picture has, and in `widest` the pixels of its most
// common one.
inline size_t ColourCount(const std::vector<uint32_t>& pixels, size_t& widest)
{
    std::map<uint32_t, size_t> coverage;
    for (const uint32_t pixel : pixels)
        ++coverage[pixel];
    widest = 0;
    for (const auto& [colour, count] : coverage)
        widest = std::max(widest, count);
    return coverage.size();
}

// The share of the pixels in the rows from `top` to `bottom` (fractions of
// the height) that are not black: any channel above the darkest shades.
inline double LitShare(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, double top, double bottom)
{
    const size_t first = static_cast<size_t>(top * height), last = static_cast<size_t>(bottom * height);
    size_t lit = 0;
    for (size_t y = first; y < last; ++y)
        for (size_t x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[y * width + x];
            const uint32_t brightest = std::max({(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff});
            lit += brightest > 16 ? 1 : 0;
        }
    return last > first ? double(lit) / double((last - first) * width) : 0.0;
}

class DemoWalk : public testing::Test {
public:
    // What one test watches of the walk. Its Frame runs at every frame once
    // the clock moved, from the first frame to the walk's end: a watch done
    // with the walk before it ends (the part it follows is over) lets the
    // rest go by.
    class Watch {
    public:
        virtual ~Watch() = default;
        // Before the walk's first frame, the engine up.
        virtual void Start() {}
        virtual void Frame(uint32_t frame) = 0;
        // Once the walk is over, the engine still up: what a watch connected
        // to the engine's objects lets go of them here.
        virtual void Finish() {}
    };

    // Makes a watch of the one walk; for a namespace scope reference to
    // hold, which the tests read once the walk is over.
    template <typename T> static T& Watching()
    {
        if (Watches().empty())
            testing::AddGlobalTestEnvironment(new Environment);
        auto watch = std::make_unique<T>();
        T& made = *watch;
        Watches().push_back(std::move(watch));
        return made;
    }

    // The walk plays at the first test of the process that needs it.
    static void SetUpTestSuite()
    {
        if (!s_Played)
            PlayTheWalk();
    }

    // Whether the walk ran to the script's end or the game's (false when
    // the application could not start), and the engine's reports meanwhile.
    static bool Played() { return *s_Played; }
    static const std::string& Output() { return s_Output; }
    // The last frame the walk played.
    static uint32_t LastFrame() { return s_Frame; }

    // The nodes activated before `frame`, in order.
    static std::vector<std::string> ActivatedBefore(uint32_t frame)
    {
        const auto end = std::lower_bound(s_ActivatedFrames.begin(), s_ActivatedFrames.end(), frame);
        return std::vector<std::string>(s_Activated.begin(), s_Activated.begin() + (end - s_ActivatedFrames.begin()));
    }

    static uint32_t U32(const char* path)
    {
        tavik::Resource* resource = tavik::Resource::GetResource(path);
        if (!resource || !resource->IsInstanceOf(tavik::VariableResource::GetStaticType()))
            return 0xFFFFFFFFu;
        const uint32_t* value = static_cast<tavik::VariableResource*>(resource)->GetValue()->Get<uint32_t>();
        return value ? *value : 0xFFFFFFFEu;
    }

    // A flag of the game's state; false when there is none.
    static bool Bool(const char* path)
    {
        auto* variable = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path));
        const bool* value = variable ? variable->GetValue()->Get<bool>() : nullptr;
        return value && *value;
    }

    static void SetU32(const char* path, uint32_t value)
    {
        if (auto* variable = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path)))
            variable->SetValue(ozm_base::Any(value));
    }

    // The saved games in the save folder.
    static std::set<std::string> SaveFiles()
    {
        std::set<std::string> names;
        if (fs::is_directory(Program().Native("save")))
            for (const fs::directory_entry& entry : fs::directory_iterator(Program().Native("save")))
                if (entry.path().extension() == ".ozms")
                    names.insert(entry.path().filename().string());
        return names;
    }

    static std::string NodeName(uint32_t world, uint32_t zone, uint32_t node)
    {
        return tavik::Context::BuildName(tavik::ContextIdentifier(static_cast<uint8_t>(world),
                                                                  static_cast<uint8_t>(zone),
                                                                  static_cast<uint16_t>(node)))
            .c_str();
    }

    // False between a game's load and its restore, while the menus go back
    // through the paused node (which is no part of the loaded game).
    static bool LoadedGameRestored()
    {
        return !ai::AiSaveGame::HasInstance() || !ai::AiSaveGame::GetInstance().GetLoadState();
    }

    static std::string CurrentNode()
    {
        tavik::Context* current = tavik::ResourceManager::GetSingletonInstance()->GetCurrentContext();
        return current ? current->GetName() : "";
    }

    // The program's folder: its game.dsc, and the save folder "save/".
    static const oxa::test::TempFolder& Program()
    {
        static const oxa::test::TempFolder folder("demo-walk");
        return folder;
    }

    // The nodes activated, in order, and the frames they were at.
    static inline std::vector<std::string> s_Activated;
    static inline std::vector<uint32_t> s_ActivatedFrames;
    // The frames of the left-button presses the logic was given, and of
    // each context change asked for (node, frame).
    static inline std::vector<uint32_t> s_PressFrames;
    static inline std::vector<std::pair<std::string, uint32_t>> s_RequestFrames;

private:
    // The watches hold what the engine's allocators gave them (its strings):
    // they go once the tests are over, before the allocators do at exit.
    class Environment : public testing::Environment {
    public:
        void TearDown() override { Watches().clear(); }
    };

    static std::vector<std::unique_ptr<Watch>>& Watches()
    {
        static std::vector<std::unique_ptr<Watch>> watches;
        return watches;
    }

    static void PlayTheWalk()
    {
        const oxa::test::DebuggerCapture output;
        // The walk's own user data folder: what another run left in the
        // player's (the detection file of a software renderer, water off)
        // must not change what the walk plays.
        setenv("XDG_DATA_HOME", Program().Native("home").c_str(), 1);
        uint64_t now = 1000;
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/exedir/", "/appdir/"}) {
            files.Unmount(mount);
            files.Mount(mount, Program().Virtual().c_str());
        }
        const std::string dataFolder = std::string(test_support::BuildPath("DEMO_DATA_DIR")) + "/";
        const std::string data = files.NativeToVirtual(dataFolder.c_str()).c_str();
        Program().WriteText("game.dsc", "{platform\n  data_dir(\"" + data + "\")\n  save_dir(\"" +
                                            Program().Virtual("save/") + "\")\n}\n");
        tavik::Engine::GetSingletonInstance()->SetClockSource(std::make_unique<ManualClock>(now));
        // The sound layer plays on the recording engine, which finds an
        // event for every editor id and knows the bank sets the data's
        // project holds.
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        engine.Reset();
        engine.eventHandle = 1;
        engine.knownBankSets = {"w1_z01_n020", "w1_z02_n010", "w1_z02_n020", "w1_z02_n030", "w1_z02_n040",
                                "w1_z02_n050", "w1_z03_n010", "Sequence_chamber_music"};
        tavik::VideoSource::Install(&s_Videos);
        tavik::Engine::RegisterLogicSdk(&ai::Init);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_tavik", &ai::InitAi_tavik);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_global", &ai::InitAi_global);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_w6", &ai::InitAi_w6);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_all", &ai::InitAi_all);

        tavik_test::FunctionSlot<const tavik::MouseEvent&> press([](const tavik::MouseEvent& event) {
            if (event.m_Button == tavik::MouseEvent::BUTTON_LEFT && event.m_State == tavik::MouseEvent::STATE_PRESSED)
                s_PressFrames.push_back(s_Frame);
        });
        bool started = false;
        tavik_test::FunctionSlot<uint32_t, uint32_t> frames([&](uint32_t, uint32_t frame) {
            now += 20;
            s_Frame = frame;
            if (!started) {
                started = true;
                for (const auto& watch : Watches())
                    watch->Start();
            }
            // The input manager starts with the engine: the player's
            // clicks are listened to from the first frame on.
            if (!press.IsConnected())
                tavik::InputManager::GetMouseSignal(tavik::InputManager::CATEGORY_ALWAYS).Connect(press, 0);
            for (const auto& watch : Watches())
                watch->Frame(frame);
        });
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Connect(frames, 0);
        tavik_test::FunctionSlot<uint32_t, uint32_t, uint32_t> activated(
            [](uint32_t world, uint32_t zone, uint32_t node) {
                s_Activated.push_back(NodeName(world, zone, node));
                s_ActivatedFrames.push_back(s_Frame);
            });
        tavik::ResourceManager::GetSingletonInstance()->GetActivatedSignal().Connect(activated);
        tavik_test::FunctionSlot<uint32_t, uint32_t, uint32_t> requested(
            [](uint32_t world, uint32_t zone, uint32_t node) {
                s_RequestFrames.push_back({NodeName(world, zone, node), s_Frame});
            });
        tavik::ResourceManager::GetSingletonInstance()->GetChangeRequestedSignal().Connect(requested);
        {
            // The window the game program opens on a software renderer,
            // 640 x 480: what the watches follow is the game's, at any size,
            // and each frame drawn costs the software renderer its pixels.
            const std::string line = std::string("-input.script \"") +
                                     files.NativeToVirtual(test_support::BuildPath("DEMO_WALK_SCRIPT")).c_str() +
                                     "\" -Detection.GameOptions.SuggestedResX 640"
                                     " -Detection.GameOptions.SuggestedResY 480";
            tavik::Application application(line.c_str());
            application.SetRunning(true);
            s_Played = application.NativeOnRun();
        }
        if (started)
            for (const auto& watch : Watches())
                watch->Finish();
        // What the engine says as it goes is no part of the walk.
        s_Output = output.Text();

        frames.Disconnect();
        activated.Disconnect();
        requested.Disconnect();
        press.Disconnect();
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::Engine::RegisterLogicSdk(nullptr);
        tavik::Engine::UnregisterLogicLibrary("ozm_ai_tavik");
        tavik::Engine::UnregisterLogicLibrary("ozm_ai_global");
        tavik::Engine::UnregisterLogicLibrary("ozm_ai_w6");
        tavik::Engine::UnregisterLogicLibrary("ozm_ai_all");
        for (const char* mount : {"/exedir/", "/appdir/"})
            files.Unmount(mount);
    }

    // Videos may still close while the engine's singletons go at exit.
    static inline tavik::FfmpegVideoSource s_Videos;
    static inline std::optional<bool> s_Played;
    static inline std::string s_Output;
    static inline uint32_t s_Frame = 0;
};

} // namespace demo_test
