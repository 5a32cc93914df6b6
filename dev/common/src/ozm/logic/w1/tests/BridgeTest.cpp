/*
 * Drives the lever bridge from three views and checks the handle's range, the hotspots and the
 * course of a move. EnterBridge sets the side variable, builds and enters the node, and stores the
 * node name that the path helpers use. A full pull changes the variable and locks the lever at
 * once; the panel videos then run, the handle glides to the centre and the lever unlocks. The side
 * variable and the glow interpolator live in the global context, where the tests read them to
 * follow a move.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kAtRight = "global.state.welkmoor_general.bridge_at_right";

// Builds both the init text and the expected reading order, so a row moved here changes what the
// key test demands. The nine shared keys come first; w1_z01_n200 adds three panels and six videos
// for 18 in total, while the single-panel form adds three for 12.
KeyTable BridgeKeys(const std::string& node)
{
    KeyTable keys = {{"m_LeverGrabGeometry", "string", node + ".handle"},
                     {"m_LeverGrabHotspot", "string", node + ".grab"},
                     {"m_LeverPanel", "string", node + ".lever"},
                     {"m_LeverVideo", "string", node + ".lever.states.move"},
                     {"m_LeverBlockedDelta", "f32", "0.15"},
                     {"m_hotspotToRight", "string", node + ".to_right"},
                     {"m_hotspotToLeft", "string", node + ".to_left"},
                     {"m_bridgeAtRight_variable", "string", kAtRight},
                     {"m_handle_glow_interpolator", "string", "global.glow"}};
    if (node == "w1_z01_n200") {
        for (int i = 0; i < 3; ++i)
            keys.push_back({"m_BridgePanel[" + std::to_string(i) + "]", "string", node + ".p" + std::to_string(i)});
        // The panel index is the outer one: [0][0] is p0's m0, [0][1] is p0's m1, then [1][0] is
        // p1's m0. Swapping the loops would break the order comparison.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                keys.push_back({"m_BridgeVideo[" + std::to_string(i) + "][" + std::to_string(j) + "]", "string",
                                node + ".p" + std::to_string(i) + ".states.m" + std::to_string(j)});
    } else {
        keys.push_back({"m_bridge_panel", "string", node + ".bridge"});
        keys.push_back({"m_bridge_panel_state[0]", "string", node + ".bridge.states.b0"});
        keys.push_back({"m_bridge_panel_state[1]", "string", node + ".bridge.states.b1"});
    }
    return keys;
}

class BridgeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n210");
        ai::InitAi_w1();
        m_Glow = new tavik::InterpolatorVolmSimpleReal();
        // The name must match the global.glow path in the keys. The pointer is kept so that tests
        // can read which animation is running.
        Place(*Manager()->GetGlobalContext(), "glow", m_Glow);
        Describe(ContextTable("global").Add("state.welkmoor_general.bridge_at_right", "variable", {{"type", "bool"}}));
    }
    // The node's bridge, entered with the bridge at the right or not.
    ai::TreeWayBridge& EnterBridge(const std::string& node, bool atRight)
    {
        // Set before Enter, since activation reads the side to choose hotspots, range and resting
        // video. Setting it afterwards would leave the bridge set up for the old side.
        ai::VariableSetValue(ResPtr(kAtRight), atRight);
        ContextTable table(node);
        table.Add("handle", "rail")
            .Add("grab", "geometry")
            .Add("to_right", "geometry")
            .Add("to_left", "geometry")
            .Add("lever", "panel", {{"states", "move:21"}});
        if (node == "w1_z01_n200")
            for (int i = 0; i < 3; ++i)
                table.Add("p" + std::to_string(i), "panel", {{"states", "m0:4 m1:4"}});
        else
            table.Add("bridge", "panel", {{"states", "b0:4 b1:4"}});
        table.Add("logic", "ai", {{"class", node}, {"init", InitFile(BridgeKeys(node)).Text()}});
        Describe(table);
        Enter(node);
        // Handle, On, Range, State and Video build their paths from this name, so they are of use
        // after EnterBridge and refer to the node entered last.
        m_Node = node;
        return Logic<ai::TreeWayBridge>(node + ".logic");
    }
    ResPtr Handle() const { return ResPtr((m_Node + ".handle").c_str()); }
    bool On(const std::string& hotspot) const
    {
        ResPtr handle((m_Node + "." + hotspot).c_str());
        return ai::GeometryIsEnable(handle);
    }
    std::pair<float, float> Range() const
    {
        // The range starts outside 0 to 1, so a call that fills in nothing cannot pass for a real
        // limit.
        std::pair<float, float> range{-1.0f, -1.0f};
        ai::CursorRailGetRange(Handle(), range.first, range.second);
        return range;
    }
    tavik::Resource* State(const std::string& panel) const
    {
        return ResPtr((m_Node + "." + panel).c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    ResPtr Video(const std::string& path) const { return ResPtr((m_Node + "." + path).c_str()); }
    tavik::Resource* VideoOf(const std::string& path) const { return Video(path).GetPtr(); }
    float HandleAt() const { return ai::CursorRailGetControlPointPosition(Handle()); }

    tavik::InterpolatorVolm* m_Glow = nullptr;
    std::string m_Node;
};

TEST_F(BridgeTest, EachFormReadsItsKeysInOrder)
{
    for (const std::string node : {"w1_z01_n210", "w1_z01_n200"}) {
        KeyLog log;
        EnterBridge(node, false);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(BridgeKeys(node))) << node;
    }
}

// Each view manages its own hotspots and leaves the handle its full travel
// only towards the end that moves the bridge.
TEST_F(BridgeTest, ActivationSetsTheManagedHotspotsAndTheRangeByViewAndSide)
{
    struct Case {
        const char* node;
        bool atRight;
        int toRight; // -1: not managed (left as it was, off)
        int toLeft;
        float low;
        float high;
    };
    // The limits come from the centre at 0.5 and the blocked delta of 0.15: the blocked side stops
    // at 0.5 - 0.15 = 0.35 or at 0.5 + 0.15 = 0.65, and the free side runs on to 1 or 0. Views 200
    // and 230 see the bridge the other way round from 210, so the same side gives them the
    // opposite range.
    for (const Case& c : {Case{"w1_z01_n210", true, 0, 1, 0.35f, 1.0f}, Case{"w1_z01_n210", false, 1, 0, 0.0f, 0.65f},
                          Case{"w1_z01_n200", false, -1, 0, 0.35f, 1.0f}, Case{"w1_z01_n200", true, -1, 1, 0.0f, 0.65f},
                          Case{"w1_z01_n230", false, 1, -1, 0.35f, 1.0f}, Case{"w1_z01_n230", true, 0, -1, 0.0f, 0.65f}}) {
        const std::string name = std::string(c.node) + (c.atRight ? " at right" : " at left");
        ai::TreeWayBridge& bridge = EnterBridge(c.node, c.atRight);
        EXPECT_EQ(!c.atRight, bridge.IsBridgeAtLeft()) << name;
        // Unmanaged hotspots are skipped here, so these rows make no claim about their state.
        if (c.toRight >= 0) {
            EXPECT_EQ(c.toRight == 1, On("to_right")) << name;
        }
        if (c.toLeft >= 0) {
            EXPECT_EQ(c.toLeft == 1, On("to_left")) << name;
        }
        EXPECT_NEAR(c.low, Range().first, 1e-5f) << name;
        EXPECT_NEAR(c.high, Range().second, 1e-5f) << name;
        EXPECT_FLOAT_EQ(0.5f, HandleAt()) << name;
    }
}

TEST_F(BridgeTest, APushMovesTheBridgeAndItsVariableAtOnceAndTheGlideBackUnlocks)
{
    ai::TreeWayBridge& bridge = EnterBridge("w1_z01_n210", true);
    EXPECT_EQ(VideoOf("bridge.states.b0"), State("bridge"));
    // With the bridge at the right this view allows 0.35 to 1, so the move is triggered near the
    // upper end; 0.97 shows that the handle need not reach 1 exactly.
    Drag("w1_z01_n210.handle", 0.97f);
    EXPECT_FALSE(Variable<bool>(kAtRight)) << "the destination, before the video has played";
    EXPECT_TRUE(bridge.IsLeverLocked());
    EXPECT_FALSE(On("to_right"));
    EXPECT_FALSE(On("to_left"));
    // Animation 1 runs while the bridge moves; the check after the move expects 0 again.
    EXPECT_EQ(1u, m_Glow->CurrentAnimation());
    EXPECT_EQ(VideoOf("bridge.states.b0"), State("bridge"));
    EXPECT_TRUE(ai::VideoIsPlaying(Video("bridge.states.b0")));
    // The locked handle keeps the blocked delta at the end it was pulled to: 1 - 0.15 = 0.85.
    EXPECT_NEAR(0.85f, Range().first, 1e-5f);
    // A locked handle stays where it was let go, and a pull does nothing more.
    Step();
    EXPECT_FLOAT_EQ(0.97f, HandleAt());
    // The range is opened for a moment so that the drag can get to 0.02 at all. That way the lock
    // itself has to refuse the move, not the narrow range, which is put back right after.
    ai::CursorRailSetRange(Handle(), 0.0f, 1.0f);
    Drag("w1_z01_n210.handle", 0.02f);
    ai::CursorRailSetRange(Handle(), 0.85f, 1.0f);
    EXPECT_FALSE(Variable<bool>(kAtRight));
    EXPECT_FALSE(ai::VideoIsPlaying(Video("bridge.states.b1")));
    // The bridge comes to rest: the new side's hotspot, range and glow; the
    // handle glides back to the centre, which unlocks it.
    ai::CursorRailSetControlPointPosition(Handle(), 0.97f);
    // The handle is returned to 0.97 first, because the forced drag left it near the other end and
    // the glide should start from where the pull ended.
    ASSERT_TRUE(RunUntil([&] { return !bridge.IsLeverLocked(); }, 200));
    EXPECT_TRUE(On("to_right"));
    EXPECT_FALSE(On("to_left"));
    EXPECT_NEAR(0.65f, Range().second, 1e-5f);
    EXPECT_EQ(0u, m_Glow->CurrentAnimation());
    EXPECT_TRUE(RunUntil([&] { return std::abs(HandleAt() - 0.5f) < 1e-3f; }, 200));
    // Pulled the other way now, the bridge swings back.
    Drag("w1_z01_n210.handle", 0.03f);
    EXPECT_TRUE(Variable<bool>(kAtRight));
    EXPECT_TRUE(ai::VideoIsPlaying(Video("bridge.states.b1")));
}

TEST_F(BridgeTest, OnlyTheActivationOfItsOwnNodeSetsTheBridgeUp)
{
    EnterBridge("w1_z01_n210", true);
    EXPECT_FALSE(On("to_right"));
    // Changing the variable alone leaves the hotspots as they are; the setup is done again when
    // the node's activation signal arrives.
    ai::VariableSetValue(ResPtr(kAtRight), false);
    // The three numbers follow the node name w1_z01_n210. The first signal differs in the node and
    // the second in the leading number, so a match on part of the address is not enough.
    ai::ContextGetSignalActivate().Emit(1, 1, 200);
    ai::ContextGetSignalActivate().Emit(2, 1, 210);
    EXPECT_FALSE(On("to_right")) << "another node's activation changes nothing";
    ai::ContextGetSignalActivate().Emit(1, 1, 210);
    EXPECT_TRUE(On("to_right"));
}

// At node 200 a move shows one panel at a time: each segment hides the
// panel of the one before it.
TEST_F(BridgeTest, TheThreePanelBridgeRunsItsSegmentsInTurn)
{
    ai::TreeWayBridge& bridge = EnterBridge("w1_z01_n200", false);
    // At rest on the left, p2 already shows m1, the video with which the move to the right begins.
    // That move then runs p2, p1, p0.
    EXPECT_EQ(VideoOf("p2.states.m1"), State("p2"));
    ResPtr p0("w1_z01_n200.p0");
    ResPtr p1("w1_z01_n200.p1");
    ResPtr p2("w1_z01_n200.p2");
    Drag("w1_z01_n200.handle", 0.97f);
    EXPECT_TRUE(Variable<bool>(kAtRight));
    EXPECT_TRUE(ai::VideoIsPlaying(Video("p2.states.m1")));
    EXPECT_FALSE(ai::GeometryIsVisible(p1));
    // Waiting for the next video to play, not for a fixed number of frames, keeps the test
    // independent of how many steps the handover between segments takes.
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(Video("p1.states.m1")); }, 100));
    EXPECT_EQ(VideoOf("p1.states.m1"), State("p1"));
    EXPECT_FALSE(ai::GeometryIsVisible(p2));
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(Video("p0.states.m1")); }, 100));
    EXPECT_EQ(VideoOf("p0.states.m1"), State("p0"));
    EXPECT_FALSE(ai::GeometryIsVisible(p1));
    // The lock outlasts the start of the last segment; it ends after that video and the handle's
    // glide back.
    EXPECT_TRUE(bridge.IsLeverLocked());
    ASSERT_TRUE(RunUntil([&] { return !bridge.IsLeverLocked(); }, 200));
    EXPECT_TRUE(On("to_left"));
    // And back: panels 0, 1, 2 with the videos of move 0.
    EXPECT_TRUE(RunUntil([&] { return std::abs(HandleAt() - 0.5f) < 1e-3f; }, 200));
    // The bridge is now at the right, where this view allows 0 to 0.65, so the return pull goes to
    // the low end.
    Drag("w1_z01_n200.handle", 0.03f);
    EXPECT_FALSE(Variable<bool>(kAtRight));
    EXPECT_TRUE(ai::VideoIsPlaying(Video("p0.states.m0")));
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(Video("p1.states.m0")); }, 100));
    EXPECT_FALSE(ai::GeometryIsVisible(p0));
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(Video("p2.states.m0")); }, 100));
    EXPECT_FALSE(ai::GeometryIsVisible(p1));
    // The return move must unlock the lever as well, so neither direction leaves the handle stuck.
    ASSERT_TRUE(RunUntil([&] { return !bridge.IsLeverLocked(); }, 200));
}

} // namespace
} // namespace ai_bench
