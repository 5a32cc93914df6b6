/*
 * Raises bench events by hand and checks that they arrive where a logic would receive them: panel
 * view and flashback signals, interpolator values, and the loading and unloading of nodes during a
 * visit. The tests describe their resources first, then connect or run, and compare recorded lines
 * with the expected ones. Two of them also check that a wrong name is reported as a test failure.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_tavik/AiAmuletManager.h>

#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>

#include <ozm_tavik/Interpolator.h>

#include <base/Vector3.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using Lines = std::vector<std::string>;

// Deriving from ai::Ai lets its methods be connected to signals. Each handler appends a line, so
// m_seen keeps the order of arrival and a repeated or missing signal shows up in the comparison.
class Listener : public ai::Ai {
public:
    void OnEnter(tavik::Resource*) { m_seen.push_back("enter"); }
    void OnLeave(tavik::Resource*) { m_seen.push_back("leave"); }
    void OnInside(tavik::Resource*, bool inside) { m_seen.push_back(inside ? "inside" : "outside"); }
    void OnFlashback() { m_seen.push_back("flashback"); }
    void OnFlashbackEnd() { m_seen.push_back("flashback end"); }
    // Keeps the type name and not the value, because the type is what the interpolator test
    // compares.
    void OnValue(tavik::Resource*, ozm_base::Any& value) { m_values.push_back(value.GetTypeName()); }

    Lines m_seen;
    Lines m_values;
};

class InjectedTest : public Bench {};

TEST_F(InjectedTest, PanelViewSignalsAndFlashbacksReachTheirListeners)
{
    MakeStandardGlobal(*this, "w2_z01_n010");
    Describe(ContextTable("global").Add("herd", "panel", {{"states", "idle"}}));
    ai::ResPtr herd("global.herd");
    Listener l;
    l.Connect(ai::PanelGetSignalEnterFrustum(herd), &l, &Listener::OnEnter);
    l.Connect(ai::PanelGetSignalLeaveFrustum(herd), &l, &Listener::OnLeave);
    l.Connect(ai::PanelGetSignalPanelInsideFrustum(herd), &l, &Listener::OnInside);
    ai::AiAmuletManager& amulet = ai::AiAmuletManager::GetInstance();
    l.Connect(amulet.m_signalFlashback, &l, &Listener::OnFlashback);
    l.Connect(amulet.m_signalEndFlashback, &l, &Listener::OnFlashbackEnd);
    PanelEntersView("global.herd");
    // One signal serves both directions and its bool tells them apart, so these two calls must
    // yield "inside" and then "outside".
    PanelInsideView("global.herd", true);
    PanelInsideView("global.herd", false);
    PanelLeavesView("global.herd");
    StartFlashback();
    EndFlashback();
    EXPECT_EQ((Lines{"enter", "inside", "outside", "leave", "flashback", "flashback end"}), l.m_seen);
    // The macro passes only if the statement raises exactly one non-fatal failure containing this
    // text, so naming something other than a panel has to be reported and not ignored.
    EXPECT_NONFATAL_FAILURE(PanelEntersView("global.amulet_manager"), "names no panel");
}

TEST_F(InjectedTest, InterpolatorsCarryTheValueTypeTheirRowGives)
{
    // The row "single" gives no type and is expected to carry f32; the other two name theirs.
    Describe(ContextTable("global")
                 .Add("single", "interpolator", {{"duration", "100"}})
                 .Add("wide", "interpolator", {{"type", "f64"}, {"duration", "100"}})
                 .Add("vector", "interpolator", {{"type", "vector3"}, {"start", "0,0,0"}, {"end", "1,2,3"}}));
    Listener l;
    for (const char* name : {"global.single", "global.wide", "global.vector"}) {
        ai::ResPtr curve(name);
        l.Connect(ai::InterpolatorGetSignalValueChanged(curve), &l, &Listener::OnValue);
        ai::InterpolatorPlay(curve);
    }
    Step(20);
    // Sorting makes the check independent of which curve signals first. The count still matters: a
    // second value from one curve would add a line and fail the comparison.
    std::sort(l.m_values.begin(), l.m_values.end());
    EXPECT_EQ((Lines{"f32", "f64", "vector3"}), l.m_values);
}

TEST_F(InjectedTest, AVisitUnloadsEachNodeLeftAndKeepsTheGlobalVariables)
{
    Describe(ContextTable("global").Add("state.visits", "variable", {{"value", "0"}}));
    for (const char* node : {"w2_z06_n160", "w2_z06_n170"})
        Describe(ContextTable(node).Add("logic", "ai", {{"class", "TestLogic"}}));
    // Empties the event list, so that the "destroy logic" found later comes from the visit.
    ai_test::TakeEvents();
    // The route ends where it began. The last node left is therefore w2_z06_n170, whose logic must
    // be gone, while the logic of w2_z06_n160 must exist again after its own unloading.
    ASSERT_TRUE(Visit(*this, {"w2_z06_n160", "w2_z06_n170", "w2_z06_n160"}));
    EXPECT_EQ("w2_z06_n170", std::string(Variable<oxa::BasicString>("global.state.game.last_node").c_str()));
    EXPECT_FALSE(Exists("w2_z06_n170.logic"));
    EXPECT_TRUE(Exists("w2_z06_n160.logic"));
    const Lines events = ai_test::TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "destroy logic"), events.end())
        << ::testing::PrintToString(events);
    // No context was described for this node, so the visit cannot be completed and must say so.
    EXPECT_NONFATAL_FAILURE(Visit(*this, {"w2_z06_n999"}), "the visit stopped");
}

} // namespace
} // namespace ai_bench
