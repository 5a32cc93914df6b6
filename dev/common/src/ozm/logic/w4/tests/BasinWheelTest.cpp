/*
 * Drives the basin node w4_z05_n120 on a test bench: EnterBasin sets the saved state, builds the
 * node and returns its logic, and the tests then click grips, move rails and run frames until an
 * expected state shows. They cover the init keys, the wheel before and after the key is won, a
 * grip let go too early, and a full cycle of emptying and filling. Grips and rails are named by
 * two indices, the second being the wheel position at which they can be used.
 */
#include "IrrigationNodes.h"

#include <ozm_ai_w4/w4_z05_n120.h>

#include <ozm_ai_global/CCStateMachine.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/RailResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

class BasinWheelTest : public IrrigationBench {
protected:
    void SetUp() override
    {
        IrrigationBench::SetUp();
        irrigation_nodes::basin::Shared(*this);
        // These two variables are added to the global table on top of what the bench and the
        // basin's shared resources describe.
        Describe(ContextTable("global")
                     .Add("state.w4_z05_121.key_success", "variable", {{"type", "bool"}})
                     .Add("state.w4_z05_121.is_age_key_gone", "variable", {{"type", "bool"}}));
    }
    // Device 4 and both key variables are set before the node is entered, so that it starts from
    // them. Each call describes and enters the node again, and the reference returned belongs to
    // that visit.
    ai::w4_z05_n120& EnterBasin(uint8_t device4, bool won, bool gone)
    {
        SetDevice(kDevice4, device4);
        ai::VariableSetValue(ResPtr(irrigation_nodes::basin::kKeyWon), won);
        ai::VariableSetValue(ResPtr(irrigation_nodes::basin::kKeyGone), gone);
        ContextTable node = irrigation_nodes::basin::Resources();
        node.Add("logic", "ai", {{"class", "w4_z05_n120"}, {"init", InitFile(irrigation_nodes::basin::BasinKeys()).Text()}});
        Describe(node);
        Enter("w4_z05_n120");
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            record.states = {"state_default", "state_closed", "state_open"};
            // Placed only after Enter, because it goes into the current context, which has to be
            // the basin's node by then.
            Place(*Manager()->GetCurrentContext(), "layer_default", ai_test::MakeLayer(record));
        }
        return Logic<ai::w4_z05_n120>(irrigation_nodes::basin::N + "logic");
    }
    static bool On(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsVisible(handle);
    }
    // Adds the node's prefix itself, unlike On and Visible, which take the whole path.
    static bool Playing(const std::string& path) { return ai::VideoIsPlaying(ResPtr((irrigation_nodes::basin::N + path).c_str())); }
    static ResPtr Rail(uint32_t i, uint32_t j) { return ResPtr(irrigation_nodes::basin::GripName("r", i, j).c_str()); }
    // Doubles as a sign of binding: the tests wait for a rail's expected sensitivity to know that
    // its grip is ready.
    static float Sensitivity(uint32_t i, uint32_t j) { return Rail(i, j).Cast<tavik::RailResource>()->GetSensitivity(); }
    static bool Waterfall() { return Logic<ai::CCStateMachineBase>(irrigation_nodes::basin::N + "chute").IsEnabled(); }
    static Controls& Hand() { return Controls::GetInstance(); }
    // Takes the grip and turns its rail to the last vertex.
    void TurnWhole(uint32_t i, uint32_t j)
    {
        // A failed ASSERT returns from this helper only, so the calling test would go on to its
        // next check.
        ASSERT_TRUE(ClickDirect(irrigation_nodes::basin::GripName("q", i, j)).handled);
        ai::CursorRailSetControlPointPosition(Rail(i, j), 1.0f);
        // Emitted by hand, so that the logic hears of the arrival at once, without frames having
        // to run first.
        ai::CursorGetSignalRailControlPointAtVertex(Rail(i, j)).Emit(Rail(i, j).GetPtr(), 2u, 1.0f);
    }
};

TEST_F(BasinWheelTest, ReadsItsKeysInOrder)
{
    ai::w4_z05_n120& basin = EnterBasin(0, false, false);
    // Created after the node is entered and just before the explicit read, which is the one to be
    // compared; an empty result means that the keys match in name and order.
    KeyLog log;
    ReadInit(basin, InitFile(irrigation_nodes::basin::BasinKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(irrigation_nodes::basin::BasinKeys()));
}

TEST_F(BasinWheelTest, BeforeTheKeyTheWheelOnlyShowsDevice4)
{
    // Each pass leaves for another node at its end, so the next EnterBasin is a real arrival. At
    // state 1, for example, the three wheel views show their v1 pictures and the water effect is
    // hidden.
    for (uint8_t state : {0, 1}) {
        ai::w4_z05_n120& basin = EnterBasin(state, false, false);
        const std::string name = "device 4 at " + std::to_string(state);
        EXPECT_EQ(Res(irrigation_nodes::basin::N + "key.states.tex"), Shown(irrigation_nodes::basin::N + "key")) << name;
        for (const char* wheel : {"wheel", "wheel_d", "wheel_g"})
            EXPECT_EQ(Res(irrigation_nodes::basin::N + wheel + ".states.v" + std::to_string(state)), Shown(irrigation_nodes::basin::N + wheel)) << name;
        EXPECT_EQ(state, basin.GetWheelPosition()) << name;
        EXPECT_FALSE(ClickDirect(irrigation_nodes::basin::GripName("q", 0, state)).handled) << name << ": no grip takes the hand";
        EXPECT_TRUE(On(irrigation_nodes::basin::N + "to_n121")) << name;
        EXPECT_EQ(state == 0, Visible(irrigation_nodes::basin::N + "water_fx")) << name;
        Enter("w4_z02_n020");
    }
    // A saved state the wheel has no videos for is taken as 0.
    oxa::test::DebuggerCapture capture;
    ai::w4_z05_n120& basin = EnterBasin(3, false, false);
    EXPECT_EQ(0u, basin.GetWheelPosition());
    EXPECT_EQ(Res(irrigation_nodes::basin::N + "wheel.states.v0"), Shown(irrigation_nodes::basin::N + "wheel"));
    EXPECT_TRUE(capture.Contains("taken as 0")) << capture.Text();
    Enter("w4_z02_n020");
    // The replacement is also what gets saved: on leaving, the puzzle holds 0 and no longer the 3
    // it was given.
    EXPECT_EQ(0u, ReadPuzzle().devices[kDevice4]);
}

TEST_F(BasinWheelTest, TheWonKeyFliesOffOnceAndTheGripsTakeTheHand)
{
    ai::w4_z05_n120& basin = EnterBasin(0, true, false);
    EXPECT_FALSE(On(irrigation_nodes::basin::N + "to_n121"));
    EXPECT_EQ(Res(irrigation_nodes::basin::N + "key.states.fin"), Shown(irrigation_nodes::basin::N + "key"));
    Step();
    // The key is recorded as gone after a single step, well before its flight is over, so the
    // flight is not tied to a later visit.
    EXPECT_TRUE(Variable<bool>(irrigation_nodes::basin::kKeyGone));
    EXPECT_FALSE(Visible("shared.glare"));
    ASSERT_TRUE(RunUntil([] { return !Visible(irrigation_nodes::basin::N + "key"); }, 100)) << "hidden from the flight's second frame";
    ASSERT_TRUE(RunUntil([] { return Sensitivity(0, 0) == 0.05f; }, 200)) << "bound again when the key has flown";
    EXPECT_TRUE(ClickDirect(irrigation_nodes::basin::GripName("q", 2, 0)).handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail(2, 0)));
    ai::CursorRailRelease(Rail(2, 0));
    EXPECT_EQ(3u, basin.GetRailBinder(4).Videos().size()) << "each grip turns the three views once";
    Enter("w4_z02_n020");
    // Later visits bind the grips at once.
    EnterBasin(0, true, true);
    // Checked with no frames run since the entry: with the key already gone there is no flight to
    // wait for.
    EXPECT_FLOAT_EQ(0.075f, Sensitivity(3, 1));
    EXPECT_TRUE(ClickDirect(irrigation_nodes::basin::GripName("q", 1, 0)).handled);
    EXPECT_FALSE(On(irrigation_nodes::basin::GripName("q", 1, 1))) << "the other column waits for the other position";
    ai::CursorRailRelease(Rail(1, 0));
}

TEST_F(BasinWheelTest, AGripLetGoBeforeTheEndSpringsBack)
{
    ai::w4_z05_n120& basin = EnterBasin(0, true, true);
    ASSERT_TRUE(ClickDirect(irrigation_nodes::basin::GripName("q", 0, 0)).handled);
    // Past the middle of the rail but short of its end, which shows that only a whole turn moves
    // the wheel.
    ai::CursorRailSetControlPointPosition(Rail(0, 0), 0.6f);
    ai::CursorRailRelease(Rail(0, 0));
    // The spring back takes several frames, and anything below 0.01 counts as home, so an exact 0
    // is not required.
    ASSERT_TRUE(RunUntil([] { return ai::CursorRailGetControlPointPosition(Rail(0, 0)) < 0.01f; }, 200));
    EXPECT_EQ(0u, basin.GetWheelPosition());
    EXPECT_TRUE(On(irrigation_nodes::basin::GripName("q", 0, 0)));
}

TEST_F(BasinWheelTest, ATurnEmptiesTheBasinAndAnotherFillsItAgain)
{
    ai::w4_z05_n120& basin = EnterBasin(0, true, true);
    // EnterBasin does not touch this variable, so the test gives it a known value before the first
    // turn.
    ai::VariableSetValue(ResPtr(irrigation_nodes::basin::kClosed), false);
    // Emptying: device 4 at 1 at once, the hand away until the water ends.
    TurnWhole(0, 0);
    // Checked with no frames run since the turn: on emptying, the device changes at the start,
    // whereas on filling it waits for the wheel's video.
    EXPECT_EQ(1u, basin.GetDevice4State());
    EXPECT_FALSE(On(irrigation_nodes::basin::GripName("q", 0, 0)));
    EXPECT_FALSE(Visible(irrigation_nodes::basin::N + "water_fx") || Visible(irrigation_nodes::basin::N + "mist_fx"));
    EXPECT_TRUE(Playing("wheel_g.states.v0"));
    EXPECT_TRUE(Playing("water.states.empty"));
    EXPECT_FALSE(Hand().IsHandShown());
    EXPECT_FALSE(ai::CursorRailIsMoving(Rail(0, 0))) << "a whole turn does not spring back";
    // The stages are awaited one after another: the layer closes, the irrigation reports closed
    // and the hand returns, then the wheel stops and frees the other column.
    ASSERT_TRUE(RunUntil([] { return LayerState(irrigation_nodes::basin::N + "layer_default") == "state_closed"; }, 300));
    EXPECT_FALSE(Waterfall());
    ASSERT_TRUE(RunUntil([&] { return basin.IsIrrigationClosed(); }, 300));
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_FALSE(Visible(irrigation_nodes::basin::N + "water"));
    ASSERT_TRUE(RunUntil([] { return On(irrigation_nodes::basin::GripName("q", 3, 1)); }, 300)) << "the other column once the wheel stops";
    EXPECT_FALSE(On(irrigation_nodes::basin::GripName("q", 3, 0)));
    // Filling: device 4 back at 0 once the wheel's video passes frame 70.
    TurnWhole(3, 1);
    EXPECT_TRUE(Visible(irrigation_nodes::basin::N + "water"));
    EXPECT_TRUE(Playing("wheel.states.v1"));
    // Still 1 right after the turn, which proves that the change awaited below comes from the
    // video's progress and not from the grip.
    EXPECT_EQ(1u, basin.GetDevice4State());
    ASSERT_TRUE(RunUntil([&] { return basin.GetDevice4State() == 0u; }, 300));
    // The run stops as soon as the device reads 0, so this frame is close to the one at which it
    // changed.
    EXPECT_GT(ai::VideoGetCurrentFrame(ResPtr((irrigation_nodes::basin::N + "wheel.states.v1").c_str())), 70u);
    EXPECT_TRUE(Playing("water.states.fill"));
    ASSERT_TRUE(RunUntil([] { return Playing("water.states.run"); }, 300));
    EXPECT_FALSE(basin.IsIrrigationClosed());
    EXPECT_TRUE(Visible(irrigation_nodes::basin::N + "water_fx") && Visible(irrigation_nodes::basin::N + "mist_fx"));
    EXPECT_EQ("state_open", LayerState(irrigation_nodes::basin::N + "layer_default"));
    EXPECT_TRUE(Waterfall());
    // The hand comes back later than the running water: it is awaited separately, after the water
    // effects, layer and waterfall have been checked.
    ASSERT_TRUE(RunUntil([] { return Hand().IsHandShown(); }, 300)) << "back when the fade ends";
    Enter("w4_z02_n020");
    // Read after leaving the node, so these two checks cover the saved state and not just the
    // logic's members.
    EXPECT_FALSE(Variable<bool>(irrigation_nodes::basin::kClosed));
    EXPECT_EQ(0u, ReadPuzzle().devices[kDevice4]);
}

} // namespace
} // namespace ai_bench
