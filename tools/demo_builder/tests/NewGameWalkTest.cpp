// What a save, a load and a new game keep of the demo's walk, played in this
// process: the chest room saved once the third lever turned the player to
// the chest loads facing it, and the lamp room saved after its lever loads
// cold; the lamp room keeps its cold light and the sluice room its open
// shutter on every visit; the new game's block starts a new game from the
// menu over the sluice room, walks to the chest room again, saves
// mid-puzzle, loads, and finishes the puzzle in the loaded room.

#include "DemoWalk.h"

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_tavik/FlareResource.h>

#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace demo_test;
using NewGameWalkTest = DemoWalk;

constexpr const char* kStartNode = "w1_z01_n010";
constexpr const char* kChestRoom = "w1_z01_n030";
constexpr const char* kLampRoom = "w1_z02_n030";
constexpr const char* kGallery = "w1_z02_n050";
constexpr const char* kSluiceRoom = "w1_z02_n040";
constexpr const char* kSavePage = "w6_z06_n021";
constexpr const char* kLoadPage = "w6_z06_n031";
// The interface bar's frame, dimmed while the view follows the mouse.
constexpr const char* kBarFrame = "global.game_interface_bar.bar_frame";
// The question before a game in progress is left.
constexpr const char* kSaveFirstQuestion = "shared.notice_ui.notice06";

// The chest's middle, right of the front wall's middle and below it (a
// positive yaw turns left).
constexpr float kChestPitch = -19.5f;
constexpr float kChestYaw = 330.6f;

const uint32_t kFirstPartEnd = WalkBlockStart("interface");
const uint32_t kZoneStart = WalkBlockStart("zone 2");
const uint32_t kRouteStart = WalkBlockStart("route");
const uint32_t kNewGameStart = WalkBlockStart("new game");
const uint32_t kQuitStart = WalkBlockStart("quit");
// The walk's first click, on the start node's door, and the new game's.
constexpr uint32_t kFirstClick = 200;
const uint32_t kNewGameDoor = kNewGameStart + 700;

bool Bool(const char* path) { return DemoWalk::Bool(path); }

// The travel panel's nodes of world 1, as zone and node, in visit order.
std::vector<std::pair<uint32_t, uint32_t>> TravelNodes()
{
    std::vector<std::pair<uint32_t, uint32_t>> nodes;
    if (!ai::AiZip::HasInstance())
        return nodes;
    const ai::AiZip& zip = ai::AiZip::GetInstance();
    for (uint32_t i = 0; i < zip.GetNumberOfVisitedNodes(1); ++i) {
        std::pair<uint32_t, uint32_t> node;
        zip.GetVisitedNode(1, i, node.first, node.second);
        nodes.push_back(node);
    }
    return nodes;
}

bool QuestionShown()
{
    const ai::ResPtr question(kSaveFirstQuestion);
    return tavik::Resource::GetResource(kSaveFirstQuestion) && ai::WidgetIsVisible(question);
}

// Where the view looks, and which lever handles are at the foot of their
// slots (pulled).
struct View {
    float pitch = 0.0f, yaw = 0.0f;
    std::vector<bool> pulled;
    bool gateOpen = false;
};

View ChestRoomView()
{
    View view;
    view.pitch = ai::CameraGetPitch();
    view.yaw = ai::CameraGetYaw();
    for (const char* handle : {"w1_z01_n030.handle_1", "w1_z01_n030.handle_2", "w1_z01_n030.handle_3"}) {
        ai::ResPtr panel(handle);
        view.pulled.push_back(ai::PanelGetPitch(panel) < 0.0f);
    }
    auto* gate = dynamic_cast<tavik::PanelResource*>(tavik::Resource::GetResource("w1_z01_n030.gate_door"));
    view.gateOpen = gate && gate->GetCurrentState() == tavik::Resource::GetResource("w1_z01_n030.gate_open");
    return view;
}

// The scale of the lamp room's window flare, -1 without it.
float LampFlareScale()
{
    auto* flare = dynamic_cast<tavik::FlareResource*>(tavik::Resource::GetResource("w1_z02_n030.window_flare"));
    return flare && !flare->GetElements().empty() ? flare->GetElements()[0].m_Scale : -1.0f;
}

float AngleBetween(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

struct SavesAndNewGameWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        const std::string node = DemoWalk::CurrentNode();
        const bool restored = DemoWalk::LoadedGameRestored();
        const bool entered = node != previous;
        previous = node;
        // Nothing to lose at the start node, before the player's first
        // click: the game as it started, and the new game as it started.
        const bool atStart = node == kStartNode && restored &&
                             (frame < kFirstClick || (startNodeFrame && frame < kNewGameDoor));
        if (atStart && ai::AiSaveGame::HasInstance()) {
            ++startFramesWatched;
            unsavedAtStart = unsavedAtStart || ai::AiSaveGame::GetInstance().HasUnsavedProgress();
        }
        if (frame < kFirstPartEnd) {
            // The first part: the chest opened, saved, the room loaded.
            if (node == kLoadPage)
                firstLoadPageSeen = true;
            if (firstLoadPageSeen && restored && node == kChestRoom)
                firstLoaded = ChestRoomView();
            return;
        }
        if (frame >= kZoneStart && frame < kRouteStart) {
            // The second zone's block: the lamp room saved after its lever
            // and loaded again.
            if (node == kLampRoom && restored && !lampLoadPageSeen)
                lampViewAtSave = {ai::CameraGetPitch(), ai::CameraGetYaw()};
            if (node == kLoadPage)
                lampLoadPageSeen = true;
            if (lampLoadPageSeen && node == kLampRoom && restored && !lampLoaded) {
                lampLoaded = true;
                lampColdAfterLoad = Bool("global.state.demo.lamp_cold");
                ai::ResPtr lamps("w1_z02_n030.lamps");
                lampRedAfterLoad = ai::LightsetGetIntensity(lamps).x;
                lampViewAfterLoad = {ai::CameraGetPitch(), ai::CameraGetYaw()};
            }
            if (lampLoaded && node == kLampRoom)
                lampFlareAfterLoad = LampFlareScale();
        }
        if (node == kLampRoom && entered)
            lampVisits.push_back(Bool("global.state.demo.lamp_cold"));
        if (node == kLampRoom && !lampVisits.empty()) {
            ai::ResPtr lamps("w1_z02_n030.lamps");
            lampIntensity.push_back(ai::LightsetGetIntensity(lamps).x);
            lampFlare = LampFlareScale();
        }
        if (frame < kNewGameStart || frame >= kQuitStart)
            return;
        // The new game's block: the sluice room again, the shutter open.
        if (node == kSluiceRoom && restored) {
            ai::ResPtr video("w1_z02_n040.sluice_lever");
            sluiceFrame = ai::VideoGetCurrentFrame(video);
            sluiceOpen = Bool("global.state.demo.sluice_open");
        }
        if (nodesEntered.empty()) {
            nodesEntered.push_back(node);
            chestBefore = DemoWalk::U32("global.state.demo.chest_open");
            lampBefore = Bool("global.state.demo.lamp_cold");
        }
        if (entered)
            nodesEntered.push_back(node);
        if (QuestionShown()) {
            if (!startNodeFrame)
                questionBeforeNewGame = true;
            else
                questionAfterNewGame = true;
        }
        if (node == kStartNode && restored && !startNodeFrame) {
            startNodeFrame = frame;
            chestAtStart = DemoWalk::U32("global.state.demo.chest_open");
            leversAtStart = DemoWalk::U32("global.state.demo.levers_pulled");
            lampAtStart = Bool("global.state.demo.lamp_cold");
            puzzleSolvedAtStart = Bool("global.state.help_map.levers_completed");
            travelAtStart = TravelNodes();
        }
        if (node == kStartNode && startNodeFrame) {
            const float yaw = ai::CameraGetYaw();
            yawMin = std::min(yawMin, yaw);
            yawMax = std::max(yawMax, yaw);
        }
        if (node == kSavePage && startNodeFrame) {
            leversAtSave = DemoWalk::U32("global.state.demo.levers_pulled");
            savedView = beforeMenu;
        }
        if (node == kChestRoom && startNodeFrame && restored)
            beforeMenu = ChestRoomView();
        if (node == kLoadPage)
            loadPageSeen = true;
        if (loadPageSeen && node == kChestRoom && restored && !loadedFrame) {
            loadedFrame = frame;
            loaded = ChestRoomView();
            leversAfterLoad = DemoWalk::U32("global.state.demo.levers_pulled");
        }
        if (loadedFrame && node == kChestRoom) {
            chestAtEnd = DemoWalk::U32("global.state.demo.chest_open");
            end = ChestRoomView();
            if (tavik::Resource::GetResource(kBarFrame))
                barAlphaAtEnd = ai::WidgetGetAlpha(ai::ResPtr(kBarFrame));
        }
    }

    std::string previous;
    uint32_t startFramesWatched = 0;
    bool unsavedAtStart = false;
    bool firstLoadPageSeen = false;
    View firstLoaded;
    // The lamp room's light at each arrival (cold or not), and its light
    // set's red over every frame there from the first arrival on.
    std::vector<bool> lampVisits;
    std::vector<float> lampIntensity;
    // The window flare's scale at the last frame in the lamp room, and at the
    // last one in the room the second zone's load brought back.
    float lampFlare = -1.0f, lampFlareAfterLoad = -1.0f;
    // The second zone's save and load in the lamp room: the view (pitch,
    // yaw) it was saved with, and the room as the load brought it back.
    std::pair<float, float> lampViewAtSave{99.0f, 99.0f}, lampViewAfterLoad{-99.0f, -99.0f};
    bool lampLoadPageSeen = false, lampLoaded = false, lampColdAfterLoad = false;
    float lampRedAfterLoad = 0.0f;

    // The sluice room's video as the block's visit last showed it, and its
    // state.
    uint32_t sluiceFrame = 0;
    bool sluiceOpen = false;
    std::vector<std::string> nodesEntered;
    uint32_t chestBefore = 0;
    bool lampBefore = false;
    bool questionBeforeNewGame = false, questionAfterNewGame = false;
    uint32_t startNodeFrame = 0;
    uint32_t chestAtStart = 99, leversAtStart = 99;
    bool lampAtStart = true, puzzleSolvedAtStart = true;
    std::vector<std::pair<uint32_t, uint32_t>> travelAtStart;
    float yawMin = 360.0f, yawMax = -360.0f;
    uint32_t leversAtSave = 99;
    View beforeMenu, savedView;
    bool loadPageSeen = false;
    uint32_t loadedFrame = 0;
    View loaded;
    uint32_t leversAfterLoad = 99;
    uint32_t chestAtEnd = 0;
    View end;
    float barAlphaAtEnd = 0.0f;
};
const SavesAndNewGameWatch& kWalk = DemoWalk::Watching<SavesAndNewGameWatch>();

// The third lever turns the player to the chest's middle; the save made
// then, loaded from the game in progress, faces it again, the levers down
// and the gate open.
TEST_F(NewGameWalkTest, TheChestRoomSavedAfterTheTurnLoadsFacingTheChest)
{
    ASSERT_NE(0u, kFirstPartEnd);
    ASSERT_TRUE(Played()) << Output();
    const View& view = kWalk.firstLoaded;
    EXPECT_NEAR(kChestPitch, view.pitch, 0.5f);
    EXPECT_LT(AngleBetween(kChestYaw, view.yaw), 0.5f) << view.yaw;
    EXPECT_EQ((std::vector<bool>{true, true, true}), view.pulled);
    EXPECT_TRUE(view.gateOpen);
}

// The lever's cold light is the room's state: the walk's second visit (the
// effects' block) finds it cold from its arrival on.
TEST_F(NewGameWalkTest, TheLampRoomKeepsItsColdLightOnEveryVisit)
{
    ASSERT_TRUE(Played()) << Output();
    ASSERT_GE(kWalk.lampVisits.size(), 2u);
    EXPECT_FALSE(kWalk.lampVisits[0]) << "the first visit starts warm";
    EXPECT_TRUE(kWalk.lampVisits[1]) << "the lever's light was not kept";
    ASSERT_FALSE(kWalk.lampIntensity.empty());
    EXPECT_NEAR(0.3f, kWalk.lampIntensity.back(), 0.01f) << "the room is lit warm again";
    EXPECT_FLOAT_EQ(1.6f, kWalk.lampFlare) << "the window's flare is not grown";
}

// The shutter the rail's part ran open is the sluice room's state: back
// there, the room shows it open, its video on the last frame.
TEST_F(NewGameWalkTest, TheSluiceRoomKeepsItsShutterOpen)
{
    ASSERT_TRUE(Played()) << Output();
    EXPECT_TRUE(kWalk.sluiceOpen);
    EXPECT_EQ(24u, kWalk.sluiceFrame) << "the sluice room shows its shutter shut again";
}

// Saved in the lamp room after its lever and loaded again, the room comes
// back cold, facing where it was saved.
TEST_F(NewGameWalkTest, TheLampRoomSavedColdLoadsColdFacingItsWindow)
{
    ASSERT_TRUE(Played()) << Output();
    ASSERT_TRUE(kWalk.lampLoaded) << "the lamp room's save was not loaded";
    EXPECT_TRUE(kWalk.lampColdAfterLoad);
    EXPECT_NEAR(0.3f, kWalk.lampRedAfterLoad, 0.01f) << "the loaded room is lit warm";
    EXPECT_FLOAT_EQ(1.6f, kWalk.lampFlareAfterLoad) << "the loaded room's window flare is not grown";
    EXPECT_NEAR(kWalk.lampViewAtSave.first, kWalk.lampViewAfterLoad.first, 0.5f);
    EXPECT_LT(AngleBetween(kWalk.lampViewAtSave.second, kWalk.lampViewAfterLoad.second), 0.5f);
}

// From the menu over the sluice room, "New game" asks first (the game moved on
// since its load), and its "Yes" starts the game anew at the start node:
// the chest shut, the levers up, the lamp warm, the puzzle unsolved, the
// look around played. The walk goes on from there through the door and the
// hall to the chest room.
TEST_F(NewGameWalkTest, NewGameFromTheMenuStartsAgainAtTheStartNode)
{
    ASSERT_NE(0u, kNewGameStart);
    ASSERT_TRUE(Played()) << Output();
    const SavesAndNewGameWatch& walk = kWalk;
    // The block starts in the gallery and walks into the sluice room, where
    // the menu's New game is chosen.
    ASSERT_GE(walk.nodesEntered.size(), 2u);
    EXPECT_EQ(kGallery, walk.nodesEntered[0]);
    EXPECT_EQ(kSluiceRoom, walk.nodesEntered[1]);
    EXPECT_EQ(1u, walk.chestBefore);
    EXPECT_TRUE(walk.lampBefore);
    EXPECT_TRUE(walk.questionBeforeNewGame) << "New game did not ask before the game in progress was lost";
    ASSERT_NE(0u, walk.startNodeFrame) << "New game did not lead to the start node";
    EXPECT_EQ(0u, walk.chestAtStart);
    EXPECT_EQ(0u, walk.leversAtStart);
    EXPECT_FALSE(walk.lampAtStart);
    EXPECT_FALSE(walk.puzzleSolvedAtStart);
    // The new game's travel panel holds its first node alone, not the
    // sluice room the menu was opened at.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{1, 10}}), walk.travelAtStart);
    EXPECT_GT(walk.yawMax - walk.yawMin, 180.0f) << "the start node's look around did not play";
    // Escape and "Quit" (or "Load") there would ask nothing: nothing is
    // lost, neither at the program's start nor at the new game's.
    EXPECT_GT(walk.startFramesWatched, 100u);
    EXPECT_FALSE(walk.unsavedAtStart) << "a game just started has something unsaved";
    const auto start = std::find(walk.nodesEntered.begin(), walk.nodesEntered.end(), kStartNode);
    ASSERT_NE(walk.nodesEntered.end(), start);
    const std::vector<std::string> onwards = {kStartNode, "w1_z01_n020", kChestRoom};
    ASSERT_GE(std::distance(start, walk.nodesEntered.end()), 3);
    EXPECT_TRUE(std::equal(onwards.begin(), onwards.end(), start))
        << "the new game did not go on through the door and the hall";
}

// Saved with two levers pulled and loaded from the game in progress, the
// room comes back as it was saved: the two handles down, the third up, the
// view where it was, and nothing asked before the load (nothing was lost);
// the third lever then opens the chest.
TEST_F(NewGameWalkTest, ASaveMidPuzzleLoadsItsLeversAndItsView)
{
    ASSERT_TRUE(Played()) << Output();
    const SavesAndNewGameWatch& walk = kWalk;
    EXPECT_EQ(2u, walk.leversAtSave);
    EXPECT_EQ((std::vector<bool>{true, true, false}), walk.savedView.pulled);
    ASSERT_NE(0u, walk.loadedFrame) << "the mid-puzzle save was not loaded";
    EXPECT_EQ(2u, walk.leversAfterLoad);
    EXPECT_EQ((std::vector<bool>{true, true, false}), walk.loaded.pulled);
    EXPECT_FALSE(walk.loaded.gateOpen);
    EXPECT_NEAR(walk.savedView.pitch, walk.loaded.pitch, 0.5f);
    EXPECT_LT(AngleBetween(walk.savedView.yaw, walk.loaded.yaw), 0.5f);
    EXPECT_FALSE(walk.questionAfterNewGame) << "the load asked with nothing to lose";
    EXPECT_EQ(1u, walk.chestAtEnd) << "the loaded levers did not open the chest";
    EXPECT_EQ((std::vector<bool>{true, true, true}), walk.end.pulled);
    EXPECT_TRUE(walk.end.gateOpen);
    EXPECT_NEAR(kChestPitch, walk.end.pitch, 0.5f);
    EXPECT_LT(AngleBetween(kChestYaw, walk.end.yaw), 0.5f);
    // The cursor the player's, the bar is drawn whole again.
    EXPECT_FLOAT_EQ(1.0f, walk.barAlphaAtEnd) << "the bar stays dim after the load";
}

} // namespace
