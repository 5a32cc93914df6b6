#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z02.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kNode = "w4_z02_n010";
constexpr const char* kFirstVisit = "state.live_action_main_age.firstTimeInNode_w4_z02_n010";

KeyTable DremmonKeys()
{
    const std::string n = std::string(kNode) + ".";
    return {{"m_firstTimeInNodeVariable", "string", "global." + std::string(kFirstVisit)},
            {"m_ilvanne_deadVariable", "string", "global.state.live_action_main_age.ilvanne_dead"},
            {"m_dremmon_panel", "string", n + "dremmon"},
            {"m_dremmon_panel_state", "string", n + "dremmon.states.scene"},
            {"m_hotSpots[0]", "string", n + "h0"},
            {"m_hotSpots[1]", "string", n + "h1"},
            {"m_hotSpots[2]", "string", n + "h2"},
            {"m_hotSpots[3]", "string", n + "h3"}};
}

class LiveActionTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z02_n020");
        ai::InitAi_w4();
        ContextTable global("global");
        global.Add(kFirstVisit, "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("state.live_action_main_age.ilvanne_dead", "variable", {{"type", "bool"}, {"value", "true"}});
        Describe(global);
        ContextTable node(kNode);
        node.Add("dremmon", "panel", {{"states", "scene:10"}})
            .Add("h0", "geometry")
            .Add("h1", "geometry")
            .Add("h2", "geometry")
            .Add("h3", "geometry")
            .Add("logic", "ai", {{"class", "w4_z02_n010"}, {"init", InitFile(DremmonKeys()).Text()}});
        Describe(node);
        Describe(ContextTable("w4_z02_n020"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
    static std::vector<bool> Hotspots()
    {
        std::vector<bool> enabled;
        for (const char* h : {"h0", "h1", "h2", "h3"}) {
            ResPtr hotspot((std::string(kNode) + "." + h).c_str());
            enabled.push_back(ai::GeometryIsEnable(hotspot));
        }
        return enabled;
    }
    static bool Playing() { return ai::VideoIsPlaying(ResPtr("w4_z02_n010.dremmon.states.scene")); }
};

TEST_F(LiveActionTest, ReadsItsKeysInOrder)
{
    Enter(kNode);
    KeyLog log;
    ai::w4_z02_n010 probe;
    ReadInit(probe, InitFile(DremmonKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DremmonKeys()));
}

TEST_F(LiveActionTest, TheFirstVisitPlaysTheSceneOnceWithTheHandAndHotspotsAway)
{
    Enter(kNode);
    ASSERT_EQ(kNode, CurrentNode());
    EXPECT_FALSE(Controls().IsHandShown());
    EXPECT_EQ(std::vector<bool>(4, false), Hotspots());
    EXPECT_TRUE(Playing());
    EXPECT_EQ(std::vector<std::string>{"lookat look_at_live_action start"}, GetJournal().Take("lookat"));
    // (The user controls set the node's mode as the activation ends.) A
    // look-at of another name is not the scene's.
    Controls().SetMode(static_cast<ai::AiUserControls::GameMode>(3));
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("look_at_elsewhere"));
    EXPECT_EQ(3u, static_cast<uint32_t>(Controls().GetMode()));
    ASSERT_TRUE(RunUntil([] { return !Playing(); }, 200));
    Step();
    EXPECT_TRUE(Logic<ai::w4_z02_n010>("w4_z02_n010.logic").IsSequenceDone());
    EXPECT_EQ(std::vector<bool>(4, true), Hotspots());
    EXPECT_TRUE(Controls().IsHandShown());
    EXPECT_EQ(0u, static_cast<uint32_t>(Controls().GetMode()));
    Enter("w4_z02_n020");
    EXPECT_FALSE(Variable<bool>(std::string("global.") + kFirstVisit));
    EXPECT_TRUE(Variable<bool>("global.state.live_action_main_age.ilvanne_dead")) << "written back unchanged";

    // The later visit: nothing plays, the hotspots stay on.
    Enter(kNode);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(std::vector<bool>(4, true), Hotspots());
    EXPECT_TRUE(Logic<ai::w4_z02_n010>("w4_z02_n010.logic").IsSequenceDone());
}

} // namespace
} // namespace ai_bench
