#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z02_n060.h>
#include <ozm_ai_w3/w3_z02_n201.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Trap = ai::w3_z02_n060;

constexpr const char* kTrapNode = "w3_z02_n060";
constexpr const char* kLock = "global.state.corvath_general.z02_n060_traplock";
constexpr const char* kTrapDoorElsewhere = "w3_z02_n010";
constexpr const char* kBeyond = "w3_z02_n200";
const std::string kTrapDoorAt = std::string(kTrapNode) + ".";

class TrapDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kTrapDoorElsewhere);
        ai::InitAi_w3();
        Describe(ContextTable("global").Add("state.corvath_general.z02_n060_traplock", "variable", {{"type", "bool"}}));
        for (const char* node : {kTrapDoorElsewhere, kBeyond})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    // The trap with its default resources; `lock` names its lock variable
    // (none when empty).
    Trap& EnterTrap(bool locked, const std::string& lock = kLock)
    {
        Enter(kTrapDoorElsewhere);
        ai::VariableSetValue(ResPtr(kLock), locked);
        KeyTable keys;
        if (!lock.empty())
            keys.push_back({"m_z02_n069_traplock", "string", lock});
        Describe(ContextTable(kTrapNode)
                     .Add("r_trappe", "rail")
                     .Add("h_trappe", "geometry")
                     .Add("p_trappe", "panel", {{"states", "p_trappe_barree_r:40"}})
                     .Add("logic", "ai", {{"class", kTrapNode}, {"init", InitFile(keys).Text()}}));
        Enter(kTrapNode);
        return Logic<Trap>(kTrapDoorAt + "logic");
    }
    static ResPtr Rail() { return ResPtr((kTrapDoorAt + "r_trappe").c_str()); }
    static float RangeHigh()
    {
        float low = -1.0f, high = -1.0f;
        ai::CursorRailGetRange(Rail(), low, high);
        return high;
    }
    static void AtLastVertex()
    {
        ResPtr rail = Rail();
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(),
                                                               ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f);
    }
};

// Barred, the trap opens only to a fifth of its rail and never leads on;
// unbarred, its last vertex leads on at once. Let go, it falls shut and the
// video follows it.
TEST_F(TrapDoorTest, TheLockLimitsTheTrapAndTheLastVertexLeadsOn)
{
    Trap& barred = EnterTrap(true);
    EXPECT_TRUE(barred.IsLocked());
    EXPECT_FLOAT_EQ(0.2f, RangeHigh());
    AtLastVertex();
    Step();
    EXPECT_EQ(kTrapNode, CurrentNode());

    Trap& open = EnterTrap(false);
    EXPECT_FALSE(open.IsLocked());
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    ASSERT_TRUE(ClickDirect(kTrapDoorAt + "h_trappe").handled);
    ResPtr rail = Rail();
    ai::CursorRailSetControlPointPosition(rail, 0.6f);
    ResPtr video((kTrapDoorAt + "p_trappe.states.p_trappe_barree_r").c_str());
    EXPECT_GT(ai::VideoGetCurrentFrame(video), 1u);
    ai::CursorRailRelease(rail);
    ASSERT_TRUE(RunUntil([&] { return ai::CursorRailGetControlPointPosition(rail) <= 0.0f; }, 300));
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(video));

    AtLastVertex();
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kBeyond; }, 50));
}

// A trap whose init file names no lock variable is not barred and says so.
TEST_F(TrapDoorTest, AMissingLockVariableLeavesTheTrapUnbarred)
{
    oxa::test::DebuggerCapture capture;
    Trap& trap = EnterTrap(true, "");
    EXPECT_FALSE(trap.IsLocked());
    EXPECT_TRUE(capture.Contains("lock variable")) << capture.Text();
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
}

// The telescope's mask hides while the picture device is open, and shows
// again when it closes, also after something else hid it.
TEST_F(TrapDoorTest, TheTelescopeMaskHidesWhileThePictureDeviceIsOpen)
{
    auto* bar = new ai::AiGameInterfaceBar();
    Place(*Manager()->GetGlobalContext(), "game_interface_bar", new ai::AiResource(bar));
    const std::string widgets = "{ovr:button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n";
    Describe(ContextTable("w3_z02_n101")
                 .Add("mask", "widgets", {{"file", widgets}})
                 .Add("logic", "ai",
                      {{"class", "w3_z02_n101"},
                       {"init", InitFile({{"m_telescope_wdg", "string", "w3_z02_n101.mask.ovr"}}).Text()}}));
    Enter("w3_z02_n101");
    ResPtr mask("w3_z02_n101.mask.ovr");
    ASSERT_TRUE(ai::WidgetIsVisible(mask));
    ai::PictureDeviceHandler& device = *bar->GetPictureDeviceHandler();
    device.m_signalDeviceOpen.Emit();
    EXPECT_FALSE(ai::WidgetIsVisible(mask));
    device.m_signalDeviceCancel.Emit();
    EXPECT_TRUE(ai::WidgetIsVisible(mask));
    ai::WidgetVisible(mask, false);
    device.m_signalDeviceCancel.Emit();
    EXPECT_TRUE(ai::WidgetIsVisible(mask));
}

class BarHandleTest : public TrapDoorTest {
protected:
    // The default names but for the unbarring's key frame.
    static KeyTable HandleKeys()
    {
        const std::string at = "w3_z02_n201.";
        return {{"m_destW", "u32", "3"},
                {"m_destZ", "u32", "2"},
                {"m_destN", "u32", "60"},
                {"m_handleRail", "string", at + "r_trappe00"},
                {"m_handleRailHotspot", "string", at + "h_trappe00"},
                {"m_unlockPanel", "string", at + "p_trappe00"},
                {"m_unlockPanelState", "string", at + "p_trappe00.states.p_trappe00_debarre_r"},
                {"m_unlockPanelLastKF", "string", at + "kf50"},
                {"m_openPanelState", "string", at + "p_trappe00.states.p_trappe00_ouvre_f"},
                {"m_z02_n060_traplock", "string", kLock}};
    }
    ai::w3_z02_n201& EnterHandle()
    {
        ai::VariableSetValue(ResPtr(kLock), true);
        Describe(ContextTable("w3_z02_n201")
                     .Add("r_trappe00", "rail")
                     .Add("h_trappe00", "geometry")
                     .Add("p_trappe00", "panel", {{"states", "p_trappe00_debarre_r:60 p_trappe00_ouvre_f:20"}})
                     .Add("kf50", "variable", {{"type", "u32"}, {"value", "50"}})
                     .Add("logic", "ai", {{"class", "w3_z02_n201"}, {"init", InitFile(HandleKeys()).Text()}}));
        Enter("w3_z02_n201");
        return Logic<ai::w3_z02_n201>("w3_z02_n201.logic");
    }
    static uint32_t Refusals()
    {
        uint32_t world = 3, zone = 2, node = 10, refusals = 0;
        ai::AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
        EXPECT_EQ(10u, node) << "the way back is never changed";
        return refusals;
    }
    static ResPtr HandleRail() { return ResPtr("w3_z02_n201.r_trappe00"); }
    static ResPtr Unbar() { return ResPtr("w3_z02_n201.p_trappe00.states.p_trappe00_debarre_r"); }
    static bool Opening() { return ai::VideoIsPlaying(ResPtr("w3_z02_n201.p_trappe00.states.p_trappe00_ouvre_f")); }
};

// The bar's video follows the handle; let go short of the end, nothing
// changes and the way back stays open.
TEST_F(BarHandleTest, TheBarFollowsTheHandleUntilItIsPulledHome)
{
    ai::w3_z02_n201& handle = EnterHandle();
    ASSERT_TRUE(ClickDirect("w3_z02_n201.h_trappe00").handled);
    ResPtr rail = HandleRail();
    ai::CursorRailSetControlPointPosition(rail, 0.5f);
    EXPECT_NEAR(15.0, ai::VideoGetCurrentFrame(Unbar()), 1.0);
    ai::CursorRailRelease(rail);
    Run(10);
    EXPECT_TRUE(handle.IsBarred());
    EXPECT_TRUE(Variable<bool>(kLock));
    EXPECT_FALSE(ai::VideoIsPlaying(Unbar()));
    EXPECT_EQ(0u, Refusals());
}

// The pulled handle unbars the trapdoor at once and refuses the way back
// while the unbarring (from its key frame) and the opening play; then the
// player goes on to the trapdoor, which now opens all the way and leads on.
TEST_F(BarHandleTest, PullingHomeUnbarsAndLeadsThroughTheTrapdoor)
{
    ai::w3_z02_n201& handle = EnterHandle();
    ASSERT_TRUE(ClickDirect("w3_z02_n201.h_trappe00").handled);
    ResPtr rail = HandleRail();
    ai::CursorRailSetControlPointPosition(rail, 1.0f);
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 1u, 1.0f);
    EXPECT_FALSE(handle.IsBarred());
    EXPECT_FALSE(Variable<bool>(kLock));
    ResPtr hotspot("w3_z02_n201.h_trappe00");
    EXPECT_FALSE(ai::GeometryIsEnable(hotspot));
    EXPECT_TRUE(ai::VideoIsPlaying(Unbar()));
    EXPECT_EQ(50u, ai::VideoGetCurrentFrame(Unbar()));
    EXPECT_EQ(1u, Refusals());
    ASSERT_TRUE(RunUntil([] { return Opening(); }, 200));
    EXPECT_EQ(1u, Refusals());

    // The trapdoor's own logic reads the lock the handle cleared.
    Describe(ContextTable(kTrapNode)
                 .Add("r_trappe", "rail")
                 .Add("h_trappe", "geometry")
                 .Add("p_trappe", "panel", {{"states", "p_trappe_barree_r:40"}})
                 .Add("logic", "ai",
                      {{"class", kTrapNode}, {"init", InitFile({{"m_z02_n069_traplock", "string", kLock}}).Text()}}));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kTrapNode; }, 200));
    EXPECT_FALSE(Logic<Trap>(kTrapDoorAt + "logic").IsLocked());
    AtLastVertex();
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kBeyond; }, 50));
}

// Every visit finds the bar in place again, whatever the lock says.
TEST_F(BarHandleTest, EveryVisitFindsTheHandleWorking)
{
    EnterHandle();
    Enter(kTrapDoorElsewhere);
    ai::VariableSetValue(ResPtr(kLock), false);
    Enter("w3_z02_n201");
    EXPECT_TRUE(Logic<ai::w3_z02_n201>("w3_z02_n201.logic").IsBarred());
    EXPECT_TRUE(ClickDirect("w3_z02_n201.h_trappe00").handled);
}

} // namespace
} // namespace ai_bench
