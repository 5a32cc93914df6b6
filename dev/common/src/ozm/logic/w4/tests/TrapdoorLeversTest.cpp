#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z05_trapdoor.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include "world/LayerRecord.h"

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

constexpr const char* kTrapdoor = "global.state.mainage_general.trappe_n040_n060";
constexpr const char* kIrrigationClosed = "global.state.bathysphere_puzzle.irrigation";
constexpr const char* kIrrigationDone = "global.state.mainage_general.irrigation_done";
constexpr const char* kDremmon = "global.state.mainage_general.is_dremmon_n50";
constexpr const char* kBridgeUp = "global.state.mainage_general.w4_z06_n140_bridge_up";
constexpr const char* kAway = "w4_z05_n010";
constexpr const char* N60 = "w4_z05_n060.";
constexpr const char* N50 = "w4_z05_n050.";
constexpr const char* N40 = "w4_z05_n040.";
constexpr float kSceneMinPitch = -20.0f;

KeyTable Node60Keys()
{
    const std::string n = N60;
    return {{"m_manette_panel", "string", n + "lever_panel"},
            {"m_manette_panel_video", "string", n + "lever_panel.states.pull"},
            {"m_trappe_panel", "string", n + "trappedoor"},
            {"m_trappeFerme_video", "string", n + "trappedoor.states.close"},
            {"m_trappeOuvre_video", "string", n + "trappedoor.states.open"},
            {"m_rail", "string", n + "rail"},
            {"m_railHotspot", "string", n + "lever"},
            {"m_chutePanel", "string", n + "chute"},
            {"m_chuteVideo", "string", n + "chute.states.fall"},
            {"m_vortexPanel", "string", n + "vortex"},
            {"m_vortexVideo", "string", n + "vortex.states.spin"},
            {"m_h_to_w4_z05_n040", "string", n + "h_to_w4_z05_n040"},
            {"m_h_to_w4_z05_n070", "string", n + "h_to_w4_z05_n070"},
            {"m_h_to_w4_z05_n080", "string", n + "h_to_w4_z05_n080"},
            {"m_h_to_w4_z05_n090", "string", n + "h_to_w4_z05_n090"},
            {"m_w4_z06_n030_n040_trappe_variable", "string", kTrapdoor},
            {"m_irrigClosed_variable", "string", kIrrigationClosed},
            {"m_layer_tete_remplie", "string", "state_ls_tete_remplie"}};
}

KeyTable Node50Keys()
{
    const std::string n = N50;
    return {{"m_dremmon_panel[0]", "string", n + "dremmon"},
            {"m_dremmon_panel[1]", "string", n + "dremmon_after"},
            {"m_dremmon_panel_state[0]", "string", n + "dremmon.states.speech"},
            {"m_dremmon_panel_state[1]", "string", n + "dremmon_after.states.after"},
            {"m_hotSpots[0]", "string", n + "h0"},
            {"m_hotSpots[1]", "string", n + "h1"},
            {"m_hotSpots[2]", "string", n + "h2"},
            {"m_manette_panel", "string", n + "lever_panel"},
            {"m_manette_panel_video", "string", n + "lever_panel.states.pull"},
            {"m_rail", "string", n + "rail"},
            {"m_railHotspot", "string", n + "lever"},
            {"m_dremmon_n050", "string", kDremmon},
            {"m_w4_z06_n030_n040_trappe_variable", "string", kTrapdoor},
            {"m_w4_z06_n140_bridgeUp_variable", "string", kBridgeUp},
            {"m_doorOpen_sound", "string", "shared.sound.door_open"},
            {"m_doorClose_sound", "string", "shared.sound.door_close"},
            {"m_liveActionMinPitch", "f32", "-20"}};
}

KeyTable Node40Keys()
{
    const std::string n = N40;
    return {{"m_trappe_panel", "string", n + "trappe"},
            {"m_trappeOuverte_panel_texture", "string", n + "trappe.states.open"},
            {"m_trappeFermee_panel_texture", "string", n + "trappe.states.closed"},
            {"m_h_to_w4_z05_n060", "string", n + "h_to_w4_z05_n060"},
            {"m_w4_z06_n030_n040_trappe_variable", "string", kTrapdoor},
            {"m_irrigationDone_variable", "string", kIrrigationDone}};
}

class TrapdoorLeversTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kAway);
        ai::InitAi_w4();
        ContextTable global("global");
        for (const char* name : {kTrapdoor, kIrrigationClosed, kIrrigationDone, kDremmon, kBridgeUp})
            global.Add(std::string(name).substr(std::string("global.").size()), "variable", {{"type", "bool"}});
        Describe(global);
        Describe(ContextTable("shared").Add("sound.door_open", "sound").Add("sound.door_close", "sound"));
        Describe(ContextTable(kAway));
        ContextTable n60("w4_z05_n060");
        n60.Add("lever_panel", "panel", {{"states", "pull:30"}})
            .Add("trappedoor", "panel", {{"states", "open:20 close:20"}})
            .Add("rail", "rail")
            .Add("lever", "geometry")
            .Add("chute", "panel", {{"states", "fall:10"}})
            .Add("vortex", "panel", {{"states", "spin:10"}});
        for (const char* to : {"h_to_w4_z05_n040", "h_to_w4_z05_n070", "h_to_w4_z05_n080", "h_to_w4_z05_n090"})
            n60.Add(to, "geometry");
        n60.Add("logic", "ai", {{"class", "w4_z05_n060"}, {"init", InitFile(Node60Keys()).Text()}});
        Describe(n60);
        Describe(ContextTable("w4_z05_n050")
                     .Add("dremmon", "panel", {{"states", "speech:240"}})
                     .Add("dremmon_after", "panel", {{"states", "after:10"}})
                     .Add("h0", "geometry")
                     .Add("h1", "geometry")
                     .Add("h2", "geometry")
                     .Add("lever_panel", "panel", {{"states", "pull:30"}})
                     .Add("rail", "rail")
                     .Add("lever", "geometry")
                     .Add("logic", "ai", {{"class", "w4_z05_n050"}, {"init", InitFile(Node50Keys()).Text()}}));
        Describe(ContextTable("w4_z05_n040")
                     .Add("trappe", "panel", {{"states", "open:1 closed:1"}})
                     .Add("h_to_w4_z05_n060", "geometry")
                     .Add("logic", "ai", {{"class", "w4_z05_n040"}, {"init", InitFile(Node40Keys()).Text()}}));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        ai::OrientationReset();
        Bench::TearDown();
    }
    static void Set(const char* variable, bool value) { ai::VariableSetValue(ResPtr(variable), value); }
    static bool On(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static tavik::Resource* Shown(const std::string& panel)
    {
        return ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static tavik::Resource* Res(const std::string& path) { return ResPtr(path.c_str()).GetPtr(); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
    static Controls& Hand() { return Controls::GetInstance(); }
    static uint32_t Mode() { return static_cast<uint32_t>(Hand().GetMode()); }
    static void SetMode(uint32_t mode) { Hand().SetMode(static_cast<Controls::GameMode>(mode)); }
    // Takes the lever and brings it to the vertex (2 is the rail's last).
    static void PullTo(const std::string& node, uint32_t vertex)
    {
        ASSERT_TRUE(ClickDirect(node + "lever").handled);
        ResPtr rail((node + "rail").c_str());
        ASSERT_TRUE(ai::CursorRailIsGrabbed(rail));
        ai::CursorRailSetControlPointPosition(rail, vertex / 2.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), vertex, vertex / 2.0f);
    }
    static float LeverPosition(const std::string& node)
    {
        return ai::CursorRailGetControlPointPosition(ResPtr((node + "rail").c_str()));
    }
    // Node 60 with the basin's layer, which its activation sets while the
    // irrigation runs: the node is entered with the irrigation closed, the
    // layer placed, and the node activated again as the variables stand.
    ai::w4_z05_n060& EnterSixty(bool irrigationClosed)
    {
        Set(kIrrigationClosed, true);
        Enter("w4_z05_n060");
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            record.states = {"state_default", "state_ls_tete_remplie"};
            Place(*Manager()->GetCurrentContext(), "layer_default", ai_test::MakeLayer(record));
        }
        Set(kIrrigationClosed, irrigationClosed);
        auto& node = Logic<ai::w4_z05_n060>("w4_z05_n060.logic");
        node.OnActivate();
        return node;
    }
    static std::string Layer()
    {
        ResPtr layer("w4_z05_n060.layer_default");
        return ai::LayerGetCurrentStateName(layer);
    }
    static void DoorSoundStops(const char* sound)
    {
        ResPtr handle(sound);
        ai::SoundGetSignalStop(handle).Emit(handle.GetPtr());
    }
};

TEST_F(TrapdoorLeversTest, EachNodeReadsItsKeysInOrder)
{
    struct Case {
        const char* node;
        KeyTable keys;
    };
    oxa::test::DebuggerCapture capture;
    for (const Case& c : {Case{"w4_z05_n060", Node60Keys()}, Case{"w4_z05_n050", Node50Keys()},
                          Case{"w4_z05_n040", Node40Keys()}}) {
        KeyLog log;
        Enter(c.node);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.node;
        Enter(kAway);
    }
}

// The trapdoor as node 60 finds it, and the full basin while the irrigation
// runs.
TEST_F(TrapdoorLeversTest, NodeSixtyShowsTheTrapdoorAndTheBasin)
{
    struct Case {
        bool open, irrigationClosed;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.open ? "open" : "closed") + (c.irrigationClosed ? "" : ", irrigation open"));
        Set(kTrapdoor, c.open);
        const ai::w4_z05_n060& node = EnterSixty(c.irrigationClosed);
        EXPECT_EQ(c.open, node.IsTrapdoorOpen());
        EXPECT_EQ(Res(std::string(N60) + (c.open ? "trappedoor.states.close" : "trappedoor.states.open")),
                  Shown(std::string(N60) + "trappedoor"));
        EXPECT_EQ(c.open, On(std::string(N60) + "h_to_w4_z05_n040"));
        for (const char* to : {"h_to_w4_z05_n070", "h_to_w4_z05_n080", "h_to_w4_z05_n090"})
            EXPECT_EQ(c.irrigationClosed, On(std::string(N60) + to)) << to;
        EXPECT_EQ(c.irrigationClosed ? "state_default" : "state_ls_tete_remplie", Layer());
        for (const char* video : {"vortex.states.spin", "chute.states.fall"}) {
            EXPECT_EQ(!c.irrigationClosed, Playing(std::string(N60) + video)) << video;
            EXPECT_EQ(!c.irrigationClosed, ai::VideoGetLooping(ResPtr((std::string(N60) + video).c_str()))) << video;
        }
        EXPECT_EQ(Res(std::string(N60) + "lever_panel.states.pull"), Shown(std::string(N60) + "lever_panel"));
        Enter(kAway);
    }
}

// Pulled to its end the lever springs back and the camera turns to the
// trapdoor, which then opens; the way down opens when the opening has
// played. Pulled again it closes, the way down shut from the pull on.
TEST_F(TrapdoorLeversTest, NodeSixtysLeverOpensAndClosesTheTrapdoorAfterTheCameraTurns)
{
    const ai::w4_z05_n060& node = EnterSixty(true);
    const std::string h40 = std::string(N60) + "h_to_w4_z05_n040";
    ASSERT_FALSE(On(h40));
    GetJournal().Take();
    PullTo(N60, 1);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr("w4_z05_n060.rail"))) << "not yet at its end";
    // The mode the grab gives is the one the turn to the trapdoor saves.
    const uint32_t grabMode = Mode();
    PullTo(N60, 2);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr("w4_z05_n060.rail")));
    EXPECT_EQ(std::vector<std::string>{"lookat w4_z05_n060.trappedoor start"},
              GetJournal().Take("lookat w4_z05_n060"));
    EXPECT_FALSE(Variable<bool>(kTrapdoor)) << "the trapdoor waits for the camera";
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("LookAt"));
    EXPECT_FALSE(node.IsTrapdoorOpen()) << "another node's look-at";
    SetMode(Controls::GAME_MODE_STATIC);
    ASSERT_TRUE(RunUntil([&] { return node.IsTrapdoorOpen(); }, 300));
    EXPECT_TRUE(Variable<bool>(kTrapdoor));
    EXPECT_EQ(grabMode, Mode()) << "the mode saved at the pull";
    EXPECT_TRUE(Playing(std::string(N60) + "trappedoor.states.open"));
    EXPECT_FALSE(On(h40));
    ASSERT_TRUE(RunUntil([&] { return On(h40); }, 300)) << "open once the opening has played";
    EXPECT_LT(LeverPosition(N60), 0.01f) << "sprung back";

    PullTo(N60, 2);
    EXPECT_FALSE(On(h40)) << "shut from the pull on";
    ASSERT_TRUE(RunUntil([&] { return !node.IsTrapdoorOpen(); }, 300));
    EXPECT_FALSE(Variable<bool>(kTrapdoor));
    EXPECT_TRUE(Playing(std::string(N60) + "trappedoor.states.close"));
    Run(60);
    EXPECT_FALSE(On(h40)) << "closing opens nothing";
}

TEST_F(TrapdoorLeversTest, ALeverLetGoBeforeItsEndSpringsBackAndChangesNothing)
{
    for (const char* n : {N60, N50}) {
        SCOPED_TRACE(n);
        Set(kTrapdoor, false);
        if (n == N60)
            EnterSixty(true);
        else
            Enter("w4_z05_n050");
        PullTo(n, 1);
        ai::CursorRailRelease(ResPtr((std::string(n) + "rail").c_str()));
        ASSERT_TRUE(RunUntil([&] { return LeverPosition(n) < 0.01f; }, 200));
        Run(60);
        EXPECT_FALSE(Variable<bool>(kTrapdoor));
        EXPECT_TRUE(On(std::string(n) + "lever"));
        Enter(kAway);
        EXPECT_FALSE(Variable<bool>(kTrapdoor)) << "written back as it was";
    }
}

// Node 50's lever toggles the trapdoor at once and is off until a door
// sound stops. Every entry lowers the bridge's record.
TEST_F(TrapdoorLeversTest, NodeFiftysLeverTogglesAtOnceAndWaitsForADoorSound)
{
    Set(kBridgeUp, true);
    Set(kTrapdoor, false);
    Enter("w4_z05_n050");
    EXPECT_FALSE(Variable<bool>(kBridgeUp));
    EXPECT_TRUE(On(std::string(N50) + "h0") && On(std::string(N50) + "h2")) << "no scene";
    PullTo(N50, 2);
    EXPECT_TRUE(Variable<bool>(kTrapdoor));
    EXPECT_FALSE(On(std::string(N50) + "lever"));
    Run(60);
    EXPECT_FALSE(On(std::string(N50) + "lever")) << "until a door sound stops";
    DoorSoundStops("shared.sound.door_close");
    EXPECT_TRUE(On(std::string(N50) + "lever"));
    PullTo(N50, 2);
    EXPECT_FALSE(Variable<bool>(kTrapdoor));
    DoorSoundStops("shared.sound.door_open");
    EXPECT_TRUE(On(std::string(N50) + "lever"));
    Enter(kAway);
    Set(kBridgeUp, true);
    Enter("w4_z05_n050");
    EXPECT_FALSE(Variable<bool>(kBridgeUp)) << "on every entry";
}

// Dremmon's scene: the lever and the ways on off, the view taken on the
// first frame, the pitch held until the marker, the controls back and the
// scene done at its end, with the save point.
TEST_F(TrapdoorLeversTest, DremmonsScenePlaysOnceWithTheViewHeldUntilItsMarker)
{
    Set(kDremmon, true);
    Enter("w4_z05_n050");
    const auto& node = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    const float nodeMinPitch = ai::CameraGetMinPitch();
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    for (const char* h : {"h0", "h1", "h2", "lever"})
        EXPECT_FALSE(On(std::string(N50) + h)) << h;
    EXPECT_EQ(1u, node.GetLiveAction().GetMarkers().GetCount());
    EXPECT_TRUE(Playing(std::string(N50) + "dremmon.states.speech"));
    SetMode(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    GetJournal().Take();
    Step();
    EXPECT_FALSE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_STATIC, Mode());
    EXPECT_EQ(std::vector<std::string>{"lookat LookAt start"}, GetJournal().Take("lookat"));
    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    EXPECT_FLOAT_EQ(kSceneMinPitch, ai::CameraGetMinPitch());
    ASSERT_TRUE(RunUntil([&] { return ai::CameraGetMinPitch() == nodeMinPitch; }, 1000, 40)) << "the marker";
    EXPECT_GE(ai::VideoGetCurrentFrame(ResPtr("w4_z05_n050.dremmon.states.speech")), 225u);
    EXPECT_FALSE(Hand().IsHandShown()) << "the hand waits for the scene's end";
    ASSERT_TRUE(RunUntil([] { return Playing("w4_z05_n050.dremmon_after.states.after"); }, 1000, 40));
    EXPECT_FALSE(Visible(std::string(N50) + "dremmon"));
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(kDremmon); }, 300, 40));
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_GT(ai::AiSaveGame::GetInstance().GetSavePointCount(), saves);
    for (const char* h : {"h0", "h1", "h2", "lever"})
        EXPECT_TRUE(On(std::string(N50) + h)) << h;
    Enter(kAway);
    EXPECT_EQ(0u, node.GetLiveAction().GetMarkers().GetCount());
    Enter("w4_z05_n050");
    EXPECT_FALSE(Playing(std::string(N50) + "dremmon.states.speech")) << "once";
}

// Leaving during the scene gives the pitch, the hand and the mode the scene
// took back; the scene stays to be seen.
TEST_F(TrapdoorLeversTest, LeavingDuringDremmonsSceneGivesTheViewBack)
{
    Set(kDremmon, true);
    Enter("w4_z05_n050");
    const auto& node = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    const float nodeMinPitch = ai::CameraGetMinPitch();
    SetMode(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    Step();
    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    ASSERT_FLOAT_EQ(kSceneMinPitch, ai::CameraGetMinPitch());
    auto& logic = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    logic.OnDesactivate();
    EXPECT_FLOAT_EQ(nodeMinPitch, ai::CameraGetMinPitch());
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_EQ(0u, node.GetLiveAction().GetMarkers().GetCount());
    EXPECT_TRUE(Variable<bool>(kDremmon));
    Enter(kAway);
    EXPECT_TRUE(Variable<bool>(kDremmon));
}

TEST_F(TrapdoorLeversTest, NodeFiftysPauseTakesTheSavePoint)
{
    Enter("w4_z05_n050");
    auto& node = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    node.ResPause();
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    node.ResResume();
}

TEST_F(TrapdoorLeversTest, NodeFortyOpensTheWayUpOnlyWithTheTrapdoorOpenAndTheIrrigationDone)
{
    struct Case {
        bool open, done;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.open ? "open" : "closed") + (c.done ? ", irrigation done" : ""));
        Set(kTrapdoor, c.open);
        Set(kIrrigationDone, c.done);
        Enter("w4_z05_n040");
        EXPECT_EQ(Res(std::string(N40) + (c.open ? "trappe.states.open" : "trappe.states.closed")),
                  Shown(std::string(N40) + "trappe"));
        EXPECT_EQ(c.open && c.done, On(std::string(N40) + "h_to_w4_z05_n060"));
        Enter(kAway);
    }
}

} // namespace
} // namespace ai_bench
