#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z02_n060.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/Cursor.h>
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
constexpr const char* kElsewhere = "w3_z02_n010";
constexpr const char* kBeyond = "w3_z02_n200";
const std::string kAt = std::string(kTrapNode) + ".";

class TrapDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kElsewhere);
        ai::InitAi_w3();
        Describe(ContextTable("global").Add("state.corvath_general.z02_n060_traplock", "variable", {{"type", "bool"}}));
        for (const char* node : {kElsewhere, kBeyond})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    // The trap with its default resources; `lock` names its lock variable
    // (none when empty).
    Trap& EnterTrap(bool locked, const std::string& lock = kLock)
    {
        Enter(kElsewhere);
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
        return Logic<Trap>(kAt + "logic");
    }
    static ResPtr Rail() { return ResPtr((kAt + "r_trappe").c_str()); }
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
    ASSERT_TRUE(ClickDirect(kAt + "h_trappe").handled);
    ResPtr rail = Rail();
    ai::CursorRailSetControlPointPosition(rail, 0.6f);
    ResPtr video((kAt + "p_trappe.states.p_trappe_barree_r").c_str());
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

} // namespace
} // namespace ai_bench
