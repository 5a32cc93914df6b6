#include "Zone12Scene.h"
#include "Zone7Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z12.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kCine = "w2_z12_n140";
constexpr const char* kHerbs = "w2_z12_n100";
constexpr const char* kWatched = "w2_z12_n120";
constexpr const char* kTree = "w2_z12_n130";
constexpr const char* kStage = "w2_z12_n190";
constexpr const char* kFirstTime100 = "global.state.dremmon_general.firstTime_w2_z12_n100";

KeyTable CineKeys()
{
    return {{"m_panel", "string", zone12::In(kCine, "p_cine")},
            {"m_interpolator", "string", "global.transition_interpolator"},
            {"m_video", "string", zone12::In(kCine, "p_cine.states.cine")},
            {"m_hotspot", "string", zone12::In(kCine, "h_cine")},
            {"m_dest_world", "u32", "2"},
            {"m_dest_zone", "u32", "12"},
            {"m_dest_node", "u32", "150"},
            {"m_speed_factor", "f32", "0.5"},
            {"m_can_transit_variable", "string", "global.state.game.can_transit"},
            {"m_isCineSpecialPlayedName", "string", zone12::Z12("is_cine_special_played")}};
}

std::string Herb(uint32_t h, uint32_t i) { return zone12::In(kHerbs, zone12::Num("herb", h) + ".states.v" + std::to_string(i)); }

KeyTable HerbKeys()
{
    KeyTable keys = {{"m_firstTimeN100", "string", kFirstTime100}, {"m_hotspot", "string", zone12::In(kHerbs, "h_on")}};
    for (uint32_t h = 1; h <= 2; ++h) {
        keys.push_back({zone12::Num("m_herb", h) + "Panel", "string", zone12::In(kHerbs, zone12::Num("herb", h))});
        for (uint32_t i = 0; i < 5; ++i)
            keys.push_back({zone12::Indexed(zone12::Num("m_herb", h) + "Video", i), "string", Herb(h, i)});
    }
    return keys;
}

std::string Scav(uint32_t k, uint32_t i) { return zone12::In(kWatched, zone12::Num("scav", k) + ".states.v" + std::to_string(i)); }

KeyTable WatchedKeys()
{
    KeyTable keys = {{"m_scavPanel[0]", "string", zone12::In(kWatched, "scav0")},
                     {"m_scavPanel[1]", "string", zone12::In(kWatched, "scav1")}};
    for (uint32_t k = 0; k < 2; ++k)
        for (uint32_t i = 0; i < 3; ++i)
            keys.push_back({zone12::Indexed(zone12::Indexed("m_scavVideo", k), i), "string", Scav(k, i)});
    keys.push_back({"m_cameraShake", "string", zone12::In(kWatched, "shake")});
    return keys;
}

std::string T(const std::string& name) { return zone12::In(kTree, name); }

KeyTable TreeKeys()
{
    return {{"m_scavEatingFishName", "string", zone12::Z12("isScavEatingFish")},
            {"m_fruitOnFloorName", "string", zone12::Z12("isFruitOnFloor")},
            {"m_scavFirstTimeName", "string", zone12::Z12("isScavFirstTime")},
            {"m_treePanel", "string", T("tree")},
            {"m_treeVideo[0]", "string", T("pull")},
            {"m_treeVideo[1]", "string", T("shake")},
            {"m_treeHotspot", "string", T("h_tree")},
            {"m_treeRail", "string", T("r_tree")},
            {"m_fruitSolPanel", "string", T("fruitSol")},
            {"m_fruitSolVideo", "string", T("fruitSol.states.v")},
            {"m_fruitPanel", "string", T("fruit")},
            {"m_fruitVideo", "string", T("fruit.states.v")},
            {"m_scavPanel", "string", T("scav")},
            {"m_scavVideo[0]", "string", T("scav.states.eat")},
            {"m_scavVideo[1]", "string", T("scav.states.eat2")},
            {"m_scavVideo[2]", "string", T("scav.states.flee")},
            {"m_omniPanel", "string", T("omni")},
            {"m_omniVideo", "string", T("omni.states.take")},
            {"m_minCycleEat", "u32", "2"},
            {"m_maxCycleEat", "u32", "4"}};
}

std::string S(uint32_t k, uint32_t i) { return zone12::In(kStage, zone12::Num("scav", k) + ".states.v" + std::to_string(i)); }

KeyTable StageKeys()
{
    KeyTable keys;
    for (uint32_t k = 2; k <= 3; ++k) {
        keys.push_back({zone12::Num("m_panelScav", k), "string", zone12::In(kStage, zone12::Num("scav", k))});
        for (uint32_t i = 0; i < 7; ++i)
            keys.push_back({zone12::Indexed(zone12::Num("m_videoScav", k), i), "string", S(k, i)});
    }
    keys.push_back({"m_panelScav4", "string", zone12::In(kStage, "scav4")});
    keys.push_back({"m_videoScav4", "string", zone12::In(kStage, "scav4.states.v")});
    return keys;
}

class Zone12CreaturesTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z12_n110");
        ai::InitAi_w2();
        ContextTable global("global");
        zone12::AddZ12Variables(global);
        zone7::AddTransitionGlobals(global);
        global.Add("state.dremmon_general.firstTime_w2_z12_n100", "variable", {{"type", "bool"}, {"value", "1"}});
        Describe(global);
        for (const char* node : {"w2_z07_n010", zone12::kGate})
            Describe(ContextTable(node));
        Describe(ContextTable(kCine)
                     .Add("p_cine", "panel", {{"states", "cine:6"}})
                     .Add("h_cine", "geometry")
                     .Add("logic", "ai", {{"class", kCine}, {"init", InitFile(CineKeys()).Text()}}));
        struct Node {
            const char* name;
            void (*addResources)(ContextTable&);
            KeyTable keys;
        };
        for (const Node& node : {Node{kHerbs, &zone12::AddHerbivoreResources, HerbKeys()},
                                 Node{kWatched, &zone12::AddWatchedScavengerResources, WatchedKeys()},
                                 Node{kTree, &zone12::AddTreeResources, TreeKeys()},
                                 Node{kStage, &zone12::AddStageResources, StageKeys()}}) {
            ContextTable table(node.name);
            node.addResources(table);
            table.Add("logic", "ai", {{"class", node.name}, {"init", InitFile(node.keys).Text()}});
            Describe(table);
        }
    }
    static bool Enabled(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static void Set(const std::string& path, bool value) { ai::VariableSetValue(ResPtr(path.c_str()), value); }
    // The video's end, with the video stopped first so that it cannot also
    // end by itself.
    static void End(const std::string& path)
    {
        ai::VideoStop(ResPtr(path.c_str()));
        zone12::EndVideo(path);
    }
};

TEST_F(Zone12CreaturesTest, KeysAreReadInTheirOrder)
{
    struct Case {
        ai::Ai* (*create)();
        KeyTable keys;
    };
    for (const Case& c : {Case{&ai::w2_z12_n140::Create, CineKeys()}, Case{&ai::w2_z12_n100::Create, HerbKeys()},
                          Case{&ai::w2_z12_n120::Create, WatchedKeys()}, Case{&ai::w2_z12_n130::Create, TreeKeys()},
                          Case{&ai::w2_z12_n190::Create, StageKeys()}}) {
        std::unique_ptr<ai::Ai> object(c.create());
        KeyLog log;
        ReadInit(*object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys));
    }
}

// The first click records the cinematic as seen, even when travelling is
// refused; once seen, a click goes on at once without the video.
TEST_F(Zone12CreaturesTest, TheSpecialCinematicPlaysOnce)
{
    Set("global.state.game.can_transit", false);
    Enter(kCine);
    EXPECT_FALSE(ClickDirect(zone12::In(kCine, "h_cine")).handled);
    EXPECT_TRUE(Variable<bool>(zone12::Z12("is_cine_special_played")));
    Run(20);
    EXPECT_EQ(kCine, CurrentNode());

    Set("global.state.game.can_transit", true);
    Enter(zone12::kGate);
    Enter(kCine);
    ClickDirect(zone12::In(kCine, "h_cine"));
    EXPECT_FALSE(zone12::Playing(zone12::In(kCine, "p_cine.states.cine")));
    Step();
    EXPECT_EQ(zone12::kGate, CurrentNode());
}

// First visit: herbivore 2 leaves first, herbivore 1 only after it, and the
// player follows to zone 7 at the end; later a click leads there at once.
TEST_F(Zone12CreaturesTest, TheHerbivoresLeaveOnTheFirstVisitsClick)
{
    Enter(kHerbs);
    EXPECT_TRUE(zone12::Playing(Herb(1, 2)));
    EXPECT_TRUE(zone12::Playing(Herb(2, 2)));
    // Idle: 3/4 of the draws keep video 0 after 0.
    {
        ScriptedDraws draws{0.25f};
        End(Herb(2, 0));
        EXPECT_TRUE(zone12::Playing(Herb(2, 0)));
    }
    {
        ScriptedDraws draws{0.24f};
        End(Herb(2, 0));
        EXPECT_TRUE(zone12::Playing(Herb(2, 1)));
    }
    EXPECT_TRUE(ClickDirect(zone12::In(kHerbs, "h_on")).handled);
    {
        // Herbivore 1 does not leave while 2 is there.
        ScriptedDraws draws{0.5f};
        End(Herb(1, 2));
        EXPECT_TRUE(zone12::Playing(Herb(1, 2)));
    }
    End(Herb(2, 2));
    EXPECT_TRUE(zone12::Playing(Herb(2, 3)));
    End(Herb(2, 3));
    EXPECT_TRUE(zone12::Playing(Herb(2, 4)));
    End(Herb(2, 4));
    End(Herb(1, 2));
    EXPECT_TRUE(zone12::Playing(Herb(1, 3)));
    End(Herb(1, 3));
    EXPECT_TRUE(zone12::Playing(Herb(1, 4)));
    End(Herb(1, 4));
    EXPECT_FALSE(Variable<bool>(kFirstTime100));
    Step();
    EXPECT_EQ("w2_z07_n010", CurrentNode());

    Enter(kHerbs);
    EXPECT_FALSE(zone12::Playing(Herb(1, 2)));
    EXPECT_TRUE(ClickDirect(zone12::In(kHerbs, "h_on")).handled);
    Step();
    EXPECT_EQ("w2_z07_n010", CurrentNode());
}

// Leaving node 100 without the first-visit click leaves the game mode as it
// is: only a mode the click saved is given back.
TEST_F(Zone12CreaturesTest, LeavingNode100WithoutTheClickKeepsTheMode)
{
    Enter(kHerbs);
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_SCREEN_FIXED);
    Logic<ai::w2_z12_n100>(zone12::In(kHerbs, "logic")).OnDesactivate();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN_FIXED, ai::AiUserControls::GetInstance().GetMode());
}

// Node 120: out of view the camera shakes every two seconds; in view it
// stops, and a scavenger looked at again within its away delay restarts
// neither its video nor the shake.
TEST_F(Zone12CreaturesTest, TheWatchedScavengersShakeTheCameraOutOfView)
{
    Enter(kWatched);
    GetJournal().Take();
    Run(130, 16);
    EXPECT_EQ(2u, GetJournal().Take("block").size());
    ai::w2_z12_n120& node = Logic<ai::w2_z12_n120>(zone12::In(kWatched, "logic"));
    // The first inside report counts as an entry, once.
    PanelInsideView(zone12::In(kWatched, "scav0"), false);
    EXPECT_FALSE(node.GetShakeTimer(0).IsStarted());
    EXPECT_TRUE(zone12::Playing(Scav(0, 0)));
    ai::VideoStop(ResPtr(Scav(0, 0).c_str()));
    PanelInsideView(zone12::In(kWatched, "scav0"), true);
    EXPECT_FALSE(zone12::Playing(Scav(0, 0)));

    {
        ScriptedDraws draws{0.0f};
        PanelLeavesView(zone12::In(kWatched, "scav0"));
    }
    PanelEntersView(zone12::In(kWatched, "scav0"));
    EXPECT_FALSE(zone12::Playing(Scav(0, 0)));
    EXPECT_FALSE(node.GetShakeTimer(0).IsStarted());
    Run(130, 16);
    EXPECT_TRUE(node.GetShakeTimer(0).IsStarted());

    // Watched: after its video, the idle one six times in seven.
    for (const float draw : {0.15f, 0.14f}) {
        ScriptedDraws draws{draw};
        End(Scav(1, 0));
        EXPECT_TRUE(zone12::Playing(Scav(1, draw < 1.0f / 7.0f ? 2 : 1))) << draw;
    }
}

// Node 130: a pull released at 0.4 does not shake the tree, at 0.41 it
// does; the first shake drops the fruit to the floor, the next one the other
// fruit; an omnivore takes a fruit found on the floor.
TEST_F(Zone12CreaturesTest, APullFarEnoughShakesTheTreeAndDropsTheFruit)
{
    Enter(kTree);
    for (const float pull : {0.4f, 0.41f, 0.8f}) {
        EXPECT_TRUE(ClickDirect(T("h_tree")).handled);
        const ResPtr rail(T("r_tree").c_str());
        ai::CursorRailSetControlPointPosition(rail, pull);
        Step();
        ai::CursorRailRelease(rail);
        EXPECT_FALSE(Enabled(T("h_tree")));
        Run(12);
        const bool shakes = pull > 0.4f;
        EXPECT_EQ(shakes, zone12::Playing(T("shake"))) << pull;
        EXPECT_EQ(pull == 0.41f, zone12::Playing(T("fruitSol.states.v"))) << pull;
        EXPECT_EQ(pull == 0.8f, zone12::Playing(T("fruit.states.v"))) << pull;
        EXPECT_EQ(!shakes, Enabled(T("h_tree"))) << pull;
        if (shakes)
            End(T("shake"));
        EXPECT_TRUE(Enabled(T("h_tree")));
    }
    EXPECT_TRUE(Variable<bool>(zone12::Z12("isFruitOnFloor")));
    Enter(zone12::kGate);
    Enter(kTree);
    EXPECT_TRUE(zone12::Playing(T("omni.states.take")));
    End(T("omni.states.take"));
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isFruitOnFloor")));
}

// The eating scavengers loop, change loops after their drawn number of
// cycles, and flee at the end of the loop after a shake's key frame other
// than number 1.
TEST_F(Zone12CreaturesTest, AShakeScaresTheEatingScavengersAway)
{
    Set(zone12::Z12("isScavEatingFish"), true);
    {
        ScriptedDraws draws{0.0f};
        Enter(kTree);
    }
    ai::w2_z12_n130& node = Logic<ai::w2_z12_n130>(T("logic"));
    EXPECT_EQ(2u, node.GetEatCycleTarget());
    EXPECT_TRUE(zone12::Playing(T("scav.states.eat")));
    End(T("scav.states.eat"));
    End(T("scav.states.eat"));
    EXPECT_TRUE(zone12::Playing(T("scav.states.eat")));
    {
        ScriptedDraws draws{1.0f};
        End(T("scav.states.eat"));
        EXPECT_TRUE(zone12::Playing(T("scav.states.eat2")));
        EXPECT_EQ(4u, node.GetEatCycleTarget());
    }
    zone12::PassKeyFrame(T("shake"), "k1", 1);
    EXPECT_FALSE(node.IsScavScared());
    zone12::PassKeyFrame(T("shake"), "scare", 5);
    EXPECT_TRUE(node.IsScavScared());
    EXPECT_TRUE(Variable<bool>(zone12::Z12("isScavEatingFish")));
    End(T("scav.states.eat2"));
    EXPECT_TRUE(zone12::Playing(T("scav.states.flee")));
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isScavEatingFish")));
}

// Node 190: scavenger 2 never enters before scavenger 3 has arrived, and
// none enters while another plays.
TEST_F(Zone12CreaturesTest, TheStageScavengersTakeTurns)
{
    // Ticks: scavenger 2 and 3 at 2000 ms, scavenger 4 at 10000 ms.
    ScriptedDraws draws{0.0f, 0.0f, 1.0f};
    Enter(kStage);
    ai::w2_z12_n190& node = Logic<ai::w2_z12_n190>(zone12::In(kStage, "logic"));
    // Scavenger 3 takes the stage when both first timers fire.
    draws.Add({0.0f});
    Run(130, 16);
    EXPECT_TRUE(node.IsScav3Busy());
    EXPECT_FALSE(node.IsScav2Busy());
    EXPECT_TRUE(zone12::Playing(S(3, 0)));
    End(S(3, 0));
    EXPECT_TRUE(node.IsScav3Present());
    // Its idle: R(3) nonzero keeps video 1, and it is no longer busy.
    draws.Add({0.5f});
    End(S(3, 1));
    EXPECT_FALSE(node.IsScav3Busy());
    EXPECT_TRUE(zone12::Playing(S(3, 1)));
    ai::VideoStop(ResPtr(S(3, 1).c_str()));
    // Now scavenger 2 may enter, on its re-armed timer.
    RunUntil([&] { return node.IsScav2Busy(); }, 400);
    EXPECT_TRUE(zone12::Playing(S(2, 0)));
    // Scavenger 4 waits while 2 is busy.
    EXPECT_FALSE(node.IsScav4Busy());
}

} // namespace
} // namespace ai_bench
