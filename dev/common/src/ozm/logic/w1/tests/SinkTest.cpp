/*
 * Enters two kitchen nodes and checks the faucet, the running water and the swinging pans. SetUp
 * registers both classes and the shared keyframe variable, and a test then describes a node's
 * panels before entering it. The faucet is driven through PullTo, which imitates a player dragging
 * the handle, while the pans are driven by clicks. Most results come with time, so the tests wait
 * with RunUntil for a hotspot to open again or a swing to end.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/w1_z05.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Builds the table in three parts because the six indexed keyframe rows belong in the middle of
// the reading order. The same table initialises the node and is compared with the key log, so a
// row moved here makes the comparison fail.
KeyTable SinkKeys()
{
    KeyTable keys = {{"m_fawcet_panel", "string", "w1_z05_n050.p_robinet"},
                     {"m_fawcet_panel_video", "string", "w1_z05_n050.p_robinet.states.p_robinet_updn_c"},
                     {"m_fawcet_panel_video_kf", "string", "global.kf.up"},
                     {"m_sink_panel", "string", "w1_z05_n050.p_sink_lavabo"},
                     {"m_sink_panel_video", "string", "w1_z05_n050.p_sink_lavabo.states.p_sink_lavabo_eau"}};
    // Gives m_sink_panel_video_kf[0] to m_sink_panel_video_kf[5], each pointing to the same
    // variable as the faucet's keyframe.
    for (int i = 0; i < 6; ++i)
        keys.push_back({"m_sink_panel_video_kf[" + std::to_string(i) + "]", "string", "global.kf.up"});
    for (const InitKey& key : KeyTable{{"m_fawcet_hs", "string", "w1_z05_n050.h_robinet"},
                                       {"m_fawcet_rail", "string", "w1_z05_n050.r_robinet"},
                                       {"m_can_panel", "string", "w1_z05_n050.p_casserole1"},
                                       {"m_can_panel_video", "string",
                                        "w1_z05_n050.p_casserole1.states.p_casserole1_balance_c"}})
        keys.push_back(key);
    return keys;
}

// The numbers in the key names start at 1, while IsSwinging counts from 0: m_can2_panel is pan 1.
KeyTable PansKeys()
{
    return {{"m_can1_panel", "string", "w1_z05_n052.p_casserole4"},
            {"m_can1_panel_video", "string", "w1_z05_n052.p_casserole4.states.swing"},
            {"m_can2_panel", "string", "w1_z05_n052.p_casserole5"},
            {"m_can2_panel_video", "string", "w1_z05_n052.p_casserole5.states.swing"}};
}

class SinkTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z05_n010");
        // Empties the shared registry, so BenchNode must be registered again with the two nodes'
        // classes.
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w1_z05_n050", &ai::w1_z05_n050::Create);
        ai::Ai::RegisterCreator("w1_z05_n052", &ai::w1_z05_n052::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        // The sink's keyframe rows name this variable, so it is described before a node is
        // entered.
        Describe(ContextTable("global").Add("kf.up", "variable", {{"value", "5"}}));
    }
    // The number after each state name is that video's frame count, so the water video has 30
    // frames and the pan's has 15.
    void EnterSink()
    {
        Describe(ContextTable("w1_z05_n050")
                     .Add("p_robinet", "panel", {{"states", "p_robinet_updn_c:20"}})
                     .Add("p_sink_lavabo", "panel", {{"states", "p_sink_lavabo_eau:30"}})
                     .Add("h_robinet", "geometry", {{"distance", "30"}})
                     .Add("r_robinet", "rail")
                     .Add("p_casserole1", "panel", {{"states", "p_casserole1_balance_c:15"}})
                     .Add("logic", "ai", {{"class", "w1_z05_n050"}, {"init", InitFile(SinkKeys()).Text()}}));
        Enter("w1_z05_n050");
    }
    static ResPtr Rail() { return ResPtr("w1_z05_n050.r_robinet"); }
    // Tells whether the faucet can be used, not whether water is running: it is false while the
    // water runs.
    static bool FaucetOn()
    {
        ResPtr hotspot("w1_z05_n050.h_robinet");
        return ai::GeometryIsEnable(hotspot);
    }
    static tavik::Video* Water() { return ResPtr("w1_z05_n050.p_sink_lavabo.states.p_sink_lavabo_eau").Cast<tavik::Video>(); }
    // Grabs the faucet and moves it to the rail's vertex.
    static void PullTo(uint32_t vertex)
    {
        ResPtr rail = Rail();
        ai::CursorRailGrab(rail, true);
        // The handle is put in place before the signal goes out, so a receiver that reads the rail
        // finds it at the vertex it is told about. The rail is still grabbed when PullTo returns,
        // unless the node itself released it.
        ai::CursorRailSetControlPointPositionOnVertex(rail, vertex);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), vertex,
                                                               ai::CursorRailGetVertexPosition(rail, vertex));
    }
};

TEST_F(SinkTest, TheNodesReadTheirKeysInOrder)
{
    {
        KeyLog log;
        EnterSink();
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(SinkKeys()));
    }
    // Leaves the sink before the second log is made, so that log holds the reads of the pans'
    // node.
    Leave();
    KeyLog log;
    Describe(ContextTable("w1_z05_n052")
                 .Add("p_casserole4", "panel", {{"states", "swing:15"}})
                 .Add("p_casserole5", "panel", {{"states", "swing:15"}})
                 .Add("logic", "ai", {{"class", "w1_z05_n052"}, {"init", InitFile(PansKeys()).Text()}}));
    Enter("w1_z05_n052");
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(PansKeys()));
}

TEST_F(SinkTest, TheFaucetPulledToTheEndLetsTheWaterRun)
{
    EnterSink();
    EXPECT_TRUE(ClickDirect("w1_z05_n050.h_robinet").handled);
    // Ends the grab begun by the click, so that PullTo starts with a free rail.
    ai::CursorRailRelease(Rail());
    // Half way: no water, the handle springs back.
    PullTo(1);
    ai::CursorRailRelease(Rail());
    EXPECT_FALSE(Water()->Playing());
    // The handle travels back over several steps. The exact comparison is intended: it has to
    // arrive at the start, not merely near it.
    EXPECT_TRUE(RunUntil([] { return ai::CursorRailGetControlPointPosition(Rail()) == 0.0f; }, 200));

    PullTo(2); // the last of the rail's three vertices releases the faucet
    // The test did not release the rail after this pull, so the node must have done it.
    EXPECT_FALSE(ai::CursorRailIsGrabbed(Rail()));
    EXPECT_TRUE(Water()->Playing());
    EXPECT_FALSE(FaucetOn());
    // The faucet stays shut until the water has finished; by the time it opens, the video has
    // stopped and the handle is back at 0.
    EXPECT_TRUE(RunUntil([] { return FaucetOn(); }, 400));
    EXPECT_FALSE(Water()->Playing());
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail()));
}

TEST_F(SinkTest, PansSwingOnceAtATime)
{
    EnterSink();
    EXPECT_TRUE(ClickDirect("w1_z05_n050.p_casserole1").handled);
    ResPtr geometry("w1_z05_n050.p_casserole1");
    // The pan's panel is closed to clicks during its swing and opened at the end, which keeps a
    // second click from restarting it.
    EXPECT_FALSE(ai::GeometryIsEnable(geometry));
    EXPECT_TRUE(RunUntil([&] { return ai::GeometryIsEnable(geometry); }, 200));
    Leave();

    Describe(ContextTable("w1_z05_n052")
                 .Add("p_casserole4", "panel", {{"states", "swing:15"}})
                 .Add("p_casserole5", "panel", {{"states", "swing:15"}})
                 .Add("logic", "ai", {{"class", "w1_z05_n052"}, {"init", InitFile(PansKeys()).Text()}}));
    Enter("w1_z05_n052");
    auto& pans = Logic<ai::w1_z05_n052>("w1_z05_n052.logic");
    EXPECT_TRUE(ClickDirect("w1_z05_n052.p_casserole5").handled);
    EXPECT_TRUE(pans.IsSwinging(1));
    // The two pans keep separate states, so clicking one leaves the other at rest.
    EXPECT_FALSE(pans.IsSwinging(0));
    // A click during the swing is not handled at all, and it is not saved up for later either: the
    // pan comes to rest and takes a new click.
    EXPECT_FALSE(ClickDirect("w1_z05_n052.p_casserole5").handled);
    EXPECT_TRUE(RunUntil([&] { return !pans.IsSwinging(1); }, 200));
    EXPECT_TRUE(ClickDirect("w1_z05_n052.p_casserole5").handled);
}

} // namespace
} // namespace ai_bench
