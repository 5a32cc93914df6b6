// The demo world played end to end, headless on llvmpipe, over the data
// demo_data built: once in this process, as the game program plays it but
// on an engine clock that moves 20 ms a frame, to watch what the player
// would see and keep; then the game program itself, for its captures, its
// exit status and its reports on broken data.

#include "ProgramRun.h"

#include <ozm_ai_global/Init.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>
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
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <tavik_video/FfmpegVideoSource.h>
#include <ozm_tavik_test/FunctionSlot.h>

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

#include <orvo/Texture.h>

#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ManualClock : public tavik::EngineClockSource {
public:
    explicit ManualClock(uint64_t& now) : m_Now(now) {}
    uint64_t ReadTicks() const override { return m_Now * 1000; }
    uint64_t TicksPerMilliSecond() const override { return 1000; }

private:
    uint64_t& m_Now;
};

// Words of the lines that tell of missing or unreadable data.
constexpr const char* kReportWords[] = {"Warning:", "Fatal error:", "Error:", "missing", "cannot", "could not",
                                       "not found", "skipped", "No game data", "No font", "does not exist",
                                       "is no ", "Failed to Open"};
// The lines of `text` that tell of data the game lacks or cannot read, and
// every warning or error the engine reports: in the program's output a line
// of its own ("Warning: ..."), in the debugger's a message followed by the
// place it comes from ("\n\nFilename: ...").
std::vector<std::string> DataReports(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> reports;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool placed = i + 2 < lines.size() && lines[i + 1].empty() && lines[i + 2].starts_with("Filename: ");
        const bool worded = std::any_of(
            std::begin(kReportWords), std::end(kReportWords),
            [&line](const char* word) { return line.find(word) != std::string::npos; });
        if (placed || worded)
            reports.push_back(line);
    }
    return reports;
}

// The pixels of a picture file (a PNG capture, a JPEG journal page), through
// the engine's image codecs.
std::vector<uint32_t> DecodeImage(const fs::path& path, uint32_t& width, uint32_t& height)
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
size_t ColourCount(const std::vector<uint32_t>& pixels, size_t& widest)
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
double LitShare(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, double top, double bottom)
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

class DemoWalkTest : public testing::Test {
protected:
    void SetUp() override
    {
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/exedir/", "/appdir/"}) {
            files.Unmount(mount);
            files.Mount(mount, m_Program.Virtual().c_str());
        }
        const std::string data = files.NativeToVirtual(DEMO_DATA_DIR "/").c_str();
        m_Program.WriteText("game.dsc", "{platform\n  data_dir(\"" + data + "\")\n  save_dir(\"" +
                                            m_Program.Virtual("save/") + "\")\n}\n");
        tavik::Engine::GetSingletonInstance()->SetClockSource(std::make_unique<ManualClock>(m_Now));
        // The sound layer plays on the recording engine, which finds an
        // event for every editor id and knows the bank sets the data's
        // project holds.
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        engine.Reset();
        engine.eventHandle = 1;
        engine.knownBankSets = {"w1_z01_n002"};
        tavik::VideoSource::Install(&m_Videos);
        tavik::Engine::RegisterLogicSdk(&ai::Init);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_tavik", &ai::InitAi_tavik);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_global", &ai::InitAi_global);
        tavik::Engine::RegisterLogicLibrary("ozm_ai_w6", &ai::InitAi_w6);
    }

    void TearDown() override
    {
        for (auto& slot : m_FrameSlots)
            slot.Disconnect();
        for (auto& slot : m_ContextSlots)
            slot.Disconnect();
        m_Press.Disconnect();
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::Engine::RegisterLogicSdk(nullptr);
        tavik::Engine::UnregisterLogicLibrary("ozm_ai_tavik");
        tavik::Engine::UnregisterLogicLibrary("ozm_ai_global");
        tavik::Engine::UnregisterLogicLibrary("ozm_ai_w6");
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/exedir/", "/appdir/"})
            files.Unmount(mount);
    }

    // Plays the run command's walk script; `each` runs at every frame once
    // the clock moved.
    bool Play(const std::function<void(uint32_t)>& each)
    {
        auto& frames = m_FrameSlots.emplace_back([this, each](uint32_t, uint32_t frame) {
            m_Now += 20;
            m_Frame = frame;
            // The input manager starts with the engine: the player's
            // clicks are listened to from the first frame on.
            if (!m_Press.IsConnected())
                tavik::InputManager::GetMouseSignal(tavik::InputManager::CATEGORY_ALWAYS).Connect(m_Press, 0);
            each(frame);
        });
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Connect(frames, 0);
        auto& activated = m_ContextSlots.emplace_back([this](uint32_t world, uint32_t zone, uint32_t node) {
            m_Activated.push_back(tavik::Context::BuildName(
                                      tavik::ContextIdentifier(static_cast<uint8_t>(world), static_cast<uint8_t>(zone),
                                                               static_cast<uint16_t>(node)))
                                      .c_str());
        });
        tavik::ResourceManager::GetSingletonInstance()->GetActivatedSignal().Connect(activated);
        auto& requested = m_ContextSlots.emplace_back([this](uint32_t, uint32_t, uint32_t node) {
            m_RequestFrames.push_back({node, m_Frame});
        });
        tavik::ResourceManager::GetSingletonInstance()->GetChangeRequestedSignal().Connect(requested);
        const std::string line = std::string("-input.script \"") +
                                 oxa::FileManager::Instance().NativeToVirtual(DEMO_WALK_SCRIPT).c_str() + "\"";
        tavik::Application application(line.c_str());
        application.SetRunning(true);
        return application.NativeOnRun();
    }

    static uint32_t U32(const char* path)
    {
        tavik::Resource* resource = tavik::Resource::GetResource(path);
        if (!resource || !resource->IsInstanceOf(tavik::VariableResource::GetStaticType()))
            return 0xFFFFFFFFu;
        const uint32_t* value = static_cast<tavik::VariableResource*>(resource)->GetValue()->Get<uint32_t>();
        return value ? *value : 0xFFFFFFFEu;
    }

    static void SetU32(const char* path, uint32_t value)
    {
        if (auto* variable = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path)))
            variable->SetValue(ozm_base::Any(value));
    }

    // The saved games in the save folder.
    std::set<std::string> SaveFiles() const
    {
        std::set<std::string> names;
        if (fs::is_directory(m_Program.Native("save")))
            for (const fs::directory_entry& entry : fs::directory_iterator(m_Program.Native("save")))
                if (entry.path().extension() == ".ozms")
                    names.insert(entry.path().filename().string());
        return names;
    }

    static std::string CurrentNode()
    {
        tavik::Context* current = tavik::ResourceManager::GetSingletonInstance()->GetCurrentContext();
        return current ? current->GetName() : "";
    }

    // Videos may still close while the engine's singletons go at exit.
    static inline tavik::FfmpegVideoSource m_Videos;
    oxa::test::TempFolder m_Program{"demo-walk"};
    uint64_t m_Now = 1000;
    std::deque<tavik_test::FunctionSlot<uint32_t, uint32_t>> m_FrameSlots;
    std::deque<tavik_test::FunctionSlot<uint32_t, uint32_t, uint32_t>> m_ContextSlots;
    std::vector<std::string> m_Activated;
    uint32_t m_Frame = 0;
    // The frames of the left-button presses the logic was given, and of
    // each context change asked for (node, frame).
    std::vector<uint32_t> m_PressFrames;
    std::vector<std::pair<uint32_t, uint32_t>> m_RequestFrames;
    tavik_test::FunctionSlot<const tavik::MouseEvent&> m_Press{[this](const tavik::MouseEvent& event) {
        if (event.m_Button == tavik::MouseEvent::BUTTON_LEFT && event.m_State == tavik::MouseEvent::STATE_PRESSED)
            m_PressFrames.push_back(m_Frame);
    }};
};

// Any warning or error the engine prints counts, not only those of missing
// data; the lines around them do not.
TEST(DemoReportTest, EveryWarningIsAReport)
{
    const std::string text = "Frame 3\n"
                             "Warning: Button: the state 2 of \"b\" is dropped. (Button.cpp, line 9)\n"
                             "Fatal error: out of memory (Heap.cpp, line 2)\nAll done";
    EXPECT_EQ((std::vector<std::string>{"Warning: Button: the state 2 of \"b\" is dropped. (Button.cpp, line 9)",
                                        "Fatal error: out of memory (Heap.cpp, line 2)"}),
              DataReports(text));
    // The debugger's form: the message, then where it was raised.
    const std::string debugger = "Frame 4\nPanel: the state 2 of \"p\" is dropped.\n\nFilename: Panel.cpp\n"
                                 "LineNo: 4\n\nPress 'Retry' to debug\n";
    EXPECT_EQ(std::vector<std::string>{"Panel: the state 2 of \"p\" is dropped."}, DataReports(debugger));
}

TEST_F(DemoWalkTest, TheWalkOpensTheChestThenTheMenuSavesLoadsAndQuits)
{
    const oxa::test::DebuggerCapture output;
    std::set<std::pair<std::string, uint32_t>> cursorStates;
    std::vector<std::string> leversSeen;
    uint32_t chestOpen = 0;
    uint32_t levers = 0;
    float yawMin = 360.0f, yawMax = -360.0f;
    std::set<std::string> musicHeardIn;
    std::set<uint32_t> panelFrames;
    uint32_t videoWidth = 0;
    // Where the panel's middle lies in the view at the end of the hall.
    oxa::Vector3 panelInView(0.0f, 0.0f, 0.0f);
    tavik_test::FunctionSlot<tavik::Resource*, uint32_t> frameShown(
        [&](tavik::Resource*, uint32_t frame) { panelFrames.insert(frame); });
    // The game as the player saved it, changed behind the menus' back
    // before he loads it again: what the load brings back is the save's.
    bool changedAfterSave = false;
    uint32_t chestAfterLoad = 0, leversAfterLoad = 0;
    // The journal's first page: the frame the chest opened at and the one
    // its picture was stored at, and whether the loaded game has it again.
    uint32_t chestOpenFrame = 0, pictureFrame = 0;
    bool pictureBeforeChest = false, pictureAfterLoad = false;
    uint32_t picturesAtSave = 0;
    bool pictureReadBack = false;
    std::vector<uint32_t> pagePicture;
    std::set<std::string> savesSeenAtLoadPage;
    uint32_t lastFrame = 0;
    ASSERT_TRUE(Play([&](uint32_t frame) {
        const std::string node = CurrentNode();
        lastFrame = frame;
        if (node == "w1_z01_n002") {
            auto* panel = dynamic_cast<tavik::PanelResource*>(tavik::Resource::GetResource("w1_z01_n002.lantern"));
            auto* video = dynamic_cast<tavik::Video*>(tavik::Resource::GetResource("w1_z01_n002.lantern_glow"));
            if (panel && video && panel->GetCurrentState() == video) {
                videoWidth = video->Width();
                std::vector<oxa::Vector3> corners;
                panel->GetCornerVertices(corners);
                oxa::Vector3 middle(0.0f, 0.0f, 0.0f);
                for (const oxa::Vector3& corner : corners)
                    middle = middle + corner * 0.25f;
                tavik::Camera::GetSingletonInstance()->GetInverseTransformationMatrix().TransformPoint(panelInView,
                                                                                                      middle);
                if (!frameShown.IsConnected())
                    video->VideoFrameChangeSignal.Connect(frameShown, 0);
            }
        }
        if (snd::Manager* sound = snd::Manager::GetActive())
            if (const snd::Sound* music = sound->GetLoader().GetSound("hall_music"); music && music->IsPlaying())
                musicHeardIn.insert(node);
        if (ai::AiUserControls::HasInstance())
            cursorStates.insert({node, ai::AiUserControls::GetInstance().GetContextualState()});
        const bool pictureStored = ai::AiJournal::HasInstance() && ai::AiJournal::GetInstance().IsPictureStored(0);
        if (node == "w6_z06_n031" && !changedAfterSave) {
            savesSeenAtLoadPage = SaveFiles();
            SetU32("global.state.demo.chest_open", 0);
            SetU32("global.state.demo.levers_pulled", 0);
            picturesAtSave = ai::AiJournal::GetInstance().GetNumberOfPictures();
            ai::AiJournal::GetInstance().Clear();
            changedAfterSave = true;
        }
        if (changedAfterSave) {
            if (node == "w1_z01_n003" && !pictureAfterLoad) {
                chestAfterLoad = U32("global.state.demo.chest_open");
                leversAfterLoad = U32("global.state.demo.levers_pulled");
                pictureAfterLoad = pictureStored;
                if (pictureStored) {
                    // The texture goes at once: the engine it belongs to
                    // ends with the walk.
                    pictureReadBack = ai::AiJournal::GetInstance().GetPicture(0) != nullptr;
                    uint32_t width = 0, height = 0;
                    pagePicture = DecodeImage(m_Program.Native("save/journal/page000.jpg"), width, height);
                }
            }
            return;
        }
        if (pictureStored && pictureFrame == 0)
            pictureFrame = frame;
        if (U32("global.state.demo.chest_open") == 1 && chestOpenFrame == 0) {
            chestOpenFrame = frame;
            pictureBeforeChest = pictureStored;
        }
        const uint32_t pulled = U32("global.state.demo.levers_pulled");
        if (leversSeen.empty() || leversSeen.back() != std::to_string(pulled))
            leversSeen.push_back(std::to_string(pulled));
        levers = pulled;
        chestOpen = U32("global.state.demo.chest_open");
        if (node == "w1_z01_n001") {
            const float yaw = ai::CameraGetYaw();
            yawMin = std::min(yawMin, yaw);
            yawMax = std::max(yawMax, yaw);
        }
    })) << output.Text();

    // The walk, then the menu key in the chest room: the main menu, the save
    // page (a save, and back to the menu), the load page, the saved game
    // (the paused room resumes to be left at once for the loaded one), and
    // the menu again, whose quit ends the run.
    EXPECT_EQ((std::vector<std::string>{"w1_z01_n001", "w1_z01_n002", "w1_z01_n003", "w6_z06_n011", "w6_z06_n021",
                                        "w6_z06_n011", "w6_z06_n031", "w1_z01_n003", "w1_z01_n003", "w6_z06_n011"}),
              m_Activated);
    EXPECT_LT(lastFrame, 3000u) << "the run ended on the chest room's time limit, not through the menu's quit";
    // The save page wrote one save beside the new-game file; loading it
    // brought the open chest back.
    EXPECT_EQ(2u, savesSeenAtLoadPage.size());
    EXPECT_TRUE(savesSeenAtLoadPage.count("default.ozms"));
    EXPECT_EQ(1u, chestAfterLoad);
    EXPECT_EQ(3u, leversAfterLoad);
    // Once the chest is open the player takes one picture with the
    // interface bar's camera, into the journal's first page; the save keeps
    // it, and loading the save brings it back to the journal emptied since.
    EXPECT_FALSE(pictureBeforeChest);
    EXPECT_GT(pictureFrame, chestOpenFrame);
    EXPECT_EQ(1u, picturesAtSave);
    EXPECT_TRUE(pictureAfterLoad);
    EXPECT_TRUE(pictureReadBack);
    // The page's picture is the room as the camera saw it, not a blank.
    ASSERT_FALSE(pagePicture.empty());
    size_t widest = 0;
    EXPECT_GT(ColourCount(pagePicture, widest), 3u);
    EXPECT_LT(widest, pagePicture.size() * 9 / 10);
    // The player's own click on the door asked for the hall, once the turn
    // was over: the clicks before it went by.
    const auto hall = std::find_if(m_RequestFrames.begin(), m_RequestFrames.end(),
                                   [](const auto& request) { return request.first == 2; });
    ASSERT_NE(m_RequestFrames.end(), hall);
    const auto pressesBefore = std::upper_bound(m_PressFrames.begin(), m_PressFrames.end(), hall->second);
    ASSERT_NE(m_PressFrames.begin(), pressesBefore) << "the hall was asked for without a click";
    EXPECT_LE(hall->second - *std::prev(pressesBefore), 3u)
        << "the hall was asked for at frame " << hall->second << ", not at a click";
    EXPECT_GT(pressesBefore - m_PressFrames.begin(), 1) << "the door took a click during the turn";
    // The player turned all around the start node; the cursor took the
    // door's button shape over the door and the default one away from it.
    EXPECT_GT(yawMax - yawMin, 250.0f);
    EXPECT_TRUE(cursorStates.count({"w1_z01_n001", ai::AiUserControls::CURSOR_STATE_BUTTON}));
    EXPECT_TRUE(cursorStates.count({"w1_z01_n001", ai::AiUserControls::CURSOR_STATE_DEFAULT}));
    // Out of order the levers start again; in order they open the chest.
    EXPECT_EQ((std::vector<std::string>{"0", "1", "0", "1", "2", "3"}), leversSeen);
    EXPECT_EQ(3u, levers);
    // The lantern's glow plays on the hall's panel, decoded from the
    // builder's video.
    EXPECT_EQ(128u, videoWidth);
    EXPECT_GE(panelFrames.size(), 10u);
    // The hall's look-at ends on the panel: straight ahead, 3 units away.
    EXPECT_NEAR(0.0f, panelInView.x, 0.05f);
    EXPECT_NEAR(3.0f, panelInView.y, 0.05f);
    EXPECT_NEAR(0.0f, panelInView.z, 0.05f);
    frameShown.Disconnect();
    // The hall's music starts with the hall, from the hall's bank set, and
    // stops when the player leaves it.
    EXPECT_EQ(std::set<std::string>{"w1_z01_n002"}, musicHeardIn);
    snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    EXPECT_EQ(1u, engine.CallsStartingWith("SND_fn_hLoadBankSetASync(w1_z01_n002,").size());
    EXPECT_FALSE(engine.CallsStartingWith("SND_fn_hGetSoundEventHandleFromEditorId(65537)").empty());
    EXPECT_EQ(1u, chestOpen);
    EXPECT_EQ(std::vector<std::string>{}, DataReports(output.Text())) << output.Text();
}

// The walk as far as the chest room: the start node shows the player's hand
// as the 3D cursor, and the hall's bell-ringer plays its clip, whose events
// its emitter tells of as the hammer strikes.
TEST_F(DemoWalkTest, TheHandIsTheCursorAndTheHallsBellRingerPlaysItsClip)
{
    const oxa::test::DebuggerCapture output;
    bool handSeen = false, handIsTheCursor = false, handOnItsLayer = false;
    float handAlpha = 0.0f;
    std::vector<float> clipTimes;
    std::vector<std::string> events;
    tavik_test::FunctionSlot<tavik::VolmActor*, uint32_t, const char*, const oxa::Matrix44&> strike(
        [&](tavik::VolmActor*, uint32_t value, const char* emitter, const oxa::Matrix44&) {
            events.push_back(std::string(emitter) + " " + std::to_string(value));
        });
    ASSERT_TRUE(Play([&](uint32_t) {
        const std::string node = CurrentNode();
        if (node == "w1_z01_n001" && !handSeen) {
            handSeen = true;
            const tavik::CursorRenderer* renderer = tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer();
            handIsTheCursor = renderer && renderer->IsVisible() &&
                              renderer->GetCursorActor() == tavik::Resource::GetResource("global.hand_a");
            handAlpha = renderer ? renderer->GetAlpha() : 0.0f;
            handOnItsLayer = tavik::Node::IsRootLayerNodeUsed(0, tavik::Node::LAYER_NODE_CURSOR);
        }
        if (node == "w1_z01_n002") {
            auto* actor = dynamic_cast<tavik::VolmActor*>(tavik::Resource::GetResource("w1_z01_n002.bellringer_a"));
            auto* clip = dynamic_cast<tavik::VolmClip*>(tavik::Resource::GetResource("w1_z01_n002.bellringer.ring"));
            if (actor && clip && actor->GetActor()) {
                if (!strike.IsConnected())
                    actor->VolmEventSignal.Connect(strike);
                clipTimes.push_back(actor->GetActor()->GetTime(*clip->GetClip()));
            }
        } else if (strike.IsConnected()) {
            strike.Disconnect();
        }
        if (node == "w1_z01_n003")
            tavik::Engine::GetSingletonInstance()->Exit();
    })) << output.Text();
    strike.Disconnect();

    EXPECT_TRUE(handSeen);
    EXPECT_TRUE(handIsTheCursor) << "the cursor renderer does not draw the hand";
    EXPECT_TRUE(handOnItsLayer) << "the hand is not on the cursor's layer";
    EXPECT_GT(handAlpha, 0.0f);
    // The clip loops every 1.2 s while the hall lasts: its time moves on and
    // comes round, and the hammer strikes once a turn.
    ASSERT_GT(clipTimes.size(), 50u) << "the bell-ringer was not found in the hall";
    EXPECT_GT(*std::max_element(clipTimes.begin(), clipTimes.end()), 1.0f);
    EXPECT_TRUE(std::adjacent_find(clipTimes.begin(), clipTimes.end(), std::greater<float>()) != clipTimes.end())
        << "the looping clip never came round";
    EXPECT_GE(events.size(), 2u);
    EXPECT_EQ(std::set<std::string>{"strike 1"}, std::set<std::string>(events.begin(), events.end()));
    EXPECT_EQ(std::vector<std::string>{}, DataReports(output.Text())) << output.Text();
}

// The player's hand as the program draws it: the start node's frame with the
// cursor differs from the same frame without it around the screen's middle,
// where the hand's skin and sleeve colours show.
TEST(DemoProgramTest, TheHandIsDrawnOverTheNodeWhereTheCursorPoints)
{
    const oxa::test::TempFolder work("demo-hand");
    work.WriteText("close.script", "80 close\n");
    std::vector<uint32_t> frames[2];
    uint32_t width = 0, height = 0;
    for (const bool withCursor : {false, true}) {
        const std::string folder = work.Native(withCursor ? "with" : "without");
        const demo_test::ProgramRun run(
            {"-input.script", work.Native("close.script"), "-input.frame_time", "20", "-capture.folder", folder,
             "-capture.frames", "60", "-capture.cursor", withCursor ? "true" : "false",
             "-Detection.GameOptions.SuggestedResX", "640", "-Detection.GameOptions.SuggestedResY", "480",
             "-platform.save_dir",
             oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
        ASSERT_EQ(0, run.Status()) << run.Output();
        frames[withCursor] = DecodeImage(folder + "/frame_00060.png", width, height);
        ASSERT_EQ(640u * 480u, frames[withCursor].size()) << run.Output();
    }
    size_t changed = 0, skin = 0, outside = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = frames[1][size_t(y) * width + x];
            if (pixel == frames[0][size_t(y) * width + x])
                continue;
            ++changed;
            const bool middle = x > width / 4 && x < width * 3 / 4 && y > height / 4 && y < height * 3 / 4;
            outside += middle ? 0 : 1;
            const uint32_t r = (pixel >> 16) & 0xFFu, g = (pixel >> 8) & 0xFFu, b = pixel & 0xFFu;
            skin += r > g && g > b && r > b + 40 ? 1 : 0;
        }
    EXPECT_GT(changed, 500u) << "no hand over the node";
    EXPECT_EQ(0u, outside) << "the hand is drawn away from the cursor";
    EXPECT_GT(skin, changed / 3) << "what is drawn there is not the hand";
}

TEST(DemoProgramTest, TheProgramCapturesTheFramesItIsToldToAndEndsWithTheScript)
{
    const oxa::test::TempFolder work("demo-program");
    // The first seconds of the walk, in the smallest window the options
    // offer (the options manager sets the game's resolution from the
    // machine's suggestion on a first start): the player turns from the
    // door.
    work.WriteText("close.script", "3000 close\n");
    const demo_test::ProgramRun run({"-input.script", work.Native("close.script"), "-capture.folder",
                                     work.Native("captures"), "-capture.frames", "100, 1500, 2900",
                                     "-Detection.GameOptions.SuggestedResX", "640",
                                     "-Detection.GameOptions.SuggestedResY", "480", "-platform.save_dir",
                                     oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
    ASSERT_EQ(0, run.Status()) << run.Output();
    EXPECT_NE(std::string::npos, run.Output().find("3 frame captures written into " + work.Native("captures")))
        << run.Output();
    EXPECT_EQ(std::vector<std::string>{}, DataReports(run.Output())) << run.Output();

    std::set<std::vector<uint32_t>> distinct;
    for (const char* name : {"frame_00100.png", "frame_01500.png", "frame_02900.png"}) {
        uint32_t width = 0, height = 0;
        const std::vector<uint32_t> pixels = DecodeImage(work.Native("captures/") + name, width, height);
        ASSERT_EQ(640u * 480u, pixels.size()) << name;
        // The faces are flat bands and gradients, and which of them a frame
        // shows depends on the machine's speed: a picture is all but uniform
        // when one colour covers most of it (the letterbox's black bars take
        // a quarter).
        size_t widest = 0;
        EXPECT_GT(ColourCount(pixels, widest), 3u) << name << " is all but uniform";
        EXPECT_LT(widest, pixels.size() * 7 / 10) << name << " is all but uniform";
        distinct.insert(pixels);
    }
    EXPECT_EQ(3u, distinct.size()) << "the captures of the turn look alike";
    // The options manager kept the player's options where they belong.
    EXPECT_TRUE(fs::exists(work.Native("save/options.ozmo")));
}

// The program plays the whole walk as the run command does, the engine's
// clock moving 20 ms a frame so that the script meets the game when it is
// meant to: the menu's save, load and quit, the save left in the save folder,
// the menu pages captured, the game's view drawn again after the load (the
// scene's part of the window, between the letterbox's top bar and the
// interface bar), and the end before the frames the walk no longer reaches.
TEST(DemoProgramTest, TheWholeWalkOnAFixedFrameTimeSavesLoadsAndQuitsThroughTheMenu)
{
    const oxa::test::TempFolder work("demo-walk-program");
    const demo_test::ProgramRun run({"-input.script", DEMO_WALK_SCRIPT, "-input.frame_time", "20", "-capture.folder",
                                     work.Native("captures"), "-capture.frames", "865, 1105, 1250, 3000",
                                     "-Detection.GameOptions.SuggestedResX", "640",
                                     "-Detection.GameOptions.SuggestedResY", "480", "-platform.save_dir",
                                     oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
    ASSERT_EQ(0, run.Status()) << run.Output();
    EXPECT_NE(std::string::npos, run.Output().find("3 frame captures written")) << run.Output();
    EXPECT_EQ(std::vector<std::string>{}, DataReports(run.Output())) << run.Output();
    size_t saves = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.Native("save")))
        if (entry.path().extension() == ".ozms" && entry.path().filename() != "default.ozms")
            ++saves;
    EXPECT_EQ(1u, saves);
    uint32_t width = 0, height = 0;
    const std::vector<uint32_t> menu = DecodeImage(work.Native("captures/frame_00865.png"), width, height);
    const std::vector<uint32_t> load = DecodeImage(work.Native("captures/frame_01105.png"), width, height);
    ASSERT_EQ(640u * 480u, menu.size());
    ASSERT_EQ(menu.size(), load.size());
    EXPECT_NE(menu, load);
    const std::vector<uint32_t> loaded = DecodeImage(work.Native("captures/frame_01250.png"), width, height);
    ASSERT_EQ(menu.size(), loaded.size());
    EXPECT_GT(LitShare(loaded, width, height, 0.175, 0.925), 0.5) << "the loaded game's view is black";
}

// A frame time that is no number of milliseconds leaves the wall clock, and
// says so.
TEST(DemoProgramTest, AWrongFrameTimeIsToldAndTheWallClockKept)
{
    const oxa::test::TempFolder work("demo-frame-time");
    work.WriteText("close.script", "60 close\n");
    const demo_test::ProgramRun run(
        {"-input.script", work.Native("close.script"), "-input.frame_time", "fast", "-platform.save_dir",
         oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
    EXPECT_EQ(0, run.Status()) << run.Output();
    EXPECT_NE(std::string::npos, run.Output().find("input.frame_time (\"fast\") is no number of milliseconds"))
        << run.Output();
}

// A capture is the window as the player sees it, top row first: a start node
// whose front face is red above its middle and blue below shows red in the
// upper half of the picture and blue in the lower one.
TEST(DemoProgramTest, ACaptureKeepsTheWindowsTopAtItsTop)
{
    const oxa::test::TempFolder work("demo-capture-rows");
    const fs::path sources = work.Native("demo");
    fs::copy(DEMO_SOURCES_DIR, sources, fs::copy_options::recursive);
    work.WriteText("demo/nodes/w1_z01_n001/panorama.dsc",
                   "size(256)\nrect(front, 0, 0, 256, 128, #ff0000)\nrect(front, 0, 128, 256, 128, #0000ff)\n");
    const std::string data = work.Native("data");
    const demo_test::ProgramRun built({sources.string(), data}, DEMO_BUILDER_PROGRAM);
    ASSERT_EQ(0, built.Status()) << built.Output();

    work.WriteText("close.script", "200 close\n");
    const demo_test::ProgramRun run(
        {"-platform.data_dir", oxa::FileManager::Instance().NativeToVirtual((data + "/").c_str()).c_str(),
         "-input.script", work.Native("close.script"), "-capture.folder", work.Native("captures"),
         "-capture.frames", "60", "-Detection.GameOptions.SuggestedResX", "640",
         "-Detection.GameOptions.SuggestedResY", "480", "-platform.save_dir", oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
    ASSERT_EQ(0, run.Status()) << run.Output();
    uint32_t width = 0, height = 0;
    const std::vector<uint32_t> pixels = DecodeImage(work.Native("captures/frame_00060.png"), width, height);
    ASSERT_EQ(640u * 480u, pixels.size()) << run.Output();
    // The frame shades the face's colours; the stronger channel tells the halves apart.
    const auto redder = [&](uint32_t y) {
        const uint32_t pixel = pixels[size_t(y) * width + width / 2];
        return ((pixel >> 16) & 0xFFu) > (pixel & 0xFFu);
    };
    EXPECT_TRUE(redder(height / 4)) << "the red upper half is not at the picture's top";
    EXPECT_FALSE(redder(height * 3 / 4)) << "the blue lower half is not at the picture's bottom";
}

// The data as demo_data built it, copied, with `change` applied to the copy.
std::string BrokenData(const oxa::test::TempFolder& work, const std::function<void(const fs::path&)>& change)
{
    const fs::path copy = work.Native("data");
    fs::copy(DEMO_DATA_DIR, copy, fs::copy_options::recursive);
    change(copy);
    return oxa::FileManager::Instance().NativeToVirtual((copy.string() + "/").c_str()).c_str();
}

TEST(DemoProgramTest, ABrokenOrMissingPanoramaArchiveIsNamedAndTheProgramEndsCleanly)
{
    const fs::path panorama = "global/w1/z01/n001/w1_z01_n001/panorama.ozmb";
    const std::function<void(const fs::path&)> breaks[] = {
        [&](const fs::path& data) { fs::resize_file(data / panorama, 40); },
        [&](const fs::path& data) { fs::remove(data / panorama); },
    };
    for (const auto& change : breaks) {
        const oxa::test::TempFolder work("demo-broken");
        work.WriteText("close.script", "300 close\n");
        const demo_test::ProgramRun run(
            {"-platform.data_dir", BrokenData(work, change), "-input.script", work.Native("close.script"),
             "-platform.save_dir",
             oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
        EXPECT_EQ(0, run.Status()) << run.Output();
        EXPECT_NE(std::string::npos, run.Output().find("the bundle \"/node/panorama.ozmb\" cannot be opened"))
            << run.Output();
    }
}

} // namespace
