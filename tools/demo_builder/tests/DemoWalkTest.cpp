// The demo world played end to end, headless on llvmpipe, over the data
// demo_data built: once in this process, as the game program plays it but
// on an engine clock that moves 20 ms a frame, to watch what the player
// would see and keep; then the game program itself, for its captures, its
// exit status and its reports on broken data.

#include "DemoWalk.h"
#include "ProgramRun.h"
#include "WalkProgram.h"

#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <test_support/BuildPaths.h>

#include <cstdlib>

namespace {

using namespace demo_test;
using DemoWalkTest = DemoWalk;

// The picture the chest room's chest panel shows, empty without one.
std::string ChestShown()
{
    auto* panel = dynamic_cast<tavik::PanelResource*>(tavik::Resource::GetResource("w1_z01_n030.chest"));
    tavik::Resource* state = panel ? panel->GetCurrentState() : nullptr;
    return state ? state->GetName() : "";
}

// The walk's first part ends where the second zone's block begins; the
// menu's quit is the walk's last block.
const uint32_t kFirstPartEnd = WalkBlockStart("zone 2");
const uint32_t kQuitStart = WalkBlockStart("quit");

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

// The walk's first part and its end: what the player sees and keeps from
// the start node to the load, and the menu at the walk's end.
struct FirstPartWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        const std::string node = DemoWalk::CurrentNode();
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        if (frame == kFirstPartEnd)
            hallBankSetLoads = engine.CallsStartingWith("SND_fn_hLoadBankSetASync(w1_z01_n020,").size();
        if (node != previousNode && node == "w6_z06_n011")
            lastMenuFrame = frame;
        previousNode = node;
        // The hall of the walk's first part (the route comes back to face
        // its archway).
        if (node == "w1_z01_n020" && frame < kFirstPartEnd) {
            auto* panel = dynamic_cast<tavik::PanelResource*>(tavik::Resource::GetResource("w1_z01_n020.lantern"));
            auto* video = dynamic_cast<tavik::Video*>(tavik::Resource::GetResource("w1_z01_n020.lantern_glow"));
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
            savesSeenAtLoadPage = DemoWalk::SaveFiles();
            DemoWalk::SetU32("global.state.demo.chest_open", 0);
            DemoWalk::SetU32("global.state.demo.levers_pulled", 0);
            picturesAtSave = ai::AiJournal::GetInstance().GetNumberOfPictures();
            ai::AiJournal::GetInstance().Clear();
            changedAfterSave = true;
        }
        if (changedAfterSave) {
            // The paused room the menus go back through before the loaded
            // one is no part of the loaded game.
            if (node == "w1_z01_n030" && DemoWalk::LoadedGameRestored())
                chestShownAfterLoad = ChestShown();
            if (node == "w1_z01_n030" && DemoWalk::LoadedGameRestored() && !pictureAfterLoad) {
                chestAfterLoad = DemoWalk::U32("global.state.demo.chest_open");
                leversAfterLoad = DemoWalk::U32("global.state.demo.levers_pulled");
                pictureAfterLoad = pictureStored;
                if (pictureStored) {
                    // The texture goes at once: the engine it belongs to
                    // ends with the walk.
                    pictureReadBack = ai::AiJournal::GetInstance().GetPicture(0) != nullptr;
                    uint32_t width = 0, height = 0;
                    pagePicture = DecodeImage(DemoWalk::Program().Native("save/journal/page000.jpg"), width, height);
                }
            }
            return;
        }
        if (pictureStored && pictureFrame == 0)
            pictureFrame = frame;
        if (DemoWalk::U32("global.state.demo.chest_open") == 1 && chestOpenFrame == 0) {
            chestOpenFrame = frame;
            pictureBeforeChest = pictureStored;
        }
        const uint32_t pulled = DemoWalk::U32("global.state.demo.levers_pulled");
        if (leversSeen.empty() || leversSeen.back() != std::to_string(pulled))
            leversSeen.push_back(std::to_string(pulled));
        levers = pulled;
        chestOpen = DemoWalk::U32("global.state.demo.chest_open");
        if (node == "w1_z01_n030") {
            if (chestOpen == 0)
                chestShownShut.insert(ChestShown());
            else
                chestShownOpen = ChestShown();
        }
        if (node == "w1_z01_n010") {
            const float yaw = ai::CameraGetYaw();
            yawMin = std::min(yawMin, yaw);
            yawMax = std::max(yawMax, yaw);
        }
    }

    void Finish() override { frameShown.Disconnect(); }

    std::set<std::pair<std::string, uint32_t>> cursorStates;
    std::vector<std::string> leversSeen;
    uint32_t chestOpen = 0;
    uint32_t levers = 0;
    float yawMin = 360.0f, yawMax = -360.0f;
    std::set<std::string> musicHeardIn;
    std::set<uint32_t> panelFrames;
    uint32_t videoWidth = 0;
    // Where the panel's middle lies in the view at the end of the hall.
    oxa::Vector3 panelInView{0.0f, 0.0f, 0.0f};
    tavik_test::FunctionSlot<tavik::Resource*, uint32_t> frameShown{
        [this](tavik::Resource*, uint32_t frame) { panelFrames.insert(frame); }};
    // The game as the player saved it, changed behind the menus' back
    // before he loads it again: what the load brings back is the save's.
    bool changedAfterSave = false;
    uint32_t chestAfterLoad = 0, leversAfterLoad = 0;
    // What the chest showed while shut, once open, and in the loaded game.
    std::set<std::string> chestShownShut;
    std::string chestShownOpen, chestShownAfterLoad;
    // The journal's first page: the frame the chest opened at and the one
    // its picture was stored at, and whether the loaded game has it again.
    uint32_t chestOpenFrame = 0, pictureFrame = 0;
    bool pictureBeforeChest = false, pictureAfterLoad = false;
    uint32_t picturesAtSave = 0;
    bool pictureReadBack = false;
    std::vector<uint32_t> pagePicture;
    std::set<std::string> savesSeenAtLoadPage;
    // The frame the menu last opened at.
    uint32_t lastMenuFrame = 0;
    std::string previousNode;
    // The hall's bank set loads of the walk's first part, which visits the
    // hall once.
    size_t hallBankSetLoads = 0;
};
const FirstPartWatch& kFirstPart = DemoWalk::Watching<FirstPartWatch>();

TEST_F(DemoWalkTest, TheWalkOpensTheChestThenTheMenuSavesLoadsAndQuits)
{
    ASSERT_NE(0u, kFirstPartEnd);
    ASSERT_TRUE(Played()) << Output();
    const FirstPartWatch& walk = kFirstPart;

    // The walk, then the menu key in the chest room: the main menu, the save
    // page (a save, and back to the menu), the load page, the saved game
    // (the paused room resumes to be left at once for the loaded one); the
    // walk's later parts go on from the room (their own tests follow them),
    // and at the end the menu again, whose quit ends the run.
    const std::vector<std::string> untilLoaded = {"w1_z01_n010", "w1_z01_n020", "w1_z01_n030", "w6_z06_n011",
                                                  "w6_z06_n021", "w6_z06_n011", "w6_z06_n031", "w1_z01_n030",
                                                  "w1_z01_n030"};
    ASSERT_GT(s_Activated.size(), untilLoaded.size());
    EXPECT_EQ(untilLoaded, std::vector<std::string>(s_Activated.begin(), s_Activated.begin() + untilLoaded.size()));
    EXPECT_EQ("w6_z06_n011", s_Activated.back());
    // The quit's question comes a few hundred frames after the menu opens
    // for the last time; nothing else ends the run (the script's last line
    // would close it long after).
    EXPECT_LT(LastFrame(), walk.lastMenuFrame + 500u)
        << "the run did not end through the menu's quit";
    EXPECT_GT(walk.lastMenuFrame, kQuitStart);
    // The save page wrote one save beside the new-game file; loading it
    // brought the open chest back.
    EXPECT_EQ(2u, walk.savesSeenAtLoadPage.size());
    EXPECT_TRUE(walk.savesSeenAtLoadPage.count("default.ozms"));
    EXPECT_EQ(1u, walk.chestAfterLoad);
    EXPECT_EQ(3u, walk.leversAfterLoad);
    // The chest shows shut until the levers open it, open from then on, and
    // open again in the loaded game, shut behind the menus' back before.
    EXPECT_TRUE(walk.chestShownShut.count("chest_shut"));
    EXPECT_FALSE(walk.chestShownShut.count("chest_open"));
    EXPECT_EQ("chest_open", walk.chestShownOpen);
    EXPECT_EQ("chest_open", walk.chestShownAfterLoad);
    // Once the chest is open the player takes one picture with the
    // interface bar's camera, into the journal's first page; the save keeps
    // it, and loading the save brings it back to the journal emptied since.
    EXPECT_FALSE(walk.pictureBeforeChest);
    EXPECT_GT(walk.pictureFrame, walk.chestOpenFrame);
    EXPECT_EQ(1u, walk.picturesAtSave);
    EXPECT_TRUE(walk.pictureAfterLoad);
    EXPECT_TRUE(walk.pictureReadBack);
    // The page's picture is the room as the camera saw it, not a blank.
    ASSERT_FALSE(walk.pagePicture.empty());
    size_t widest = 0;
    EXPECT_GT(ColourCount(walk.pagePicture, widest), 3u);
    EXPECT_LT(widest, walk.pagePicture.size() * 9 / 10);
    // The player's own click on the door asked for the hall, once the turn
    // was over: the clicks before it went by.
    const auto hall = std::find_if(s_RequestFrames.begin(), s_RequestFrames.end(),
                                   [](const auto& request) { return request.first == "w1_z01_n020"; });
    ASSERT_NE(s_RequestFrames.end(), hall);
    const auto pressesBefore = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), hall->second);
    ASSERT_NE(s_PressFrames.begin(), pressesBefore) << "the hall was asked for without a click";
    EXPECT_LE(hall->second - *std::prev(pressesBefore), 3u)
        << "the hall was asked for at frame " << hall->second << ", not at a click";
    EXPECT_GT(pressesBefore - s_PressFrames.begin(), 1) << "the door took a click during the turn";
    // The player turned all around the start node; the hand took the
    // door's pose of a way on (the data's state 10) over the door and the
    // default one away from it.
    EXPECT_GT(walk.yawMax - walk.yawMin, 250.0f);
    EXPECT_TRUE(walk.cursorStates.count({"w1_z01_n010", 10u}));
    EXPECT_TRUE(walk.cursorStates.count({"w1_z01_n010", ai::AiUserControls::CURSOR_STATE_DEFAULT}));
    // Out of order the levers start again; in order they open the chest.
    EXPECT_EQ((std::vector<std::string>{"0", "1", "0", "1", "2", "3"}), walk.leversSeen);
    EXPECT_EQ(3u, walk.levers);
    // The lantern's glow plays on the hall's panel, decoded from the
    // builder's video.
    EXPECT_EQ(128u, walk.videoWidth);
    EXPECT_GE(walk.panelFrames.size(), 10u);
    // The hall's look-at ends on the panel: straight ahead, 3 units away.
    EXPECT_NEAR(0.0f, walk.panelInView.x, 0.05f);
    EXPECT_NEAR(3.0f, walk.panelInView.y, 0.05f);
    EXPECT_NEAR(0.0f, walk.panelInView.z, 0.05f);
    // The hall's music starts with the hall, from the hall's bank set, and
    // stops when the player leaves it.
    EXPECT_EQ(std::set<std::string>{"w1_z01_n020"}, walk.musicHeardIn);
    EXPECT_EQ(1u, walk.hallBankSetLoads);
    EXPECT_FALSE(snd_test::RecordingEngine::Get()
                     .CallsStartingWith("SND_fn_hGetSoundEventHandleFromEditorId(65537)")
                     .empty());
    EXPECT_EQ(1u, walk.chestOpen);
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();
}

// The world waits for the player: every node of the worlds the walk comes
// to is asked for at a click of his (a hotspot's, the travel panel's, the
// load page's), none by a node's logic on its own, but the bell chamber,
// which the archway's transition asks for once its video has played, and
// the start node of the new game, which the menu's fade to black asks for
// once the screen is black.
TEST_F(DemoWalkTest, EveryNodeIsAskedForAtAClickOfThePlayer)
{
    ASSERT_TRUE(Played()) << Output();
    const uint32_t newGameStart = WalkBlockStart("new game");
    size_t asked = 0;
    for (const auto& [node, frame] : s_RequestFrames) {
        if (frame == 0 || node.rfind("w1_", 0) != 0 || node == "w1_z03_n010")
            continue;
        if (node == "w1_z01_n010" && frame >= newGameStart && frame < kQuitStart) {
            const auto pressesBefore = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), frame);
            ASSERT_NE(s_PressFrames.begin(), pressesBefore);
            EXPECT_LE(frame - *std::prev(pressesBefore), 50u) << "the new game did not start at the player's answer";
            continue;
        }
        ++asked;
        const auto pressesBefore = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), frame);
        ASSERT_NE(s_PressFrames.begin(), pressesBefore) << node << " was asked for without a click";
        EXPECT_LE(frame - *std::prev(pressesBefore), 3u)
            << node << " was asked for at frame " << frame << ", not at a click";
    }
    // The start node's door, the hall's passage, the gate, the second zone's
    // ways twice, the loads and the travels.
    EXPECT_GE(asked, 15u);
}

// The walk as far as the chest room: the start node shows the player's hand
// as the 3D cursor, and the hall's bell-ringer plays its clip, whose events
// its emitter tells of as the hammer strikes.
struct HandAndActorWatch : DemoWalk::Watch {
    void Frame(uint32_t) override
    {
        if (done)
            return;
        const std::string node = DemoWalk::CurrentNode();
        if (node == "w1_z01_n010" && !handSeen) {
            handSeen = true;
            const tavik::CursorRenderer* renderer = tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer();
            handIsTheCursor = renderer && renderer->IsVisible() &&
                              renderer->GetCursorActor() == tavik::Resource::GetResource("global.hand_a");
            handAlpha = renderer ? renderer->GetAlpha() : 0.0f;
            handOnItsLayer = tavik::Node::IsRootLayerNodeUsed(0, tavik::Node::LAYER_NODE_CURSOR);
        }
        if (node == "w1_z01_n020") {
            auto* actor = dynamic_cast<tavik::VolmActor*>(tavik::Resource::GetResource("w1_z01_n020.bellringer_a"));
            auto* clip = dynamic_cast<tavik::VolmClip*>(tavik::Resource::GetResource("w1_z01_n020.bellringer.ring"));
            if (actor && clip && actor->GetActor()) {
                if (!strike.IsConnected())
                    actor->VolmEventSignal.Connect(strike);
                clipTimes.push_back(actor->GetActor()->GetTime(*clip->GetClip()));
            }
        } else if (strike.IsConnected()) {
            strike.Disconnect();
        }
        // The chest room ends this part.
        done = node == "w1_z01_n030";
    }

    void Finish() override { strike.Disconnect(); }

    bool done = false;
    bool handSeen = false, handIsTheCursor = false, handOnItsLayer = false;
    float handAlpha = 0.0f;
    std::vector<float> clipTimes;
    std::vector<std::string> events;
    tavik_test::FunctionSlot<tavik::VolmActor*, uint32_t, const char*, const oxa::Matrix44&> strike{
        [this](tavik::VolmActor*, uint32_t value, const char* emitter, const oxa::Matrix44&) {
            events.push_back(std::string(emitter) + " " + std::to_string(value));
        }};
};
const HandAndActorWatch& kHandAndActor = DemoWalk::Watching<HandAndActorWatch>();

TEST_F(DemoWalkTest, TheHandIsTheCursorAndTheHallsBellRingerPlaysItsClip)
{
    ASSERT_TRUE(Played()) << Output();
    const HandAndActorWatch& walk = kHandAndActor;
    EXPECT_TRUE(walk.handSeen);
    EXPECT_TRUE(walk.handIsTheCursor) << "the cursor renderer does not draw the hand";
    EXPECT_TRUE(walk.handOnItsLayer) << "the hand is not on the cursor's layer";
    EXPECT_GT(walk.handAlpha, 0.0f);
    // The clip loops every 1.2 s while the hall lasts: its time moves on and
    // comes round, and the hammer strikes once a turn.
    ASSERT_GT(walk.clipTimes.size(), 50u) << "the bell-ringer was not found in the hall";
    EXPECT_GT(*std::max_element(walk.clipTimes.begin(), walk.clipTimes.end()), 1.0f);
    EXPECT_TRUE(std::adjacent_find(walk.clipTimes.begin(), walk.clipTimes.end(), std::greater<float>()) !=
                walk.clipTimes.end())
        << "the looping clip never came round";
    EXPECT_GE(walk.events.size(), 2u);
    EXPECT_EQ(std::set<std::string>{"strike 1"}, std::set<std::string>(walk.events.begin(), walk.events.end()));
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();
}

// The interface bar's picture counter, open from the start, rolls its digit
// videos when the camera's picture is stored; its clips are short enough to
// be held decoded, so that in the nodes of the first part that show no
// video of their own (the start node, the chest room) no decoder is open.
struct CounterWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        if (frame >= kFirstPartEnd)
            return;
        const std::string node = DemoWalk::CurrentNode();
        if (node != "w1_z01_n010" && node != "w1_z01_n030")
            return;
        bool open = true;
        for (const char* name : {"global.counter_hundreds", "global.counter_tens", "global.counter_units"}) {
            auto* digit = dynamic_cast<tavik::Video*>(tavik::Resource::GetResource(name));
            open = open && digit && digit->Codec().IsOpened();
            if (digit && digit->Playing())
                rollFrames.insert(frame);
        }
        if (!open)
            return;
        ++framesWithTheCounterOpen;
        mostDecoders = std::max(mostDecoders, tavik::FfmpegVideoSource::OpenDecoders());
    }

    uint32_t framesWithTheCounterOpen = 0;
    uint32_t mostDecoders = 0;
    std::set<uint32_t> rollFrames;
};
const CounterWatch& kCounter = DemoWalk::Watching<CounterWatch>();

TEST_F(DemoWalkTest, ThePictureCountersDigitsRollWithNoDecoderOpen)
{
    ASSERT_TRUE(Played()) << Output();
    const CounterWatch& walk = kCounter;
    EXPECT_GT(walk.framesWithTheCounterOpen, 100u) << "the counter's digit videos were not open";
    EXPECT_FALSE(walk.rollFrames.empty()) << "the counter never rolled";
    EXPECT_EQ(walk.mostDecoders, 0u) << "a decoder stayed open for the counter";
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
    // door. The engine's clock moves 20 ms a frame, so that the frames
    // captured meet the look around at the same moments on a busy machine
    // as on an idle one: 1.2 s, 2 s and 3 s in, each on its way round.
    work.WriteText("close.script", "300 close\n");
    const demo_test::ProgramRun run({"-input.script", work.Native("close.script"), "-capture.folder",
                                     work.Native("captures"), "-capture.frames", "60, 100, 150", "-input.frame_time", "20",
                                     "-Detection.GameOptions.SuggestedResX", "640",
                                     "-Detection.GameOptions.SuggestedResY", "480", "-platform.save_dir",
                                     oxa::FileManager::Instance().NativeToVirtual(work.Native("save/").c_str()).c_str()});
    ASSERT_EQ(0, run.Status()) << run.Output();
    EXPECT_NE(std::string::npos, run.Output().find("3 frame captures written into " + work.Native("captures")))
        << run.Output();
    EXPECT_EQ(std::vector<std::string>{}, DataReports(run.Output())) << run.Output();

    std::set<std::vector<uint32_t>> distinct;
    for (const char* name : {"frame_00060.png", "frame_00100.png", "frame_00150.png"}) {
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

// The frames of the walk's first part the program's run captures: the menu,
// the load page and the loaded game; and one after the quit, which the run
// no longer reaches.
constexpr uint32_t kMenuCapture = 865, kLoadPageCapture = 1105, kLoadedCapture = 1250;
const uint32_t kAfterTheQuit = kQuitStart + 2000;
const bool kFirstPartCaptures = WalkProgramTest::Capture({kMenuCapture, kLoadPageCapture, kLoadedCapture, kAfterTheQuit});

// The program plays the whole walk as the run command does, the engine's
// clock moving 20 ms a frame so that the script meets the game when it is
// meant to: the menu's save, load and quit, the saves left in the save
// folder (the first part's, the lamp room's, the route's six, the help
// map's and the new game's, made mid-puzzle), the menu pages captured, the game's view drawn
// again after the load (the scene's part of the window, between the
// letterbox's top bar and the interface bar), and the end before the frames
// the walk no longer reaches.
TEST_F(WalkProgramTest, TheWholeWalkOnAFixedFrameTimeSavesLoadsAndQuitsThroughTheMenu)
{
    ASSERT_TRUE(kFirstPartCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();
    // Every capture asked for but the one after the quit, those with the
    // cursor among them.
    const size_t written = CapturesAskedFor() + CursorWalkProgramTest::CapturesAskedFor() - 1;
    EXPECT_NE(std::string::npos, Run().Output().find(std::to_string(written) + " frame captures written"))
        << Run().Output();
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Run().Output())) << Run().Output();
    size_t saves = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(SaveFolder()))
        // The autosave is no save of the menu's.
        if (entry.path().extension() == ".ozms" && entry.path().filename() != "default.ozms" &&
            entry.path().filename() != "autosave.ozms")
            ++saves;
    EXPECT_EQ(10u, saves);
    const std::vector<uint32_t> menu = Picture(kMenuCapture);
    const std::vector<uint32_t> load = Picture(kLoadPageCapture);
    ASSERT_EQ(640u * 480u, menu.size());
    ASSERT_EQ(menu.size(), load.size());
    EXPECT_NE(menu, load);
    const std::vector<uint32_t> loaded = Picture(kLoadedCapture);
    ASSERT_EQ(menu.size(), loaded.size());
    EXPECT_GT(LitShare(loaded, 640, 480, 0.175, 0.925), 0.5) << "the loaded game's view is black";
    EXPECT_TRUE(Picture(kAfterTheQuit).empty());
}

// The save page of the first save, the picture it saves on show, and
// the load page after it, the chosen save's picture on show: the preview
// boxes (a fifth of the width, right of the middle, near the top) are lit
// where they were black, and the rest of the page's top stays black.
constexpr uint32_t kSavePageCapture = 915;
const bool kPreviewCaptures = WalkProgramTest::Capture({kSavePageCapture});

TEST_F(WalkProgramTest, TheSaveAndLoadPagesShowTheSavesPicture)
{
    ASSERT_TRUE(kPreviewCaptures);
    ASSERT_TRUE(kFirstPartCaptures);
    // The share of the lit pixels in a box of the picture, in fractions of
    // its width and height from the top left.
    const auto lit = [](const std::vector<uint32_t>& pixels, double left, double top, double right, double bottom) {
        std::vector<uint32_t> box;
        for (size_t y = size_t(top * 480); y < size_t(bottom * 480); ++y)
            for (size_t x = size_t(left * 640); x < size_t(right * 640); ++x)
                box.push_back(pixels[y * 640 + x]);
        const uint32_t width = uint32_t(right * 640) - uint32_t(left * 640);
        return LitShare(box, width, uint32_t(box.size() / width), 0.0, 1.0);
    };
    const std::vector<uint32_t> save = Picture(kSavePageCapture);
    const std::vector<uint32_t> load = Picture(kLoadPageCapture);
    ASSERT_EQ(640u * 480u, save.size());
    ASSERT_EQ(save.size(), load.size());
    EXPECT_GT(lit(save, 0.46, 0.08, 0.64, 0.21), 0.9) << "the save page shows no picture";
    EXPECT_GT(lit(load, 0.46, 0.06, 0.64, 0.19), 0.9) << "the load page shows no picture";
    EXPECT_LT(lit(load, 0.70, 0.06, 0.84, 0.19), 0.05);
}

// The chest room through the camera, its picture counter out, the credits
// rolling and the quit's question, as the program draws them.
constexpr uint32_t kCounterCapture = 655, kCreditsCapture = 1930;
const uint32_t kQuitQuestionCapture = kQuitStart + 115;
const bool kLetteringCaptures = WalkProgramTest::Capture({kCounterCapture, kCreditsCapture, kQuitQuestionCapture});

// The picture counter shows its digits (gold on dark) at the top right;
// the credits' titles and names are drawn in the colours their widget file
// gives them ((1, 0.9, 0.6) and (0.8, 0.8, 0.8)), not darkened to the
// opacity of their first frame; the quit's question is written above its
// answers on its box, dark inside a gold edge, under which the menu's
// lower buttons do not show.
TEST_F(WalkProgramTest, TheCounterTheCreditsAndTheQuitsQuestionAreWrittenInTheirColours)
{
    ASSERT_TRUE(kLetteringCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();
    const auto count = [](const std::vector<uint32_t>& pixels, uint32_t top, uint32_t bottom, uint32_t left,
                          uint32_t right, uint32_t rgb, int tolerance = 24) {
        size_t near = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = left; x < right; ++x) {
                const uint32_t p = pixels[size_t(y) * 640 + x];
                bool close = true;
                for (const int shift : {16, 8, 0})
                    close = close && std::abs(int((p >> shift) & 0xFFu) - int((rgb >> shift) & 0xFFu)) < tolerance;
                near += close ? 1 : 0;
            }
        return near;
    };
    const std::vector<uint32_t> counter = Picture(kCounterCapture);
    ASSERT_EQ(640u * 480u, counter.size());
    EXPECT_GT(count(counter, 19, 48, 550, 614, 0xF0D080u), 40u) << "the picture counter shows no digits";
    EXPECT_GT(count(counter, 19, 48, 550, 614, 0x101010u), 200u) << "the picture counter shows no digits";
    const std::vector<uint32_t> credits = Picture(kCreditsCapture);
    ASSERT_EQ(640u * 480u, credits.size());
    EXPECT_GT(count(credits, 0, 480, 0, 640, 0xFFE599u), 100u) << "the credits' titles are not in their colour";
    EXPECT_GT(count(credits, 0, 480, 0, 640, 0xCCCCCCu), 100u) << "the credits' names are not in their colour";
    const std::vector<uint32_t> question = Picture(kQuitQuestionCapture);
    ASSERT_EQ(640u * 480u, question.size());
    // The letters are scaled: how many of their pixels reach the full colour
    // depends on where the centred line falls on the pixels.
    EXPECT_GT(count(question, 300, 345, 48, 624, 0xFFE599u), 100u) << "the quit's question shows no text";
    // The box spans the screen from the menu's left edge, from above the
    // question to below the answers (rows 294 to 398); its dark middle
    // (told from the menu's black by a few levels) fills what the text and
    // the answers leave, and its edge runs round it.
    EXPECT_GT(count(question, 296, 396, 48, 624, 0x1C140Cu, 10), 25000u) << "the quit's question has no box";
    EXPECT_GT(count(question, 290, 402, 40, 632, 0xC8A060u), 1000u) << "the quit's box has no edge";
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
    fs::copy(test_support::BuildPath("DEMO_SOURCES_DIR"), sources, fs::copy_options::recursive);
    work.WriteText("demo/nodes/w1_z01_n010/panorama.dsc",
                   "size(256)\nrect(front, 0, 0, 256, 128, #ff0000)\nrect(front, 0, 128, 256, 128, #0000ff)\n");
    const std::string data = work.Native("data");
    const demo_test::ProgramRun built({sources.string(), data}, test_support::BuildPath("DEMO_BUILDER_PROGRAM"));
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

// A save that cannot be written tells why on the dialog of the global
// context, its message over the box its handler reads from its picture's
// file as the dialog opens: the walk's first part, up to the save page's
// "Save", on a save folder that is a file, where nothing can be written.
TEST(DemoProgramTest, AFailedSaveTellsWhyOnTheDialogsBox)
{
    const oxa::test::TempFolder work("demo-failed-save");
    std::ifstream walk(test_support::BuildPath("DEMO_WALK_SCRIPT"));
    std::string script;
    for (std::string line; std::getline(walk, line);)
        if (!line.empty() && line[0] != ';' && std::stoul(line) < 1000)
            script += line + "\n";
    work.WriteText("first_part.script", script + "1000 close\n");
    work.WriteText("not_a_folder", "");
    const demo_test::ProgramRun run(
        {"-input.script", work.Native("first_part.script"), "-capture.folder", work.Native("captures"),
         "-capture.frames", "960", "-input.frame_time", "20", "-Detection.GameOptions.SuggestedResX", "640",
         "-Detection.GameOptions.SuggestedResY", "480", "-platform.save_dir",
         oxa::FileManager::Instance().NativeToVirtual(work.Native("not_a_folder/").c_str()).c_str()});
    ASSERT_EQ(0, run.Status()) << run.Output();
    uint32_t width = 0, height = 0;
    const std::vector<uint32_t> pixels = DecodeImage(work.Native("captures/frame_00960.png"), width, height);
    ASSERT_EQ(640u * 480u, pixels.size()) << run.Output();
    const auto near = [&](uint32_t top, uint32_t bottom, uint32_t left, uint32_t right, uint32_t rgb, int tolerance) {
        size_t count = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = left; x < right; ++x) {
                bool close = true;
                for (const int shift : {16, 8, 0})
                    close = close && std::abs(int((pixels[size_t(y) * 640 + x] >> shift) & 0xFFu) -
                                              int((rgb >> shift) & 0xFFu)) < tolerance;
                count += close ? 1 : 0;
            }
        return count;
    };
    // The box across the screen's middle (rows 174 to 321): its dark
    // middle round the message and "OK", its gold edge, and the message.
    EXPECT_GT(near(180, 315, 40, 600, 0x1C140Cu, 10), 50000u) << "the dialog has no box";
    EXPECT_GT(near(168, 328, 24, 616, 0xC8A060u, 24), 2000u) << "the dialog's box has no edge";
    EXPECT_GT(near(250, 285, 40, 600, 0xFFE599u, 24), 80u) << "the dialog shows no message";
}

// The data as demo_data built it, copied, with `change` applied to the copy.
std::string BrokenData(const oxa::test::TempFolder& work, const std::function<void(const fs::path&)>& change)
{
    const fs::path copy = work.Native("data");
    fs::copy(test_support::BuildPath("DEMO_DATA_DIR"), copy, fs::copy_options::recursive);
    change(copy);
    return oxa::FileManager::Instance().NativeToVirtual((copy.string() + "/").c_str()).c_str();
}

TEST(DemoProgramTest, ABrokenOrMissingPanoramaArchiveIsNamedAndTheProgramEndsCleanly)
{
    const fs::path panorama = "global/w1/z01/n010/w1_z01_n010/panorama.ozmb";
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
